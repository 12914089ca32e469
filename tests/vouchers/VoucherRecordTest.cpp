#include "support/TestSession.h"

#include "core/AmountInWords.h"
#include "core/VoucherPrinters.h"
#include "vouchers/VoucherFixture.h"

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kClosed(2024, 6, 12);

class VoucherRecordTest : public EngineTest {
protected:
    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }

    void member(const QString& mno, const QString& name, const QVariant& closed = QVariant())
    {
        insertRow(db(), "MMMember", {{"Mno", mno}, {"Name", name}, {"cl_Dt", closed}});
    }
};

// ---- Loan closing receipt -------------------------------------------------

TEST_P(VoucherRecordTest, LoanClosingReceiptSplitsTheAmountReceivedIntoBalanceAndInterest)
{
    member("000010", "Ramesh Patel");
    insertRow(db(), "LoanMast",
              {{"Lno", "000001"}, {"Mno", "000010"}, {"FrmType", ""}, {"LoanAmt", 10000.0},
               {"SecDate", QDate(2023, 5, 1)}, {"cl_Dt", kClosed}});
    post(db(), {"LOAN", "000001", kClosed, "CI", 0, 350, "LCLO", "Loan Interest"});
    post(db(), {.M_Type = "LOAN", .AcNo = "000001", .TranDate = kClosed, .TranType = "CL", .Cr_Amt = 10350,
                .RptMod = "LCLO", .Dr_Ac = "Cash Book", .Narration = "Loan closed in cash"});

    const auto v = buildLoanClosingReceipt(session(), "000001");
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("Lno"), "000001");
    EXPECT_EQ(r.text("Mno"), "000010");
    EXPECT_EQ(r.text("Name"), "Ramesh Patel");
    EXPECT_EQ(r.text("TranDate"), "12/06/2024");
    EXPECT_EQ(r.text("LoanAmt"), "10000");
    EXPECT_EQ(r.text("Op_Dt"), "01/05/2023");
    EXPECT_EQ(r.text("Amount1"), "10000");
    EXPECT_EQ(r.text("Amount2"), "350");
    EXPECT_EQ(r.text("PblAmt"), "10350");
    EXPECT_EQ(r.text("InWords"), AmountInWords(10350, "Rs", "English"));
    EXPECT_EQ(v->captions.value("lblCashBk"), "Cash Book");
    EXPECT_EQ(v->captions.value("lblNarration"), "Loan closed in cash");
    EXPECT_EQ(v->captions.value("Label1"), session().CompName);
}

