// The passbook check of a daily deposit account: its weeks, the differences
// a clerk types and saves, and the week's collections.

#include "DepositsFixture.h"

#include "deposits/PassbookCheck.h"
#include "deposits/frmDailyDepositAcWiseDeposit.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

TEST(PassbookPeriods, WeeksRunMondayToSundayFromTheOpeningToTheEndOfTheTerm)
{
    auto texts = [](const QList<PassbookPeriod>& weeks, int n) {
        QStringList t;
        for (int i = 0; i < n && i < weeks.size(); ++i)
            t << weeks[i].text();
        return t;
    };
    // Opened on a Sunday: that day alone first.
    const QList<PassbookPeriod> sunday = PassbookPeriods(QDate(2024, 6, 2), 12);
    EXPECT_EQ(texts(sunday, 2), QStringList({"02/06/2024 - 02/06/2024", "03/06/2024 - 09/06/2024"}));
    // Opened on a Monday: Monday to Sunday.
    EXPECT_EQ(texts(PassbookPeriods(QDate(2024, 6, 3), 12), 1), QStringList({"03/06/2024 - 09/06/2024"}));
    // The term ends on 02/06/2025, a Monday: the last week is that Monday alone.
    EXPECT_EQ(sunday.last().text(), "02/06/2025 - 02/06/2025");
    EXPECT_EQ(sunday[sunday.size() - 2].text(), "26/05/2025 - 01/06/2025");
    // A term of 0 counts as twelve months; one of 3 ends three months on.
    EXPECT_EQ(PassbookPeriods(QDate(2024, 6, 2), 0).last().last, QDate(2025, 6, 2));
    EXPECT_EQ(PassbookPeriods(QDate(2024, 6, 2), 3).last().last, QDate(2024, 9, 2));
    // The weeks follow each other without a gap.
    for (int i = 1; i < sunday.size(); ++i)
        EXPECT_EQ(sunday[i].first, sunday[i - 1].last.addDays(1));
    EXPECT_EQ(PassbookPeriod::fromText("02/06/2024 - 09/06/2024")->last, QDate(2024, 6, 9));
    EXPECT_FALSE(PassbookPeriod::fromText("Total"));
}

class PassbookCheckTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        addAgent("0007", "Kanu Agent");
        // Opened on Monday 03/06/2024 for three months.
        addDaily("000001", "0007", QDate(2024, 6, 3), "Asha", 3);
        pipg(QDate(2024, 6, 3), 500, 0, "**");
        pipg(QDate(2024, 6, 4), 400, 0);
        pipg(QDate(2024, 6, 5), 200, 0);
        pipg(QDate(2024, 6, 6), 0, 100, "W");
        pipg(QDate(2024, 6, 12), 300, 0);
    }
    void pipg(const QDate& date, double cr, double dr, const QString& type = "D")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, '000001', '0007', ?, ?, ?, ?, 'PENT')",
                  {date, type, cr, dr});
    }
    std::unique_ptr<frmDailyDepositAcWiseDeposit> check()
    {
        auto f = open<frmDailyDepositAcWiseDeposit>();
        f->preset("000001", "Asha", QDate(2024, 9, 3));
        click(*f, "cmdLoad");
        return f;
    }
    static void typeDifference(frmDailyDepositAcWiseDeposit& f, int row, const QString& text)
    {
        auto* item = f.grid()->item(row, 5);
        if (!item) {
            item = new QTableWidgetItem;
            f.grid()->setItem(row, 5, item);
        }
        item->setText(text);
    }
    int storedRows() { return db().scalar("SELECT COUNT(*) FROM BookPostingDifferance").toInt(); }
};

TEST_P(PassbookCheckTest, LoadShowsEachWeeksPostingsAndBalance)
{
    auto f = check();
    EXPECT_EQ(cell(f->grid(), 2, 0), "03/06/2024 - 09/06/2024");
    EXPECT_EQ(cell(f->grid(), 2, 1), "1100") << "every credit of the week, the opening row included";
    EXPECT_EQ(cell(f->grid(), 2, 2), "1000");
    EXPECT_EQ(cell(f->grid(), 3, 1), "300");
    EXPECT_EQ(cell(f->grid(), 3, 2), "1300");
    EXPECT_EQ(cell(f->grid(), 4, 1), "") << "a week without postings";
    EXPECT_EQ(cell(f->grid(), 4, 2), "1300");
    EXPECT_EQ(cell(f->grid(), f->grid()->rowCount() - 3, 0), "02/09/2024 - 03/09/2024");
    // The averages of the deposits ("D") alone.
    EXPECT_EQ(shown(*f, "lblAvg"), "300");

    // Insert on a week lists its collections with their total.
    f->showWeek(2);
    EXPECT_EQ(cell(f->weekGrid(), 1, 0), "03/06/2024 - 09/06/2024");
    EXPECT_EQ(cell(f->weekGrid(), 2, 0), "03/06/2024");
    EXPECT_EQ(cell(f->weekGrid(), 7, 0), "Total");
    EXPECT_EQ(cell(f->weekGrid(), 7, 1), "1100");
}

TEST_P(PassbookCheckTest, ADifferenceMakesTheBookPostingAndASecondSaveReplacesTheFirst)
{
    auto f = check();
    // 50 short on a week posted 1100: the book holds 1050.
    typeDifference(*f, 2, "50");
    EXPECT_EQ(cell(f->grid(), 2, 3), "1050");
    typeDifference(*f, 2, "x");
    EXPECT_EQ(cell(f->grid(), 2, 3), "1100");
    typeDifference(*f, 2, "50");
    click(*f, "cmdSave");
    typeDifference(*f, 2, "30");
    click(*f, "cmdSave");
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(db().scalar("SELECT BookPosting FROM BookPostingDifferance").toDouble(), 1070);

    auto again = check();
    EXPECT_EQ(cell(again->grid(), 2, 5), "30");
    EXPECT_EQ(cell(again->grid(), 2, 3), "1070");

    // A difference that is not an amount saves nothing.
    typeDifference(*again, 3, "12abc");
    click(*again, "cmdSave");
    EXPECT_TRUE(lastMessageText().contains("not an amount")) << lastMessageText().toStdString();
    EXPECT_EQ(storedRows(), 1);
}

TEST_P(PassbookCheckTest, LoadWithoutAnAccountAsksForOne)
{
    auto f = open<frmDailyDepositAcWiseDeposit>();
    // The lookup cancelled.
    click(*f, "cmdLoad");
    EXPECT_TRUE(lastMessageText().contains("No account was chosen")) << lastMessageText().toStdString();
    EXPECT_EQ(f->grid()->rowCount(), 2);

    dialogs().lookups.enqueue(LookupScript{.typed = "000001"});
    click(*f, "cmdLoad");
    EXPECT_EQ(shown(*f, "txtNum"), "000001");
    EXPECT_EQ(shown(*f, "txtName"), "Asha");
    EXPECT_EQ(cell(f->grid(), 2, 0), "03/06/2024 - 09/06/2024");
}

KOVIRA_INSTANTIATE_ENGINES(PassbookCheckTest);

} // namespace
