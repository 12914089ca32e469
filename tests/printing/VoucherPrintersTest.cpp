// The printers end to end: the posted rows in, the page the preview shows out.

#include "support/TestSession.h"

#include "core/AmountInWords.h"
#include "printing/VoucherPrinters.h"
#include "printing/VoucherReport.h"
#include "printing/runtime/ReportPainter.h"
#include "printing/VoucherFixture.h"

#include <QFile>
#include <QFontDatabase>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kClosed(2024, 6, 12);

class VoucherPrintersTest : public VoucherTest {
protected:
    // The page the last preview showed.
    const ReportDocument& shown()
    {
        EXPECT_FALSE(ts->dialogs.previews.isEmpty());
        return ts->dialogs.previews.last();
    }
    // The text of a control on the shown page.
    QString text(const QString& control)
    {
        const QList<ReportItem> items = shown().all(control);
        EXPECT_EQ(items.size(), 1) << control.toStdString();
        return items.isEmpty() ? QStringLiteral("<none>") : items.first().text;
    }
    const ReportItem* item(const QString& control)
    {
        return shown().pageCount() ? shown().pages.first().find(control) : nullptr;
    }
    // Expects each control to show its text.
    void expectTexts(const QList<std::pair<QString, QString>>& expected)
    {
        for (const auto& [control, value] : expected)
            EXPECT_EQ(text(control), value) << control.toStdString();
    }
};

// Some font the test machine has, or empty.
QString installedFamily()
{
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.first();
}

TEST_P(VoucherPrintersTest, LoanClosingReceipt)
{
    member("000010", "Ramesh Patel");
    insertRow(db(), "LoanMast",
              {{"Lno", "000001"}, {"Mno", "000010"}, {"LoanAmt", 10000.0}, {"SecDate", QDate(2023, 5, 1)},
               {"cl_Dt", kClosed}});
    post(db(), {"LOAN", "000001", kClosed, "CI", 0, 350, "LCLO", "Loan Interest"});
    post(db(), {.M_Type = "LOAN", .AcNo = "000001", .TranDate = kClosed, .TranType = "CL", .Cr_Amt = 10350,
                .RptMod = "LCLO", .Dr_Ac = "Cash Book", .Narration = "Loan closed in cash"});
    session().ReptIni.WriteValue("LOANClosing", "TopMargin", "360");
    session().Font1 = QFont(installedFamily(), 11);

    ASSERT_TRUE(PrintLoanClosingReceipt(session(), "000001"));
    expectTexts({{"Label1", session().CompName},
                 {"Text1", "12/06/2024"},
                 {"Text2", "000001"},
                 {"Text18", "000010"},
                 {"Text3", "Ramesh Patel"},
                 {"Text6", "10000.00"},
                 {"Text15", "01/05/2023"},
                 {"Text4", "10000.00"},
                 {"Text5", "350.00"},
                 {"Text8", "10350.00"},
                 {"Text9", AmountInWords(10350, "Rs", "English")},
                 {"lblCashBk", "Cash Book"},
                 {"lblNarration", "Loan closed in cash"}});
    EXPECT_TRUE(text("Text9").startsWith("Rs Ten Thousand Three Hundred"));
    // Margins from the settings: 360 twips at the top; 0 at the left, which
    // brings the voucher's leftmost line to the printer's edge, no further.
    EXPECT_EQ(item("Label1")->rect.top(), 360 + 144);
    int left = shown().paperWidth;
    for (const ReportItem& i : shown().pages.first().items)
        left = std::min(left, i.rect.left());
    EXPECT_EQ(left, kPrinterEdge);
    // The figures take the session's screen font in every language; the
    // fixed captions keep the design's.
    if (!installedFamily().isEmpty()) {
        EXPECT_EQ(item("Text4")->font.name, installedFamily());
        EXPECT_EQ(item("Text4")->font.size, 11);
    }
    EXPECT_EQ(item("Label6")->font.name, "Arial");

    EXPECT_FALSE(PrintLoanClosingReceipt(session(), "999999"));
    EXPECT_EQ(ts->dialogs.previews.size(), 1);
}

