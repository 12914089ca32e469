#include "finals/FinalStatements.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/TypedInput.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>

namespace kovira {

namespace {

const char* const kStatementTexts[] = {"Trial Balance", "Tarij", "Trial Balance/ Tarij", "Balance Sheet",
                                       "Profit & Loss"};
const Statement kStatements[] = {Statement::TrialBalance, Statement::Tarij, Statement::TrialBalanceTarij,
                                 Statement::BalanceSheet, Statement::ProfitAndLoss};

// Rows a loader holds while it fills the grid.
constexpr int kLoadingRows = 1000;

QString money(double amount)
{
    return FormatRupeesPaise(amount, QStringLiteral("."));
}

// Aliases compare as names do.
QString aliasKey(const QString& alias)
{
    return engineFoldedName(alias.trimmed());
}

QString typeKey(const QString& aType)
{
    return UpperKeyLetters(aType.trimmed());
}

// Clears the grid to its heading row and gives it the rows of a load.
void clearForLoad(StatementGrid& grid)
{
    grid.setRowCount(1);
    grid.setRowCount(kLoadingRows);
}

struct Side {
    bool credit = true;
    int nameCol = 0;
    int amountCol = 1;
    int subtotalCol = 2;
    bool grouped = true;  // heads under the heading rows of their groups
    int row = 1;          // the side's next free row
    double total = 0;     // in paise
};

Side creditSide(TwoSidedLayout layout)
{
    const TwoSidedColumns c = twoSidedColumns(layout);
    return {true, c.crName, c.crAmount, c.crTotal, layout == TwoSidedLayout::Grouped, 1, 0};
}

Side debitSide(TwoSidedLayout layout)
{
    const TwoSidedColumns c = twoSidedColumns(layout);
    return {false, c.drName, c.drAmount, c.drTotal, layout == TwoSidedLayout::Grouped, 1, 0};
}

// One side of a two-sided statement: the heads taken, each under the heading
// row of its alias group; a first group without alias has no heading row.
void sidePass(StatementGrid& grid, const QList<TrialTarijRow>& rows, Side& side,
              const std::function<bool(const TrialTarijRow&)>& taken)
{
    bool open = false;
    int headingRow = -1;
    QString alias;
    QString aliasText;
    double subtotal = 0;
    auto closeGroup = [&] {
        if (headingRow < 0)
            return;
        grid.setText(headingRow, side.nameCol, aliasText);
        grid.setText(headingRow, side.subtotalCol, money(subtotal));
        for (int c = side.nameCol; c <= side.subtotalCol; ++c)
            grid.cell(headingRow, c).bold = true;
    };
    auto startGroup = [&](const TrialTarijRow& r, bool first) {
        alias = aliasKey(r.AliasName);
        aliasText = r.AliasName;
        subtotal = 0;
        headingRow = -1;
        if (!first || !alias.isEmpty()) {
            grid.setText(side.row, side.nameCol, aliasText);
            headingRow = side.row;
            ++side.row;
        }
    };
    for (const TrialTarijRow& r : rows) {
        const double closing = r.closing();
        if (!taken(r) || closing == 0 || (closing > 0) != side.credit)
            continue;
        if (side.grouped && !open) {
            startGroup(r, true);
            open = true;
        } else if (side.grouped && aliasKey(r.AliasName) != alias) {
            closeGroup();
            startGroup(r, false);
        }
        const double shown = side.credit ? closing : -closing;
        grid.setText(side.row, side.nameCol, r.Name);
        grid.setText(side.row, side.amountCol, money(shown));
        subtotal = roundPaise(subtotal + shown);
        side.total = roundPaise(side.total + shown);
        ++side.row;
    }
    if (open && subtotal != 0)
        closeGroup();
}

void markDifferenceRow(StatementGrid& grid, int row)
{
    for (int c = 0; c < grid.columnCount(); ++c) {
        StatementCell& cell = grid.cell(row, c);
        cell.bold = true;
        cell.red = true;
    }
}

// The difference line on `row` when the totals disagree, on the side of the
// smaller total, which then grows by it. True when a line was written.
bool differenceLine(StatementGrid& grid, int row, Side& cr, Side& dr, const QString& caption)
{
    if (cr.total == dr.total)
        return false;
    Side& smaller = dr.total < cr.total ? dr : cr;
    const double gap = roundPaise(std::abs(cr.total - dr.total));
    grid.setText(row, smaller.nameCol, caption);
    grid.setText(row, smaller.subtotalCol, money(gap));
    smaller.total = roundPaise(smaller.total + gap);
    markDifferenceRow(grid, row);
    return true;
}

void totalsRow(StatementGrid& grid, int row, const Side& cr, const Side& dr)
{
    grid.setText(row, cr.subtotalCol, money(cr.total));
    grid.setText(row, dr.subtotalCol, money(std::abs(dr.total)));
}

void finishTwoSided(StatementGrid& grid, Statement statement, TwoSidedLayout layout, int totalsRowNo)
{
    applyStatementLayout(grid, statement, layout);
    grid.setRowCount(totalsRowNo + 2);
}

// The start of a two-sided statement: the grid laid out and cleared, the
// heads `taken` on their sides.
std::pair<Side, Side> fillSides(StatementGrid& grid, const QList<TrialTarijRow>& rows, Statement statement,
                                TwoSidedLayout layout, const std::function<bool(const TrialTarijRow&)>& taken)
{
    applyStatementLayout(grid, statement, layout);
    clearForLoad(grid);
    Side cr = creditSide(layout);
    Side dr = debitSide(layout);
    sidePass(grid, rows, cr, taken);
    sidePass(grid, rows, dr, taken);
    return {cr, dr};
}

// A line of a side's own below its heads (net profit, net loss): a caption
// and an amount in the side's total column.
void closingLine(StatementGrid& grid, const Side& side, const QString& caption, double amount)
{
    grid.setText(side.row, side.nameCol, caption);
    grid.setText(side.row, side.subtotalCol, money(amount));
}

// The end of a statement that must balance: the difference line two rows
// below the longer side when the totals disagree, then the totals.
void finishBalanced(StatementGrid& grid, Statement statement, TwoSidedLayout layout, Side& cr, Side& dr,
                    const StatementCaptions& captions)
{
    const int n = std::max(cr.row, dr.row);
    const int totals = differenceLine(grid, n + 2, cr, dr, captions.difference) ? n + 4 : n + 2;
    totalsRow(grid, totals, cr, dr);
    finishTwoSided(grid, statement, layout, totals);
}

} // namespace

// ------------------------------------------------------------------ names

Statement statementFromText(const QString& text)
{
    for (int i = 0; i < 5; ++i)
        if (text == QLatin1String(kStatementTexts[i]))
            return kStatements[i];
    return Statement::None;
}

QString statementText(Statement statement)
{
    for (int i = 0; i < 5; ++i)
        if (kStatements[i] == statement)
            return QString::fromLatin1(kStatementTexts[i]);
    return {};
}

bool isTwoSided(Statement statement)
{
    return statement == Statement::TrialBalance || statement == Statement::BalanceSheet
           || statement == Statement::ProfitAndLoss;
}

QStringList statementTexts()
{
    QStringList list;
    for (const char* t : kStatementTexts)
        list << QString::fromLatin1(t);
    return list;
}

// ------------------------------------------------------------------ the grid

void StatementGrid::setColumnCount(int columns)
{
    m_columns = columns;
    for (auto& row : m_rows)
        row.resize(columns);
}

void StatementGrid::setRowCount(int rows)
{
    const int old = rowCount();
    m_rows.resize(std::max(rows, 0));
    for (int r = old; r < rowCount(); ++r)
        m_rows[r].resize(m_columns);
}

QString StatementGrid::text(int row, int column) const
{
    const StatementCell* c = cellAt(row, column);
    return c ? c->text : QString();
}

void StatementGrid::setText(int row, int column, const QString& text)
{
    cell(row, column).text = text;
}

StatementCell& StatementGrid::cell(int row, int column)
{
    if (row >= rowCount())
        setRowCount(row + 1);
    if (column >= m_columns)
        setColumnCount(column + 1);
    return m_rows[row][column];
}

const StatementCell* StatementGrid::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return nullptr;
    return &m_rows[row][column];
}

