#include "closing/frmMonthlyDatewiseDetail.h"

#include "closing/DailyMonthlyPaymentReports.h"
#include "closing/QtDailyMonthlyPaymentGrid.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/frmPipgTran.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountLookups.h"
#include "ledger/TranMast.h"

#include <QKeyEvent>
#include <QTableWidget>

namespace kovira {

using namespace paymentgrid;

namespace {

const QString kScreen = QStringLiteral("frmMonthlyDatewiseDetail");
const QString kCaption = QStringLiteral("Monthly Date wise Agent Deposit");
constexpr int kFixedRows = 2;
constexpr int kFirstDay = 2;     // column of the 1st
constexpr int kTotal = 33;

QList<GridPrintColumn> designedColumns()
{
    QList<GridPrintColumn> c = {{QStringLiteral("Ano"), 495}, {QStringLiteral("Name"), 1200}};
    for (int d = 1; d <= 31; ++d)
        c << GridPrintColumn{QString::number(d), 750};
    c << GridPrintColumn{QStringLiteral("Total"), 750};
    return c;
}

} // namespace

frmMonthlyDatewiseDetail::frmMonthlyDatewiseDetail(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    const QList<GridPrintColumn> columns = designedColumns();
    m_form = screenForm(
        session, this, kScreen, kCaption,
        {
            {.name = "mskMonthName", .kind = FieldKind::Text, .caption = "Month", .width = 7, .tag = "1",
             .label = "lblMonthName"},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(columns.size())},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    setUpPlainGrid(m_grid, columns);
    m_grid->setColumnHidden(1, true);
    m_grid->setRowCount(kFixedRows);
    writeHeadingRow(m_grid, 1, columns);
    m_grid->installEventFilter(this);

    m_form->setText(QStringLiteral("mskMonthName"), m_session.workingDay().toString(QStringLiteral("MM/yyyy")));
    m_form->onClick(QStringLiteral("cmdShow"), [this] { cmdShow_Click(); });
    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { openCollectionSheet(row, column); });
}

frmMonthlyDatewiseDetail::~frmMonthlyDatewiseDetail() = default;

void frmMonthlyDatewiseDetail::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow"), [&] {
        const QString typed = m_form->text(QStringLiteral("mskMonthName"));
        const std::optional<QDate> month = MonthOfText(typed);
        if (!month)
            refuseWithNotice(m_session, kCaption,
                             QStringLiteral("\"%1\" is not a month. Type the month as mm/yyyy, for example 02/2012.")
                                 .arg(typed));
        const QList<AgentMonthCollections> agents = AgentCollectionsOfMonth(m_session.db(), *month);
        m_month = *month;
        m_grid->clearSpans();
        m_grid->setRowCount(kFixedRows);
        m_agentRows = int(agents.size());
        setRowText(m_grid, 0, QStringLiteral("AGENT DATE WISE MONTHLY DEPOSIT FOR THE MONTH OF ") + typed);
        setRowBold(m_grid, 0, true);
        if (agents.isEmpty())
            return;

        // The agents, a blank row, the day totals.
        m_grid->setRowCount(kFixedRows + m_agentRows + 2);
        const int days = month->daysInMonth();
        QList<double> dayTotals(days, 0.0);
        double grand = 0;
        for (int i = 0; i < agents.size(); ++i) {
            const AgentMonthCollections& a = agents[i];
            const int r = kFixedRows + i;
            setCell(m_grid, r, 0, a.ano);
            setCell(m_grid, r, 1, GetAccountName(m_session, a.ano, AccountKind::PIPG));
            for (int d = 0; d < days; ++d) {
                if (a.days[d] != 0)
                    setCell(m_grid, r, kFirstDay + d, numberText(a.days[d]));
                dayTotals[d] += a.days[d];
            }
            setCell(m_grid, r, kTotal, numberText(a.total()));
            grand += a.total();
        }
        const int last = m_grid->rowCount() - 1;
        for (int d = 0; d < days; ++d) {
            const double t = roundPaise(dayTotals[d]);
            setCell(m_grid, last, kFirstDay + d, t != 0 ? numberText(t) : QString());
        }
        setCell(m_grid, last, kTotal, numberText(roundPaise(grand)));
    });
}

void frmMonthlyDatewiseDetail::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdPrint"), [&] {
        m_session.dlg().printReport(shownGridDocument(m_grid, designedColumns(), kFixedRows,
                                                      {.margin = 220, .landscape = true, .titles = {cell(m_grid, 0, 0)}}));
    });
}

QWidget* frmMonthlyDatewiseDetail::openCollectionSheet(int row, int column)
{
    if (!m_month.isValid() || row < kFixedRows || row >= kFixedRows + m_agentRows || column < kFirstDay ||
        column >= kFirstDay + m_month.daysInMonth())
        return nullptr;
    QWidget* shown = nullptr;
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_DblClick"), [&] {
        const QDate day(m_month.year(), m_month.month(), column - kFirstDay + 1);
        const QString agent = cell(m_grid, row, 0);
        shown = showSingleScreen(this, QStringLiteral("frmPipgTran"),
                                 [this] { return openfrmPipgTran(m_session, nullptr); });
        if (auto* sheet = qobject_cast<frmPipgTran*>(shown)) {
            sheet->form().setText(QStringLiteral("txtAno"), agent);
            sheet->form().setText(QStringLiteral("dtpTranDate"), day.toString(QStringLiteral("dd/MM/yyyy")));
            sheet->cmdLoad_Click();
        }
    });
    return shown;
}

bool frmMonthlyDatewiseDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        openCollectionSheet(m_grid->currentRow(), m_grid->currentColumn());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmMonthlyDatewiseDetail(Session& session, QWidget* parent)
{
    return new frmMonthlyDatewiseDetail(session, parent);
}

} // namespace kovira
