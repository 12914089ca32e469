// A loan cleared inside a member's closing: its rows carry the member, so
// that the member's re-opening finds them.

#include "loans/LoanClosing.h"
#include "loans/LoansFixture.h"

#include "support/SocietyRows.h"

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanClearanceTest : public LoansTest {};

TEST_P(LoanClearanceTest, TheRowsOfTheClearanceCarryTheMemberWhenGiven)
{
    addHead("Loan Head", "ASSETS");
    addHead("Loan Interest", "INCOME");
    session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Loan Interest");
    addProduct(1, "Personal");
    addMember("000001", "Bharat Shah");
    for (const char* lno : {"000010", "000011"}) {
        addLoan(db(), {.lno = lno, .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 3000,
                       .loanType = "Personal"});
        postRow(db(), "LOAN", lno, QDate(2024, 4, 1), 0, 3000);
    }
    for (const auto& [lno, mno] : std::initializer_list<std::pair<const char*, QString>>{{"000010", "000001"},
                                                                                         {"000011", QString()}}) {
        LoanClearing c;
        c.lno = lno;
        c.date = QDate(2024, 6, 15);
        c.recNo = 4;
        c.sid = 12;
        c.rptMod = "MCLO";
        c.mno = mno;
        c.principal = 3000;
        c.interest = 90;
        // The closing's own leg that pays it, as the member's settlement.
        c.closingCounterHead = "Cash";
        Transaction t(db());
        EXPECT_DOUBLE_EQ(ClearLoanAtClosing(session(), c), 3090);
        t.commit();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO' AND Sid = 12 AND Mno = '000001' "
                    "AND AcNo = '000010'"),
              2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'MCLO' AND Mno IS NULL AND AcNo = '000011'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE cl_Dt IS NULL"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(LoanClearanceTest);

} // namespace
