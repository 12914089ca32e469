#include "closing/frmDailyMonthlyPayament.h"

#include "closing/DailyMonthlyPaymentReports.h"
#include "closing/QtDailyMonthlyPaymentGrid.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtFormControls.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"
#include "printing/VoucherPrinters.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

namespace kovira {

using namespace paymentgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyMonthlyPayament");
const QString kCaption = QStringLiteral("Daily Monthly Payament");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kGrandKey = QStringLiteral("GTot");
const QColor kTotalsColour(248, 240, 255);
constexpr int kFixedRows = 3;
constexpr int kFirstSummed = 4, kLastSummed = 11;

const QList<GridPrintColumn> kColumns = {
    {QStringLiteral("Nos"), 465},        {QStringLiteral("Num"), 885},       {QStringLiteral("Ano"), 885},
    {QStringLiteral("Name"), 3135},      {QStringLiteral("Deposit"), 1050},  {QStringLiteral("Interest"), 1050},
    {QStringLiteral("Comm."), 1050},     {QStringLiteral("St.Charge"), 1050}, {QStringLiteral("D.D Paid"), 1050},
    {QStringLiteral("Loan Amt."), 1140}, {QStringLiteral("Loan Int."), 1140}, {QStringLiteral("Paid Amt."), 1140},
    {QString(), 1000},
};

QString amount(const std::optional<double>& v)
{
    return v ? numberText(*v) : QString();
}

// A subtotal as the register shows it: whole rupees, nothing for 0.
QString wholeRupees(double v)
{
    const qint64 whole = std::llround(v);
    return whole == 0 ? QString() : QString::number(whole);
}

} // namespace

frmDailyMonthlyPayament::frmDailyMonthlyPayament(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrom"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblTo", .sameRow = true},
            {.name = "txtANO", .kind = FieldKind::Combo, .caption = "Agent No", .label = "lblANO", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kColumns.size())},
            {.name = "Label1", .kind = FieldKind::Label, .caption = "Double Click to Print Closing Statement"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpPlainGrid(m_grid, kColumns);
    for (int c = 9; c <= 12; ++c)
        m_grid->setColumnHidden(c, true);
    m_grid->setRowCount(kFixedRows);
    writeHeadingRow(m_grid, 2, kColumns);

    auto* agents = m_form->get<QComboBox>(QStringLiteral("txtANO"));
    agents->setEditable(true);
    SayWhereListIsFilled(agents, MasterList::Agents);
    fillAgents(m_session, agents);
    agents->setCurrentIndex(agents->count() > 0 ? 0 : -1);

    m_form->proposeWorkingDate({QStringLiteral("dtpFrom"), QStringLiteral("dtpTo")});
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { printVoucherOfRow(row); });
}

frmDailyMonthlyPayament::~frmDailyMonthlyPayament() = default;

