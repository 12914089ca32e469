// The closing interest of a deposit by the four methods, the end date's
// rules, the first withdrawal, the commission and the loan on the deposit.

#include "DepositClosingFixture.h"

#include "core/NumberFormat.h"
#include "interest/InterestRuns.h"
#include "platform/Errors.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class DepositClosingInterestTest : public DepositClosingTest {
protected:
    // The closing reckons from the account's record of interest days: an
    // account without a period starts the day after the date it was opened
    // with, written here.
    ClosingInterestInput input(const QString& kind, const QString& acNo, const QDate& closingDate,
                               const QDate& lastInt = QDate(2024, 3, 31), double roi = 12)
    {
        lastInterestDate(kind, acNo, lastInt);
        ClosingInterestInput in;
        in.kind = kind;
        in.acNo = acNo;
        in.closingDate = closingDate;
        in.maturity = QDate(2025, 6, 1);
        in.roi = roi;
        return in;
    }
    void lastInterestDate(const QString& kind, const QString& acNo, const QDate& date)
    {
        const ClosingKindDef* k = closingKind(kind);
        db().exec(QStringLiteral("UPDATE %1 SET LastIntDate = ? WHERE %2 = ?").arg(k->table, k->key),
                  {date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate)), acNo});
    }
};

TEST_P(DepositClosingInterestTest, CommissionRoundsHalvesToTheEvenRupee)
{
    EXPECT_DOUBLE_EQ(ClosingCommission(2, 1025, 0, false), 20);
    EXPECT_DOUBLE_EQ(ClosingCommission(2, 1075, 0, false), 22);
    EXPECT_DOUBLE_EQ(ClosingCommission(1, 5000, 2000, true), 70);
    EXPECT_DOUBLE_EQ(ClosingCommission(1, 5000, 2000, false), 50);
}

TEST_P(DepositClosingInterestTest, TheStandardMethodsEndDateFollowsTheSettings)
{
    struct Case {
        const char* what;
        QDate closingDate;
        QString intType, productDiduct, intAftWith;
        bool withdrawal;
        QDate end;
    };
    const QList<Case> cases{
        {"a monthly product ending on the 10th runs to the 9th", {2024, 6, 10}, "M", "", "Y", false, {2024, 6, 9}},
        {"ending on the 11th stays", {2024, 6, 11}, "M", "", "Y", false, {2024, 6, 11}},
        {"a daily product ending on the 10th stays", {2024, 6, 10}, "D", "", "Y", false, {2024, 6, 10}},
        {"one month back from 31 March", {2024, 3, 31}, "D", "-1", "Y", false, {2024, 2, 29}},
        {"no interest after the first withdrawal", {2024, 6, 12}, "D", "", "N", true, {2024, 6, 5}},
        {"no withdrawal: the end date stands", {2024, 6, 12}, "D", "", "N", false, {2024, 6, 12}},
    };
    collect("000045", QDate(2023, 12, 1), 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM PipgTran WHERE RptMod = 'PIPG'");
        if (c.withdrawal)
            collect("000045", QDate(2024, 6, 5), 0, 100, "W", "PIPG", "PIPG");
        session().PolicyIni.WriteValue("PIPG", "Int_Type", c.intType);
        session().PolicyIni.WriteValue("PIPG", "ProductDiduct", c.productDiduct);
        session().PolicyIni.WriteValue("PIPG", "IntAftWith", c.intAftWith);
        const ClosingInterestResult r =
            CalcClosingInterest(session(), input("PIPG", "000045", c.closingDate, QDate(2023, 11, 30)));
        EXPECT_EQ(r.endDate, c.end);
    }
    // An empty IntAftWith is written back as "Y".
    session().PolicyIni.DeleteKey("PIPG", "IntAftWith");
    CalcClosingInterest(session(), input("PIPG", "000045", QDate(2024, 6, 12), QDate(2023, 11, 30)));
    EXPECT_EQ(session().PolicyIni.GetValue("PIPG", "IntAftWith"), "Y");
}

