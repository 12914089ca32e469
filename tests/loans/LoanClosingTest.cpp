// A loan cleared inside another account's closing: its interest row, its
// closing row and its closing date, in the caller's transaction.

#include "LoansFixture.h"

#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "loans/LoanClosing.h"
#include "platform/Errors.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanClosingTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addHead("Loan Head");
        addHead("Loan Interest", "INCOME");
        addHead("Deposit Head", "LIABILITY");
        addProduct(3, "Deposit Loan", "");
        session().PolicyIni.WriteValue("LOAN3", "LoanPosting", "Loan Head");
        session().PolicyIni.WriteValue("LOAN3", "Inte_Posting", "Loan Interest");
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate) VALUES ('L00007', '000001', 'Deposit Loan', ?)",
                  {QDate(2024, 4, 1)});
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                  "RptMod) VALUES (1, 'LOAN', 'L00007', ?, 'B', 0, 1000, 'Loan Head', 'Deposit Head', 'LOAN')",
                  {QDate(2024, 4, 1)});
        rebuildHeadDayTotals(db());
    }
    LoanClearing clearing(const QString& interestKind)
    {
        LoanClearing c;
        c.lno = "L00007";
        c.date = QDate(2024, 6, 10);
        c.recNo = 5;
        c.rptMod = "PCLO";
        c.principal = 1000;
        c.interest = 25;
        c.interestKind = interestKind;
        c.closingCounterHead = "Deposit Head";
        return c;
    }
};

TEST_P(LoanClosingTest, TheLoanIsClearedWithItsInterestAndClosedOnTheDay)
{
    const LoanClearingHeads heads = LoanHeadsOf(session(), "L00007");
    EXPECT_EQ(heads.loan, "Loan Head") << "the section's head when the product names none";
    EXPECT_EQ(heads.interest, "Loan Interest");
    {
        Transaction t(db());
        EXPECT_DOUBLE_EQ(ClearLoanAtClosing(session(), clearing("LOAN")), 1025);
        t.commit();
    }
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "L00007", QDate()), 0);
    EXPECT_EQ(storedDate(value("SELECT Cl_Dt FROM LoanMast WHERE Lno = 'L00007'")), QDate(2024, 6, 10));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PCLO' AND Rec_No = 5"), 2);
    EXPECT_TRUE(headDayTotalDifferences(db()).isEmpty());

    // A closed loan is not cleared again.
    Transaction t(db());
    EXPECT_THROW(ClearLoanAtClosing(session(), clearing("LOAN")), Refused);
    EXPECT_TRUE(lastMessageText().contains("closed already")) << lastMessageText().toStdString();
}

TEST_P(LoanClosingTest, InterestOnTheTwinLeavesThePrincipalToTheClosingRow)
{
    Transaction t(db());
    LoanClearing c = clearing("LONI");
    c.closingHeads = false;
    EXPECT_DOUBLE_EQ(ClearLoanAtClosing(session(), c), 1000);
    t.commit();
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "L00007", QDate()), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Dr_Amt FROM TranMast WHERE M_Type = 'LONI'").toDouble(), 25);
    EXPECT_TRUE(value("SELECT Cr_Ac FROM TranMast WHERE TranType = 'C'").isNull());
}

KOVIRA_INSTANTIATE_ENGINES(LoanClosingTest);

} // namespace
