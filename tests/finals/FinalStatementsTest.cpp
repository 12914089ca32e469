#include "finals/FinalResultsFixture.h"

#include "finals/FinalStatements.h"
#include "finals/TrialTarij.h"
#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"

namespace kovira::test {
namespace {

class FinalStatementsTest : public FinalResultsTest {
protected:
    QList<TrialTarijRow> rows() { return getTrialTarij(db(), yearStart, yearEnd); }
    static StatementCaptions captions()
    {
        return {QStringLiteral("Net Profit"), QStringLiteral("Net Loss"), QStringLiteral("Differance")};
    }
    // The lines of one side: name -> amount text.
    static QMap<QString, QString> side(const StatementGrid& g, int nameCol, int amountCol)
    {
        QMap<QString, QString> m;
        for (int r = 1; r < g.rowCount() - 2; ++r)
            if (!g.text(r, amountCol).isEmpty())
                m.insert(g.text(r, nameCol), g.text(r, amountCol));
        return m;
    }
    static int totalsRow(const StatementGrid& g) { return g.rowCount() - 2; }
};

TEST_P(FinalStatementsTest, TrialTarijAgreesWithTheLedgerAndKeepsAliasGroupsTogether)
{
    const QList<TrialTarijRow> r = rows();
    ASSERT_EQ(r.size(), 9);
    QStringList order;
    double sum = 0;
    for (const TrialTarijRow& row : r) {
        order << row.Name;
        EXPECT_DOUBLE_EQ(row.closing(), headBalance(db(), row.Name, yearEnd)) << row.Name.toStdString();
        sum = roundPaise(sum + row.closing());
    }
    EXPECT_EQ(sum, 0.0);  // debits equal credits to the paisa
    EXPECT_EQ(order, (QStringList{"Cash", "Share Capital", "Saving Deposits", "Loans", "Bank of Baroda",
                                  "Interest Received", "Commission", "Salary", "Rent"}));
    const TrialTarijRow& cash = r.first();
    EXPECT_DOUBLE_EQ(cash.closing(), -17000.15);
    // Cash was debited by the receipts and credited by the payments of the
    // year; the opening row and the next year's row are not counted.
    EXPECT_DOUBLE_EQ(cash.totDr, 5000 + 20000 + 3000.25 + 500);
    EXPECT_DOUBLE_EQ(cash.totCr, 15000 + 1800.10 + 700 + 4000);

    // A period inside the year: the balance is still the one at its end, the
    // totals only the period's.
    for (const TrialTarijRow& row : getTrialTarij(db(), QDate(2010, 10, 1), QDate(2010, 12, 31)))
        if (row.Name == QLatin1String("Interest Received")) {
            EXPECT_DOUBLE_EQ(row.closing(), 3000.25);
            EXPECT_DOUBLE_EQ(row.totCr, 0);
        } else if (row.Name == QLatin1String("Salary")) {
            EXPECT_DOUBLE_EQ(row.totDr, 1800.10);
        }
}

// Outside a transaction SQLite reads the two sides of the ledger on two
// connections at once; inside one, in a single query. Both give the same
// figures, and a head spelt in another case in the rows is still the head.
TEST_P(FinalStatementsTest, TheFiguresFollowTheRowsOfTheirOwnTransactionAndNotThoseRolledBack)
{
    auto closingOf = [](const QList<TrialTarijRow>& list, const QString& name) {
        for (const TrialTarijRow& r : list)
            if (r.Name.compare(name, Qt::CaseInsensitive) == 0)
                return r.closing();
        ADD_FAILURE() << "no head " << name.toStdString();
        return 0.0;
    };
    const QList<TrialTarijRow> before = rows();
    {
        // A voucher written and read in one transaction, its heads spelt in
        // another case than the chart's.
        Transaction t(db());
        TranRow r;
        r.Rec_No = 90;
        r.M_Type = r.RptMod = QStringLiteral("JRNL");
        r.TranDate = QDate(2010, 11, 2);
        r.TranType = QStringLiteral("TR");
        r.Cr_Amt = 12.5;
        r.Cr_Ac = QStringLiteral("RENT");
        r.Dr_Ac = QStringLiteral("cash");
        insertTranRow(db(), r);
        const QList<TrialTarijRow> inside = rows();
        EXPECT_DOUBLE_EQ(closingOf(inside, "Rent"), closingOf(before, "Rent") + 12.5);
        EXPECT_DOUBLE_EQ(closingOf(inside, "Cash"), closingOf(before, "Cash") - 12.5);
        EXPECT_DOUBLE_EQ(headBalance(db(), "Cash", yearEnd), closingOf(inside, "Cash"));
    }
    const QList<TrialTarijRow> after = rows();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].Name, before[i].Name);
        EXPECT_DOUBLE_EQ(after[i].closing(), before[i].closing()) << after[i].Name.toStdString();
        EXPECT_DOUBLE_EQ(after[i].totCr, before[i].totCr) << after[i].Name.toStdString();
        EXPECT_DOUBLE_EQ(after[i].closing(), headBalance(db(), after[i].Name, yearEnd)) << after[i].Name.toStdString();
    }
}

