// A row leaves the books by the door it entered by: each writer's own
// removal of its entry is refused in the books' words, naming what to do
// first, when the entry's account was closed since, when a stored run was
// reckoned with it, or when the year end closed its year; nothing is
// removed and no balance, run or year's figure moves. And every writer takes
// its holds in one order (the accounts' rows, then its numbers, then the
// stored runs), so two desks on one loan wait for each other, whichever
// begins first.

#include "books/BalanceTransfer.h"
#include "books/JournalVoucher.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "ledger/AccountBalance.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadBalance.h"
#include "ledger/NumberSeries.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "support/TwoDesks.h"

#include <functional>

namespace kovira::test {
namespace {

const QDate kMar31(2024, 3, 31);
const QDate kApr1(2024, 4, 1);
const QDate kApr15(2024, 4, 15);
const QDate kMay31(2024, 5, 31);
const QDate kJun10(2024, 6, 10);
const QDate kJun30(2024, 6, 30);

class RemovalDoor : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        if (IsSkipped())
            return;
        loansAndSavingsByDays();
        policy("LOAN1", "LoanPosting", "MEMBER LOAN");
    }

    // An entry of `amount` to an account (a loan's principal, a saving) by
    // one writer, and the writer's own removal of it.
    struct Writer {
        const char* name;
        std::function<std::function<void()>(Session& desk, const QString& kind, const QString& acNo, const QDate& on,
                                            double amount)>
            post;
    };
    static QString headOf(const QString& kind) { return kind == "LOAN" ? "MEMBER LOAN" : "SAVING DEPOSIT"; }
    QList<Writer> writers()
    {
        return {
            {"split receipt",
             [](Session& desk, const QString&, const QString& lno, const QDate& on, double amount) {
                 LoanReceipt r;
                 r.date = on;
                 r.lno = lno;
                 r.legs[0] = {"", amount, "MEMBER LOAN"};
                 r.cashHead = "CASH A/C";
                 SaveLoanReceipt(desk, r, true);
                 return std::function<void()>([&desk, serial = r.serial] { RemoveLoanReceipt(desk, serial); });
             }},
            {"member's receipt voucher",
             [](Session& desk, const QString& kind, const QString& acNo, const QDate& on, double amount) {
                 ReceiptVoucher v;
                 v.date = on;
                 v.mno = "000001";
                 v.counterHead = "CASH A/C";
                 v.lines.append({1, kind, headOf(kind), acNo, amount});
                 const double serial = SaveReceiptVoucher(desk, v, true, true).serial;
                 return std::function<void()>([&desk, serial] { RemoveReceiptVoucher(desk, serial); });
             }},
            {"voucher by receipt number",
             [](Session& desk, const QString& kind, const QString& acNo, const QDate& on, double amount) {
                 CentVoucher v;
                 v.recNo = NumberSeries::propose(desk.db(), receiptSeries(desk));
                 v.date = on;
                 v.mno = "000001";
                 v.drAc = "CASH A/C";
                 v.lines.append({1, kind, headOf(kind), acNo, amount});
                 const qint64 recNo = SaveCentVoucher(desk, v, true, true);
                 return std::function<void()>([&desk, recNo] { RemoveCentVoucher(desk, "RCPT", recNo); });
             }},
            {"balance transfer",
             [](Session& desk, const QString& kind, const QString& acNo, const QDate& on, double amount) {
                 BalanceTransferVoucher v;
                 v.date = on;
                 v.lines.append({1, kind, acNo, amount, 0, "From suspense", headOf(kind), {}, {}});
                 v.lines.append({2, "", "", 0, amount, "To the loan", "SUSPENSE", {}, {}});
                 const qint64 recNo = SaveBalanceTransfer(desk, v, true, {});
                 return std::function<void()>([&desk, recNo] { RemoveBalanceTransfer(desk, recNo); });
             }},
        };
    }
    static QString lnoOf(qsizetype i) { return QStringLiteral("L%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

    // What a removal may not move: the ledger's rows and the figures the
    // books carry of them.
    QString books()
    {
        QStringList figures;
        figures << QString::number(count("SELECT COUNT(*) FROM TranMast"));
        for (qsizetype i = 0; i < 4; ++i)
            figures << QString::number(accountBalance(db(), "LOAN", lnoOf(i), QDate()));
        figures << QString::number(accountBalance(db(), "SAVE", "S00010", QDate()));
        for (const char* head : {"CASH A/C", "SUSPENSE", "MEMBER LOAN", "NIDHI FUND"})
            figures << QString::number(headBalance(db(), QString::fromLatin1(head), QDate(2025, 3, 31)));
        for (const InterestListRow& r : UnpostedInterest(session(), "LOAN", "Member Loan", kMay31))
            figures << QStringLiteral("%1 %2").arg(r.acNo).arg(r.cr + r.dr);
        return figures.join(QLatin1Char(' '));
    }
    // The removal is refused with words that hold each of `words`, and the
    // books stand as they were.
    void expectRefused(const std::function<void()>& remove, const QStringList& words)
    {
        const QString before = books();
        QString said;
        try {
            remove();
            ADD_FAILURE() << "the removal was taken";
        } catch (const KoviraError& e) {
            said = e.description();
        }
        for (const QString& w : words)
            EXPECT_TRUE(said.contains(w)) << said.toStdString();
        EXPECT_EQ(books(), before);
    }
};

// Each loan, 36,500 at 12 % charged to 31/03, takes 100 on 10/06 by one
// writer, and is closed on 30/06: the closing collected the balance with
// that entry in it. Its removal would leave the closed loan owing -100.
// Saving S00010 takes 100 by each voucher on 10/06 and is closed on 30/06:
// the closing paid those 300 out.
TEST_P(RemovalDoor, AWritersRemovalOfAnEntryOfAClosedAccountIsRefused)
{
    const QList<Writer> all = writers();
    QList<std::function<void()>> removals;
    for (qsizetype i = 0; i < all.size(); ++i) {
        loan(lnoOf(i), "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        removals << all[i].post(session(), "LOAN", lnoOf(i), kJun10, 100);
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lnoOf(i), kJun30);
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        PostLoanClosing(session(), c);
        ASSERT_EQ(accountBalance(db(), "LOAN", lnoOf(i), QDate()), 0);
    }
    // The member's voucher says so in its own words before the books do.
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        expectRefused(removals[i],
                      i == 1 ? QStringList{"This voucher repaid the loan L00002, which is now closed", "Re-open"}
                             : QStringList{QStringLiteral("Loan %1 was closed on 30/06/2024: its closing settled what "
                                                          "its entries hold, and none of them can be changed or "
                                                          "removed. Re-open it first; nothing was changed.")
                                               .arg(lnoOf(i))});
    }

    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00010', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00010", kApr1, 36500, 0);
    removals.clear();
    for (qsizetype i = 1; i < all.size(); ++i)
        removals << all[i].post(session(), "SAVE", "S00010", kJun10, 100);
    PostSavingClosing(session(), savingClosing("S00010", kJun30));
    ASSERT_EQ(accountBalance(db(), "SAVE", "S00010", QDate()), 0);
    for (qsizetype i = 0; i < removals.size(); ++i) {
        SCOPED_TRACE(all[i + 1].name);
        expectRefused(removals[i], {"Saving account S00010 was closed on 30/06/2024: its closing settled what its "
                                   "entries hold, and none of them can be changed or removed. Re-open it first"});
        EXPECT_EQ(accountBalance(db(), "SAVE", "S00010", QDate()), 0);
    }
}

// Each loan, 36,500 at 12 % charged to 31/03, is repaid 5,000 on 15/04 by
// one writer; the run of 01/04-31/05 is stored on 31,500 from 15/04 (655).
// Removing the entry would leave the run reckoned on a repayment that is gone
// (732 owed).
TEST_P(RemovalDoor, AWritersRemovalOfAnEntryInsideAStoredRunsDaysIsRefusedNamingTheRun)
{
    const QList<Writer> all = writers();
    QList<std::function<void()>> removals;
    for (qsizetype i = 0; i < all.size(); ++i) {
        loan(lnoOf(i), "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        removals << all[i].post(session(), "LOAN", lnoOf(i), kApr15, 5000);
    }
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        expectRefused(removals[i], {QStringLiteral("Loan %1 has the interest run of 31/05/2024 stored for the days "
                                                  "01/04/2024 to 31/05/2024, not posted: the entry dated 15/04/2024 "
                                                  "falls inside them, and the run was reckoned with it, so it cannot "
                                                  "be changed or removed. Post that run (the interest transfer) or "
                                                  "remove it first; nothing was changed.")
                                        .arg(lnoOf(i))});
    }
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_TRUE(books().contains(lnoOf(i) + " 655"));
    // Once the run is removed, the entries go, and the run made again reckons
    // each loan at 36,500.
    RemoveUnpostedInterest(session(), "LOAN", kMay31);
    for (const auto& remove : removals)
        remove();
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(accountBalance(db(), "LOAN", lnoOf(i), QDate()), -36500);
    EXPECT_EQ(UnpostedInterest(session(), "LOAN", "Member Loan", kMay31).size(), all.size());
}

// Each loan, 36,500 at 12 % charged to 31/03, is repaid 5,000 on 15/04 by
// one writer and charged to 30/04; the run of 01/05-31/05 is stored on the
// 31,500 its days open with. Neither the removal of that entry nor a new one
// of 20/04 may move that balance while the run holds its days; once the run
// is removed, or stored again and posted, both are taken.
TEST_P(RemovalDoor, AnEntryBeforeAStoredRunsDaysIsNeitherAddedNorRemovedWhileTheRunHoldsThem)
{
    const QDate kApr20(2024, 4, 20);
    const QDate kMay1(2024, 5, 1);
    const QList<Writer> all = writers();
    QList<std::function<void()>> removals;
    for (qsizetype i = 0; i < all.size(); ++i) {
        loan(lnoOf(i), "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        removals << all[i].post(session(), "LOAN", lnoOf(i), kApr15, 5000);
    }
    db().exec("UPDATE LoanMast SET LastIntDate = ?", {QDate(2024, 4, 30)});
    run("LOAN", kMay1, kMay31, "Member Loan");
    const auto runWords = [](qsizetype i) {
        return QStringLiteral("Loan %1 has the interest run of 31/05/2024 stored for the days 01/05/2024 to "
                              "31/05/2024, not posted: ")
            .arg(lnoOf(i));
    };
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        expectRefused(removals[i], {runWords(i) + "the entry dated 15/04/2024 falls before them, in the balance they "
                                                  "open with, and the run was reckoned with it, so it cannot be "
                                                  "changed or removed. Post that run (the interest transfer) or "
                                                  "remove it first; nothing was changed."});
        expectRefused([&] { all[i].post(session(), "LOAN", lnoOf(i), kApr20, 1000); },
                      {runWords(i) + "an entry dated 20/04/2024 falls before them, in the balance they open with, "
                                     "and the run was reckoned without it. Post that run (the interest transfer) or "
                                     "remove it first, or date the entry after 31/05/2024; nothing was saved."});
    }
    // The run removed, a new entry of 20/04 is taken; stored again and
    // posted, the entries of 15/04 go.
    RemoveUnpostedInterest(session(), "LOAN", kMay31);
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        all[i].post(session(), "LOAN", lnoOf(i), kApr20, 1000);
        EXPECT_EQ(accountBalance(db(), "LOAN", lnoOf(i), QDate()), -30500);
    }
    run("LOAN", kMay1, kMay31, "Member Loan");
    InterestPosting posting{"LOAN", kJun10, "Interest", "CASH A/C", "SUSPENSE", {}};
    for (const InterestListRow& r : UnpostedInterest(session(), "LOAN", "Member Loan", kMay31))
        posting.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                          "CASH"};
    ASSERT_EQ(posting.lines.size(), all.size());
    PostInterest(session(), posting);
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        removals[i]();
        EXPECT_EQ(accountBalance(db(), "LOAN", lnoOf(i), QDate()), -35500);
    }
}