TEST_P(VoucherRecordTest, LoanClosingReceiptNamesTheDepositHolderOfALoanAgainstADailyDeposit)
{
    member("000010", "Member Name");
    insertRow(db(), "PipdaMas", {{"Num", "000077"}, {"Name", "Depositor Name"}});
    for (const char* type : {"PIPG", "pipg"}) {
        db().exec("DELETE FROM LoanMast");
        db().exec("DELETE FROM TranMast");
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

TEST_P(VoucherRecordTest, SavingClosingVoucherTakesTheLatestClosingOnly)
{
    insertRow(db(), "SaveMast", {{"Sno", "000005"}, {"Name", "Savita Shah"}, {"cl_Dt", kClosed}});
    // An earlier closing of the same account, re-opened since.
    post(db(), {"SAVE", "000005", QDate(2023, 1, 10), "CI", 99, 0, "SCLO", "Cash", "Head", 4});
    post(db(), {"SAVE", "000005", QDate(2023, 1, 10), "S", 0, 5, "SCLO", "Cash", "Head", 4});
    post(db(), {"SAVE", "000005", QDate(2023, 1, 10), "CL", 0, 700, "SCLO", "Old Cash", "Head", 4});
    // The latest: the worked example.
    post(db(), {"SAVE", "000005", kClosed, "CI", 120, 0, "SCLO", "Interest", "Head", 9});
    post(db(), {"SAVE", "000005", kClosed, "S", 0, 10, "SCLO", "Stationery", "Head", 9});
    post(db(), {"SAVE", "000005", kClosed, "CL", 0, 5110, "SCLO", "Cash Book", "Head", 9});

    const auto v = buildSavingClosingVoucher(session(), "000005");
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("Sno"), "000005");
    EXPECT_EQ(r.text("Name"), "Savita Shah");
    EXPECT_EQ(r.text("TranDate"), "12/06/2024");
    EXPECT_EQ(r.text("Amount1"), "5000");
    EXPECT_EQ(r.text("Amount2"), "120");
    EXPECT_EQ(r.text("Amount3"), "10");
    EXPECT_EQ(r.text("PblAmt"), "5110");
    EXPECT_EQ(r.text("InWords"), AmountInWords(5110, "Rs", "English"));
    EXPECT_EQ(v->captions.value("lblCashBk"), "Cash Book");
    EXPECT_TRUE(v->captions.contains("lblNarration"));
    EXPECT_EQ(v->captions.value("lblNarration"), "");
}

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

TEST_P(VoucherRecordTest, MemberClosingVoucherShowsEachKindWithBalanceInterestAndTotal)
{
    member("000010", "Ramesh Patel", kClosed);
    const auto leg = [&](double sid, const char* kind, const char* acNo, double cr, double dr, double recNo = 7) {
        post(db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kClosed, .Cr_Amt = cr, .Dr_Amt = dr, .RptMod = "MCLO",
                    .Dr_Ac = "Share Capital", .Cr_Ac = "Cash", .Rec_No = recNo, .Sid = sid, .Mno = "000010",
                    .Chq_No = sid == 11 ? "000123" : ""});
    };
    // An earlier closing of the member, re-opened since: its saving legs
    // must not leak into the latest voucher.
    leg(5, "SAVE", "000099", 77, 0, 3);
    leg(6, "SAVE", "000099", 0, 777, 3);
    leg(1, "MEMB", "000010", 0, 2000);
    leg(2, "CSAV", "000031", 50, 0);
    leg(3, "CSAV", "000031", 0, 1050);
    leg(4, "NIDH", "000010", 0, 300);
    leg(11, "CASH", "", 3350, 0);

    const auto v = buildMemberClosingVoucher(session(), "000010");
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("TranDate"), "12/06/2024");
    EXPECT_EQ(r.text("Name"), "Ramesh Patel");
    EXPECT_EQ(r.text("PaidBy"), "Cash  (123)");
    EXPECT_EQ(r.text("ShareAcNo"), "000010");
    EXPECT_EQ(r.number("ShareTot"), 2000);
    EXPECT_EQ(r.text("CSAcNo"), "000031");
    EXPECT_EQ(r.number("CSBal"), 1000);
    EXPECT_EQ(r.number("CSInt"), 50);
    EXPECT_EQ(r.number("CSTot"), 1050);
    EXPECT_EQ(r.number("NidhiBal"), 300);
    EXPECT_EQ(r.number("NidhiTot"), 300);
    EXPECT_EQ(r.text("SavingAcNo"), "");
    EXPECT_EQ(r.value("SavingTot"), QVariant(0.0));
    EXPECT_EQ(r.number("PblAmt"), 3350);
    EXPECT_EQ(r.text("InWords"), AmountInWords(3350, "", "English"));
    EXPECT_EQ(v->hidden, (QSet<QString>{"lblSaving", "lblSplSaving", "lblDivSaving"}));
}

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

