#include "finals/FinalResultsFixture.h"

#include "books/frmDaybook.h"
#include "core/NumberFormat.h"
#include "finals/FinalResultsPrint.h"
#include "finals/StatementLists.h"
#include "finals/TrialTarij.h"
#include "finals/frmBalanceSheet.h"
#include "finals/frmTarij.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "ledger/HeadBalance.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace kovira::test {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

// The texts of a list as "text|amount" lines.
QStringList lines(const QList<StatementListRow>& rows)
{
    QStringList out;
    for (const StatementListRow& r : rows)
        out << r.text + QLatin1Char('|') + r.amountText;
    return out;
}

int rowOf(const QList<StatementListRow>& rows, const QString& text)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].text == text)
            return i;
    return -1;
}

QList<frmDaybook*> ledgerWindows()
{
    QList<frmDaybook*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<frmDaybook*>(w))
            list << d;
    return list;
}

class StatementListsTest : public FinalResultsTest {
protected:
    void SetUp() override
    {
        FinalResultsTest::SetUp();
        session().DividerStyle = QStringLiteral(".");
    }
    void addHead(const QString& name, const QString& type, const QString& alias, int srNo)
    {
        db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, SrNo, Op_Cr, Op_Dr) VALUES (?, ?, ?, ?, 0, 0)",
                  {name, type, alias, srNo});
    }
    // A trading account's heads: sales of 1000 and purchases of `purchases`.
    void trading(double purchases)
    {
        addHead("Sales", "SALES", "Trading", 20);
        addHead("Purchases", "PURCHASE", "Trading", 21);
        post(QDate(2010, 7, 1), "Sales", "Cash", 1000, 0);
        post(QDate(2010, 7, 2), "Purchases", "Cash", 0, purchases);
    }
    void typeStock(frmBalanceSheet& screen, int line, const QString& det, const QString& amt)
    {
        screen.form().setText(QStringLiteral("txtClDet%1").arg(line), det);
        screen.form().setText(QStringLiteral("txtClAmt%1").arg(line), amt);
    }
    void period(QtForm& form, const QString& from, const QString& to)
    {
        form.setText("dtpFrom", from);
        form.setText("dtpTo", to);
    }
};

// ------------------------------------------------------------------ the functions

TEST_P(StatementListsTest, HeadBalancesAndPeriodTotalsAgree)
{
    addHead("Stationery", "EXPENSE", "Expenses", 30);
    addHead("Unused", "ASSETS", "", 31);
    post(QDate(2010, 8, 1), "Stationery", "Cash", 0, 250);
    const QDate to(2011, 3, 31);
    const double stationery = headBalance(db(), "Stationery", to);
    EXPECT_EQ(stationery, -250);
    EXPECT_EQ(isDebit(stationery), 250);
    EXPECT_EQ(isCredit(stationery), 0);
    const double unused = headBalance(db(), "Unused", to);
    EXPECT_EQ(unused, 0);
    EXPECT_EQ(isDebit(unused), 0);
    EXPECT_EQ(isCredit(unused), 0);
    // The day before the year's first day holds the opening alone.
    EXPECT_EQ(headBalance(db(), "Cash", yearStart.addDays(-1)), -10000);

    // GetBal(To) - GetBal(the day before From) = GetCr - GetDr, for every head.
    const QList<QPair<QDate, QDate>> periods{{yearStart, yearEnd},
                                             {QDate(2010, 6, 1), QDate(2010, 9, 30)},
                                             {QDate(2010, 10, 1), QDate(2011, 4, 30)},
                                             {QDate(2010, 5, 1), QDate(2010, 5, 1)}};
    for (const auto& [from, upTo] : periods) {
        const QList<TrialTarijRow> rows = getTrialTarij(db(), from, upTo);
        ASSERT_FALSE(rows.isEmpty());
        for (const TrialTarijRow& r : rows) {
            const double moved = roundPaise(headBalance(db(), r.Name, upTo) - headBalance(db(), r.Name, from.addDays(-1)));
            EXPECT_EQ(moved, roundPaise(r.totCr - r.totDr)) << qPrintable(r.Name) << " " << qPrintable(from.toString());
            EXPECT_EQ(r.closing(), headBalance(db(), r.Name, upTo)) << qPrintable(r.Name);
        }
    }
}