TEST_P(FinalStatementsTest, TrialBalanceListsEveryHeadAtItsLedgerBalanceAndTheSidesAgree)
{
    StatementGrid g;
    loadTrialBalance(g, rows(), captions());
    const auto credit = side(g, 0, 1);
    const auto debit = side(g, 3, 4);
    EXPECT_EQ(credit.value("Share Capital"), "15000.00");
    EXPECT_EQ(credit.value("Interest Received"), "3000.25");
    EXPECT_EQ(debit.value("Cash"), "17000.15");
    EXPECT_EQ(debit.value("Salary"), "1800.10");
    for (const QString& h : credit.keys())
        EXPECT_DOUBLE_EQ(textNumber(credit.value(h)).value_or(-1), headBalance(db(), h, yearEnd));
    for (const QString& h : debit.keys())
        EXPECT_DOUBLE_EQ(-textNumber(debit.value(h)).value_or(-1), headBalance(db(), h, yearEnd));
    EXPECT_EQ(credit.size() + debit.size(), 9);

    const int t = totalsRow(g);
    EXPECT_EQ(g.text(t, 2), "38500.25");
    EXPECT_EQ(g.text(t, 5), "38500.25");
    for (int r = 1; r < g.rowCount(); ++r)
        EXPECT_NE(g.text(r, 0), "Differance");

    // The Income group's heading row: bold, with its subtotal.
    int heading = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.text(r, 0) == QLatin1String("Income"))
            heading = r;
    ASSERT_GT(heading, 0);
    EXPECT_EQ(g.text(heading, 2), "3500.25");
    EXPECT_TRUE(g.cellAt(heading, 0)->bold && g.cellAt(heading, 2)->bold);
    EXPECT_EQ(g.text(heading + 1, 0), "Interest Received");
    EXPECT_EQ(g.text(heading + 2, 0), "Commission");
    // The cash head has no alias and comes first: no heading row over it.
    EXPECT_EQ(g.text(1, 3), "Cash");
}

TEST_P(FinalStatementsTest, TrialBalanceShowsTheDifferenceOnTheSmallerSide)
{
    // An opening that the other heads do not balance.
    db().exec("UPDATE Acc_Mast SET Op_Dr = 10100 WHERE Name = 'Cash'");
    StatementGrid g;
    loadTrialBalance(g, rows(), captions());
    // Debit lines run to row 8 (Cash, Advances, Loans, Bank Accounts, Bank,
    // Expenses, Salary, Rent), credit lines to row 8 as well.
    int diff = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.text(r, 0) == QLatin1String("Differance"))
            diff = r;
    ASSERT_GT(diff, 0);
    EXPECT_EQ(g.text(diff, 2), "100.00");
    EXPECT_TRUE(g.cellAt(diff, 0)->red && g.cellAt(diff, 5)->bold);
    const int t = totalsRow(g);
    EXPECT_EQ(t, diff + 2);
    EXPECT_EQ(g.text(t, 2), "38600.25");
    EXPECT_EQ(g.text(t, 5), "38600.25");
}

TEST_P(FinalStatementsTest, BalanceSheetBalancesWithTheYearsProfit)
{
    StatementGrid g;
    loadBalanceSheet(g, rows(), captions());
    const auto credit = side(g, 0, 1);
    const auto debit = side(g, 3, 4);
    for (const char* h : {"Interest Received", "Commission", "Salary", "Rent"}) {
        EXPECT_FALSE(credit.contains(h)) << h;
        EXPECT_FALSE(debit.contains(h)) << h;
    }
    int net = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.text(r, 0) == QLatin1String("Net Profit"))
            net = r;
    ASSERT_GT(net, 0);
    EXPECT_EQ(g.text(net, 2), "1000.15");
    const int t = totalsRow(g);
    EXPECT_EQ(g.text(t, 2), "36000.15");
    EXPECT_EQ(g.text(t, 5), "36000.15");
    for (int r = 1; r < g.rowCount(); ++r)
        EXPECT_FALSE(g.text(r, 0) == QLatin1String("Differance") || g.text(r, 3) == QLatin1String("Differance"));
}

TEST_P(FinalStatementsTest, ProfitAndLossPutsTheProfitOnTheExpenseSide)
{
    StatementGrid g;
    loadProfitAndLoss(g, rows(), captions());
    const auto credit = side(g, 0, 1);
    const auto debit = side(g, 3, 4);
    EXPECT_EQ(credit.keys(), (QStringList{"Commission", "Interest Received"}));
    EXPECT_EQ(debit.keys(), (QStringList{"Rent", "Salary"}));
    int net = -1;
    for (int r = 1; r < g.rowCount(); ++r)
        if (g.text(r, 3) == QLatin1String("Net Profit"))
            net = r;
    ASSERT_GT(net, 0);
    EXPECT_EQ(g.text(net, 5), "1000.15");
    const int t = totalsRow(g);
    EXPECT_EQ(t, net + 1);
    EXPECT_EQ(g.text(t, 2), "3500.25");
    EXPECT_EQ(g.text(t, 5), "3500.25");
}

