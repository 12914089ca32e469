// A loan's interest days: every day from its first payout to its last
// interest date is charged once, by an interest run's row or by a receipt's
// period, whatever receipts, removals and runs come in between.

#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "interest/MultiEntry.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "ledger/InterestPeriods.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "support/LedgerChecks.h"

#include <algorithm>
#include <random>

namespace kovira::test {
namespace {

const QDate kMar31(2024, 3, 31);
const QDate kApr1(2024, 4, 1);

// One loan type "Member Loan" by daily products at 12 %; 36,500 lent is
// charged 12 a day.
class LoanInterestDays : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        session().WorkingDate = session().FinYearEnd;
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')");
        loanType(1, "Member Loan", "MEMBER LOAN");
        policy("LOAN1", "Int_Type", "D");
        policy("LOAN1", "ROI", "12");
        policy("LOAN1", "ProductDay", "10");
        policy("LOAN1", "Inte_Posting", "INTEREST RECEIVED");
    }

    QDate lastInt(const QString& lno) { return lastIntDate("LoanMast", "Lno", lno); }
    // A loan of 36,500 sanctioned and paid out on 1 April, its interest
    // reckoned from then, as the loan master writes it.
    void sanctioned(const QString& lno)
    {
        loan(lno, "Member Loan", kApr1, 36500, 0);
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?", {kMar31, lno});
    }
    double serialOf(qint64 recNo)
    {
        return value("SELECT MAX(Rec_SrNo) FROM TranMast WHERE Rec_No = ?", {recNo}).toDouble();
    }
    // A split receipt: its principal and its interest up to `upto`.
    double splitReceipt(const QString& lno, const QDate& date, double principal, double interest,
                        const QDate& upto = QDate())
    {
        LoanReceipt r;
        r.date = date;
        r.lno = lno;
        r.legs[0] = {"", principal, "MEMBER LOAN"};
        r.legs[1] = {"", interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.interestUpto = upto;
        SaveLoanReceipt(session(), r, true);
        return r.serial;
    }
    // What the loan owes of its interest to `upto`, as the split receipt's
    // screen works it out on `date` and its save holds a typed interest to.
    double owedTo(const QString& lno, const QDate& date, const QDate& upto)
    {
        const LoanDues d = ReadLoanDues(session(), lno, date);
        return ProposeLoanSettlement(session(), lno, date, d.interestFrom, upto, d).owed;
    }
    // A member receipt voucher with an interest line of the loan (and a
    // principal line), saved new or over the stored voucher `serial`.
    double voucher(const QString& lno, const QDate& date, double principal, double interest, double serial = 0)
    {
        ReceiptVoucher v;
        v.serial = serial;
        v.date = date;
        v.mno = "000001";
        v.counterHead = "CASH A/C";
        if (principal > 0)
            v.lines.append({1, "LOAN", "MEMBER LOAN", lno, principal});
        if (interest > 0)
            v.lines.append({2, "LONI", "INTEREST RECEIVED", lno, interest});
        return SaveReceiptVoucher(session(), v, serial == 0, true).serial;
    }
    // Closes the loan on `date` as the closing screen proposes it, paid in
    // cash; returns the interest it charged.
    double close(const QString& lno, const QDate& date)
    {
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lno, date);
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        PostLoanClosing(session(), c);
        return c.figures.interest;
    }
    // The loan's periods as "writer amount from-to", in order of their days.
    std::string record(const QString& lno)
    {
        QStringList list;
        QSqlQuery q = db().query("SELECT WrittenBy, Interest, FromDate, UpToDate FROM InterestPeriod WHERE "
                                 "M_Type = 'LOAN' AND AcNo = ? ORDER BY FromDate",
                                 {lno});
        while (q.next())
            list << QStringLiteral("%1 %2 %3-%4")
                        .arg(q.value(0).toString())
                        .arg(q.value(1).toDouble())
                        .arg(storedDate(q.value(2)).toString("dd/MM"), storedDate(q.value(3)).toString("dd/MM"));
        return list.join("; ").toStdString();
    }
    qint64 ledgerRows() { return count("SELECT COUNT(*) FROM TranMast"); }
    // The loan's run rows as "amount from-to", in order of their days.
    std::string runRows(const QString& lno)
    {
        QStringList list;
        QSqlQuery q = db().query("SELECT Int_Amt_Dr, Int_FromDate, Int_UpToDate FROM All_Inte WHERE AcNo = ? "
                                 "AND Int_Type = 'LOAN' ORDER BY Int_FromDate",
                                 {lno});
        while (q.next())
            list << QStringLiteral("%1 %2-%3")
                        .arg(q.value(0).toDouble())
                        .arg(storedDate(q.value(1)).toString("dd/MM"), storedDate(q.value(2)).toString("dd/MM"));
        return list.join("; ").toStdString();
    }
    // The periods of the loan that receipts (not runs) wrote.
    qint64 periods(const QString& lno)
    {
        return count("SELECT COUNT(*) FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ? AND WrittenBy <> 'RUN'",
                     {lno});
    }

