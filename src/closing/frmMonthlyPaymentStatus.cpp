#include "closing/frmMonthlyPaymentStatus.h"
#include "core/Language.h"

#include "closing/DailyMonthlyPaymentReports.h"
#include "closing/QtDailyMonthlyPaymentGrid.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtLanguage.h"
#include "forms/QtFormControls.h"
#include "ledger/TranMast.h"

#include <QComboBox>
#include <QTableWidget>

namespace kovira {

using namespace paymentgrid;

namespace {

const QString kScreen = QStringLiteral("frmMonthlyPaymentStatus");
const QString kCaption = QStringLiteral("Monthly Payment Status");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kFixedRows = 2;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Num"), 945},       {QStringLiteral("Name"), 3660},      {QStringLiteral("Date"), 1350},
    {QStringLiteral("Balance"), 1245},  {QStringLiteral("Loan Bal."), 1245}, {QStringLiteral("Payable"), 1245},
    {QStringLiteral("C.Total"), 1245},
};

} // namespace

frmMonthlyPaymentStatus::frmMonthlyPaymentStatus(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "cboAno", .kind = FieldKind::Combo, .caption = "Agent No", .label = "lblAno"},
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "Date", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpPlainGrid(m_grid, kColumns);
    m_grid->setRowCount(kFixedRows);
    writeHeadingRow(m_grid, 1, kColumns);

    auto* agents = m_form->get<QComboBox>(QStringLiteral("cboAno"));
    SayWhereListIsFilled(agents, MasterList::Agents);
    agents->setEditable(true);
    fillAgents(m_session, agents);
    agents->setCurrentIndex(-1);

    m_form->proposeWorkingDate({QStringLiteral("dtpFrom")});
    ApplyLanguage(session, *this);
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
}

frmMonthlyPaymentStatus::~frmMonthlyPaymentStatus() = default;

void frmMonthlyPaymentStatus::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow"), [&] {
        const std::optional<QDate> date = screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption);
        if (m_pType != AccountKind::PIPG && m_pType != AccountKind::PIMA)
            refuseWithNotice(m_session, kCaption, QStringLiteral("Open the list from the Reports menu."));

        // The first entry lists every agent; anything else, what the box holds.
        auto* agents = m_form->get<QComboBox>(QStringLiteral("cboAno"));
        std::optional<QString> agent;
        if (!allAgentsChosen(agents))
            agent = QStringLiteral("") + agents->currentText().trimmed();
        const QList<MaturedDeposit> list = MaturedDeposits(m_session.db(), m_pType, *date, agent);

        m_grid->clearSpans();
        m_grid->setRowCount(kFixedRows);
        const QString title = (m_pType == AccountKind::PIPG ? QStringLiteral("Daily Deposit Payment Status Upto Date ")
                                                            : QStringLiteral("Monthly Deposit Payment Status Upto Date ")) +
                              date->toString(kDate);
        setRowText(m_grid, 0, title);
        setRowBold(m_grid, 0, true);
        if (list.isEmpty())
            return;
        double balance = 0, loans = 0, running = 0;
        m_grid->setRowCount(kFixedRows + int(list.size()) + 2);
        for (int i = 0; i < list.size(); ++i) {
            const MaturedDeposit& d = list[i];
            const int r = kFixedRows + i;
            balance += d.balance;
            loans += d.loanBalance.value_or(0);
            running = roundPaise(running + d.payable());
            const QStringList cells = {d.num,
                                       d.name,
                                       d.opened.toString(kDate),
                                       numberText(d.balance),
                                       d.loanBalance ? numberText(*d.loanBalance) : QString(),
                                       numberText(roundPaise(d.payable())),
                                       numberText(running)};
            for (int c = 0; c < cells.size(); ++c)
                setCell(m_grid, r, c, cells[c]);
        }
        const int totals = m_grid->rowCount() - 1;
        SetHeading(m_session, *m_grid, totals, 1, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        setCell(m_grid, totals, 3, numberText(roundPaise(balance)));
        setCell(m_grid, totals, 4, numberText(roundPaise(loans)));
        setCell(m_grid, totals, 5, numberText(roundPaise(balance - loans)));
        setCell(m_grid, totals, 6, numberText(running));
        setRowBold(m_grid, totals, false);
    });
}

void frmMonthlyPaymentStatus::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        m_session.dlg().printReport(shownGridDocument(
            m_grid, kColumns, kFixedRows, {.margin = 440, .landscape = false, .titles = {cell(m_grid, 0, 0)}}));
    });
}

QWidget* openfrmMonthlyPaymentStatus(Session& session, QWidget* parent)
{
    return new frmMonthlyPaymentStatus(session, parent);
}

} // namespace kovira