TEST_P(VoucherRecordTest, DailyDepositClosingVoucherClearsTheLoanAgainstTheDeposit)
{
    insertRow(db(), "PipdaMas", {{"Num", "000021"}, {"Name", "Daily Depositor"}, {"Ano", "0003"}});
    insertRow(db(), "Pipagent", {{"Ano", "0003"}, {"AName", "Agent Three"}});
    insertRow(db(), "LoanMast", {{"Lno", "000051"}, {"FrmType", "PIPG"}, {"FrmAcNo", "000021"}, {"cl_Dt", kClosed}});
    insertRow(db(), "Pipagent", {{"Ano", "0004"}, {"AName", "Agent Four"}});
    const auto leg = [&](const char* type, double cr, double dr) {
        post(db(), {.M_Type = "PIPG", .AcNo = "000021", .TranDate = kClosed, .TranType = type, .Cr_Amt = cr,
                    .Dr_Amt = dr, .RptMod = "PCLO", .Ano = "0003"});
    };
    leg("P", 0, 5000);
    leg("I", 400, 0);
    leg("K", 0, 150);
    leg("S", 0, 20);
    post(db(), {"LOAN", "000051", kClosed, "I", 0, 60, "PCLO"});
    post(db(), {"LOAN", "000051", kClosed, "C", 1060, 0, "PCLO"});
    session().PolicyIni.WriteValue("PIPG", "ROI", "9");

    const auto v = buildDepositClosingVoucher(session(), "000021", "PIPG");
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("Num"), "000021");
    EXPECT_EQ(r.text("Ano"), "0003");
    EXPECT_EQ(r.text("Name"), "Daily Depositor");
    EXPECT_EQ(r.text("AName"), "Agent Three");
    EXPECT_EQ(r.value("TranDate"), QVariant(kClosed));
    EXPECT_EQ(r.number("LoanInt"), 60);
    EXPECT_EQ(r.number("TotalLoan"), 1060);
    EXPECT_EQ(r.number("LoanAmt"), 1000);
    EXPECT_EQ(r.number("Deposit"), 5830);
    EXPECT_EQ(r.number("pblDaily"), 6060);
    EXPECT_EQ(r.number("PblAmt"), 5000);
    EXPECT_EQ(r.text("InWords"), AmountInWords(5000, "", "English"));
    EXPECT_EQ(v->captions.value("Label2"), "Daily Depo.Closing Voucher");
    EXPECT_EQ(v->captions.value("Label9"), "+ Interest 9 %");
    EXPECT_EQ(v->captions.value("Label10"), "- Comission  %");
}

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

TEST_P(VoucherRecordTest, DividendVoucherTotalsEveryYearPaid)
{
    member("000010", "Ramesh Patel");
    const QDate paid(2024, 6, 12);
    const auto dividend = [&](const char* year, double amount, double vouNo, const QDate& date) {
        insertRow(db(), "Dividand",
                  {{"Mno", "000010"}, {"Div_Year", year}, {"Div_Amt", amount}, {"VouNo", vouNo}, {"PDate", date}});
    };
    dividend("2021-2022", 175.5, 17, paid);
    dividend("2020-2021", 150, 17, paid);
    dividend("2022-2023", 180, 17, paid);
    insertRow(db(), "ScrollMast", {{"TranDate", paid}, {"ScrollType", "Payment"}, {"ScrollNo", 14}, {"M_Type", "DIVD"},
                                   {"AcNo", "000010"}});

    auto v = buildDividendVoucher(session(), 17);
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("Mno"), "000010");
    EXPECT_EQ(r.text("Name"), "Ramesh Patel");
    EXPECT_EQ(r.value("TranDate"), QVariant(paid));
    EXPECT_EQ(r.text("Year1"), "2020-2021");
    EXPECT_EQ(r.text("Year3"), "2022-2023");
    EXPECT_EQ(r.number("Amount2"), 175.5);
    EXPECT_TRUE(r.isEmpty("Year4"));
    EXPECT_TRUE(r.isEmpty("Amount5"));
    EXPECT_EQ(r.number("PblAmt"), 505.5);
    EXPECT_EQ(r.text("InWords"), AmountInWords(505.5, "Rs. ", ""));
    EXPECT_EQ(r.text("Rec_No"), "17");
    EXPECT_EQ(r.text("ScrollNo"), "14");

    // Three more years under the same voucher: five print, all six count.
    dividend("2017-2018", 10, 17, paid);
    dividend("2018-2019", 20, 17, paid);
    dividend("2019-2020", 30, 17, paid);
    v = buildDividendVoucher(session(), 17);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->record.text("Year1"), "2017-2018");
    EXPECT_EQ(v->record.text("Year5"), "2021-2022");
    EXPECT_EQ(v->record.number("PblAmt"), 565.5);

    // A payment of an earlier financial year is not this year's voucher.
    dividend("2015-2016", 90, 18, QDate(2024, 3, 31));
    EXPECT_FALSE(buildDividendVoucher(session(), 18));
}