TEST_P(FinalStatementsTest, TarijShowsThePeriodsTotalsAndTheCashBoxes)
{
    StatementGrid g;
    loadTarij(g, rows(), QStringLiteral("10000"), QStringLiteral("17000.15"));
    EXPECT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.text(1, 0), "Cash");
    EXPECT_EQ(g.text(1, 1), "10000");
    EXPECT_EQ(g.text(1, 2), "17000.15");
    QMap<QString, QStringList> lines;
    for (int r = 1; r < g.rowCount() - 2; ++r)
        if (!g.text(r, 0).isEmpty())
            lines.insert(g.text(r, 0), {g.text(r, 1), g.text(r, 2)});
    EXPECT_EQ(lines.value("Loans"), (QStringList{"", "15000.00"}));
    EXPECT_EQ(lines.value("Share Capital"), (QStringList{"5000.00", ""}));
    EXPECT_EQ(lines.size(), 9);
    // Receipts and payments of the period with the opening and closing cash.
    const int t = totalsRow(g);
    EXPECT_TRUE(g.text(t - 1, 0).isEmpty() && g.text(t - 1, 1).isEmpty());
    EXPECT_EQ(g.text(t, 1), "38500.25");
    EXPECT_EQ(g.text(t, 2), "38500.25");

    loadTrialBalanceTarij(g, rows(), QStringLiteral("10000"), QStringLiteral("17000.15"));
    EXPECT_EQ(g.text(1, 1), "10000.00");
    EXPECT_EQ(g.text(1, 3), "0");
    EXPECT_EQ(g.text(1, 4), "17000.15");
    EXPECT_EQ(g.text(totalsRow(g), 3), "38500.25");
    EXPECT_EQ(g.text(totalsRow(g), 4), "38500.25");
}

TEST_P(FinalStatementsTest, EmptyChartGivesTheBareStatements)
{
    const QList<TrialTarijRow> none;
    StatementGrid g;
    loadTrialBalance(g, none, captions());
    EXPECT_EQ(g.rowCount(), 5);
    loadBalanceSheet(g, none, captions());
    EXPECT_EQ(g.rowCount(), 6);
    loadProfitAndLoss(g, none, captions());
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.text(2, 0), "Net Loss");
    EXPECT_EQ(g.text(2, 2), "");
}

KOVIRA_INSTANTIATE_ENGINES(FinalStatementsTest);

TEST(FinalStatementsGridTest, DrillDownOpensTheHeadOfTheSideClicked)
{
    StatementGrid g;
    applyStatementLayout(g, Statement::BalanceSheet);
    g.setText(1, 0, "Share Capital");
    g.setText(1, 1, "15000.00");
    g.setText(1, 3, "Cash");
    g.setText(1, 4, "");
    g.setText(2, 0, "Capital");
    g.setText(2, 2, "15000.00");
    struct Case {
        Statement s;
        int row, col;
        bool enter;
        const char* head;
    } cases[] = {
        {Statement::BalanceSheet, 1, 2, false, "Share Capital"},
        {Statement::BalanceSheet, 1, 5, false, ""},       // no amount in column 4
        {Statement::BalanceSheet, 2, 0, false, ""},       // a heading row
        {Statement::BalanceSheet, 1, 4, true, "Cash"},    // Enter tests no amount
        {Statement::Tarij, 2, 2, false, "Capital"},
        {Statement::None, 1, 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drillDownHead(g, c.s, c.row, c.col, c.enter), QString::fromLatin1(c.head)) << c.row << c.col;
}

TEST(FinalStatementsGridTest, NumbersOfTextsAndTheArithmeticKeys)
{
    EXPECT_EQ(textNumber("1500.00"), 1500);
    EXPECT_EQ(textNumber(" -20.50 "), -20.5);
    EXPECT_EQ(textNumber(""), 0);
    // Read whole or not at all: part of a text is no number.
    for (const char* bad : {"1,500", "12abc", "1.2.3", " 1 2 . 5", "1e3", "abc", "nan", "inf"})
        EXPECT_FALSE(textNumber(bad).has_value()) << bad;
    EXPECT_DOUBLE_EQ(cellArithmetic('-', 100, 30), 70);
    EXPECT_DOUBLE_EQ(cellArithmetic('+', 100, 0), 100);
    EXPECT_DOUBLE_EQ(cellArithmetic('*', 100, 0), 0);
    EXPECT_DOUBLE_EQ(cellArithmetic('/', 100, 0), 0);
    EXPECT_FALSE(isArithmeticColumn(0));
    EXPECT_FALSE(isArithmeticColumn(3));
    EXPECT_TRUE(isArithmeticColumn(4));
}

} // namespace
} // namespace kovira::test
