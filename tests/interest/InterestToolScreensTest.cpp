// The interest product tool and the rebate screen: figures shown, nothing
// written.

#include "interest/InterestToolsFixture.h"
#include "interest/frmCalcProduct.h"
#include "interest/frmInterestRebet.h"

namespace kovira::test {
namespace {

class InterestToolScreens : public InterestToolsTest {};

TEST_P(InterestToolScreens, ProductToolShowsTheInterestOfEveryKindAndWritesNothing)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('S00001', '000001', 'Ramesh Patel', ?)",
              {QDate(2020, 1, 1)});
    addMember(db(), "000002", "Sita Shah");
    addLoan(db(), {.lno = "L00001", .mno = "000002", .secDate = QDate(2024, 4, 1)});
    postRow(db(), "SAVE", "S00001", QDate(2024, 4, 1), 10000, 0);
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 5000);
    const qint64 rows = count("SELECT COUNT(*) FROM TranMast");

    auto f = open<frmCalcProduct>();
    struct Case {
        const char* acNo;
        const char* kind;
        const char* mode;
        const char* day;
        const char* rate;
        const char* upto;
        const char* name;
        const char* interest;
    };
    const QList<Case> cases{
        {"S00001", "SAVE", "D", "10", "6", "30/04/2024", "Ramesh Patel", "49"},      // 300000 x 6 / 36500
        {"S00001", "SAVE", "M", "10", "6", "30/06/2024", "Ramesh Patel", "150"},     // 30000 x 6 / 1200
        {"L00001", "LOAN", "D", "10", "12", "30/04/2024", "Sita Shah", "49"},        // a loan's, shown positive
        {"L00001", "LOAN", "MMD", "10", "12", "30/04/2024", "Sita Shah", "50"},      // the April 10th: 5000 x 12 / 1200
        {"S1", "SAVE", "D", "10", "6", "30/04/2024", "", "0"},                      // used as typed: no account
    };
    for (const Case& c : cases) {
        type(*f, "txtAn", c.acNo);
        choose(*f, "cboMType", c.kind);
        focus(*f, "dtpFdt");
        EXPECT_EQ(text(*f, "txtName"), c.name) << c.acNo << " " << c.mode;
        type(*f, "dtpFdt", "01/04/2024");
        type(*f, "dtpTDt", c.upto);
        type(*f, "txtPD", c.day);
        type(*f, "txtROI", c.rate);
        choose(*f, "cboDM", c.mode);
        click(*f, "cmdOK");
        EXPECT_EQ(text(*f, "txtInterest"), c.interest) << c.acNo << " " << c.mode;
    }
    type(*f, "txtROI", "6,5");
    click(*f, "cmdOK");
    EXPECT_TRUE(shown("The rate \"6,5\" is not a number."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), rows);
}

TEST_P(InterestToolScreens, RebateScreenListsTheLoanTypesAndPostsNothing)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (2, 'Gold Loan', 'LOAN A/C')");
    db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'LOAN A/C')");
    auto f = open<frmInterestRebet>();
    auto* types = f->findChild<QComboBox*>("cboLoanType");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "Member Loan");
    EXPECT_EQ(text(*f, "dtpFrom"), "01/04/2024");
    EXPECT_EQ(text(*f, "dtpUpTo"), "29/06/2024");
    click(*f, "cmdLoad");
    EXPECT_TRUE(shown("nothing was loaded"));
    click(*f, "cmdSave");
    EXPECT_TRUE(shown("nothing was posted"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(InterestToolScreens);

} // namespace
} // namespace kovira::test