TEST_P(VoucherPrintersTest, SavingClosingVoucherAndItsCounterfoil)
{
    insertRow(db(), "SaveMast", {{"Sno", "000005"}, {"Name", "Savita Shah"}, {"cl_Dt", kClosed}});
    // An earlier closing of the same account, re-opened since.
    post(db(), {"SAVE", "000005", QDate(2023, 1, 10), "CI", 99, 0, "SCLO", "Cash", "Head", 4});
    post(db(), {"SAVE", "000005", QDate(2023, 1, 10), "CL", 0, 700, "SCLO", "Old Cash", "Head", 4});
    // The latest closing.
    post(db(), {"SAVE", "000005", kClosed, "CI", 120, 0, "SCLO", "Interest", "Head", 9});
    post(db(), {"SAVE", "000005", kClosed, "S", 0, 10, "SCLO", "Stationery", "Head", 9});
    post(db(), {"SAVE", "000005", kClosed, "CL", 0, 5110, "SCLO", "Cash Book", "Head", 9});

    ASSERT_TRUE(PrintSavingClosingVoucher(session(), "000005"));
    expectTexts({{"Text2", "000005"},
                 {"Text3", "Savita Shah"},
                 {"Text1", "12/06/2024"},
                 {"Text4", "5000.00"},
                 {"Text5", "120.00"},
                 {"Text6", "10.00"},
                 {"Text8", "5110.00"},
                 {"Text9", AmountInWords(5110, "Rs", "English")},
                 {"lblCashBk", "Cash Book"},
                 {"lblNarration", ""},
                 // The counterfoil.
                 {"Text14", "000005"},
                 {"Text12", "Savita Shah"},
                 {"Text13", "12/06/2024"},
                 {"Text7", "5000"},
                 {"Text16", "120"},
                 {"Text11", "10"},
                 {"Text10", "5110"}});

    // An account without closing rows is told about, not failed on.
    EXPECT_FALSE(PrintSavingClosingVoucher(session(), "000404"));
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages.first().text.contains("000404"));
    EXPECT_EQ(ts->dialogs.previews.size(), 1);
}

TEST_P(VoucherPrintersTest, MemberClosingVoucher)
{
    member("000010", "Ramesh Patel", kClosed);
    const auto leg = [&](double sid, const char* kind, const char* acNo, double cr, double dr, double recNo = 7) {
        post(db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kClosed, .Cr_Amt = cr, .Dr_Amt = dr, .RptMod = "MCLO",
                    .Dr_Ac = "Share Capital", .Cr_Ac = "Cash", .Rec_No = recNo, .Sid = sid, .Mno = "000010",
                    .Chq_No = sid == 11 ? "000123" : ""});
    };
    // An earlier closing of the member, re-opened since: none of it shows.
    leg(5, "SAVE", "000099", 77, 0, 3);
    leg(6, "SAVE", "000099", 0, 777, 3);
    // The latest closing.
    leg(1, "MEMB", "000010", 0, 2000);
    leg(2, "CSAV", "000031", 50, 0);
    leg(3, "CSAV", "000031", 0, 1050);
    leg(4, "NIDH", "000010", 0, 300);
    leg(11, "CASH", "", 3350, 0);

    ASSERT_TRUE(PrintMemberClosingVoucher(session(), "000010"));
    expectTexts({{"Text1", "12/06/2024"},
                 {"txtMno", "000010"},
                 {"txtName", "Ramesh Patel"},
                 {"txtPaidBy", "Cash  (123)"},
                 {"txtShareAcNo", "000010"},
                 {"txtShareBal", "2000.00"},
                 {"txtShareInt", "0.00"},
                 {"txtShareTot", "2000.00"},
                 {"txtCSAcNo", "000031"},
                 {"txtCSBal", "1000.00"},
                 {"txtCSInt", "50.00"},
                 {"txtCSTot", "1050.00"},
                 {"txtNidhiBal", "300.00"},
                 {"txtNidhiInt", "0.00"},
                 {"txtNidhiTot", "300.00"},
                 {"txtSavingAcNo", ""},
                 {"txtSavingTot", "0.00"},
                 {"Text8", "3350.00"},
                 {"txtInWord", AmountInWords(3350, "", "English")}});
    // The labels of the kinds the member did not hold are left out.
    for (const char* label : {"lblShare", "lblCsAmt", "lblNidhiAmt"})
        EXPECT_EQ(shown().all(label).size(), 1) << label;
    for (const char* label : {"lblSaving", "lblSplSaving", "lblDivSaving"})
        EXPECT_TRUE(shown().all(label).isEmpty()) << label;

    // The next member's voucher carries nothing of this one.
    member("000011", "Savings Member", kClosed);
    post(db(), {.M_Type = "SAVE", .AcNo = "000041", .TranDate = kClosed, .Dr_Amt = 220, .RptMod = "MCLO", .Sid = 6,
                .Mno = "000011"});
    ASSERT_TRUE(PrintMemberClosingVoucher(session(), "000011"));
    EXPECT_EQ(shown().all("lblSaving").size(), 1);
    EXPECT_TRUE(shown().all("lblCsAmt").isEmpty());
    EXPECT_EQ(text("txtCSBal"), "0.00");
}

