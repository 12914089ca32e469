// No writer pays a loan out past its sanctioned amount: the loan master's
// payout, the loan transaction screen's payment, the receipt voucher's new
// loan and the loan against a daily deposit each take a payout within the
// sanction, and refuse in words, writing nothing, one past it and one on a
// loan already paid out in full. What a loan was paid out stands across the
// year end: a loan paid out in part takes its next tranche after it, and
// its receipts and closing charge the interest of its days.

#include "LoansFixture.h"

#include "books/ScrollAuthorisation.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "ledger/AccountBalance.h"
#include "ledger/Interest.h"
#include "loans/DailyDepositLoans.h"
#include "loans/LoanAccounts.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "loans/frmLoanTran.h"
#include "masters/YearEnd.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <cmath>
#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 10);

class LoanSanctionTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        if (IsSkipped())
            return;
        addHead("CASH A/C", "CASH");
        addHead("Loan Head", "ASSETS");
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
        db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES ('P', 'DB', 'LOAN')");
        addProduct(1, "Personal");
        addMember("000001", "Bharat Shah");
    }

    // A loan of 8,000 (or `amount`) sanctioned on 1 April, at 12%.
    void sanction(const QString& lno, double amount = 8000)
    {
        addLoan(db(), {.lno = lno, .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = amount, .instAmt = 400,
                       .loanType = "Personal"});
    }
    double paidOut(const QString& lno) { return LoanPaidOut(db(), lno); }
    int ledgerRows() { return db().scalar("SELECT COUNT(*) FROM TranMast").toInt(); }

public:
    // The writers, each paying `amount` out on loan `lno`.
    void masterPayout(const QString& lno, double amount)
    {
        Transaction t(db());
        WriteLoanDisbursement(session(), {.lno = lno, .product = "Personal", .sanctioned = m_day, .amount = amount});
        t.commit();
    }
    void dailyLoanPayout(const QString& lno, double amount)
    {
        Transaction t(db());
        PostDailyLoanPayout(session(), {.lno = lno, .product = "Personal", .mode = DailyLoanMode::CashBank,
                                        .sanctioned = m_day, .amount = amount, .cashHead = "CASH A/C"});
        t.commit();
    }
    void voucherPayout(const QString& lno, double amount)
    {
        ReceiptVoucher v;
        v.date = m_day;
        v.mno = "000001";
        v.counterHead = "CASH A/C";
        v.newLoan = lno;
        v.loanHead = "Loan Head";
        v.loanAmount = amount;
        SaveReceiptVoucher(session(), v, true, false);
    }
    // A payment line of the counter scroll, authorised by the supervisor.
    void scrollPayout(const QString& lno, double amount)
    {
        const qint64 rno = db().insert("INSERT INTO ScrollMast (TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, "
                                       "Cr_Amt, Dr_Amt, Dr_Ac) VALUES (?, 'Payment', ?, 0, 'LOAN', ?, 0, ?, 'CASH A/C')",
                                       {m_day, ++m_scrollNo, lno, amount}, "Rno");
        const AuthoriseOutcome outcome = AuthoriseScrollLine(session(), rno);
        EXPECT_NE(outcome, AuthoriseOutcome::AlreadyDone);
    }
    int m_scrollNo = 0;
    // The day the writers pay out on.
    QDate m_day = kDay;

    void screenPayout(const QString& lno, double amount)
    {
        auto f = open<frmLoanTran>();
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", lno);
        focus(*f, "txtRec_No");
        type(*f, "dtpTranDate", m_day.toString("dd/MM/yyyy"));
        auto* types = f->findChild<QComboBox*>("cboTranType");
        types->setCurrentIndex(types->findText("P"));
        focus(*f, "txtDr_Amt");
        type(*f, "txtDr_Amt", QString::number(amount, 'f', 2));
        focus(*f, "txtNarration");
        click(*f, "cmdUpdate");
        // A refusal comes back to the screen as a message, never as an error.
        EXPECT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    }
};

} // namespace

