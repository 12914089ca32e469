#include "support/TestSession.h"

#include "core/AmountInWords.h"
#include "ledger/HeadDayTotals.h"
#include "printing/VoucherPrinters.h"
#include "printing/VoucherFixture.h"

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kClosed(2024, 6, 12);

// The voucher records on their edge cases; the printers' worked examples
// are in VoucherPrintersTest.
class VoucherRecordTest : public VoucherTest {};

// ---- Loan closing receipt -------------------------------------------------


TEST_P(VoucherRecordTest, LoanClosingReceiptNamesTheDepositHolderOfALoanAgainstADailyDeposit)
{
    member("000010", "Member Name");
    insertRow(db(), "PipdaMas", {{"Num", "000077"}, {"Name", "Depositor Name"}});
    for (const char* type : {"PIPG", "pipg"}) {
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM TranMast");
        rebuildHeadDayTotals(db());
        insertRow(db(), "LoanMast",
                  {{"Lno", "000002"}, {"Mno", "000010"}, {"FrmType", type}, {"FrmAcNo", "000077"}, {"cl_Dt", kClosed}});
        post(db(), {"LOAN", "000002", kClosed, "CL", 500, 0, "LCLO"});
        const auto v = buildLoanClosingReceipt(session(), "000002");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->record.text("Name"), QString(type) == "PIPG" ? "Depositor Name" : "Member Name");
        // Without a closing-interest row the whole amount is balance.
        EXPECT_EQ(v->record.text("Amount2"), "0");
        EXPECT_EQ(v->record.text("Amount1"), "500");
    }
}

TEST_P(VoucherRecordTest, LoanClosingReceiptNeedsAClosedLoanAndOneClosingRow)
{
    member("000010", "Ramesh Patel");
    insertRow(db(), "LoanMast", {{"Lno", "000003"}, {"Mno", "000010"}});
    EXPECT_FALSE(buildLoanClosingReceipt(session(), "000003")) << "an open loan has no closing receipt";
    EXPECT_FALSE(buildLoanClosingReceipt(session(), "999999"));

    post(db(), {"LOAN", "000003", kClosed, "CL", 500, 0, "LCLO"});
    post(db(), {"LOAN", "000003", kClosed.addDays(1), "CL", 600, 0, "LCLO"});
    EXPECT_THROW(buildLoanClosingReceipt(session(), "000003"), KoviraError);
}

// ---- Saving closing voucher -----------------------------------------------


TEST_P(VoucherRecordTest, SavingClosingVoucherReadsBothPostingForms)
{
    // Transfer form without a stationery charge.
    post(db(), {"SAVE", "000006", kClosed, "CI", 50, 0, "SCLO"});
    post(db(), {"SAVE", "000006", kClosed, "CL", 0, 1050, "SCLO"});
    // Direct form: the interest on the interest kind, the rest paid out of the account.
    post(db(), {"SAVI", "000007", kClosed, "I", 50, 0, "SCLO"});
    post(db(), {"SAVE", "000007", kClosed, "S", 0, 10, "SCLO"});
    post(db(), {"SAVE", "000007", kClosed, "C", 0, 980, "SCLO", "Cash Book"});

    const auto transfer = buildSavingClosingVoucher(session(), "000006");
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->record.text("Amount3"), "");
    EXPECT_EQ(transfer->record.text("Amount1"), "1000");

    const auto direct = buildSavingClosingVoucher(session(), "000007");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->record.text("PblAmt"), "1030");
    EXPECT_EQ(direct->record.text("Amount2"), "50");
    EXPECT_EQ(direct->record.text("Amount3"), "10");
    EXPECT_EQ(direct->record.text("Amount1"), "990");
    EXPECT_EQ(direct->captions.value("lblCashBk"), "Cash Book");

    EXPECT_FALSE(buildSavingClosingVoucher(session(), "000404"));
}

// ---- Member closing voucher -----------------------------------------------