std::optional<double> textNumber(const QString& text)
{
    return parseTypedDecimal(text);
}

// ------------------------------------------------------------------ layouts

TwoSidedColumns twoSidedColumns(TwoSidedLayout layout)
{
    if (layout == TwoSidedLayout::TwoColumns)
        return {0, 1, 1, 2, 3, 3};
    return {0, 1, 2, 3, 4, 5};
}

int statementColumnCount(Statement statement, TwoSidedLayout layout)
{
    switch (statement) {
    case Statement::Tarij:
        return 3;
    case Statement::TrialBalanceTarij:
        return 5;
    default:
        return layout == TwoSidedLayout::TwoColumns ? 4 : 6;
    }
}

QStringList statementHeadings(Statement statement, TwoSidedLayout layout)
{
    switch (statement) {
    case Statement::Tarij:
        return {QStringLiteral("Perticulars"), QStringLiteral("Total CR"), QStringLiteral("Total DR")};
    case Statement::TrialBalanceTarij:
        return {QStringLiteral("Perticulars"), QStringLiteral("Total CR"), QStringLiteral("Total DR"),
                QStringLiteral("CR Balance"), QStringLiteral("DR Balance")};
    default:
        if (layout == TwoSidedLayout::TwoColumns)
            return {QStringLiteral("CR Perticulars"), QStringLiteral("CR Balance"), QStringLiteral("DR Perticulars"),
                    QStringLiteral("DR Balance")};
        if (layout == TwoSidedLayout::TwoColumnsWithTotals)
            return {QStringLiteral("CR Perticulars"), QStringLiteral("CR Balance"), QStringLiteral("CR Total"),
                    QStringLiteral("DR Perticulars"), QStringLiteral("DR Balance"), QStringLiteral("DR Total")};
        return {QStringLiteral("CR Perticulars"), QStringLiteral("CR Amount"), QStringLiteral("CR Balance"),
                QStringLiteral("DR Perticulars"), QStringLiteral("DR Amount"), QStringLiteral("DR Balance")};
    }
}

