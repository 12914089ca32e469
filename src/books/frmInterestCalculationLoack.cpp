#include "books/frmInterestCalculationLoack.h"

#include "books/DayControl.h"
#include "books/QtDayControl.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmInterestCalculationLoack");
const QString kTitle = QStringLiteral("Interest Calculation Loack");

} // namespace

frmInterestCalculationLoack::frmInterestCalculationLoack(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
            {.name = "DTPicker1", .kind = FieldKind::Date, .caption = "From Date", .label = "Label1"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 5},
            {.name = "cmdSave", .kind = FieldKind::Button, .caption = "Save"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
        });
    move(0, 0);
    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({"Lno", "Name", "Op.Date", "Loan Amt", "Lock [ Y ]"});
    const int twips[] = {960, 3480, 1200, 1200, 1095};
    for (int c = 0; c < 5; ++c)
        m_grid->setColumnWidth(c, twips[c] / 15);
    m_grid->horizontalHeader()->setFont(QFont(QStringLiteral("MS Serif"), 10));
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    screens::toggleMarksByKeys(m_grid, [this](int row) { toggleMark(row); });

    auto* products = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
    SayWhereListIsFilled(products, MasterList::LoanTypes);
    guarded(m_session, kScreen, QStringLiteral("Load"), [&] { products->addItems(LoanProductNames(session.db())); });
    products->setCurrentIndex(-1);
    connect(products, &QComboBox::currentIndexChanged, this, [this] { listLoans(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
    m_form->onClick(QStringLiteral("cmdSave"), [this] { cmdSave(); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    daycontrol::closeOnEscape(this);
}

frmInterestCalculationLoack::~frmInterestCalculationLoack()
{
    daycontrol::disconnectControls(this);
}

void frmInterestCalculationLoack::listLoans()
{
    guarded(m_session, kScreen, QStringLiteral("cboLoanType_Click"), [&] {
        m_rows.clear();
        m_grid->clearContents();
        m_grid->setRowCount(0);
        const QString product = m_form->text(QStringLiteral("cboLoanType"));
        if (product.isEmpty())
            return;
        m_rows = LoanLockList(m_session.db(), product);
        m_grid->setRowCount(int(m_rows.size()));
        for (int i = 0; i < m_rows.size(); ++i) {
            const LoanLockRow& r = m_rows[i];
            daycontrol::setCell(m_grid, i, 0, r.lno);
            daycontrol::setCell(m_grid, i, 1, r.name);
            daycontrol::setCell(m_grid, i, 2, r.secDate.toString(QStringLiteral("dd/MM/yyyy")));
            daycontrol::setCell(m_grid, i, 3, numberText(r.loanAmt), Qt::AlignRight | Qt::AlignVCenter);
            showMark(i);
        }
    });
}

void frmInterestCalculationLoack::showMark(int row)
{
    daycontrol::setCell(m_grid, row, 4, m_rows[row].mark, Qt::AlignCenter);
    QTableWidgetItem* cell = m_grid->item(row, 4);
    QFont bold = cell->font();
    bold.setBold(true);
    cell->setFont(bold);
    cell->setForeground(Qt::blue);
}

void frmInterestCalculationLoack::toggleMark(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    LoanLockRow& r = m_rows[row];
    r.mark = r.mark.isEmpty() ? QStringLiteral("Y") : QString();
    showMark(row);
}

void frmInterestCalculationLoack::cmdSave()
{
    guarded(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] {
        if (!SupervisorMay(m_session, kTitle))
            return;
        int changed = 0;
        for (const LoanLockRow& r : m_rows)
            changed += r.mark != r.storedMark;
        if (changed == 0) {
            Notice(m_session, kTitle, QStringLiteral("No loan's lock was changed; nothing was saved."),
                   MessageIcon::Information);
            return;
        }
        const auto date = daycontrol::typedDate(m_session, *m_form, QStringLiteral("DTPicker1"), kTitle,
                                                QStringLiteral("date from which interest counts"));
        if (!date)
            return;
        if (Notice(m_session, QStringLiteral("Confirmation"),
                   QStringLiteral("Save the lock of %1 loans with the last interest date %2 ?")
                       .arg(changed)
                       .arg(date->toString(QStringLiteral("dd/MM/yyyy"))),
                   MessageIcon::Question, MessageButtons::YesNo)
            != Answer::Yes)
            return;
        SaveLoanLocks(m_session, m_rows, *date);
        for (LoanLockRow& r : m_rows)
            r.storedMark = r.mark;
    });
}

QWidget* openfrmInterestCalculationLoack(Session& session, QWidget* parent)
{
    return new frmInterestCalculationLoack(session, parent);
}

} // namespace kovira