// ---- Fixed-deposit closing voucher ----------------------------------------

TEST_P(VoucherRecordTest, FdClosingVoucherClearsTheLoanFromTheDepositPayable)
{
    insertRow(db(), "FDMember", {{"AcNo", "000061"}, {"Name", "Fixed Depositor"}});
    insertRow(db(), "FDMaster",
              {{"FdrNo", "000071"}, {"AcNo", "000061"}, {"Fd_Amt", 10000.0}, {"Fd_Date", QDate(2023, 6, 12)},
               {"PMonth", 12.0}, {"PDay", 0.0}, {"Roi", 9.5}, {"Cl_Dt", kClosed}});
    insertRow(db(), "LoanMast", {{"Lno", "000053"}, {"FrmType", "FIXD"}, {"FrmAcNo", "000071"}, {"cl_Dt", kClosed}});
    post(db(), {"FIXD", "000071", kClosed, "PI", 300, 0, "FCLO"});
    post(db(), {"FIXD", "000071", kClosed, "RI", 450, 0, "FCLO"});
    post(db(), {"FIXD", "000071", kClosed, "P", 0, 5630, "FCLO"});
    post(db(), {"LOAN", "000053", kClosed, "CI", 0, 120, "FCLO"});
    post(db(), {"LOAN", "000053", kClosed, "CL", 5120, 0, "FCLO"});

    const auto v = buildFdClosingVoucher(session(), "000071", kClosed);
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("AcNo"), "000061");
    EXPECT_EQ(r.text("FDNo"), "000071");
    EXPECT_EQ(r.text("Name"), "Fixed Depositor");
    EXPECT_EQ(r.text("FD_Amt"), "10000");
    EXPECT_EQ(r.text("FD_Date"), "12/06/2023");
    EXPECT_EQ(r.text("Period"), "12/ 0");
    EXPECT_EQ(r.text("Roi"), "9.5 %");
    EXPECT_EQ(r.text("Provision"), "300");
    EXPECT_EQ(r.text("Interest"), "450");
    EXPECT_EQ(r.number("PayableAmt"), 5630);
    EXPECT_EQ(r.number("LoanInt"), 120);
    EXPECT_EQ(r.text("LoanAmt"), "5000");
    EXPECT_EQ(r.text("FDPayable"), "10750");
    EXPECT_EQ(r.text("InWords"), AmountInWords(5630, "", "English"));

    EXPECT_FALSE(buildFdClosingVoucher(session(), "000071", kClosed.addDays(-1)));
}