QList<int> statementColumnWidths(Statement statement, TwoSidedLayout layout)
{
    switch (statement) {
    case Statement::Tarij:
        return {3750, 1655, 1655};
    case Statement::TrialBalanceTarij:
        return {3750, 1655, 1655, 1655, 1655};
    default:
        if (layout == TwoSidedLayout::TwoColumns)
            return {3750, 1655, 3750, 1655};
        if (layout == TwoSidedLayout::TwoColumnsWithTotals)
            return {3750, 1655, 1655, 3750, 1655, 1655};
        return {2805, 1300, 1300, 2805, 1300, 1300};
    }
}

namespace {

void layoutGrid(StatementGrid& grid, Statement statement, TwoSidedLayout layout = TwoSidedLayout::Grouped)
{
    if (grid.rowCount() < 500)
        grid.setRowCount(500);
    grid.setColumnCount(statementColumnCount(statement, layout));
    const QStringList headings = statementHeadings(statement, layout);
    for (int c = 0; c < headings.size(); ++c)
        grid.setText(0, c, headings[c]);
}

} // namespace

void SetTarijLayout(StatementGrid& grid)
{
    layoutGrid(grid, Statement::Tarij);
}

void SetTrialTarijLayout(StatementGrid& grid)
{
    layoutGrid(grid, Statement::TrialBalanceTarij);
}

void SetTwoSidedLayout(StatementGrid& grid, Statement statement, TwoSidedLayout layout)
{
    layoutGrid(grid, statement, layout);
}

void applyStatementLayout(StatementGrid& grid, Statement statement, TwoSidedLayout layout)
{
    switch (statement) {
    case Statement::Tarij:
        SetTarijLayout(grid);
        break;
    case Statement::TrialBalanceTarij:
        SetTrialTarijLayout(grid);
        break;
    default:
        SetTwoSidedLayout(grid, statement, layout);
        break;
    }
}

QString differenceCaption(const QString& language)
{
    return language == QLatin1String("English") ? QStringLiteral("Differance") : QStringLiteral("TFaVT");
}

bool isProfitAndLossType(const QString& aType)
{
    const QString t = typeKey(aType);
    return t == QLatin1String("INCOME") || t == QLatin1String("EXPENSE");
}

bool isNominalType(const QString& aType)
{
    const QString t = typeKey(aType);
    return t.isEmpty() || t == QLatin1String("INCOME") || t == QLatin1String("EXPENSE")
           || t == QLatin1String("SALES") || t == QLatin1String("PURCHASE");
}

// ------------------------------------------------------------------ the Tarij

void loadTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp, const QString& cashCl)
{
    applyStatementLayout(grid, Statement::Tarij);
    clearForLoad(grid);
    int line = 1;
    double sumCr = 0;
    double sumDr = 0;
    for (const TrialTarijRow& r : rows) {
        if (typeKey(r.AType) == QLatin1String("CASH")) {
            grid.setText(line, 0, r.Name);
            grid.setText(line, 1, cashOp);
            grid.setText(line, 2, cashCl);
            sumCr = roundPaise(sumCr + textNumber(cashOp).value_or(0));
            sumDr = roundPaise(sumDr + textNumber(cashCl).value_or(0));
            ++line;
        } else if (r.totCr != 0 || r.totDr != 0) {
            grid.setText(line, 0, r.Name);
            grid.setText(line, 1, money(r.totCr));
            grid.setText(line, 2, money(r.totDr));
            sumCr = roundPaise(sumCr + r.totCr);
            sumDr = roundPaise(sumDr + r.totDr);
            ++line;
        }
    }
    grid.setText(line + 1, 1, money(sumCr));
    grid.setText(line + 1, 2, money(sumDr));
    applyStatementLayout(grid, Statement::Tarij);
    grid.setRowCount(line + 3);
}

