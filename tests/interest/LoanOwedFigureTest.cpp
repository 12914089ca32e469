// What a loan owes read by the writers that ask for it or give it back: the
// month's recovery list and its posting, and the removal of an interest
// charge made by hand. Loans of 36,500 at 12 % paid out 31/03/2024 and
// charged to that day: 12 a day.

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "interest/InterestRunFixture.h"
#include "interest/MultiEntry.h"
#include "ledger/AccountBalance.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/TranMast.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/frmLoanTran.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"
#include "support/ClerkHands.h"
#include "support/SocietyRows.h"
#include "support/TwoDesks.h"

namespace kovira::test {
namespace {

const QDate kMar31(2024, 3, 31);
const QDate kApr1(2024, 4, 1);
const QDate kJun19(2024, 6, 19);
const QDate kJun20(2024, 6, 20);
const QDate kJun30(2024, 6, 30);

class LoanOwedFigure : public ClerkHands<InterestRunTest> {
protected:
    void SetUp() override
    {
        ClerkHands::SetUp();
        if (IsSkipped())
            return;
        loansAndSavingsByDays();
        db().exec("INSERT INTO MMFirmms (OfficeID, Name, OrderID) VALUES ('001', 'Water Works', 1)");
        db().exec("UPDATE MMMember SET OID1 = '001', OrderID1 = 1");
        policy("GENERAL", "VasuLoanInt", "0");
        session().LenguageIni.WriteValue("ERRENG", "13", "Remove this row?");
    }

