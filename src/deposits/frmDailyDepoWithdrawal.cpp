#include "deposits/frmDailyDepoWithdrawal.h"
#include "core/StringHelpers.h"
#include "core/Language.h"

#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "deposits/DailyDepositStatements.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtStatementGrid.h"
#include "ledger/TranMast.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace kovira {

using namespace statementgrid;

namespace {

const QString kScreen = QStringLiteral("frmDailyDepoWithdrawal");
const QString kDate = QStringLiteral("dd/MM/yyyy");
constexpr int kFixedRows = 2;
constexpr int kAgentColumn = 5;
constexpr int kDateRole = Qt::UserRole + 1;

const QList<GridPrintColumn> kStatementColumns = {
    {QStringLiteral("Date"), 1245}, {QStringLiteral("Credit"), 1155}, {QStringLiteral("Debit"), 1155}};
const QList<GridPrintColumn> kDetailColumns = {
    {QStringLiteral("Num"), 1035},    {QStringLiteral("Name"), 3105},   {QStringLiteral("Op.Bal."), 1080},
    {QStringLiteral("Amount"), 1080}, {QStringLiteral("Cl.Bal"), 1080}, {QStringLiteral("Ano"), 690}};

QString caption(const QString& mType)
{
    return mType == AccountKind::PIMA ? QStringLiteral("Monthly Deposit Date wise Deposit-Withdrawal")
                                      : QStringLiteral("Daily Deposit Date wise Deposit-Withdrawal");
}

// The grid's cells in the Gujarati font in Gujarati, its column heads in row
// 1.
void prepareGrid(Session& session, QTableWidget* grid, const QList<GridPrintColumn>& columns)
{
    grid->setWordWrap(true);
    if (session.Language == QLatin1String("Gujarati"))
        grid->setFont(QFont(QStringLiteral("Own"), 12));
    for (int c = 0; c < columns.size(); ++c)
        setCell(grid, 1, c, columns[c].heading);
    grid->setRowHeight(1, 450 / 15);
}

// Row 0 and 1 of a grid (its two heading rows) in Arial 10, centred, in red.
void styleHeadings(QTableWidget* grid)
{
    for (int r = 0; r < kFixedRows; ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->item(r, c))
                setCell(grid, r, c, QString());
            QTableWidgetItem* item = grid->item(r, c);
            item->setFont(QFont(QStringLiteral("Arial"), 10));
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(QColor(255, 0, 0));
        }
}

// Row 0 of a grid: one title across it, in the heading style.
void setTitle(QTableWidget* grid, const QString& title)
{
    setTitleRow(grid, title);
    styleHeadings(grid);
}

// A cell of the detail: the balances and the amount are figures.
void setDetailCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (column >= 2 && column <= 4)
        setAmountCell(grid, row, column, text);
    else
        setCell(grid, row, column, text);
}

// A cell's sort key: numbers before texts, numbers by value.
struct SortKey {
    bool number = false;
    double value = 0;
    QString text;

    bool operator<(const SortKey& o) const
    {
        if (number != o.number)
            return number;
        if (number)
            return value < o.value;
        return CompareNames(text, o.text) < 0;
    }
};

SortKey sortKey(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? SortKey{true, v, text} : SortKey{false, 0, text};
}

} // namespace

frmDailyDepoWithdrawal::frmDailyDepoWithdrawal(Session& session, QWidget* parent)
    : QtAgentStatement(session, parent, kScreen, caption(QStringLiteral("PIPG")), kStatementColumns, kDetailColumns,
                       kFixedRows,
                       {
                           {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
                           {.name = "ARFlatBttn1_0", .kind = FieldKind::Button, .caption = "Print   >>"},
                           {.name = "ARFlatBttn1_1", .kind = FieldKind::Button, .caption = "<<   Print"},
                           {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "&Cancel"},
                       })
{
    prepareGrid(session, m_grid, kStatementColumns);
    prepareGrid(session, m_detail, kDetailColumns);
    fitToColumns(m_grid);
    styleHeadings(m_grid);
    styleHeadings(m_detail);
    ApplyLanguage(session, *this);
    setUpAgentBox([&session](QComboBox* box) { fillAgents(session, box); });
    setMType(m_mType);

    m_form->onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    m_form->onClick(QStringLiteral("ARFlatBttn1_0"), [this] { ARFlatBttn1_Click(0); });
    m_form->onClick(QStringLiteral("ARFlatBttn1_1"), [this] { ARFlatBttn1_Click(1); });
    m_form->onClick(QStringLiteral("cmdCancel"), [this] { close(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { showDetail(row, column); });
    connect(m_detail, &QTableWidget::cellDoubleClicked, this, [this](int, int column) { sortDetail(column); });
}

void frmDailyDepoWithdrawal::setMType(const QString& kind)
{
    m_mType = UpperKeyLetters(kind.trimmed());
    setWindowTitle(caption(m_mType));
    const QColor back = m_mType == AccountKind::PIMA ? QColor(255, 224, 192) : QColor(192, 192, 255);
    for (QWidget* w : QList<QWidget*>{this, m_form->widget(QStringLiteral("lblFrm_Dt")),
                                      m_form->widget(QStringLiteral("lblUpToDt")),
                                      m_form->widget(QStringLiteral("lblAno"))}) {
        if (!w)
            continue;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, back);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

bool frmDailyDepoWithdrawal::agentChosen() const
{
    return !allAgentsChosen(m_agents);
}

void frmDailyDepoWithdrawal::cmdOK_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdOK"), [&] {
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), windowTitle());
        const bool byAgent = agentChosen();
        const QString agent = m_agents->currentText().trimmed();
        const QList<DateTotals> lines = DateWiseDepositWithdrawal(
            m_session.db(), m_mType, from, to, byAgent ? std::optional<QString>(agent) : std::nullopt);

        clearToHeadings(m_grid, kFixedRows);
        QString title = QStringLiteral("Date wise Daily Depo. From %1 to %2").arg(from.toString(kDate), to.toString(kDate));
        if (byAgent)
            title += QStringLiteral(" for ") + m_agents->currentText();
        setTitle(m_grid, title);
        if (lines.isEmpty())
            return;

        m_grid->setRowCount(kFixedRows + int(lines.size()));
        double credit = 0, debit = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const int r = kFixedRows + i;
            setCell(m_grid, r, 0, lines[i].date.toString(QStringLiteral("dd/MM/yy")));
            m_grid->item(r, 0)->setData(kDateRole, lines[i].date);
            setAmountCell(m_grid, r, 1, numberText(lines[i].credit));
            setAmountCell(m_grid, r, 2, numberText(lines[i].debit));
            credit += lines[i].credit;
            debit += lines[i].debit;
        }
        const int total = addTotalRow(m_grid);
        SetHeading(m_session, *m_grid, total, 0, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        setAmountCell(m_grid, total, 1, numberText(roundPaise(credit)));
        setAmountCell(m_grid, total, 2, numberText(roundPaise(debit)));
    });
}