// A row with both amounts moves each of its heads by their difference, on
// the larger amount's side (for neither when they are equal), in the
// period's totals as in the balances.
TEST_P(StatementListsTest, ARowWithBothAmountsCountsItsDifferenceOnItsLargerSide)
{
    addHead("Stationery", "EXPENSE", "Expenses", 30);
    post(QDate(2010, 8, 2), "Stationery", "Cash", 70, 70);
    post(QDate(2010, 8, 3), "Stationery", "Cash", 30, 100);
    post(QDate(2010, 8, 4), "Cash", "Stationery", 100, 30);
    post(QDate(2010, 8, 5), "Stationery", "Cash", 0, 250);
    const QDate from(2010, 8, 1), to(2010, 8, 31);
    QStringList totals;
    for (const TrialTarijRow& r : getTrialTarij(db(), from, to)) {
        if (r.Name == "Stationery" || r.Name == "Cash")
            totals << QStringLiteral("%1 %2/%3").arg(r.Name).arg(r.totCr).arg(r.totDr);
        EXPECT_EQ(roundPaise(headBalance(db(), r.Name, to) - headBalance(db(), r.Name, from.addDays(-1))),
                  roundPaise(r.totCr - r.totDr))
            << qPrintable(r.Name);
    }
    EXPECT_EQ(totals, (QStringList{"Cash 390/0", "Stationery 0/390"}));
    EXPECT_EQ(headBalance(db(), "Stationery", to), -390);
}

TEST_P(StatementListsTest, ProperAmountTakesTheSideAsked)
{
    struct Case {
        const char* drAc;
        const char* crAc;
        double cr;
        double dr;
        const char* side;
        double expected;
    };
    const Case cases[] = {
        {"Cash", "Saving", 100, 0, "Saving", 100},   // the credit side
        {"Cash", "Saving", 100, 0, "Cash", 0},       // the debit side of a credit row
        {"Cash", "Loans", 0, 40, "cash ", 40},       // names compare without case or trailing blanks
        {"Cash", "Loans", 0, 40, "Rent", 0},         // a head the row does not name
    };
    for (const Case& c : cases)
        EXPECT_EQ(getproperAmt(c.drAc, c.crAc, c.cr, c.dr, c.side), c.expected) << c.side;
}

// ------------------------------------------------------------------ the builder

