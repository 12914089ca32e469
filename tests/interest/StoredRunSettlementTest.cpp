// A run stored and not posted is money owed: a closing after it pays (or
// collects) the run's rows with the days no period covers, settles them, so
// that the transfer lists them no more, and the transfer never posts onto a
// closed account. Every figure is 36,500 at the account's rate by days: 6 %
// pays 6 rupees a day, 12 % charges 12.

#include "books/PresentBalance.h"
#include "closing/DepositClosing.h"
#include "closing/MemberClosing.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "import/ImportFrame.h"
#include "interest/InterestList.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRunFixture.h"
#include "interest/MultiEntry.h"
#include "ledger/AccountBalance.h"
#include "ledger/CountedFigures.h"
#include "ledger/HeadBalance.h"
#include "ledger/Interest.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/NumberSeries.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "masters/YearEnd.h"
#include "printing/DefaultReportLayouts.h"
#include "printing/VoucherPrinters.h"
#include "platform/Errors.h"
#include "shell/DatabaseSchema.h"
#include "support/LedgerChecks.h"
#include "support/SocietyRows.h"
#include "support/TestFolders.h"
#include "support/TwoDesks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace kovira::test {
namespace {

const QDate kMar31(2024, 3, 31);
const QDate kApr1(2024, 4, 1);
const QDate kMay31(2024, 5, 31);
const QDate kJun10(2024, 6, 10);
const QDate kJun20(2024, 6, 20);
const QDate kJun30(2024, 6, 30);

class StoredRunSettlement : public InterestRunTest {
protected:
    void SetUp() override
    {
        InterestRunTest::SetUp();
        if (IsSkipped())
            return;
        loansAndSavingsByDays();
    }

    // The transfer list of a run: "acNo amount" a row.
    QStringList transferList(const QString& kind, const QDate& intDate, const QString& loanType = {})
    {
        QStringList list;
        for (const InterestListRow& r : UnpostedInterest(session(), kind, loanType, intDate))
            list << QStringLiteral("%1 %2").arg(r.acNo).arg(r.cr + r.dr);
        return list;
    }
    // The run's row of the account as a posting line to the account itself.
    InterestPosting postingOf(const QString& kind, const QString& acNo, const QDate& intDate)
    {
        const QSqlRecord r = db().records("SELECT TnkNo, Int_Amt_Cr, Int_Amt_Dr, Int_InterestAc, Int_OtherAc FROM "
                                          "All_Inte WHERE Int_Type = ? AND AcNo = ? AND Int_Date = ?",
                                          {kind, acNo, intDate})
                                 .value(0);
        InterestPosting p{kind, kJun30, "Interest", "CASH A/C", "SUSPENSE", {}};
        p.lines << InterestPostLine{r.value(0).toLongLong(), acNo, r.value(1).toDouble(), r.value(2).toDouble(),
                                    r.value(3).toString(), r.value(4).toString(), {}, {}, "SAME"};
        return p;
    }
    qint64 ledgerRowsOf(const QString& acNo)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ?", {acNo});
    }
    // L00001 charged to 31/03 with the run to 31/05 stored (732), and a
    // split receipt of 20/06 that pays `interest` of it alone (its days to
    // the run's last day).
    LoanReceipt receiptTowardTheRun(double interest)
    {
        loan("L00001", "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        run("LOAN", kApr1, kMay31, "Member Loan");
        LoanReceipt r;
        r.date = kJun20;
        r.lno = "L00001";
        r.legs[1] = {"", interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.interestUpto = kMay31;
        SaveLoanReceipt(session(), r, true);
        return r;
    }
    // L00001, 36,500 at 12 % charged to 31/03, and S00001, 36,500 at 6 % from
    // 01/04: the runs of 01/04-31/05 stored (732 and 366).
    // L00001 to L00004, each 36,500 at 12 % charged to 31/03, and the run of
    // 01/04-31/05 stored (732 each).
    void fourLoansWithMaysRun()
    {
        for (const char* lno : {"L00001", "L00002", "L00003", "L00004"})
            loan(lno, "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        run("LOAN", kApr1, kMay31, "Member Loan");
    }
    void loanAndSavingWithMaysRuns()
    {
        loan("L00001", "Member Loan", kMar31, 36500, 12);
        chargedTo(kMar31);
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00001', '000001', ?, 6, ?)",
                  {kApr1, kMar31});
        row("SAVE", "S00001", kApr1, 36500, 0);
        run("LOAN", kApr1, kMay31, "Member Loan");
        run("SAVE", kApr1, kMay31);
    }
    // The member's voucher of one line: the loan's principal.
    static ReceiptVoucher principalVoucher(const QString& lno, const QDate& on, double amount)
    {
        ReceiptVoucher v;
        v.date = on;
        v.mno = "000001";
        v.counterHead = "CASH A/C";
        v.lines.append({1, "LOAN", "MEMBER LOAN", lno, amount});
        return v;
    }
    // The words a save is refused with; empty when it is taken.
    static QString refusalOf(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const KoviraError& e) {
            return e.description();
        }
        return {};
    }
    // A loan's closing on `on` as its screen fills it, the interest as shown.
    LoanClosing loanClosing(const QString& lno, const QDate& on)
    {
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lno, on);
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        return c;
    }
    // A loan closed on `on` with the figures its screen shows.
    qint64 closeLoan(const QString& lno, const QDate& on) { return PostLoanClosing(session(), loanClosing(lno, on)); }
    // A split receipt of a principal and an interest leg, its interest to
    // the day before.
    static LoanReceipt loanReceipt(const QString& lno, const QDate& on, double principal, double interest = 0)
    {
        LoanReceipt r;
        r.date = on;
        r.lno = lno;
        r.legs[0] = {"", principal, "MEMBER LOAN"};
        r.legs[1] = {"", interest, "INTEREST RECEIVED"};
        r.cashHead = "CASH A/C";
        r.interestUpto = on.addDays(-1);
        return r;
    }
    // The member's voucher of 000001 on `on`, in cash.
    static ReceiptVoucher memberVoucherOn(const QDate& on, const QList<ReceiptLine>& lines)
    {
        ReceiptVoucher v;
        v.date = on;
        v.mno = "000001";
        v.counterHead = "CASH A/C";
        v.lines = lines;
        return v;
    }
    // The voucher by receipt number of 000001 on `on`, in cash, under the
    // number the desk's screen proposes.
    static CentVoucher voucherByNumberOn(Session& desk, const QDate& on, const QList<ReceiptLine>& lines)
    {
        CentVoucher v;
        v.date = on;
        v.mno = "000001";
        v.drAc = "CASH A/C";
        v.lines = lines;
        v.recNo = NumberSeries::propose(desk.db(), receiptSeries(desk));
        return v;
    }
    // A loan's rows of the run taken away, as if it had been stored
    // without it: its days are covered by nothing.
    void withoutTheRun(const QString& lno)
    {
        db().exec("DELETE FROM All_Inte WHERE Int_Type = 'LOAN' AND AcNo = ?", {lno});
        db().exec("DELETE FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ?", {lno});
        db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?", {kMar31, lno});
    }
    qint64 loanClosings(const QString& lno)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LCLO' AND AcNo = ?", {lno});
    }
};

// Saving S00002, 36,500 at 6 % from 01/04: a run to 30/06 (91 days: 546)
// and a closing that day pay 37,046; a run to 31/05 (366) and a closing on
// 20/06 pay 36,986 (and June's 120 is the closing's period). Either way the
// run's row is settled: the transfer lists it no more, and a posting of it
// made ready before the closing is refused, nothing written on the closed
// account.
TEST_P(StoredRunSettlement, ASavingClosingAfterAStoredRunPaysItOnceAndTheClosedAccountTakesNoMore)
{
    const struct {
        QDate runTo, closed;
        double stored, days, paid;
        const char* record;
    } cases[] = {
        {kJun30, kJun30, 546, 0, 37046, "01/04/24-30/06/24 546 RUN"},
        {kMay31, kJun20, 366, 120, 36986, "01/04/24-31/05/24 366 RUN; 01/06/24-20/06/24 120 CLOS"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString sno = QStringLiteral("S0000%1").arg(++n);
        SCOPED_TRACE(sno.toStdString());
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES (?, '000001', ?, 6, ?)",
                  {sno, kApr1, kMar31});
        row("SAVE", sno, kApr1, 36500, 0);
        run("SAVE", kApr1, c.runTo);
        const InterestPosting ready = postingOf("SAVE", sno, c.runTo);

        const DepositClosingEntry e = savingClosing(sno, c.closed);
        EXPECT_EQ(e.interest, c.days);
        EXPECT_EQ(e.storedInterest, c.stored);
        EXPECT_EQ(PostSavingClosing(session(), e).payable, c.paid);
        EXPECT_EQ(accountBalance(db(), "SAVE", sno, QDate()), 0);
        EXPECT_EQ(interestPeriods(db(), "SAVE", sno), c.record);
        EXPECT_TRUE(transferList("SAVE", c.runTo).isEmpty());

        const qint64 rows = ledgerRowsOf(sno);
        EXPECT_THROW(PostInterest(session(), ready), Refused);
        EXPECT_TRUE(shown(QStringLiteral("SAVE %1 was closed on %2, and the deposit closing of %2 settled this "
                                         "interest: unmark its row")
                              .arg(sno, c.closed.toString("dd/MM/yyyy"))));
        EXPECT_EQ(ledgerRowsOf(sno), rows);
        EXPECT_EQ(accountBalance(db(), "SAVE", sno, QDate()), 0);
    }
}

// Loan L00001, 36,500 at 12 % paid out on 31/03: a run to 31/05 stores 732;
// on 20/06 the split receipt's "Loan Clear" and the loan's closing both
// settle it at 37,460 (the run's 732 and 1-19 June, 228). The closing
// collects that, keeps June as its period and settles the run's row.
TEST_P(StoredRunSettlement, ALoanClosingAndTheLoanClearSettleAStoredRunAtOneFigure)
{
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    ASSERT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00001 732"});
    const InterestPosting ready = postingOf("LOAN", "L00001", kMay31);

    const LoanDues dues = ReadLoanDues(session(), "L00001", kJun20);
    const LoanSettlement clear = ProposeLoanSettlement(session(), "L00001", kJun20, dues.interestFrom,
                                                       kJun20.addDays(-1), dues);
    const LoanClosingFigures f = ComputeClosingInterest(session(), "L00001", kJun20);
    EXPECT_EQ(f.stored, 732);
    EXPECT_EQ(f.interest, 960);
    EXPECT_EQ(f.finalAmt, 37460);
    EXPECT_EQ(roundPaise(clear.principal + clear.interest), f.finalAmt);

    LoanClosing c;
    c.figures = f;
    c.interest = QString::number(f.interest, 'f', 2);
    c.cashBankHead = "CASH A/C";
    PostLoanClosing(session(), c);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-31/05/24 732 RUN; 01/06/24-19/06/24 228 CLOS");
    EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").isEmpty());
    const qint64 rows = ledgerRowsOf("L00001");
    EXPECT_THROW(PostInterest(session(), ready), Refused);
    EXPECT_EQ(ledgerRowsOf("L00001"), rows);
}

// Loans of 36,500 at 12 % charged to 31/03; a run to 31/05 stores 732 of
// each. On 20/06 a split receipt takes 5,000 and the interest its screen
// proposes, 960 (the run's 732 and 1-19 June, 228); "Loan Clear" takes the
// whole loan, 36,500 and 960; the member's voucher takes 5,000 and 972 (the
// run's 732 and 1-20 June, 240). Each settles the run's row: the transfer
// lists it no more and a posting of it made ready before is refused, the
// loan owes no interest of it, and on 30/06 the clearing receipt and the
// loan's closing both ask the balance and the days since it, once.
// Removing the receipt or the voucher stores the row again. A receipt of
// 5,000 and 228, the interest of its own days alone, leaves the row to the
// transfer.
TEST_P(StoredRunSettlement, AReceiptThatTakesAStoredRunSettlesItAndTheLoanIsNotChargedItAgain)
{
    const struct {
        const char* lno;
        bool voucher;
        double principal, interest;
        QDate upto;
        double balance, after;  // on 30/06: the balance, and the days' interest since the receipt
        bool takes = true;      // it takes the run's row
    } cases[] = {
        {"L00001", false, 5000, 960, QDate(2024, 6, 19), 31500, 104},  // 10 days on 31,500: 103.56
        {"L00002", false, 36500, 960, QDate(2024, 6, 19), 0, 0},
        {"L00003", true, 5000, 972, kJun20, 31500, 93},  // 9 days: 93.21
        {"L00004", false, 5000, 228, QDate(2024, 6, 19), 31500, 104, false},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const QString listed = lno + " 732";
        ASSERT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(listed));
        const InterestPosting ready = postingOf("LOAN", lno, kMay31);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun20).dueInterest, 732);

        double serial = 0;
        if (c.voucher) {
            ReceiptVoucher v;
            v.date = kJun20;
            v.mno = "000001";
            v.counterHead = "CASH A/C";
            v.lines.append({1, "LOAN", "MEMBER LOAN", lno, c.principal});
            v.lines.append({2, "LONI", "INTEREST RECEIVED", lno, c.interest});
            serial = SaveReceiptVoucher(session(), v, true, true).serial;
        } else {
            LoanReceipt r;
            r.date = kJun20;
            r.lno = lno;
            r.legs[0] = {"", c.principal, "MEMBER LOAN"};
            r.legs[1] = {"", c.interest, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            r.interestUpto = c.upto;
            // Figures worked out before the run was stored are refused.
            r.storedShown = 0;
            EXPECT_THROW(SaveLoanReceipt(session(), r, true), KoviraError);
            EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL' AND AcNo = ?", {lno}), 0);
            r.storedShown = ReadLoanDues(session(), lno, kJun20).stored;
            SaveLoanReceipt(session(), r, true);
            serial = r.serial;
        }
        const double left = c.takes ? 0 : 732;
        EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan").contains(listed), !c.takes);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -c.balance);
        const LoanDues dues = ReadLoanDues(session(), lno, kJun30);
        EXPECT_EQ(dues.dueInterest, left);
        EXPECT_EQ(dues.stored, left);
        const LoanSettlement clear = ProposeLoanSettlement(session(), lno, kJun30, dues.interestFrom,
                                                           kJun30.addDays(-1), dues);
        EXPECT_EQ(clear.principal, c.balance);
        EXPECT_EQ(clear.interest, c.after + left);
        const LoanClosingFigures f = ComputeClosingInterest(session(), lno, kJun30);
        EXPECT_EQ(f.stored, left);
        EXPECT_EQ(f.finalAmt, c.balance + c.after + left);
        if (!c.takes) {
            RemoveLoanReceipt(session(), serial);
            continue;
        }
        const qint64 rows = ledgerRowsOf(lno);
        EXPECT_EQ(PostInterest(session(), ready).posted, 0);
        EXPECT_EQ(ledgerRowsOf(lno), rows);

        if (c.voucher)
            RemoveReceiptVoucher(session(), serial);
        else
            RemoveLoanReceipt(session(), serial);
        EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(listed));
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 732);
        EXPECT_EQ(ComputeClosingInterest(session(), lno, kJun30).stored, 732);
    }
}