// Entries of 10/06/2024 by each writer, and two journal vouchers of that day
// (SUSPENSE Dr 50 / NIDHI FUND Cr 50; 70 / 70); then the books are closed up
// to 31/03/2025 by the year end while the desk is still in 2024-2025.
// None of the entries is removed: the year's balances were carried forward.
TEST_P(RemovalDoor, AWritersRemovalOfAnEntryOfAYearTheYearEndClosedIsRefused)
{
    const QList<Writer> all = writers();
    QList<std::function<void()>> removals;
    for (qsizetype i = 0; i < all.size(); ++i) {
        loan(lnoOf(i), "Member Loan", kMar31, 36500, 12);
        removals << all[i].post(session(), "LOAN", lnoOf(i), kJun10, 100);
    }
    QList<qint64> journals;
    for (double amount : {50.0, 70.0}) {
        JournalVoucher v;
        v.date = kJun10;
        v.lines = {{"SUSPENSE", "Adjusted", 0, amount}, {"NIDHI FUND", "Adjusted", amount, 0}};
        journals << SaveJournalVoucher(session(), v, true, true);
    }
    removals << [this, recNo = journals[0]] { RemoveJournalVoucher(session(), recNo); };
    db().exec("INSERT INTO YearEndRun (FinYear, BalanceDate) VALUES ('2024-2025', ?)", {QDate(2025, 3, 31)});
    ASSERT_EQ(headBalance(db(), "SUSPENSE", QDate(2025, 3, 31)), -120 - 100);
    for (qsizetype i = 0; i < removals.size(); ++i) {
        SCOPED_TRACE(i < all.size() ? all[i].name : "journal voucher");
        expectRefused(removals[i], {"The year end closed the books up to 31/03/2025: an entry dated 10/06/2024 is "
                                   "carried in them and cannot be changed or removed; nothing was changed."});
    }
}