    // The days the loan's interest record covers, in order, cover each day
    // from its first payout to its last interest date once and no day after
    // it; empty when they do, else what is wrong.
    std::string daysChargedOnce(const QString& lno)
    {
        QList<std::pair<QDate, QDate>> charged;
        QSqlQuery q = db().query("SELECT FromDate, UpToDate FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ?",
                                 {lno});
        while (q.next())
            charged << std::pair{storedDate(q.value(0)), storedDate(q.value(1))};
        std::sort(charged.begin(), charged.end());
        const QDate first = LoanFirstPayoutDate(db(), lno);
        const QDate stored = lastInt(lno);
        const QDate last = stored.isValid() ? stored : first.addDays(-1);
        QDate next = first;
        QStringList faults;
        for (const auto& [from, upto] : charged) {
            if (!from.isValid() || !upto.isValid() || upto < from)
                faults << QStringLiteral("an empty period %1-%2").arg(from.toString("dd/MM/yy"), upto.toString("dd/MM/yy"));
            else if (from < next)
                faults << QStringLiteral("%1 charged twice").arg(from.toString("dd/MM/yy"));
            else if (from > next)
                faults << QStringLiteral("%1 to %2 never charged")
                              .arg(next.toString("dd/MM/yy"), from.addDays(-1).toString("dd/MM/yy"));
            next = std::max(next, upto.addDays(1));
        }
        if (next <= last)
            faults << QStringLiteral("%1 to %2 never charged")
                          .arg(next.toString("dd/MM/yy"), last.toString("dd/MM/yy"));
        if (next > last.addDays(1))
            faults << QStringLiteral("%1 to %2 charged after the last interest date %3")
                          .arg(last.addDays(1).toString("dd/MM/yy"), next.addDays(-1).toString("dd/MM/yy"),
                               last.toString("dd/MM/yy"));
        return faults.join("; ").toStdString();
    }
};