TarijCash tarijCash(const QList<TrialTarijRow>& rows, const QString& cashHead)
{
    TarijCash cash;
    cash.head = cashHead;
    for (const TrialTarijRow& r : rows) {
        if (!sameEngineName(r.Name.trimmed(), cashHead.trimmed()))
            continue;
        cash.closing = r.closing();
        cash.opening = roundPaise(-(cash.closing - r.totCr + r.totDr));
        break;
    }
    return cash;
}

void PrepareBalSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const TarijCash& cash,
                     const QString& totalCaption)
{
    const QString indent = QStringLiteral("     ");
    grid.setColumnCount(3);
    grid.setRowCount(1);
    double sums[2] = {0, 0};
    int line = 1;
    // A figure in the credit column when 0 or more, else in the debit column.
    auto figure = [&](int row, double value) {
        const int column = value >= 0 ? 1 : 2;
        grid.setText(row, column, money(std::abs(value)));
        sums[column - 1] = roundPaise(sums[column - 1] + std::abs(value));
    };
    auto cashRow = [&](double value) {
        grid.setText(line, 0, indent + cash.head);
        grid.cell(line, 0).blue = true;
        figure(line, value);
        ++line;
    };
    cashRow(cash.opening);
    StatementCell& heading = grid.cell(line++, 0);
    heading.bold = true;
    heading.blue = true;
    for (const TrialTarijRow& r : rows) {
        if (sameEngineName(r.Name.trimmed(), cash.head.trimmed()))
            continue;
        if (r.totCr == 0 && r.totDr == 0)
            continue;
        grid.setText(line, 0, indent + r.Name);
        grid.setText(line, 1, money(std::abs(r.totCr)));
        grid.setText(line, 2, money(std::abs(r.totDr)));
        sums[0] = roundPaise(sums[0] + std::abs(r.totCr));
        sums[1] = roundPaise(sums[1] + std::abs(r.totDr));
        ++line;
    }
    cashRow(cash.closing);
    grid.setText(line, 0, indent + totalCaption.trimmed());
    grid.cell(line, 0).red = true;
    grid.setText(line, 1, money(sums[0]));
    grid.setText(line, 2, money(sums[1]));
    grid.setRowCount(line + 2);
}

QString tarijCashHead(Database& db)
{
    return db.scalar(QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType = 'CASH' ORDER BY SrNo NULLS FIRST, Name LIMIT 1"))
        .toString();
}

void loadTrialBalanceTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp,
                           const QString& cashCl)
{
    applyStatementLayout(grid, Statement::TrialBalanceTarij);
    clearForLoad(grid);
    int line = 1;
    double sums[4] = {0, 0, 0, 0};
    for (const TrialTarijRow& r : rows) {
        const double balance = r.closing();
        if (r.totCr == 0 && r.totDr == 0 && balance == 0)
            continue;
        double cr = r.totCr;
        double dr = r.totDr;
        if (typeKey(r.AType) == QLatin1String("CASH")) {
            cr = roundPaise(textNumber(cashOp).value_or(0));
            dr = roundPaise(textNumber(cashCl).value_or(0));
        }
        grid.setText(line, 0, r.Name);
        grid.setText(line, 1, money(cr));
        grid.setText(line, 2, money(dr));
        sums[0] = roundPaise(sums[0] + cr);
        sums[1] = roundPaise(sums[1] + dr);
        if (balance >= 0) {
            grid.setText(line, 3, money(balance));
            grid.setText(line, 4, QStringLiteral("0"));
            sums[2] = roundPaise(sums[2] + balance);
        } else {
            grid.setText(line, 3, QStringLiteral("0"));
            grid.setText(line, 4, money(-balance));
            sums[3] = roundPaise(sums[3] - balance);
        }
        ++line;
    }
    for (int i = 0; i < 4; ++i)
        grid.setText(line + 1, i + 1, money(sums[i]));
    applyStatementLayout(grid, Statement::TrialBalanceTarij);
    grid.setRowCount(line + 3);
}

// ------------------------------------------------------------------ two-sided statements