void frmDailyMonthlyPayament::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        const QDate range[2] = {screens::typedDate(m_session, *m_form, QStringLiteral("dtpFrom"), kCaption),
                                screens::typedDate(m_session, *m_form, QStringLiteral("dtpTo"), kCaption)};
        auto* agents = m_form->get<QComboBox>(QStringLiteral("txtANO"));
        const bool all = allAgentsChosen(agents);
        const QString agent = all ? QString() : QStringLiteral("") + agents->currentText().trimmed();

        const QList<ClosedDailyDeposit> accounts = ClosedDailyDeposits(m_session.db(), range[0], range[1], agent);

        QString degi = m_session.ReptIni.GetValue(QStringLiteral("optPigmiR3"), QStringLiteral("Degi"));
        if (!m_session.ReptIni.HasKey(QStringLiteral("optPigmiR3"), QStringLiteral("Degi")))
            m_session.ReptIni.WriteValue(QStringLiteral("optPigmiR3"), QStringLiteral("Degi"), QString());
        if (!m_session.ReptIni.HasKey(QStringLiteral("optPigmiR3"), QStringLiteral("GroupByYN")))
            m_session.ReptIni.WriteValue(QStringLiteral("optPigmiR3"), QStringLiteral("GroupByYN"), QStringLiteral("Y"));
        const bool grouped =
            m_session.ReptIni.GetValue(QStringLiteral("optPigmiR3"), QStringLiteral("GroupByYN")) == QLatin1String("Y");

        m_grid->clearSpans();
        m_grid->setRowCount(kFixedRows);
        m_accountRows.clear();
        m_titles.clear();
        m_titles << societyName(m_session);
        QString title = QStringLiteral("Daily Deposit Closing Report Date : %1 - %2")
                            .arg(range[0].toString(kDate), range[1].toString(kDate));
        if (!all)
            title += QStringLiteral("  Agent No. : %1 - %2")
                         .arg(agent, GetAccountName(m_session, agent, AccountKind::PIPG));
        m_titles << title;
        setRowText(m_grid, 0, m_titles[0]);
        setRowText(m_grid, 1, m_titles[1]);
        setRowBold(m_grid, 0, true);
        setRowBold(m_grid, 1, true);

        auto addRow = [&](const QStringList& cells) {
            const int r = m_grid->rowCount();
            m_grid->setRowCount(r + 1);
            for (int c = 0; c < cells.size(); ++c)
                setCell(m_grid, r, c, cells[c]);
            return r;
        };
        auto addTotals = [&](const double (&sums)[kLastSummed + 1]) {
            QStringList cells(int(kColumns.size()));
            cells[0] = QStringLiteral(" ");
            for (int c = kFirstSummed; c <= kLastSummed; ++c)
                cells[c] = wholeRupees(sums[c]);
            const int r = addRow(cells);
            setRowBold(m_grid, r, false);
            for (int c = 0; c < kColumns.size(); ++c) {
                m_grid->item(r, c)->setBackground(kTotalsColour);
                m_grid->item(r, c)->setForeground(QColor(Qt::black));
            }
        };

        double agentSums[kLastSummed + 1] = {}, grandSums[kLastSummed + 1] = {};
        int serial = 0;
        for (int i = 0; i < accounts.size(); ++i) {
            const ClosedDailyDeposit& a = accounts[i];
            QStringList cells(int(kColumns.size()));
            cells[0] = QString::number(++serial);
            cells[1] = a.num;
            cells[2] = a.ano;
            cells[3] = a.name;
            cells[12] = kGrandKey;
            if (a.hasClosing) {
                cells[4] = numberText(a.deposit());
                cells[5] = amount(a.interest);
                cells[6] = amount(a.commission);
                cells[7] = amount(a.stationery);
                cells[8] = numberText(a.depositPaid());
                cells[9] = amount(a.loanAmount);
                cells[10] = amount(a.loanInterest);
                cells[11] = amount(a.paid);
            }
            m_accountRows << addRow(cells);
            for (int c = kFirstSummed; c <= kLastSummed; ++c) {
                const double v = cells[c].isEmpty() ? 0 : cells[c].toDouble();
                agentSums[c] += v;
                grandSums[c] += v;
            }
            // A subtotal below each run of one agent's accounts.
            const bool runEnds = i + 1 == accounts.size() || accounts[i + 1].ano != a.ano;
            if (grouped && runEnds) {
                addTotals(agentSums);
                std::fill(std::begin(agentSums), std::end(agentSums), 0.0);
            }
        }
        if (accounts.isEmpty())
            return;
        if (grouped)
            addTotals(grandSums);

        // The blank rows below the register, the last two of them the footer.
        const int lastData = m_grid->rowCount() - 1;
        m_grid->setRowCount(lastData + 1 + (all ? 4 : 10));
        if (!degi.trimmed().isEmpty()) {
            const int footer = m_grid->rowCount() - 2;
            setRowText(m_grid, footer, degi);
            setRowText(m_grid, footer + 1, societyName(m_session));
            setRowBold(m_grid, footer, true);
            setRowBold(m_grid, footer + 1, true);
            if (!all)
                setCell(m_grid, lastData + 3, 2, QStringLiteral("Payment Type :"));
        }
    });
}

void frmDailyMonthlyPayament::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        m_session.dlg().previewReport(
            shownGridDocument(m_grid, kColumns, kFixedRows, {.margin = 220, .landscape = false, .titles = m_titles}));
    });
}

bool frmDailyMonthlyPayament::printVoucherOfRow(int row)
{
    if (!m_accountRows.contains(row))
        return false;
    bool printed = false;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_DblClick"), [&] {
        printed = PrintDepositClosingVoucher(m_session, cell(m_grid, row, 1), AccountKind::PIPG);
    });
    return printed;
}

QWidget* openfrmDailyMonthlyPayament(Session& session, QWidget* parent)
{
    return new frmDailyMonthlyPayament(session, parent);
}

} // namespace kovira
