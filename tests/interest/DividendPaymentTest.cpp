// The dividend payment voucher: its rows, numbers, re-save and removal.

#include "books/ScrollRegister.h"
#include "interest/DividendFixture.h"
#include "interest/DividendPayment.h"
#include "platform/Errors.h"
#include "support/TwoDesks.h"

namespace kovira::test {
namespace {

class DividendPayment : public DividendTest {
protected:
    void SetUp() override
    {
        DividendTest::SetUp();
        member("000001", "Ramesh Patel");
        member("000002", "Sita Shah");
        dividend("000001", "2008-2009", 40, "DIVIDEND 0809");
        dividend("000001", "2009-2010", 45);
        dividend("000001", "2010-2011", 50);
        dividend("000001", "2007-2008", 30, "DIVIDEND PAYABLE", QDate(2009, 1, 1));
        dividend("000002", "2010-2011", 60);
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('DIVIDEND 0809', 'LIABILITY')");
    }
    DividendVoucher voucher(const QStringList& years = {"2008-2009", "2009-2010", "2010-2011"})
    {
        DividendVoucher v;
        v.mno = "000001";
        v.date = QDate(2011, 6, 20);
        v.years = years;
        v.chqNo = "";
        v.payingHead = "CASH A/C";
        v.narration = "Dividend paid";
        return v;
    }
    qint64 ledgerRows() { return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'DIVD'"); }
};

TEST_P(DividendPayment, AVoucherOfThreeYears)
{
    EXPECT_EQ(unpaidYears(db(), dividendVouchers(), "000001"), (QStringList{"2008-2009", "2009-2010", "2010-2011"}));
    EXPECT_EQ(accountYears(db(), dividendVouchers(), "000001").size(), 4);
    EXPECT_EQ(yearAmount(db(), dividendVouchers(), "000001", "2009-2010"), 45);
    EXPECT_EQ(yearHead(db(), dividendVouchers(), "000001", "2001-2002"), "0");

    // Scroll numbers 1, 2 and 10 of the date: the next is 11.
    for (int no : {1, 2, 10})
        db().exec("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, M_Type, AcNo, Dr_Amt) "
                  "VALUES (?, 'Payment', ?, 'SAVE', 'S00001', 5)",
                  {QDate(2011, 6, 20), no});
    EXPECT_EQ(NextScrollNo(db(), "Payment", QDate(2011, 6, 20)), 11);

    const qint64 no = SaveDividendVoucher(session(), voucher(), 0);
    EXPECT_EQ(no, 1);
    const QList<QSqlRecord> rows = db().records(
        "SELECT M_Type, AcNo, Mno, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Rec_No, Chq_No FROM TranMast WHERE RptMod = 'DIVD' "
        "ORDER BY Rno");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(6).toString(), "DIVIDEND 0809");
    EXPECT_EQ(rows[1].value(6).toString(), "DIVIDEND PAYABLE");
    for (const QSqlRecord& r : rows) {
        EXPECT_EQ(r.value(0).toString(), "DIVD");
        EXPECT_EQ(r.value(2).toString(), "000001");
        EXPECT_EQ(r.value(4).toDouble(), 0);
        EXPECT_EQ(r.value(5).toString(), "CASH A/C");
        EXPECT_EQ(r.value(7).toDouble(), 1);
    }
    const QList<QSqlRecord> scroll = db().records(
        "SELECT ScrollNo, Dr_Amt, Narration, AcNo FROM ScrollMast WHERE M_Type = 'DIVD'");
    ASSERT_EQ(scroll.size(), 1);
    EXPECT_EQ(scroll[0].value(0).toLongLong(), 11);
    EXPECT_EQ(scroll[0].value(1).toDouble(), 135);
    EXPECT_EQ(scroll[0].value(2).toString(), "Dividand Payment");
    EXPECT_TRUE(unpaidYears(db(), dividendVouchers(), "000001").isEmpty());
    EXPECT_EQ(storedDate(column("000001", "2010-2011", "PDate")), QDate(2011, 6, 20));
    EXPECT_EQ(yearVoucherNumbers(db(), dividendVouchers()), QList<qint64>{1});

