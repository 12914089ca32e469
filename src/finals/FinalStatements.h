#pragma once
// The final statements as the final results screen shows them, one at a time
// in one grid: the Tarij, the trial balance with the Tarij, and the
// two-sided trial balance, balance sheet and profit and loss. Each loader
// fills a StatementGrid from the rows of getTrialTarij (TrialTarij.h); the
// screen shows the grid as it stands, and the prints read it back.
//
// Grid shape after a loader: row 0 is the heading row; the statement's lines
// follow from row 1; the second-last row is the totals row and the last row is
// empty. Amounts are written as FormatRupeesPaise writes them with "."
// (empty for 0). On a two-sided statement the credit side is columns 0 to 2
// (name, head amount, group amount) and the debit side columns 3 to 5; each
// side has its own run of rows, so a credit line and a debit line on one grid
// row are unrelated. Heads of one alias group stand under a bold heading row
// that carries the group's subtotal.
//
// Every sum is kept in whole paise, so totals that agree to the paisa compare
// equal.

#include "finals/TrialTarij.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Database;

enum class Statement { None, TrialBalance, Tarij, TrialBalanceTarij, BalanceSheet, ProfitAndLoss };

// The statement named by the text of the screen's list, compared exactly;
// None for any other text.
Statement statementFromText(const QString& text);
QString statementText(Statement statement);
// The trial balance, the balance sheet and the profit and loss.
bool isTwoSided(Statement statement);
// The statements of the screen's list, in its order.
QStringList statementTexts();

struct StatementCell {
    QString text;
    bool bold = false;
    bool red = false;
    bool blue = false;
};

class StatementGrid {
public:
    int columnCount() const { return m_columns; }
    void setColumnCount(int columns);
    int rowCount() const { return int(m_rows.size()); }
    // Grows with empty rows or cuts the rows below.
    void setRowCount(int rows);

    // The text of a cell; empty outside the grid.
    QString text(int row, int column) const;
    // Sets a cell; the grid grows to hold it.
    void setText(int row, int column, const QString& text);
    StatementCell& cell(int row, int column);
    const StatementCell* cellAt(int row, int column) const;

private:
    int m_columns = 6;
    QList<QList<StatementCell>> m_rows;
};

// The number a screen takes from a cell or a typed answer, read whole as a
// typed amount is (parseTypedDecimal): an optional sign, digits with at most
// one point, blanks at either end. An empty text gives 0; anything else
// ("1,500", "12abc", "1.2.3") gives nothing.
std::optional<double> textNumber(const QString& text);

// How a two-sided statement stands in the grid: by alias groups, each side
// a name, a head amount and a group amount column (six columns); or two
// columns a side, a head's name and its balance, without group rows ("CR
// Perticulars", "CR Balance", "DR Perticulars", "DR Balance"); or two
// columns a side with a totals column each ("CR Total", "DR Total"), whose
// loaders fill the balance columns and leave the totals columns to the sums.
// The Tarij and the trial balance with the Tarij have one layout.
enum class TwoSidedLayout { Grouped, TwoColumns, TwoColumnsWithTotals };

// The layout of a statement: at least 500 rows (rows and lines already there
// stay), its number of columns and its heading texts in row 0. The screen
// opens in the two-sided layout.
void applyStatementLayout(StatementGrid& grid, Statement statement,
                          TwoSidedLayout layout = TwoSidedLayout::Grouped);
// The layouts it chooses from: the Tarij's three columns, the trial balance
// with Tarij's five, and the six of the two-sided statements (the trial
// balance, the balance sheet, the profit and loss).
void SetTarijLayout(StatementGrid& grid);
void SetTrialTarijLayout(StatementGrid& grid);
void SetTwoSidedLayout(StatementGrid& grid, Statement statement, TwoSidedLayout layout = TwoSidedLayout::Grouped);
int statementColumnCount(Statement statement, TwoSidedLayout layout = TwoSidedLayout::Grouped);
QStringList statementHeadings(Statement statement, TwoSidedLayout layout = TwoSidedLayout::Grouped);
// Widths in twips, from column 0.
QList<int> statementColumnWidths(Statement statement, TwoSidedLayout layout = TwoSidedLayout::Grouped);
// The columns of a two-sided layout: each side's name column and the column
// of its amounts, its group sums, its difference line and its total.
struct TwoSidedColumns {
    int crName, crAmount, crTotal, drName, drAmount, drTotal;
};
TwoSidedColumns twoSidedColumns(TwoSidedLayout layout);

