// The interest runs of every kind: which accounts, which period, what rows
// and dates they leave, and that a period is never charged twice.

#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "ledger/Interest.h"
#include "loans/LoanReceipts.h"
#include "platform/Errors.h"
#include "support/LostServer.h"

#include <cmath>
#include <map>

namespace kovira::test {
namespace {

// The runs store interest up to the year's end: the books have reached it.
class InterestRuns : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        session().WorkingDate = session().FinYearEnd;
    }

    // The one loan type "Member Loan" under `routine` (its IntCalcType), by
    // daily products at 12 %, its loans and their interest gone.
    void memberLoansBy(const char* routine)
    {
        db().exec("DELETE FROM Lo_Multi");
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM All_Inte");
        loanType(1, "Member Loan", "MEMBER LOAN");
        policy("LOAN1", "IntCalcType", routine);
        policy("LOAN1", "Int_Type", "D");
        policy("LOAN1", "ROI", "12");
        policy("LOAN1", "ProductDay", "10");
        policy("LOAN1", "Inte_Posting", "INTEREST RECEIVED");
    }
    // A split receipt of a loan's interest, in cash.
    // A receipt typed under the number `recNo`, or one with no number.
    void interestReceipt(const QString& lno, const QDate& date, double interest, qint64 recNo = 0)
    {
        LoanReceipt r;
        r.date = date;
        r.lno = lno;
        r.legs[1] = {"", interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.recNo = double(recNo);
        SaveLoanReceipt(session(), r, recNo == 0);
    }
    // The loans' interest rows: "number amount from-to", by number.
    std::string loanInterestRows()
    {
        QStringList list;
        QSqlQuery q = db().query("SELECT AcNo, Int_Amt_Dr, Int_FromDate, Int_UpToDate FROM All_Inte ORDER BY AcNo");
        while (q.next())
            list << QStringLiteral("%1 %2 %3-%4")
                        .arg(q.value(0).toString())
                        .arg(q.value(1).toDouble())
                        .arg(storedDate(q.value(2)).toString("dd/MM"), storedDate(q.value(3)).toString("dd/MM"));
        return list.join("; ").toStdString();
    }
};

const QDate kApr1(2024, 4, 1);
const QDate kSep30(2024, 9, 30);

TEST_P(InterestRuns, SavingRunStoresThePeriodOnceAndMovesTheDates)
{
    // Nine accounts of 10,000 throughout (read from one pass), one opened
    // later with its own rate, one without rows, one closed.
    for (int i = 1; i <= 9; ++i) {
        const QString sno = QStringLiteral("S%1").arg(i, 5, 10, QChar('0'));
        saving(sno, QDate(2020, 1, 1));
        row("SAVE", sno, QDate(2020, 1, 1), 10000, 0);
    }
    saving("S00010", QDate(2024, 6, 15), 12);
    row("SAVE", "S00010", QDate(2024, 6, 15), 5000, 0);
    saving("S00011", QDate(2020, 1, 1));
    saving("S00012", QDate(2020, 1, 1));
    row("SAVE", "S00012", QDate(2020, 1, 1), 10000, 0);
    db().exec("UPDATE SaveMast SET cl_Dt = ? WHERE Sno = 'S00012'", {QDate(2023, 1, 1)});
    reckonedTo(kApr1.addDays(-1));

    const InterestRunOutcome first = run("SAVE", kApr1, kSep30);
    EXPECT_EQ(first.run, "CalcSavingInterest");
    EXPECT_EQ(first.rows, 10);
    EXPECT_EQ(interest("SAVE", "S00001"), 300);
    EXPECT_EQ(interest("SAVE", "S00009"), 300);
    // From the 1st of July (product day 1): three months of 5,000 at 12 %.
    EXPECT_EQ(interest("SAVE", "S00010"), 150);
    EXPECT_EQ(value("SELECT Int_Rate FROM All_Inte WHERE AcNo = 'S00010'").toDouble(), 12);
    EXPECT_EQ(value("SELECT Int_Rate FROM All_Inte WHERE AcNo = 'S00001'").toDouble(), 6);
    EXPECT_EQ(storedDate(value("SELECT Int_FromDate FROM All_Inte WHERE AcNo = 'S00010'")), QDate(2024, 6, 15));
    EXPECT_EQ(storedDate(value("SELECT Int_UpToDate FROM All_Inte WHERE AcNo = 'S00001'")), kSep30);
    EXPECT_TRUE(value("SELECT Int_Year FROM All_Inte WHERE AcNo = 'S00001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo IN ('S00011', 'S00012')"), 0);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), kSep30);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00011"), kSep30);  // nothing earned, date moved
    EXPECT_FALSE(lastIntDate("SaveMast", "Sno", "S00012").isValid());

    // Again: every account calculated (one that earned nothing too) is left
    // out and keeps its date.
    const InterestRunOutcome second = run("SAVE", kApr1, kSep30);
    EXPECT_EQ(second.rows, 0);
    EXPECT_EQ(second.leftOut, 11);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), 10);

    // One posted, the rest removed: a later run that overlaps charges the
    // posted account's days after its period only (October to December),
    // and the others every day since their removed period began.
    InterestPosting p{"SAVE", kSep30, "Interest", {}, {}, {}};
    for (const InterestListRow& r : UnpostedInterest(session(), "SAVE", {}, kSep30))
        if (r.acNo == "S00001")
            p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType, "SAME"};
    ASSERT_EQ(p.lines.size(), 1);
    PostInterest(session(), p);
    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", kSep30), 9);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00002"), QDate(2024, 3, 31));
    const InterestRunOutcome later = run("SAVE", QDate(2024, 7, 1), QDate(2024, 12, 31));
    EXPECT_EQ(later.leftOut, 0);
    // The clerk is told which accounts were charged from before the from
    // date.
    EXPECT_TRUE(InterestRunSummary(later).contains("charged from before the from date")) <<
        InterestRunSummary(later).toStdString();
    EXPECT_FALSE(later.fromEarlierAcNos.contains("S00001"));
    EXPECT_TRUE(later.fromEarlierAcNos.contains("S00002"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'S00001'"), 2);
    EXPECT_EQ(storedDate(value("SELECT MAX(Int_FromDate) FROM All_Inte WHERE AcNo = 'S00001'")), QDate(2024, 10, 1));
    // Three months of 10,300 (its interest posted) at 6 %.
    EXPECT_EQ(value("SELECT Int_Amt_Cr FROM All_Inte WHERE AcNo = 'S00001' AND Int_PDate IS NULL").toDouble(), 155);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), QDate(2024, 12, 31));
    EXPECT_EQ(interest("SAVE", "S00002"), 450);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00002"), QDate(2024, 12, 31));
}

