// Receipts printed again over a range of receipt numbers: the receipts the
// range gives, their lines and balances, the two-copy page and the screen
// that the receipt vouchers open.

#include "core/AmountInWords.h"
#include "loans/frmNewLoanReceipt.h"
#include "printing/CounterReceipt.h"
#include "printing/runtime/ReportPainter.h"
#include "registers/PrintoutsFixture.h"
#include "registers/ReceiptRange.h"
#include "registers/frmReceiptPrint.h"
#include "shell/QtScreenRegistry.h"

#include <QFile>
#include <QRadioButton>

namespace kovira::test {
namespace {

const QDate kFirst(2010, 4, 10);
const QDate kSecond(2011, 5, 2);

class ReceiptPrintTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        session().WorkingDate = kSecond;
        session().CompName = "Model Co-op Credit Society";
        for (const auto& [key, text] : {std::pair{"0", "Share"}, {"1", "Saving"}, {"2", "Loan"}, {"3", "Fee"}})
            session().PolicyIni.WriteValue("RCPTEng", key, text);
        session().LenguageIni.WriteValue("English", "lblBalance", "Balance");
        session().LenguageIni.WriteValue("English", "lblAcNo", "A/c No.");
        member("000001", "Ramesh Patel");
    }

    // One leg of a member receipt voucher.
    void leg(double recNo, const QDate& date, double sid, const QString& kind, const QString& acNo, double amount,
             const QString& rptMod = "RCPT", const QString& chqNo = QString())
    {
        Leg l{.M_Type = kind, .AcNo = acNo, .TranDate = date, .TranType = "C", .Cr_Amt = amount, .RptMod = rptMod,
              .Dr_Ac = "CASH A/C", .Cr_Ac = "Head", .Rec_No = recNo, .Sid = sid, .Mno = "000001", .Chq_No = chqNo};
        post(db(), l);
    }

    QList<VoucherRecord> range(const QString& from, const QString& to, ReceiptPaper paper = ReceiptPaper::Blank)
    {
        return BuildReceiptRange(session(), from, to, paper);
    }
};

TEST_P(ReceiptPrintTest, ARangeGivesOneReceiptPerNumberAndDate)
{
    // Number 5 on two dates; on the first, a new-loan leg and a receipt leg.
    leg(5, kFirst, 1, "MEMB", "000001", 100, "NEWL");
    leg(5, kFirst, 2, "SAVE", "S00001", 50, "RCPT");
    leg(5, kSecond, 1, "MEMB", "000001", 70);
    leg(6, kSecond, 1, "MEMB", "000001", 30);
    // Neither an opening row nor another screen's row is a receipt line.
    post(db(), {.M_Type = "MEMB", .AcNo = "000001", .TranDate = kFirst, .TranType = "**", .Cr_Amt = 900,
                .RptMod = "RCPT", .Rec_No = 5, .Sid = 3, .Mno = "000001"});
    post(db(), {.M_Type = "SAVE", .AcNo = "S00001", .TranDate = kFirst, .Cr_Amt = 20, .RptMod = "SAVE", .Rec_No = 5,
                .Sid = 3, .Mno = "000001"});

    const QList<VoucherRecord> r = range("5", "5");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].text("RecDate"), "10/04/2010");
    EXPECT_EQ(r[0].text("Desc1"), "Share");
    EXPECT_EQ(r[0].text("Desc2"), "Saving");
    EXPECT_EQ(r[0].text("TotalAmt"), "150");
    EXPECT_EQ(r[0].text("AmtInWord"), AmountInWords(150, "", "English"));
    EXPECT_EQ(r[0].text("Name"), "Ramesh Patel");
    EXPECT_EQ(r[0].text("Narration"), "CASH A/C");
    EXPECT_EQ(r[0].text("BankDet"), "CASH A/C");
    EXPECT_TRUE(r[0].has("LoanDetail"));
    EXPECT_EQ(r[1].text("RecDate"), "02/05/2011");
    EXPECT_EQ(r[1].text("TotalAmt"), "70");
    // Every receipt of the same day counts in the header balances.
    EXPECT_EQ(r[1].text("Share"), "1100");

    EXPECT_EQ(range("5", "6").size(), 3);
    EXPECT_TRUE(range("120", "118").isEmpty());
    EXPECT_TRUE(range("", "").isEmpty());
    EXPECT_TRUE(ts->dialogs.messages.isEmpty());
}