    // A loan of its own member of the office, charged to 31/03.
    void loanOf(const QString& lno, const QString& mno)
    {
        db().exec("INSERT INTO MMMember (Mno, Name, OID1, OrderID1) VALUES (?, ?, '001', 2) ON CONFLICT DO NOTHING",
                  {mno, QStringLiteral("Member ") + mno});
        loan(lno, "Member Loan", kMar31, 36500, 12);
        db().exec("UPDATE LoanMast SET Mno = ? WHERE Lno = ?", {mno, lno});
        chargedTo(kMar31);
    }
    // A split receipt of 20/06 of interest alone, its interest to 19/06,
    // saved over the figure its screen shows for those days (960): a clerk
    // may type it short, or ahead of them.
    void interestReceipt(const QString& lno, double interest)
    {
        LoanReceipt r;
        r.date = kJun20;
        r.lno = lno;
        r.legs[0] = {"", 0, "MEMBER LOAN"};
        r.legs[1] = {"", interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.interestUpto = kJun19;
        r.interestShown = 960;
        SaveLoanReceipt(session(), r, true);
    }
    QSqlRecord listed(const QString& mno)
    {
        return db().records("SELECT * FROM MM_Vasul WHERE AcNo = ? AND MonthName = '06/2024'", {mno}).value(0);
    }
    double interestReceived(const QString& lno)
    {
        return value("SELECT COALESCE(SUM(Cr_Amt - Dr_Amt), 0) FROM TranMast WHERE M_Type = 'LONI' AND AcNo = ?", {lno})
            .toDouble();
    }
};

// The month's list of 30/06 asks each loan the interest of its days since
// its last interest date (20/06-30/06: 132) and what it carries from the
// days before: a receipt of 500 for 01/04-19/06 (960) paid 460 short, so
// 592 is asked; one of 1,060 paid 100 ahead, so 32; a loan never charged
// is asked its 91 days, 1,092. Posted, apart or capitalised, the loan's
// days to 30/06 are paid once: nothing is carried, the closing that day
// asks the principal alone, and the interest head has 1,092 of each loan.
TEST_P(LoanOwedFigure, TheRecoveryListAsksWhatTheLoanOwesAndItsPostingLeavesNothingCarried)
{
    const struct {
        const char* lno;
        const char* mno;
        double received;  // by the receipt of 20/06; 0: none
        const char* hawala;
        double asked, days;
        QDate from;
    } cases[] = {
        {"L00001", "000011", 500, "1", 592, 132, kJun20},
        {"L00002", "000012", 1060, "1", 32, 132, kJun20},
        {"L00003", "000013", 0, "1", 1092, 1092, kApr1},
        {"L00004", "000014", 500, "0", 592, 132, kJun20},
        {"L00005", "000015", 1060, "0", 32, 132, kJun20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lno);
        const QString lno = QString::fromLatin1(c.lno);
        const QString mno = QString::fromLatin1(c.mno);
        policy("LOAN1", "ClosingHawalaType", c.hawala);
        loanOf(lno, mno);
        if (c.received > 0)
            interestReceipt(lno, c.received);
        const LoanDues before = ReadLoanDues(session(), lno, kJun30);
        EXPECT_EQ(before.dueInterest, c.asked - c.days);

        GenerateRecoveryList(session(), {{"001"}, true, "06/2024", kJun30, kJun30});
        const QSqlRecord row = listed(mno);
        EXPECT_EQ(row.value("Lno1").toString(), lno);
        EXPECT_EQ(row.value("Lno1_Int").toDouble(), c.asked);
        EXPECT_EQ(row.value("Lno1_IntDays").toDouble(), c.days);
        EXPECT_EQ(storedDate(row.value("Lno1_IntFrom")), c.from);

        PostRecovery(session(), {"06/2024", {mno}, kJun30, "CASH A/C", {}, {}, {}, "Recovery"});
        EXPECT_EQ(ReadInterestCover(db(), "LOAN", lno).lastIntDate, kJun30);
        EXPECT_EQ(LoanInterestCarried(db(), lno), 0);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36500);
        EXPECT_EQ(ComputeClosingInterest(session(), lno, kJun30).finalAmt, 36500);
        const double capitalised =
            value("SELECT COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE M_Type = 'LOAN' AND RptMod = 'RCPT' AND AcNo = ?",
                  {lno})
                .toDouble();
        EXPECT_EQ(roundPaise(interestReceived(lno) + capitalised), 1092);
    }
}

// The list of 30/06 asks L00001 592 (20/06-30/06, 132, and the 460 its
// receipt of 20/06 paid short); before it is posted, a receipt of 30/06
// pays those 460. The posting holds the line's interest to what the loan
// owes then, the 132 of its days: the 460 the member paid again go to the
// principal, and the screen says so. Apart or capitalised, nothing is
// carried, the interest head has the 1,092 the days earned once, and the
// closing that day asks the balance alone.
TEST_P(LoanOwedFigure, ARestPaidAfterTheListWasMadeIsReceivedAsPrincipal)
{
    const struct {
        const char* lno;
        const char* mno;
        const char* hawala;
    } cases[] = {{"L00001", "000011", "1"}, {"L00002", "000012", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lno);
        const QString lno = QString::fromLatin1(c.lno);
        const QString mno = QString::fromLatin1(c.mno);
        policy("LOAN1", "ClosingHawalaType", c.hawala);
        loanOf(lno, mno);
        interestReceipt(lno, 500);
        GenerateRecoveryList(session(), {{"001"}, true, "06/2024", kJun30, kJun30});
        EXPECT_EQ(listed(mno).value("Lno1_Int").toDouble(), 592);

        LoanReceipt rest;
        rest.date = kJun30;
        rest.lno = lno;
        rest.legs[1] = {"", 460, "INTEREST RECEIVED"};
        rest.cashHead = "CASH A/C";
        rest.interestUpto = kJun19;
        rest.interestShown = 460;
        SaveLoanReceipt(session(), rest, true);
        EXPECT_EQ(LoanInterestCarried(db(), lno), 0);

        const RecoveryPostingResult posted =
            PostRecovery(session(), {"06/2024", {mno}, kJun30, "CASH A/C", {}, {}, {}, "Recovery"});
        EXPECT_EQ(posted.interestToPrincipal,
                  QStringList{QStringLiteral("Member %1, loan %2: 460.00 of the interest listed was paid by another "
                                             "entry since the list was made; it is received as principal.")
                                  .arg(mno, lno)});
        EXPECT_EQ(LoanInterestCarried(db(), lno), 0);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -(36500 - 460));
        EXPECT_EQ(ComputeClosingInterest(session(), lno, kJun30).finalAmt, 36500 - 460);
        const double capitalised =
            value("SELECT COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE M_Type = 'LOAN' AND RptMod = 'RCPT' AND AcNo = ?",
                  {lno})
                .toDouble();
        EXPECT_EQ(roundPaise(interestReceived(lno) + capitalised), 1092);
    }
}

// A list of an older version keeps no interest of its days: its posting
// charges the days what the list asks, as it did then.
TEST_P(LoanOwedFigure, AnOlderListChargesItsDaysWhatItAsks)
{
    policy("LOAN1", "ClosingHawalaType", "1");
    loanOf("L00001", "000011");
    GenerateRecoveryList(session(), {{"001"}, true, "06/2024", kJun30, kJun30});
    db().exec("UPDATE MM_Vasul SET Lno1_IntDays = NULL, Lno1_Int = 1000, TotalAmt = 1000");
    PostRecovery(session(), {"06/2024", {"000011"}, kJun30, "CASH A/C", {}, {}, {}, "Recovery"});
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-30/06/24 1000 RECV");
    EXPECT_EQ(LoanInterestCarried(db(), "L00001"), 0);
}

// The multiple entry of 20/06 charges every Member Loan 732 of interest to
// 19/06, its days 01/04-19/06. L00001's row removed at the loan screen, its
// days go with it: the run of 01/04-30/06 then charges all 91 days (1,092)
// and the closing collects them once. L00002's row, with that run stored
// after its days, is refused in words naming the run, and nothing goes.
TEST_P(LoanOwedFigure, RemovingAnInterestChargeByHandGivesItsDaysBack)
{
    loanOf("L00001", "000011");
    loanOf("L00002", "000012");
    MultiEntry e{"Loan", "Member Loan", kJun20, "I", "732", "INTEREST RECEIVED", "MEMBER LOAN", "Interest", kJun19};
    ASSERT_EQ(PostMultiEntry(session(), e, PlanMultiEntry(session(), e), {}), 2);
    const auto handRow = [&](const char* lno) {
        return value("SELECT Rno FROM TranMast WHERE AcNo = ? AND RptMod = 'LOAN' AND Dr_Amt = 732",
                     {QString::fromLatin1(lno)})
            .toDouble();
    };
    const double first = handRow("L00001");
    const double second = handRow("L00002");
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-19/06/24 732 HAND");

    {
        auto f = open<frmLoanTran>(nullptr, first);
        ts->dialogs.answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
    }
    EXPECT_EQ(handRow("L00001"), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "");
    EXPECT_EQ(ReadInterestCover(db(), "LOAN", "L00001").lastIntDate, kMar31);

    run("LOAN", kApr1, kJun30, "Member Loan");
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-30/06/24 1092 RUN");
    EXPECT_EQ(ComputeClosingInterest(session(), "L00001", kJun30).finalAmt, 36500 + 1092);

    const std::string before = interestPeriods(db(), "LOAN", "L00002");
    {
        auto f = open<frmLoanTran>(nullptr, second);
        ts->dialogs.answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
    }
    EXPECT_TRUE(shown("The interest of LOAN L00002 from 20/06/2024 to 30/06/2024 was reckoned since by the interest "
                      "run stored on 30/06/2024"));
    EXPECT_EQ(handRow("L00002"), second);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), before);
}