TEST_P(InterestRuns, EachAccountStartsAtTheFromDateOrItsOpeningOrHasNoStart)
{
    saving("S00001", kApr1);               // opened on the first day
    saving("S00002", QDate(2024, 5, 20));  // opened during the period
    saving("S00003", QDate(2020, 1, 1));
    db().exec("UPDATE SaveMast SET Op_Dt = NULL, LastIntDate = ? WHERE Sno = 'S00003'", {QDate(2024, 3, 31)});
    for (const char* sno : {"S00001", "S00002", "S00003"})
        row("SAVE", sno, QDate(2024, 5, 20), 10000, 0);

    const InterestRunOutcome o = run("SAVE", kApr1, kSep30);
    EXPECT_EQ(o.withoutStart, 1);
    EXPECT_EQ(storedDate(value("SELECT Int_FromDate FROM All_Inte WHERE AcNo = 'S00001'")), kApr1);
    EXPECT_EQ(storedDate(value("SELECT Int_FromDate FROM All_Inte WHERE AcNo = 'S00002'")), QDate(2024, 5, 20));
    EXPECT_EQ(interest("SAVE", "S00002"), 200);  // June to September
    EXPECT_EQ(interest("SAVE", "S00001"), interest("SAVE", "S00002"));
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), kSep30);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00002"), kSep30);
    // Without an opening date: no row, and its date as it was (emptied, its
    // days covered would be charged again).
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'S00003'"), 0);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00003"), QDate(2024, 3, 31));
}

TEST_P(InterestRuns, DepositKindsDifferAsTheirSettingsSay)
{
    policy("CSAV", "Int_Type", "M");
    policy("CSAV", "ROI", "6");
    policy("CSAV", "SavePosting", "COMPULSORY SAVING");
    saving("C00001", QDate(2020, 1, 1), 0, "CsavMast", "CsNo");
    row("CSAV", "C00001", QDate(2020, 1, 1), 10000, 0);
    reckonedTo(kApr1.addDays(-1), "CsavMast");
    run("CSAV", kApr1, QDate(2025, 3, 31));
    EXPECT_EQ(interest("CSAV", "C00001"), 600);
    EXPECT_EQ(value("SELECT Int_Year FROM All_Inte WHERE Int_Type = 'CSAV'").toString(), "2024-2025");
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE Int_Type = 'CSAV'").toString(), "COMPULSORY SAVING");

    // Without a method a monthly deposit's run is refused by the key, and
    // nothing is stored or moved; with one, the period is earned.
    policy("PIMA", "ROI", "6");
    policy("PIMA", "MonthlyPosting", "MONTHLY DEPOSIT");
    saving("000001", QDate(2020, 1, 1), 0, "PimaMast", "Num");
    db().exec("UPDATE PimaMast SET LastIntDate = ?", {QDate(2024, 3, 31)});
    row("PIMA", "000001", QDate(2020, 1, 1), 10000, 0);
    ts->dialogs.clear();
    EXPECT_THROW(run("PIMA", kApr1, kSep30), Refused);
    EXPECT_TRUE(shown("Policy.ini [PIMA] Int_Type is empty"));
    EXPECT_TRUE(shown("Tools > Database Utility > Set Data Source"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'PIMA'"), 0);
    EXPECT_EQ(lastIntDate("PimaMast", "Num", "000001"), QDate(2024, 3, 31));
    policy("PIMA", "Int_Type", "M");
    EXPECT_EQ(run("PIMA", kApr1, kSep30).rows, 1);
    EXPECT_EQ(interest("PIMA", "000001"), 300);
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE Int_Type = 'PIMA'").toString(), "MONTHLY DEPOSIT");
    EXPECT_EQ(lastIntDate("PimaMast", "Num", "000001"), kSep30);
}

TEST_P(InterestRuns, DailyDepositsEarnOnTheirCollectionRows)
{
    policy("PIPG", "Int_Type", "M");
    policy("PIPG", "ROI", "6");
    policy("PIPG", "DailyPosting", "DAILY DEPOSIT");
    policy("PIPG", "Inte_Posting", "INTEREST PAID");
    saving("000001", QDate(2020, 1, 1), 0, "PipdaMas", "Num");
    db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt) "
              "VALUES ('PIPG', '000001', ?, '**', 1000, 0)",
              {QDate(2020, 1, 1)});
    reckonedTo(kApr1.addDays(-1), "PipdaMas");
    EXPECT_EQ(InterestRunFor(session(), "PIPG", {}), "CalcDailyDepositInterest");
    run("PIPG", kApr1, kSep30);
    EXPECT_EQ(interest("PIPG", "000001"), 30);
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE Int_Type = 'PIPG'").toString(), "DAILY DEPOSIT");

    // On the opening product: 1,000 rupee-months alone at 12 %.
    policy("PIPG", "ProductType", "L");
    saving("000002", QDate(2020, 1, 1), 12, "PipdaMas", "Num");
    db().exec("UPDATE PipdaMas SET Op_Prod = 1000 WHERE Num = '000002'");
    reckonedTo(QDate(2024, 9, 30), "PipdaMas");
    const InterestRunOutcome o = run("PIPG", QDate(2024, 10, 1), QDate(2024, 10, 1));
    EXPECT_EQ(o.run, "CalcDailyDepositOpeningInterest");
    EXPECT_EQ(interest("PIPG", "000002"), 10);
    EXPECT_EQ(lastIntDate("PipdaMas", "Num", "000002"), QDate(2024, 10, 1));
    // Opened late in the up-to month: its first part month stops at the up-to date.
    saving("000003", QDate(2024, 11, 20), 12, "PipdaMas", "Num");
    db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt) "
              "VALUES ('PIPG', '000003', ?, 'D', 36500, 0)",
              {QDate(2024, 11, 20)});
    db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt) "
              "VALUES ('PIPG', '000003', ?, 'D', 36500, 0)",
              {QDate(2024, 11, 28)});
    run("PIPG", QDate(2024, 11, 1), QDate(2024, 11, 25));
    // 36,500 for 5 days (20th to 25th, end minus start) at 12 %: 60, not the month-end balance.
    EXPECT_EQ(interest("PIPG", "000003"), 60);
}