// The June run charged 1 April to 30 June; each loan owes 100 of interest
// brought forward besides. A receipt of 20 June falls
// inside the run's days while it is stored: the split receipt and the member
// receipt voucher are refused, naming the run. Once the run is posted, a
// receipt of 20 June with interest up to 19 June pays what is due and leaves
// the date at 30 June, so the July run charges 1 to 31 July, not from 20
// June.
TEST_P(LoanInterestDays, ALateReceiptNeverMovesTheDateBack)
{
    const QDate jun30(2024, 6, 30), jun20(2024, 6, 20), jul31(2024, 7, 31);
    for (const char* lno : {"L00001", "L00002"})
        sanctioned(lno);
    db().exec("UPDATE LoanMast SET Op_Int = 100");
    run("LOAN", kApr1, jun30, "Member Loan");
    ASSERT_EQ(lastInt("L00001"), jun30);
    EXPECT_THROW(splitReceipt("L00001", jun20, 0, 100, jun20.addDays(-1)), KoviraError);
    EXPECT_THROW(voucher("L00002", jun20, 0, 100), KoviraError);
    InterestPosting posting{"LOAN", jun30, "Interest", "CASH A/C", "SUSPENSE", {}};
    for (const InterestListRow& r : UnpostedInterest(session(), "LOAN", "Member Loan", jun30)) {
        InterestPostLine l;
        static_cast<InterestRowPosting&>(l) = r;
        l.destination = "SAME";
        posting.lines << l;
    }
    ASSERT_EQ(PostInterest(session(), posting).posted, 2);
    splitReceipt("L00001", jun20, 0, 100, jun20.addDays(-1));
    voucher("L00002", jun20, 0, 100);
    for (const char* lno : {"L00001", "L00002"}) {
        SCOPED_TRACE(lno);
        EXPECT_EQ(lastInt(lno), jun30);
        EXPECT_EQ(periods(lno), 0);
        EXPECT_EQ(daysChargedOnce(lno), "");
    }
    // The July run charges 1 to 31 July, on the balance with June's
    // interest posted into it.
    run("LOAN", QDate(2024, 7, 1), jul31, "Member Loan");
    for (const char* lno : {"L00001", "L00002"}) {
        const QString rows = QString::fromStdString(runRows(lno));
        EXPECT_TRUE(rows.startsWith("1092 01/04-30/06; ") && rows.endsWith(" 01/07-31/07")) << rows.toStdString();
    }
}

// A receipt that took the interest to 14 May, removed, gives the loan back
// 31 March: the June run charges from 1 April (91 days, 1,092), not from 15
// May. The member receipt voucher's removal and change give the date back
// too. After a later run charged past it, the receipt cannot be removed:
// without its period its days would be charged by nothing.
TEST_P(LoanInterestDays, ARemovedReceiptGivesTheLoanBackItsDate)
{
    const QDate may14(2024, 5, 14), jun30(2024, 6, 30);
    for (const char* lno : {"L00001", "L00002", "L00003"})
        sanctioned(lno);
    RemoveLoanReceipt(session(), splitReceipt("L00001", may14, 100, 528));
    RemoveReceiptVoucher(session(), voucher("L00002", may14, 100, 528));
    // Changed to a voucher of principal alone, and back to interest to 20 May.
    const double changed = voucher("L00003", may14, 100, 528);
    EXPECT_EQ(lastInt("L00003"), may14);
    voucher("L00003", may14, 100, 0, changed);
    EXPECT_EQ(lastInt("L00003"), kMar31);
    voucher("L00003", QDate(2024, 5, 20), 100, 600, changed);
    EXPECT_EQ(lastInt("L00003"), QDate(2024, 5, 20));
    EXPECT_EQ(periods("L00003"), 1);
    RemoveReceiptVoucher(session(), changed);
    for (const char* lno : {"L00001", "L00002", "L00003"}) {
        SCOPED_TRACE(lno);
        EXPECT_EQ(lastInt(lno), kMar31);
        EXPECT_EQ(periods(lno), 0);
    }
    run("LOAN", QDate(2024, 6, 1), jun30, "Member Loan");
    EXPECT_EQ(runRows("L00001"), "1092 01/04-30/06");
    EXPECT_EQ(runRows("L00002"), "1092 01/04-30/06");

    // Charged past the receipt since: the removal is refused in words, and
    // nothing changes.
    sanctioned("L00004");
    const double serial = splitReceipt("L00004", may14, 0, 528);
    run("LOAN", kApr1, jun30, "Member Loan");
    EXPECT_EQ(runRows("L00004"), "564 15/05-30/06");
    const double due = ReadLoanDues(session(), "L00004", jun30).dueInterest;
    EXPECT_THROW(RemoveLoanReceipt(session(), serial), Refused);
    EXPECT_TRUE(shown("LOAN L00004 from 15/05/2024 to 30/06/2024 was reckoned since by the interest run"));
    EXPECT_EQ(lastInt("L00004"), jun30);
    EXPECT_EQ(periods("L00004"), 1);
    EXPECT_EQ(ReadLoanDues(session(), "L00004", jun30).dueInterest, due);
    EXPECT_EQ(daysChargedOnce("L00004"), "");
}