// Two desks take 100 on one loan at once, one by the voucher by receipt
// number, the other by the split receipt, in either order: the voucher holds
// the loan's row before it takes its numbers, as the split receipt does, so
// the second waits for the first and both are saved under numbers of their
// own.
TEST_P(RemovalDoor, TwoWritersOnOneLoanAtTwoDesksWaitForEachOther)
{
    const QList<Writer> all = writers();
    for (bool voucherFirst : {true, false}) {
        const QString lno = voucherFirst ? "L00001" : "L00002";
        SCOPED_TRACE(lno.toStdString());
        loan(lno, "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            all[(&desk == &session()) == voucherFirst ? 2 : 0].post(desk, "LOAN", lno, kJun10, 100);
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        EXPECT_EQ(race.done(), 2) << race.refusal().toStdString();
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36300);
        EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE AcNo = ? AND RptMod IN ('RCPT', 'LMUL')",
                        {lno}),
                  2);
    }
}

// One desk has held loan L00001's row, as the split receipt does first, when
// another saves a voucher by receipt number of 100 on the same loan; then
// the split receipt takes its numbers. The voucher asks for the loan's row
// before any number, so it waits, and both are saved under numbers of their
// own. (A voucher that took its numbers first would wait for the loan while
// the receipt waited for the numbers, and the server would stop one.)
TEST_P(RemovalDoor, AVoucherByReceiptNumberComingInHalfwayThroughASplitReceiptWaitsForIt)
{
    const QList<Writer> all = writers();
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    const TwoDeskOutcome race = raceTwoDesks(
        *ts,
        [&](Session& desk, ScriptedDialogs&) {
            if (&desk == &session())
                holdAccountRow(desk.db(), "LOAN", "L00001");
            else
                all[2].post(desk, "LOAN", "L00001", kJun10, 100);
        },
        [&](Session& desk, ScriptedDialogs&) { all[0].post(desk, "LOAN", "L00001", kJun10, 100); });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_EQ(race.done(), 2) << race.refusal().toStdString();
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), -36300);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT Rec_No) FROM TranMast WHERE AcNo = 'L00001' AND RptMod IN ('RCPT', "
                    "'LMUL')"),
              2);
}