TEST_P(InterestRuns, LoansPartMonthAndPenalRate)
{
    loanType(1, "Member Loan", "MEMBER LOAN");
    policy("LOAN1", "Int_Type", "M");
    policy("LOAN1", "ROI", "10");
    policy("LOAN1", "Dayup15", "1");
    policy("LOAN1", "Dayup30", "0.5");
    policy("LOAN1", "Inte_Posting", "INTEREST RECEIVED");
    loan("L00001", "Member Loan", QDate(2024, 6, 15), 1500, 0);
    loan("L00002", "Member Loan", QDate(2024, 6, 16), 1500, 0);
    loan("L00003", "Member Loan", QDate(2024, 6, 10), 1500, 0);
    db().exec("UPDATE LoanMast SET IntLock = 'Y', LastIntDate = ? WHERE Lno = 'L00003'", {QDate(2024, 5, 31)});
    const InterestRunOutcome o = run("LOAN", kApr1, QDate(2024, 6, 30), "Member Loan");
    EXPECT_EQ(o.run, "CalcLoanInterest");
    EXPECT_EQ(interest("LOAN", "L00001", "Int_Amt_Dr"), 12);
    EXPECT_EQ(interest("LOAN", "L00002", "Int_Amt_Dr"), 6);
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE AcNo = 'L00001'").toString(), "MEMBER LOAN");
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "L00001"), QDate(2024, 6, 30));
    // A locked loan is left out and keeps its date.
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'L00003'"), 0);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "L00003"), QDate(2024, 5, 31));

    // No instalment by the 10th: 2 points more, the row keeps the base rate.
    loanType(2, "Gold Loan");
    policy("LOAN2", "Int_Type", "D");
    policy("LOAN2", "ROI", "12");
    policy("LOAN2", "LoanPosting", "MEMBER LOAN");
    policy("LOAN2", "DuePenTag", "Y");
    policy("LOAN2", "DuePenPlusPer", "2");
    loan("G00001", "Gold Loan", QDate(2024, 1, 1), 10000, 0, QDate(2024, 2, 1), 1000);
    loan("G00002", "Gold Loan", QDate(2024, 1, 1), 10000, 0, QDate(2024, 2, 1), 1000);
    row("LOAN", "G00002", QDate(2024, 3, 5), 1000, 0, "D");
    const QDate mar1(2024, 3, 1), mar31(2024, 3, 31);
    chargedTo(mar1.addDays(-1));
    run("LOAN", mar1, mar31, "Gold Loan");
    EXPECT_EQ(interest("LOAN", "G00001", "Int_Amt_Dr"), 119);  // 10,000 x 31 days at 14 %
    EXPECT_EQ(value("SELECT Int_Rate FROM All_Inte WHERE AcNo = 'G00001'").toDouble(), 12);
    // Paid on the 5th: 12 %, 10,000 for 4 days and 9,000 for 27.
    EXPECT_EQ(interest("LOAN", "G00002", "Int_Amt_Dr"), 93);
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE AcNo = 'G00001'").toString(), "MEMBER LOAN");
}

TEST_P(InterestRuns, ALoanSanctionedInThePeriodIsChargedAloneAsAmongMany)
{
    // The same loan sanctioned in the period, once alone in its type and
    // once among nine older loans (read from one pass over the type): its
    // products start after its sanction month either way.
    for (const auto& [code, type] : {std::pair{1, "Alone"}, std::pair{2, "Among"}}) {
        const QString section = QStringLiteral("LOAN%1").arg(code);
        loanType(code, type, "MEMBER LOAN");
        policy(section, "Int_Type", "M");
        policy(section, "ROI", "12");
        policy(section, "ProductDay", "10");
        policy(section, "Dayup15", "1");
        policy(section, "Inte_Posting", "INTEREST RECEIVED");
    }
    const QDate sanctioned(2024, 6, 5);
    for (const char* lno : {"A00001", "B00001"}) {
        loan(lno, lno[0] == 'A' ? "Alone" : "Among", sanctioned, 20000, 0);
        row("LOAN", lno, QDate(2024, 8, 20), 5000, 0);
    }
    for (int i = 2; i <= 10; ++i)
        loan(QStringLiteral("B%1").arg(i, 5, 10, QChar('0')), "Among", QDate(2023, 1, 1), 10000, 0);
    const QDate dec31(2024, 12, 31);
    chargedTo(kApr1.addDays(-1));
    run("LOAN", kApr1, dec31, "Alone");
    run("LOAN", kApr1, dec31, "Among");
    const double alone = interest("LOAN", "A00001", "Int_Amt_Dr");
    EXPECT_GT(alone, 0);
    EXPECT_EQ(interest("LOAN", "B00001", "Int_Amt_Dr"), alone);
    EXPECT_EQ(interest("LOAN", "B00002", "Int_Amt_Dr"), 900);  // 10,000 for nine months at 12 %
}

