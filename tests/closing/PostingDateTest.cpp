// No writer posts after the working date: each refuses the day after it with
// the working-date message and writes nothing, whatever the day lock says.

#include "closing/DepositClosing.h"
#include "interest/InterestPosting.h"
#include "loans/LoanReceipts.h"
#include "loans/LoanTransactions.h"
#include "loans/ReceiptVouchers.h"
#include "platform/Errors.h"
#include "support/TestSession.h"

#include <functional>

using namespace kovira;
using namespace kovira::test;

namespace {

class PostingDateTest : public EngineTest {};

TEST_P(PostingDateTest, EveryWriterRefusesADayAfterTheWorkingDate)
{
    Session& session = ts->session;
    const QDate after = session.WorkingDate.addDays(1);
    ASSERT_LE(after, session.FinYearEnd);
    ts->db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH'), ('Loan Head', 'ASSETS')");
    const struct {
        const char* writer;
        std::function<void()> post;
    } writers[] = {
        {"loan closing",
         [&] {
             LoanClosing c;
             c.figures.lno = "000010";
             c.figures.closingDate = after;
             c.interest = "0";
             c.cashBankHead = "CASH A/C";
             PostLoanClosing(session, c);
         }},
        {"split loan receipt",
         [&] {
             LoanReceipt r;
             r.date = after;
             r.lno = "000010";
             r.legs[0] = {"", 100, "Loan Head"};
             r.cashHead = "CASH A/C";
             CheckLoanReceipt(session, r, true);
         }},
        {"batch of instalments",
         [&] {
             LoanBatch b;
             b.tranDate = after;
             b.drAc = "CASH A/C";
             b.lines = {{"000010", "100"}};
             PostLoanBatch(session, b);
         }},
        {"member receipt voucher",
         [&] {
             ReceiptVoucher v;
             v.date = after;
             v.mno = "000001";
             v.counterHead = "CASH A/C";
             CheckReceiptVoucher(session, v, true, true);
         }},
        {"receipt entry",
         [&] {
             CentVoucher v;
             v.date = after;
             v.mno = "000001";
             v.drAc = "CASH A/C";
             CheckCentVoucher(session, v, true, true);
         }},
        {"interest posting",
         [&] {
             InterestPosting p;
             p.kind = "SAVE";
             p.date = after;
             PostInterest(session, p);
         }},
    };
    for (const char* lock : {"N", "Y"}) {
        session.PolicyIni.WriteValue("GENERAL", "DateLock", lock);
        ts->db().exec("DELETE FROM DateMast");
        ts->db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {after});
        for (const auto& w : writers) {
            SCOPED_TRACE(std::string(w.writer) + ", DateLock " + lock);
            ts->dialogs.clear();
            EXPECT_THROW(w.post(), Refused);
            ASSERT_FALSE(ts->dialogs.messages.isEmpty());
            EXPECT_EQ(ts->dialogs.messages.last().number, 43);
            EXPECT_EQ(ts->db().scalar("SELECT COUNT(*) FROM TranMast").toInt(), 0);
        }
    }
}

KOVIRA_INSTANTIATE_ENGINES(PostingDateTest);

} // namespace
