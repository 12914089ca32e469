#include "deposits/frmDailyDepositAgentAmtFlow.h"

#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "deposits/DailyDepositStatements.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "loans/QtReceiptLookupKeys.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyDepositAgentAmtFlow");
const QString kCaption = QStringLiteral("Daily Deposit Agent Amount Flow");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kHeadingRows = 3;
constexpr int kPostingColumn = 2;
constexpr int kDateRole = Qt::UserRole + 1;

const QList<GridPrintColumn> kFlowColumns = {{QStringLiteral("Date"), 1425},
                                             {QStringLiteral("Received"), 1350},
                                             {QStringLiteral("Posting"), 1350},
                                             {QStringLiteral("Differance"), 1350}};
const QList<int> kDetailWidths = {885, 3105, 885};

void prepareGrid(QTableWidget* grid, const QList<int>& widths)
{
    grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    grid->horizontalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c] / 15);
    grid->setRowCount(kHeadingRows);
}

// The screen language's first font on a grid's cells, as the language names it.
void useFont1(Session& session, QTableWidget* grid, int firstRow, int columns)
{
    const std::optional<FontChoice> f = FontForTag(session, session.Language, QStringLiteral("1"));
    if (!f)
        return;
    for (int r = firstRow; r < grid->rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                QFont font = item->font();
                font.setFamily(f->family);
                if (f->pointSize > 0)
                    font.setPointSizeF(f->pointSize);
                item->setFont(font);
            }
}

} // namespace

frmDailyDepositAgentAmtFlow::frmDailyDepositAgentAmtFlow(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_form = std::make_unique<QtForm>(
        session, this,
        QList<ControlSpec>{
            {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From", .tag = "1", .label = "lblFrm_Dt"},
            {.name = "dtpTo", .kind = FieldKind::Date, .caption = "To", .tag = "1", .label = "lblUpToDt",
             .sameRow = true},
            {.name = "txtANO", .kind = FieldKind::Combo, .caption = "Agent No", .label = "lblAno", .sameRow = true},
            {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = int(kFlowColumns.size())},
            {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = int(kDetailWidths.size()), .sameRow = true},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
        });
    layout->addWidget(m_form->widget());

    m_grid = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    m_detail = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    QList<int> widths;
    for (const GridPrintColumn& c : kFlowColumns)
        widths << c.width;
    prepareGrid(m_grid, widths);
    prepareGrid(m_detail, kDetailWidths);
    fitToColumns(m_grid);
    for (int c = 0; c < kFlowColumns.size(); ++c)
        setCell(m_grid, 2, c, kFlowColumns[c].heading);
    setRowBold(m_grid, 2, true);
    ApplyLanguage(session, *this);
    m_grid->installEventFilter(this);

    // Each agent as its number and name.
    m_agents = m_form->get<QComboBox>(QStringLiteral("txtANO"));
    m_agents->setEditable(true);
    QSqlQuery q = m_session.db().query(QStringLiteral("SELECT Ano, AName FROM Pipagent ORDER BY Ano"));
    while (q.next())
        m_agents->addItem(q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed());
    m_agents->setCurrentIndex(-1);
    m_agents->lineEdit()->setObjectName(QStringLiteral("txtANO"));
    m_agents->lineEdit()->installEventFilter(this);

    const QString today = m_session.workingDay().toString(kDate);
    m_form->setText(QStringLiteral("dtpFrom"), today);
    m_form->setText(QStringLiteral("dtpTo"), today);
    connect(m_form->get<QPushButton>(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdExit")), &QPushButton::clicked, this, [this] { close(); });
}

frmDailyDepositAgentAmtFlow::~frmDailyDepositAgentAmtFlow()
{
    screens::disconnectChildren(this);
}

QString frmDailyDepositAgentAmtFlow::agentNo() const
{
    return m_agents->currentText().left(4).trimmed();
}

void frmDailyDepositAgentAmtFlow::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), kCaption);
        const QList<HandInDay> days = AgentHandInAgainstPostings(m_session.db(), agentNo(), from, to);

        clearToHeadings(m_grid, kHeadingRows);
        m_grid->setRowCount(kHeadingRows + int(days.size()));
        double received = 0, posted = 0;
        for (int i = 0; i < days.size(); ++i) {
            const HandInDay& d = days[i];
            const int r = kHeadingRows + i;
            received += d.handIn.value_or(0);
            posted += d.posted.value_or(0);
            setCell(m_grid, r, 0, d.date.toString(kDate));
            m_grid->item(r, 0)->setData(kDateRole, d.date);
            setAmountCell(m_grid, r, 1, d.handIn ? numberText(*d.handIn) : QString());
            setAmountCell(m_grid, r, 2, d.posted ? numberText(*d.posted) : QString());
            setAmountCell(m_grid, r, 3, numberText(roundPaise(received - posted)));
        }
        const int total = addTotalRow(m_grid);
        setAmountCell(m_grid, total, 1, numberText(roundPaise(received)));
        setAmountCell(m_grid, total, 2, numberText(roundPaise(posted)));
        useFont1(m_session, m_grid, kHeadingRows, int(kFlowColumns.size()));
    });
}

void frmDailyDepositAgentAmtFlow::showPostings(int row, int column)
{
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_KeyDown"), [&] {
        clearToHeadings(m_detail, kHeadingRows);
        const QTableWidgetItem* dateCell = row >= kHeadingRows ? m_grid->item(row, 0) : nullptr;
        setTitleRow(m_detail, QStringLiteral("A/c wise Daily Depo. For Date %1 for Agent %2")
                                  .arg(dateCell ? dateCell->text() : QString(), m_agents->currentText()));
        const QDate day = dateCell ? dateCell->data(kDateRole).toDate() : QDate();
        if (!day.isValid() || column != kPostingColumn)
            return;
        const QList<PostingLine> lines = AgentPostingsOfDay(m_session.db(), agentNo(), day);
        if (lines.isEmpty())
            return;
        m_detail->setRowCount(kHeadingRows + int(lines.size()));
        double sum = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const int r = kHeadingRows + i;
            setCell(m_detail, r, 0, lines[i].num);
            setCell(m_detail, r, 1, lines[i].name);
            setAmountCell(m_detail, r, 2, numberText(lines[i].amount));
            sum += lines[i].amount;
        }
        const int total = addTotalRow(m_detail);
        setCell(m_detail, total, 1, m_session.LenguageIni.GetValue(m_session.Language, QStringLiteral("lblTotal")));
        setAmountCell(m_detail, total, 2, numberText(roundPaise(sum)));
        useFont1(m_session, m_detail, kHeadingRows, 2);
    });
}

bool frmDailyDepositAgentAmtFlow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_agents || !m_detail)
        return QWidget::eventFilter(watched, event);
    if (watched == m_agents->lineEdit())
        return receiptFieldKeys(m_session, *m_form, m_agents->lineEdit(), event,
                                {{QStringLiteral("txtANO"),
                                  {QStringLiteral("Pipagent"), QStringLiteral("Ano"), QStringLiteral("Ano")}}});
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        showPostings(m_grid->currentRow(), m_grid->currentColumn());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDailyDepositAgentAmtFlow(Session& session, QWidget* parent)
{
    return new frmDailyDepositAgentAmtFlow(session, parent);
}

} // namespace kovira