TEST_P(InterestRuns, EveryLoanTypeInOneRunAsEachTypeAlone)
{
    // Types that differ in mode, rate, product day, heads and routine (two
    // sharing a mode and a product day, so one pass serves both): run
    // together they leave the rows (in the same order) and the dates that
    // each type's own run leaves.
    const struct {
        int code;
        const char* name;
        const char* mode;
        const char* rate;
        const char* productDay;
        int loans;
    } types[] = {{1, "Daily Loan", "D", "12", "", 10},
                 {2, "Monthly Loan", "M", "10", "10", 9},
                 {3, "Mixed Loan", "DMD", "14", "5", 3},
                 {4, "Flat Loan", "M", "9", "", 2},
                 {5, "Second Daily Loan", "D", "13", "", 2}};
    for (const auto& t : types) {
        const QString section = QStringLiteral("LOAN%1").arg(t.code);
        loanType(t.code, t.name, t.code == 2 ? "MEMBER LOAN" : "");
        policy(section, "Int_Type", t.mode);
        policy(section, "ROI", t.rate);
        policy(section, "ProductDay", t.productDay);
        policy(section, "Dayup15", "1");
        policy(section, "Dayup30", "0.5");
        policy(section, "LoanPosting", "MEMBER LOAN");
        policy(section, "Inte_Posting", QStringLiteral("INTEREST RECEIVED %1").arg(t.code));
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'INCOME')",
                  {QStringLiteral("INTEREST RECEIVED %1").arg(t.code)});
        for (int i = 1; i <= t.loans; ++i) {
            const QString lno = QStringLiteral("%1%2").arg(t.code).arg(i, 5, 10, QChar('0'));
            // Every third loan sanctioned in the period, the rest before it;
            // every other loan at a rate of its own.
            const QDate sanctioned = i % 3 == 0 ? QDate(2024, 4 + i, 5 + i) : QDate(2023, i, 10);
            loan(lno, t.name, sanctioned, 10000.0 * i, i % 2 == 0 ? 11 : 0);
            row("LOAN", lno, QDate(2024, 8, 20), 500.0 * i, 0);
        }
    }
    policy("LOAN4", "IntCalcType", "FIX");
    db().exec("UPDATE LoanMast SET IntLock = 'Y', LastIntDate = ? WHERE Lno = '100002'", {QDate(2024, 5, 31)});
    // One loan's interest is reckoned to the up-to date already.
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = '200001'", {QDate(2024, 12, 31)});

    const QStringList names{"Daily Loan", "Monthly Loan", "Mixed Loan", "Flat Loan", "Second Daily Loan"};
    const QDate upTo(2024, 12, 31);
    const auto written = [&] {
        QStringList rows;
        QSqlQuery q = db().query("SELECT AcNo, Int_Amt_Dr, Int_Rate, Int_OtherAc, Int_InterestAc, Int_FromDate, "
                                 "Int_UpToDate, Int_Date, Int_Detail FROM All_Inte ORDER BY TnkNo");
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < 9; ++c)
                values << q.value(c).toString();
            rows << values.join(u'|');
        }
        QSqlQuery d = db().query("SELECT Lno, LastIntDate FROM LoanMast ORDER BY Lno");
        while (d.next())
            rows << d.value(0).toString() + "|" + storedDate(d.value(1)).toString(Qt::ISODate);
        return rows.join(u'\n').toStdString();
    };
    std::string alone;
    QList<InterestRunOutcome> aloneOutcomes;
    {
        Transaction t(db());
        for (const QString& type : names)
            aloneOutcomes << run("LOAN", kApr1, upTo, type);
        alone = written();
    }
    InterestRunRequest r;
    r.from = kApr1;
    r.upTo = upTo;
    r.intDate = upTo;
    r.narration = QStringLiteral("Interest");
    // A type named twice runs once.
    const QList<InterestRunOutcome> together =
        CalcLoanInterestRuns(session(), r, names + QStringList{"daily loan"});
    EXPECT_EQ(written(), alone);
    ASSERT_EQ(together.size(), aloneOutcomes.size());
    for (qsizetype i = 0; i < together.size(); ++i) {
        EXPECT_EQ(together[i].run, aloneOutcomes[i].run) << i;
        EXPECT_EQ(together[i].accounts, aloneOutcomes[i].accounts) << i;
        EXPECT_EQ(together[i].rows, aloneOutcomes[i].rows) << i;
        EXPECT_EQ(together[i].leftOut, aloneOutcomes[i].leftOut) << i;
    }
    EXPECT_EQ(together[1].leftOut, 1);
    EXPECT_EQ(together[3].run, "CalcLoanInterestFixed");
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "100002"), QDate(2024, 5, 31));
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "100001"), upTo);

    // An unknown type among them changes nothing.
    const std::string before = written();
    EXPECT_THROW(CalcLoanInterestRuns(session(), r, {"Daily Loan", "No Such Loan"}), Refused);
    EXPECT_EQ(written(), before);
}

TEST_P(InterestRuns, EachLoanTypeRunAfterAnotherChargesItsOwnLoansAsTheRunOfEveryType)
{
    // Two daily types of ten loans each (enough to be read from one pass
    // over the type's loans), the second run after the first has moved its
    // loans' dates in the same transaction, as the calculation screen runs
    // them one after another: each loan is charged what its own rows come
    // to, and the run of both types at once charges the same. The
    // repayments are stored under the loan number in lower case.
    const struct {
        int code;
        const char* name;
        const char* prefix;
        double rate;
    } types[] = {{1, "Gold Loan", "G", 12}, {2, "Housing Loan", "H", 9}};
    std::map<QString, double> owed;  // by loan number: the interest of 1 April to 30 June
    for (const auto& t : types) {
        const QString section = QStringLiteral("LOAN%1").arg(t.code);
        loanType(t.code, t.name, "MEMBER LOAN");
        policy(section, "Int_Type", "D");
        policy(section, "ROI", QString::number(t.rate));
        policy(section, "Inte_Posting", "INTEREST RECEIVED");
        for (int i = 1; i <= 10; ++i) {
            const QString lno = QStringLiteral("%1%2").arg(QLatin1String(t.prefix)).arg(i, 5, 10, QChar('0'));
            const double amount = 10000.0 * i;
            const double rate = i == 3 ? 11 : t.rate;
            loan(lno, t.name, QDate(2023, 1, 10), amount, i == 3 ? 11 : 0);
            // Owed the whole amount 91 days; with 1,000 repaid on 16 May, 45
            // days, then 46 days 1,000 less.
            double product = amount * 91;
            if (i % 2 == 0) {
                row("LOAN", lno.toLower(), QDate(2024, 5, 16), 1000, 0);
                product = amount * 45 + (amount - 1000) * 46;
            }
            owed[lno] = std::floor(product * rate / 36500 + 0.5);
        }
    }
    chargedTo(QDate(2024, 3, 31));
    const QDate jun30(2024, 6, 30);
    const auto charged = [&](const char* how) {
        for (const auto& [lno, want] : owed) {
            EXPECT_EQ(interest("LOAN", lno, "Int_Amt_Dr"), want) << how << " " << lno.toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_FromDate = ? AND Int_UpToDate = ?",
                            {lno, kApr1, jun30}),
                      1)
                << how << " " << lno.toStdString();
            EXPECT_EQ(lastIntDate("LoanMast", "Lno", lno), jun30) << how << " " << lno.toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), qint64(owed.size())) << how;
    };
    {
        Transaction t(db());
        for (const auto& type : types)
            EXPECT_EQ(run("LOAN", kApr1, jun30, type.name).rows, 10);
        charged("type by type");
    }
    {
        Transaction t(db());
        InterestRunRequest r;
        r.from = kApr1;
        r.upTo = jun30;
        r.intDate = jun30;
        r.narration = QStringLiteral("Interest");
        CalcLoanInterestRuns(session(), r, {"Gold Loan", "Housing Loan"});
        charged("every type at once");
    }
}