// The run of 01/04-30/06 stored on 30/06 charges each loan 1,092; a split
// receipt or a member's voucher of that day, of 1,000 and the 1,092, takes
// the run's row whole and settles it on its last day. It was stored after
// the run, which was reckoned without it: removed, it leaves as it came,
// the row owed again and listed by the transfer. A change of the voucher
// down to 500 of interest would leave the row stored with the voucher's own
// 1,000 inside its days: refused in words naming the run, nothing changed.
// A payout of 20/06 made after the receipt (the run settled held its days
// no more) keeps it: given back, the run would hold a day it was reckoned
// without; refused in words naming that entry.
TEST_P(StoredRunSettlement, AReceiptThatSettledARunOnItsLastDayIsRemovedAndGivesItBack)
{
    const struct {
        const char* lno;
        bool voucher;
        bool change;       // the voucher changed down instead
        bool entrySince;   // a payout of 20/06 made after it
    } cases[] = {{"L00001", false, false, false},
                 {"L00002", true, false, false},
                 {"L00003", true, true, false},
                 {"L00004", false, false, true}};
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kJun30, "Member Loan");
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const QString listed = lno + " 1092";
        double serial = 0;
        ReceiptVoucher v = memberVoucherOn(kJun30, {{1, "LOAN", "MEMBER LOAN", lno, 1000},
                                                    {2, "LONI", "INTEREST RECEIVED", lno, 1092, std::nullopt,
                                                     LoanInterestSinceLastDate(session(), lno, kJun30)}});
        if (c.voucher) {
            serial = SaveReceiptVoucher(session(), v, true, true).serial;
        } else {
            LoanReceipt r = loanReceipt(lno, kJun30, 1000, 1092);
            r.storedShown = ReadLoanDues(session(), lno, kJun30).stored;
            r.interestShown = 1092;
            SaveLoanReceipt(session(), r, true);
            serial = r.serial;
        }
        ASSERT_FALSE(transferList("LOAN", kJun30, "Member Loan").contains(listed));
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -35500);

        if (c.entrySince) {
            row("LOAN", lno, kJun20, 0, 500, "NL");
            const QString why = refusalOf([&] { RemoveLoanReceipt(session(), serial); });
            EXPECT_TRUE(why.contains("an entry of it dated 20/06/2024 was made since")) << why.toStdString();
            EXPECT_FALSE(transferList("LOAN", kJun30, "Member Loan").contains(listed));
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36000);
            continue;
        }
        if (c.change) {
            v = *ReadReceiptVoucher(session(), serial);
            for (ReceiptLine& line : v.lines)
                if (line.kind == "LONI") {
                    line.amount = 500;
                    line.interestCounted = 1092;
                }
            const QString why = refusalOf([&] { SaveReceiptVoucher(session(), v, false, false); });
            EXPECT_TRUE(why.contains("the interest run of 30/06/2024 stored for the days 01/04/2024 to 30/06/2024"))
                << why.toStdString();
            EXPECT_FALSE(transferList("LOAN", kJun30, "Member Loan").contains(listed));
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -35500);
            EXPECT_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE M_Type = 'LONI' AND AcNo = ?", {lno}).toDouble(),
                      1092);
            continue;
        }
        EXPECT_EQ(refusalOf([&] {
                      if (c.voucher)
                          RemoveReceiptVoucher(session(), serial);
                      else
                          RemoveLoanReceipt(session(), serial);
                  }).toStdString(),
                  "");
        EXPECT_TRUE(transferList("LOAN", kJun30, "Member Loan").contains(listed));
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36500);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 1092);
        EXPECT_EQ(interestPeriods(db(), "LOAN", lno), "01/04/24-30/06/24 1092 RUN");
    }
}

// A receipt that took a stored run is not removed once the loan's closing
// settled the loan without it: the row would stay owed on a closed loan.
TEST_P(StoredRunSettlement, AReceiptThatTookAStoredRunStaysOnceItsLoanIsClosed)
{
    const LoanReceipt r = receiptTowardTheRun(732);
    LoanClosing c;
    c.figures = ComputeClosingInterest(session(), "L00001", kJun30);
    EXPECT_EQ(c.figures.stored, 0);
    c.interest = QString::number(c.figures.interest, 'f', 2);
    c.cashBankHead = "CASH A/C";
    PostLoanClosing(session(), c);
    EXPECT_THROW(RemoveLoanReceipt(session(), r.serial), Refused);
    EXPECT_TRUE(shown("re-open the account first"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL' AND Rec_SrNo = ?", {r.serial}), 1);
    EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").isEmpty());
}

// On an older database: savings S00001 and S00002, 36,500 at 6 % from 01/04,
// closed on 20/06 by the older program's closing at 36,620 (36,500 and
// June's 120), which left the run of 31/05 (366 each) stored as it was: no
// closing settled it. The transfer lists the rows, and says so: posted to the
// closed account itself a row is refused in words that say no closing
// settled it and give the ways that pay it; through the cash head (S00001)
// or the other head (S00002) it is paid, 732 in all from the interest head,
// and nothing lands on the closed accounts.
TEST_P(StoredRunSettlement, ARowAnOlderClosingLeftUnpaidIsToldAsSuchAndPaidThroughTheCashOrTheOtherHead)
{
    for (const char* sno : {"S00001", "S00002"}) {
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES (?, '000001', ?, 6, ?)",
                  {QString::fromLatin1(sno), kApr1, kMar31});
        row("SAVE", sno, kApr1, 36500, 0);
    }
    run("SAVE", kApr1, kMay31);
    for (const char* sno : {"S00001", "S00002"}) {
        row("SAVE", sno, kJun20, 120, 0, "I");
        row("SAVE", sno, kJun20, 0, 36620, "P");
        db().exec("UPDATE SaveMast SET Cl_Dt = ?, LastIntDate = ? WHERE Sno = ?",
                  {kJun20, kJun20.addDays(-1), QString::fromLatin1(sno)});
    }
    // The older program kept no record of periods: the start brings its
    // runs' rows in.
    db().exec("DROP TABLE InterestPeriod");
    startInTurn(db());
    ASSERT_EQ(transferList("SAVE", kMay31), (QStringList{"S00001 366", "S00002 366"}));

    const double paidBefore = headBalance(db(), "INTEREST PAID", QDate());
    const struct {
        const char* sno;
        const QString& destination;
        const char* head;
    } cases[] = {{"S00001", InterestDestination::Cash, "CASH A/C"}, {"S00002", InterestDestination::Other, "SUSPENSE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sno);
        InterestPosting p = postingOf("SAVE", c.sno, kMay31);
        const qint64 rows = ledgerRowsOf(c.sno);
        ts->dialogs.messages.clear();
        EXPECT_THROW(PostInterest(session(), p), Refused);
        EXPECT_TRUE(shown(QStringLiteral("SAVE %1 was closed on 20/06/2024, and no closing settled this interest of "
                                         "366.00")
                              .arg(c.sno)));
        EXPECT_TRUE(shown("Give its row CASH to pay it through the cash head, or OTHER to book it to the other head"));
        EXPECT_FALSE(shown("its closing settled its interest"));
        EXPECT_EQ(ledgerRowsOf(c.sno), rows);

        const double headBefore = headBalance(db(), c.head, QDate());
        p.lines[0].destination = c.destination;
        EXPECT_EQ(PostInterest(session(), p).posted, 1);
        EXPECT_EQ(roundPaise(headBalance(db(), c.head, QDate()) - headBefore), 366);
        EXPECT_EQ(ledgerRowsOf(c.sno), rows);
        EXPECT_EQ(accountBalance(db(), "SAVE", c.sno, QDate()), 0);
    }
    EXPECT_TRUE(transferList("SAVE", kMay31).isEmpty());
    EXPECT_EQ(roundPaise(paidBefore - headBalance(db(), "INTEREST PAID", QDate())), 732);
}

// Loan L00001, 36,500 at 12 % charged to 31/03, and L00002, 3,650 on the
// saving S00002 (36,500 at 6 %): April's runs store 360, 36 and 180, each
// to 30/04, and the loan is repaid and the saving closed that day. Each
// closing takes the run's rows with their own days, the figures shown being
// those it posts: the loan collects 36,860, the saving pays 36,680 less its
// loan's 3,686. Nothing is refused, and no day after the run is charged.
TEST_P(StoredRunSettlement, AClosingOnTheLastDayOfAStoredRunTakesItsRowsWithTheirOwnDays)
{
    const QDate apr30(2024, 4, 30);
    session().WorkingDate = apr30;
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    loan("L00002", "Member Loan", kMar31, 3650, 12);
    db().exec("UPDATE LoanMast SET FrmType = 'SAVE', FrmAcNo = 'S00002' WHERE Lno = 'L00002'");
    chargedTo(kMar31);
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00002', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00002", kApr1, 36500, 0);
    run("LOAN", kApr1, apr30, "Member Loan");
    run("SAVE", kApr1, apr30);
    ASSERT_EQ(transferList("LOAN", apr30, "Member Loan"), (QStringList{"L00001 360", "L00002 36"}));

    // The enquiry's figure is the closing's.
    EXPECT_EQ(LoanInterestToDate(session(), "L00001", apr30), 360);
    const LoanClosingFigures f = ComputeClosingInterest(session(), "L00001", apr30);
    EXPECT_EQ(f.stored, 360);
    EXPECT_EQ(f.interest, 360);
    EXPECT_EQ(f.finalAmt, 36860);
    closeLoan("L00001", apr30);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-30/04/24 360 RUN");

    DepositClosingEntry e = savingClosing("S00002", apr30);
    EXPECT_EQ(e.interest, 0);
    const std::optional<ClosingLoan> held = LoadDepositLoan(session(), "SAVE", "S00002", apr30);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->interest, 36);
    EXPECT_EQ(e.storedInterest, 180);
    e.loanNo = held->lno;
    e.loan = held->balance;
    e.loanInterest = held->interest;
    EXPECT_EQ(PostSavingClosing(session(), e).payable, 36680 - 3686);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00002", QDate()), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00002"), "01/04/24-30/04/24 36 RUN");
    EXPECT_EQ(interestPeriods(db(), "SAVE", "S00002"), "01/04/24-30/04/24 180 RUN");
    EXPECT_TRUE(transferList("LOAN", apr30, "Member Loan").isEmpty());
    EXPECT_TRUE(transferList("SAVE", apr30).isEmpty());
}

// L00009, 36,500 at 12 % by monthly products (the 10th) charged to 31/03:
// the run of 01/04-10/04 stores 365 (April's product day), the run of
// 11/04-20/04, stored on 20/04, reckons nothing (no product day in its
// days) and stores no row of it. The loan closed on 20/04 takes that run's
// days with it, as it takes a run's rows stored to its day: it collects
// 36,865 and charges no day again.
TEST_P(StoredRunSettlement, AClosingOnTheLastDayOfARunThatReckonedNothingTakesItsDays)
{
    const QDate apr10(2024, 4, 10);
    const QDate apr20(2024, 4, 20);
    session().WorkingDate = apr20;
    loanType(2, "Monthly Loan", "MEMBER LOAN");
    policy("LOAN2", "Int_Type", "M");
    policy("LOAN2", "ROI", "12");
    policy("LOAN2", "ProductDay", "10");
    loan("L00009", "Monthly Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, apr10, "Monthly Loan");
    run("LOAN", apr10.addDays(1), apr20, "Monthly Loan");
    ASSERT_EQ(transferList("LOAN", apr20, "Monthly Loan"), QStringList());
    ASSERT_EQ(interestPeriods(db(), "LOAN", "L00009"), "01/04/24-10/04/24 365 RUN; 11/04/24-20/04/24 0 RUN");

    const LoanClosingFigures f = ComputeClosingInterest(session(), "L00009", apr20);
    EXPECT_EQ(f.interest, 365);
    EXPECT_EQ(f.finalAmt, 36865);
    EXPECT_EQ(refusalOf([&] { closeLoan("L00009", apr20); }).toStdString(), "");
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00009", QDate()), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00009"), "01/04/24-10/04/24 365 RUN; 11/04/24-20/04/24 0 RUN");
    EXPECT_TRUE(transferList("LOAN", apr10, "Monthly Loan").isEmpty());
}