TEST_P(DepositClosingInterestTest, ADailyDepositEarnsOnItsCollectionRowsAndItsOpeningProduct)
{
    session().PolicyIni.WriteValue("PIPG", "Int_Type", "D");
    collect("000045", QDate(2024, 4, 1), 10000);
    // 10 days of 10000 at 3.65%: 10000 x 10 x 3.65 / 36500 = 10.
    ClosingInterestInput in = input("PIPG", "000045", QDate(2024, 4, 10), QDate(2024, 3, 31), 3.65);
    EXPECT_DOUBLE_EQ(CalcClosingInterest(session(), in).interest, 10);
    // An opening product of 4000 adds a month's interest on it: 4000 x 3.65 / 1200 = 12.17, 12.
    in.openingProduct = 4000;
    const ClosingInterestResult r = CalcClosingInterest(session(), in);
    EXPECT_DOUBLE_EQ(r.interest, 22);
    EXPECT_DOUBLE_EQ(r.totalProduct, 4000);
    EXPECT_DOUBLE_EQ(r.recentProduct, 0);
    // Closed after maturity, the interest runs to the maturity date.
    in.openingProduct = 0;
    in.maturity = QDate(2024, 4, 5);
    EXPECT_EQ(CalcClosingInterest(session(), in).endDate, QDate(2024, 4, 5));
}

TEST_P(DepositClosingInterestTest, WithoutAnInterestMethodTheClosingSaysSoInsteadOfEarningNothing)
{
    collect("000045", QDate(2024, 4, 1), 10000);
    for (const char* kind : {"PIPG", "PIMA"}) {
        SCOPED_TRACE(kind);
        session().PolicyIni.WriteValue(kind, "Int_Type", "");
        ts->dialogs.clear();
        EXPECT_THROW(CalcClosingInterest(session(), input(kind, "000045", QDate(2024, 4, 10), QDate(2024, 3, 31), 3.65)),
                     Refused);
        ASSERT_EQ(ts->dialogs.messages.size(), 1);
        EXPECT_TRUE(ts->dialogs.messages[0].text.contains(QStringLiteral("[%1] Int_Type").arg(kind)));
    }
    // A saving kind without a method reckons monthly, as its interest runs do.
    session().PolicyIni.WriteValue("SAVE", "Int_Type", "");
    EXPECT_EQ(ClosingInterestMethod(session(), "SAVE"), "M");
}

TEST_P(DepositClosingInterestTest, ADailyDepositsClosingEarnsWhatItsInterestRunPaysForTheSamePeriod)
{
    collect("000045", QDate(2024, 4, 1), 10000);
    collect("000045", QDate(2024, 4, 20), 5000);
    db().exec("UPDATE PipdaMas SET Roi = 3.65, LastIntDate = ? WHERE Num = '000045'", {QDate(2024, 3, 31)});
    for (const char* method : {"D", "M"}) {
        SCOPED_TRACE(method);
        session().PolicyIni.WriteValue("PIPG", "Int_Type", method);
        session().PolicyIni.WriteValue("PIPG", "ProductDay", "10");
        db().exec("DELETE FROM All_Inte");
        db().exec("DELETE FROM InterestPeriod");
        db().exec("UPDATE PipdaMas SET LastIntDate = ? WHERE Num = '000045'", {QDate(2024, 3, 31)});
        InterestRunRequest run;
        run.kind = "PIPG";
        run.from = QDate(2024, 4, 1);
        run.upTo = QDate(2024, 5, 31);
        run.intDate = run.upTo;
        run.narration = "Interest";
        CalcInterestRun(session(), run);
        const double paid = value("SELECT SUM(Int_Amt_Cr) FROM All_Inte WHERE AcNo = '000045'").toDouble();
        EXPECT_GT(paid, 0);
        const ClosingInterestResult closing =
            CalcClosingInterest(session(), input("PIPG", "000045", QDate(2024, 5, 31), QDate(2024, 3, 31), 3.65));
        EXPECT_DOUBLE_EQ(closing.interest, paid);
    }
}