// A split receipt of 100 on 10/06 removed at one desk while the loan is
// closed at another with the figures its screen showed (36,400), in either
// order: whichever commits first is seen by the other, which is refused in
// words and changes nothing.
TEST_P(RemovalDoor, ARemovalAndAClosingOfOneLoanAtTwoDesksTakeOneOfThem)
{
    const Writer split = writers()[0];
    for (bool removalFirst : {true, false}) {
        const QString lno = removalFirst ? "L00001" : "L00002";
        SCOPED_TRACE(lno.toStdString());
        loan(lno, "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        double serial = 0;
        split.post(session(), "LOAN", lno, kJun10, 100);
        serial = value("SELECT MAX(Rec_SrNo) FROM TranMast WHERE AcNo = ? AND RptMod = 'LMUL'", {lno}).toDouble();
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lno, kJun30);
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        ASSERT_EQ(c.figures.balance, 36400);
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            if ((&desk == &session()) == removalFirst)
                RemoveLoanReceipt(desk, serial);
            else
                PostLoanClosing(desk, c);
        });
        EXPECT_EQ(race.done(), 1);
        if (removalFirst) {
            EXPECT_EQ(race.first.failure + race.second.failure, "");
            EXPECT_TRUE(race.refusal().contains(
                QStringLiteral("The balance of LOAN %1 is 36500 now, not 36400 as the figures counted").arg(lno)))
                << race.refusal().toStdString();
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36500);
        } else {
            // Refused by the books' door (KoviraError), in its words.
            EXPECT_EQ(race.second.failure,
                      QStringLiteral("Loan %1 was closed on 30/06/2024: its closing settled what its entries hold, "
                                     "and none of them can be changed or removed. Re-open it first; nothing was "
                                     "changed.")
                          .arg(lno)
                          .toStdString());
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        }
    }
}

KOVIRA_INSTANTIATE_ENGINES(RemovalDoor);

} // namespace
} // namespace kovira::test
