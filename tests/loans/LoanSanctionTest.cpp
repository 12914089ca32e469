// No writer pays a loan out past its sanctioned amount: the loan master's
// payout, the loan transaction screen's payment, the receipt voucher's new
// loan and the loan against a daily deposit each take a payout within the
// sanction, and refuse in words, writing nothing, one past it and one on a
// loan already paid out in full.

#include "LoansFixture.h"

#include "books/ScrollAuthorisation.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "loans/DailyDepositLoans.h"
#include "loans/LoanAccounts.h"
#include "loans/ReceiptVouchers.h"
#include "loans/frmLoanTran.h"
#include "platform/Errors.h"
#include "support/SocietyRows.h"

#include <QComboBox>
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

    // A loan of 8,000 sanctioned on 1 April.
    void sanction(const QString& lno)
    {
        addLoan(db(), {.lno = lno, .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 8000, .instAmt = 400,
                       .loanType = "Personal"});
    }
    double paidOut(const QString& lno) { return LoanPaidOut(db(), lno); }
    int ledgerRows() { return db().scalar("SELECT COUNT(*) FROM TranMast").toInt(); }

public:
    // The writers, each paying `amount` out on loan `lno`.
    void masterPayout(const QString& lno, double amount)
    {
        Transaction t(db());
        WriteLoanDisbursement(session(), {.lno = lno, .product = "Personal", .sanctioned = kDay, .amount = amount});
        t.commit();
    }
    void dailyLoanPayout(const QString& lno, double amount)
    {
        Transaction t(db());
        PostDailyLoanPayout(session(), {.lno = lno, .product = "Personal", .mode = DailyLoanMode::CashBank,
                                        .sanctioned = kDay, .amount = amount, .cashHead = "CASH A/C"});
        t.commit();
    }
    void voucherPayout(const QString& lno, double amount)
    {
        ReceiptVoucher v;
        v.date = kDay;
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
                                       {kDay, ++m_scrollNo, lno, amount}, "Rno");
        const AuthoriseOutcome outcome = AuthoriseScrollLine(session(), rno);
        EXPECT_NE(outcome, AuthoriseOutcome::AlreadyDone);
    }
    int m_scrollNo = 0;

    void screenPayout(const QString& lno, double amount)
    {
        auto f = open<frmLoanTran>();
        click(*f, "cmdAdd");
        type(*f, "txtAcNo", lno);
        focus(*f, "txtRec_No");
        type(*f, "dtpTranDate", "10/06/2024");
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

KOVIRA_INSTANTIATE_ENGINES(LoanSanctionTest);