TEST_P(LoanSanctionTest, EveryWriterPaysALoanOutWithinItsSanctionAndNoFurther)
{
    struct Writer {
        const char* what;
        std::function<void(LoanSanctionTest&, const QString&, double)> pay;
        bool refusalThrown;   // a routine throws; the screen says it and stays
        bool replacesItsOwn;  // the writer's payout takes the place of its own earlier one
    };
    const Writer writers[] = {
        {"the loan master's payout", &LoanSanctionTest::masterPayout, true, true},
        {"the loan transaction screen's payment", &LoanSanctionTest::screenPayout, false, false},
        {"the receipt voucher's new loan", &LoanSanctionTest::voucherPayout, true, false},
        {"the loan against a daily deposit", &LoanSanctionTest::dailyLoanPayout, true, false},
        {"the counter scroll's payment", &LoanSanctionTest::scrollPayout, false, false},
    };
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    int n = 0;
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        const auto no = [&] { return QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')); };
        const auto refused = [&](const QString& lno, double amount, const QString& words) {
            dialogs().clear();
            const int before = ledgerRows();
            const double paid = paidOut(lno);
            if (w.refusalThrown)
                EXPECT_THROW(w.pay(*this, lno, amount), Refused);
            else
                w.pay(*this, lno, amount);
            // The scroll adds that its line stays pending.
            EXPECT_TRUE(lastMessageText().startsWith(words)) << lastMessageText().toStdString();
            EXPECT_EQ(ledgerRows(), before) << "nothing written";
            EXPECT_EQ(paidOut(lno), paid);
        };

        // Within the sanction: the whole 8,000 is taken.
        const QString whole = no();
        sanction(whole);
        dialogs().clear();
        w.pay(*this, whole, 8000);
        EXPECT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        EXPECT_EQ(paidOut(whole), 8000);

        // One paisa past it, on a loan paid out nothing yet.
        const QString past = no();
        sanction(past);
        refused(past, 8000.01,
                "Loan " + past + " is sanctioned 8000.00 and has been paid out 0.00: a payout of 8000.01 would pay "
                "it out past its sanction. At most 8000.00 more can be paid out on it. Nothing was saved.");

        // 1,000 on a loan paid out 7,500 elsewhere: at most 500 more.
        const QString part = no();
        sanction(part);
        postRow(db(), "LOAN", part, QDate(2024, 4, 1), 0, 7500, "NL", "LOAN");
        refused(part, 1000,
                "Loan " + part + " is sanctioned 8000.00 and has been paid out 7500.00: a payout of 1000.00 would "
                "pay it out past its sanction. At most 500.00 more can be paid out on it. Nothing was saved.");

        // 1,000 more on a loan paid out in full: by the writer itself where
        // its payouts add up, by another writer where it replaces its own.
        QString full = whole;
        if (w.replacesItsOwn) {
            full = no();
            sanction(full);
            postRow(db(), "LOAN", full, QDate(2024, 4, 1), 0, 8000, "NL", "LOAN");
        }
        refused(full, 1000,
                "Loan " + full + " is sanctioned 8000.00 and has been paid out 8000.00: a payout of 1000.00 would "
                "pay it out past its sanction. It has been paid out in full. Nothing was saved.");
    }
    // Every row written balances: the cash head paid out what the loans took.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Dr_Amt) - SUM(Cr_Amt) FROM TranMast WHERE M_Type = 'LOAN'").toDouble(),
                     5 * 8000 + 5 * 7500 + 8000);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
}

// A payment on the loan transaction screen is a payout of the loan, whatever
// its type: it lets the loan take repayments, and it counts in what the loan
// has been paid out; a fee debited on another screen does neither.
TEST_P(LoanSanctionTest, ThePaymentOfTheLoanScreenIsAPayoutAndAFeeIsNone)
{
    sanction("000001");
    EXPECT_FALSE(LoanNotDisbursedRefusal(db(), "000001").isEmpty());
    postRow(db(), "LOAN", "000001", QDate(2024, 4, 1), 0, 25, "P", "LOAN");  // a penalty
    EXPECT_EQ(paidOut("000001"), 0);
    EXPECT_FALSE(LoanNotDisbursedRefusal(db(), "000001").isEmpty());
    screenPayout("000001", 3000);
    EXPECT_EQ(db().scalar("SELECT Payment FROM TranMast WHERE AcNo = '000001' AND Dr_Amt = 3000").toString(),
              PaymentMark::Payout);
    EXPECT_EQ(paidOut("000001"), 3000);
    EXPECT_TRUE(LoanNotDisbursedRefusal(db(), "000001", kDay).isEmpty());
    EXPECT_EQ(LoanFirstPayoutDate(db(), "000001"), kDay);
}