// Loans of 3,650 at 12 % charged to 31/03, each secured on a saving of its
// own (36,500 at 6 % from 01/04), repaid by a split receipt of principal
// alone on 20/04: their 19 days (01/04-19/04) earned 23, still owed. L00002
// repaid whole owes 23 and nothing of principal; L00003, repaid 150 past
// its principal, owes 23 less the 150. Each saving closed on 30/04 (36,680
// with its interest) closes its loan with it, the loan's days received
// once: it pays 36,657, or 36,807 with the 127 given back.
TEST_P(StoredRunSettlement, ADepositClosingClosesItsLoanRepaidAlready)
{
    const QDate apr20(2024, 4, 20);
    const QDate apr30(2024, 4, 30);
    session().WorkingDate = apr30;
    const struct {
        const char* lno;
        const char* sno;
        double repaid;
        double balance, payable;
    } cases[] = {{"L00002", "S00002", 3650, 0, 36657}, {"L00003", "S00003", 3800, -150, 36807}};
    for (const auto& c : cases) {
        loan(c.lno, "Member Loan", kMar31, 3650, 12);
        db().exec("UPDATE LoanMast SET FrmType = 'SAVE', FrmAcNo = ? WHERE Lno = ?", {c.sno, c.lno});
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES (?, '000001', ?, 6, ?)",
                  {c.sno, kApr1, kMar31});
        row("SAVE", c.sno, kApr1, 36500, 0);
    }
    chargedTo(kMar31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lno);
        LoanReceipt r = loanReceipt(c.lno, apr20, c.repaid);
        SaveLoanReceipt(session(), r, true);
        const std::optional<ClosingLoan> held = LoadDepositLoan(session(), "SAVE", c.sno, apr30);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->balance, c.balance);
        EXPECT_EQ(held->interest, 23);
        DepositClosingEntry e = savingClosing(c.sno, apr30);
        e.loanNo = held->lno;
        e.loan = held->balance;
        e.loanInterest = held->interest;
        double payable = 0;
        EXPECT_EQ(refusalOf([&] { payable = PostSavingClosing(session(), e).payable; }).toStdString(), "");
        EXPECT_EQ(payable, c.payable);
        EXPECT_FALSE(value("SELECT Cl_Dt FROM LoanMast WHERE Lno = ?", {c.lno}).isNull());
        EXPECT_EQ(accountBalance(db(), "LOAN", c.lno, QDate()), 0);
        EXPECT_EQ(interestPeriods(db(), "LOAN", c.lno), "01/04/24-29/04/24 23 CLOS");
    }
}

// Loans of member 000001 as above, repaid by a split receipt of 20/04:
// L00002 whole, owing the 23 of 01/04-19/04; L00003 150 past its
// principal; L00004 whole with 100 of interest for those 23, 77 ahead. His
// closing of 30/04 closes each loan with him, its days to 29/04 received
// once: the 23 collected (less the 150 given back), or the 77 given back.
// The net paid in cash is his saving of 36,500 and its 180 less 23 and 23,
// plus 150 and 77.
TEST_P(StoredRunSettlement, AMemberClosingClosesHisLoansRepaidAlready)
{
    const QDate apr20(2024, 4, 20);
    const QDate apr30(2024, 4, 30);
    session().WorkingDate = apr30;
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00002', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00002", kApr1, 36500, 0);
    const struct {
        const char* lno;
        double principal, interest;
        double balance, owed;
        const char* periods;
    } cases[] = {
        {"L00002", 3650, 0, 0, 23, "01/04/24-29/04/24 23 CLOS"},
        {"L00003", 3800, 0, -150, 23, "01/04/24-29/04/24 23 CLOS"},
        {"L00004", 3650, 100, 0, -77, "01/04/24-19/04/24 23 RCPT; 20/04/24-29/04/24 0 CLOS"},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 3650, 12);
    chargedTo(kMar31);
    for (const auto& c : cases) {
        LoanReceipt r = loanReceipt(c.lno, apr20, c.principal, c.interest);
        r.interestShown = 23;
        SaveLoanReceipt(session(), r, true);
    }

    MemberClosingEntry e;
    e.mno = "000001";
    e.closingDate = apr30;
    e.shown = CalculateMemberSettlement(session(), "000001", apr30);
    ASSERT_TRUE(e.shown.problems.isEmpty()) << e.shown.problems.join("; ").toStdString();
    ASSERT_EQ(e.shown.loans.size(), 3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].lno);
        EXPECT_EQ(e.shown.loans[qsizetype(i)].balance.value_or(-1), cases[i].balance);
        EXPECT_EQ(e.shown.loans[qsizetype(i)].interest.value_or(-1), cases[i].owed);
    }
    const double net = 36500 + 180 - 23 - 23 + 150 + 77;
    EXPECT_EQ(SettlementNet(e.shown), net);
    e.mode = SettlementMode::CashBank;
    e.cashBankHead = "CASH A/C";
    ts->dialogs.answers.enqueue(Answer::Yes);
    EXPECT_EQ(refusalOf([&] { PostMemberClosing(session(), e); }).toStdString(), "");
    EXPECT_FALSE(value("SELECT cl_Dt FROM MMMember WHERE Mno = '000001'").isNull());
    EXPECT_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE RptMod = 'MCLO' AND Cr_Ac = 'CASH A/C'").toDouble(), net);
    // The statement pays what the cash paid.
    const std::optional<Voucher> v = buildMemberClosingVoucher(session(), "000001");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->record.number("PblAmt"), net);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lno);
        EXPECT_FALSE(value("SELECT Cl_Dt FROM LoanMast WHERE Lno = ?", {QString::fromLatin1(c.lno)}).isNull());
        EXPECT_EQ(accountBalance(db(), "LOAN", c.lno, QDate()), 0);
        EXPECT_EQ(interestPeriods(db(), "LOAN", c.lno), c.periods);
    }
    EXPECT_EQ(accountBalance(db(), "SAVE", "S00002", QDate()), 0);
}

// L00001 closed on 20/06 and re-opened; the run's row of 31/05 (732) is
// posted onto it on 30/06. A closing dated 20/06 again would leave the
// posted 732 owing on the closed loan: it is refused in words naming that
// entry, and nothing is written; dated 30/06 it collects all. The same for
// a saving paid its run's interest on 30/06: closed on 20/06 it would pay
// out that day what it received after.
TEST_P(StoredRunSettlement, AClosingDatedBeforeAnEntryOfTheAccountIsRefusedNamingIt)
{
    loanAndSavingWithMaysRuns();
    closeLoan("L00001", kJun20);
    ReOpenLoan(session(), "L00001");
    PostInterest(session(), postingOf("LOAN", "L00001", kMay31));
    PostInterest(session(), postingOf("SAVE", "S00001", kMay31));

    const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"loan", [&] { closeLoan("L00001", kJun20); }},
        {"saving", [&] { PostSavingClosing(session(), savingClosing("S00001", kJun20)); }}};
    for (const auto& [what, close] : closings) {
        SCOPED_TRACE(what);
        ts->dialogs.messages.clear();
        EXPECT_THROW(close(), Refused);
        EXPECT_TRUE(shown("has an entry dated 30/06/2024")) << ts->dialogs.messages.last().text.toStdString();
        EXPECT_TRUE(shown("after the closing date 20/06/2024"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
    EXPECT_EQ(value("SELECT COUNT(*) FROM LoanMast WHERE cl_Dt IS NOT NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SaveMast WHERE Cl_Dt IS NOT NULL").toInt(), 0);

    closeLoan("L00001", kJun30);
    PostSavingClosing(session(), savingClosing("S00001", kJun30));
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    EXPECT_EQ(accountBalance(db(), "SAVE", "S00001", QDate()), 0);
}

// L00001 to L00004, 36,500 at 12 % charged to 31/03 (12 rupees a day); the
// run to 31/05 stores 732 of each. On 20/06 receipts pay the days since
// (1-19 June, 228) and part of the run: 5,000 and 728 (500 of the run); two
// of 100 and 228 (the second's days are covered: all 228 of the run). The
// run's row is owed what is
// left of it, once: the dues, the transfer list, the enquiry, "Loan Clear"
// and the closing on 30/06 count that, and the transfer posts only it.
// Over the loan's life the member pays its 36,500 and the hand interest
// (the run, 1-19 June, and 20-29 June on the balance), and the interest head
// holds that interest.
TEST_P(StoredRunSettlement, AReceiptThatPaysPartOfAStoredRunLeavesTheRestOwedOnce)
{
    const struct {
        const char* lno;
        QList<std::pair<double, double>> receipts;  // principal, interest
        double left;                                // of the run's row after them
        double balance, after;                      // on 30/06; 20-29 June on it
        bool transfer;                              // the rest posted before the closing
    } cases[] = {
        {"L00001", {{5000, 728}}, 232, 31500, 104, false},  // 10 days on 31,500: 103.56
        {"L00002", {{5000, 728}}, 232, 31500, 104, true},
        {"L00003", {{100, 228}, {100, 228}}, 504, 36300, 119, false},  // 119.34
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    const auto interestHead = [&] { return headBalance(db(), "INTEREST RECEIVED", QDate()); };
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const double headBefore = interestHead();
        for (const auto& [principal, interest] : c.receipts) {
            LoanReceipt r;
            r.date = kJun20;
            r.lno = lno;
            r.legs[0] = {"", principal, "MEMBER LOAN"};
            r.legs[1] = {"", interest, "INTEREST RECEIVED"};
            r.cashHead = "CASH A/C";
            r.interestUpto = QDate(2024, 6, 19);
            r.storedShown = ReadLoanDues(session(), lno, kJun20).stored;
            SaveLoanReceipt(session(), r, true);
        }
        const QString listed = lno + " " + QString::number(c.left);
        EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(listed));
        LoanDues dues = ReadLoanDues(session(), lno, kJun30);
        EXPECT_EQ(dues.stored, c.left);
        EXPECT_EQ(dues.dueInterest, c.left);
        EXPECT_EQ(LoanInterestToDate(session(), lno, kJun30), c.left + c.after);
        if (c.transfer) {
            EXPECT_EQ(PostInterest(session(), postingOf("LOAN", lno, kMay31)).total, c.left);
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -(c.balance + c.left));
            EXPECT_FALSE(transferList("LOAN", kMay31, "Member Loan").contains(listed));
            dues = ReadLoanDues(session(), lno, kJun30);
            EXPECT_EQ(dues.dueInterest, 0);
        }
        const LoanSettlement clear = ProposeLoanSettlement(session(), lno, kJun30, dues.interestFrom,
                                                           kJun30.addDays(-1), dues);
        EXPECT_EQ(clear.interest, c.after + (c.transfer ? 0 : c.left));
        EXPECT_EQ(roundPaise(clear.principal + clear.interest), c.balance + c.left + c.after);
        const LoanClosingFigures f = ComputeClosingInterest(session(), lno, kJun30);
        EXPECT_EQ(f.stored, c.transfer ? 0 : c.left);
        EXPECT_EQ(f.finalAmt, c.balance + c.left + c.after);
        closeLoan(lno, kJun30);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        EXPECT_FALSE(transferList("LOAN", kMay31, "Member Loan").contains(listed));
        // Over its life: paid out 36,500, received that and the interest.
        const double received = value("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI')",
                                      {lno})
                                    .toDouble();
        const double interest = 732 + 228 + c.after;
        EXPECT_EQ(roundPaise(received - 36500), interest);
        EXPECT_EQ(roundPaise(interestHead() - headBefore), interest);
    }
}

// L00001, 36,500 at 12 % charged to 31/03, May's run stored (732), and a
// split receipt of 20/06 that pays 500 of the run: the transfer dated on the
// run's day posts the 232 left onto the loan. The printed list of the run
// reads the same before and after that posting: 36,500 before the interest,
// the run's 732, 37,232 with it; the posted row's balance holds only the 232.
TEST_P(StoredRunSettlement, TheInterestListOfARunAReceiptPaidInPartReadsTheBalanceBeforeIt)
{
    writeDefaultReportLayouts(ts->folder());
    receiptTowardTheRun(500);
    const auto listed = [&] {
        const std::optional<ReportDocument> d = BuildInterestList(session(), {"LOAN", kMay31, "Member Loan", {}});
        QStringList cells;
        for (int n : {1, 3, 4, 5})
            cells << (d ? d->texts(QStringLiteral("Text%1").arg(n)).value(1) : QString());
        return cells.join(' ');
    };
    EXPECT_EQ(listed(), "L00001 36500.00 732.00 37232.00");
    InterestPosting p = postingOf("LOAN", "L00001", kMay31);
    p.date = kMay31;
    EXPECT_EQ(PostInterest(session(), p).total, 232);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", kMay31), -36732);
    EXPECT_EQ(listed(), "L00001 36500.00 732.00 37232.00");
}