TEST_P(InterestRuns, FlatAndNoticeLoanRuns)
{
    loanType(1, "Other");
    loanType(3, "Flat Loan", "MEMBER LOAN");
    loanType(7, "Notice Loan", "MEMBER LOAN");
    // The section follows the product's code, not its place in the list.
    policy("LOAN2", "IntCalcType", "jox");
    policy("LOAN3", "IntCalcType", "fix");
    policy("LOAN3", "Int_Type", "M");
    policy("LOAN3", "ROI", "12");
    policy("LOAN3", "Dayup15", "1");
    policy("LOAN3", "Dayup30", "0.5");
    policy("LOAN7", "IntCalcType", "JOX");
    policy("LOAN7", "ROI", "12");
    policy("LOAN7", "ProductDay", "10");
    EXPECT_EQ(InterestRunFor(session(), "LOAN", "Flat Loan"), "CalcLoanInterestFixed");
    EXPECT_EQ(InterestRunFor(session(), "LOAN", "Notice Loan"), "CalcLoanInterestWithNotices");
    EXPECT_EQ(InterestRunFor(session(), "LOAN", "Other"), "CalcLoanInterest");

    loan("F00001", "Flat Loan", QDate(2024, 1, 15), 12000, 0);
    loan("F00002", "Flat Loan", QDate(2024, 6, 10), 12000, 0);
    row("LOAN", "F00001", QDate(2024, 8, 1), 6000, 0);  // repayments change nothing
    chargedTo(kApr1.addDays(-1));
    run("LOAN", kApr1, QDate(2025, 3, 31), "Flat Loan");
    EXPECT_EQ(interest("LOAN", "F00001", "Int_Amt_Dr"), 1440);
    EXPECT_EQ(interest("LOAN", "F00002", "Int_Amt_Dr"), 1200);

    // A notice pass from 1 to 15 March stops at the 15th.
    loan("N00001", "Notice Loan", QDate(2024, 1, 1), 10000, 0);
    chargedTo(QDate(2025, 2, 28));
    run("LOAN", QDate(2025, 3, 1), QDate(2025, 3, 15), "Notice Loan");
    EXPECT_EQ(interest("LOAN", "N00001", "Int_Amt_Dr"), 49);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "N00001"), QDate(2025, 3, 15));
}

// A split receipt on 2 June took a loan's interest since 10 April: a run of
// June charges it from the 3rd, a loan whose receipt took its interest past
// the period is not charged and keeps its date, and the run gives the same
// rows run again and after its rows were removed.
TEST_P(InterestRuns, ALoanRunChargesFromTheDayAfterTheInterestAReceiptTook)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    for (const char* routine : {"", "JOX"}) {
        SCOPED_TRACE(*routine ? routine : "ordinary");
        memberLoansBy(routine);
        // 36,500 at 12 %: 12 a day.
        const QString within = *routine ? "N00001" : "L00001", after = *routine ? "N00002" : "L00002";
        for (const QString& lno : {within, after}) {
            loan(lno, "Member Loan", QDate(2024, 1, 1), 36500, 0);
            db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?", {QDate(2024, 4, 10), lno});
        }
        interestReceipt(within, QDate(2024, 6, 2), 636);
        interestReceipt(after, QDate(2024, 7, 5), 1032);

        const QDate jun1(2024, 6, 1), jun30(2024, 6, 30);
        const std::string charged = (within + " 336 03/06-30/06").toStdString();  // 28 days
        run("LOAN", jun1, jun30, "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", within), jun30);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", after), QDate(2024, 7, 5));

        run("LOAN", jun1, jun30, "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        RemoveUnpostedInterest(session(), "LOAN", jun30);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", within), QDate(2024, 6, 2));
        run("LOAN", jun1, jun30, "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", within), jun30);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", after), QDate(2024, 7, 5));
    }
}

