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

#include <QComboBox>
#include <QSqlQuery>
#include <QTableWidget>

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
const QList<GridPrintColumn> kDetailColumns = {
    {QStringLiteral("A/c No"), 885}, {QStringLiteral("Name"), 3105}, {QStringLiteral("Amount"), 885}};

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
    : QtAgentStatement(session, parent, kScreen, kCaption, kFlowColumns, kDetailColumns, kHeadingRows,
                       {
                           {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
                           {.name = "cmdExit", .kind = FieldKind::Button, .caption = "&Exit"},
                       })
{
    // The day's comparison and the accounts of a day's postings, each
    // headed in its third heading row.
    writeHeadingRow(m_grid, 2, kFlowColumns);
    writeHeadingRow(m_detail, 2, kDetailColumns);
    fitToColumns(m_grid);
    ApplyLanguage(session, *this);
    // Each agent as its number and name.
    setUpAgentBox([&session](QComboBox* box) {
        QSqlQuery q = session.db().query(QStringLiteral("SELECT Ano, AName FROM Pipagent ORDER BY Ano"));
        while (q.next())
            box->addItem(q.value(0).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed());
    });
    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { close(); });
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
        SetHeading(m_session, *m_detail, total, 1, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        setAmountCell(m_detail, total, 2, numberText(roundPaise(sum)));
        useFont1(m_session, m_detail, kHeadingRows, 2);
    });
}

bool frmDailyDepositAgentAmtFlow::statementKey(int key)
{
    if (key != Qt::Key_Insert)
        return false;
    showPostings(m_grid->currentRow(), m_grid->currentColumn());
    return true;
}

QWidget* openfrmDailyDepositAgentAmtFlow(Session& session, QWidget* parent)
{
    return new frmDailyDepositAgentAmtFlow(session, parent);
}

} // namespace kovira