TEST_P(DepositClosingInterestTest, TheMonthlyMethodCountsTheWholeMonthsBeforeTheClosingDate)
{
    ledger("PIMA", "000046", QDate(2024, 1, 1), 1000, 0, "MONTHLY DEPOSITS");
    ledger("PIMA", "000046", QDate(2024, 2, 15), 500, 0, "MONTHLY DEPOSITS");
    ledger("PIMA", "000046", QDate(2024, 3, 5), 700, 0, "MONTHLY DEPOSITS");
    // Last interest on 10 January, closed on 15 March: January (1000) and
    // February (1500) count; March does not.
    const ClosingInterestResult r =
        CalcInterestByMonthlyProduct(session(), input("PIMA", "000046", QDate(2024, 3, 15), QDate(2024, 1, 10)));
    EXPECT_DOUBLE_EQ(r.recentProduct, 2500);
    EXPECT_DOUBLE_EQ(r.interest, 25);
}

TEST_P(DepositClosingInterestTest, TheMixedMethodTakesPartMonthsByTheDay)
{
    collect("000045", QDate(2024, 1, 1), 3650);
    db().exec("UPDATE PipdaMas SET Op_DailyProd = 1000 WHERE Num = '000045'");
    // From the 1st: the opening daily product counts and January and
    // February count whole; 10 days of March by the day.
    ClosingInterestInput in = input("PIPG", "000045", QDate(2024, 3, 11), QDate(2024, 1, 1), 12);
    ClosingInterestResult r = CalcInterestByMixedProduct(session(), in);
    EXPECT_DOUBLE_EQ(r.recentProduct, 7300);
    EXPECT_DOUBLE_EQ(r.recentDaily, 1000 + 10 * 3650);
    EXPECT_DOUBLE_EQ(r.interest, 73 + roundHalfEvenWhole(37500 * 12.0 / 36500));
    // From the 20th: the days to the month end by the month-end balance; the
    // opening daily product no longer counts.
    lastInterestDate("PIPG", "000045", QDate(2024, 1, 20));
    r = CalcInterestByMixedProduct(session(), in);
    EXPECT_DOUBLE_EQ(r.recentDaily, 11 * 3650 + 10 * 3650);
    EXPECT_DOUBLE_EQ(r.recentProduct, 3650);
    // A closing on a month's last day counts that month whole, with no day part.
    in.closingDate = QDate(2024, 2, 29);
    r = CalcInterestByMixedProduct(session(), in);
    EXPECT_DOUBLE_EQ(r.recentDaily, 11 * 3650);
    EXPECT_DOUBLE_EQ(r.recentProduct, 3650);
    // A first part month that the end date cuts short stops there.
    in.closingDate = QDate(2024, 1, 25);
    r = CalcInterestByMixedProduct(session(), in);
    EXPECT_DOUBLE_EQ(r.recentDaily, 5 * 3650);
    EXPECT_DOUBLE_EQ(r.recentProduct, 0);
}

TEST_P(DepositClosingInterestTest, TheWeeklyMethodOfAnAccountWithoutRowsIsNothing)
{
    const WeeklyInterest w = CalcInterestByWeeklyProduct(session(), input("PIPG", "000045", QDate(2024, 6, 10)));
    EXPECT_DOUBLE_EQ(w.oldMethod, 0);
    EXPECT_DOUBLE_EQ(w.newMethod, 0);
    EXPECT_DOUBLE_EQ(w.difference, 0);
    collect("000045", QDate(2024, 1, 1), 100);
    collect("000045", QDate(2024, 1, 8), 100);
    const WeeklyInterest v = CalcInterestByWeeklyProduct(session(), input("PIPG", "000045", QDate(2024, 6, 10), {}, 52));
    // Running totals 100 and 200: 52 x 300 / 5200 = 3; weeks: 100 then 51 x 200.
    EXPECT_DOUBLE_EQ(v.oldMethod, 3);
    EXPECT_DOUBLE_EQ(v.newMethod, roundHalfEvenWhole(52.0 * (100 + 100 + 51 * 200) / 5200));
}