TEST_P(VoucherPrintersTest, DailyDepositClosingVoucher)
{
    insertRow(db(), "PipdaMas", {{"Num", "000021"}, {"Name", "Daily Depositor"}, {"Ano", "0003"}});
    insertRow(db(), "Pipagent", {{"Ano", "0003"}, {"AName", "Agent Three"}});
    insertRow(db(), "LoanMast", {{"Lno", "000051"}, {"FrmType", "PIPG"}, {"FrmAcNo", "000021"}, {"cl_Dt", kClosed}});
    const auto leg = [&](const char* acNo, const char* type, double cr, double dr) {
        post(db(), {.M_Type = "PIPG", .AcNo = acNo, .TranDate = kClosed, .TranType = type, .Cr_Amt = cr,
                    .Dr_Amt = dr, .RptMod = "PCLO", .Ano = "0003"});
    };
    leg("000021", "P", 0, 5000);
    leg("000021", "I", 400, 0);
    leg("000021", "K", 0, 150);
    leg("000021", "S", 0, 20);
    post(db(), {"LOAN", "000051", kClosed, "I", 0, 60, "PCLO"});
    post(db(), {"LOAN", "000051", kClosed, "C", 1060, 0, "PCLO"});
    session().PolicyIni.WriteValue("PIPG", "ROI", "9");
    session().PolicyIni.WriteValue("PIPG", "commission", "3");

    ASSERT_TRUE(PrintDepositClosingVoucher(session(), "000021", "PIPG"));
    expectTexts({{"Label2", "Daily Depo.Closing Voucher"},
                 {"Text1", "12/06/2024"},
                 {"Text17", "0003"},
                 {"Text2", "Agent Three"},
                 {"Text18", "000021"},
                 {"Text3", "Daily Depositor"},
                 {"Text4", "5830.00"},
                 {"Label9", "+ Interest 9 %"},
                 {"Text5", "400.00"},
                 {"Label10", "- Comission 3 %"},
                 {"Text6", "150.00"},
                 {"Text7", "20.00"},
                 {"Text21", "6060.00"},
                 {"Text19", "1000.00"},
                 {"Text20", "60.00"},
                 {"Text10", "1060.00"},
                 {"Text8", "5000.00"},
                 {"Text9", AmountInWords(5000, "", "English")}});

    // Without a loan: the loan shows 0.00, its interest and total nothing.
    leg("000022", "P", 0, 700);
    ASSERT_TRUE(PrintDepositClosingVoucher(session(), "000022", "PIPG"));
    expectTexts({{"Text19", "0.00"}, {"Text20", ""}, {"Text10", ""}, {"Text4", "700.00"}, {"Text8", "700.00"}});

    // A loan repaid 150 past its principal, owing 25 of interest: the
    // closing books the 25 onto it and pays the 125 back by a debit; the
    // deposit is what it held, the payment the net with the 125.
    insertRow(db(), "LoanMast", {{"Lno", "000052"}, {"FrmType", "PIPG"}, {"FrmAcNo", "000024"}, {"cl_Dt", kClosed}});
    leg("000024", "P", 0, 5355);
    leg("000024", "I", 400, 0);
    leg("000024", "K", 0, 150);
    leg("000024", "S", 0, 20);
    post(db(), {"LOAN", "000052", kClosed, "I", 0, 25, "PCLO"});
    post(db(), {"LOAN", "000052", kClosed, "C", 0, 125, "PCLO"});
    ASSERT_TRUE(PrintDepositClosingVoucher(session(), "000024", "PIPG"));
    expectTexts({{"Text4", "5000.00"},
                 {"Text21", "5230.00"},
                 {"Text19", "-150.00"},
                 {"Text20", "25.00"},
                 {"Text10", "-125.00"},
                 {"Text8", "5355.00"}});

    EXPECT_FALSE(PrintDepositClosingVoucher(session(), "000023", "PIPG"));
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(VoucherPrintersTest, DividendVoucher)
{
    member("000010", "Ramesh Patel");
    const QDate paid(2024, 6, 12);
    const auto dividend = [&](const char* year, double amount) {
        insertRow(db(), "Dividand",
                  {{"Mno", "000010"}, {"Div_Year", year}, {"Div_Amt", amount}, {"VouNo", 17.0}, {"PDate", paid}});
    };
    dividend("2021-2022", 175.5);
    dividend("2020-2021", 150);
    dividend("2022-2023", 180);
    insertRow(db(), "ScrollMast", {{"TranDate", paid}, {"ScrollType", "Payment"}, {"ScrollNo", 14}, {"M_Type", "DIVD"},
                                   {"AcNo", "000010"}});

    ASSERT_TRUE(PrintDividendVoucher(session(), 17));
    expectTexts({{"Text1", "12/06/2024"},
                 {"Text18", "000010"},
                 {"Text3", "Ramesh Patel"},
                 {"Text22", "2020-2021"},
                 {"Text4", "150.00"},
                 {"Text23", "2021-2022"},
                 {"Text5", "175.50"},
                 {"Text24", "2022-2023"},
                 {"Text6", "180.00"},
                 {"Text25", ""},
                 {"Text7", ""},
                 {"Text8", "505.50"},
                 {"Text9", AmountInWords(505.5, "Rs. ", "")},
                 {"Text2", "17"},
                 {"Text10", "14"}});
    EXPECT_TRUE(text("Text9").startsWith("Rs.  Five Hundred  Five and Fifty Paisa"));
}

TEST_P(VoucherPrintersTest, FdClosingVoucherRendersToPdf)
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

    ASSERT_TRUE(PrintFdClosingVoucher(session(), "000071", kClosed));
    expectTexts({{"Text1", "12/06/2024"},
                 {"Text11", "000061"},
                 {"Text18", "000071"},
                 {"Text3", "Fixed Depositor"},
                 {"Text2", "10000"},
                 {"Text7", "12/06/2023"},
                 {"Text10", "12/ 0"},
                 {"Text12", "9.5 %"},
                 {"Text4", "10000.00"},
                 {"Text5", "300.00"},
                 {"Text6", "450.00"},
                 {"Text21", "10750.00"},
                 {"Text19", "5000.00"},
                 {"Text20", "120.00"},
                 {"Text8", "5630.00"},
                 {"Text9", AmountInWords(5630, "", "English")}});

    const QString pdf = ts->path("fd-closing.pdf");
    writeReportPdf(shown(), pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
}

TEST_P(VoucherPrintersTest, FdClosingVoucherNeverCutsAnAmount)
{
    insertRow(db(), "FDMaster", {{"FdrNo", "000073"}, {"Fd_Amt", 12345678.25}, {"Cl_Dt", kClosed}});
    post(db(), {"FIXD", "000073", kClosed, "RI", 1234567.75, 0, "FCLO"});
    post(db(), {"FIXD", "000073", kClosed, "P", 0, 13580246, "FCLO"});
    ASSERT_TRUE(PrintFdClosingVoucher(session(), "000073", kClosed));
    expectTexts({{"Text2", "12345678.25"}, {"Text4", "12345678.25"}, {"Text6", "1234567.75"},
                 {"Text21", "13580246.00"}, {"Text8", "13580246.00"}});
}

class NewLoanPrinterTest : public VoucherPrintersTest {
protected:
    void loanWithReceipt(int deductions)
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
        session().PolicyIni.WriteValue("RCPTGuj", "0", "Seyr");
        session().ReptIni.WriteValue("Balance Sheet", "Degi", "Subject to the society's rules");
        session().CompInfo[16] = "Registered No. 1234";
        const auto leg = [&](double sid, const char* kind, const char* acNo, double cr, double dr,
                             const char* crAc = "Head", const char* chq = "") {
            post(db(), {.M_Type = kind, .AcNo = acNo, .TranDate = kClosed, .Cr_Amt = cr, .Dr_Amt = dr,
                        .RptMod = sid == 0 && dr > 0 ? "NEWL" : "RCPT", .Cr_Ac = crAc, .Rec_No = 41, .Sid = sid,
                        .Mno = "000010", .Chq_No = chq, .Rec_SrNo = 5.0});
        };
        leg(0, "LOAN", "000081", 0, 50000);
        leg(0, "BANK", "", 48900, 0, "State Bank", "123456");
        if (deductions == 2) {
            leg(1, "MEMB", "000010", 1000, 0);
            leg(2, "CASH", "", 100, 0);
        } else {
            for (int sid = 1; sid <= deductions; ++sid)
                leg(sid, "CASH", "", 10, 0);
        }
    }
};

