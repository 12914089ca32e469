#include "closing/frmDailyMonthlyPayment.h"

#include "closing/DailyMonthlyPaymentReports.h"
#include "closing/QtDailyMonthlyPaymentGrid.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "ledger/TranMast.h"

#include <QHeaderView>
#include <QTableWidget>

namespace kovira {

using namespace paymentgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyMonthlyPayment");
const QString kCaption = QStringLiteral("Daily-Monthly Payment Status");
const int kWidths[] = {2430, 1905, 1650, 1650, 1050, 1050, 1050};

} // namespace

frmDailyMonthlyPayment::frmDailyMonthlyPayment(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        periodControls() + QList<ControlSpec>{
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 7},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_grid->horizontalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFont(QFont(QStringLiteral("Palatino Linotype")));
    m_grid->setRowCount(9);
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnWidth(c, kWidths[c] / 15);
    const QStringList headings = {QString(), QString(), QStringLiteral("Op.Status"), QStringLiteral("Cu.Status"),
                                  QStringLiteral("Total A/c"), QStringLiteral("Paid A/c"), QStringLiteral("Unpaid A/c")};
    for (int c = 0; c < 7; ++c)
        setCell(m_grid, 0, c, headings[c]);
    setRowBold(m_grid, 0, true);
    const char* kinds[] = {"Daily Deposit", "Monthly Deposit", "Loan On Daily Deposit"};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 2; ++i) {
            const int r = 1 + 2 * k + i;
            setCell(m_grid, r, 0, QString::fromLatin1(kinds[k]));
            setCell(m_grid, r, 1, i == 0 ? QStringLiteral("Previous Pending") : QStringLiteral("Current Period"));
        }
        m_grid->setSpan(1 + 2 * k, 0, 2, 1);
    }

    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo")});
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmDailyMonthlyPayment::~frmDailyMonthlyPayment() = default;

void frmDailyMonthlyPayment::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow"), [&] {
        const QDate range[2] = {screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption),
                                screens::typedDate(m_session, *m_form, QStringLiteral("dtpTo"), kCaption)};
        ShowDailyDepositStatus(range[0], range[1]);
        ShowMonthlyDepositStatus(range[0], range[1]);
    });
}

void frmDailyMonthlyPayment::ShowDailyDepositStatus(const QDate& from, const QDate& to)
{
    showStatus(1, AccountKind::PIPG, from, to);
}

void frmDailyMonthlyPayment::ShowMonthlyDepositStatus(const QDate& from, const QDate& to)
{
    showStatus(3, AccountKind::PIMA, from, to);
}

// The previous period's row, then the current one's.
void frmDailyMonthlyPayment::showStatus(int firstRow, const QString& kind, const QDate& from, const QDate& to)
{
    const PaymentStatus s = DepositPaymentStatus(m_session.db(), kind, from, to);
    const PaymentStatusRow* rows[] = {&s.previous, &s.current};
    for (int i = 0; i < 2; ++i) {
        const int r = firstRow + i;
        setCell(m_grid, r, 2, numberText(rows[i]->opening));
        setCell(m_grid, r, 3, numberText(rows[i]->current));
        setCell(m_grid, r, 4, QString::number(rows[i]->total));
        setCell(m_grid, r, 5, QString::number(rows[i]->paid));
        setCell(m_grid, r, 6, QString::number(rows[i]->unpaid()));
    }
}

QWidget* openfrmDailyMonthlyPayment(Session& session, QWidget* parent)
{
    return new frmDailyMonthlyPayment(session, parent);
}

} // namespace kovira