// The captions the two-sided loaders write.
struct StatementCaptions {
    QString netProfit;    // lblNetProfit of the statement's language
    QString netLoss;      // lblNetLoss
    QString difference;   // "Differance", or its Gujarati-font form
};
// "Differance" in English, "TFaVT" (Gujarati-font text) otherwise.
QString differenceCaption(const QString& language);

// The Tarij: every head credited or debited in the period with its totals,
// the cash heads with the opening and closing cash as the screen's boxes show
// them (their texts as they stand), and the totals line.
void loadTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp, const QString& cashCl);
// The Tarij of the Tarij screen (PrepareBalSheet): the cash head's opening
// figure first (minus its balance at the end of the day before From), an
// empty heading row, every other head that moved in the period with its
// credits and debits, the cash head's closing figure (its balance at the end
// of To), the totals row and an empty row. A figure of 0 or more stands in the
// credit column, a figure below 0 in the debit column, each without its
// sign; every head's name is set in by five blanks.
struct TarijCash {
    QString head;
    double opening = 0;
    double closing = 0;
};
// The cash head's two figures from the rows of its period.
TarijCash tarijCash(const QList<TrialTarijRow>& rows, const QString& cashHead);
void PrepareBalSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const TarijCash& cash,
                     const QString& totalCaption);
// The cash head of the Tarij: the first head of type CASH by SrNo, then by
// name; empty when the chart has none.
QString tarijCashHead(Database& db);

// The Tarij beside each head's credit or debit balance.
void loadTrialBalanceTarij(StatementGrid& grid, const QList<TrialTarijRow>& rows, const QString& cashOp,
                           const QString& cashCl);
// Every head with a balance on the side of its sign, a difference line when
// the sides disagree.
void loadTrialBalance(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                      TwoSidedLayout layout = TwoSidedLayout::Grouped);
// The balance-sheet heads on the side of their sign, the period's net profit
// or loss from the income, expense, sales and purchase heads, a difference
// line when the sides still disagree.
void loadBalanceSheet(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                      TwoSidedLayout layout = TwoSidedLayout::Grouped);
// The income and expense heads, and the net profit (on the expense side) or
// net loss (on the income side) that makes the sides agree.
void loadProfitAndLoss(StatementGrid& grid, const QList<TrialTarijRow>& rows, const StatementCaptions& captions,
                       TwoSidedLayout layout = TwoSidedLayout::Grouped);

// The kinds of head (Acc_Mast.AType, compared as names are: without regard
// to case or blanks around it).
bool isProfitAndLossType(const QString& aType);   // INCOME, EXPENSE
bool isNominalType(const QString& aType);         // INCOME, EXPENSE, SALES, PURCHASE, or none

// The head a double-click (byEnter false) or Enter (byEnter true) on cell
// (row, column) opens in the ledger; empty when none.
// Two columns a side: the name on the side clicked, by double-click or Enter
// alike.
QString drillDownHead(const StatementGrid& grid, Statement statement, int row, int column, bool byEnter,
                      TwoSidedLayout layout = TwoSidedLayout::Grouped);

// Whether the keys + - * / work on the amount in this column (1, 2, 4, 5).
bool isArithmeticColumn(int column);
// x op y for the keys: + gives y + x, - gives x - y, * gives y * x, / gives
// x / y (0 for a divisor of 0).
double cellArithmetic(QChar op, double x, double y);

// The Gujarati names of the heads in the grid's name columns (column 0, and
// column 3 on a two-sided statement): a head's GujName (empty when it has
// none), the net lines' captions of the other language; other texts stay.
void showGujaratiNames(Database& db, StatementGrid& grid, Statement statement, const QString& netProfitFrom,
                       const QString& netProfitTo, const QString& netLossFrom, const QString& netLossTo,
                       TwoSidedLayout layout = TwoSidedLayout::Grouped);

} // namespace kovira