TEST_P(NewLoanPrinterTest, NewLoanVoucher)
{
    loanWithReceipt(2);
    ASSERT_TRUE(PrintNewLoanVoucher(session(), "000081"));
    expectTexts({{"Label17", "Registered No. 1234"},
                 {"Label1", session().CompName},
                 {"Label18", session().CompName},
                 {"lblFootMark", "Subject to the society's rules"},
                 {"Text4", "12/06/2024"},
                 {"Text45", "41"},
                 {"Text1", "000081"},
                 {"Text2", "000010"},
                 {"Text3", "Ramesh Patel"},
                 {"Text39", "Personal Loan"},
                 {"Text36", "000020"},
                 {"Text37", "First Guarantor"},
                 {"Text41", "Second Guarantor"},
                 {"Text38", "1500"},
                 {"Text42", "01/07/2024"},
                 {"Text43", "36 Months"},
                 {"Text44", "12 % (Annual)"},
                 {"Text6", "50000.00"},
                 {"Text7", "Share"},
                 {"Text5", "000010"},
                 {"Text8", "1000.00"},
                 {"Text9", "Admission Fee"},
                 {"Text10", "100.00"},
                 {"Text12", ""},
                 {"Text28", "1100.00"},
                 {"Text33", "State Bank"},
                 {"Text34", "123456"},
                 {"Text32", "48900.00"},
                 // The words are of the amount paid out.
                 {"Text35", AmountInWords(48900, "", "English")}});
    EXPECT_TRUE(ts->dialogs.printed.isEmpty());
}

