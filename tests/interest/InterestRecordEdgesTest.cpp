// The record of interest days at its edges: a run's stored rows move with a
// renumbered account, an older database's stored run rows come into the
// record at its first start, and a deposit's record starts at its opening,
// whatever the from date of its first run. Every figure is 36,500 at the
// account's rate by days: 6 % pays 6 rupees a day, 12 % charges 12.

#include "books/AccountNoChange.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "ledger/InterestPeriods.h"
#include "shell/DatabaseSchema.h"

#include <QSqlQuery>

#include <tuple>

namespace kovira::test {
namespace {

const QDate kMar31(2024, 3, 31);
const QDate kApr30(2024, 4, 30);
const QDate kMay1(2024, 5, 1);
const QDate kMay31(2024, 5, 31);
const QDate kJun1(2024, 6, 1);
const QDate kJun30(2024, 6, 30);

class InterestRecordEdges : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        if (IsSkipped())
            return;
        policy("SAVE", "Int_Type", "D");
        loanType(1, "Member Loan", "MEMBER LOAN");
        policy("LOAN1", "Int_Type", "D");
        policy("LOAN1", "ROI", "12");
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
    }

    // A saving account of 36,500 at 6 % opened on 31/03, its interest
    // reckoned to `last` (invalid: never).
    void saver(const QString& sno, const QDate& last)
    {
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES (?, '000001', ?, 6, ?)",
                  {sno, kMar31, dateParam(last)});
        row("SAVE", sno, kMar31, 36500, 0);
    }
    // A loan of 36,500 at 12 % paid out on 31/03, charged to `last`.
    void borrower(const QString& lno, const QDate& last)
    {
        loan(lno, "Member Loan", kMar31, 36500, 12);
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?", {dateParam(last), lno});
    }
    // Posts every unposted row of the run to the account itself, on the
    // run's interest date.
    void postAll(const QString& kind, const QDate& intDate, const QString& loanType = {})
    {
        InterestPosting p{kind, intDate, "Interest", "CASH A/C", "SUSPENSE", {}};
        for (const InterestListRow& r : UnpostedInterest(session(), kind, loanType, intDate))
            p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                        "SAME"};
        PostInterest(session(), p);
    }
    // The transfer list of a run: "acNo amount" a row.
    QStringList transferList(const QString& kind, const QDate& intDate, const QString& loanType = {})
    {
        QStringList list;
        for (const InterestListRow& r : UnpostedInterest(session(), kind, loanType, intDate))
            list << QStringLiteral("%1 %2").arg(r.acNo).arg(r.cr + r.dr);
        return list;
    }
    // The account's balance on its own side (a deposit's credit, a loan's
    // debit) over its rows and its interest twin's.
    double balance(const QString& kind, const QString& twin, const QString& acNo)
    {
        const double credit = value("SELECT COALESCE(SUM(Cr_Amt - Dr_Amt), 0) FROM TranMast WHERE M_Type IN (?, ?) "
                                    "AND AcNo = ?",
                                    {kind, twin, acNo})
                                  .toDouble();
        return kind == "LOAN" ? -credit : credit;
    }
    // The record: "kind acNo from-to interest by" a period.
    std::string record(const QString& acNo)
    {
        QStringList list;
        QSqlQuery q = db().query("SELECT M_Type, FromDate, UpToDate, Interest, WrittenBy FROM InterestPeriod "
                                 "WHERE AcNo = ? ORDER BY FromDate",
                                 {acNo});
        while (q.next())
            list << QStringLiteral("%1 %2-%3 %4 %5")
                        .arg(q.value(0).toString(), storedDate(q.value(1)).toString("dd/MM"),
                             storedDate(q.value(2)).toString("dd/MM"))
                        .arg(q.value(3).toDouble())
                        .arg(q.value(4).toString());
        return list.join("; ").toStdString();
    }
};

// A saving run to 31/05 stores 366 for S00002 (61 days); S00002 becomes
// S00008. The run's row goes with it: the list shows S00008, the posting
// credits S00008 (36,866), the removal of the unposted rows keeps its
// period, and the June run pays 30 days of 36,866 (182). A loan's row goes
// with it too: 732 charged to L00009 when posted.
TEST_P(InterestRecordEdges, ARunsStoredRowsMoveWithARenumberedAccount)
{
    saver("S00002", kMar31);
    borrower("L00001", kMar31);
    run("SAVE", QDate(2024, 4, 1), kMay31);
    run("LOAN", QDate(2024, 4, 1), kMay31, "Member Loan");
    ASSERT_EQ(transferList("SAVE", kMay31), QStringList{"S00002 366"});
    ChangeAccountNo(session(), "SAVE", "S00002", "S00008");
    ChangeAccountNo(session(), "LOAN", "L00001", "L00009");
    EXPECT_EQ(transferList("SAVE", kMay31), QStringList{"S00008 366"});
    EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00009 732"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo IN ('S00002', 'L00001')"), 0);

    postAll("SAVE", kMay31);
    postAll("LOAN", kMay31, "Member Loan");
    EXPECT_EQ(balance("SAVE", "SAVI", "S00008"), 36866);
    EXPECT_EQ(balance("LOAN", "LONI", "L00009"), 37232);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo IN ('S00002', 'L00001')"), 0);
    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", kMay31), 0);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00008"), kMay31);
    EXPECT_EQ(record("S00008"), "SAVE 01/04-31/05 366 RUN");

    run("SAVE", kJun1, kJun30);
    EXPECT_EQ(value("SELECT Int_Amt_Cr FROM All_Inte WHERE AcNo = 'S00008' AND Int_PDate IS NULL").toDouble(), 182);
    EXPECT_EQ(record("S00008"), "SAVE 01/04-31/05 366 RUN; SAVE 01/06-30/06 182 RUN");
}

