// The bill screen: lines and their figures, the totals, the bill's number
// within its kind, its save with the ledger rows in one transaction, its
// removal, and the refusals that leave nothing half-written.

#include "core/AmountInWords.h"
#include "stock/Invoice.h"
#include "stock/StockFixture.h"

namespace kovira::test {

namespace {

QString ledgerText(Database& db, const QString& sql, const QVariantList& params)
{
    const QVariant v = db.scalar(sql, params);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

} // namespace

class StockBillTest : public StockTest {};

TEST_P(StockBillTest, ALineFollowsItsRateQuantityDiscountAndTaxAndTheBillItsLines)
{
    auto s = openBills("SAL");
    click(*s, "cmdAdd");
    // The rate comes from the item; 12.5 x 4 = 50, less 10 % = 45, plus 5 % tax.
    typeLine(*s, 0, "Sugar", {{3, "4"}, {5, "10"}, {7, "5"}});
    EXPECT_EQ(cell(s->grid(), 0, 2), "12.5");
    EXPECT_EQ(cell(s->grid(), 0, 4), "50");
    EXPECT_EQ(cell(s->grid(), 0, 6), "5");
    EXPECT_EQ(cell(s->grid(), 0, 8), "2.25");
    EXPECT_EQ(cell(s->grid(), 0, 9), "47.25");
    EXPECT_EQ(s->grid()->rowCount(), 2);  // an empty line waits below
    EXPECT_EQ(text(*s, "txtBillAmt"), "47.25");

    // A bill of 1234.75 is rounded down to 1234; a round-up typed is kept.
    typeLine(*s, 1, "Rice", {{4, "1187.5"}});
    EXPECT_EQ(text(*s, "txtBillAmt"), "1234.75");
    EXPECT_EQ(text(*s, "txtRoundUp"), "0.75");
    EXPECT_EQ(text(*s, "txtFinalAmt"), "1234");
    type(*s, "txtRoundUp", "-0.25");
    EXPECT_EQ(text(*s, "txtFinalAmt"), "1235");
    click(*s, "cmdUpdate");

    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(value("SELECT FinalAmt FROM S_P_Mast WHERE SPType = 'SAL' AND RefNo = 1").toDouble(), 1235);
    EXPECT_EQ(value("SELECT billAmt FROM S_P_Mast WHERE SPType = 'SAL' AND RefNo = 1").toDouble(), 1234.75);
    EXPECT_EQ(value("SELECT Cr_Amt FROM TranMast WHERE RptMod = 'SAL' AND SalAcNo = '1'").toDouble(), 1235);
}

TEST_P(StockBillTest, EnterWalksALineAndOnAnEmptyItemLeavesTheGrid)
{
    auto s = openBills("SAL");
    click(*s, "cmdAdd");
    typeLine(*s, 0, "Sugar");
    QTableWidget* g = s->grid();
    g->setFocus();
    g->setCurrentCell(0, 1);
    // Item, rate, quantity, amount, then the next line's item.
    for (int column : {2, 3, 4}) {
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(g->currentColumn(), column);
    }
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 1);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtRoundUp");
}

TEST_P(StockBillTest, ANewSaleWritesItsHeaderLinesAndOneLedgerRowAndASecondSaveNoMore)
{
    auto s = openBills("SAL");
    addBill(*s, {{"Sugar", "4"}, {"Rice", "1"}});
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(text(*s, "txtRefNo"), "1");
    EXPECT_EQ(s->state(), QtMasterForm::State::Browse);

    for (int save = 0; save < 2; ++save) {
        EXPECT_EQ(billRows("SAL", 1, "S_P_Mast"), 1);
        EXPECT_EQ(billRows("SAL", 1, "S_P_Tran"), 2);
        ASSERT_EQ(billRows("SAL", 1, "TranMast"), 1);
        // The bill unlocked and saved again as it stands.
        s->unlockRecord();
        EXPECT_TRUE(s->doCommand("Update"));
    }
    const QVariantList bill{QStringLiteral("SAL"), QStringLiteral("1")};
    const QString where = QStringLiteral(" FROM TranMast WHERE RptMod = ? AND SalAcNo = ?");
    EXPECT_EQ(ledgerText(db(), "SELECT Cr_Ac" + where, bill), "Sales");
    EXPECT_EQ(ledgerText(db(), "SELECT Dr_Ac" + where, bill), "Cash");
    EXPECT_EQ(value("SELECT Cr_Amt" + where, bill).toDouble(), 90);
    EXPECT_EQ(value("SELECT Dr_Amt" + where, bill).toDouble(), 0);
    EXPECT_EQ(ledgerText(db(), "SELECT M_Type" + where, bill), "SAL");
    EXPECT_EQ(value("SELECT Rec_No" + where, bill).toDouble(), 0);
    EXPECT_EQ(value("SELECT Sid" + where, bill).toDouble(), 0);
    EXPECT_EQ(ledgerText(db(), "SELECT TranDate" + where, bill).left(10), "2024-06-15");  // the working date
    EXPECT_EQ(cell(s->grid(), 0, 1), "Sugar");
    EXPECT_EQ(cell(s->grid(), 1, 1), "Rice");
}

TEST_P(StockBillTest, ABillChargedToAMemberPostsTheMembersRowAndKeepsTheAccountForTheNextSave)
{
    {
        auto s = openBills("SAL");
        addBill(*s, {{"Sugar", "2"}}, "Monthly Deposit", "1");
        ASSERT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(text(*s, "txtPartyName"), "Ravi Patel");
    }
    auto check = [this] {
        ASSERT_EQ(billRows("SAL", 1, "TranMast"), 2);
        const QString bill = QStringLiteral(" FROM TranMast WHERE RptMod = 'SAL' AND SalAcNo = '1' AND M_Type = 'SAL'");
        const QString member = QStringLiteral(" FROM TranMast WHERE RptMod = 'SAL' AND SalAcNo = '1' AND M_Type = 'PIMA'");
        EXPECT_EQ(ledgerText(db(), "SELECT Cr_Ac" + bill, {}), "Sales");
        EXPECT_EQ(ledgerText(db(), "SELECT Dr_Ac" + bill, {}), "<null>");
        EXPECT_EQ(value("SELECT Cr_Amt" + bill).toDouble(), 25);
        EXPECT_EQ(ledgerText(db(), "SELECT Narration" + bill, {}), "Monthly Deposit : 1");
        EXPECT_EQ(ledgerText(db(), "SELECT AcNo" + member, {}), "000001");
        EXPECT_EQ(ledgerText(db(), "SELECT Cr_Ac" + member, {}), "Monthly Deposit");
        EXPECT_EQ(value("SELECT Dr_Amt" + member).toDouble(), 25);
        EXPECT_EQ(ledgerText(db(), "SELECT Dr_Ac" + member, {}), "<null>");
    };
    check();

    // Shown again on a screen of its own, the bill keeps its account.
    auto again = openBills("SAL");
    EXPECT_EQ(text(*again, "txtTrAcNo"), "000001");
    EXPECT_TRUE(again->findChild<QWidget*>("txtTrAcNo")->isVisible());
    again->unlockRecord();
    EXPECT_TRUE(again->doCommand("Update"));
    check();
}

TEST_P(StockBillTest, EachKindPostsToTheSidesOfItsHeads)
{
    // A sale and a purchase return bring money in on the main head; a
    // purchase and a sale return pay it out.
    const struct {
        const char* kind;
        const char* mainHead;
        double mainNet;  // credit above 0
    } cases[] = {{"SAL", "Sales", 500}, {"PUR", "Purchase", -500}, {"SALR", "Sales", -500}, {"PURR", "Purchase", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const double mainBefore = headNet(c.mainHead), cashBefore = headNet("Cash");
        auto s = openBills(c.kind);
        click(*s, "cmdAdd");
        type(*s, "txtMainAc", c.mainHead);
        typeLine(*s, 0, "Rice", {{3, "12.5"}});
        click(*s, "cmdUpdate");
        ASSERT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(headNet(c.mainHead) - mainBefore, c.mainNet);
        EXPECT_EQ(headNet("Cash") - cashBefore, -c.mainNet);
        EXPECT_EQ(billRows(c.kind, 1, "TranMast"), 1);
    }
}

TEST_P(StockBillTest, RemoveTakesTheBillItsLinesAndItsLedgerRows)
{
    auto s = openBills("PUR");
    addBill(*s, {{"Sugar", "3"}});
    addBill(*s, {{"Rice", "1"}});
    ASSERT_EQ(billRows("PUR", 2, "TranMast"), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    for (const char* table : {"S_P_Mast", "S_P_Tran", "TranMast"})
        EXPECT_EQ(billRows("PUR", 2, table), 0) << table;
    EXPECT_EQ(billRows("PUR", 1, "TranMast"), 1);
    EXPECT_EQ(text(*s, "txtRefNo"), "1");
}

TEST_P(StockBillTest, AFailedLedgerRowLeavesNothingOfTheBill)
{
    refuseInsertsOf777();
    auto s = openBills("SAL");
    click(*s, "cmdAdd");
    typeLine(*s, 0, "Rice", {{4, "777"}});
    click(*s, "cmdUpdate");
    EXPECT_EQ(dialogs().errors.size(), 1);
    for (const char* table : {"S_P_Mast", "S_P_Tran", "TranMast"})
        EXPECT_EQ(billRows("SAL", 1, table), 0) << table;
    // The bill stays on the screen as typed.
    EXPECT_EQ(s->state(), QtMasterForm::State::Add);
    EXPECT_EQ(cell(s->grid(), 0, 1), "Rice");
}

TEST_P(StockBillTest, BillsAreNumberedWithinTheirKindAndANumberIsNeverGivenTwice)
{
    for (int n = 1; n <= 10; ++n)
        db().exec("INSERT INTO S_P_Mast (SPType, RefNo, RefDate) VALUES ('SAL', ?, ?)", {n, dateParam(QDate(2024, 6, 1))});
    auto purchase = openBills("PUR");
    click(*purchase, "cmdAdd");
    EXPECT_EQ(text(*purchase, "txtRefNo"), "1");

    // Two desks enter a sale at once: both are offered 11, the second to
    // save gets 12.
    auto first = openBills("SAL");
    auto second = openBills("SAL");
    for (frmStock* s : {first.get(), second.get()}) {
        click(*s, "cmdAdd");
        EXPECT_EQ(text(*s, "txtRefNo"), "11");
        typeLine(*s, 0, "Sugar", {{3, "1"}});
    }
    click(*first, "cmdUpdate");
    click(*second, "cmdUpdate");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(text(*first, "txtRefNo"), "11");
    EXPECT_EQ(text(*second, "txtRefNo"), "12");
    EXPECT_EQ(billRows("SAL", 12, "TranMast"), 1);

    // The number of a stored bill typed into a new one shows that bill, and
    // its save changes it rather than adding another.
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first.get()));
    click(*first, "cmdAdd");
    type(*first, "txtRefNo", "11");
    focus(*first, "txtPartyName");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(first->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(cell(first->grid(), 0, 1), "Sugar");
    type(*first, "txtPartyName", "Kirit");
    click(*first, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_P_Mast WHERE SPType = 'SAL'"), 12);
    EXPECT_EQ(value("SELECT PartyName FROM S_P_Mast WHERE SPType = 'SAL' AND RefNo = 11").toString(), "Kirit");
    EXPECT_EQ(billRows("SAL", 11, "TranMast"), 1);
}

TEST_P(StockBillTest, ABillThatCannotPostIsRefusedAndNothingIsWritten)
{
    const struct {
        const char* what;
        std::function<void(frmStock&)> enter;
        const char* said;  // part of the warning, or empty for message 19
    } cases[] = {
        {"a type whose account kind takes no bill",
         [this](frmStock& s) {
             choose(s, "cboCashDebit", "Loan");
             typeLine(s, 0, "Sugar", {{3, "1"}});
         },
         "LOAN"},
        {"a closed member account",
         [this](frmStock& s) {
             choose(s, "cboCashDebit", "Monthly Deposit");
             type(s, "txtTrAcNo", "2");
             typeLine(s, 0, "Sugar", {{3, "1"}});
         },
         "closed"},
        {"an account that does not exist",
         [this](frmStock& s) {
             choose(s, "cboCashDebit", "Monthly Deposit");
             type(s, "txtTrAcNo", "9");
             typeLine(s, 0, "Sugar", {{3, "1"}});
         },
         "none"},
        {"no posting head for the member's kind",
         [this](frmStock& s) {
             session().PolicyIni.WriteValue("PIMA", "MonthlyPosting", "");
             choose(s, "cboCashDebit", "Monthly Deposit");
             type(s, "txtTrAcNo", "1");
             typeLine(s, 0, "Sugar", {{3, "1"}});
         },
         "MonthlyPosting"},
        {"an unknown cash head",
         [this](frmStock& s) {
             type(s, "txtOtherAc", "Petty Box");
             typeLine(s, 0, "Sugar", {{3, "1"}});
         },
         "Petty Box"},
        {"a line below an empty line",
         [](frmStock& s) {
             typeLine(s, 0, "Sugar", {{3, "1"}});
             setCell(s.grid(), 2, 1, "Rice");
         },
         "empty line"},
        {"a quantity that is not a number",
         [](frmStock& s) { typeLine(s, 0, "Sugar", {{3, "12abc"}}); }, "12abc"},
        {"an item the item master does not keep",
         [](frmStock& s) { typeLine(s, 0, "Salt", {{3, "1"}}); }, "Salt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs().clear();
        auto s = openBills("SAL");
        click(*s, "cmdAdd");
        c.enter(*s);
        click(*s, "cmdUpdate");
        EXPECT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(warnings(QString::fromLatin1(c.said)), 1);
        EXPECT_EQ(s->state(), QtMasterForm::State::Add);
        EXPECT_EQ(count("SELECT COUNT(*) FROM S_P_Mast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM S_P_Tran"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
        session().PolicyIni.WriteValue("PIMA", "MonthlyPosting", "Monthly Deposit");
    }
}

TEST_P(StockBillTest, UpdateAndRemoveNeedTheBillsDayOpen)
{
    auto s = openBills("SAL");
    addBill(*s, {{"Sugar", "1"}});
    ASSERT_EQ(billRows("SAL", 1, "S_P_Mast"), 1);
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    dialogs().clear();
    addBill(*s, {{"Rice", "1"}});
    EXPECT_EQ(billRows("SAL", 2, "S_P_Mast"), 0);
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().messages.first().text.contains("Open transaction date"));
    click(*s, "cmdCancel");
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(billRows("SAL", 1, "S_P_Mast"), 1);
    EXPECT_EQ(billRows("SAL", 1, "TranMast"), 1);
}

TEST_P(StockBillTest, TheInvoicePrintsTheScreensLinesOnTwentyEightRuledRowsWithTheAmountInWords)
{
    auto s = openBills("SAL");
    click(*s, "cmdAdd");
    type(*s, "txtPartyName", "Kirit Shah");
    typeLine(*s, 0, "Sugar", {{3, "4"}});
    typeLine(*s, 1, "Rice", {{3, "2.5"}});
    typeLine(*s, 2, "Rice", {{3, "1"}, {2, "abc"}});
    click(*s, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& doc = dialogs().previews.first();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList items = doc.texts("Text2");
    ASSERT_EQ(items.size(), kInvoiceRows);
    EXPECT_EQ(items.mid(0, 3), QStringList({"Sugar", "Rice", "Rice"}));
    EXPECT_EQ(doc.texts("Text1").mid(0, 4), QStringList({"1", "2", "3", ""}));
    EXPECT_EQ(doc.texts("Text4").mid(0, 4), QStringList({"12.50", "40.00", "0.00", ""}));
    EXPECT_EQ(doc.all("LineRule").size(), kInvoiceRows);
    EXPECT_EQ(doc.texts("lblRefNo"), QStringList({"1"}));
    EXPECT_EQ(doc.texts("lblRefDate"), QStringList({"15/06/2024"}));
    EXPECT_EQ(doc.texts("lblPName"), QStringList({"Kirit Shah"}));
    EXPECT_EQ(doc.texts("lblTotBillAmt"), QStringList({"150"}));
    EXPECT_EQ(doc.texts("lblSalSummary"), QStringList({AmountInWords(150, "#a.", "English")}));
    // Printed as it stands: nothing was saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM S_P_Mast"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(StockBillTest);

TEST(StockInvoice, ABillOfMoreLinesThanTheRowsPrintsThemAllOverPagesAndTheTotalOnce)
{
    Invoice invoice;
    invoice.refNo = "7";
    invoice.total = "300";
    for (int i = 0; i < 60; ++i)
        invoice.lines.append({QStringLiteral("Item %1").arg(i + 1), 5, 1, 5});
    const ReportDocument doc = buildInvoice(invoice);
    EXPECT_EQ(doc.texts("Text2").size(), 60);
    EXPECT_GT(doc.pageCount(), 1);
    EXPECT_EQ(doc.texts("lblRefNo").size(), doc.pageCount());  // the page header on every page
    EXPECT_EQ(doc.texts("lblTotBillAmt").size(), 1);
}

} // namespace kovira::test