// The June run's rows are the only charge of April to June: once a receipt
// (or a later run) has charged the loan to 15 July, they are not removed.
TEST_P(LoanInterestDays, ARunsRowsStayWhileAReceiptChargedPastThem)
{
    const QDate jun30(2024, 6, 30), jul15(2024, 7, 15);
    sanctioned("L00001");
    run("LOAN", kApr1, jun30, "Member Loan");
    splitReceipt("L00001", jul15, 0, 180);
    EXPECT_THROW(RemoveUnpostedInterest(session(), "LOAN", jun30), Refused);
    EXPECT_TRUE(shown("LOAN L00001 from 01/07/2024 to 15/07/2024 was reckoned since by a loan receipt"));
    EXPECT_EQ(runRows("L00001"), "1092 01/04-30/06");
    EXPECT_EQ(lastInt("L00001"), jul15);
    EXPECT_EQ(daysChargedOnce("L00001"), "");
}

// Only a payout lets a loan take a repayment: a fee, a charge, a penalty or
// an insurance debit does not. A loan debited 25 by the multiple entry takes
// no principal of 500.
TEST_P(LoanInterestDays, OnlyAPayoutCountsAsDisbursed)
{
    db().exec("INSERT INTO LoanMast (Lno, LoanType, Mno, SecDate, LoanAmt) "
              "VALUES ('L00001', 'Member Loan', '000001', ?, 10000)",
              {kApr1});
    struct Debit {
        const char* what;
        const char* tranType;
        const char* rptMod;
        const char* payment;
        double sid;
        const char* narration;
        bool payout;
    };
    const Debit debits[] = {
        {"the multiple entry's fee", "F", "LOAN", "", 0, "Fee", false},
        {"an overdue notice's charge", "O", "LOAN", "", 0, "Notice charge", false},
        {"a penalty", "P", "LOAN", "", 0, "Penalty", false},
        {"an insurance debit", "V", "LOAN", "", 0, "Insurance", false},
        {"a new-loan voucher's deduction", "", "NEWL", "", 1, "Diduct from Loan", false},
        {"the loan master's payout", "NL", "LOAN", "NEWL", 0, "", true},
        {"the new-loan voucher's loan row", "", "NEWL", "", 0, "New Loan Given", true},
        {"the daily-deposit loan's payout", "", "DLON", "", 1, "", true},
        {"an imported new loan", "", "LOAN", "", 0, "New Loan Given", true},
        {"an opening balance brought in", "**", "LOAN", "OpBalance", 0, "Opening Balance", true},
    };
    for (const Debit& d : debits) {
        SCOPED_TRACE(d.what);
        removeLedgerRows(db(), "AcNo = 'L00001'", {});
        TranRow r;
        r.M_Type = "LOAN";
        r.AcNo = "L00001";
        r.TranDate = kApr1;
        r.TranType = d.tranType;
        r.Dr_Amt = 25;
        r.Cr_Ac = "MEMBER LOAN";
        r.Dr_Ac = "CASH A/C";
        r.RptMod = d.rptMod;
        r.Payment = d.payment;
        r.Sid = d.sid;
        r.Narration = d.narration;
        insertTranRow(db(), r);
        EXPECT_EQ(LoanNotDisbursedRefusal(db(), "L00001", QDate(2024, 4, 2)).isEmpty(), d.payout);
        EXPECT_EQ(LoanFirstPayoutDate(db(), "L00001"), d.payout ? kApr1 : QDate());
    }

    // Brought in from a former system with its balance due.
    removeLedgerRows(db(), "AcNo = 'L00001'", {});
    db().exec("UPDATE LoanMast SET Op_Baldue = 5000 WHERE Lno = 'L00001'");
    EXPECT_TRUE(LoanNotDisbursedRefusal(db(), "L00001", kApr1).isEmpty());
    db().exec("UPDATE LoanMast SET Op_Baldue = 0 WHERE Lno = 'L00001'");

    // (A fee to a head other than the interest head: one credited to the
    // interest head charges interest, and names the days it covers.)
    MultiEntry fee{.module = "Loan", .loanType = "Member Loan", .date = kApr1, .tranType = "F", .amount = "25",
                   .drHead = "MEMBER LOAN", .crHead = "SUSPENSE", .narration = "Fee"};
    PostMultiEntry(session(), fee, MultiEntryPlan{.accounts = {"L00001"}, .amount = 25});
    LoanReceipt r;
    r.date = QDate(2024, 4, 2);
    r.lno = "L00001";
    r.legs[0] = {"", 500, "MEMBER LOAN"};
    r.cashHead = "CASH A/C";
    EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
    EXPECT_TRUE(shown("Loan L00001: nothing disbursed yet"));
}

