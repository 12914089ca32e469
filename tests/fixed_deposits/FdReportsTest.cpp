// The fixed-deposit lists: one holder's open receipts, the balance open on a
// date by type, and the supplementary day report.

#include "FixedDepositsFixture.h"

#include "fixed_deposits/FdReports.h"
#include "fixed_deposits/frmFDSummary.h"
#include "fixed_deposits/frmFDTypewiseOS.h"
#include "fixed_deposits/frmFDlistAcWise.h"
#include "printing/DefaultReportLayouts.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

using FdReportsTest = FixedDepositsTest;

QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

TEST_P(FdReportsTest, AHoldersOpenReceiptsAreListedWithTheirTotals)
{
    addHolder("000001", "Asha Patel");
    addHolder("000002", "Bharat Shah");
    for (int i = 1; i <= 4; ++i)
        addReceipt(QStringLiteral("00000%1").arg(i), "000001", 1000 * i, QDate(2024, 4, i));
    addReceipt("000005", "000001", 9000, QDate(2024, 4, 5), QDate(2024, 5, 1));
    addReceipt("000006", "000002", 500, QDate(2024, 4, 5), QDate(2024, 5, 1));
    db().exec("UPDATE FDMaster SET Mont_Amt = NULL WHERE FdrNo = '000002'");

    auto f = open<frmFDlistAcWise>();
    type(*f, "txtAcNo", "1");
    click(*f, "cmdOK");
    EXPECT_EQ(text(*f, "txtAcNo"), "000001");
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    QTableWidget* grid = f->grid();
    ASSERT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(cell(grid, 0, 0), session().CompName);
    EXPECT_TRUE(cell(grid, 1, 0).endsWith(" : 000001 --> Asha Patel")) << cell(grid, 1, 0).toStdString();
    EXPECT_EQ(cell(grid, 2, 6), "FD Amt");
    EXPECT_EQ(cell(grid, 3, 0), "000001");
    EXPECT_EQ(cell(grid, 3, 1), "01/04/2024");
    EXPECT_EQ(cell(grid, 4, 8), "") << "a null amount shows empty";
    EXPECT_EQ(cell(grid, 6, 0), "000004");
    EXPECT_EQ(cell(grid, 7, 0), "");
    EXPECT_EQ(cell(grid, 8, 6), "10000");
    EXPECT_EQ(cell(grid, 8, 7), "10800");
    EXPECT_EQ(cell(grid, 8, 8), "0");

    // A holder without open receipts: headings only. A number of no holder
    // is refused and the list stays.
    type(*f, "txtAcNo", "2");
    click(*f, "cmdOK");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");
    EXPECT_EQ(grid->rowCount(), 3);
    type(*f, "txtAcNo", "9");
    click(*f, "cmdOK");
    EXPECT_EQ(lastMessageText(), "Invalid FD A/c no, Please verify first");
    EXPECT_EQ(text(*f, "txtName"), "Bharat Shah");

    type(*f, "txtAcNo", "1");
    click(*f, "cmdOK");
    click(*f, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(dialogs().previews.last().texts("Cell0").contains("000004"));
}

TEST_P(FdReportsTest, TheOutstandingCountsTheReceiptsOpenAtTheEndOfTheDay)
{
    addHolder("000001", "Asha Patel");
    const QDate day(2024, 6, 10);
    addReceipt("000001", "000001", 1000, QDate(2024, 4, 1), day, "General");             // closed on the day
    addReceipt("000002", "000001", 2000, QDate(2024, 4, 1), day.addDays(1), "General");  // closed a day later
    addReceipt("000003", "000001", 3000, day, QDate(), "Senior");                         // opened on the day
    addReceipt("000004", "000001", 4000, day.addDays(1), QDate(), "Senior");              // opened later
    addReceipt("000005", "000009", 5000, QDate(2024, 4, 1), QDate(), "Senior");           // no holder row
    addReceipt("000006", "000001", 0, QDate(2024, 4, 1), QDate(), "Empty");
    for (const auto& [no, amount, date] : std::initializer_list<std::tuple<const char*, double, QDate>>{
             {"000001", 1000, QDate(2024, 4, 1)}, {"000002", 2000, QDate(2024, 4, 1)}, {"000003", 3000, day},
             {"000004", 4000, day.addDays(1)}, {"000005", 5000, QDate(2024, 4, 1)}})
        addLedgerRow("FIXD", no, date, amount, 0, "Fixed Deposit");
    addLedgerRow("FIXD", "000002", QDate(2024, 6, 1), 0, 2500, "Fixed Deposit");  // a net debit counts as its size

    const auto totals = FdOutstandingByType(session(), day);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].first, "General");
    EXPECT_DOUBLE_EQ(totals[0].second, 500);
    EXPECT_EQ(totals[1].first, "Senior");
    EXPECT_DOUBLE_EQ(totals[1].second, 3000);

    auto f = open<frmFDTypewiseOS>();
    type(*f, "dtpTranDate", "10/06/2024");
    click(*f, "cmdOK");
    EXPECT_EQ(f->grid()->rowCount(), 2);
    EXPECT_EQ(cell(f->grid(), 1, 1), "3000");
    // Another run starts from an empty grid.
    type(*f, "dtpTranDate", "31/03/2024");
    click(*f, "cmdOK");
    EXPECT_EQ(f->grid()->rowCount(), 0);
}