// Three loans last charged to 31 March and a fourth whose receipt took its
// interest to 15 April: a run of 3 to 30 June charges each from the day
// after its last charge, so that 1 April to 2 June (233, 621 and 932 of the
// three, 1,786 in all) is not lost. Run again, or run over the days it
// charged, it writes nothing more.
TEST_P(InterestRuns, ALoanRunChargesEveryDaySinceTheLoansLastInterestDate)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    for (const char* routine : {"", "JOX"}) {
        SCOPED_TRACE(*routine ? routine : "ordinary");
        memberLoansBy(routine);
        const QString p = *routine ? "N" : "L";
        const QString l1 = p + "00001", l2 = p + "00002", l3 = p + "00003", l4 = p + "00004";
        loan(l1, "Member Loan", QDate(2023, 1, 1), 10000, 13.5);
        loan(l2, "Member Loan", QDate(2023, 1, 1), 30000, 12);
        loan(l3, "Member Loan", QDate(2023, 1, 1), 45000, 12);
        loan(l4, "Member Loan", QDate(2023, 1, 1), 36500, 12);  // 12 a day
        db().exec("UPDATE LoanMast SET LastIntDate = ?", {QDate(2024, 3, 31)});
        interestReceipt(l4, QDate(2024, 4, 15), 180);
        ASSERT_EQ(lastIntDate("LoanMast", "Lno", l4), QDate(2024, 4, 15));
        // What the three owe for 1 April to 2 June, 63 days.
        const QDate jun3(2024, 6, 3), jun30(2024, 6, 30);
        EXPECT_EQ(LoanInterestToDate(session(), l1, jun3), 233);
        EXPECT_EQ(LoanInterestToDate(session(), l2, jun3), 621);
        EXPECT_EQ(LoanInterestToDate(session(), l3, jun3), 932);

        // 1 April to 30 June, 91 days: 10,000 at 13.5 % 336.58; 30,000 at
        // 12 % 897.53; 45,000 at 12 % 1,346.30 (the notice run rounds each
        // month: 444 + 459 + 444). 16 April to 30 June, 76 days at 12 a day.
        const std::string charged = QStringLiteral("%1 337 01/04-30/06; %2 898 01/04-30/06; %3 %4 01/04-30/06; "
                                                   "%5 912 16/04-30/06")
                                        .arg(l1, l2, l3, *routine ? "1347" : "1346", l4)
                                        .toStdString();
        run("LOAN", jun3, jun30, "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        for (const QString& lno : {l1, l2, l3, l4})
            EXPECT_EQ(lastIntDate("LoanMast", "Lno", lno), jun30);
        run("LOAN", jun3, jun30, "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        run("LOAN", kApr1, QDate(2024, 6, 2), "Member Loan");
        EXPECT_EQ(loanInterestRows(), charged);
        // Removed, the run's rows give the loans their dates back.
        RemoveUnpostedInterest(session(), "LOAN", jun30);
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", l1), QDate(2024, 3, 31));
        EXPECT_EQ(lastIntDate("LoanMast", "Lno", l4), QDate(2024, 4, 15));
    }
}

TEST_P(InterestRuns, NoticeRunChargesTwoPointsMoreForThreeInstalmentsDue)
{
    loanType(1, "Notice Loan", "MEMBER LOAN");
    policy("LOAN1", "IntCalcType", "JOX");
    policy("LOAN1", "ROI", "12");
    policy("LOAN1", "ProductDay", "10");
    // Instalments of 1,000 from October; none paid by the 10th of January: 4 due.
    // The dues count the loans of members only.
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    loan("N00001", "Notice Loan", QDate(2024, 9, 1), 36500, 0, QDate(2024, 10, 1), 1000);
    loan("N00002", "Notice Loan", QDate(2024, 9, 1), 36500, 0, QDate(2024, 12, 1), 1000);
    chargedTo(QDate(2024, 12, 31));
    run("LOAN", QDate(2025, 1, 1), QDate(2025, 1, 31), "Notice Loan");
    EXPECT_EQ(interest("LOAN", "N00001", "Int_Amt_Dr"), 434);  // 36,500 x 31 days at 14 %
    EXPECT_EQ(interest("LOAN", "N00002", "Int_Amt_Dr"), 372);  // 2 due: 12 %
    EXPECT_EQ(value("SELECT Int_Rate FROM All_Inte WHERE AcNo = 'N00001'").toDouble(), 12);
}

TEST_P(InterestRuns, NoticeRunStopsWhenTheDuesCannotBeWorkedOut)
{
    loanType(1, "Notice Loan", "MEMBER LOAN");
    policy("LOAN1", "IntCalcType", "JOX");
    policy("LOAN1", "ROI", "12");
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    loan("N00001", "Notice Loan", QDate(2024, 9, 1), 36500, 0, QDate(2024, 10, 1), 1000);
    // The dues read the Gujarati names: without the table the due run fails.
    db().exec(GetParam() == Engine::SQLite ? "DROP TABLE GujaratiName" : "DROP TABLE GujaratiName CASCADE");
    EXPECT_THROW(run("LOAN", QDate(2025, 1, 1), QDate(2025, 1, 31), "Notice Loan"), Refused);
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(ts->dialogs.errors.first().procedure, "CalcInstDue");
    EXPECT_EQ(value("SELECT COUNT(*) FROM All_Inte").toInt(), 0);
    EXPECT_FALSE(lastIntDate("LoanMast", "Lno", "N00001").isValid());
}

TEST_P(InterestRuns, UnknownLoanTypeChangesNothing)
{
    loanType(1, "Member Loan");
    loan("L00001", "Member Loan", QDate(2020, 1, 1), 1500, 10);
    EXPECT_THROW(run("LOAN", kApr1, kSep30, "No Such Loan"), Refused);
    EXPECT_TRUE(shown("Unknown Loan Type can not Calculate, Process aborted"));
    EXPECT_FALSE(lastIntDate("LoanMast", "Lno", "L00001").isValid());
    // None chosen: the field is named, and where a type is chosen and made.
    ts->dialogs.clear();
    EXPECT_THROW(run("LOAN", kApr1, kSep30, ""), Refused);
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages.first().text.toStdString(),
              "Loan Type is empty: choose the loan type to calculate from the Loan Type list (loan types are set up "
              "in Masters > Common Masters > Multiple Loan Master). Nothing was calculated.");
    EXPECT_FALSE(lastIntDate("LoanMast", "Lno", "L00001").isValid());
}

TEST_P(InterestRuns, FixedDepositsAndPensions)
{
    policy("FIXD", "Int_Type", "D");
    policy("FIXD", "Simple", "FIXED DEPOSIT");
    policy("FIXD", "Monthly Pension Scheme", "PENSION DEPOSIT");
    policy("FIXD", "Inte_Posting", "INTEREST PAID");
    const auto deposit = [&](const QString& no, const QString& scheme, const QDate& made, const QDate& matures,
                             double amount, double roi, double monthly = 0) {
        db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, Matu_Date, Fd_Amt, Roi, Mont_Amt, TransferTo, TrAcNo) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'SAVE', 'S00001')",
                  {no, scheme, made, matures, amount, roi, monthly});
        row("FIXD", no, made, amount, 0);
    };
    // A simple deposit maturing inside the period earns up to its maturity.
    deposit("000001", "Simple", QDate(2023, 1, 1), QDate(2024, 4, 30), 36500, 10);
    reckonedTo(kApr1.addDays(-1), "FDMaster", "Fd_Date");
    run("FIXD", kApr1, kSep30, "Simple");
    EXPECT_EQ(interest("FIXD", "000001"), 300);  // 30 days of 36,500 at 10 %
    EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", "000001"), QDate(2024, 4, 30));
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE AcNo = '000001'").toString(), "FIXED DEPOSIT");
    EXPECT_EQ(value("SELECT Int_TrType FROM All_Inte WHERE AcNo = '000001'").toString(), "");

    // Pensions: a part period pays simple interest, a whole one its amount.
    deposit("000002", "Monthly Pension Scheme", QDate(2024, 6, 1), QDate(2030, 6, 1), 100000, 9, 750);
    deposit("000003", "Monthly Pension Scheme", QDate(2023, 1, 1), QDate(2030, 1, 1), 100000, 9, 750);
    reckonedTo(kApr1.addDays(-1), "FDMaster", "Fd_Date");
    const InterestRunOutcome o = run("FIXD", kApr1, QDate(2024, 6, 30), "Monthly Pension Scheme");
    EXPECT_EQ(o.run, "CalcFdPensionInterest");
    EXPECT_EQ(interest("FIXD", "000002"), 740);
    EXPECT_EQ(interest("FIXD", "000003"), 750);
    EXPECT_EQ(value("SELECT Int_TrAcNo FROM All_Inte WHERE AcNo = '000002'").toString(), "S00001");
    EXPECT_EQ(value("SELECT Int_TrType FROM All_Inte WHERE AcNo = '000002'").toString(), "SAVE");
    EXPECT_EQ(value("SELECT Int_OtherAc FROM All_Inte WHERE AcNo = '000002'").toString(), "PENSION DEPOSIT");
    EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", "000002"), QDate(2024, 6, 30));
}