// L00001, 36,500 at 12 % charged to 31/03, May's run stored (732). The
// multiple entry of 732 to every Member Loan with "INTEREST RECEIVED" as its
// debit head would charge the run's interest a second time (the transfer
// still posts it, a closing counts it), and so would an import's row of the
// loan's interest code: each is refused in words naming the run, nothing
// written, the run owed once. The entry to another head is taken; once the
// run is posted, so is the one to the interest head.
TEST_P(StoredRunSettlement, AnInterestLegWrittenByHandOnAStoredRunIsRefusedNamingTheRun)
{
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    const qint64 rows = ledgerRowsOf("L00001");
    const QString refusal = "LOAN L00001 has the interest run of 31/05/2024 stored and not posted: an entry to %1 "
                            "takes no part of that run";
    MultiEntry e{"Loan", "Member Loan", kJun20, "I", "732", "INTEREST RECEIVED", "MEMBER LOAN", "Interest"};
    EXPECT_THROW(PlanMultiEntry(session(), e), Refused);
    EXPECT_TRUE(shown(refusal.arg("its interest head \"INTEREST RECEIVED\"")));
    EXPECT_THROW(PostMultiEntry(session(), e, {{"L00001"}, 732}, {}), Refused);

    QTemporaryDir former;
    const auto importRow = [&](ImportPlan& plan, ImportSource&) {
        TranRow r;
        r.M_Type = r.RptMod = "LONI";
        r.AcNo = "L00001";
        r.TranDate = kJun20;
        r.Cr_Amt = 732;
        r.Cr_Ac = "INTEREST RECEIVED";
        r.Dr_Ac = "CASH A/C";
        plan.addLedgerRow(r, {"Former", 1});
    };
    EXPECT_EQ(refusalOf([&] { runImport(session(), {"TEST", "test", QString()}, former.path(), importRow); }),
              refusal.arg("its interest code \"LONI\"") + ", which the transfer would still post and a closing "
                          "count, so its interest would be counted twice. Post the run (or remove it) first; "
                          "nothing was imported.");
    EXPECT_FALSE(importRunOf(db(), "TEST"));
    EXPECT_EQ(ledgerRowsOf("L00001"), rows);
    EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00001 732"});

    MultiEntry other = e;
    other.drHead = "SUSPENSE";
    EXPECT_EQ(PostMultiEntry(session(), other, PlanMultiEntry(session(), other), {}), 1);
    EXPECT_EQ(PostInterest(session(), postingOf("LOAN", "L00001", kMay31)).total, 732);
    // An interest charge covers named days: those after the run's.
    e.interestUpto = kJun20.addDays(-1);
    EXPECT_EQ(PostMultiEntry(session(), e, PlanMultiEntry(session(), e), {}), 1);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), -(36500 + 732 + 732 + 732));
}

// L00001 and L00002, 36,500 at 12 % charged to 31/03, the run to 31/05
// storing 732 of each. On 20/06 the member's receipt voucher (L00001) takes
// 5,000 and 972 (the run and 1-20 June, 240); the voucher by receipt number
// (L00002) 5,000 and "Loan Interest" 960 (the run and 1-19 June, 228). Each
// settles the run. Changed down to 5,000 and 500, each is owed the run's
// rest (the voucher's 260 after its days, 472 left; the other's 272, 460
// left); changed back up, the run is paid again; removed, the run and the
// days are owed whole. The closing on 30/06 after each change asks the
// balance, what is left of the run, and the days no entry covered.
TEST_P(StoredRunSettlement, AVoucherChangedOrRemovedGivesBackExactlyWhatItTookOfAStoredRun)
{
    for (const char* lno : {"L00001", "L00002"})
        loan(lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    policy("LOAN1", "LoanPosting", "MEMBER LOAN");
    const auto lines = [](const QString& lno, double interest) {
        return QList<ReceiptLine>{{1, "LOAN", "MEMBER LOAN", lno, 5000}, {2, "LONI", "INTEREST RECEIVED", lno, interest}};
    };
    const struct {
        const char* lno;
        bool byNumber;
        double full, after;  // the interest that pays all; the closing's days after the entry
        double leftDown;     // of the run, changed down to 500
    } cases[] = {
        {"L00002", true, 960, 104, 460},
        {"L00001", false, 972, 93, 472},  // 9 days on 31,500: 93.21
    };
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        double serial = 0;
        qint64 recNo = 0;
        const auto save = [&](double interest, bool adding) {
            if (c.byNumber) {
                CentVoucher v;
                v.recNo = adding ? 0 : recNo;
                v.date = kJun20;
                v.mno = "000001";
                v.drAc = "CASH A/C";
                v.lines = lines(lno, interest);
                if (adding)
                    v.recNo = NumberSeries::propose(db(), receiptSeries(session()));
                CheckCentVoucher(session(), v, adding, adding);
                recNo = SaveCentVoucher(session(), v, adding, adding);
            } else {
                ReceiptVoucher v;
                v.serial = serial;
                v.date = kJun20;
                v.mno = "000001";
                v.counterHead = "CASH A/C";
                v.lines = lines(lno, interest);
                CheckReceiptVoucher(session(), v, adding, true);
                serial = SaveReceiptVoucher(session(), v, adding, true).serial;
            }
        };
        const auto closingAsks = [&] { return ComputeClosingInterest(session(), lno, kJun30).finalAmt; };
        save(c.full, true);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 0);
        EXPECT_EQ(closingAsks(), 31500 + c.after);
        save(500, false);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, c.leftDown);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, c.leftDown);
        EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " " + QString::number(c.leftDown)));
        EXPECT_EQ(closingAsks(), 31500 + c.leftDown + c.after);
        save(c.full, false);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 0);
        EXPECT_EQ(closingAsks(), 31500 + c.after);
        if (c.byNumber)
            RemoveCentVoucher(session(), "RCPT", recNo);
        else
            RemoveReceiptVoucher(session(), serial);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 732);
        EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"));
        EXPECT_EQ(closingAsks(), 36500 + 732 + 348);  // 1-29 June on 36,500
        // Taken again and the loan closed: the member pays the hand figures.
        save(c.full, true);
        closeLoan(lno, kJun30);
        const double received =
            value("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI')", {lno}).toDouble();
        EXPECT_EQ(roundPaise(received - 36500), c.full + c.after);
        EXPECT_FALSE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"));
    }
}

// An entry dated on a run's last day that pays the run whole settles it, and
// so its rows stand inside the run's days, which were reckoned without them.
// Removed, it stores the run again as the run reckoned it: taken, the
// loan's rows and dues as before it. Changed to pay the run in part, its
// rows would stand inside the days of a run stored and holding them:
// refused naming the run, the entry as it was; changed to pay it whole
// again, taken.
TEST_P(StoredRunSettlement, AnEntryOnARunsLastDayThatSettledItIsRemovedOrChangedAsItTookIt)
{
    for (const char* lno : {"L00001", "L00002", "L00003"})
        loan(lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    enum class Writer { Split, Voucher, ByNumber };
    const struct {
        const char* lno;
        Writer writer;
    } cases[] = {{"L00001", Writer::Split}, {"L00002", Writer::Voucher}, {"L00003", Writer::ByNumber}};
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const auto lines = [&](double interest) {
            return QList<ReceiptLine>{{1, "LOAN", "MEMBER LOAN", lno, 5000},
                                      {2, "LONI", "INTEREST RECEIVED", lno, interest}};
        };
        double serial = 0;
        qint64 recNo = 0;
        const auto save = [&](double interest, bool adding) {
            if (c.writer == Writer::Split) {
                LoanReceipt r = loanReceipt(lno, kMay31, 5000, interest);
                r.interestUpto = kMay31;
                SaveLoanReceipt(session(), r, true);
                serial = r.serial;
            } else if (c.writer == Writer::ByNumber) {
                CentVoucher v = voucherByNumberOn(session(), kMay31, lines(interest));
                if (!adding)
                    v.recNo = recNo;
                recNo = SaveCentVoucher(session(), v, adding, adding);
            } else {
                ReceiptVoucher v = memberVoucherOn(kMay31, lines(interest));
                v.serial = serial;
                serial = SaveReceiptVoucher(session(), v, adding, true).serial;
            }
        };
        const auto remove = [&] {
            if (c.writer == Writer::Split)
                RemoveLoanReceipt(session(), serial);
            else if (c.writer == Writer::ByNumber)
                RemoveCentVoucher(session(), "RCPT", recNo);
            else
                RemoveReceiptVoucher(session(), serial);
        };
        const qint64 before = ledgerRowsOf(lno);
        save(732, true);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 0);
        EXPECT_FALSE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"));
        if (c.writer != Writer::Split) {
            const qint64 rows = ledgerRowsOf(lno);
            EXPECT_TRUE(refusalOf([&] { save(500, false); }).contains("not posted: an entry dated 31/05/2024"));
            EXPECT_EQ(ledgerRowsOf(lno), rows);
            EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 0);
            EXPECT_EQ(refusalOf([&] { save(732, false); }).toStdString(), "");
            EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 0);
        }
        EXPECT_EQ(refusalOf(remove).toStdString(), "");
        EXPECT_EQ(ledgerRowsOf(lno), before);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).stored, 732);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 732);
        EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"));
    }
}

// A receipt that paid part of a run whose rest was posted since is not
// changed or removed: given back, what it paid would be owed by no row.
TEST_P(StoredRunSettlement, AReceiptThatPaidPartOfARunPostedSinceStays)
{
    const LoanReceipt r = receiptTowardTheRun(500);
    EXPECT_EQ(PostInterest(session(), postingOf("LOAN", "L00001", kMay31)).total, 232);
    EXPECT_THROW(RemoveLoanReceipt(session(), r.serial), Refused);
    EXPECT_TRUE(shown("This entry paid 500.00 of the interest run stored on 31/05/2024 for LOAN L00001, whose rest "
                      "was posted on 30/06/2024 since"))
        << ts->dialogs.messages.last().text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'LMUL' AND Rec_SrNo = ?", {r.serial}), 1);
    EXPECT_EQ(ReadLoanDues(session(), "L00001", kJun30).dueInterest, 0);
}

// On a database of the version before parts were kept, a receipt had
// settled the run's row whole: the start takes the row as its part, so its
// removal still gives the row back, and the dues count it meanwhile.
TEST_P(StoredRunSettlement, AnOlderDatabasesReceiptThatSettledARowWholeGivesItBack)
{
    const LoanReceipt r = receiptTowardTheRun(732);
    db().exec("DROP TABLE All_IntePaid");
    db().exec("UPDATE All_Inte SET Int_SettledBy = 'LMUL', Int_SettledRef = ?, Int_SettledDate = ?", {r.serial, kJun20});
    startInTurn(db());
    EXPECT_EQ(ReadLoanDues(session(), "L00001", kJun30).dueInterest, 0);
    EXPECT_TRUE(transferList("LOAN", kMay31, "Member Loan").isEmpty());
    RemoveLoanReceipt(session(), r.serial);
    EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00001 732"});
    EXPECT_EQ(ReadLoanDues(session(), "L00001", kJun30).dueInterest, 732);
}