// Across the year end, on a loan of each kind (the loan master's, the loan
// transaction screen's, the receipt voucher's, the loan against a daily
// deposit, the counter scroll's) at 12%, paid out in part on 10/06 and its
// interest received to the balance date of 12/06: the year end keeps what
// it was paid out, so the rest of its sanction is paid out after it (a
// voucher pays a loan out only once: its tranche goes through the loan
// transaction screen) and a paisa more is refused; its receipt and its
// closing charge the interest of its days on the balances the year carried.
TEST_P(LoanSanctionTest, ALoanPaidOutInPartTakesTheRestOfItsSanctionAcrossTheYearEnd)
{
    using Pay = void (LoanSanctionTest::*)(const QString&, double);
    struct Writer {
        const char* what;
        Pay pay;
        Pay tranche;
        const char* lno;
        double sanction, first;
    };
    const Writer writers[] = {
        {"the loan master's payout", &LoanSanctionTest::masterPayout, &LoanSanctionTest::masterPayout, "000500",
         100000, 60000},
        {"the loan transaction screen's payment", &LoanSanctionTest::screenPayout, &LoanSanctionTest::screenPayout,
         "000501", 8000, 5000},
        {"the receipt voucher's new loan", &LoanSanctionTest::voucherPayout, &LoanSanctionTest::screenPayout, "000502",
         8000, 5000},
        {"the loan against a daily deposit", &LoanSanctionTest::dailyLoanPayout, &LoanSanctionTest::dailyLoanPayout,
         "000503", 8000, 5000},
        {"the counter scroll's payment", &LoanSanctionTest::scrollPayout, &LoanSanctionTest::scrollPayout, "000504",
         8000, 5000},
    };
    // The interest of a sum of each day's balance at 12%, in whole rupees.
    const auto interestOf = [](double balanceDays) { return std::floor(balanceDays * 12 / 36500 + 0.5); };
    // The interest head is not one the year end wants transferred first.
    addHead("Loan Interest", "LIABILITY");
    session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Loan Interest");
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    const QDate yearEnd(2024, 6, 12);
    session().WorkingDate = QDate(2024, 6, 30);
    // A receipt on `on` of principal and of the interest up to `upto`.
    const auto received = [&](const QString& lno, const QDate& on, const QDate& upto, double principal,
                              double interest) {
        LoanReceipt r;
        r.date = on;
        r.lno = lno;
        r.legs[0] = {"", principal, "Loan Head"};
        r.legs[1] = {"", interest, "Loan Interest"};
        r.cashHead = "CASH A/C";
        r.interestUpto = upto;
        SaveLoanReceipt(session(), r, true);
    };

    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        sanction(w.lno, w.sanction);
        m_day = kDay;
        dialogs().clear();
        (this->*w.pay)(w.lno, w.first);
        ASSERT_EQ(paidOut(w.lno), w.first) << lastMessageText().toStdString();
        // 10/06 to 12/06.
        const double interest = interestOf(3 * w.first);
        ASSERT_DOUBLE_EQ(LoanInterestToDate(session(), w.lno, yearEnd.addDays(1)), interest);
        received(w.lno, yearEnd, yearEnd, 0, interest);
    }
    carryForward(session(), yearEnd);

    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        const QString lno = QString::fromLatin1(w.lno);
        const auto money = [](double v) { return QString::number(v, 'f', 2); };
        const double rest = w.sanction - w.first;
        EXPECT_EQ(paidOut(lno), w.first);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), -w.first);
        EXPECT_EQ(PayoutPastSanction(db(), lno, rest + 0.01),
                  QStringLiteral("Loan %1 is sanctioned %2 and has been paid out %3: a payout of %4 would pay it out "
                                 "past its sanction. At most %5 more can be paid out on it. Nothing was saved.")
                      .arg(lno, money(w.sanction), money(w.first), money(rest + 0.01), money(rest)));
        m_day = QDate(2024, 6, 14);
        dialogs().clear();
        (this->*w.tranche)(lno, rest);
        EXPECT_EQ(paidOut(lno), w.sanction) << lastMessageText().toStdString();
        EXPECT_TRUE(PayoutPastSanction(db(), lno, 0.01).contains("It has been paid out in full."));

        // 13/06 on the first payout, 14/06 to 19/06 on the whole sanction.
        const QDate receipt(2024, 6, 20);
        const double interest = interestOf(w.first + 6 * w.sanction);
        EXPECT_DOUBLE_EQ(LoanInterestToDate(session(), lno, receipt), interest);
        received(lno, receipt, receipt.addDays(-1), 1000, interest);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 1000 - w.sanction);

        // 20/06 to 29/06 on what is left.
        const QDate closed(2024, 6, 30);
        LoanClosing c;
        c.figures = ComputeClosingInterest(session(), lno, closed);
        EXPECT_DOUBLE_EQ(c.figures.balance, w.sanction - 1000);
        EXPECT_DOUBLE_EQ(c.figures.interest, interestOf(10 * (w.sanction - 1000)));
        c.interest = QString::number(c.figures.interest, 'f', 2);
        c.cashBankHead = "CASH A/C";
        EXPECT_GT(PostLoanClosing(session(), c), 0);
        EXPECT_EQ(accountBalance(db(), "LOAN", lno, QDate()), 0);
        EXPECT_EQ(paidOut(lno), w.sanction);
    }
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty()) << headDayTotalDifferences(db()).join("\n").toStdString();
}