TEST_P(InterestRuns, AFixedDepositSchemesDatesMoveTogether)
{
    policy("FIXD", "Int_Type", "D");
    policy("FIXD", "Simple", "FIXED DEPOSIT");
    policy("FIXD", "Inte_Posting", "INTEREST PAID");
    const auto deposit = [&](const QString& no, const QString& scheme, const QDate& made, const QDate& matures) {
        db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, Matu_Date, Fd_Amt, Roi, LastIntDate) "
                  "VALUES (?, ?, ?, ?, 36500, 10, ?)",
                  {no, scheme, made, dateParam(matures), QDate(2020, 1, 1)});
        row("FIXD", no, made, 36500, 0);
    };
    deposit("000001", "Simple", QDate(2023, 1, 1), QDate(2024, 4, 30));  // matures in the period
    deposit("000002", "Simple", QDate(2023, 1, 1), QDate());
    deposit("000003", "Simple", QDate(2024, 5, 11), QDate(2026, 1, 1));  // made in the period
    deposit("000004", "Simple", QDate(2024, 10, 15), QDate());            // made after it
    deposit("000005", "Re-Invest - 1", QDate(2023, 1, 1), QDate());      // another scheme
    deposit("000006", "Simple", QDate(2023, 1, 1), QDate());
    db().exec("UPDATE FDMaster SET Cl_Dt = ? WHERE FdrNo = '000006'", {QDate(2024, 3, 1)});
    run("FIXD", kApr1, kSep30, "Simple");
    const struct {
        const char* fdrNo;
        QDate date;
        double interest;
    } expected[] = {// Reckoned to 2020, before they were made: every day since they
                    // were made is charged, 10 a day (486 and 639 days).
                    {"000001", QDate(2024, 4, 30), 4860},
                    {"000002", kSep30, 6390},
                    {"000003", kSep30, 1430},
                    // Made after the period, of another scheme, closed: untouched.
                    {"000004", QDate(2020, 1, 1), 0},
                    {"000005", QDate(2020, 1, 1), 0},
                    {"000006", QDate(2020, 1, 1), 0}};
    for (const auto& e : expected) {
        EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", e.fdrNo), e.date) << e.fdrNo;
        EXPECT_EQ(interest("FIXD", e.fdrNo), e.interest) << e.fdrNo;
    }

    // Run again with one deposit more: those whose period is stored keep
    // their dates.
    deposit("000007", "Simple", QDate(2024, 2, 1), QDate());
    const InterestRunOutcome again = run("FIXD", kApr1, kSep30, "Simple");
    EXPECT_EQ(again.leftOut, 3);
    EXPECT_EQ(again.rows, 1);
    EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", "000002"), kSep30);
    EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", "000001"), QDate(2024, 4, 30));
    EXPECT_EQ(lastIntDate("FDMaster", "FdrNo", "000007"), kSep30);
    EXPECT_EQ(interest("FIXD", "000007"), 2430);
}

TEST_P(InterestRuns, NidhiRunOverTheMembers)
{
    policy("NIDH", "Int_Type", "M");
    policy("NIDH", "ROI", "6");
    policy("NIDH", "SavePosting", "NIDHI FUND");
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    db().exec("INSERT INTO MMMember (Mno, Name, cl_Dt) VALUES ('000002', 'Suresh', ?)", {QDate(2023, 1, 1)});
    row("NIDH", "000001", QDate(2020, 1, 1), 10000, 0);
    row("NIDH", "000002", QDate(2020, 1, 1), 10000, 0);
    run("NIDH", kApr1, kSep30);
    EXPECT_EQ(interest("NIDH", "000001"), 300);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = '000002'"), 0);
    EXPECT_EQ(run("NIDH", kApr1, kSep30).leftOut, 1);
}

// Every run kind over accounts on each side of 0: a deposit in debit earns
// nothing, a loan in credit (overpaid) is charged nothing, and an account
// that crosses 0 on 1 July counts only its days on its own side. 36,500 at
// 10 % is 10 a day: 183 days from 1 April to 30 September, 91 to 30 June.
TEST_P(InterestRuns, NoKindEarnsOrChargesInterestOnTheWrongSideOfABalance)
{
    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    const QDate jul1(2024, 7, 1), opened(2020, 1, 1);
    struct Kind {
        const char* kind;
        const char* table;   // the master, empty for the nidhi of the members
        const char* key;
        const char* product;
    };
    const QList<Kind> kinds{{"SAVE", "SaveMast", "Sno", ""},    {"CSAV", "CsavMast", "CsNo", ""},
                            {"OMSV", "OMSaveMast", "Sno", ""},  {"DSAV", "DSaveMast", "Sno", ""},
                            {"PIMA", "PimaMast", "Num", ""},    {"PIPG", "PipdaMas", "Num", ""},
                            {"NIDH", "", "Mno", ""},            {"FIXD", "FDMaster", "FdrNo", "Simple"},
                            {"LOAN", "LoanMast", "Lno", "Member Loan"}, {"LOAN", "LoanMast", "Lno", "Notice Loan"}};
    loanType(1, "Member Loan", "MEMBER LOAN");
    loanType(2, "Notice Loan", "MEMBER LOAN");
    policy("LOAN2", "IntCalcType", "JOX");
    policy("LOAN2", "ProductDay", "10");
    for (const char* section : {"SAVE", "CSAV", "OMSV", "DSAV", "PIMA", "PIPG", "NIDH", "FIXD", "LOAN1", "LOAN2"}) {
        policy(section, "Int_Type", "D");
        policy(section, "ROI", "10");
        policy(section, "Inte_Posting", "INTEREST PAID");
    }
    policy("FIXD", "Simple", "FIXED DEPOSIT");
    policy("PIMA", "MonthlyPosting", "MONTHLY DEPOSIT");
    policy("PIPG", "DailyPosting", "DAILY DEPOSIT");
    policy("NIDH", "SavePosting", "NIDHI FUND");
    // An account's rows: its balance on 31 March (credit less debit) and
    // the change of 1 July.
    int n = 1;  // member 000001 is the borrower
    const auto account = [&](const Kind& k, double opening, double onJul1) {
        const QString kind = QString::fromLatin1(k.kind);
        const QString acNo = QStringLiteral("%1").arg(++n, 6, 10, QChar('0'));
        if (kind == "LOAN") {
            loan(acNo, k.product, opened, 36500, 10);
            opening += 36500;  // on top of the payout
        } else if (kind == "FIXD") {
            db().exec("INSERT INTO FDMaster (FdrNo, Scheme, Fd_Date, Matu_Date, Fd_Amt, Roi) VALUES (?, 'Simple', ?, ?, "
                      "36500, 10)",
                      {acNo, opened, QDate(2030, 1, 1)});
        } else if (kind == "NIDH") {
            db().exec("INSERT INTO MMMember (Mno, Name) VALUES (?, 'Ramesh')", {acNo});
        } else {
            saving(acNo, opened, 0, k.table, k.key);
        }
        const auto post = [&](const QDate& d, double change) {
            if (change == 0)
                return;
            if (kind == "PIPG")
                db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt) "
                          "VALUES ('PIPG', ?, ?, 'D', ?, ?)",
                          {acNo, d, std::max(change, 0.0), std::max(-change, 0.0)});
            else
                row(kind, acNo, d, std::max(change, 0.0), std::max(-change, 0.0));
        };
        post(QDate(2024, 3, 31), opening);
        post(jul1, onJul1);
        return acNo;
    };
    for (const Kind& k : kinds) {
        const QString kind = QString::fromLatin1(k.kind);
        SCOPED_TRACE((kind + " " + k.product).toStdString());
        const bool loans = kind == "LOAN";
        // Held on its own side throughout, on the other side throughout,
        // on its own side to 30 June and on the other from 1 July.
        const double side = loans ? -1 : 1;
        const QString own = account(k, side * 36500, 0);
        const QString other = account(k, -side * 36500, 0);
        const QString crossing = account(k, side * 36500, -side * 73000);
        chargedTo(kApr1.addDays(-1));
        if (QString::fromLatin1(k.table) == "FDMaster")
            reckonedTo(kApr1.addDays(-1), "FDMaster", "Fd_Date");
        else if (!loans && *k.table)
            reckonedTo(kApr1.addDays(-1), QString::fromLatin1(k.table));
        run(kind, kApr1, kSep30, QString::fromLatin1(k.product));
        const char* column = loans ? "Int_Amt_Dr" : "Int_Amt_Cr";
        EXPECT_EQ(interest(kind, own, column), 1830);
        EXPECT_EQ(interest(kind, other, column), 0);
        EXPECT_EQ(interest(kind, crossing, column), 910);
    }
}

