// The member's interest certificate: the loan interest and instalments
// recovered in the period, printed on the certificate.

#include "interest/InterestCertificate.h"
#include "interest/InterestToolsFixture.h"
#include "interest/frmInterestCertificate.h"

namespace kovira::test {
namespace {

class InterestCertificateTest : public InterestToolsTest {};

TEST_P(InterestCertificateTest, CertificateOfTheLoanRecoveriesOfThePeriod)
{
    session().CompName = QStringLiteral("Kovira Co-op Credit Society");
    db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('001', 'Head Office')");
    addMember(db(), "000001", "Ramesh Patel", QDate(), "001");
    addMember(db(), "000002", "Sita Shah");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2020, 4, 1)});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2020, 4, 1)});
    postRow(db(), "LONI", "L00001", QDate(2024, 4, 30), 200, 0);
    postRow(db(), "LONI", "L00001", QDate(2024, 6, 29), 250, 0);
    postRow(db(), "LONI", "L00001", QDate(2024, 3, 31), 90, 0);          // before the period
    postRow(db(), "LOAN", "L00001", QDate(2024, 5, 10), 3000, 0, "D");
    postRow(db(), "LOAN", "L00001", QDate(2024, 6, 10), 3000, 0, "D");
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 400, "I");      // interest charged: no credit
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 800, 0, "**");     // an opening row
    postRow(db(), "LOAN", "L00001", QDate(2024, 7, 1), 1000, 0, "D");     // after the period
    postRow(db(), "LOAN", "L00002", QDate(2024, 5, 10), 700, 0, "D");     // another member's loan
    TranRow returned;
    returned.M_Type = AccountKind::LOAN;
    returned.AcNo = "L00001";
    returned.TranDate = QDate(2024, 5, 20);
    returned.Cr_Amt = 500;
    returned.Cr_Ac = "LOAN A/C";
    returned.Dr_Ac = "BANK OF BARODA";
    returned.RptMod = AccountKind::LOAN;
    returned.Retu_Date = QDate(2024, 5, 25);                              // its cheque came back
    insertTranRow(db(), returned);

    auto f = open<frmInterestCertificate>();
    EXPECT_EQ(text(*f, "DTPicker1"), "01/04/2024");
    EXPECT_EQ(text(*f, "DTPicker2"), "29/06/2024");
    type(*f, "txtMno", "1");
    focus(*f, "DTPicker1");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtMName"), "Ramesh Patel");
    type(*f, "txtMName", "Ramesh K. Patel");
    type(*f, "dtpSecDate", "01/07/2024");
    click(*f, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& d = ts->dialogs.previews[0];
    EXPECT_EQ(d.texts("Text5"), QStringList{"450"});
    EXPECT_EQ(d.texts("Text6"), QStringList{"6000"});
    EXPECT_EQ(d.texts("Text2"), QStringList{"Ramesh K. Patel"});
    EXPECT_EQ(d.texts("Text3"), QStringList{"Head Office"});
    EXPECT_EQ(d.texts("Text4"), QStringList{"01/04/2024 to 29/06/2024"});
    EXPECT_EQ(d.texts("Text1"), QStringList{"01/07/2024"});
    EXPECT_EQ(d.texts("lblHead1"), QStringList{"Kovira Co-op Credit Society"});

    // An unknown member is refused and nothing is shown.
    type(*f, "txtMno", "999");
    click(*f, "cmdOK");
    EXPECT_TRUE(shown("No member has the number \"000999\"."));
    EXPECT_EQ(ts->dialogs.previews.size(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(InterestCertificateTest);

} // namespace
} // namespace kovira::test