    // Re-saved, with a cheque: still three rows, the years this voucher
    // settled accepted, the scroll line following.
    DividendVoucher again = voucher();
    again.vouNo = 1;
    again.chqNo = "00123";
    again.payingHead = "BANK OF BARODA";
    EXPECT_EQ(SaveDividendVoucher(session(), again, 1), 1);
    EXPECT_EQ(ledgerRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'DIVD' AND Cr_Ac = 'BANK OF BARODA' AND Chq_No = '123'"), 3);
    EXPECT_EQ(column("000001", "2009-2010", "ChqNo").toDouble(), 123);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast WHERE M_Type = 'DIVD'"), 1);
    again.years = {"2010-2011"};
    EXPECT_EQ(SaveDividendVoucher(session(), again, 1), 1);
    EXPECT_EQ(ledgerRows(), 1);
    EXPECT_EQ(unpaidYears(db(), dividendVouchers(), "000001"), (QStringList{"2008-2009", "2009-2010"}));
    EXPECT_EQ(db().scalar("SELECT Dr_Amt FROM ScrollMast WHERE M_Type = 'DIVD'").toDouble(), 50);

    // Remove restores the years.
    RemoveDividendVoucher(session(), 1);
    EXPECT_EQ(ledgerRows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScrollMast WHERE M_Type = 'DIVD'"), 0);
    EXPECT_EQ(unpaidYears(db(), dividendVouchers(), "000001"), (QStringList{"2008-2009", "2009-2010", "2010-2011"}));
    EXPECT_TRUE(column("000001", "2010-2011", "VouNo").isNull());
}

TEST_P(DividendPayment, RefusalsWriteNothing)
{
    const qint64 first = SaveDividendVoucher(session(), voucher({"2010-2011"}), 0);
    ts->dialogs.messages.clear();
    DividendVoucher settled = voucher({"2010-2011"});
    DividendVoucher paidBefore = voucher({"2007-2008"});
    DividendVoucher twice = voucher({"2009-2010", "2009-2010"});
    DividendVoucher noYear = voucher({"", ""});
    DividendVoucher badHead = voucher({"2009-2010"});
    badHead.payingHead = "NOWHERE";
    DividendVoucher badCheque = voucher({"2009-2010"});
    badCheque.chqNo = "12a";
    DividendVoucher usedNo = voucher({"2009-2010"});
    usedNo.vouNo = first;
    DividendVoucher otherMember = voucher({"2010-2011"});
    otherMember.mno = "000003";
    for (const DividendVoucher& v : {settled, paidBefore, twice, noYear, badHead, badCheque, usedNo, otherMember}) {
        ts->dialogs.messages.clear();
        EXPECT_THROW(SaveDividendVoucher(session(), v, 0), Refused);
        EXPECT_EQ(ts->dialogs.messages.size(), 1);
    }
    EXPECT_EQ(ledgerRows(), 1);

    // The proposed number taken meanwhile gives way to the next.
    DividendVoucher proposed = voucher({"2009-2010"});
    proposed.vouNo = first;
    EXPECT_EQ(SaveDividendVoucher(session(), proposed, 0, first), first + 1);

    // Once its scroll line is authorised, a voucher stays as it is.
    db().exec("UPDATE ScrollMast SET Authorisedstat = 'Y'");
    EXPECT_THROW(RemoveDividendVoucher(session(), first), Refused);
    DividendVoucher change = voucher({"2010-2011"});
    change.vouNo = first;
    EXPECT_THROW(SaveDividendVoucher(session(), change, first), Refused);
    EXPECT_EQ(ledgerRows(), 2);
}

// Two desks paying the same member's dividend at the same moment: the years
// are settled by one voucher, whose rows stand; the other desk is told.
TEST_P(DividendPayment, TwoDesksPayingOneMemberSettleHisYearsOnce)
{
    const TwoDeskOutcome race =
        raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) { SaveDividendVoucher(desk, voucher(), 0); });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 1);
    EXPECT_EQ(race.refusal(), "The dividend of the year 2008-2009 of member 000001 is already settled.");
    EXPECT_EQ(ledgerRows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Mno = '000001' AND VouNo = 1"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE RptMod = 'DIVD'"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(DividendPayment);

} // namespace
} // namespace kovira::test
