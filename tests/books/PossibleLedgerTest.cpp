// The projected ledger of a loan not yet sanctioned: the day-by-day walk,
// its rounding and closing, the inputs it refuses, and the screen.

#include "books/BooksFixture.h"

#include "books/PossibleLedger.h"
#include "books/frmPossibleLedger.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>

namespace kovira::test {

namespace {

ProjectionRequest request(double amount, double instalment, const QDate& sanction, int interval = 1,
                          bool daily = false)
{
    return {.loanAmount = amount, .roi = 12, .instalment = instalment,
            .instalmentText = QString::number(instalment), .sanction = sanction, .interval = interval,
            .dailyProduct = daily};
}

QStringList cells(const ProjectionRow& r)
{
    return {r.date, r.description, r.credit, r.debit, r.balance};
}

} // namespace

TEST(PossibleLedger, TheWalkPostsInterestAtMonthEndsAndClosesOnADueDate)
{
    // Sanctioned on the 5th: the product takes the loan on the 10th, 31 March
    // posts 12.5 as 12, the first instalment falls on 10 April, 30 April posts
    // 2.62 as 3, and on 10 May the 265 left is not above the instalment.
    const auto p = projectLoanLedger(request(1250, 1000, QDate(2024, 3, 5)));
    ASSERT_TRUE(p);
    const QList<QStringList> expected{
        {"05/03/2024", "Opening Balance", "", "1250", "1250"},
        {"31/03/2024", "Interest Debited", "", "12", "1262"},
        {"10/04/2024", "Inst.Received (1)", "1000", "", "262"},
        {"30/04/2024", "Interest Debited", "", "3", "265"},
        {"10/05/2024", "By Installment", "265", "", "Nill"},
        {"", "Total Interest", "", "15", ""},
    };
    ASSERT_EQ(p->rows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(cells(p->rows[i]), expected[i]) << i;

    // 13.5 goes to 14; a sanction after the 10th still counts its month
    // once at the full amount.
    EXPECT_EQ(projectLoanLedger(request(1350, 1000, QDate(2024, 3, 5)))->rows[1].debit, "14");
    EXPECT_EQ(projectLoanLedger(request(1350, 1000, QDate(2024, 3, 15)))->rows[1].debit, "14");
    // A daily product from 31 January: the start value and the day's own
    // balance, 12 x 24000 / 36500 = 7.89.
    EXPECT_EQ(projectLoanLedger(request(12000, 1100, QDate(2024, 1, 31), 1, true))->rows[1].debit, "8");
    // No interval: one interest row at the close carries the whole product.
    const auto none = projectLoanLedger(request(1250, 1000, QDate(2024, 3, 5), 0));
    EXPECT_EQ(none->rows[1].description, "Inst.Received (1)");
    EXPECT_EQ(none->rows[2].description, "Interest Debited");
    EXPECT_EQ(none->rows[2].date, "10/05/2024");
}

TEST(PossibleLedger, AnInstalmentThatNeverRepaysIsRefusedAndTheWalkAlwaysEnds)
{
    EXPECT_FALSE(projectionRefusal(request(12000, 0, QDate(2024, 3, 5))).isEmpty());
    EXPECT_FALSE(projectionRefusal(request(12000, 120, QDate(2024, 3, 5))).isEmpty());   // a month's interest
    EXPECT_FALSE(projectLoanLedger(request(12000, 120, QDate(2024, 3, 5))));
    // Just above a month's interest, where the whole-rupee interest of each
    // month eats all but two paise of the instalment: the walk gives up
    // after a hundred years instead of running on.
    const ProjectionRequest slow = request(100, 1.02, QDate(2024, 3, 5), 1, true);
    EXPECT_TRUE(projectionRefusal(slow).isEmpty());
    EXPECT_FALSE(projectLoanLedger(slow));
}

TEST(PossibleLedger, TheSuggestedInstalmentIsTheLevelPayment)
{
    EXPECT_EQ(suggestedInstalment(100000, 12, 12), 8885);
    EXPECT_EQ(suggestedInstalment(12000, 0, 12), 1000);
    EXPECT_FALSE(suggestedInstalment(12000, 12, 0));
}

class PossibleLedgerScreen : public BooksTest {};

TEST_P(PossibleLedgerScreen, ShowFillsTheGridAndKeepsTheClerksInstalment)
{
    session().WorkingDate = QDate(2024, 3, 5);
    session().Language = "English";
    session().LenguageIni.WriteValue("English", "lblDate", "Date");
    auto s = open<frmPossibleLedger>();
    EXPECT_EQ(shownText(*s, "dtpSecDate"), "05/03/2024");   // the working date
    type(*s, "txtLoanAmt", "1250");
    type(*s, "txtLimitMonth", "12");
    type(*s, "txtROI", "12");
    focus(*s, "txtInstAmt");
    EXPECT_EQ(shownText(*s, "txtInstAmt"), "111");   // the level payment proposed
    type(*s, "txtInstAmt", "1000");
    focus(*s, "txtROI");
    focus(*s, "txtInstAmt");
    EXPECT_EQ(shownText(*s, "txtInstAmt"), "1000");  // typed, so kept
    choose(*s, "Combo1", "1");
    click(*s, "cmdShow");
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    QTableWidget* g = s->grid();
    ASSERT_EQ(g->rowCount(), 2 + 6 + 1);
    EXPECT_EQ(g->item(0, 0)->text(), "Possible Ledger for Rs 1250 and period 12 and ROI 12");
    EXPECT_EQ(g->item(1, 0)->text(), "Date");
    EXPECT_EQ(g->item(2, 1)->text(), "Opening Balance");
    EXPECT_EQ(g->item(7, 3)->text(), "15");

    click(*s, "ARFlatBttn1");
    ASSERT_EQ(ts->dialogs.printed.size(), 1);
    EXPECT_EQ(ts->dialogs.printed[0].texts("Title0").first(), g->item(0, 0)->text());
    EXPECT_EQ(ts->dialogs.printed[0].texts("Cell1").first(), "Opening Balance");

    // Bad input is refused with a word and leaves the grid as it was.
    for (const char* instalment : {"0", "1,000"}) {
        type(*s, "txtInstAmt", instalment);
        const auto before = ts->dialogs.messages.size();
        click(*s, "cmdShow");
        EXPECT_GT(ts->dialogs.messages.size(), before) << instalment;
        EXPECT_EQ(g->rowCount(), 9) << instalment;
    }
}

// Nothing typed: Tab into Installment Amt says once why no instalment is
// proposed; the box's coming and going (it takes the focus from the field and
// gives it back) does not show it again, and Tab and Exit go on from there.
TEST_P(PossibleLedgerScreen, TheBoxOfAnEmptyInstalmentSpeaksOnce)
{
    auto s = open<frmPossibleLedger>();
    ts->dialogs.boxesTakeFocus = true;
    focus(*s, "txtROI");
    QTest::keyClick(s->findChild<QWidget*>("txtROI"), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages[0].text.startsWith("No instalment can be proposed"));
    EXPECT_TRUE(ts->dialogs.boxesWithinBoxes.isEmpty()) << ts->dialogs.boxesWithinBoxes.join(" | ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<QWidget*>("txtInstAmt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_NE(QApplication::focusWidget(), s->findChild<QWidget*>("txtInstAmt"));
    ts->dialogs.boxesTakeFocus = false;
}

KOVIRA_INSTANTIATE_ENGINES(PossibleLedgerScreen);

} // namespace kovira::test