// A loan kept by an earlier version has no figure of what it was paid out:
// its opening counts as paid out (its opening row, or without one the
// balance its master's opening column holds owing), besides its other
// payout rows; the year end keeps that figure with it.
TEST_P(LoanSanctionTest, ALoanKeptWithoutTheFigureCountsItsOpeningAsPaidOut)
{
    addHead("Head");
    addHead("Cash", "CASH");
    const struct {
        const char* lno;
        double openingRow;     // an earlier year end's opening row, 0: none
        double openingColumn;  // LoanMast.Op_Baldue
        double payout;         // paid out after it
        double paid;
    } loans[] = {
        {"000001", 5000, 5000, 1000, 6000},
        {"000002", 0, 3000, 0, 3000},
        {"000003", 0, 0, 2500, 2500},
        {"000004", 0, 2000, 4000, 6000},
    };
    for (const auto& l : loans) {
        sanction(l.lno);
        db().exec("UPDATE LoanMast SET Op_Baldue = ? WHERE Lno = ?", {l.openingColumn, l.lno});
        if (l.openingRow > 0)
            db().exec("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, "
                      "Dr_Ac, Narration, RptMod, Payment) VALUES (0, 0, 'LOAN', ?, ?, '**', 0, ?, '', '', "
                      "'Opening Balance', 'LOAN', 'OpBalance')",
                      {l.lno, QDate(2024, 3, 31), l.openingRow});
        if (l.payout > 0)
            postRow(db(), "LOAN", l.lno, kDay, 0, l.payout, "NL", "LOAN");
    }
    rebuildHeadDayTotals(db());
    for (const auto& l : loans) {
        SCOPED_TRACE(l.lno);
        EXPECT_TRUE(db().scalar("SELECT Op_PaidOut FROM LoanMast WHERE Lno = ?", {l.lno}).isNull());
        EXPECT_EQ(paidOut(l.lno), l.paid);
        EXPECT_TRUE(LoanNotDisbursedRefusal(db(), l.lno, kDay).isEmpty());
    }
    carryForward(session(), QDate(2024, 6, 12));
    for (const auto& l : loans) {
        SCOPED_TRACE(l.lno);
        EXPECT_EQ(db().scalar("SELECT Op_PaidOut FROM LoanMast WHERE Lno = ?", {l.lno}).toDouble(), l.paid);
        EXPECT_EQ(paidOut(l.lno), l.paid);
    }
}

KOVIRA_INSTANTIATE_ENGINES(LoanSanctionTest);