void frmDailyDepoWithdrawal::showDetail(int row, int column)
{
    guarded(m_session, kScreen, QStringLiteral("VSFlexGrid1_DblClick"), [&] {
        if (row < kFixedRows || row >= m_grid->rowCount())
            return;
        const bool byAgent = agentChosen();
        const QString agentText = m_agents->currentText();
        m_detail->setColumnHidden(kAgentColumn, !agentText.isEmpty());
        const auto [from, to] = screens::typedPeriod(m_session, *m_form, QStringLiteral("dtpFrom"),
                                                     QStringLiteral("dtpTo"), windowTitle());

        // A date line holds its date behind the two-digit year it shows.
        const QTableWidgetItem* dateCell = m_grid->item(row, 0);
        const QDate day = dateCell ? dateCell->data(kDateRole).toDate() : QDate();
        CollectionDetailRequest request;
        request.mType = m_mType;
        request.credit = column == 1;
        if (day.isValid())
            request.day = day;
        request.from = from;
        request.to = to;
        if (byAgent)
            request.agent = agentText.trimmed();
        const QList<CollectionDetailLine> lines = CollectionDetail(m_session.db(), request);

        clearToHeadings(m_detail, kFixedRows);
        QString title = day.isValid() ? QStringLiteral("A/c wise Daily Depo. For Date ") + cell(m_grid, row, 0)
                                      : QStringLiteral("A/c wise Daily Depo. From Date %1 to %2")
                                            .arg(from.toString(kDate), to.toString(kDate));
        if (byAgent)
            title += QStringLiteral(" for Agent ") + agentText;
        setTitle(m_detail, title);
        if (lines.isEmpty())
            return;

        m_detail->setRowCount(kFixedRows + int(lines.size()));
        double sum = 0;
        for (int i = 0; i < lines.size(); ++i) {
            const CollectionDetailLine& l = lines[i];
            const int r = kFixedRows + i;
            const QStringList cells = {l.num,          l.name, numberText(l.opening), numberText(l.amount),
                                       numberText(l.closing), l.ano};
            for (int c = 0; c < cells.size(); ++c)
                setDetailCell(m_detail, r, c, cells[c]);
            sum += l.amount;
        }
        const int total = addTotalRow(m_detail);
        SetHeading(m_session, *m_detail, total, 1, LanguageCaption(m_session, QStringLiteral("lblTotal")));
        setAmountCell(m_detail, total, 3, numberText(roundPaise(sum)));
    });
}

void frmDailyDepoWithdrawal::sortDetail(int column)
{
    if (column < 0 || column >= m_detail->columnCount() || m_detail->rowCount() <= kFixedRows)
        return;
    QList<QStringList> rows;
    for (int r = kFixedRows; r < m_detail->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_detail->columnCount(); ++c)
            cells << cell(m_detail, r, c);
        rows << cells;
    }
    std::stable_sort(rows.begin(), rows.end(), [column](const QStringList& a, const QStringList& b) {
        return sortKey(a[column]) < sortKey(b[column]);
    });
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows[i].size(); ++c)
            setDetailCell(m_detail, kFixedRows + i, c, rows[i][c]);
}

void frmDailyDepoWithdrawal::ARFlatBttn1_Click(int index)
{
    guarded(m_session, kScreen, QStringLiteral("ARFlatBttn1_Click"), [&] {
        QTableWidget* grid = index == 0 ? m_grid : m_detail;
        const QList<GridPrintColumn>& designed = index == 0 ? kStatementColumns : kDetailColumns;
        GridPrintPage page;
        if (!cell(grid, 0, 0).isEmpty())
            page.titles << cell(grid, 0, 0);
        m_session.dlg().printReport(
            gridDocument(printedColumns(grid, designed), printedRows(grid, designed, kFixedRows), page));
    });
}

bool frmDailyDepoWithdrawal::statementKey(int key)
{
    m_detail->setColumnHidden(kAgentColumn, !m_agents->currentText().isEmpty());
    if (key != Qt::Key_Insert)
        return false;
    showDetail(m_grid->currentRow(), m_grid->currentColumn());
    return true;
}

QWidget* openfrmDailyDepoWithdrawal(Session& session, QWidget* parent)
{
    return new frmDailyDepoWithdrawal(session, parent);
}

} // namespace kovira
