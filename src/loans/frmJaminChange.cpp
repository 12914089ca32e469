#include "loans/frmJaminChange.h"

#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtGridCells.h"
#include "forms/QtScreenCalls.h"
#include "loans/LoanGrids.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmJaminChange");
const QString kTitle = QStringLiteral("Change Jamin No");
const QString kDate = QStringLiteral("dd/MM/yyyy");

} // namespace

frmJaminChange::frmJaminChange(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFromDate"},
            {.name = "dtpTranDate1", .kind = FieldKind::Date, .caption = "Upto Date", .label = "lblUptoDate",
             .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 7},
            {.name = "cmdLoad", .kind = FieldKind::Button, .caption = "Load"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });
    move(0, 0);
    // The period proposed is the working day.
    const QString working = session.WorkingDate.isValid() ? session.WorkingDate.toString(kDate) : QString();
    m_form->setText(QStringLiteral("dtpTranDate"), working);
    m_form->setText(QStringLiteral("dtpTranDate1"), working);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->setFont(QFont(QStringLiteral("Verdana")));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Loan No"), QStringLiteral("Member No"), QStringLiteral("Name"),
                                       QStringLiteral("Loan Amt"), QStringLiteral("Op.Date"), QStringLiteral("Jamin1"),
                                       QStringLiteral("Jamin2")});
    const int twips[] = {1155, 1155, 3495, 1155, 1245, 1155, 1155};
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    // Never narrower than its heading.
    const QFontMetrics heading(bold);
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnWidth(c, qMax(twips[c] / 15, heading.horizontalAdvance(m_grid->horizontalHeaderItem(c)->text()) + 16));
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
    m_grid->setMinimumSize((1155 * 4 + 3495 + 1155 + 1245) / 15 + 40, 300);
    m_grid->setRowCount(50);

    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { guarantorEdited(item); });
    m_form->onClick(QStringLiteral("cmdLoad"), [this] { cmdLoad_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { screens::closeScreen(this); });
}

frmJaminChange::~frmJaminChange() = default;

void frmJaminChange::cmdLoad_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdLoad_Click"), [&] {
        const auto from = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate")));
        const auto upto = parseTypedDate(m_form->text(QStringLiteral("dtpTranDate1")));
        if (!from || !upto || !from->isValid() || !upto->isValid())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Enter the From and Upto dates as dd/mm/yyyy."));
        const QList<GuarantorChangeLine> lines = LoansForGuarantorChange(m_session, *from, *upto);
        m_filling = true;
        m_grid->clearContents();
        m_grid->setRowCount(int(lines.size()) + 1);
        for (int r = 0; r < lines.size(); ++r) {
            const GuarantorChangeLine& l = lines[r];
            const QStringList cells = {l.lno,
                                       l.mno,
                                       l.name,
                                       l.loanAmt.isNull() ? QString() : numberText(l.loanAmt.toDouble()),
                                       l.secDate.isValid() ? l.secDate.toString(kDate) : QString(),
                                       l.jamin1,
                                       l.jamin2};
            // Only the guarantors are typed into.
            for (int c = 0; c < cells.size(); ++c)
                gridcells::setCell(m_grid, r, c, cells[c], c >= 5);
        }
        // The empty row after the last loan has no loan to change.
        for (int c = 0; c < 7; ++c)
            gridcells::setCell(m_grid, int(lines.size()), c, QString());
        m_filling = false;
    });
    m_filling = false;
}

// A guarantor typed into the list: checked, padded and written to the loan;
// refused, the cell shows the loan's guarantor again.
void frmJaminChange::guarantorEdited(QTableWidgetItem* item)
{
    if (m_filling || !item || (item->column() != 5 && item->column() != 6))
        return;
    const QTableWidgetItem* loan = m_grid->item(item->row(), 0);
    if (!loan || loan->text().trimmed().isEmpty())
        return;
    const int which = item->column() == 5 ? 1 : 2;
    QString stored;
    const bool written = screens::runCommand(m_session, kScreen, QStringLiteral("VSFlexGrid1_AfterEdit"), [&] {
        stored = ChangeGuarantor(m_session, loan->text(), which, item->text());
    });
    m_filling = true;
    if (written) {
        item->setText(stored);
    } else {
        const QVariant now = m_session.db().scalar(
            QStringLiteral("SELECT %1 FROM LoanMast WHERE Lno = ?").arg(which == 1 ? "Jamin1" : "Jamin2"),
            {loan->text().trimmed()});
        item->setText(now.toString());
    }
    m_filling = false;
}

QWidget* openfrmJaminChange(Session& session, QWidget* parent)
{
    return new frmJaminChange(session, parent);
}

} // namespace kovira