// Loan L00001, 36,500 at 12 % charged to 31/03, May's run stored (732),
// closed on 30/06 (37,580 collected). No writer takes a receipt of its
// principal after that, dated before the closing, on its day or after it:
// the split receipt's check and the save, and the member's voucher, each
// refuse it in words, and the closed loan stays at 0.
TEST_P(StoredRunSettlement, AClosedLoanTakesNoReceiptOfItsPrincipal)
{
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    closeLoan("L00001", kJun30);
    ASSERT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    session().WorkingDate = QDate(2024, 7, 1);
    const qint64 rows = count("SELECT COUNT(*) FROM TranMast");
    for (const QDate& on : {kJun20, kJun30, QDate(2024, 7, 1)}) {
        SCOPED_TRACE(on.toString("dd/MM/yyyy").toStdString());
        LoanReceipt r;
        r.date = on;
        r.lno = "L00001";
        r.legs[0] = {"", 100, "MEMBER LOAN"};
        r.cashHead = "CASH A/C";
        ts->dialogs.messages.clear();
        EXPECT_THROW(CheckLoanReceipt(session(), r, true), Refused);
        EXPECT_TRUE(shown("Loan L00001 was closed on 30/06/2024: a closed account takes no entry, of any date. Re-open it "
                          "first"));
        EXPECT_TRUE(refusalOf([&] { SaveLoanReceipt(session(), r, true); })
                        .contains("Loan L00001 was closed on 30/06/2024"));
        const ReceiptVoucher v = principalVoucher("L00001", on, 100);
        ts->dialogs.messages.clear();
        EXPECT_THROW(CheckReceiptVoucher(session(), v, true, true), Refused);
        EXPECT_TRUE(shown("Line 1: Loan L00001 was closed on 30/06/2024"));
        EXPECT_THROW(SaveReceiptVoucher(session(), v, true, true), KoviraError);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
}

// The run of 01/04-31/05 reckons L00001 at 36,500 and S00001 at 36,500
// (732 and 366). An entry dated inside those days, a split receipt with its
// interest or without it, the member's voucher, a deposit, is refused in
// words naming the run to post or remove first; once the loan's run is
// removed the receipt of 15/05 is taken, and the run made again reckons the
// loan at 31,500 from 15/05: 528 + 176.05, 704.
TEST_P(StoredRunSettlement, AnEntryDatedInsideAStoredRunsDaysIsRefusedNamingTheRun)
{
    const QDate may15(2024, 5, 15);
    loanAndSavingWithMaysRuns();
    const QString loanRun = "Loan L00001 has the interest run of 31/05/2024 stored for the days 01/04/2024 to "
                            "31/05/2024, not posted: an entry dated 15/05/2024 falls inside them";
    const qint64 rows = count("SELECT COUNT(*) FROM TranMast");

    LoanReceipt split;
    split.date = may15;
    split.lno = "L00001";
    split.legs[0] = {"", 5000, "MEMBER LOAN"};
    split.legs[1] = {"", 732, "INTEREST RECEIVED"};
    split.cashHead = "CASH A/C";
    split.interestUpto = may15.addDays(-1);
    split.storedShown = 732;
    LoanReceipt principal = split;
    principal.legs[1] = {};
    principal.storedShown.reset();
    for (LoanReceipt* r : {&split, &principal}) {
        ts->dialogs.messages.clear();
        EXPECT_THROW(CheckLoanReceipt(session(), *r, true), Refused);
        EXPECT_TRUE(shown(loanRun));
        const QString words = refusalOf([&] { SaveLoanReceipt(session(), *r, true); });
        EXPECT_TRUE(words.contains(loanRun)) << words.toStdString();
        EXPECT_TRUE(words.contains("Post that run (the interest transfer) or remove it first"));
    }
    const ReceiptVoucher v = principalVoucher("L00001", may15, 5000);
    ts->dialogs.messages.clear();
    EXPECT_THROW(CheckReceiptVoucher(session(), v, true, true), Refused);
    EXPECT_TRUE(shown(loanRun));
    EXPECT_THROW(SaveReceiptVoucher(session(), v, true, true), KoviraError);
    EXPECT_TRUE(refusalOf([&] { row("SAVE", "S00001", may15, 1000, 0); })
                    .contains("Saving account S00001 has the interest run of 31/05/2024"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
    EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00001 732"});

    RemoveUnpostedInterest(session(), "LOAN", kMay31);
    SaveLoanReceipt(session(), principal, true);
    run("LOAN", kApr1, kMay31, "Member Loan");
    EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan"), QStringList{"L00001 704"});
}

// The savings' run stored to 31/03/2025 and the year carried forward: the
// transfer of its list dated 31/03/2025 would write into the closed year.
// It is refused in words, the trial balance stays as it was and the row
// stays listed; dated in the open year it is posted.
TEST_P(StoredRunSettlement, TheTransferPostsNothingIntoAYearTheYearEndClosed)
{
    const QDate yearEnd(2025, 3, 31);
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00001', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00001", kApr1, 36500, 0);
    session().WorkingDate = yearEnd;
    run("SAVE", kApr1, yearEnd);
    ASSERT_EQ(transferList("SAVE", yearEnd), QStringList{"S00001 2190"});
    InterestPosting p = postingOf("SAVE", "S00001", yearEnd);
    p.date = yearEnd;
    session().WorkingDate = QDate(2025, 4, 1);
    carryForward(session(), yearEnd);
    session().FinYear = "2025-2026";
    session().FinYearStart = QDate(2025, 4, 1);
    session().FinYearEnd = QDate(2026, 3, 31);

    const double saving = headBalance(db(), "SAVING DEPOSIT", QDate(2026, 3, 31));
    const double paid = headBalance(db(), "INTEREST PAID", QDate(2026, 3, 31));
    EXPECT_TRUE(refusalOf([&] { PostInterest(session(), p); })
                    .contains("The year end closed the books up to 31/03/2025: no entry can be dated 31/03/2025"));
    EXPECT_EQ(headBalance(db(), "SAVING DEPOSIT", QDate(2026, 3, 31)), saving);
    EXPECT_EQ(headBalance(db(), "INTEREST PAID", QDate(2026, 3, 31)), paid);
    EXPECT_EQ(transferList("SAVE", yearEnd), QStringList{"S00001 2190"});
    p.date = QDate(2025, 4, 1);
    EXPECT_EQ(PostInterest(session(), p).posted, 1);
    EXPECT_EQ(headBalance(db(), "SAVING DEPOSIT", QDate(2026, 3, 31)), saving + 2190);
}

// The settling of stored rows is checked against what the figures counted:
// a run stored, changed or posted meanwhile is refused in words naming it,
// and nothing is marked; a writer off the list cannot settle.
TEST_P(StoredRunSettlement, SettlingRefusesRowsThatAreNotThoseTheFiguresCounted)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00001', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00001", kApr1, 36500, 0);
    run("SAVE", kApr1, kMay31);
    const OwedToDate owed = AccountOwedToDate(db(), "SAVE", "S00001", kJun20, kJun20,
                                              [](const QDate& from, const QDate& upto) {
                                                  return 6.0 * double(from.daysTo(upto) + 1);
                                              });
    EXPECT_EQ(owed.balance, 36500);
    EXPECT_EQ(owed.stored.amount, 366);
    EXPECT_EQ(owed.from, QDate(2024, 6, 1));
    EXPECT_EQ(owed.days, 120);
    EXPECT_EQ(owed.total(), 36986);

    Transaction t(db());
    try {
        SettleStoredRuns(db(), "Deposit closing", "SAVE", "S00001", kJun20, 300, 1.0, kJun20);
        ADD_FAILURE() << "settled rows the figures did not count";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("the run stored on 31/05/2024")) << e.description().toStdString();
    }
    EXPECT_THROW(SettleStoredRuns(db(), "A writer of its own", "SAVE", "S00001", kJun20, 366, 1.0, kJun20),
                 KoviraError);
    EXPECT_EQ(transferList("SAVE", kMay31), QStringList{"S00001 366"});
    EXPECT_EQ(SettleStoredRuns(db(), "Deposit closing", "SAVE", "S00001", kJun20, 366, 1.0, kJun20), 366);
    EXPECT_TRUE(transferList("SAVE", kMay31).isEmpty());
    EXPECT_EQ(UnsettleStoredRuns(db(), "Deposit closing", 1.0), 1);
    EXPECT_EQ(transferList("SAVE", kMay31), QStringList{"S00001 366"});
}

// A closing posts the figures its screen showed: worked out again inside its
// transaction with the loan's row held, they refuse the closing in words when
// another desk's receipt changed them meanwhile; and a receipt racing the
// closing of its loan either is counted by the closing or sees the loan
// closed.
// The closing of 30/06 shows 36,500 and 1,080 (the run's 732 and June's
// 348); another desk's receipt of 20/06, 100 and 960, takes the run and
// the days to 19/06 meanwhile. The closing is refused naming the balance,
// the stored run and the interest as they stand now, nothing written; worked
// out again, it collects 36,400 and the ten days' 120 alone.
TEST_P(StoredRunSettlement, ALoanClosingRefusesFiguresAReceiptChangedMeanwhile)
{
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    const LoanClosing stale = loanClosing("L00001", kJun30);
    ASSERT_EQ(stale.figures.balance, 36500);
    ASSERT_EQ(stale.figures.stored, 732);
    ASSERT_EQ(stale.figures.interest, 1080);

    LoanReceipt r = loanReceipt("L00001", kJun20, 100, 960);
    r.storedShown = 732;
    SaveLoanReceipt(session(), r, true);

    EXPECT_THROW(PostLoanClosing(session(), stale), Refused);
    const QString said = ts->dialogs.messages.last().text;
    for (const char* words : {"The balance of LOAN L00001 is 36400 now, not 36500 as the figures counted",
                              "the interest runs stored for LOAN L00001 and not posted come to 0 now, not 732",
                              "the interest of LOAN L00001 to its closing comes to 120 now, not 1080",
                              "Work the figures out again; nothing was saved."})
        EXPECT_TRUE(said.contains(QLatin1String(words))) << said.toStdString();
    EXPECT_EQ(loanClosings("L00001"), 0);
    EXPECT_FALSE(ReadInterestCover(db(), "LOAN", "L00001").closed);

    const LoanClosing fresh = loanClosing("L00001", kJun30);
    EXPECT_EQ(fresh.figures.finalAmt, 36520);
    PostLoanClosing(session(), fresh);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"),
              "01/04/24-31/05/24 732 RUN; 01/06/24-19/06/24 228 RCPT; 20/06/24-29/06/24 120 CLOS");
}

// Two desks, one closing a loan with the figures shown, the other taking a
// receipt of 100 on it (the split receipt, or the member's voucher), in
// either order: whichever commits first is seen by the other, which is
// refused in words and writes nothing. The loan is collected once: closed
// at 0, or open and owing 36,400.
TEST_P(StoredRunSettlement, AReceiptAndAClosingOfOneLoanAtTwoDesksPostOneOfThem)
{
    fourLoansWithMaysRun();
    const struct {
        const char* lno;
        bool voucher;
        bool closingFirst;
    } cases[] = {
        {"L00001", false, true},
        {"L00002", false, false},
        {"L00003", true, true},
        {"L00004", true, false},
    };
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const LoanClosing shown = loanClosing(lno, kJun30);
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            const bool first = &desk == &session();
            if (first == c.closingFirst) {
                PostLoanClosing(desk, shown);
            } else if (c.voucher) {
                ReceiptVoucher v;
                v.date = kJun30;
                v.mno = "000001";
                v.counterHead = "CASH A/C";
                v.lines.append({1, "LOAN", "MEMBER LOAN", lno, 100});
                SaveReceiptVoucher(desk, v, true, true);
            } else {
                LoanReceipt r = loanReceipt(lno, kJun30, 100);
                SaveLoanReceipt(desk, r, true);
            }
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        EXPECT_EQ(race.done(), 1);
        if (c.closingFirst) {
            // Told in the books' words: the day the other desk closed it.
            EXPECT_TRUE(race.refusal().startsWith(QStringLiteral("Loan %1 was closed on 30/06/2024").arg(lno)))
                << race.refusal().toStdString();
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
            EXPECT_EQ(loanClosings(lno), 2);
        } else {
            EXPECT_TRUE(race.refusal().contains(
                QStringLiteral("The balance of LOAN %1 is 36400 now, not 36500 as the figures counted").arg(lno)))
                << race.refusal().toStdString();
            EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -36400);
            EXPECT_EQ(loanClosings(lno), 0);
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ? AND RptMod IN ('LMUL', 'RCPT')", {lno}),
                  c.closingFirst ? 0 : 1);
    }
}

// Two desks, one transferring a loan's stored run (732 onto the loan), the
// other taking a receipt of 100 and 960 (the run's 732 and 1-19 June) or
// closing the loan with the figures shown, in either order. Whichever
// commits first is seen by the other: a receipt or a closing after the
// transfer is refused in words naming the run's rows, and a transfer after
// them finds the row settled and posts nothing (or, told of the closing
// first, is refused naming it). The run's row is posted or settled once, and
// the books are right after.
TEST_P(StoredRunSettlement, TheTransferAndAReceiptOrAClosingOfOneLoanAtTwoDesksTakeTheRunOnce)
{
    fourLoansWithMaysRun();
    const struct {
        const char* lno;
        bool closing;
        bool transferFirst;
        double balance;  // the loan's, after
    } cases[] = {
        {"L00001", false, true, -37232},
        {"L00002", false, false, -36400},
        {"L00003", true, true, -37232},
        {"L00004", true, false, 0},
    };
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const InterestPosting transfer = postingOf("LOAN", lno, kMay31);
        const LoanClosing shown = loanClosing(lno, kJun30);
        ASSERT_EQ(shown.figures.stored, 732);
        std::optional<InterestPostOutcome> posted;
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            if ((&desk == &session()) == c.transferFirst) {
                posted = PostInterest(desk, transfer);
            } else if (c.closing) {
                PostLoanClosing(desk, shown);
            } else {
                LoanReceipt r = loanReceipt(lno, kJun20, 100, 960);
                r.storedShown = 732;
                // Told as the receipt's screen tells it.
                try {
                    SaveLoanReceipt(desk, r, true);
                } catch (const KoviraError& e) {
                    refuseWithNotice(desk, "Loan Transaction", e.description());
                }
            }
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        const DeskOutcome& transferDesk = c.transferFirst ? race.first : race.second;
        const DeskOutcome& otherDesk = c.transferFirst ? race.second : race.first;
        if (c.transferFirst) {
            EXPECT_TRUE(transferDesk.done);
            ASSERT_TRUE(posted.has_value());
            EXPECT_EQ(posted->posted, 1);
            EXPECT_FALSE(otherDesk.done);
            EXPECT_TRUE(otherDesk.refusal.contains(QStringLiteral(
                "interest runs stored for LOAN %1 and not posted come to 0 now, not 732").arg(lno)))
                << otherDesk.refusal.toStdString();
        } else {
            EXPECT_TRUE(otherDesk.done);
            // Waited for the other desk and found the row settled, or was
            // told of the closing before it began.
            if (transferDesk.done) {
                ASSERT_TRUE(posted.has_value());
                EXPECT_EQ(posted->posted, 0);
                EXPECT_EQ(posted->alreadyPosted, 1);
            } else {
                EXPECT_TRUE(c.closing);
                EXPECT_TRUE(transferDesk.refusal.contains(QStringLiteral("LOAN %1 was closed on 30/06/2024").arg(lno)))
                    << transferDesk.refusal.toStdString();
            }
        }
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), c.balance);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_PDate IS NOT NULL", {lno}),
                  c.transferFirst ? 1 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND Int_SettledBy IS NOT NULL", {lno}),
                  c.transferFirst ? 0 : 1);
        EXPECT_EQ(loanClosings(lno), c.closing && !c.transferFirst ? 2 : 0);
        EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    }
}

// One desk has held loan L00001's row, as its closing does first, when
// another transfers the loan's stored run (732); then the closing settles
// the run. The transfer holds the loan's row before it marks the run, so it
// waits, and finds the row settled: the run is taken once, by the closing. (A
// transfer that marked the run first would wait for the loan while the
// closing waited for the run, and the server would stop one of them.)
TEST_P(StoredRunSettlement, ATransferComingInHalfwayThroughAClosingOfItsLoanWaitsForIt)
{
    fourLoansWithMaysRun();
    const InterestPosting transfer = postingOf("LOAN", "L00001", kMay31);
    const LoanClosing shown = loanClosing("L00001", kJun30);
    ASSERT_EQ(shown.figures.stored, 732);
    std::optional<InterestPostOutcome> posted;
    const TwoDeskOutcome race = raceTwoDesks(
        *ts,
        [&](Session& desk, ScriptedDialogs&) {
            if (&desk == &session())
                holdAccountRow(desk.db(), "LOAN", "L00001");
            else
                posted = PostInterest(desk, transfer);
        },
        [&](Session& desk, ScriptedDialogs&) { PostLoanClosing(desk, shown); });
    EXPECT_EQ(race.first.failure + race.second.failure, "");
    EXPECT_TRUE(race.first.done) << race.first.refusal.toStdString();
    EXPECT_TRUE(race.second.done) << race.second.refusal.toStdString();
    ASSERT_TRUE(posted.has_value());
    EXPECT_EQ(posted->posted, 0);
    EXPECT_EQ(posted->alreadyPosted, 1);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'L00001' AND Int_PDate IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = 'L00001' AND Int_SettledBy IS NOT NULL"), 1);
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());
}

