// The compulsory-saving interest payment voucher driven as a clerk drives it:
// the unpaid years offered, a voucher of two years posted once, refused
// entries that write nothing, and the removal that puts everything back.

#include "interest/InterestPayment.h"
#include "interest/InterestToolsFixture.h"
#include "interest/frmInterestPayment.h"
#include "interest/YearVoucher.h"
#include "ledger/InterestOwed.h"
#include "platform/Errors.h"
#include "support/TwoDesks.h"

namespace kovira::test {
namespace {

class InterestPayment : public InterestToolsTest {
protected:
    void SetUp() override
    {
        InterestToolsTest::SetUp();
        csavAccount("000001", "Ramesh Patel");
        interest("CSAV", "000001", QDate(2023, 3, 31), 120, "2022-2023", "CSAV INTEREST 2022");
        interest("CSAV", "000001", QDate(2023, 9, 30), 70, "2023-2024", "CSAV INTEREST 2023");
        interest("CSAV", "000001", QDate(2024, 3, 31), 80, "2023-2024", "CSAV INTEREST 2023");
        // Paid long ago, and another account's year: neither is offered.
        interest("CSAV", "000001", QDate(2022, 3, 31), 100, "2021-2022", "CSAV INTEREST 2022", QDate(2022, 5, 2));
        csavAccount("000002", "Sita Shah");
        interest("CSAV", "000002", QDate(2024, 3, 31), 55, "2024-2025", "CSAV INTEREST 2023");
    }

    InterestVoucher voucher(const QStringList& years) const
    {
        InterestVoucher v;
        v.acNo = QStringLiteral("000001");
        v.date = QDate(2024, 6, 29);
        v.years = years;
        v.payingHead = QStringLiteral("CASH A/C");
        v.narration = QStringLiteral("Interest paid");
        return v;
    }
    qint64 interRows() { return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'INTE'"); }
    qint64 paidRows() { return count("SELECT COUNT(*) FROM All_Inte WHERE Int_VouNo > 0"); }
};

TEST_P(InterestPayment, VoucherOfTwoYearsPostsOnceAndRemovesWhole)
{
    auto f = open<frmInterestPayment>();
    EXPECT_FALSE(f->findChild<QWidget*>("cmdNext")->isEnabled());
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtVouNo"), "1");
    type(*f, "txtMno", "1");
    focus(*f, "txtVouNo");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtName"), "Ramesh Patel");
    auto* year1 = f->findChild<QComboBox*>("txtYear1");
    ASSERT_EQ(year1->count(), 2);
    EXPECT_EQ(year1->itemText(0), "2022-2023");
    EXPECT_EQ(year1->itemText(1), "2023-2024");
    EXPECT_EQ(f->findChild<QComboBox*>("txtYear5")->count(), 2);
    // The grid: every year of the account, paid or not, and the total.
    EXPECT_EQ(cell(f->yearGrid(), 0, 0), "2021-2022");
    EXPECT_EQ(cell(f->yearGrid(), 0, 2), "02/05/2022");
    EXPECT_EQ(cell(f->yearGrid(), 1, 2), "");
    EXPECT_EQ(cell(f->yearGrid(), 5, 1), "370");

    choose(*f, "txtYear1", "2022-2023");
    choose(*f, "txtYear2", "2023-2024");
    EXPECT_EQ(text(*f, "lblAmt2"), "150");
    EXPECT_EQ(text(*f, "lblDivAcHead2"), "CSAV INTEREST 2023");
    EXPECT_EQ(GetYearInterestAmount(db(), "000001", "2023-2024"), 150);
    EXPECT_EQ(GetYearInterestHead(db(), "000001", "2023-2024"), "CSAV INTEREST 2023");
    EXPECT_EQ(GetYearInterestAmount(db(), "000001", "2021-2022"), 0);  // paid long ago
    EXPECT_EQ(text(*f, "lblTotalAmt"), "270");
    // A cheque is paid from the bank, else from the cash.
    type(*f, "txtChq_No", "123");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtDr_Ac"), "BANK OF BARODA");
    type(*f, "txtChq_No", "");
    focus(*f, "txtNarration");
    EXPECT_EQ(text(*f, "txtDr_Ac"), "CASH A/C");
    type(*f, "txtNarration", "Interest paid");
    click(*f, "cmdUpdate");

    const QList<QSqlRecord> rows = db().records(
        "SELECT Rec_No, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, AcNo, RptMod FROM TranMast WHERE M_Type = 'INTE' ORDER BY Cr_Amt");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(0).toDouble(), 1);
    EXPECT_EQ(rows[0].value(1).toDouble(), 120);
    EXPECT_EQ(rows[0].value(4).toString(), "CSAV INTEREST 2022");
    EXPECT_EQ(rows[1].value(0).toDouble(), 1);
    EXPECT_EQ(rows[1].value(1).toDouble(), 150);
    EXPECT_EQ(rows[1].value(2).toDouble(), 0);
    EXPECT_EQ(rows[1].value(3).toString(), "CASH A/C");
    EXPECT_EQ(rows[1].value(4).toString(), "CSAV INTEREST 2023");
    EXPECT_EQ(rows[1].value(5).toString(), "000001");
    EXPECT_EQ(rows[1].value(6).toString(), "INTE");
    EXPECT_EQ(paidRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate = ? AND Int_CashBkAc = 'CASH A/C'",
                    {dateParam(QDate(2024, 6, 29))}),
              3);
    EXPECT_FALSE(f->findChild<QWidget*>("cmdUpdate")->isEnabled());