TEST_P(ReceiptPrintTest, ANewLoanPaidOutWholeIsNoReceipt)
{
    // The payout and cash legs of a new loan with nothing deducted.
    leg(9, kSecond, 0, "LOAN", "L00001", 0, "NEWL");
    leg(9, kSecond, 0, "", "", 50000, "NEWL");
    leg(10, kSecond, 1, "MEMB", "000001", 30);
    QStringList withoutLines;
    const QList<VoucherRecord> r = BuildReceiptRange(session(), "9", "10", ReceiptPaper::Blank, &withoutLines);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text("RecNo"), "10");
    EXPECT_EQ(withoutLines, QStringList{"9 of 02/05/2011"});

    // The screen says so, and prints nothing when that is all there is.
    auto s = open<frmReceiptPrint>();
    s->setRange("", "99");
    type(*s, "txtFrmNo", "9");
    type(*s, "txtTo_No", "9");
    click(*s, "cmdOK");
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].text,
              "These vouchers pay out a new loan and received nothing, so they have no receipt to print (the loan "
              "master prints the loan's voucher): 9 of 02/05/2011. Nothing was printed.");
}

TEST_P(ReceiptPrintTest, LinesTakeTheirSlotsByPaper)
{
    leg(7, kFirst, 0, "MEMB", "000001", 999);
    leg(7, kFirst, 1, "MEMB", "000001", 10);
    leg(7, kFirst, 2, "SAVE", "S00001", 20);
    leg(7, kFirst, 3, "SAVE", "S00001", 30);
    leg(8, kFirst, 2, "SAVE", "S00001", 40);
    leg(8, kFirst, 4, "MEMB", "000001", 50);

    // Blank paper: legs 1 to 3 are lines 1 to 3; leg 0 is neither a line nor in the total.
    const QList<VoucherRecord> blank = range("7", "7");
    ASSERT_EQ(blank.size(), 1);
    EXPECT_EQ(blank[0].text("Amt1"), "10");
    EXPECT_EQ(blank[0].text("Desc1"), "Share");
    EXPECT_EQ(blank[0].text("Amt3"), "30");
    EXPECT_EQ(blank[0].text("Desc3"), "Loan");
    EXPECT_TRUE(blank[0].isEmpty("Amt4"));
    EXPECT_EQ(blank[0].text("TotalAmt"), "60");
    EXPECT_EQ(blank[0].text("AcNo2"), "S00001");

    // Stationery: each leg on its own place; the others stay empty.
    const QList<VoucherRecord> printed = range("8", "8", ReceiptPaper::PrePrinted);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].isEmpty("Amt1"));
    EXPECT_EQ(printed[0].text("Amt2"), "40");
    EXPECT_TRUE(printed[0].isEmpty("Amt3"));
    EXPECT_EQ(printed[0].text("Amt4"), "50");
    EXPECT_EQ(printed[0].text("Desc4"), "Fee");
    EXPECT_EQ(printed[0].text("TotalAmt"), "90");
    // The record always has the ten places the blank paper binds.
    EXPECT_TRUE(printed[0].has("Desc10"));

    // The screen hands the stationery's records to the pre-printed layout "Receipt".
    for (const auto& [key, value] : {std::pair{"ReportHeight", "4000"}, {"FieldName", "RecNo,Amt2,Amt4,"},
                                     {"FieldTop", "100,500,900,"}, {"FieldLeft", "100,100,100,"},
                                     {"FieldWidth", "1000,1000,1000,"}, {"FieldHeight", "285,285,285,"}})
        session().CustReptIni.WriteValue("Receipt", key, value);
    auto s = open<frmReceiptPrint>();
    s->setRange("7", "8");
    s->findChild<QRadioButton*>("optPriPrint")->setChecked(true);
    ts->dialogs.messages.clear();
    // Receipt 7's leg 0 (a new loan's payout leg) is no line: left out, as
    // on blank paper, and both receipts print.
    click(*s, "cmdOK");
    EXPECT_TRUE(ts->dialogs.messages.isEmpty()) << ts->dialogs.messages.last().text.toStdString();
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("Text1").value(0), "7");
    EXPECT_EQ(range("7", "7", ReceiptPaper::PrePrinted)[0].text("TotalAmt"), "60");
}