TEST_P(NewLoanPrinterTest, EveryDeductionIsPrintedAndCounted)
{
    loanWithReceipt(13);
    ASSERT_TRUE(PrintNewLoanVoucher(session(), "000081"));
    // Thirteen lines of 10.00 and a total of 130.00; the foot moved down.
    for (const char* box : {"Text8", "Text26", "Text53", "Text56", "Text59"})
        EXPECT_EQ(text(box), "10.00") << box;
    EXPECT_EQ(text("Text28"), "130.00");
    EXPECT_EQ(item("Text59")->rect.top() - item("Text8")->rect.top(), 12 * 288);
    EXPECT_GT(item("Text28")->rect.top(), item("Text59")->rect.top());
}

TEST_P(NewLoanPrinterTest, DirectPrintAndGujaratiFonts)
{
    loanWithReceipt(2);
    ts->setLanguage("Gujarati");
    session().Font1 = QFont(installedFamily(), 14);
    for (const char* setting : {"y", "N", ""}) {
        session().CustReptIni.WriteValue("Receipt", "DirectPrint", setting);
        ASSERT_TRUE(PrintNewLoanVoucher(session(), "000081"));
    }
    EXPECT_EQ(ts->dialogs.previews.size(), 3);
    EXPECT_TRUE(ts->dialogs.printed.isEmpty());
    session().CustReptIni.WriteValue("Receipt", "DirectPrint", "Y");
    ASSERT_TRUE(PrintNewLoanVoucher(session(), "000081"));
    ASSERT_EQ(ts->dialogs.printed.size(), 1);
    EXPECT_EQ(ts->dialogs.previews.size(), 3);

    const ReportPage& page = ts->dialogs.printed.first().pages.first();
    EXPECT_EQ(page.find("Text43")->text, "36 MaS");
    EXPECT_EQ(page.find("Text7")->text, "Seyr");
    // "Own" is not installed here: the Gujarati font of the settings stands
    // in for it, at the size the voucher asks for.
    if (!installedFamily().isEmpty() && !QFontDatabase::hasFamily("Own")) {
        for (const char* control : {"Label1", "lblFootMark", "Text3", "Text35", "Text50"}) {
            EXPECT_EQ(page.find(control)->font.name, installedFamily()) << control;
            EXPECT_EQ(page.find(control)->font.size, 12) << control;
        }
    }
    EXPECT_EQ(page.find("Label2")->font.name, "Arial");
}