TEST_P(FdReportsTest, TheDayReportGroupsFixedDepositsByCreditHeadEachWithItsTotals)
{
    addHolder("000001", "Asha Patel");
    addReceipt("000001", "000001", 1000, QDate(2024, 4, 1));
    addMember("000007", "Kiran Joshi");
    db().exec("INSERT INTO PimaMast (Num, Name) VALUES ('000003', 'Meena Rao')");
    const QDate day(2024, 6, 10);
    addLedgerRow("FIXD", "000001", day, 0, 200, "Pension Deposit", "FCLO", 0);
    addLedgerRow("FIXD", "000001", day, 1000, 0, "Fixed Deposit", "FIXD", 12);
    addLedgerRow("FIXD", "000002", day, 1500.5, 0, "Fixed Deposit", "FIXD", 11);
    addLedgerRow("FIXD", "000001", day, 0, 0, "Fixed Deposit", "FIXD", 13);
    addLedgerRow("FIXD", "000001", day.addDays(1), 700, 0, "Fixed Deposit", "FIXD", 14);
    addLedgerRow("PIMA", "000003", day, 300, 0, "Monthly Deposit", "PIMA", 15);
    addLedgerRow("MEMB", "000007", day, 0, 100, "Share Capital", "MEMB", 16);

    const ReportRows rows = FdSupplementaryRows(session(), day, day);
    QStringList shape;
    for (int r = 0; r < rows.rowCount(); ++r)
        shape << rows.rowTexts(r).mid(0, 7).join(QLatin1Char('|'));
    const QStringList expected{
        "||||||",
        "Monthly Deposit||Monthly Deposit||||",
        "||||||",
        "Monthly Deposit|000003|Meena Rao|10/06/2024|300||15",
        "||||||",
        "Monthly Deposit||Monthly Deposit||300||",
        "||||||",
        "||||||",
        "Fixed Deposit||Fixed Deposit||||",
        "||||||",
        "Fixed Deposit|000002||10/06/2024|1500.5||11",
        "Fixed Deposit|000001|Asha Patel|10/06/2024|1000||12",
        "||||||",
        "Fixed Deposit||Fixed Deposit||2500.5||",
        "||||||",
        "||||||",
        "Pension Deposit||Pension Deposit||||",
        "||||||",
        "Pension Deposit|000001|Asha Patel|10/06/2024||200|",
        "||||||",
        "Pension Deposit||Pension Deposit|||200|",
        "||||||",
        "||||||",
        "||||||",
        "Share Capital||Share Capital||||",
        "||||||",
        "Share Capital|000007|Kiran Joshi|10/06/2024||100|16",
        "||||||",
        "Share Capital||Share Capital|||100|",
        "||||||",
    };
    EXPECT_EQ(shape, expected) << shape.join(QLatin1Char('\n')).toStdString();

    // The screen prints the rows in that order through the shared section.
    writeDefaultReportLayouts(ts->folder());
    auto f = open<frmFDSummary>();
    type(*f, "dtpFrom", "10/06/2024");
    focus(*f, "dtpTo");
    EXPECT_EQ(text(*f, "dtpTo"), "10/06/2024");
    click(*f, "cmdOK");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.last().description.toStdString();
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.last().title, "Supplimentry For the Date : 10/06/2024");

    // A period without entries gives an empty report, and says nothing.
    EXPECT_EQ(FdSupplementaryRows(session(), day.addDays(5), day.addDays(4)).rowCount(), 0);
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(FdReportsTest);