TEST_P(DepositClosingInterestTest, AMonthlyDepositsFirstWithdrawalComesFromItsOwnRows)
{
    ledger("PIMA", "000046", QDate(2024, 1, 1), 1000, 0, "MONTHLY DEPOSITS");
    EXPECT_EQ(GetFirstWithdrawalDate(db(), "PIMA", "000046", QDate(2024, 6, 1)), QDate(2024, 6, 1));
    ledger("PIMA", "000046", QDate(2024, 4, 7), 0, 200, "MONTHLY DEPOSITS", "W");
    collect("000046", QDate(2024, 2, 1), 0, 50, "W", "PIPG", "PIPG");
    EXPECT_EQ(GetFirstWithdrawalDate(db(), "PIMA", "000046", QDate(2024, 6, 1)), QDate(2024, 4, 7));
    EXPECT_EQ(GetFirstWithdrawalDate(db(), "PIPG", "000046", QDate(2024, 6, 1)), QDate(2024, 2, 1));
}

TEST_P(DepositClosingInterestTest, ALoanSanctionedAfterItsLastInterestPaysItsFirstMonthApart)
{
    session().PolicyIni.WriteValue("LOAN1", "Int_Type", "M");
    session().PolicyIni.WriteValue("LOAN1", "Dayup15", "1.5");
    session().PolicyIni.WriteValue("LOAN1", "Dayup30", "0.5");
    struct Case {
        QDate sanctioned;
        double interest;
    };
    // 10000 at 12% is 100 a month; closed on 1 April nothing more runs.
    for (const Case& c : {Case{{2024, 3, 10}, 150}, Case{{2024, 3, 15}, 150}, Case{{2024, 3, 16}, 50}}) {
        SCOPED_TRACE(c.sanctioned.toString().toStdString());
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM TranMast");
        addLoan("L00001", "PIPG", "000045", 10000, c.sanctioned, QDate(2024, 3, 9));
        const std::optional<ClosingLoan> loan = LoadDepositLoan(session(), "PIPG", "000045", QDate(2024, 4, 1));
        ASSERT_TRUE(loan);
        EXPECT_EQ(loan->lno, "L00001");
        EXPECT_EQ(loan->section, "LOAN1");
        EXPECT_DOUBLE_EQ(loan->balance, 10000);
        EXPECT_DOUBLE_EQ(loan->interest, c.interest);
    }
    // A loan of the monthly deposit with the same number is not the daily one's.
    EXPECT_FALSE(LoadDepositLoan(session(), "PIMA", "000045", QDate(2024, 4, 1)));
    // A closed loan is no loan on the deposit.
    db().exec("UPDATE LoanMast SET Cl_Dt = ?", {QDate(2024, 3, 31)});
    EXPECT_FALSE(LoadDepositLoan(session(), "PIPG", "000045", QDate(2024, 4, 1)));
}

TEST_P(DepositClosingInterestTest, ALoansOwnRateStandsBeforeItsProducts)
{
    session().PolicyIni.WriteValue("LOAN1", "ROI", "12");
    // 36500 owed for 10 days (1 to 10 April) at 14% = 140; at 12% = 120.
    addLoan("L00001", "PIPG", "000045", 36500, QDate(2024, 3, 1), QDate(2024, 3, 31), 14.0);
    EXPECT_DOUBLE_EQ(LoadDepositLoan(session(), "PIPG", "000045", QDate(2024, 4, 11))->interest, 140);
    db().exec("UPDATE LoanMast SET Roi = NULL");
    EXPECT_DOUBLE_EQ(LoadDepositLoan(session(), "PIPG", "000045", QDate(2024, 4, 11))->interest, 120);
}

KOVIRA_INSTANTIATE_ENGINES(DepositClosingInterestTest);

} // namespace