    // A stored voucher is never posted again, even unlocked and changed.
    f->unlockRecord();
    type(*f, "txtNarration", "Again");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(shown("already paid"));
    EXPECT_EQ(interRows(), 2);
    EXPECT_EQ(paidRows(), 3);
    click(*f, "cmdCancel");

    // Opened again on its number, it shows its two years.
    auto again = open<frmInterestPayment>(nullptr, qint64(1));
    EXPECT_EQ(again->findChild<QComboBox*>("txtYear2")->currentText(), "2023-2024");
    EXPECT_EQ(text(*again, "lblAmt2"), "150");
    EXPECT_EQ(text(*again, "lblTotalAmt"), "270");
    EXPECT_EQ(text(*again, "dtpTranDate"), "29/06/2024");

    // Remove leaves no row and the years unpaid.
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*again, "cmdRemove");
    EXPECT_EQ(interRows(), 0);
    EXPECT_EQ(paidRows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_PDate IS NULL"), 4);
    EXPECT_EQ(unpaidYears(db(), interestVouchers(), "000001"), (QStringList{"2022-2023", "2023-2024"}));
}

TEST_P(InterestPayment, RefusedVouchersWriteNothing)
{
    struct Case {
        const char* what;
        QStringList years;
        QString head;
        qint64 vouNo;
    };
    PostInterestVoucher(session(), voucher({"2022-2023"}));
    const QList<Case> cases{
        {"a paid year", {"2022-2023"}, "CASH A/C", 0},
        {"a year the account does not have", {"2024-2025"}, "CASH A/C", 0},
        {"the same year twice", {"2023-2024", "2023-2024"}, "CASH A/C", 0},
        {"no year at all", {"", ""}, "CASH A/C", 0},
        {"a paying head outside the books", {"2023-2024"}, "PETTY CASH", 0},
        {"a voucher number in use", {"2023-2024"}, "CASH A/C", 1},
    };
    for (const Case& c : cases) {
        InterestVoucher v = voucher(c.years);
        v.payingHead = c.head;
        v.vouNo = c.vouNo;
        ts->dialogs.messages.clear();
        EXPECT_THROW(PostInterestVoucher(session(), v), Refused) << c.what;
        EXPECT_EQ(ts->dialogs.messages.size(), 1) << c.what;
        EXPECT_EQ(interRows(), 1) << c.what;
        EXPECT_EQ(paidRows(), 1) << c.what;
    }

    // A closed day posts nothing either way.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(PostInterestVoucher(session(), voucher({"2023-2024"})), Refused);
    EXPECT_THROW(RemoveInterestVoucher(session(), 1), Refused);
    EXPECT_EQ(interRows(), 1);
    openDay(QDate(2024, 6, 29));
    EXPECT_EQ(PostInterestVoucher(session(), voucher({"2023-2024"})), 2);
    EXPECT_EQ(interRows(), 2);
    EXPECT_EQ(paidRows(), 3);
}

// A year whose rows the compulsory saving's clearing settled was paid with
// the clearing: the voucher neither offers it nor pays it again in cash.
TEST_P(InterestPayment, AYearAClearingSettledIsNotPaidAgain)
{
    {
        Transaction t(db());
        EXPECT_EQ(SettleStoredRuns(db(), "Compulsory saving clearing", "CSAV", "000001", QDate(2023, 12, 31), 190,
                                   7.0, QDate(2024, 1, 5)),
                  190);
        t.commit();
    }
    EXPECT_EQ(unpaidYears(db(), interestVouchers(), "000001"), QStringList{"2023-2024"});
    EXPECT_EQ(GetYearInterestAmount(db(), "000001", "2022-2023"), 0);
    EXPECT_EQ(GetYearInterestAmount(db(), "000001", "2023-2024"), 80);
    EXPECT_THROW(PostInterestVoucher(session(), voucher({"2022-2023"})), Refused);
    EXPECT_EQ(interRows(), 0);
    EXPECT_EQ(PostInterestVoucher(session(), voucher({"2023-2024"})), 1);
    EXPECT_EQ(db().scalar("SELECT SUM(Cr_Amt) FROM TranMast WHERE M_Type = 'INTE'").toDouble(), 80);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_SettledBy IS NOT NULL AND Int_PDate IS NOT NULL"), 0);
}

TEST_P(InterestPayment, ProposedNumberGivesWayToAnotherDesk)
{
    const qint64 proposed = NumberSeries::propose(db(), yearVoucherSeries(interestVouchers()));
    EXPECT_EQ(proposed, 1);
    InterestVoucher other = voucher({"2024-2025"});
    other.acNo = QStringLiteral("000002");
    EXPECT_EQ(PostInterestVoucher(session(), other), 1);
    InterestVoucher mine = voucher({"2022-2023", "2023-2024"});
    mine.vouNo = proposed;
    EXPECT_EQ(PostInterestVoucher(session(), mine, proposed), 2);
    EXPECT_EQ(yearVoucherNumbers(db(), interestVouchers()), (QList<qint64>{1, 2}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'INTE' AND Rec_No = 2"), 2);
}

// Two desks paying the same account's interest at the same moment: the rows
// are marked paid by one voucher; the other desk is told and writes nothing.
TEST_P(InterestPayment, TwoDesksPayingOneAccountMarkItsRowsOnce)
{
    const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
        PostInterestVoucher(desk, voucher({"2022-2023", "2023-2024"}));
    });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 1);
    EXPECT_EQ(race.refusal(), "Account 000001 has no unpaid interest of the year 2022-2023.");
    EXPECT_EQ(interRows(), 2);
    EXPECT_EQ(paidRows(), 3);
}

KOVIRA_INSTANTIATE_ENGINES(InterestPayment);

} // namespace
} // namespace kovira::test