TEST(VoucherFrameTest, MarginsComeFromTheLayoutFileOrAreZero)
{
    TestSession ts;
    const struct {
        const char* value;
        std::optional<int> twips;
    } cases[] = {{"360", 360}, {" 720.4 twips", 720}, {"", 0}, {"abc", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        ts->ReptIni.DeleteSection("SAVEClosing");
        if (c.value)
            ts->ReptIni.WriteValue("SAVEClosing", "TopMargin", c.value);
        Voucher v;
        readVoucherMargins(*ts, "SAVEClosing", v);
        EXPECT_EQ(v.topMargin, c.twips) << (c.value ? c.value : "missing");
        EXPECT_EQ(v.leftMargin, 0);
    }
}

TEST(VoucherFrameTest, GujaratiFontFallsBackToTheSettingsFont)
{
    TestSession ts;
    const QString family = installedFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    ts->Font1 = QFont(family, 12);
    EXPECT_EQ(gujaratiFontFamily(*ts, family), family);
    EXPECT_EQ(gujaratiFontFamily(*ts, "No Such Font Family"), family);
    ts->Font1 = QFont("Another Missing Family", 12);
    EXPECT_EQ(gujaratiFontFamily(*ts, "No Such Font Family"), "");
}

KOVIRA_INSTANTIATE_ENGINES(VoucherPrintersTest);
KOVIRA_INSTANTIATE_ENGINES(NewLoanPrinterTest);

} // namespace