TEST_P(InterestRuns, AClosedDayChangesNothing)
{
    policy("GENERAL", "DateLock", "Y");
    saving("S00001", QDate(2020, 1, 1));
    row("SAVE", "S00001", QDate(2020, 1, 1), 10000, 0);
    db().exec("UPDATE SaveMast SET LastIntDate = ?", {QDate(2024, 3, 31)});
    EXPECT_THROW(run("SAVE", QDate(2024, 6, 1), kSep30), Refused);
    EXPECT_TRUE(shown("You need to ask your SUPERVISOR to Open transaction date"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte"), 0);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), QDate(2024, 3, 31));
    // Reversed dates are refused too.
    db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {kApr1});
    EXPECT_THROW(run("SAVE", kSep30, kApr1), Refused);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), QDate(2024, 3, 31));
}

// An interest run and a loan receipt that meet an ended backend, a restarted
// server or one away write nothing; once the server is back the same command
// lands once. One whose COMMIT reaches the server but whose answer does not
// reach the desk is told as the server shows it and lands once, whatever the
// clerk then does as the words ask.
TEST_P(InterestRuns, ARunAndAReceiptThatMeetALostServerOrLoseTheirAnswerLandOnce)
{
    LostServer server(*ts);
    if (!server.active())
        GTEST_SKIP() << "the embedded database has no server to lose";
    for (int i = 1; i <= 3; ++i) {
        const QString sno = QStringLiteral("S%1").arg(i, 5, 10, QChar('0'));
        saving(sno, QDate(2020, 1, 1));
        row("SAVE", sno, QDate(2020, 1, 1), 10000, 0);
    }
    // Each way its own period: a period run once is not run again.
    const QList<std::pair<QDate, QDate>> periods = {
        {kApr1, QDate(2024, 6, 30)},           {QDate(2024, 7, 1), kSep30},
        {QDate(2024, 10, 1), QDate(2024, 12, 31)}, {QDate(2025, 1, 1), QDate(2025, 1, 31)},
        {QDate(2025, 2, 1), QDate(2025, 2, 28)},   {QDate(2025, 3, 1), QDate(2025, 3, 31)}};
    int period = -1;
    const auto interestRows = [](Database& db) { return db.scalar("SELECT COUNT(*) FROM All_Inte").toLongLong(); };
    const auto runNext = [&] { run("SAVE", periods[period].first, periods[period].second); };
    server.meetEachWay([&] { ++period; }, runNext, interestRows, 3);
    server.meetEachLostAnswer([&] { ++period; }, runNext, interestRows, 3);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), QDate(2025, 3, 31));

    db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    memberLoansBy("");
    loan("L00001", "Member Loan", QDate(2024, 1, 1), 36500, 0);
    const auto ledgerRows = [](Database& db) { return db.scalar("SELECT COUNT(*) FROM TranMast").toLongLong(); };
    const qint64 before = ledgerRows(db());
    interestReceipt("L00001", QDate(2024, 6, 2), 100);
    const qint64 receiptRows = ledgerRows(db()) - before;
    ASSERT_GT(receiptRows, 0);
    const auto receipt = [&] { interestReceipt("L00001", QDate(2024, 6, 2), 100); };
    server.meetEachWay([] {}, receipt, ledgerRows, receiptRows);
    // Told by the receipt's number, the one its rows are saved and printed
    // under (not its serial, which the receipt takes first): receipts typed
    // as No 16, 17 and 18.
    const std::unique_ptr<Database> direct = ts->openAnother();
    qint64 typed = 15;
    const auto numbered = [&] { interestReceipt("L00001", QDate(2024, 6, 2), 100, typed); };
    server.meetEachLostAnswer([&] { ++typed; }, numbered, ledgerRows, receiptRows,
                              [&](const QString& way, const QStringList& words) {
                                  const qint64 recNo =
                                      direct->scalar("SELECT MAX(Rec_No) FROM TranMast WHERE AcNo = 'L00001'")
                                          .toLongLong();
                                  EXPECT_EQ(recNo, typed);
                                  if (way.startsWith("the answer"))
                                      EXPECT_TRUE(words.join(' ').contains(
                                          QStringLiteral("was saved as No %1 before").arg(recNo)))
                                          << recNo << ": " << words.join(" | ").toStdString();
                              });
}

KOVIRA_INSTANTIATE_ENGINES(InterestRuns);

} // namespace
} // namespace kovira::test