// A loan without a last interest date (imported, or written by hand) paid
// out on 15 April (a fee of 25 debited before) is charged from that day: 77
// days of 36,525 to 30 June, 925, not the 30 days of June alone. A receipt
// of its interest closes the days from the payout too.
TEST_P(LoanInterestDays, ALoanWithoutADateIsChargedFromItsFirstPayout)
{
    const QDate apr15(2024, 4, 15), jun30(2024, 6, 30);
    for (const char* lno : {"L00001", "L00002"}) {
        loan(lno, "Member Loan", QDate(2024, 4, 1), 36500, 0);
        removeLedgerRows(db(), "AcNo = ?", {QString(lno)});
        row("LOAN", lno, QDate(2024, 4, 10), 0, 25, "F");  // a fee before the payout
        row("LOAN", lno, apr15, 0, 36500, "NL");
    }
    ASSERT_FALSE(lastInt("L00001").isValid());
    splitReceipt("L00002", QDate(2024, 5, 14), 0, 360);
    EXPECT_EQ(storedDate(value("SELECT FromDate FROM InterestPeriod WHERE AcNo = 'L00002' AND WrittenBy <> 'RUN'")), apr15);
    run("LOAN", QDate(2024, 6, 1), jun30, "Member Loan");
    EXPECT_EQ(runRows("L00001"), "925 15/04-30/06");
    EXPECT_EQ(runRows("L00002"), "564 15/05-30/06");
    EXPECT_EQ(lastInt("L00001"), jun30);
    EXPECT_EQ(daysChargedOnce("L00001"), "");
    EXPECT_EQ(daysChargedOnce("L00002"), "");
}