TEST_P(VoucherRecordTest, MemberClosingVoucherWithoutNetLegPaysTheSumOfTheTotals)
{
    member("000011", "Closed Member", kClosed);
    member("000012", "Open Member");
    post(db(), {.M_Type = "MEMB", .AcNo = "000011", .TranDate = kClosed, .Dr_Amt = 500, .RptMod = "MCLO",
                .Dr_Ac = "Share Capital", .Sid = 1, .Mno = "000011"});
    post(db(), {.M_Type = "SAVE", .AcNo = "000041", .TranDate = kClosed, .Cr_Amt = 20, .RptMod = "MCLO",
                .Sid = 5, .Mno = "000011"});
    post(db(), {.M_Type = "SAVE", .AcNo = "000041", .TranDate = kClosed, .Dr_Amt = 220, .RptMod = "MCLO",
                .Sid = 6, .Mno = "000011"});
    post(db(), {.M_Type = "MEMB", .AcNo = "000012", .TranDate = kClosed, .Dr_Amt = 100, .RptMod = "MCLO",
                .Sid = 1, .Mno = "000012"});

    const auto v = buildMemberClosingVoucher(session(), "000011");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->record.text("PaidBy"), "Share Capital");
    EXPECT_EQ(v->record.number("SavingBal"), 200);
    EXPECT_EQ(v->record.number("PblAmt"), 720);
    EXPECT_FALSE(buildMemberClosingVoucher(session(), "000012")) << "the member is still open";
}

// ---- Daily and monthly deposit closing voucher ----------------------------


TEST_P(VoucherRecordTest, MonthlyDepositClosingVoucherWithAndWithoutALoan)
{
    const auto leg = [&](const char* acNo, const char* type, double cr, double dr) {
        post(db(), {"PIMA", acNo, kClosed, type, cr, dr, "PCLO"});
    };
    leg("000031", "P", 0, 3000);
    leg("000031", "I", 250, 0);
    leg("000031", "K", 0, 60);
    leg("000031", "S", 0, 10);
    // A monthly deposit with a loan: interest on the loan's interest kind,
    // the principal alone on the loan.
    insertRow(db(), "LoanMast", {{"Lno", "000052"}, {"FrmType", "PIMA"}, {"FrmAcNo", "000032"}, {"cl_Dt", kClosed}});
    leg("000032", "P", 0, 1940);
    leg("000032", "I", 100, 0);
    post(db(), {"LONI", "000052", kClosed, "I", 0, 60, "PCLO"});
    post(db(), {"LOAN", "000052", kClosed, "C", 1000, 0, "PCLO"});

    const auto plain = buildDepositClosingVoucher(session(), "000031", "PIMA");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->record.number("Deposit"), 2820);
    EXPECT_EQ(plain->record.number("pblDaily"), 3000);
    EXPECT_EQ(plain->record.number("PblAmt"), 3000);
    EXPECT_TRUE(plain->record.isEmpty("LoanAmt"));
    EXPECT_TRUE(plain->record.isEmpty("TotalLoan"));
    EXPECT_EQ(plain->captions.value("Label2"), "Monthly Depo.Closing Voucher");

    const auto withLoan = buildDepositClosingVoucher(session(), "000032", "PIMA");
    ASSERT_TRUE(withLoan);
    const VoucherRecord& r = withLoan->record;
    EXPECT_EQ(r.number("LoanAmt"), 1000);
    EXPECT_EQ(r.number("LoanInt"), 60);
    EXPECT_EQ(r.number("TotalLoan"), 1060);
    EXPECT_EQ(r.number("Deposit"), 2900);
    EXPECT_EQ(r.number("pblDaily"), 3000);
    EXPECT_EQ(r.number("PblAmt"), 1940);

    EXPECT_FALSE(buildDepositClosingVoucher(session(), "000031", "PIPG")) << "no daily closing rows";
}

// ---- Dividend payment voucher ---------------------------------------------