TEST(StatementListsBuilderTest, TrialBalanceLevelsTheListsWithTheDifference)
{
    StatementListRequest request;
    request.ST = kTrialBalanceSheet;
    request.from = QDate(2010, 4, 1);
    request.to = QDate(2011, 3, 31);
    request.divider = QStringLiteral(".");
    request.captions = {"Closing Stock", "Gross Profit", "Gross Loss", "Total", "Differance"};
    auto build = [&](double debit, double credit) {
        StatementGroup g;
        g.heads << StatementHead{"Furniture", "", debit, 0} << StatementHead{"Share Capital", "", 0, credit}
                << StatementHead{"Suspense", "", 0, 0};
        return FillStatementLists({g}, request);
    };

    // Debits 1500 against credits 1200: the difference of 300 stands in red on
    // the credit side, a filler beside it, both totals 1500 on the last line.
    const StatementLists short300 = build(1500, 1200);
    EXPECT_EQ(lines(short300.liabilities),
              (QStringList{"| ", "   Share Capital|1200.00", "Differance|300.00", " | ", " | ", "Total|1500.00"}));
    EXPECT_EQ(lines(short300.assets),
              (QStringList{"| ", "   Furniture|1500.00", " | ", " | ", " | ", "Total|1500.00"}));
    EXPECT_EQ(short300.liabilities[0].colour, ListRowColour::Blue);
    EXPECT_TRUE(short300.liabilities[0].bold);
    EXPECT_EQ(short300.liabilities[2].kind, ListRowKind::Difference);
    EXPECT_EQ(short300.liabilities[2].colour, ListRowColour::Red);
    EXPECT_FALSE(short300.liabilities[2].bold);
    EXPECT_EQ(short300.creditTotal, 1500);
    EXPECT_EQ(short300.debitTotal, 1500);

    // Totals that agree to the paisa: no difference row.
    const StatementLists even = build(1000.004, 1000.00);
    EXPECT_EQ(rowOf(even.liabilities, "Differance"), -1);
    EXPECT_EQ(rowOf(even.assets, "Differance"), -1);
    EXPECT_EQ(even.liabilities.size(), 5);
    EXPECT_EQ(even.assets.size(), 5);

    // More heads on one side: the other is filled up, the totals still share
    // the last line; a head at nil is shown on neither side.
    StatementGroup many;
    for (int i = 0; i < 4; ++i)
        many.heads << StatementHead{QStringLiteral("Deposit %1").arg(i), "", 0, 100};
    many.heads << StatementHead{"Cash", "", 400, 0};
    const StatementLists uneven = FillStatementLists({many}, request);
    EXPECT_EQ(uneven.liabilities.size(), uneven.assets.size());
    EXPECT_EQ(uneven.assets[2].kind, ListRowKind::Filler);
    EXPECT_EQ(uneven.assets.last().amountText, "400.00");
    EXPECT_EQ(statementRowHead(uneven.liabilities, 1), "Deposit 0");
    EXPECT_EQ(statementRowHead(uneven.liabilities, 0), "");
    EXPECT_EQ(statementRowHead(uneven.liabilities, uneven.liabilities.size() - 1), "");
}

TEST(StatementListsBuilderTest, ClosingStockIsReadWholeAndNeverBelowZero)
{
    struct Case {
        const char* typed;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"", 0.0}, {"500", 500.0}, {"1,500", 1500.0}, {"1,50,000.75", 150000.75}, {" 20.5 ", 20.5},
        {"-50", std::nullopt}, {"2.5abc", std::nullopt}, {",5", std::nullopt}, {"1,,5", std::nullopt},
    };
    for (const Case& c : cases) {
        ClosingStock stock;
        stock.amt[2] = QString::fromLatin1(c.typed);
        QString refusal;
        const auto read = closingStockAmounts(stock, &refusal);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.typed;
        if (read)
            EXPECT_EQ((*read)[2], *c.value) << c.typed;
        else
            EXPECT_TRUE(refusal.contains("amount 3")) << qPrintable(refusal);
    }
}

// ------------------------------------------------------------------ the screen

