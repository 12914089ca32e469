#include "savings/frmOMSaveDue.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "ledger/TranMast.h"
#include "printing/GridPrint.h"
#include "savings/SpecialSavingDues.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmOMSaveDue");
const QString kCaption = QStringLiteral("Other Misc.Saving Installment Due Register");
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The columns as designed, widths in twips; the last three are not filled.
const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Lno"), 1155},      {QStringLiteral("Name"), 3405},    {QStringLiteral("Op.Date"), 1200},
    {QStringLiteral("Balance"), 1200},  {QStringLiteral("Due Amt"), 1200}, {QStringLiteral("Due Inst"), 960},
    {QStringLiteral("Due Amt"), 1200},  {QStringLiteral("Extra Detail"), 3405},
};

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

frmOMSaveDue::frmOMSaveDue(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpDate", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblDate"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    QStringList headings;
    for (const GridPrintColumn& c : kColumns)
        headings << c.heading;
    m_grid->setColumnCount(int(kColumns.size()));
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < kColumns.size(); ++c)
        m_grid->setColumnWidth(c, kColumns[c].width / 15);
    m_grid->setRowCount(0);

    m_form->setText(QStringLiteral("dtpDate"), m_session.workingDay().toString(kDate));
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openLedger(row); });
}

frmOMSaveDue::~frmOMSaveDue() = default;

void frmOMSaveDue::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("OK"), [&] {
        const std::optional<QDate> date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpDate"), kCaption);
        const QList<SpecialSavingDue> dues = specialSavingDues(m_session, *date);
        m_grid->setRowCount(0);
        // One row per account, then two empty rows; a lone empty row when
        // no account is due.
        m_grid->setRowCount(dues.isEmpty() ? 1 : int(dues.size()) + 2);
        for (int r = 0; r < dues.size(); ++r) {
            const SpecialSavingDue& d = dues[r];
            const QStringList cells = {d.sno, d.name, d.opened.toString(kDate), numberText(d.balance),
                                       numberText(d.due)};
            for (int c = 0; c < cells.size(); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    });
}

void frmOMSaveDue::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        QList<QStringList> rows;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m_grid->columnCount(); ++c)
                cells << cell(m_grid, r, c);
            rows << cells;
        }
        m_session.dlg().previewReport(gridDocument(kColumns, rows));
    });
}

QWidget* frmOMSaveDue::openLedger(int row)
{
    const QString acNo = row >= 0 ? cell(m_grid, row, 0) : QString();
    if (acNo.isEmpty())
        return nullptr;
    QWidget* ledger = nullptr;
    guarded(m_session, kScreen, QStringLiteral("Ledger"), [&] {
        AccountLedgerRequest r;
        r.Gtp = AccountKind::OMSV;
        r.Tab_Name = QStringLiteral("OMSaveMast");
        r.Ser_fild = QStringLiteral("NAME");
        r.Ret_fild = QStringLiteral("SNO");
        r.accountLabel = LanguageCaption(m_session, QStringLiteral("lblSno")).text;
        r.acNo = acNo;
        ledger = openAccountLedger(m_session, this, r);
    });
    return ledger;
}

QWidget* openfrmOMSaveDue(Session& session, QWidget* parent)
{
    return new frmOMSaveDue(session, parent);
}

} // namespace kovira