TEST_P(VoucherRecordTest, DividendVoucherCountsEveryYearInTheTotalAndKeepsToTheFinancialYear)
{
    member("000010", "Ramesh Patel");
    const auto dividend = [&](const char* year, double amount, double vouNo, const QDate& paid) {
        insertRow(db(), "Dividand",
                  {{"Mno", "000010"}, {"Div_Year", year}, {"Div_Amt", amount}, {"VouNo", vouNo}, {"PDate", paid}});
    };
    const char* years[] = {"2017-2018", "2018-2019", "2019-2020", "2020-2021", "2021-2022", "2022-2023"};
    for (const char* year : years)
        dividend(year, 100, 17, kClosed);
    const auto v = buildDividendVoucher(session(), 17);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->record.text("Year1"), "2017-2018");
    EXPECT_EQ(v->record.text("Year5"), "2021-2022");
    EXPECT_EQ(v->record.number("PblAmt"), 600) << "the sixth year is paid too";
    EXPECT_TRUE(v->record.isEmpty("ScrollNo"));

    // A payment of an earlier financial year is not this year's voucher.
    dividend("2015-2016", 90, 18, QDate(2024, 3, 31));
    EXPECT_FALSE(buildDividendVoucher(session(), 18));
}

// ---- Fixed-deposit closing voucher ----------------------------------------


TEST_P(VoucherRecordTest, FdClosingVoucherOfARenewalTakesTheCarriedOverAmount)
{
    for (const double carried : {10750.0, 10000.0}) {
        db().exec("DELETE FROM FDMaster");
        db().exec("DELETE FROM TranMast");
        rebuildHeadDayTotals(db());
        insertRow(db(), "FDMaster", {{"FdrNo", "000072"}, {"Fd_Amt", 10000.0}, {"Cl_Dt", kClosed}});
        post(db(), {"FIXD", "000072", kClosed, "PI", 300, 0, "FCLO"});
        post(db(), {"FIXD", "000072", kClosed, "RI", 450, 0, "FCLO"});
        post(db(), {"FIXD", "000072", kClosed, "OF", 0, carried, "FCLO"});
        const auto v = buildFdClosingVoucher(session(), "000072", kClosed);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->record.number("PayableAmt"), 10750) << carried;
        EXPECT_TRUE(v->record.isEmpty("LoanAmt"));
        EXPECT_EQ(v->record.text("FDPayable"), "10750");
    }
}


// ---- New-loan disbursement voucher ----------------------------------------

class NewLoanVoucherTest : public VoucherRecordTest {
protected:
    void loan()
    {
        member("000010", "Ramesh Patel");
        member("000020", "First Guarantor");
        member("000030", "Second Guarantor");
        insertRow(db(), "LoanMast",
                  {{"Lno", "000081"}, {"Mno", "000010"}, {"LoanType", "Personal Loan"}, {"Jamin1", "000020"},
                   {"Jamin2", "000030"}, {"InstAmt", 1500.0}, {"InstFrom", QDate(2024, 7, 1)}, {"LimitMonth", 36.0},
                   {"Roi", 12.0}, {"SecDate", kClosed}});
        session().PolicyIni.WriteValue("RCPTEng", "0", "Share");
        session().PolicyIni.WriteValue("RCPTEng", "1", "Admission Fee");
    }
    void receiptLeg(double sid, const char* kind, const char* acNo, double cr, double dr, const char* crAc = "Head",
                    const char* chq = "")
    {
        post(db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kClosed, .Cr_Amt = cr, .Dr_Amt = dr,
                    .RptMod = sid == 0 && dr > 0 ? "NEWL" : "RCPT", .Cr_Ac = crAc, .Rec_No = 41, .Sid = sid,
                    .Mno = "000010", .Chq_No = chq, .Rec_SrNo = 5.0});
    }
};



TEST_P(NewLoanVoucherTest, NewLoanVoucherNeedsItsPayoutRow)
{
    loan();
    EXPECT_FALSE(buildNewLoanVoucher(session(), "000081")) << "no new-loan row";
    post(db(), {.M_Type = "LOAN", .AcNo = "000081", .TranDate = kClosed, .Dr_Amt = 50000, .RptMod = "NEWL",
                .Mno = "000010", .Rec_SrNo = 0.0});
    EXPECT_FALSE(buildNewLoanVoucher(session(), "000081")) << "no receipt serial";
}

KOVIRA_INSTANTIATE_ENGINES(NewLoanVoucherTest);

KOVIRA_INSTANTIATE_ENGINES(VoucherRecordTest);

} // namespace