TEST_P(StatementListsTest, TradingAccountShowsGrossProfitOrLossAndKeepsTheClosingStock)
{
    trading(700);
    session().ReptIni.WriteValue("ClStock", "txtclDet1", "Goods");
    session().ReptIni.WriteValue("ClStock", "txtclAmt1", "40");
    frmBalanceSheet screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.setProperty("ST", kTradingAccount);
    EXPECT_EQ(screen.windowTitle(), "Trading A/c");
    period(screen.form(), "01/04/2010", "31/03/2011");

    // Show opens the panel with the lines kept from the last statement.
    screen.cmdShow_Click();
    EXPECT_FALSE(screen.form().widget("Frame1")->isHidden());
    EXPECT_EQ(screen.form().text("txtClAmt1"), "40");
    EXPECT_TRUE(screen.lists().liabilities.isEmpty());

    // Sales 1000, purchases 700, stock 50: a gross profit of 350.
    typeStock(screen, 1, "Goods", "50");
    screen.cmdOK_Click();
    ASSERT_TRUE(dialogs().messages.isEmpty()) << qPrintable(dialogs().messages.first().text);
    EXPECT_TRUE(screen.form().widget("Frame1")->isHidden());
    const StatementLists& profit = screen.lists();
    EXPECT_EQ(lines(profit.liabilities),
              (QStringList{"Trading| ", "   Sales|1000.00", "Closing Stock| ", "   Goods|50.00", " | ", " | ",
                           "Total|1050.00"}));
    EXPECT_EQ(lines(profit.assets), (QStringList{"Trading| ", "   Purchases|700.00", "Gross Profit| ",
                                                 "     01/04/2010-31/03/2011|350.00", " | ", " | ", "Total|1050.00"}));
    EXPECT_EQ(profit.assets[2].colour, ListRowColour::Green);
    EXPECT_EQ(screen.lvwAssets()->topLevelItem(2)->foreground(0).color(), kGreen);
    EXPECT_EQ(screen.lvwAssets()->topLevelItem(3)->text(1), "350.00");
    EXPECT_EQ(session().ReptIni.GetValue("ClStock", "txtclAmt1"), "50");
    EXPECT_EQ(session().ReptIni.GetValue("ClStock", "txtclDet1"), "Goods");
    EXPECT_TRUE(screen.findChild<QPushButton*>("cmdPrint")->isEnabled());

    // A negative stock is refused: the lists and the kept lines stay.
    screen.cmdShow_Click();
    typeStock(screen, 2, "Damaged", "-50");
    screen.cmdOK_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("-50"));
    EXPECT_FALSE(screen.form().widget("Frame1")->isHidden());
    EXPECT_EQ(screen.lists().assets.last().amountText, "1050.00");
    EXPECT_EQ(session().ReptIni.GetValue("ClStock", "txtclAmt2"), "");
    screen.cmdCancel_Click();
    EXPECT_TRUE(screen.form().widget("Frame1")->isHidden());
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(StatementListsTest, TradingLossStandsInRedOnTheCreditSide)
{
    trading(1100);
    EXPECT_EQ(plTrading(getTrialTarij(db(), yearStart, yearEnd)), -100);
    frmBalanceSheet screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.setST(kTradingAccount);
    // The From date labels the period; the result counts what the heads show.
    period(screen.form(), "01/10/2010", "31/03/2011");
    screen.cmdShow_Click();
    typeStock(screen, 1, "Goods", "50");
    screen.cmdOK_Click();
    const StatementLists& loss = screen.lists();
    const int heading = rowOf(loss.liabilities, "Gross Loss");
    ASSERT_GE(heading, 0);
    EXPECT_EQ(loss.liabilities[heading].colour, ListRowColour::Red);
    EXPECT_EQ(screen.lvwLiabilites()->topLevelItem(heading)->foreground(0).color(), kRed);
    EXPECT_EQ(loss.liabilities[heading + 1].amountText, "50.00");
    EXPECT_EQ(rowOf(loss.assets, "Gross Profit"), -1);
    EXPECT_EQ(rowOf(loss.liabilities, "Differance"), -1);
    EXPECT_EQ(loss.creditTotal, 1100);
    EXPECT_EQ(loss.debitTotal, 1100);
}