void loadTrialBalance(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                      TwoSidedLayout layout)
{
    auto [cr, dr] = fillSides(grid, rows, Statement::TrialBalance, layout, [](const TrialTarijRow&) { return true; });
    finishBalanced(grid, Statement::TrialBalance, layout, cr, dr, captions);
}

void loadBalanceSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                      TwoSidedLayout layout)
{
    auto [cr, dr] = fillSides(grid, rows, Statement::BalanceSheet, layout,
                              [](const TrialTarijRow& r) { return !isNominalType(r.AType); });
    double net = 0;
    for (const TrialTarijRow& r : rows)
        if (isNominalType(r.AType))
            net = roundPaise(net + r.closing());
    ++cr.row;
    ++dr.row;
    if (net > 0) {
        closingLine(grid, cr, captions.netProfit, net);
        cr.total = roundPaise(cr.total + net);
    } else if (net < 0) {
        closingLine(grid, dr, captions.netLoss, -net);
        dr.total = roundPaise(dr.total - net);
    }
    finishBalanced(grid, Statement::BalanceSheet, layout, cr, dr, captions);
}

void loadProfitAndLoss(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                       TwoSidedLayout layout)
{
    auto [cr, dr] = fillSides(grid, rows, Statement::ProfitAndLoss, layout,
                              [](const TrialTarijRow& r) { return isProfitAndLossType(r.AType); });
    ++cr.row;
    ++dr.row;
    if (dr.total < cr.total) {
        closingLine(grid, dr, captions.netProfit, cr.total - dr.total);
        dr.total = cr.total;
    } else {
        closingLine(grid, cr, captions.netLoss, dr.total - cr.total);
        cr.total = dr.total;
    }
    const int m = std::max(cr.row, dr.row);
    totalsRow(grid, m + 1, cr, dr);
    finishTwoSided(grid, Statement::ProfitAndLoss, layout, m + 1);
}

// ------------------------------------------------------------------ grid actions

QString drillDownHead(const StatementGrid& grid, Statement statement, int row, int column, bool byEnter,
                      TwoSidedLayout layout)
{
    if (statement == Statement::None)
        return {};
    QString head;
    if (layout == TwoSidedLayout::TwoColumns && isTwoSided(statement)) {
        head = grid.text(row, column <= 1 ? 0 : 2);
    } else if (byEnter) {
        head = grid.text(row, isTwoSided(statement) && column >= 3 && column <= 5 ? 3 : 0);
    } else if (!isTwoSided(statement)) {
        head = grid.text(row, 0);
    } else {
        if (textNumber(grid.text(row, 1)).value_or(0) > 0 && column >= 0 && column <= 2)
            head = grid.text(row, 0);
        if (textNumber(grid.text(row, 4)).value_or(0) > 0 && column >= 3 && column <= 5)
            head = grid.text(row, 3);
    }
    return head.trimmed();
}

bool isArithmeticColumn(int column)
{
    return column == 1 || column == 2 || column == 4 || column == 5;
}

double cellArithmetic(QChar op, double x, double y)
{
    switch (op.unicode()) {
    case '+':
        return y + x;
    case '-':
        return x - y;
    case '*':
        return y * x;
    case '/':
        return y == 0 ? 0.0 : x / y;
    default:
        return x;
    }
}

void showGujaratiNames(Database& db, StatementGrid& grid, Statement statement, const QString& netProfitFrom,
                       const QString& netProfitTo, const QString& netLossFrom, const QString& netLossTo,
                       TwoSidedLayout layout)
{
    // Heads by name as names compare; the first in Name order wins.
    QHash<QString, QString> gujarati;
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, GujName FROM Acc_Mast ORDER BY Name"));
    while (q.next()) {
        const QString key = engineFoldedName(q.value(0).toString().trimmed());
        if (!gujarati.contains(key))
            gujarati.insert(key, q.value(1).toString());
    }
    if (gujarati.isEmpty())
        return;
    QList<int> columns{0};
    if (isTwoSided(statement))
        columns << twoSidedColumns(layout).drName;
    for (int c : columns) {
        for (int r = 1; r < grid.rowCount(); ++r) {
            const QString text = grid.text(r, c);
            if (!netProfitFrom.isEmpty() && text == netProfitFrom) {
                grid.setText(r, c, netProfitTo);
            } else if (!netLossFrom.isEmpty() && text == netLossFrom) {
                grid.setText(r, c, netLossTo);
            } else if (!text.trimmed().isEmpty()) {
                auto it = gujarati.constFind(engineFoldedName(text.trimmed()));
                if (it != gujarati.constEnd())
                    grid.setText(r, c, *it);
            }
        }
    }
}

} // namespace kovira