TEST_P(ReceiptPrintTest, WhatDoesNotFitIsNamedAndNothingPrints)
{
    for (int sid = 1; sid <= 11; ++sid)
        leg(9, kFirst, sid, "MEMB", "000001", 1);
    leg(10, kFirst, 0, "MEMB", "000001", 5);
    auto s = open<frmReceiptPrint>();
    const struct {
        const char* from;
        const char* to;
        bool preprinted;
        const char* says;
    } cases[] = {
        {"9", "9", false, "receipt 9 of 10/04/2010 has more than 10 lines"},
        {"9", "9", true, "has a line numbered 11"},
        {"1,0", "12", false, "whole numbers"},
        {"abc", "12", false, "whole numbers"},
    };
    for (const auto& c : cases) {
        ts->dialogs.clear();
        s->setRange(c.from, c.to);
        s->findChild<QRadioButton*>(c.preprinted ? "optPriPrint" : "optBlank")->setChecked(true);
        click(*s, "cmdOK");
        ASSERT_EQ(ts->dialogs.messages.size(), 1) << c.from;
        EXPECT_TRUE(ts->dialogs.messages[0].text.contains(c.says)) << ts->dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(ts->dialogs.previews.isEmpty());
        EXPECT_TRUE(ts->dialogs.printed.isEmpty());
    }
    // A layout whose line count is no number is named too.
    ts->dialogs.clear();
    session().CustReptIni.WriteValue("Receipt", "TotalField", "ten");
    s->setRange("10", "10");
    click(*s, "cmdOK");
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_TRUE(ts->dialogs.messages[0].text.contains("TotalField"));
}

TEST_P(ReceiptPrintTest, LoanDetailShowsBalancesAndTheBankShowsTheCheque)
{
    db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (1, 'Member Loan')");
    insertRow(db(), "LoanMast", {{"Lno", "L00001"}, {"Mno", "000001"}, {"LoanType", "Member Loan"}});
    post(db(), {.M_Type = "LOAN", .AcNo = "L00001", .TranDate = QDate(2010, 1, 5), .Dr_Amt = 26000,
                .RptMod = "LOAN"});
    post(db(), {.M_Type = "CSAV", .AcNo = "C00001", .TranDate = QDate(2010, 1, 5), .Cr_Amt = -300, .RptMod = "CSAV"});
    leg(11, kFirst, 1, "LOAN", "L00001", 1000, "RCPT", "4512");
    leg(11, kFirst, 2, "CSAV", "C00001", 100, "RCPT", "4512");
    db().exec("UPDATE TranMast SET BankName = 'Central' WHERE Rec_No = 11");
    session().PolicyIni.WriteValue("RCPTEng", "1Tag", "L");

    // "y" is not "Y": account numbers.
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "y");
    QList<VoucherRecord> r = range("11", "11");
    EXPECT_EQ(r[0].text("AcNo1"), "L00001");
    EXPECT_EQ(r[0].text("BankDet"), "Central-4512");
    EXPECT_EQ(r[0].text("Loan1"), "25000");

    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "Y");
    r = range("11", "11");
    EXPECT_EQ(r[0].text("AcNo1"), "25000");
    EXPECT_EQ(r[0].text("Loan1"), "25000");
    // A tagged line keeps the balance out on blank paper, not on stationery.
    EXPECT_EQ(r[0].text("AcNo2"), "");
    EXPECT_EQ(range("11", "11", ReceiptPaper::PrePrinted)[0].text("AcNo2"), "-200");
    EXPECT_EQ(r[0].text("Csav"), "0");
}

