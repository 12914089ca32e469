#include "recovery/frmVasulatBank.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "printing/GridPrint.h"
#include "printing/SocietyHeading.h"
#include "recovery/RecoveryLists.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVasulatBank");
const QString kTitle = QStringLiteral("Vasulat Patrak / Bank");

void fill(QTableWidget* grid, const QList<QStringList>& rows)
{
    grid->clearContents();
    grid->setRowCount(int(rows.size()) + 2);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

} // namespace

frmVasulatBank::frmVasulatBank(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "cboMonthName", .kind = FieldKind::Combo, .caption = "Month", .label = "lblMonthName"},
            {.name = "Command1", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 4},
            {.name = "cboBankName", .kind = FieldKind::Combo, .caption = "Bank Name", .label = "lblBankName"},
            {.name = "txtChq_No", .kind = FieldKind::Display, .sameRow = true},
            {.name = "Command2", .kind = FieldKind::Button, .caption = "Print", .sameRow = true},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 4},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    m_month = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_bank = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    m_month->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Cs Amt"), QStringLiteral("Loan Amt"), QStringLiteral("Total")});
    m_bank->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Ch. No."), QStringLiteral("Amount")});
    const int monthWidths[] = {4005, 1245, 1245, 1245};
    const int bankWidths[] = {1245, 4005, 1650, 1245};
    for (int c = 0; c < 4; ++c) {
        m_month->setColumnWidth(c, monthWidths[c] / 15);
        m_bank->setColumnWidth(c, bankWidths[c] / 15);
    }
    for (QTableWidget* g : {m_month, m_bank})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FormatRegisterGrids();

    auto* months = m_form->get<QComboBox>(QStringLiteral("cboMonthName"));
    SayWhereListIsFilled(months, MasterList::RecoveryMonths);
    auto* banks = m_form->get<QComboBox>(QStringLiteral("cboBankName"));
    SayWhereListIsFilled(banks, MasterList::BankHeads);
    screens::runCommand(session, kScreen, QStringLiteral("Load"), [&] {
        months->addItems(RecoveryMonths(session));
        banks->addItems(BankHeads(session));
    });
    months->setCurrentIndex(-1);
    banks->setCurrentIndex(-1);
    connect(months, &QComboBox::activated, this, [this] { monthChosen(); });
    connect(banks, &QComboBox::activated, this, [this] { bankChosen(); });
    connect(m_bank, &QTableWidget::currentCellChanged, this, [this](int row, int) {
        if (row >= 0 && m_bank->item(row, 2))
            m_form->setText(QStringLiteral("txtChq_No"), m_bank->item(row, 2)->text());
    });
    m_form->onClick(QStringLiteral("Command1"), [this] { printGrid(m_month); });
    m_form->onClick(QStringLiteral("Command2"), [this] { printGrid(m_bank); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmVasulatBank::~frmVasulatBank()
{
    // A field's last focus-out, as the screen goes, reaches no handler.
    screens::disconnectChildren(this);
}

void frmVasulatBank::FormatRegisterGrids()
{
    for (QTableWidget* g : {m_month, m_bank}) {
        if (m_session.Language == QLatin1String("Gujarati"))
            g->setFont(QFont(QStringLiteral("Own"), 12));
        else
            g->setFont(QFont(QStringLiteral("Verdana")));
        g->horizontalHeader()->setFont(QFont(QStringLiteral("Arial"), 9));
        g->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: red; }"));
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
}

void frmVasulatBank::monthChosen()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cboMonthName_Click"), [&] {
        QList<QStringList> rows;
        for (const OfficeRecoveryLine& l :
             MonthByOffice(m_session, m_form->get<QComboBox>(QStringLiteral("cboMonthName"))->currentText()))
            rows << QStringList{l.office, l.csAmt, l.loanAmt, l.total};
        fill(m_month, rows);
    });
}

void frmVasulatBank::bankChosen()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cboBankName_Click"), [&] {
        QList<QStringList> rows;
        for (const BankReceiptLine& l :
             BankReceipts(m_session, m_form->get<QComboBox>(QStringLiteral("cboMonthName"))->currentText(),
                          m_form->get<QComboBox>(QStringLiteral("cboBankName"))->currentText()))
            rows << QStringList{l.date.toString(QStringLiteral("dd/MM/yyyy")), l.name, l.chqNo, numberText(l.amount)};
        fill(m_bank, rows);
    });
}

void frmVasulatBank::printGrid(QTableWidget* grid)
{
    screens::runCommand(m_session, kScreen, QStringLiteral("Print"), [&] {
        QList<GridPrintColumn> columns;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns.append({grid->horizontalHeaderItem(c)->text(), grid->columnWidth(c) * 15});
        QList<QStringList> rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows << row;
        }
        GridPrintPage page;
        page.margin = 440;
        page.landscape = false;
        page.titles = {societyName(m_session), kTitle};
        m_session.dlg().printReport(gridDocument(columns, rows, page));
    });
}

QWidget* openfrmVasulatBank(Session& session, QWidget* parent)
{
    return new frmVasulatBank(session, parent);
}

} // namespace kovira