// Over the whole class: a loan through a few hundred steps drawn from a
// fixed seed (payouts, split receipts and vouchers with and without interest,
// dated back, their removals, runs over overlapping and repeated periods) and
// a closing; after every step its days are charged once.
TEST_P(LoanInterestDays, EveryDayIsChargedOnceWhateverComesBetween)
{
    const QString lno = "L00001";
    // 365,000 at 12 %: 120 a day, so that every day a run charges has
    // interest however the receipts draw the balance down.
    loan(lno, "Member Loan", kApr1, 365000, 0);
    std::mt19937 random(20240401);
    const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    QList<std::pair<double, bool>> receipts;  // serial, voucher
    QDate today = kApr1;
    const QDate end(2025, 3, 20);
    int step = 0;
    while (today < end) {
        ++step;
        today = std::min(end, today.addDays(draw(0, 2)));
        // Half the steps on the day, half dated back.
        const QDate back = std::max(kApr1, today.addDays(-draw(0, 1) * draw(0, 45)));
        const int what = draw(0, 9);
        std::string did;
        // An entry dated inside a stored run's days is refused, naming it,
        // and so is the removal of one that a run stored since reckoned.
        try {
        if (what == 0) {
            did = "payout";
            TranRow r;
            r.M_Type = "LOAN";
            r.AcNo = lno;
            r.TranDate = back;
            r.Dr_Amt = draw(1, 20) * 100;
            r.Cr_Ac = "MEMBER LOAN";
            r.Dr_Ac = "CASH A/C";
            r.RptMod = "DLON";
            insertTranRow(db(), r);
        } else if (what <= 3) {
            const bool interest = draw(0, 3) > 0;
            did = interest ? "split receipt with interest" : "split receipt";
            const QDate upto = back.addDays(-draw(0, 1) * draw(0, 30));
            // Its interest typed, no more than the days owe.
            const double typed = interest ? std::min(double(draw(1, 900)), owedTo(lno, back, upto)) : 0;
            receipts << std::pair{splitReceipt(lno, back, draw(0, 10) * 50, typed, upto), false};
        } else if (what <= 5) {
            const bool interest = draw(0, 3) > 0;
            did = interest ? "voucher with interest" : "voucher";
            const double typed =
                interest ? std::min(double(draw(1, 900)), LoanInterestSinceLastDate(session(), lno, back)) : 0;
            receipts << std::pair{voucher(lno, back, draw(1, 10) * 50, typed), true};
        } else if (what <= 6 && !receipts.isEmpty()) {
            did = "removal";
            // The latest receipt half the time, so that removals also give
            // dates back.
            // A receipt whose days a later charge follows is refused, and
            // stays.
            const int last = int(receipts.size()) - 1;
            const int at = draw(0, 1) ? last : draw(0, last);
            const auto [serial, isVoucher] = receipts.at(at);
            try {
                if (isVoucher)
                    RemoveReceiptVoucher(session(), serial);
                else
                    RemoveLoanReceipt(session(), serial);
                receipts.removeAt(at);
            } catch (const Refused&) {
                did = "refused removal";
            }
        } else {
            did = "run";
            const QDate from = std::max(kApr1, today.addDays(-draw(0, 120)));
            const QDate upto = std::min(today, from.addDays(draw(0, 90)));
            run("LOAN", from, upto, "Member Loan");
        }
        } catch (const KoviraError& e) {
            // (An entry, its removal or its change alike.)
            if (!e.description().contains("stored for the days"))
                throw;
            did = "refused inside a stored run";
        }
        ASSERT_EQ(daysChargedOnce(lno), "") << "step " << step << ": " << did << " on "
                                           << today.toString("dd/MM/yyyy").toStdString();
    }
    EXPECT_GT(step, 250);
    EXPECT_GT(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ?", {lno}), 10);
    EXPECT_GT(periods(lno), 5);

    LoanClosing closing;
    closing.figures = ComputeClosingInterest(session(), lno, end);
    closing.interest = QString::number(closing.figures.interest, 'f', 2);
    closing.cashBankHead = "CASH A/C";
    PostLoanClosing(session(), closing);
    EXPECT_EQ(daysChargedOnce(lno), "");
    EXPECT_EQ(storedDate(value("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", {lno})), end);
}

// A loan closed on 20 June is charged 1 April to 19 June by its closing
// (80 days, 960). A receipt of 25 June with interest, split or voucher,
// would charge those days again: refused in words by the checks and by the
// saves themselves, and nothing is written.
TEST_P(LoanInterestDays, AClosedLoanTakesNoMoreInterest)
{
    const QDate jun20(2024, 6, 20), jun25(2024, 6, 25);
    for (const char* lno : {"L00001", "L00002"}) {
        sanctioned(lno);
        EXPECT_EQ(close(lno, jun20), 960);
        EXPECT_EQ(record(lno), "CLOS 960 01/04-19/06");
    }
    const qint64 rows = ledgerRows();
    LoanReceipt r;
    r.date = jun25;
    r.lno = "L00001";
    r.legs[1] = {"", 100, "INTEREST RECEIVED"};
    r.cashHead = "CASH A/C";
    EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
    EXPECT_TRUE(shown("The loan L00001 was closed on 20/06/2024: its closing settled its interest"));
    EXPECT_THROW(SaveLoanReceipt(session(), r, true), KoviraError);

    ReceiptVoucher v;
    v.date = jun25;
    v.mno = "000001";
    v.counterHead = "CASH A/C";
    v.lines.append({2, "LONI", "INTEREST RECEIVED", "L00002", 100});
    EXPECT_THROW(CheckReceiptVoucher(session(), v, true, true), Refused);
    EXPECT_TRUE(shown("the loan L00002 was closed on 20/06/2024"));
    EXPECT_THROW(SaveReceiptVoucher(session(), v, true, true), KoviraError);

    EXPECT_EQ(ledgerRows(), rows);
    for (const char* lno : {"L00001", "L00002"}) {
        EXPECT_EQ(record(lno), "CLOS 960 01/04-19/06");
        EXPECT_EQ(lastInt(lno), QDate(2024, 6, 19));
        EXPECT_EQ(daysChargedOnce(lno), "");
    }
}

// Once a loan is closed, nothing gives it back days its closing settled:
// the removal of a split receipt (principal 500, interest to 14 May), of a
// voucher whose only line of the loan is its interest, and of a run's
// unposted rows is refused in words naming the closing, and nothing
// changes. Re-opened, the loan owes the closing's days again, and then the
// receipt can go.
TEST_P(LoanInterestDays, NothingGivesAClosedLoanItsDaysBack)
{
    const QDate may14(2024, 5, 14), may31(2024, 5, 31), jun20(2024, 6, 20);
    for (const char* lno : {"L00001", "L00002", "L00003"})
        sanctioned(lno);
    const double split = splitReceipt("L00001", may14, 500, 528);
    const double onlyInterest = voucher("L00002", may14, 0, 528);
    run("LOAN", kApr1, may31, "Member Loan");
    EXPECT_EQ(runRows("L00003"), "732 01/04-31/05");
    for (const char* lno : {"L00001", "L00002", "L00003"})
        close(lno, jun20);
    // 36,000 owed after the receipt: 17 days to 31 May (201.21) and 19 to
    // 19 June (224.88).
    EXPECT_EQ(record("L00001"), "RCPT 528 01/04-14/05; RUN 201 15/05-31/05; CLOS 225 01/06-19/06");

    const qint64 rows = ledgerRows();
    const std::string before = record("L00001") + record("L00002") + record("L00003");
    EXPECT_THROW(RemoveLoanReceipt(session(), split), Refused);
    EXPECT_TRUE(shown("reckoned since by the interest run stored on 31/05/2024"));
    EXPECT_THROW(RemoveReceiptVoucher(session(), onlyInterest), Refused);
    // L00003's closing charged the run's 732 and settled its row: no row
    // of the run is left to remove.
    EXPECT_EQ(RemoveUnpostedInterest(session(), "LOAN", may31), 0);
    EXPECT_EQ(runRows("L00003"), "732 01/04-31/05");
    EXPECT_EQ(ledgerRows(), rows);
    EXPECT_EQ(record("L00001") + record("L00002") + record("L00003"), before);

    // Re-opened, the closings' days are owed again, and what stood after
    // the run and the receipts is gone: they can go too.
    for (const char* lno : {"L00001", "L00002", "L00003"})
        ReOpenLoan(session(), lno);
    EXPECT_EQ(record("L00003"), "RUN 732 01/04-31/05");
    EXPECT_EQ(lastInt("L00003"), may31);
    EXPECT_EQ(RemoveUnpostedInterest(session(), "LOAN", may31), 3);
    EXPECT_EQ(lastInt("L00003"), kMar31);
    RemoveLoanReceipt(session(), split);
    RemoveReceiptVoucher(session(), onlyInterest);
    for (const char* lno : {"L00001", "L00002", "L00003"}) {
        EXPECT_EQ(record(lno), "");
        EXPECT_EQ(lastInt(lno), kMar31);
    }
}

// A loan without a last interest date (brought in without one) paid out
// on 1 April closes on 20 June charged from its payout: 80 days, 960.
TEST_P(LoanInterestDays, ALoanWithoutADateClosesFromItsFirstPayout)
{
    loan("L00001", "Member Loan", kApr1, 36500, 0);
    ASSERT_FALSE(lastInt("L00001").isValid());
    EXPECT_EQ(close("L00001", QDate(2024, 6, 20)), 960);
    EXPECT_EQ(record("L00001"), "CLOS 960 01/04-19/06");
    EXPECT_EQ(daysChargedOnce("L00001"), "");
}

// Member receipt vouchers saved one after another, as a cashier saves them:
// each takes the receipt number its screen proposed and the next serial,
// and each interest line closes its loan's days from the day after the
// last covered to the voucher's date, charged on the balance before the
// voucher (12 a day on 36,500; 10.80 a day once 3,650 is repaid). A number
// typed ahead moves the series on.
TEST_P(LoanInterestDays, VouchersOneAfterAnotherTakeTheNextNumbersAndChargeEachLoansDaysOnce)
{
    for (const char* lno : {"L00001", "L00002"})
        sanctioned(lno);
    const NumberSeriesDef receipts = receiptSeries(session());
    const NumberSeriesDef serials = receiptSerialSeries();
    const qint64 firstNo = NumberSeries::propose(db(), receipts);
    const qint64 firstSerial = NumberSeries::propose(db(), serials);
    auto save = [&](const QDate& date, const QList<ReceiptLine>& lines, qint64 recNo, bool proposed) {
        ReceiptVoucher v;
        v.date = date;
        v.mno = "000001";
        v.counterHead = "CASH A/C";
        v.recNo = double(recNo);
        v.lines = lines;
        return SaveReceiptVoucher(session(), v, true, proposed);
    };
    const SavedReceipt first = save(QDate(2024, 4, 10),
                                    {{1, "LOAN", "MEMBER LOAN", "L00001", 3650},
                                     {2, "LONI", "INTEREST RECEIVED", "L00001", 100},
                                     {3, "LONI", "INTEREST RECEIVED", "L00002", 100}},
                                    NumberSeries::propose(db(), receipts), true);
    const SavedReceipt second = save(QDate(2024, 4, 20), {{2, "LONI", "INTEREST RECEIVED", "L00001", 50}},
                                     NumberSeries::propose(db(), receipts), true);
    const SavedReceipt typed = save(QDate(2024, 4, 25), {{2, "LONI", "INTEREST RECEIVED", "L00002", 40}},
                                    firstNo + 10, false);
    const SavedReceipt after = save(QDate(2024, 4, 30), {{2, "LONI", "INTEREST RECEIVED", "L00001", 30}},
                                    NumberSeries::propose(db(), receipts), true);

    EXPECT_EQ(first.recNo, firstNo);
    EXPECT_EQ(second.recNo, firstNo + 1);
    EXPECT_EQ(typed.recNo, firstNo + 10);
    EXPECT_EQ(after.recNo, firstNo + 11);
    EXPECT_EQ(first.serial, double(firstSerial));
    EXPECT_EQ(second.serial, double(firstSerial + 1));
    EXPECT_EQ(typed.serial, double(firstSerial + 2));
    EXPECT_EQ(after.serial, double(firstSerial + 3));
    // Each voucher's rows carry its two numbers.
    for (const SavedReceipt& s : {first, second, typed, after})
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_SrNo = ? AND Rec_No = ? AND RptMod = 'RCPT'",
                        {s.serial, s.recNo}),
                  s.serial == first.serial ? 3 : 1);

    // 1-10 April on 36,500 (120); 11-20 and 21-30 April on 32,850 (108 each);
    // the second loan 1-10 and 11-25 April on 36,500 (120 and 180).
    EXPECT_EQ(record("L00001"), "VCHR 120 01/04-10/04; VCHR 108 11/04-20/04; VCHR 108 21/04-30/04");
    EXPECT_EQ(record("L00002"), "VCHR 120 01/04-10/04; VCHR 180 11/04-25/04");
    EXPECT_EQ(lastInt("L00001"), QDate(2024, 4, 30));
    EXPECT_EQ(lastInt("L00002"), QDate(2024, 4, 25));
    for (const char* lno : {"L00001", "L00002"})
        EXPECT_EQ(daysChargedOnce(lno), "") << lno;
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());
}

KOVIRA_INSTANTIATE_ENGINES(LoanInterestDays);

} // namespace
} // namespace kovira::test