// An older database kept a run's days on its rows alone: a saving account
// (its date 31/05, an unposted May row of 186) and a loan (an April receipt
// of 360, its date 31/05, an unposted May row of 372). Its first start
// brings the rows in as the runs' periods; removing the May runs gives May
// back (the dates go to 30/04), and the June runs pay 366 and charge 732.
TEST_P(InterestRecordEdges, AnOlderDatabasesStoredRunRowsComeIntoTheRecordAtItsFirstStart)
{
    saver("S00001", kMay31);
    borrower("L00001", kMay31);
    db().exec("DROP TABLE InterestPeriod");
    db().exec("CREATE TABLE LoanIntPeriod (Rec_SrNo DOUBLE PRECISION, Lno VARCHAR(6), FromDate DATE, "
              "UpToDate DATE, Interest DOUBLE PRECISION)");
    db().exec("INSERT INTO LoanIntPeriod VALUES (1, 'L00001', ?, ?, 360)", {dateParam(QDate(2024, 4, 1)),
                                                                            dateParam(kApr30)});
    for (const auto& [kind, acNo, cr, dr] : {std::tuple{"SAVE", "S00001", 186.0, 0.0},
                                             std::tuple{"LOAN", "L00001", 0.0, 372.0}})
        db().exec("INSERT INTO All_Inte (AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, Int_Type, Int_FromDate, "
                  "Int_UpToDate, Int_InterestAc, Int_OtherAc) VALUES (?, ?, 6, ?, ?, ?, ?, ?, 'INTEREST PAID', "
                  "'SAVING DEPOSIT')",
                  {QString(acNo), dateParam(kMay31), cr, dr, QString(kind), dateParam(kMay1), dateParam(kMay31)});
    startInTurn(db());
    EXPECT_EQ(record("S00001"), "SAVE 01/05-31/05 186 RUN");
    EXPECT_EQ(record("L00001"), "LOAN 01/04-30/04 360 OPEN; LOAN 01/05-31/05 372 RUN");
    EXPECT_EQ(ChargedByReceipts(db(), "L00001"), 360);

    EXPECT_EQ(RemoveUnpostedInterest(session(), "SAVE", kMay31), 1);
    EXPECT_EQ(RemoveUnpostedInterest(session(), "LOAN", kMay31), 1);
    EXPECT_EQ(lastIntDate("SaveMast", "Sno", "S00001"), kApr30);
    EXPECT_EQ(lastIntDate("LoanMast", "Lno", "L00001"), kApr30);
    run("SAVE", kJun1, kJun30);
    run("LOAN", kJun1, kJun30, "Member Loan");
    EXPECT_EQ(interest("SAVE", "S00001"), 366);
    EXPECT_EQ(interest("LOAN", "L00001", "Int_Amt_Dr"), 732);
    EXPECT_EQ(record("S00001"), "SAVE 01/05-30/06 366 RUN");
}

// A deposit's record starts at its opening: opened on 31/03 with no
// interest date, its first run, from 01/05, pays every day since the
// opening (62 days: 372) and says so; an April run then finds the days
// covered, and the closings count from 01/06.
TEST_P(InterestRecordEdges, ADepositsFirstRunFromALaterMonthPaysTheDaysSinceItsOpening)
{
    saver("S00001", QDate());
    const InterestRunOutcome may = run("SAVE", kMay1, kMay31);
    EXPECT_EQ(interest("SAVE", "S00001"), 372);
    EXPECT_EQ(storedDate(value("SELECT Int_FromDate FROM All_Inte WHERE AcNo = 'S00001'")), kMar31);
    EXPECT_TRUE(may.fromEarlierAcNos.contains("S00001"));
    EXPECT_EQ(record("S00001"), "SAVE 31/03-31/05 372 RUN");

    const InterestRunOutcome april = run("SAVE", QDate(2024, 4, 1), kApr30);
    EXPECT_EQ(april.rows, 0);
    EXPECT_EQ(april.leftOut, 1);
    EXPECT_EQ(ReadInterestCover(db(), "SAVE", "S00001").start, kJun1);
}

KOVIRA_INSTANTIATE_ENGINES(InterestRecordEdges);

} // namespace
} // namespace kovira::test