// Eight desks at once on four loans with May's run stored (L00001 repaid 100
// on 10/06 by a split receipt): each loan is closed on 30/06 at one desk with
// the figures its screen showed, while at another the receipt of L00001 is
// removed, L00002 takes a split receipt of 100 on 20/06, L00003 a voucher by
// receipt number of 100 on 20/06, and L00004's run is transferred. On each
// loan one of the two is taken and the other refused in words (a transfer
// after the closing finds the run settled and posts nothing); no desk is
// stopped, whatever the order, and on PostgreSQL the desks were seen waiting
// for each other's locks.
TEST_P(StoredRunSettlement, EightDesksMixingRemovalsReceiptsAndTransfersWithClosingsWaitAndTakeOneOfEachPair)
{
    fourLoansWithMaysRun();
    LoanReceipt paid = loanReceipt("L00001", kJun10, 100);
    SaveLoanReceipt(session(), paid, true);
    const QStringList lnos{"L00001", "L00002", "L00003", "L00004"};
    QList<LoanClosing> shown;
    for (const QString& lno : lnos)
        shown << loanClosing(lno, kJun30);
    const InterestPosting transfer = postingOf("LOAN", "L00004", kMay31);
    std::optional<InterestPostOutcome> posted;
    const ManyDeskOutcome race = raceDesks(*ts, 8, [&](int i, Session& desk, ScriptedDialogs&) {
        const QString lno = lnos[i / 2];
        // Told as the screens tell the books' refusals.
        try {
            if (i % 2 == 0) {
                PostLoanClosing(desk, shown[i / 2]);
            } else if (i == 1) {
                RemoveLoanReceipt(desk, paid.serial);
            } else if (i == 3) {
                LoanReceipt r = loanReceipt(lno, kJun20, 100);
                SaveLoanReceipt(desk, r, true);
            } else if (i == 5) {
                CentVoucher v;
                v.recNo = NumberSeries::propose(desk.db(), receiptSeries(desk));
                v.date = kJun20;
                v.mno = "000001";
                v.drAc = "CASH A/C";
                v.lines.append({1, "LOAN", "MEMBER LOAN", lno, 100});
                SaveCentVoucher(desk, v, true, true);
            } else {
                posted = PostInterest(desk, transfer);
            }
        } catch (const KoviraError& e) {
            refuseWithNotice(desk, "Loan Transaction", e.description());
        }
    });
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(race.desks[i].failure, "");
        EXPECT_FALSE(race.desks[i].refusal.contains("at the same moment")) << race.desks[i].refusal.toStdString();
    }
    // What the other desk's entry leaves the loan owing when it is taken.
    const double otherwise[] = {-36500, -36400, -36400, -36500 - 732};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(lnos[k].toStdString());
        const bool closed = race.desks[2 * k].done;
        const bool other = k == 3 ? posted.has_value() && posted->posted == 1 : race.desks[2 * k + 1].done;
        EXPECT_NE(closed, other) << race.desks[2 * k].refusal.toStdString() << " / "
                                 << race.desks[2 * k + 1].refusal.toStdString();
        EXPECT_EQ(accountBalance(db(), "LOAN", lnos[k], QDate()), closed ? 0 : otherwise[k]);
        EXPECT_EQ(loanClosings(lnos[k]), closed ? 2 : 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM All_Inte WHERE AcNo = ? AND (Int_PDate IS NOT NULL OR Int_SettledBy "
                        "IS NOT NULL)",
                        {lnos[k]}),
                  closed || k == 3 ? 1 : 0);
    }
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    RecordProperty("lock_samples", race.samples);
    RecordProperty("lock_samples_with_a_desk_waiting", race.samplesWithAWait);
    RecordProperty("desks_waiting_at_once_at_most", race.mostWaiting);
    if (db().engine() == Engine::PostgreSQL)
        EXPECT_GT(race.samplesWithAWait, 0) << race.samples << " samples";
}

// Two desks take the interest of one loan's days from figures each worked
// out before the other saved: L00001 to L00003, 36,500 at 12 % charged to
// 31/03 and no run stored, on 20/06 a split receipt of 960 (01/04-19/06), a
// member's voucher of 972 (to 20/06) or a voucher by receipt number of 960,
// at both desks at once. One is taken; the other, holding the loan after
// it, finds the days paid and is refused in words naming the figure, so the
// days are received once.
TEST_P(StoredRunSettlement, TwoDesksTakingOneLoansDaysFromTheSameFiguresReceiveThemOnce)
{
    enum class By { Split, Voucher, ByNumber };
    const struct {
        const char* lno;
        By by;
        double counted;
        QDate upto;
    } cases[] = {
        {"L00001", By::Split, 960, QDate(2024, 6, 19)},
        {"L00002", By::Voucher, 972, kJun20},
        {"L00003", By::ByNumber, 960, QDate(2024, 6, 19)},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        // The figures both screens worked out.
        const LoanDues dues = ReadLoanDues(session(), lno, kJun20);
        if (c.by == By::Split)
            ASSERT_EQ(ProposeLoanSettlement(session(), lno, kJun20, dues.interestFrom, c.upto, dues).owed, c.counted);
        else
            ASSERT_EQ(LoanInterestSinceLastDate(session(), lno, c.upto), c.counted);
        const ReceiptLine line{1, "LONI", "INTEREST RECEIVED", lno, c.counted, dues.stored, c.counted};
        const TwoDeskOutcome race = raceTwoDesks(*ts, [&](Session& desk, ScriptedDialogs&) {
            // Told as the screens tell it.
            try {
                if (c.by == By::Split) {
                    LoanReceipt r = loanReceipt(lno, kJun20, 0, c.counted);
                    r.storedShown = dues.stored;
                    r.interestShown = c.counted;
                    SaveLoanReceipt(desk, r, true);
                } else if (c.by == By::Voucher) {
                    SaveReceiptVoucher(desk, memberVoucherOn(kJun20, {line}), true, true);
                } else {
                    SaveCentVoucher(desk, voucherByNumberOn(desk, kJun20, {line}), true, true);
                }
            } catch (const KoviraError& e) {
                refuseWithNotice(desk, "Loan Transaction", e.description());
            }
        });
        EXPECT_EQ(race.first.failure + race.second.failure, "");
        EXPECT_EQ(race.done(), 1);
        EXPECT_TRUE(race.refusal().contains(QStringLiteral("The interest LOAN %1 owes to %2 comes to 0 now, not %3")
                                                .arg(lno, c.upto.toString("dd/MM/yyyy"))
                                                .arg(c.counted)))
            << race.refusal().toStdString();
        const double received =
            value("SELECT COALESCE(SUM(Cr_Amt), 0) FROM TranMast WHERE AcNo = ? AND M_Type = 'LONI'", {lno}).toDouble();
        EXPECT_EQ(received, c.counted);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 0);
        EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    }
}