// The multiple entry of 20/06 charges L00001 and L00002 732 of interest to
// 19/06. L00001's row changed at the loan screen to 700: its days are
// charged 700, and the closing of 30/06 asks the balance with them and
// 20/06-29/06 on it (122).
// A change that would leave the days covered by no charge of that loan
// (the row moved to the cash head, or onto L00002, or made a credit) is
// refused in words naming the days, and the row and its days stay.
TEST_P(LoanOwedFigure, AChangedInterestChargeByHandChargesItsDaysWhatItNowCharges)
{
    loanOf("L00001", "000011");
    loanOf("L00002", "000012");
    MultiEntry e{"Loan", "Member Loan", kJun20, "I", "732", "INTEREST RECEIVED", "MEMBER LOAN", "Interest", kJun19};
    ASSERT_EQ(PostMultiEntry(session(), e, PlanMultiEntry(session(), e), {}), 2);
    const double rno =
        value("SELECT Rno FROM TranMast WHERE AcNo = 'L00001' AND RptMod = 'LOAN' AND Dr_Amt = 732").toDouble();
    const auto change = [&](const char* field, const QString& typed) {
        auto f = open<frmLoanTran>(nullptr, rno);
        f->unlockRecord();
        type(*f, field, typed);
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
    };
    change("txtDr_Amt", "700");
    EXPECT_EQ(value("SELECT Dr_Amt FROM TranMast WHERE Rno = ?", {rno}).toDouble(), 700);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-19/06/24 700 HAND");
    EXPECT_EQ(ComputeClosingInterest(session(), "L00001", kJun30).finalAmt, 36500 + 700 + 122);

    const struct {
        const char* field;
        const char* typed;
    } refused[] = {{"txtDr_Ac", "CASH A/C"}, {"txtAcNo", "L00002"}, {"txtCr_Amt", "700"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.field);
        ts->dialogs.clear();
        change(c.field, QString::fromLatin1(c.typed));
        EXPECT_TRUE(shown("This row charged the interest of LOAN L00001 by hand for the days 01/04/2024 to "
                          "19/06/2024"));
        const QSqlRecord row = db().records("SELECT AcNo, Dr_Ac, Dr_Amt, Cr_Amt FROM TranMast WHERE Rno = ?", {rno})
                                   .value(0);
        EXPECT_EQ(row.value(0).toString().trimmed(), "L00001");
        EXPECT_EQ(row.value(1).toString().trimmed(), "INTEREST RECEIVED");
        EXPECT_EQ(row.value(2).toDouble(), 700);
        EXPECT_EQ(row.value(3).toDouble(), 0);
        EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-19/06/24 700 HAND");
    }
}

