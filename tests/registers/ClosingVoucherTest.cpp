// The reprint of a closing voucher: each kind's account handed to its
// printer, the fixed deposit with its closing date, and a word when there is
// no closing to print.

#include "registers/PrintoutsFixture.h"
#include "registers/frmClosingVoucher.h"

namespace kovira::test {
namespace {

const QDate kClosed(2024, 6, 12);

class ClosingVoucherTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        session().WorkingDate = QDate(2024, 6, 30);
        // A closed fixed deposit, loan, daily deposit, member and saving account.
        insertRow(db(), "FDMember", {{"AcNo", "000061"}, {"Name", "Fixed Depositor"}});
        insertRow(db(), "FDMaster", {{"FdrNo", "000071"}, {"AcNo", "000061"}, {"Fd_Amt", 10000.0},
                                     {"Fd_Date", QDate(2023, 6, 12)}, {"Roi", 9.5}, {"Cl_Dt", kClosed}});
        insertRow(db(), "FDMaster", {{"FdrNo", "000072"}, {"AcNo", "000061"}, {"Fd_Amt", 500.0},
                                     {"Fd_Date", QDate(2023, 6, 12)}});
        post(db(), {"FIXD", "000071", kClosed, "P", 0, 10300, "FCLO"});
        member("000010", "Ramesh Patel", kClosed);
        insertRow(db(), "LoanMast", {{"Lno", "000001"}, {"Mno", "000010"}, {"LoanAmt", 10000.0},
                                     {"SecDate", QDate(2023, 5, 1)}, {"cl_Dt", kClosed}});
        post(db(), {"LOAN", "000001", kClosed, "CL", 10000, 0, "LCLO"});
        insertRow(db(), "PipdaMas", {{"Num", "000021"}, {"Name", "Daily Depositor"}, {"Ano", "0003"}});
        post(db(), {.M_Type = "PIPG", .AcNo = "000021", .TranDate = kClosed, .TranType = "P", .Dr_Amt = 700,
                    .RptMod = "PCLO", .Ano = "0003"});
        post(db(), {.M_Type = "MEMB", .AcNo = "000010", .TranDate = kClosed, .Dr_Amt = 2000, .RptMod = "MCLO",
                    .Rec_No = 7, .Sid = 1, .Mno = "000010"});
        insertRow(db(), "SaveMast", {{"Sno", "000005"}, {"Name", "Savita Shah"}, {"cl_Dt", kClosed}});
        post(db(), {"SAVE", "000005", kClosed, "CL", 0, 5110, "SCLO", "Cash Book", "Head", 9});
    }

    std::unique_ptr<frmClosingVoucher> openFor(const char* kind)
    {
        auto s = open<frmClosingVoucher>();
        s->setProperty("VType", QString::fromLatin1(kind));
        return s;
    }
};

TEST_P(ClosingVoucherTest, EachKindReprintsThroughItsPrinter)
{
    const struct {
        const char* kind;
        const char* typed;
        const char* padded;
        const char* name;
        const char* caption;
        const char* design;
    } kinds[] = {
        {"LOAN", "1", "000001", "Ramesh Patel", "Loan Closing Voucher", "rptLoanClosingReceipt"},
        {"PIPG", "21", "000021", "Daily Depositor", "Daily Deposit Closing Voucher", "rptPigmiClosing"},
        {"MEMB", "10", "000010", "Ramesh Patel", "Closing Voucher", "rptShareVoucher"},
        {"SAVE", "5", "000005", "Savita Shah", "Closing Voucher", "rptSavReceipt"},
        {"FIXD", "71", "000071", "Fixed Depositor", "Fixed Deposit Closing Voucher", "rptFDClosing"},
    };
    for (const auto& k : kinds) {
        ts->dialogs.clear();
        auto s = openFor(k.kind);
        EXPECT_EQ(s->windowTitle(), k.caption);
        EXPECT_EQ(s->findChild<QWidget*>("dtpCl_Dt")->isVisible(), QString(k.kind) == "FIXD") << k.kind;
        type(*s, "txtAcNo", k.typed);
        focus(*s, "cmdPrint");
        EXPECT_EQ(text(*s, "txtAcNo"), k.padded);
        EXPECT_EQ(text(*s, "lblMName"), k.name) << k.kind;
        click(*s, "cmdPrint");
        ASSERT_EQ(ts->dialogs.previews.size(), 1) << k.kind;
        EXPECT_EQ(ts->dialogs.previews[0].title, k.design);
        EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << k.kind;
    }
}

TEST_P(ClosingVoucherTest, TheFixedDepositsClosingDateChoosesTheClosing)
{
    auto s = openFor("FIXD");
    type(*s, "txtAcNo", "71");
    focus(*s, "cmdPrint");
    EXPECT_EQ(text(*s, "dtpCl_Dt"), "12/06/2024");
    // Another day has no closing: the screen says so and prints nothing.
    type(*s, "dtpCl_Dt", "13/06/2024");
    click(*s, "cmdPrint");
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("000071"));

    // An open deposit leaves the date empty.
    type(*s, "txtAcNo", "72");
    focus(*s, "cmdPrint");
    EXPECT_EQ(text(*s, "dtpCl_Dt"), "");
    click(*s, "cmdPrint");
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("000072 has no closing date"));
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
}

TEST_P(ClosingVoucherTest, NoClosingIsToldOnce)
{
    for (const char* kind : {"PIMA", "LOAN", "MEMB", "SAVE"}) {
        ts->dialogs.clear();
        auto s = openFor(kind);
        type(*s, "txtAcNo", "404");
        focus(*s, "cmdPrint");
        EXPECT_EQ(text(*s, "lblMName"), "");
        click(*s, "cmdPrint");
        EXPECT_TRUE(ts->dialogs.previews.isEmpty()) << kind;
        ASSERT_EQ(messages().size(), 1) << kind;
        EXPECT_TRUE(messages()[0].contains("000404")) << kind;
    }
}

TEST_P(ClosingVoucherTest, TheLookupKeyOpensTheKindsList)
{
    auto s = openFor("PIPG");
    ts->dialogs.lookups.enqueue(LookupScript{.typed = "Daily"});
    type(*s, "txtAcNo", "Da");
    QTest::keyClick(s->findChild<QLineEdit*>("txtAcNo"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(text(*s, "txtAcNo"), "000021");
    ASSERT_EQ(ts->dialogs.lookupRequests.size(), 1);
    EXPECT_EQ(ts->dialogs.lookupRequests[0].request.table, "PipdaMas");

    // A saving account has no list.
    s->setProperty("VType", QStringLiteral("SAVE"));
    QTest::keyClick(s->findChild<QLineEdit*>("txtAcNo"), Qt::Key_PageDown);
    EXPECT_EQ(ts->dialogs.lookupRequests.size(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(ClosingVoucherTest);

} // namespace
} // namespace kovira::test