// Every writer that closes or clears an account, or charges a recovery's
// interest, keeps its days through the record's periods: each one found in
// the sources is on the list where the rule lives, and reads the one figure
// there; each one on the list is there. Every statement that reads the runs'
// rows still to be posted reads them through the record's condition, never
// a copy of its own.
TEST(SettlingWriters, EveryWriterThatSettlesAnAccountIsListedAndReadsTheOneFigure)
{
    // The sources beside the tests' fixtures (tests/fixtures).
    const QDir src(QDir(fixturePath(QString())).absoluteFilePath(QStringLiteral("../../src")));
    ASSERT_TRUE(src.exists(QStringLiteral("ledger/InterestOwed.cpp"))) << src.absolutePath().toStdString();
    QStringList listed;
    for (const SettlingWriter& w : SettlingWriters())
        listed << w.source;
    // A charge the writer keeps as a closing's, a clearing's or a
    // recovery's period; and the posting of runs' rows.
    const QRegularExpression charge(QStringLiteral("(RecordNextCharge|NextCharge|RecordCover|CoverPeriod)\\s*[({]"
                                                   "[^;]*CoverBy::(Closing|Clearing|Recovery)"));
    const QRegularExpression posting(
        QStringLiteral("UPDATE All_Inte SET Int_CashBkAc|\\.paid\\s*=\\s*QStringLiteral\\(\"Int_PDate\"\\)"));
    // The condition of a row still to be posted (or its opposite) spelled
    // out by hand rather than read from UnpostedRunRow: a copy that the
    // next change of the rule would miss.
    const QRegularExpression handWritten(
        QStringLiteral("\\bInt_SettledBy\\s+IS\\s+(NOT\\s+)?NULL|\\bInt_PDate\\s+IS\\s+NULL|"
                       "COALESCE\\(\\s*(\\w+\\.)?Int_PDate\\s*,\\s*(\\w+\\.)?Int_Settled"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression settles(QStringLiteral("(SettleOwedToDate|SettleStoredRuns)\\s*\\("));
    // A ledger row written where the source names an interest head of the
    // settings (the loans', deposits' and fixed deposits' Inte_Posting) or
    // an interest code of the vouchers' lines (an account kind's interest
    // twin): a hand-written interest leg. Its writer takes the stored rows
    // through the record's module (settles them, reads the figure that
    // counts them, or gives back what a closing settled, or refuses a leg on
    // a stored run), or is a part of listed writers only. An import's rows
    // are written by the import frame, which asks the record of them all.
    const QRegularExpression writesRows(QStringLiteral("\\binsertTranRows?\\s*\\("));
    QString twins = QStringLiteral("interestTwin\\s*\\(|\"Inte_Posting\"");
    for (const char* kind : {"SAVE", "CSAV", "OMSV", "DSAV", "LOAN", "PIPG", "PIMA", "FIXD", "NIDH"})
        twins += QStringLiteral("|\"%1\"").arg(interestTwin(QString::fromLatin1(kind)));
    const QRegularExpression interestLeg(twins);
    const QRegularExpression throughRecord(
        QStringLiteral("\\b(SettleOwedToDate|SettleStoredRuns|StoredRunsOwed|ClosingRunsOwed|AccountOwedToDate|"
                       "UnpostedRunRow|UntouchedRunRow|RemoveClosingCover|UnsettleStoredRuns|"
                       "HandInterestLegRefusal)\\s*\\("));
    // The writers whose rows carry the heads a clerk typed or a former
    // system's file holds (the multiple entry, the journal voucher, the
    // imports, which write through the import frame): no text of theirs
    // shows whether a row is an interest leg. Each names no account on its
    // rows, or asks the record before it writes (HandInterestLegRefusal).
    const QStringList typedHeads{QStringLiteral("interest/MultiEntry.cpp"), QStringLiteral("books/JournalVoucher.cpp"),
                                 QStringLiteral("import/ImportFrame.cpp")};
    const QRegularExpression namesAccount(QStringLiteral("\\.AcNo\\s*=[^=]"));
    const QRegularExpression asksRecord(QStringLiteral("\\bHandInterestLegRefusal\\s*\\("));
    // An import's rows go into its plan and are written by the frame alone.
    const QRegularExpression writesLedger(QStringLiteral("\\binsertTranRows?\\s*\\(|\\bTranRowBulkWriter\\b"));
    // A part that only listed writers call: its function, by file.
    const std::map<QString, QString> partsOfWriters{{QStringLiteral("loans/LoanClosing.cpp"),
                                                     QStringLiteral("ClearLoanAtClosing")}};
    // What a receipt paid of a row is read through the module alone; a
    // reader of the unposted rows' amounts takes it off.
    const QRegularExpression readsParts(QStringLiteral("\\bAll_IntePaid\\b"));
    const QRegularExpression amounts(QStringLiteral("\\bInt_Amt_(Cr|Dr)\\b"));
    const QRegularExpression takesPartsOff(QStringLiteral("\\b(RunRowPaidSql|TakePaidPart|UntouchedRunRow)\\s*\\("));
    std::map<QString, QString> sources;
    QStringList found;
    QDirIterator it(src.absolutePath(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = src.relativeFilePath(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = QString::fromUtf8(f.readAll());
        sources[name] = code;
        if (name != QLatin1String("ledger/InterestOwed.cpp") && name != QLatin1String("interest/schema.cpp"))
            EXPECT_FALSE(readsParts.match(code).hasMatch())
                << name.toStdString() << " reads what receipts paid of the stored rows outside the record's module";
        if (code.contains(QLatin1String("UnpostedRunRow(")) && amounts.match(code).hasMatch()
            && !name.startsWith(QLatin1String("ledger/")))
            EXPECT_TRUE(takesPartsOff.match(code).hasMatch())
                << name.toStdString() << " reads the unposted rows' amounts without what receipts paid of them";
        if (typedHeads.contains(name))
            EXPECT_TRUE((!namesAccount.match(code).hasMatch() && !name.startsWith(QLatin1String("import/")))
                        || asksRecord.match(code).hasMatch())
                << name.toStdString() << " writes the heads it is given onto accounts without asking the record "
                                         "whether a row is an interest leg on a stored run";
        if (name.startsWith(QLatin1String("import/")) && name != QLatin1String("import/ImportFrame.cpp"))
            EXPECT_FALSE(writesLedger.match(code).hasMatch())
                << name.toStdString() << " writes ledger rows past the import frame";
        if (!name.startsWith(QLatin1String("ledger/")) && !name.startsWith(QLatin1String("import/"))
            && writesRows.match(code).hasMatch() && interestLeg.match(code).hasMatch() && !partsOfWriters.count(name))
            EXPECT_TRUE(throughRecord.match(code).hasMatch())
                << name.toStdString() << " writes an interest leg (\"" << interestLeg.match(code).captured().toStdString()
                << "\") without taking the stored runs' rows through the record";
        if (name != QLatin1String("ledger/InterestOwed.cpp"))
            EXPECT_FALSE(handWritten.match(code).hasMatch())
                << name.toStdString() << " reads the stored runs' rows with a condition of its own: \""
                << handWritten.match(code).captured().toStdString() << "\"";
        if (name.startsWith(QLatin1String("ledger/")))
            continue;
        const bool charges = charge.match(code).hasMatch();
        if (!charges && !posting.match(code).hasMatch() && !settles.match(code).hasMatch())
            continue;
        found << name;
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " settles accounts but is not on the list";
        // A writer that keeps such a period settles the stored rows with it,
        // or refuses naming them; the posting leaves settled rows out.
        if (charges)
            EXPECT_TRUE(settles.match(code).hasMatch() || code.contains(QLatin1String("StoredRunsOwed(")))
                << name.toStdString() << " keeps a closing's days without reading the stored runs' rows";
        else
            EXPECT_TRUE(settles.match(code).hasMatch() || code.contains(QLatin1String("UnpostedRunRow("))
                        || code.contains(QLatin1String("UntouchedRunRow(")))
                << name.toStdString() << " does not read the figure where the rule lives";
    }
    for (const QString& name : listed)
        EXPECT_TRUE(found.contains(name)) << name.toStdString() << " is listed but settles nothing";
    for (const QString& name : typedHeads)
        EXPECT_TRUE(sources.count(name)) << name.toStdString() << " is no longer where the check looks for it";
    for (const auto& [part, function] : partsOfWriters) {
        ASSERT_TRUE(sources.count(part)) << part.toStdString();
        const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(function));
        for (const auto& [name, code] : sources)
            if (name != part && !name.endsWith(QLatin1String(".h")) && call.match(code).hasMatch())
                EXPECT_TRUE(listed.contains(name))
                    << name.toStdString() << " writes an interest leg through " << function.toStdString()
                    << " but is not on the list";
    }
}

// What a loan owes is one figure: its balance and the interest of every day
// once, less the interest it received. Loans of 36,500 at 12 % charged to
// 31/03 (12 a day), some with May's run stored (732), whose receipts pay
// short of their own days: a split receipt of 20/06 of 500 for 01/04-19/06
// (960, 460 short); of 100 for 01/06-19/06 (228) with the run stored; a
// member's voucher of 100 on 20/06 for 01/06-20/06 (240); a voucher by
// receipt number of 960 changed down to 100 (128 short of its 228). On
// 30/06 the dues, "Loan Clear", the enquiry and the closing all ask the
// short interest with the run and the days since, and the saving's closing
// that clears its loan asks the same; over its life each loan pays its
// principal and 1,080, the interest of 01/04-29/06.
TEST_P(StoredRunSettlement, AReceiptThatPaidShortOfItsDaysLeavesTheRestOwedToEveryClosing)
{
    enum class By { Split, Voucher, ByNumber, SplitSecured };
    const struct {
        const char* lno;
        bool run;
        By by;
        double due, after;  // on 30/06: the interest owed of the days covered, and of the days since
    } cases[] = {
        {"L00001", false, By::Split, 460, 120},
        {"L00002", true, By::Split, 732 + 128, 120},
        {"L00003", true, By::Voucher, 732 + 140, 108},
        {"L00004", true, By::ByNumber, 732 + 128, 120},
        {"L00005", false, By::SplitSecured, 460, 120},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    db().exec("UPDATE LoanMast SET FrmType = 'SAVE', FrmAcNo = 'S00001' WHERE Lno = 'L00005'");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Roi, LastIntDate) VALUES ('S00001', '000001', ?, 6, ?)",
              {kApr1, kMar31});
    row("SAVE", "S00001", kApr1, 40000, 0);
    chargedTo(kMar31);
    // The run stored for the loans that keep it; the others' rows go.
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (const auto& c : cases)
        if (!c.run)
            withoutTheRun(c.lno);
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        switch (c.by) {
        case By::Split:
        case By::SplitSecured:
            {
                LoanReceipt r = loanReceipt(lno, kJun20, 0, c.run ? 100 : 500);
                SaveLoanReceipt(session(), r, true);
            }
            break;
        case By::Voucher: {
            SaveReceiptVoucher(session(), memberVoucherOn(kJun20, {{1, "LONI", "INTEREST RECEIVED", lno, 100}}), true,
                               true);
            break;
        }
        case By::ByNumber: {
            CentVoucher v = voucherByNumberOn(session(), kJun20, {{1, "LONI", "INTEREST RECEIVED", lno, 960}});
            v.recNo = SaveCentVoucher(session(), v, true, true);
            v.lines[0].amount = 100;
            SaveCentVoucher(session(), v, false, false);
            break;
        }
        }
        const double interest = c.due + c.after;
        const LoanDues dues = ReadLoanDues(session(), lno, kJun30);
        EXPECT_EQ(dues.dueInterest, c.due);
        const LoanSettlement clear = ProposeLoanSettlement(session(), lno, kJun30, dues.interestFrom,
                                                           kJun30.addDays(-1), dues);
        EXPECT_EQ(clear.principal, 36500);
        EXPECT_EQ(clear.interest, interest);
        EXPECT_EQ(LoanInterestToDate(session(), lno, kJun30), interest);
        EXPECT_EQ(EnquireAccount(session(), "Loan", lno, kJun30).interest.toDouble(), -interest);
        const LoanClosingFigures f = ComputeClosingInterest(session(), lno, kJun30);
        EXPECT_EQ(f.interest, interest);
        EXPECT_EQ(f.paidAhead, 0);
        EXPECT_EQ(f.finalAmt, 36500 + interest);
        if (c.by == By::SplitSecured) {
            DepositClosingEntry e = savingClosing("S00001", kJun30);
            const std::optional<ClosingLoan> held = LoadDepositLoan(session(), "SAVE", "S00001", kJun30);
            ASSERT_TRUE(held.has_value());
            EXPECT_EQ(held->interest, interest);
            e.loanNo = held->lno;
            e.loan = held->balance;
            e.loanInterest = held->interest;
            PostSavingClosing(session(), e);
        } else {
            closeLoan(lno, kJun30);
        }
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        const double received =
            value("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI')", {lno}).toDouble();
        EXPECT_EQ(roundPaise(received - 36500), 1080);
    }
}

// Interest received ahead of the days is the member's: the closing and
// "Loan Clear" take it off what they collect, off the principal past the
// interest. Loans of 36,500 at 12 % charged to 31/03, each receipt over
// the figures its screen counted (960 owed): a split receipt of
// 528 (01/06-19/06, 228, and 300 of May's run of 732), the run's rest of
// 432 posted onto the loan, then a voucher by receipt number of 300 more
// (typed, it is refused: the loan owes nothing to 19/06; over figures that
// counted that, it is taken):
// the dues are -300, and on 30/06 the closing collects 36,752 (36,932 less
// 300, with 20/06-29/06, 120), its interest row giving 180 back. 5,000 and
// 1,100 (140 past the run and its days): "Loan Clear" and the closing ask
// 31,464 (31,500 and 104 of 20/06-29/06, less 140). With no run, 1,200 for
// the 960 of 01/04-19/06: 36,380. Over its life each loan pays what its
// days earned, once.
TEST_P(StoredRunSettlement, InterestReceivedAheadOfTheDaysComesOffWhatTheClosingCollects)
{
    const struct {
        const char* lno;
        bool run;
        double principal, interest;
        bool transferAndPayAgain;
        double due, balance, after;  // the dues on 30/06, the balance, and 20/06-29/06 on it
        double life;                 // the interest the days earned
    } cases[] = {
        {"L00001", true, 0, 528, true, -300, 36932, 120, 1080},
        {"L00002", true, 5000, 1100, false, -140, 31500, 104, 732 + 228 + 104},
        {"L00003", false, 0, 1200, false, -240, 36500, 120, 1080},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    withoutTheRun("L00003");
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        LoanReceipt r = loanReceipt(lno, kJun20, c.principal, c.interest);
        r.interestShown = 960;
        SaveLoanReceipt(session(), r, true);
        if (c.transferAndPayAgain) {
            EXPECT_EQ(PostInterest(session(), postingOf("LOAN", lno, kMay31)).total, 432);
            ReceiptLine line{1, "LONI", "INTEREST RECEIVED", lno, 300};
            const QString refusal =
                refusalOf([&] { SaveCentVoucher(session(), voucherByNumberOn(session(), kJun20, {line}), true, true); });
            EXPECT_TRUE(refusal.contains("LOAN L00001 owes 0.00 of interest to 19/06/2024, and the receipt takes "
                                         "300.00 of it"))
                << refusal.toStdString();
            line.storedCounted = 0;
            line.interestCounted = 0;
            SaveCentVoucher(session(), voucherByNumberOn(session(), kJun20, {line}), true, true);
        }
        const LoanDues dues = ReadLoanDues(session(), lno, kJun30);
        EXPECT_EQ(dues.dueInterest, c.due);
        const double net = c.due + c.after;  // below 0
        const LoanSettlement clear = ProposeLoanSettlement(session(), lno, kJun30, dues.interestFrom,
                                                           kJun30.addDays(-1), dues);
        EXPECT_EQ(clear.interest, 0);
        EXPECT_EQ(clear.principal, c.balance + net);
        EXPECT_EQ(LoanInterestToDate(session(), lno, kJun30), net);
        const LoanClosingFigures f = ComputeClosingInterest(session(), lno, kJun30);
        EXPECT_EQ(f.balance, c.balance);
        EXPECT_EQ(f.interest, 0);
        EXPECT_EQ(f.paidAhead, -net);
        EXPECT_EQ(f.finalAmt, c.balance + net);
        const qint64 recNo = closeLoan(lno, kJun30);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        EXPECT_EQ(value("SELECT Cr_Amt FROM TranMast WHERE AcNo = ? AND Rec_No = ? AND TranType = 'CI'", {lno, recNo})
                      .toDouble(),
                  -net);
        // Paid out 36,500; received that and what the days earned.
        const double received =
            value("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI') AND TranType <> 'CI'",
                  {lno})
                .toDouble();
        EXPECT_EQ(roundPaise(received - 36500), c.life);
    }
}

// "Loan Clear" of a loan that received interest ahead past its days takes
// no interest leg, yet its days are paid: they are its period, charged on
// the balance before it. L00001, 36,500 at 12 % charged to 31/03, receipt
// of 20/06 of 1,200 for the 960 of 01/04-19/06 (240 ahead); cleared on
// 30/06 with its interest to that day (20/06-30/06, 132) it takes 36,392;
// to 29/06 (120), 36,380. The closing the day after its last day collects
// nothing: those days are not charged again on the 108 (or 120) it leaves.
// Counted over figures no longer the books' it is refused; removed, the
// days are owed again.
TEST_P(StoredRunSettlement, ALoanClearPaidByWhatWasReceivedAheadKeepsItsDays)
{
    const struct {
        const char* lno;
        QDate upto;
        double days, principal;
        const char* period;
    } cases[] = {
        {"L00001", kJun30, 132, 36392, "20/06/24-30/06/24 132 RCPT"},
        {"L00002", kJun30.addDays(-1), 120, 36380, "20/06/24-29/06/24 120 RCPT"},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        LoanReceipt ahead = loanReceipt(lno, kJun20, 0, 1200);
        ahead.interestShown = 960;
        SaveLoanReceipt(session(), ahead, true);
        const LoanDues dues = ReadLoanDues(session(), lno, kJun30);
        const LoanSettlement s = ProposeLoanSettlement(session(), lno, kJun30, dues.interestFrom, c.upto, dues);
        EXPECT_EQ(s.owed, c.days - 240);
        EXPECT_EQ(s.interest, 0);
        EXPECT_EQ(s.principal, c.principal);
        LoanReceipt r = loanReceipt(lno, kJun30, s.principal, s.interest);
        r.interestUpto = c.upto;
        r.storedShown = dues.stored;
        r.interestShown = s.owed + 10;
        const qint64 rows = count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ?", {lno});
        EXPECT_TRUE(refusalOf([&] { SaveLoanReceipt(session(), r, true); })
                        .contains(QStringLiteral("The interest LOAN %1 owes to %2 comes to")
                                      .arg(lno, c.upto.toString("dd/MM/yyyy"))));
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = ?", {lno}), rows);
        r.interestShown = s.owed;
        SaveLoanReceipt(session(), r, true);
        EXPECT_EQ(interestPeriods(db(), "LOAN", lno), "01/04/24-19/06/24 960 RCPT; " + std::string(c.period));
        EXPECT_EQ(LoanInterestCarried(db(), lno), c.days - 240);
        const LoanClosingFigures f = ComputeClosingInterest(session(), lno, c.upto.addDays(1));
        EXPECT_EQ(f.interest, 0);
        EXPECT_EQ(f.paidAhead, 240 - c.days);
        EXPECT_EQ(f.finalAmt, 0);

        RemoveLoanReceipt(session(), r.serial);
        EXPECT_EQ(interestPeriods(db(), "LOAN", lno), "01/04/24-19/06/24 960 RCPT");
        EXPECT_EQ(ComputeClosingInterest(session(), lno, c.upto.addDays(1)).finalAmt, c.principal);
    }
}

// A member's voucher that closes a loan takes what the loan owes, as its
// closing or "Loan Clear" that day would: L00001 to L00003, 36,500 at 12 %
// charged to 31/03, cleared on 30/06. With no run its days to 29/06 earn
// 1,080; with May's run stored, 732 and 348; a voucher of the principal
// alone, or of more interest than owed, is refused naming the figures, and
// nothing is written. Member entry proposes them, the voucher of them saves,
// its days are its period and the run is settled with it: each loan pays its
// principal and 1,080. L00003 received 240 ahead on 20/06 (1,200 for the 960
// of 01/04-19/06): it owes 120 less than its balance, so a voucher of
// 36,500 is refused, and one of 36,380 leaves it owing nothing, open.
TEST_P(StoredRunSettlement, AVoucherThatClosesALoanTakesWhatItsDaysOwe)
{
    policy("GENERAL", "ShowLoanDetail", "Y");
    policy("RCPTEng", "TotalField", "2");
    const QList<ReceiptLineSetting> settings{{"Loan", "LOAN", "MEMBER LOAN", "", "", ""},
                                             {"Interest", "LONI", "INTEREST RECEIVED", "", "", ""}};
    const struct {
        const char* lno;
        bool run;
        double aheadOn20th;       // a split receipt's interest of 20/06 beyond its days; 0: none
        double principal, interest;  // what clears the loan on 30/06
    } cases[] = {
        {"L00001", false, 0, 36500, 1080},
        {"L00002", true, 0, 36500, 732 + 348},
        {"L00003", false, 240, 36380, 0},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12, kApr1, 40000);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        if (!c.run)
            withoutTheRun(lno);
        if (c.aheadOn20th > 0) {
            LoanReceipt r = loanReceipt(lno, kJun20, 0, 960 + c.aheadOn20th);
            r.interestShown = 960;
            SaveLoanReceipt(session(), r, true);
        }
        // Member entry on 30/06, the loan's instalment above its balance.
        QList<ReceiptGridLine> grid;
        for (const ReceiptLineSetting& st : settings)
            grid.append({st, {}, {}, {}, {}});
        FillMemberLines(session(), "000001", kJun30, 0, grid);
        ASSERT_EQ(grid[0].acNo, lno);
        EXPECT_EQ(grid[0].amount, moneyText(c.principal));
        EXPECT_EQ(grid[1].amount, moneyText(c.interest));

        auto voucher = [&](double principal, double interest) {
            QList<ReceiptLine> lines{{1, "LOAN", "MEMBER LOAN", lno, principal}};
            if (interest > 0)
                lines.append({2, "LONI", "INTEREST RECEIVED", lno, interest});
            return memberVoucherOn(kJun30, lines);
        };
        const qint64 rows = ledgerRowsOf(lno);
        const std::string periods = interestPeriods(db(), "LOAN", lno);
        for (const double interest : {0.0, c.interest + 20}) {
            const QString refusal = refusalOf([&] {
                const ReceiptVoucher v = voucher(36500, interest);
                SaveReceiptVoucher(session(), v, true, true, LoansClearedBy(session(), v, true));
            });
            const QString words =
                c.aheadOn20th > 0
                    ? QStringLiteral("The loan %1 received 120.00 of interest ahead of its days to 29/06/2024").arg(lno)
                    : QStringLiteral("The voucher closes the loan %1 on 30/06/2024, which owes 36500.00 of principal "
                                     "and %2 of interest to 29/06/2024, but its lines take 36500.00 and %3: type")
                          .arg(lno, moneyText(c.interest), moneyText(interest));
            EXPECT_TRUE(refusal.contains(words)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains("Nothing was saved.")) << refusal.toStdString();
            EXPECT_EQ(ledgerRowsOf(lno), rows);
            EXPECT_EQ(interestPeriods(db(), "LOAN", lno), periods);
            EXPECT_FALSE(LoanClosed(db(), lno));
        }
        const ReceiptVoucher v = voucher(c.principal, c.interest);
        const QStringList closing = LoansClearedBy(session(), v, true);
        EXPECT_EQ(closing, c.aheadOn20th > 0 ? QStringList() : QStringList{lno});
        SaveReceiptVoucher(session(), v, true, true, closing);
        EXPECT_EQ(LoanClosed(db(), lno), c.aheadOn20th == 0);
        if (c.aheadOn20th > 0) {
            EXPECT_EQ(LoanOwedToDate(session(), lno, kJun30).total(), 0);
            continue;
        }
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        EXPECT_TRUE(interestPeriods(db(), "LOAN", lno)
                        .ends_with(c.run ? "01/06/24-29/06/24 348 VCHR" : "01/04/24-29/06/24 1080 VCHR"))
            << interestPeriods(db(), "LOAN", lno);
        EXPECT_FALSE(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"));
        const double received =
            value("SELECT SUM(Cr_Amt) FROM TranMast WHERE AcNo = ? AND M_Type IN ('LOAN', 'LONI')", {lno}).toDouble();
        EXPECT_EQ(roundPaise(received - 36500), 1080);
    }
}

// An interest typed with no figures counted is held to the days it covers.
// L00001 to L00003, 36,500 at 12 % charged to 31/03, no run: on 20/06 the
// split receipt and the voucher by receipt number pay 01/04-19/06 (960), the
// member's voucher 01/04-20/06 (972). 1,200 typed on any of them is refused
// naming that figure, nothing written; the figure itself is taken, and the
// loan then owes nothing of those days.
TEST_P(StoredRunSettlement, AnInterestTypedWithoutFiguresIsHeldToTheDaysItCovers)
{
    enum class By { Split, Voucher, ByNumber };
    const struct {
        const char* lno;
        By by;
        double owed;
        QDate upto;
    } cases[] = {
        {"L00001", By::Split, 960, kJun20.addDays(-1)},
        {"L00002", By::Voucher, 972, kJun20},
        {"L00003", By::ByNumber, 960, kJun20.addDays(-1)},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        const auto save = [&](double interest) {
            const ReceiptLine line{1, "LONI", "INTEREST RECEIVED", lno, interest};
            if (c.by == By::Split) {
                LoanReceipt r = loanReceipt(lno, kJun20, 0, interest);
                SaveLoanReceipt(session(), r, true);
            } else if (c.by == By::Voucher) {
                SaveReceiptVoucher(session(), memberVoucherOn(kJun20, {line}), true, true);
            } else {
                SaveCentVoucher(session(), voucherByNumberOn(session(), kJun20, {line}), true, true);
            }
        };
        const qint64 rows = ledgerRowsOf(lno);
        const QString refusal = refusalOf([&] { save(1200); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("LOAN %1 owes %2 of interest to %3, and the receipt takes 1200.00")
                                         .arg(lno, moneyText(c.owed), c.upto.toString("dd/MM/yyyy"))))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("nothing was saved")) << refusal.toStdString();
        EXPECT_EQ(ledgerRowsOf(lno), rows);
        EXPECT_EQ(interestPeriods(db(), "LOAN", lno), "");
        save(c.owed);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 0);
        EXPECT_EQ(LoanInterestSinceLastDate(session(), lno, c.upto), 0);
    }
}