// Two desks take one loan's days of 01/04-19/06 (960), the second reading
// its figures before the first commits: both clearing the loan by "Loan
// Clear", or the second charging those days by hand while the first takes
// them with a split receipt. The first is taken; the second, holding the
// loan after it, finds the days paid and is refused in words, writing
// nothing: the days are received once and charged by nothing else.
TEST_P(LoanOwedFigure, ASecondDeskTakingDaysTheFirstPaidMeanwhileIsRefused)
{
    const auto receipt = [](Session& desk, const QString& lno, double principal) {
        const LoanDues dues = ReadLoanDues(desk, lno, kJun20);
        const LoanSettlement clear = ProposeLoanSettlement(desk, lno, kJun20, dues.interestFrom, kJun19, dues);
        LoanReceipt r;
        r.date = kJun20;
        r.lno = lno;
        r.legs[0] = {"", principal, "MEMBER LOAN"};
        r.legs[1] = {"", clear.interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.interestUpto = kJun19;
        r.storedShown = dues.stored;
        r.interestShown = clear.owed;
        SaveLoanReceipt(desk, r, true);
    };
    const struct {
        const char* lno;
        bool byHand;  // the second desk's entry: the multiple entry, else "Loan Clear"
        const char* refusal;
    } cases[] = {
        // Refused by the entry's reading of the loan's record, or by the
        // check of its period when it read the record before the first
        // committed: the words name the day either way.
        {"L00001", true, "to 19/06/2024 already"},
        {"L00002", false, "The interest LOAN L00002 owes to 19/06/2024 comes to 0 now, not 960"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lno);
        const QString lno = QString::fromLatin1(c.lno);
        loanOf(lno, "000011");
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            try {
                if (&desk == &session()) {
                    receipt(desk, lno, c.byHand ? 0 : 36500);
                } else if (c.byHand) {
                    const MultiEntry e{"Loan", "Member Loan", kJun20, "I", "732", "INTEREST RECEIVED",
                                       "MEMBER LOAN", "Interest", kJun19};
                    PostMultiEntry(desk, e, PlanMultiEntry(desk, e), {});
                } else {
                    receipt(desk, lno, 36500);
                }
            } catch (const KoviraError& e) {
                refuseWithNotice(desk, "Loan Transaction", e.description());
            }
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        EXPECT_TRUE(race.first.done);
        EXPECT_FALSE(race.second.done);
        EXPECT_TRUE(race.second.refusal.contains(QString::fromLatin1(c.refusal)) && race.second.refusal.contains(lno))
            << race.second.refusal.toStdString();
        EXPECT_EQ(interestReceived(lno), 960);
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND RptMod = 'LOAN' AND Dr_Amt = 732", {lno}), 0);
        EXPECT_EQ(interestPeriods(db(), "LOAN", lno), "01/04/24-19/06/24 960 RCPT");
        EXPECT_EQ(LoanInterestCarried(db(), lno), 0);
    }
}

// What a loan carries takes its interest legs from the ledger's kept years:
// legs its own transaction wrote count at once, whatever the spelling of the
// loan's number, and a closed loan carries nothing.
TEST_P(LoanOwedFigure, WhatALoanCarriesCountsTheLegsOfItsOwnTransaction)
{
    loanOf("L00001", "000011");
    Transaction t(db());
    EXPECT_EQ(LoanInterestCarried(db(), "L00001"), 0);
    TranRow r;
    r.M_Type = "LONI";
    r.AcNo = "l00001";
    r.TranDate = kJun20;
    r.Cr_Amt = 150;
    r.Cr_Ac = "INTEREST RECEIVED";
    r.Dr_Ac = "CASH A/C";
    r.RptMod = "RCPT";
    insertTranRow(db(), r);
    EXPECT_EQ(LoanInterestCarried(db(), "L00001"), -150);  // received ahead of its days
    r.AcNo = "L00001";
    r.TranDate = kJun30;
    r.Cr_Amt = 0;
    r.Dr_Amt = 40.25;
    insertTranRow(db(), r);
    EXPECT_EQ(LoanInterestCarried(db(), "L00001"), -109.75);
    EXPECT_EQ(OpenLoansInterestCarried(db()).value(engineFoldedName(QStringLiteral("L00001"))), -109.75);
    db().exec("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = 'L00001'", {kJun30});
    EXPECT_EQ(LoanInterestCarried(db(), "L00001"), 0);
    EXPECT_FALSE(OpenLoansInterestCarried(db()).contains(engineFoldedName(QStringLiteral("L00001"))));
}

KOVIRA_INSTANTIATE_ENGINES(LoanOwedFigure);

} // namespace
} // namespace kovira::test