TEST_P(StatementListsTest, TrialBalanceBuildsAtShowAndEnterOpensTheHeadsLedger)
{
    addHead("Furniture", "ASSETS", "", 10);
    post(QDate(2010, 11, 5), "Furniture", "Cash", 0, 2500);
    frmBalanceSheet screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(screen.windowTitle(), "Trial Balance Sheet");
    // The screen proposes the working date, never a later one.
    EXPECT_EQ(screen.form().text("dtpTo"), "31/03/2011");

    // A date after the working date and From after To are refused at Show.
    period(screen.form(), "01/04/2010", "01/04/2011");
    screen.cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].number, 43);
    period(screen.form(), "01/03/2011", "01/02/2011");
    screen.cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_TRUE(dialogs().messages[1].text.contains("after"));
    EXPECT_TRUE(screen.lists().liabilities.isEmpty());
    EXPECT_FALSE(screen.findChild<QPushButton*>("cmdPrint")->isEnabled());

    period(screen.form(), "01/04/2010", "31/03/2011");
    screen.cmdShow_Click();
    EXPECT_TRUE(screen.form().widget("Frame1")->isHidden());
    const StatementLists& tb = screen.lists();
    EXPECT_EQ(tb.creditTotal, tb.debitTotal);
    EXPECT_EQ(rowOf(tb.liabilities, "Differance"), -1);
    EXPECT_EQ(tb.liabilities.size(), tb.assets.size());
    EXPECT_EQ(screen.lvwAssets()->topLevelItem(0)->foreground(0).color(), kBlue);

    // Enter on the Furniture row opens its general ledger, which closes on
    // the head's balance at the working date.
    const int furniture = rowOf(tb.assets, "   Furniture");
    ASSERT_GE(furniture, 0);
    setAccountLedgerScreen([](Session& s, QWidget* p) -> QWidget* { return new frmDaybook(s, p); });
    QTreeWidget* assets = screen.lvwAssets();
    assets->setCurrentItem(assets->topLevelItem(furniture));
    EXPECT_EQ(screen.lvwLiabilites()->indexOfTopLevelItem(screen.lvwLiabilites()->currentItem()), furniture);
    QTest::keyClick(assets, Qt::Key_Return);
    QList<frmDaybook*> opened = ledgerWindows();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]->Gtp(), "G");
    EXPECT_EQ(opened[0]->findChild<QLineEdit*>("txtAcName")->text(), "Furniture");
    const QList<LedgerLine>& ledger = opened[0]->lines();
    const auto closing = std::find_if(ledger.begin(), ledger.end(),
                                      [](const LedgerLine& l) { return l.kind == LedgerLineKind::Closing; });
    ASSERT_NE(closing, ledger.end());
    EXPECT_EQ(closing->balance, headBalance(db(), "Furniture", session().WorkingDate));
    delete opened[0];

    // On a heading, a filler or the totals nothing opens.
    for (int row : {0, int(tb.assets.size()) - 1}) {
        assets->setCurrentItem(assets->topLevelItem(row));
        QTest::keyClick(assets, Qt::Key_Return);
    }
    setAccountLedgerScreen({});
    EXPECT_TRUE(ledgerWindows().isEmpty());
    EXPECT_EQ(dialogs().messages.size(), 2);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// ------------------------------------------------------------------ the printout

class StatementListsPrintTest : public StatementListsTest {
protected:
    // 25 lines a side and the totals: the credit side line i shows i rupees,
    // the debit side 100 + i and 25 paise.
    StatementLists twentyFiveLines()
    {
        StatementLists l;
        l.ST = kTrialBalanceSheet;
        l.from = yearStart;
        l.to = yearEnd;
        for (int i = 1; i <= 25; ++i) {
            l.liabilities << StatementListRow{ListRowKind::Head, QStringLiteral("   Cr %1").arg(i),
                                              QStringLiteral("%1.00").arg(i), double(i)};
            l.assets << StatementListRow{ListRowKind::Head, QStringLiteral("   Dr %1").arg(i),
                                         QStringLiteral("%1.25").arg(100 + i), 100.25 + i};
        }
        l.liabilities << StatementListRow{ListRowKind::Total, "Total", "325.00", 325};
        l.assets << StatementListRow{ListRowKind::Total, "Total", "2831.25", 2831.25};
        return l;
    }
    void pageRule(const QString& lines, const QString& style, const QString& separator = ".")
    {
        session().ReptIni.WriteValue("BalanceSheet", "HowManyLine", lines);
        session().ReptIni.WriteValue("BalanceSheet", "FooterStyle", style);
        session().ReptIni.WriteValue("BalanceSheet", "DevidrStyle", separator);
        session().ReptIni.WriteValue("General", "TOT", "Page Total");
        session().ReptIni.WriteValue("General", "BCF", "Carried Forward");
        session().ReptIni.WriteValue("General", "BBF", "Brought Forward");
    }
};

