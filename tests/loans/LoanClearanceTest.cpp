// A loan repaid inside another closing's voucher: its interest and closing
// rows under the caller's number and code, and its closing date.

#include "loans/LoanClosing.h"
#include "loans/LoansFixture.h"

#include "ledger/AccountBalance.h"
#include "support/SocietyRows.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanClearanceTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addHead("Loan Head", "ASSETS");
        addHead("Loan Interest", "INCOME");
        session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Loan Interest");
        addProduct(1, "Personal");
        addMember("000001", "Bharat Shah");
        addLoan(db(), {.lno = "000010", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 3000,
                       .loanType = "Personal"});
        postRow(db(), "LOAN", "000010", QDate(2024, 4, 1), 0, 3000);
        addLoan(db(), {.lno = "000011", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 3000,
                       .loanType = "Personal"});
        postRow(db(), "LOAN", "000011", QDate(2024, 4, 1), 0, 3000);
    }
    LoanClearance clearance() const
    {
        LoanClearance c;
        c.lno = "000010";
        c.date = QDate(2024, 6, 15);
        c.recNo = 7;
        c.rptMod = "PCLO";
        c.interestSid = 12;
        c.closingSid = 13;
        c.principal = 3000;
        c.interest = 90;
        c.counterHead = "SAVING DEPOSITS";
        return c;
    }
    QList<QSqlRecord> legs(const QString& lno = QStringLiteral("000010"))
    {
        return db().records("SELECT M_Type, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, Sid, Rec_No FROM TranMast "
                            "WHERE RptMod = 'PCLO' AND AcNo = ? ORDER BY Rno",
                            {lno});
    }
};

TEST_P(LoanClearanceTest, TheInterestAndClosingRowsClearTheLoanAndCloseIt)
{
    const struct {
        const char* what;
        QString lno;
        QString interestKind;
        bool principalOnly;
        double cleared;
    } cases[] = {
        {"principal and interest in one closing row", "000010", "LOAN", false, 3090},
        {"the interest on the twin, the principal alone", "000011", "LONI", true, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoanClearance l = clearance();
        l.lno = c.lno;
        l.interestKind = c.interestKind;
        l.principalOnly = c.principalOnly;
        {
            Transaction t(db());
            EXPECT_DOUBLE_EQ(PostLoanClearance(session(), l), c.cleared);
            t.commit();
        }
        const QList<QSqlRecord> rows = legs(c.lno);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].value("M_Type").toString(), c.interestKind);
        EXPECT_EQ(rows[0].value("TranType").toString(), "I");
        EXPECT_DOUBLE_EQ(rows[0].value("Dr_Amt").toDouble(), 90);
        EXPECT_EQ(rows[0].value("Cr_Ac").toString(), "Loan Head");
        EXPECT_EQ(rows[0].value("Dr_Ac").toString(), "Loan Interest");
        EXPECT_EQ(rows[1].value("TranType").toString(), "C");
        EXPECT_DOUBLE_EQ(rows[1].value("Cr_Amt").toDouble(), c.cleared);
        EXPECT_EQ(rows[1].value("Dr_Ac").toString(), "SAVING DEPOSITS");
        EXPECT_EQ(rows[1].value("Sid").toInt(), 13);
        EXPECT_EQ(rows[1].value("Rec_No").toInt(), 7);
        EXPECT_EQ(storedDate(value("SELECT cl_Dt FROM LoanMast WHERE Lno = ?", {c.lno})), QDate(2024, 6, 15));
    }
    // Cleared once: a second clearance is refused.
    Transaction t(db());
    EXPECT_THROW(PostLoanClearance(session(), clearance()), KoviraError);
}

TEST_P(LoanClearanceTest, NoInterestGivesTheClosingRowAlone)
{
    LoanClearance l = clearance();
    l.interest = 0;
    Transaction t(db());
    EXPECT_DOUBLE_EQ(PostLoanClearance(session(), l), 3000);
    t.commit();
    ASSERT_EQ(legs().size(), 1);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "LOAN", "000010", QDate(2024, 6, 15)), 0);
}

KOVIRA_INSTANTIATE_ENGINES(LoanClearanceTest);

} // namespace