TEST_P(ReceiptPrintTest, ThePageCarriesBothCopiesOfEachReceipt)
{
    leg(5, kFirst, 1, "MEMB", "000001", 100);
    leg(5, kSecond, 1, "MEMB", "000001", 70);
    session().CustReptIni.WriteValue("Receipt", "Footer", "Thank you");
    auto s = open<frmReceiptPrint>();
    s->setRange("", "99");
    type(*s, "txtFrmNo", "5");
    // Leaving the first number asks for that one receipt.
    s->findChild<QLineEdit*>("txtTo_No")->setFocus();
    EXPECT_EQ(s->findChild<QLineEdit*>("txtTo_No")->text(), "5");
    // An upper number the clerk typed stays when the first is typed again.
    type(*s, "txtTo_No", "9");
    type(*s, "txtFrmNo", "4");
    s->findChild<QLineEdit*>("txtTo_No")->setFocus();
    EXPECT_EQ(s->findChild<QLineEdit*>("txtTo_No")->text(), "9");
    type(*s, "txtFrmNo", "5");
    type(*s, "txtTo_No", "5");
    click(*s, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews[0];
    EXPECT_EQ(doc.texts("txtRec_No"), (QStringList{"5", "5"}));
    EXPECT_EQ(doc.texts("Text12"), (QStringList{"5", "5"}));
    EXPECT_EQ(doc.texts("txtTranDate"), (QStringList{"10/04/2010", "02/05/2011"}));
    EXPECT_EQ(doc.texts("Text13"), (QStringList{"10/04/2010", "02/05/2011"}));
    EXPECT_EQ(doc.texts("Text28"), (QStringList{"100", "70"}));
    EXPECT_EQ(doc.texts("lblFooter1").value(0), "Thank you");
    // The middle column holds account numbers and is headed so; with the
    // loan detail on it holds balances.
    EXPECT_EQ(doc.texts("Label2").value(0), "A/c No.");
    EXPECT_EQ(doc.texts("Label3").value(0), "A/c No.");
    EXPECT_EQ(doc.texts("txtMno").value(0), "000001");
    EXPECT_EQ(session().CustReptIni.GetValue("Receipt", "ShowMemNo"), "Y");
    const QString pdf = ts->path("receipts.pdf");
    writeReportPdf(doc, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "Y");
    click(*s, "cmdOK");
    ASSERT_EQ(ts->dialogs.previews.size(), 2);
    EXPECT_EQ(ts->dialogs.previews[1].texts("Label2").value(0), "Balance");
    session().PolicyIni.WriteValue("GENERAL", "ShowLoanDetail", "N");

    // Without the member number the name takes its place in both copies.
    session().CustReptIni.WriteValue("Receipt", "ShowMemNo", "N");
    session().CustReptIni.WriteValue("Receipt", "DirectPrint", "Y");
    click(*s, "cmdOK");
    ASSERT_EQ(ts->dialogs.printed.size(), 1);
    const ReportDocument& direct = ts->dialogs.printed[0];
    const int margin = rptReceipt().leftMargin;
    EXPECT_TRUE(direct.texts("txtMno").isEmpty());
    EXPECT_TRUE(direct.texts("Text15").isEmpty());
    EXPECT_EQ(direct.all("txtName").first().rect.left() - margin, 936);
    EXPECT_EQ(direct.all("Text16").first().rect.left() - margin, 6264);
    EXPECT_EQ(direct.texts("Text16").value(0), "Ramesh Patel");
}

TEST_P(ReceiptPrintTest, TheLayoutsFontAndTheGujaratiFontsFollowTheirRules)
{
    leg(5, kFirst, 1, "MEMB", "000001", 100);
    session().CustReptIni.WriteValue("Receipt", "ReportFont", "Courier New");
    ReportDocument doc = receiptRangeDocument(session(), range("5", "5"));
    const auto font = [&](const char* control) { return doc.all(control).value(0).font; };
    EXPECT_EQ(font("Text1").name, "Courier New");
    EXPECT_EQ(font("Text1").size, 11);
    EXPECT_EQ(font("lblCName").size, 12);
    EXPECT_EQ(font("lblReceiptHead1").size, 10);
    EXPECT_TRUE(font("lblRec_No").bold);
    EXPECT_EQ(font("lblOfficeCopy").name, "Arial Black");
    EXPECT_EQ(doc.texts("lblAmtInWords").value(0), "Rs.");

    ts->setLanguage("Gujarati");
    doc = receiptRangeDocument(session(), range("5", "5"));
    // The member number keeps the layout's font; the rest takes the Gujarati sizes.
    EXPECT_EQ(font("txtMno").name, "Courier New");
    EXPECT_EQ(font("txtMno").size, 11);
    EXPECT_EQ(font("Text15").size, 11);
    EXPECT_EQ(font("Text1").size, 12);
    EXPECT_EQ(font("lblCName").size, 14);
    EXPECT_TRUE(font("lblCName1").bold);
    EXPECT_TRUE(font("txtBankDet2").bold);
    EXPECT_EQ(font("lblOfficeCopy").name, "Arial Black");
    EXPECT_EQ(doc.texts("lblOfficeCopy").value(0), "Office Copy");
    EXPECT_EQ(doc.texts("lblAmtInWords1").value(0), "#a.");
}

TEST_P(ReceiptPrintTest, TheReceiptVouchersOpenItOnTheirNumber)
{
    leg(12, kFirst, 1, "MEMB", "000001", 100);
    ScreenRegistry registry;
    registerProgramScreens(registry);
    QString from, to;
    ts->dialogs.modals.enqueue([&](QWidget* w) {
        from = w->findChild<QLineEdit*>("txtFrmNo")->text();
        to = w->findChild<QLineEdit*>("txtTo_No")->text();
        EXPECT_TRUE(w->findChild<QRadioButton*>("optBlank")->isChecked());
        click(*w, "cmdOK");
    });
    openReceiptPrint(session(), "12");
    EXPECT_EQ(from, "12");
    EXPECT_EQ(to, "12");
    EXPECT_EQ(ts->dialogs.modalScreens, QStringList{"frmReceiptPrint"});
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("txtRec_No"), QStringList{"12"});
    setReceiptPrintScreen({});
}

KOVIRA_INSTANTIATE_ENGINES(ReceiptPrintTest);

} // namespace
} // namespace kovira::test