TEST_P(StatementListsPrintTest, BlocksCloseWithTheirOwnSumsOrCarryThemForward)
{
    session().CompName = QStringLiteral("Model Co-op Credit Society");
    pageRule("10", "1");
    const ReportDocument pageTotals = renderStatementListsPrint(session(), twentyFiveLines());
    const QStringList texts = pageTotals.texts("Text1");
    ASSERT_EQ(texts.count("Page Total"), 2);
    EXPECT_EQ(texts.indexOf("Page Total"), 10);
    EXPECT_EQ(texts.lastIndexOf("Page Total"), 22);
    EXPECT_EQ(texts.last(), "Cr 25");
    // Each page total holds its own ten lines: 1..10 and 11..20, and on the
    // debit side 100.25 more on each line.
    const QStringList cr = pageTotals.texts("Text2");
    const QStringList dr = pageTotals.texts("Text4");
    EXPECT_TRUE(cr.contains("55.00"));
    EXPECT_TRUE(cr.contains("155.00"));
    EXPECT_TRUE(dr.contains("1057.50"));
    EXPECT_TRUE(dr.contains("1157.50"));
    EXPECT_EQ(pageTotals.texts("Label2"), QStringList{"325.00"});
    EXPECT_EQ(pageTotals.texts("Label4"), QStringList{"2831.25"});
    EXPECT_EQ(pageTotals.texts("lblHead1"), QStringList{"Model Co-op Credit Society"});
    EXPECT_EQ(pageTotals.texts("lblHead2"), QStringList{"TRIAL BALANCE SHEET AS ON DATE  31/03/2011"});
    EXPECT_GE(pageTotals.pageCount(), 3);

    // Style 2: the brought-forward row repeats the carried-forward sums.
    pageRule("10", "2");
    const ReportDocument carried = renderStatementListsPrint(session(), twentyFiveLines());
    const QStringList t2 = carried.texts("Text1");
    const int bcf = int(t2.lastIndexOf("Carried Forward"));
    ASSERT_GE(bcf, 0);
    EXPECT_EQ(t2.value(bcf + 1), "Brought Forward");
    EXPECT_EQ(t2.count("Carried Forward"), 2);
    EXPECT_EQ(carried.texts("Text4").count("2215.00"), 2);   // rows 1..20 of the debit side
    EXPECT_EQ(carried.texts("Text2").count("210.00"), 2);

    // A "," between rupees and paise keeps the paise; no HowManyLine, no blocks.
    pageRule("", "1", ",");
    const ReportDocument comma = renderStatementListsPrint(session(), twentyFiveLines());
    EXPECT_TRUE(comma.texts("Text4").contains("101,25"));
    EXPECT_FALSE(comma.texts("Text1").contains("Page Total"));
    EXPECT_EQ(comma.texts("Text1").size(), 25);
}