// A receipt's save holds its loan and compares the interest of the days its
// figures counted with what the books bear now. L00001 to L00003, 36,500 at
// 12 % charged to 31/03 with May's run stored (732): on 20/06 a screen works
// out the split receipt (the run and 01/06-19/06: 960), the member's voucher
// (to 20/06: 972) or the voucher by receipt number (to 19/06: 960); then
// another screen saves a split receipt of 100 and 228 for 01/06-19/06. The
// first screen's save is refused in words naming the figure, and nothing of
// it is written: 228 is not collected twice, and the loan owes the run once.
TEST_P(StoredRunSettlement, AReceiptWorkedOutBeforeAnotherPaidItsDaysIsRefused)
{
    enum class By { Split, Voucher, ByNumber };
    const struct {
        const char* lno;
        By by;
        double counted, now;  // the figure counted; after the other receipt (the run, and 20/06 for the voucher)
        QDate upto;
    } cases[] = {
        {"L00001", By::Split, 960, 732, kJun20.addDays(-1)},
        {"L00002", By::Voucher, 972, 744, kJun20},
        {"L00003", By::ByNumber, 960, 732, kJun20.addDays(-1)},
    };
    for (const auto& c : cases)
        loan(c.lno, "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    run("LOAN", kApr1, kMay31, "Member Loan");
    for (const auto& c : cases) {
        const QString lno = QString::fromLatin1(c.lno);
        SCOPED_TRACE(c.lno);
        // The first screen's figures.
        const LoanDues dues = ReadLoanDues(session(), lno, kJun20);
        std::function<void()> save;
        if (c.by == By::Split) {
            const LoanSettlement s = ProposeLoanSettlement(session(), lno, kJun20, dues.interestFrom, c.upto, dues);
            EXPECT_EQ(s.owed, c.counted);
            LoanReceipt r = loanReceipt(lno, kJun20, 0, s.interest);
            r.storedShown = dues.stored;
            r.interestShown = s.owed;
            save = [this, r]() mutable { SaveLoanReceipt(session(), r, true); };
        } else {
            EXPECT_EQ(LoanInterestSinceLastDate(session(), lno, c.upto), c.counted);
            ReceiptLine line{1, "LONI", "INTEREST RECEIVED", lno, c.counted, dues.stored, c.counted};
            if (c.by == By::Voucher) {
                const ReceiptVoucher v = memberVoucherOn(kJun20, {line});
                save = [this, v] { SaveReceiptVoucher(session(), v, true, true); };
            } else {
                const CentVoucher v = voucherByNumberOn(session(), kJun20, {line});
                save = [this, v] { SaveCentVoucher(session(), v, true, true); };
            }
        }
        // Meanwhile the other screen pays 01/06-19/06.
        LoanReceipt other = loanReceipt(lno, kJun20, 100, 228);
        SaveLoanReceipt(session(), other, true);
        const qint64 rows = ledgerRowsOf(lno);
        const QString refusal = refusalOf(save);
        EXPECT_TRUE(refusal.contains(QStringLiteral("The interest LOAN %1 owes to %2 comes to %3 now, not %4")
                                         .arg(lno, c.upto.toString("dd/MM/yyyy"))
                                         .arg(c.now)
                                         .arg(c.counted)))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("nothing was saved")) << refusal.toStdString();
        EXPECT_EQ(ledgerRowsOf(lno), rows);
        EXPECT_EQ(ReadLoanDues(session(), lno, kJun30).dueInterest, 732);
        EXPECT_EQ(transferList("LOAN", kMay31, "Member Loan").contains(lno + " 732"), true);
    }
}

// An interest charge by hand covers named days of the loan's record, so
// that a run after it charges only the days after them. L00001, 36,500 at
// 12 % charged to 31/03, no run stored: the multiple entry of 20/06 of 732
// to every Member Loan, debit "INTEREST RECEIVED", is refused in words
// naming the days to give; given the last day, 19/06, it covers
// 01/04-19/06. The run of 01/04-30/06 then stores only 20/06-30/06, and the
// closing on 30/06 collects the 732 and those days once. Charged to 31/05
// by a run posted first, an entry to 19/05 is refused naming its date.
TEST_P(StoredRunSettlement, AnInterestChargeByHandCoversNamedDaysAndTheRunAfterItChargesTheRest)
{
    loan("L00001", "Member Loan", kMar31, 36500, 12);
    loan("L00002", "Member Loan", kMar31, 36500, 12);
    chargedTo(kMar31);
    const qint64 rows = ledgerRowsOf("L00001");
    MultiEntry e{"Loan", "Member Loan", kJun20, "I", "732", "INTEREST RECEIVED", "MEMBER LOAN", "Interest"};
    EXPECT_THROW(PlanMultiEntry(session(), e), Refused);
    EXPECT_TRUE(shown("The entry to its interest head \"INTEREST RECEIVED\" charges interest to the loans: give the "
                      "last day it charges. Each loan's days then run from the day after its last interest date to "
                      "that day (LOAN L00001 from 01/04/2024); nothing was posted."));
    EXPECT_THROW(PostMultiEntry(session(), e, {{"L00001", "L00002"}, 732}, {}), Refused);
    EXPECT_EQ(ledgerRowsOf("L00001"), rows);

    e.interestUpto = QDate(2024, 6, 19);
    EXPECT_EQ(PostMultiEntry(session(), e, PlanMultiEntry(session(), e), {}), 2);
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-19/06/24 732 HAND");
    run("LOAN", kApr1, kJun30, "Member Loan");
    // 11 days on 37,232: 134.60.
    EXPECT_EQ(interestPeriods(db(), "LOAN", "L00001"), "01/04/24-19/06/24 732 HAND; 20/06/24-30/06/24 135 RUN");
    const LoanClosingFigures f = ComputeClosingInterest(session(), "L00001", kJun30);
    EXPECT_EQ(f.balance, 37232);
    EXPECT_EQ(f.interest, 135);
    EXPECT_EQ(f.finalAmt, 37367);
    closeLoan("L00001", kJun30);
    EXPECT_EQ(accountBalance(db(), "LOAN", "L00001", QDate()), 0);

    // The other order: the days charged first by a run, posted.
    loan("L00003", "Member Loan", kMar31, 36500, 12);
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = 'L00003'", {kMay31});
    e.interestUpto = QDate(2024, 5, 19);
    EXPECT_THROW(PostMultiEntry(session(), e, {{"L00003"}, 732}, {}), Refused);
    EXPECT_TRUE(shown("LOAN L00003 is charged its interest to 31/05/2024 already: an entry to its interest head "
                      "\"INTEREST RECEIVED\" charging it to 19/05/2024 would charge those days twice. Give a last day "
                      "after 31/05/2024; nothing was posted."));
}

KOVIRA_INSTANTIATE_ENGINES(StoredRunSettlement);

} // namespace
} // namespace kovira::test
