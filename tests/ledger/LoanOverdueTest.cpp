#include "ledger/LoanOverdue.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanOverdueTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        addMember(ts->db(), "000010", "Kanu Patel");
    }
    // A loan of 10,000 paid out on its sanction day.
    void loan(LoanRow l, double paidOut = 10000)
    {
        l.mno = l.mno.isEmpty() ? QStringLiteral("000010") : l.mno;
        addLoan(ts->db(), l);
        if (paidOut > 0)
            postRow(ts->db(), "LOAN", l.lno, l.secDate, 0, paidOut, "NL");
    }
    double amount(const QString& lno, const QDate& d) { return GetLoanOverdue(**ts, lno, d, 2); }
    double instalments(const QString& lno, const QDate& d) { return GetLoanOverdue(**ts, lno, d, 0); }
};

TEST_P(LoanOverdueTest, WorkedExampleAndTheDueDay)
{
    // Instalment 500 from 5 January, 1,200 received, balance 8,800; Op_InsPaid
    // is empty and counts as 0 without dropping the credits.
    loan({.lno = "000001", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5)});
    postRow(ts->db(), "LOAN", "000001", QDate(2025, 2, 10), 700, 0, "D");
    postRow(ts->db(), "LOAN", "000001", QDate(2025, 3, 10), 500, 0, "D");

    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 15)), 800);
    EXPECT_DOUBLE_EQ(instalments("000001", QDate(2025, 4, 15)), 2);   // 1.6 rounded up
    EXPECT_DOUBLE_EQ(GetLoanOverdue(**ts, "000001", QDate(2025, 4, 15), 1), 2);
    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 5)), 300);       // April not due yet
    EXPECT_DOUBLE_EQ(instalments("000001", QDate(2025, 4, 5)), 1);
    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 10)), 800);      // due on the due day itself
    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 9)), 300);

    for (const char* dueDay : {"0", ""}) {
        ts->session.PolicyIni.WriteValue("LOAN1", "DueDay", dueDay);
        EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 1)), 800) << dueDay;
    }
    ts->session.PolicyIni.WriteValue("LOAN1", "DueDay", "20");
    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 15)), 300);

    // Paid before the loan's rows were kept.
    ts->db().exec("UPDATE LoanMast SET Op_InsPaid = 300 WHERE Lno = '000001'");
    EXPECT_DOUBLE_EQ(amount("000001", QDate(2025, 4, 15)), 0);
}

TEST_P(LoanOverdueTest, InstalmentsRoundUpAndNeverExceedTheBalance)
{
    loan({.lno = "000002", .secDate = QDate(2025, 1, 1), .instAmt = 1000, .instFrom = QDate(2025, 1, 5)});
    EXPECT_DOUBLE_EQ(instalments("000002", QDate(2025, 2, 15)), 2);
    postRow(ts->db(), "LOAN", "000002", QDate(2025, 2, 1), 0, 1, "CR");  // a returned cheque of 1
    EXPECT_DOUBLE_EQ(amount("000002", QDate(2025, 2, 15)), 2001);
    EXPECT_DOUBLE_EQ(instalments("000002", QDate(2025, 2, 15)), 3);

    // 1,000 due but only 300 owed.
    loan({.lno = "000003", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5)}, 300);
    EXPECT_DOUBLE_EQ(amount("000003", QDate(2025, 2, 15)), 300);
    EXPECT_DOUBLE_EQ(instalments("000003", QDate(2025, 2, 15)), 1);

    // Paid ahead: negative figures.
    postRow(ts->db(), "LOAN", "000002", QDate(2025, 2, 20), 4500, 0, "D");
    EXPECT_DOUBLE_EQ(amount("000002", QDate(2025, 2, 25)), -2499);
    EXPECT_DOUBLE_EQ(instalments("000002", QDate(2025, 2, 25)), -2);  // -2.499 rounded up
}

TEST_P(LoanOverdueTest, WhatCountsAsReceivedAndWhichLoansCount)
{
    loan({.lno = "000004", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5)});
    postRow(ts->db(), "LOAN", "000004", QDate(2025, 1, 20), 500, 0, "DD");  // a dividend transfer
    EXPECT_DOUBLE_EQ(amount("000004", QDate(2025, 1, 25)), 500);
    for (const char* returned : {"CR", "QR", "Q"}) {
        postRow(ts->db(), "LOAN", "000004", QDate(2025, 1, 21), 100, 0, "D");
        postRow(ts->db(), "LOAN", "000004", QDate(2025, 1, 22), 0, 100, returned);
        EXPECT_DOUBLE_EQ(amount("000004", QDate(2025, 1, 25)), 500) << returned;
    }

    const QDate d(2025, 6, 15);
    loan({.lno = "000005", .secDate = QDate(2025, 6, 16), .instAmt = 500, .instFrom = QDate(2025, 1, 5)});
    loan({.lno = "000006", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5),
          .closed = d});
    loan({.lno = "000007", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5),
          .closed = d.addDays(1)});
    loan({.lno = "000008", .secDate = QDate(2025, 1, 1), .instAmt = 500, .instFrom = QDate(2025, 1, 5),
          .frmType = "FIXD", .frmAcNo = "000001"});
    loan({.lno = "000009", .mno = "000404", .secDate = QDate(2025, 1, 1), .instAmt = 500,
          .instFrom = QDate(2025, 1, 5)});
    EXPECT_DOUBLE_EQ(amount("000005", d), 0);  // not sanctioned yet
    EXPECT_DOUBLE_EQ(amount("000006", d), 0);  // closed on the day
    EXPECT_DOUBLE_EQ(amount("000007", d), 3000);  // closed later: still counts
    EXPECT_DOUBLE_EQ(amount("000008", d), 0);  // secured on a fixed deposit
    EXPECT_DOUBLE_EQ(amount("000009", d), 0);  // borrower not a member
    EXPECT_DOUBLE_EQ(instalments("000404", d), 0);
}

TEST_P(LoanOverdueTest, AfterTheTermTheWholeBalanceIsOverdue)
{
    loan({.lno = "000010", .secDate = QDate(2010, 4, 20), .instAmt = 1000, .instFrom = QDate(2010, 5, 1),
          .limitMonth = 12},
         20000);
    postRow(ts->db(), "LOAN", "000010", QDate(2010, 6, 1), 5500, 0, "D");
    // On 1 May 2011 the term is not over: 12 instalments due, 5,500 paid.
    EXPECT_DOUBLE_EQ(amount("000010", QDate(2011, 5, 1)), 6500);
    EXPECT_DOUBLE_EQ(instalments("000010", QDate(2011, 5, 1)), 7);   // 6.5 rounded up
    // The day after, the whole balance is overdue.
    EXPECT_DOUBLE_EQ(amount("000010", QDate(2011, 5, 2)), 14500);
    EXPECT_DOUBLE_EQ(instalments("000010", QDate(2011, 5, 2)), 14);  // 14.5 to the even neighbour
}

TEST_P(LoanOverdueTest, FailuresAreReportedNotSwallowed)
{
    ts->db().exec(GetParam() == Engine::SQLite ? "DROP TABLE LoanMast" : "DROP TABLE LoanMast CASCADE");
    EXPECT_THROW(amount("000001", QDate(2025, 1, 1)), DbError);
}

KOVIRA_INSTANTIATE_ENGINES(LoanOverdueTest);

} // namespace