TEST_P(StatementListsPrintTest, PrintCarriesTheDateOfTheStatementShown)
{
    trading(700);
    frmBalanceSheet screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.setST(kTradingAccount);
    period(screen.form(), "01/04/2010", "31/12/2010");
    screen.cmdShow_Click();
    typeStock(screen, 1, "Goods", "50");
    screen.cmdOK_Click();
    session().ReptIni.WriteValue("BalanceSheet", "Degi", "Secretary");
    // A later To date typed after the statement was built does not date it.
    screen.form().setText("dtpTo", "31/03/2011");
    screen.cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews[0];
    EXPECT_TRUE(doc.texts("lblHead2").value(0).contains("31/12/2010"));
    EXPECT_EQ(doc.texts("lblCrAc").value(0), "Sales");
    EXPECT_EQ(doc.texts("lblFootDegi"), QStringList{"Secretary"});
    EXPECT_TRUE(doc.texts("Text1").contains("Sales"));   // without the list's indent
    EXPECT_TRUE(doc.texts("Text3").contains("Gross Profit"));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// ------------------------------------------------------------------ the Tarij

TEST_P(StatementListsTest, TarijFramesThePeriodsTotalsWithTheCash)
{
    addHead("Dead Stock", "ASSETS", "", 12);
    frmTarij screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(screen.form().text("txtAcName"), "Cash");
    period(screen.form(), "01/04/2010", "31/03/2011");
    screen.cmdShow_Click();
    ASSERT_TRUE(dialogs().messages.isEmpty());
    const StatementGrid& g = screen.tarij();
    // Cash in hand: the opening in the credit column, the closing in the debit.
    EXPECT_EQ(g.text(1, 0), "     Cash");
    EXPECT_EQ(g.text(1, 1), "10000.00");
    EXPECT_EQ(g.text(1, 2), "");
    EXPECT_TRUE(g.cellAt(2, 0)->bold);
    const int total = g.rowCount() - 2;
    EXPECT_EQ(g.text(total - 1, 0), "     Cash");
    EXPECT_EQ(g.text(total - 1, 2), "17000.15");
    EXPECT_EQ(g.text(total, 0), "     Total");
    EXPECT_TRUE(g.cellAt(total, 0)->red);
    EXPECT_EQ(g.text(total, 1), g.text(total, 2));
    EXPECT_EQ(g.text(total, 1), "38500.25");
    for (int r = 1; r < g.rowCount(); ++r)
        EXPECT_NE(g.text(r, 0), "     Dead Stock");
    EXPECT_EQ(screen.form().text("txtCashOp"), "10000");
    EXPECT_EQ(screen.form().text("txtCashCl"), "-17000.15");
    EXPECT_EQ(screen.MSFTarij()->item(0, 0)->foreground().color(), kBlue);

    // The print: the rows without their indent, the grid's totals, the
    // period of the Tarij shown.
    screen.form().setText("dtpFrom", "01/05/2010");
    screen.cmdPrint_Click();
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews[0];
    EXPECT_EQ(doc.texts("Text1").value(0), "Cash");
    EXPECT_EQ(doc.texts("Label2"), QStringList{"38500.25"});
    EXPECT_EQ(doc.texts("Label4"), QStringList{"38500.25"});
    EXPECT_TRUE(doc.texts("lblHead2").value(0).endsWith("01/04/2010 - 31/03/2011"));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(StatementListsTest, TarijListsEveryHeadOfALargeChartAndWantsACashHead)
{
    {
        Transaction t(db());
        for (int i = 1; i <= 1200; ++i) {
            const QString head = QStringLiteral("Head %1").arg(i, 4, 10, QLatin1Char('0'));
            addHead(head, "LIABILITY", "", 100 + i);
            post(QDate(2010, 12, 1), head, "Cash", 1, 0);
        }
        t.commit();
    }
    frmTarij screen(session());
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    period(screen.form(), "01/04/2010", "31/03/2011");
    screen.cmdShow_Click();
    int listed = 0;
    for (int r = 0; r < screen.MSFTarij()->rowCount(); ++r)
        if (const QTableWidgetItem* item = screen.MSFTarij()->item(r, 0); item && item->text().startsWith("     Head "))
            ++listed;
    EXPECT_EQ(listed, 1200);

    // Without a CASH head Show says so and lists nothing.
    db().exec("UPDATE Acc_Mast SET AType = 'ASSETS' WHERE Name = 'Cash'");
    screen.cmdShow_Click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("CASH"));
    EXPECT_EQ(screen.MSFTarij()->rowCount(), 0);
    EXPECT_FALSE(screen.findChild<QPushButton*>("cmdPrint")->isEnabled());
}

KOVIRA_INSTANTIATE_ENGINES(StatementListsTest);
KOVIRA_INSTANTIATE_ENGINES(StatementListsPrintTest);

} // namespace
} // namespace kovira::test