TEST_P(VoucherRecordTest, FdClosingVoucherOfARenewalTakesTheCarriedOverAmount)
{
    for (const double carried : {10750.0, 10000.0}) {
        db().exec("DELETE FROM FDMaster");
        db().exec("DELETE FROM TranMast");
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

TEST_P(VoucherRecordTest, FdClosingVoucherKeepsLargeAmountsWhole)
{
    insertRow(db(), "FDMaster", {{"FdrNo", "000073"}, {"Fd_Amt", 12345678.25}, {"Cl_Dt", kClosed}});
    post(db(), {"FIXD", "000073", kClosed, "RI", 1234567.75, 0, "FCLO"});
    post(db(), {"FIXD", "000073", kClosed, "P", 0, 13580246, "FCLO"});
    const auto v = buildFdClosingVoucher(session(), "000073", kClosed);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->record.text("FD_Amt"), "12345678.25");
    EXPECT_EQ(v->record.text("Interest"), "1234567.75");
    EXPECT_EQ(v->record.text("FDPayable"), "13580246");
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
        session().LenguageIni.WriteValue("RCPTEng", "0", "Share");
        session().LenguageIni.WriteValue("RCPTEng", "1", "Admission Fee");
    }
    void receiptLeg(double sid, const char* kind, const char* acNo, double cr, double dr, const char* crAc = "Head",
                    const char* chq = "")
    {
        post(db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kClosed, .Cr_Amt = cr, .Dr_Amt = dr,
                    .RptMod = sid == 0 && dr > 0 ? "NEWL" : "RCPT", .Cr_Ac = crAc, .Rec_No = 41, .Sid = sid,
                    .Mno = "000010", .Chq_No = chq, .Rec_SrNo = 5.0});
    }
};

TEST_P(NewLoanVoucherTest, NewLoanVoucherListsTheDeductionsAndTotalsThem)
{
    loan();
    receiptLeg(0, "LOAN", "000081", 0, 50000);
    receiptLeg(0, "BANK", "", 48900, 0, "State Bank", "123456");
    receiptLeg(1, "MEMB", "000010", 1000, 0);
    receiptLeg(2, "CASH", "", 100, 0);

    const auto v = buildNewLoanVoucher(session(), "000081");
    ASSERT_TRUE(v);
    const VoucherRecord& r = v->record;
    EXPECT_EQ(r.text("SecDate"), "12/06/2024");
    EXPECT_EQ(r.text("Name"), "Ramesh Patel");
    EXPECT_EQ(r.text("JName1"), "First Guarantor");
    EXPECT_EQ(r.text("JName2"), "Second Guarantor");
    EXPECT_EQ(r.text("Rec_No"), "41");
    EXPECT_EQ(r.text("Period"), "36 Months");
    EXPECT_EQ(r.text("Roi"), "12 % (Annual)");
    EXPECT_EQ(r.number("LoanAmt"), 50000);
    EXPECT_EQ(r.number("Chq_Amt"), 48900);
    EXPECT_EQ(r.text("OnBank"), "State Bank");
    EXPECT_EQ(r.text("Chq_No"), "123456");
    EXPECT_EQ(r.text("Desc1"), "Share");
    EXPECT_EQ(r.number("Amount1"), 1000);
    EXPECT_EQ(r.text("AcNo1"), "000010");
    EXPECT_EQ(r.text("Desc2"), "Admission Fee");
    EXPECT_EQ(r.number("Amount2"), 100);
    EXPECT_TRUE(r.isEmpty("Amount3"));
    EXPECT_EQ(r.number("TotDidu"), 1100);
    EXPECT_EQ(r.text("AmtInWord"), AmountInWords(1100, "", "English"));
    EXPECT_EQ(newLoanDeductionCount(*v), 2);
    EXPECT_TRUE(r.has("Amount20"));
    EXPECT_FALSE(v->directPrint);
}

TEST_P(NewLoanVoucherTest, NewLoanVoucherOfManyDeductionsKeepsEveryLine)
{
    loan();
    receiptLeg(0, "LOAN", "000081", 0, 50000);
    for (int sid = 1; sid <= 23; ++sid)
        receiptLeg(sid, "CASH", "", 10, 0);
    const auto v = buildNewLoanVoucher(session(), "000081");
    ASSERT_TRUE(v);
    EXPECT_EQ(newLoanDeductionCount(*v), 23);
    EXPECT_EQ(v->record.number("Amount23"), 10);
    EXPECT_EQ(v->record.number("TotDidu"), 230);
}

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
