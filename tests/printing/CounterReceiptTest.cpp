// The counter receipt: what the saving screen shows in, the page out.

#include "printing/CounterReceipt.h"
#include "printing/runtime/ReportRenderer.h"

#include "core/AmountInWords.h"
#include "platform/Errors.h"
#include "printing/runtime/ReportPainter.h"
#include "support/TestSession.h"

#include <QFile>

using namespace kovira;
using namespace kovira::test;

namespace {

class CounterReceiptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts = std::make_unique<TestSession>();
        Session& s = ts->session;
        s.CompInfo[2] = "Station Road, Anand";
        s.CompInfo[16] = "Regd. No. 1234";
        layout("TotalField", "10");
        layout("Footer", "Thank you");
        for (const auto& [key, value] : {std::pair{"lblRec_No", "Receipt No"}, {"lblDate", "Date"},
                                         {"lblName", "A/c :"}, {"lblDescription", "Particulars"},
                                         {"lblAmount", "Rupees"}, {"lblAcNo", "A/c No."}, {"lblTotal", "Total"},
                                         {"lblVoucherNo", "Voucher No"}})
            s.LenguageIni.WriteValue("English", key, value);
    }
    void layout(const QString& key, const QString& value)
    {
        ASSERT_TRUE(ts->session.CustReptIni.WriteValue("Receipt", key, value));
    }
    SavingReceiptEntry deposit(const QString& amount = "500") const
    {
        return {"123", QDate(2024, 6, 5), "S00042", "Ramesh Patel", "Cash paid in", amount, ""};
    }
    SavingReceiptEntry withdrawal(const QString& recNo) const
    {
        return {recNo, QDate(2024, 6, 5), "S00042", "Ramesh Patel", "", "", "200"};
    }
    // The page the last preview showed.
    const ReportDocument& shown()
    {
        EXPECT_EQ(ts->dialogs.previews.size(), 1);
        return ts->dialogs.previews.last();
    }
    // The text both copies print for a pair of controls.
    void expectBoth(const ReportDocument& doc, const QString& office, const QString& member, const QString& text)
    {
        EXPECT_EQ(doc.texts(office), QStringList{text}) << office.toStdString();
        EXPECT_EQ(doc.texts(member), QStringList{text}) << member.toStdString();
    }

    std::unique_ptr<TestSession> ts;
};

TEST_F(CounterReceiptTest, DepositPrintsBothCopiesWithTheAmountInWords)
{
    PrintReceipt(ts->session, deposit());
    const ReportDocument& doc = shown();
    ASSERT_EQ(doc.pageCount(), 1);
    expectBoth(doc, "txtRec_No", "Text12", "123");
    expectBoth(doc, "txtTranDate", "Text13", "05/06/2024");
    expectBoth(doc, "txtMno", "Text15", "S00042");
    expectBoth(doc, "txtName", "Text16", "Ramesh Patel");
    expectBoth(doc, "Text1", "Text17", "Saving Deposit");
    expectBoth(doc, "Text53", "Text64", "S00042");
    expectBoth(doc, "Text29", "Text40", "500");
    expectBoth(doc, "Text28", "Text52", "500");
    expectBoth(doc, "Text14", "Text51", AmountInWords(500, "", "English"));
    EXPECT_TRUE(doc.texts("Text14").first().contains("Five Hundred"));
    // Lines 2 to 10 and the bank details print blank.
    expectBoth(doc, "Text2", "Text26", "");
    expectBoth(doc, "Text62", "Text73", "");
    expectBoth(doc, "txtBankDet1", "txtBankDet2", "");
    // Captions, the society and the footer.
    expectBoth(doc, "lblRec_No", "lblRec_No1", "Receipt No");
    expectBoth(doc, "lblMno", "lblMno1", "A/c :");
    expectBoth(doc, "lblDesc", "lblDesc1", "Particulars");
    expectBoth(doc, "lblAmt", "lblAmt1", "Rupees");
    expectBoth(doc, "Label2", "Label3", "A/c No.");
    expectBoth(doc, "Label1", "Label11", "Total");
    expectBoth(doc, "lblAmtInWords", "lblAmtInWords1", "Rs.");
    expectBoth(doc, "lblFooter", "lblFooter1", "Thank you");
    expectBoth(doc, "Label4", "Label5", "Regd. No. 1234");
    expectBoth(doc, "lblCName", "lblCName1", ts->session.CompName);
    EXPECT_EQ(doc.texts("lblReceiptHead").first().trimmed(), "Station Road, Anand");
    EXPECT_EQ(doc.texts("lblOfficeCopy"), QStringList{"Office Copy"});
    EXPECT_EQ(doc.texts("lblMemberCopy"), QStringList{"Member Copy"});
    // The narration is not printed.
    for (const ReportItem& item : doc.pages.first().items)
        EXPECT_NE(item.text, "Cash paid in") << item.name.toStdString();

    // The first preview sets DirectPrint to N.
    EXPECT_EQ(ts->session.CustReptIni.GetValue("Receipt", "DirectPrint"), "N");
    EXPECT_TRUE(ts->dialogs.printed.isEmpty());

    const QString pdf = ts->path("receipt.pdf");
    writeReportPdf(doc, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(CounterReceiptTest, WithdrawalCaptionsFollowTheReceiptNumber)
{
    PrintReceipt(ts->session, withdrawal("77"));
    const ReportDocument& doc = ts->dialogs.previews.last();
    expectBoth(doc, "Text1", "Text17", "Saving Withdrawal");
    expectBoth(doc, "Text29", "Text40", "200");
    expectBoth(doc, "txtRec_No", "Text12", "77");
    expectBoth(doc, "lblRec_No", "lblRec_No1", "Voucher No");
    expectBoth(doc, "lblFooter", "lblFooter1", "A/c Holder Sign                     Cashier");

    // Without a number neither the number nor its caption prints.
    for (const QString& recNo : {QString(), QString("0")}) {
        PrintReceipt(ts->session, withdrawal(recNo));
        const ReportDocument& unnumbered = ts->dialogs.previews.last();
        expectBoth(unnumbered, "txtRec_No", "Text12", "");
        expectBoth(unnumbered, "lblRec_No", "lblRec_No1", "");
    }
    // A deposit without a number keeps its caption.
    SavingReceiptEntry e = deposit();
    e.recNo = "0";
    PrintReceipt(ts->session, e);
    expectBoth(ts->dialogs.previews.last(), "txtRec_No", "Text12", "");
    expectBoth(ts->dialogs.previews.last(), "lblRec_No", "lblRec_No1", "Receipt No");

    // Neither amount above 0: the withdrawal line under a deposit's captions.
    PrintReceipt(ts->session, {"5", QDate(2024, 6, 5), "S00042", "Ramesh Patel", "", "", ""});
    const ReportDocument& neither = ts->dialogs.previews.last();
    expectBoth(neither, "Text1", "Text17", "Saving Withdrawal");
    expectBoth(neither, "lblRec_No", "lblRec_No1", "Receipt No");
    expectBoth(neither, "lblFooter", "lblFooter1", "Thank you");
}

TEST_F(CounterReceiptTest, AmountsPrintAsTypedAndCountByTheirLeadingNumber)
{
    PrintReceipt(ts->session, deposit("1,000"));
    const ReportDocument& doc = shown();
    expectBoth(doc, "Text29", "Text40", "1,000");
    expectBoth(doc, "Text28", "Text52", "1,000");
    expectBoth(doc, "Text14", "Text51", AmountInWords(1, "", "English"));
}

TEST_F(CounterReceiptTest, EveryAmountPrintsWholeInsideItsBoxAndTheWordsAboveTheCopyLabel)
{
    // 123456.78, and the largest amount the screen's amount field takes.
    for (const QString amount : {"123456.78", "999999999999.99"}) {
        SCOPED_TRACE(amount.toStdString());
        ts->dialogs.clear();
        PrintReceipt(ts->session, deposit(amount));
        const ReportDocument& doc = shown();
        const ReportPage& page = doc.pages.first();
        for (const char* name : {"Text29", "Text40", "Text28", "Text52"}) {
            const ReportItem* item = page.find(name);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->text, amount) << name;
            EXPECT_LE(reportTextWidth(item->font, item->text), item->rect.width()) << name;
        }
        for (const auto& [words, copyLabel] : {std::pair{"Text14", "lblOfficeCopy"}, {"Text51", "lblMemberCopy"}}) {
            const ReportItem* item = page.find(words);
            EXPECT_LE(item->rect.top() + reportWrappedHeight(item->font, item->text, item->rect.width()),
                      page.find(copyLabel)->rect.top())
                << words;
        }
        for (const ReportItem& item : page.items)
            if (item.kind == ItemKind::Text && !item.text.trimmed().isEmpty()) {
                EXPECT_GE(item.rect.left(), 0) << item.name.toStdString();
                EXPECT_LE(item.rect.right(), doc.paperWidth) << item.name.toStdString();
            }
    }
}

TEST_F(CounterReceiptTest, LayoutSettings)
{
    // Fonts: the layout's face at 11 points, the society at 12 and its
    // address at 10; the copy labels keep their own; bold stays.
    layout("ReportFont", "Courier New");
    layout("TotalField", "12");
    layout("DirectPrint", "y");
    PrintReceipt(ts->session, deposit());
    const ReportDocument& doc = shown();
    const ReportPage& page = doc.pages.first();
    EXPECT_EQ(page.find("Text29")->font.name, "Courier New");
    // As designed, unless the text must be printed smaller to fit its box.
    for (const char* name : {"Text29", "lblCName1"}) {
        const ReportItem* item = page.find(name);
        EXPECT_LE(reportTextWidth(item->font, item->text), item->rect.width()) << name;
    }
    EXPECT_GT(page.find("Text29")->font.size, 10);
    EXPECT_LE(page.find("Text29")->font.size, 11);
    EXPECT_LE(page.find("lblCName1")->font.size, 12);
    EXPECT_DOUBLE_EQ(page.find("lblReceiptHead")->font.size, 10);
    EXPECT_TRUE(page.find("lblRec_No")->font.bold);
    EXPECT_EQ(page.find("lblOfficeCopy")->font.name, "Arial Black");
    EXPECT_DOUBLE_EQ(page.find("lblMemberCopy")->font.size, 12);
    // A lower-case y previews and is left as it is.
    EXPECT_EQ(ts->session.CustReptIni.GetValue("Receipt", "DirectPrint"), "y");

    // "Y" prints at once, without a preview.
    layout("DirectPrint", "Y");
    PrintReceipt(ts->session, deposit());
    EXPECT_EQ(ts->dialogs.printed.size(), 1);
    EXPECT_EQ(ts->dialogs.previews.size(), 1);

    // Fewer than the ten lines the layout binds, or more than a receipt
    // takes: refused in words naming the key, nothing shown.
    for (const QString& lines : {QString("9"), QString(""), QString("ten"), QString("101"), QString("6060"),
                                 QString("2147479")}) {
        layout("TotalField", lines);
        try {
            PrintReceipt(ts->session, deposit());
            ADD_FAILURE() << lines.toStdString() << " printed";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains("TotalField")) << e.description().toStdString();
        }
    }
    EXPECT_EQ(ts->dialogs.printed.size(), 1);
    EXPECT_EQ(ts->dialogs.previews.size(), 1);
    layout("TotalField", "100");
    PrintReceipt(ts->session, deposit());
    EXPECT_EQ(ts->dialogs.printed.size(), 2) << "the most lines a receipt takes";
}

TEST_F(CounterReceiptTest, GujaratiReceipt)
{
    ts->setLanguage("Gujarati");
    ts->session.LenguageIni.WriteValue("Gujarati", "lblTotal", "kul");
    PrintReceipt(ts->session, deposit());
    const ReportDocument& doc = ts->dialogs.previews.last();
    expectBoth(doc, "Text1", "Text17", "SEiVmG DIPOjIt");
    expectBoth(doc, "lblAmtInWords", "lblAmtInWords1", "#a.");
    expectBoth(doc, "Label1", "Label11", "kul");
    expectBoth(doc, "Text14", "Text51", AmountInWords(500, "", "Gujarati"));

    PrintReceipt(ts->session, withdrawal("9"));
    const ReportDocument& w = ts->dialogs.previews.last();
    expectBoth(w, "Text1", "Text17", "SEiVmG @PaD");
    expectBoth(w, "lblFooter", "lblFooter1", "kaTEdaRNI SHI                 Nana CUKVNaR");
}

TEST(CounterReceiptDesign, HoldsBothCopiesOnOneBand)
{
    const ReportDesign d = rptReceipt();
    EXPECT_EQ(d.detail.count(), 142);
    EXPECT_EQ(d.detail.height, 7560);
    EXPECT_LE(d.leftMargin + 10584 + d.rightMargin, d.paperWidth);
    int rules = 0;
    for (const ReportControl& c : d.detail.controls)
        rules += c.kind == ControlKind::Line;
    EXPECT_EQ(rules, 42);
    // The record's fields in order, lines after OName2.
    const VoucherRecord r = receiptRecord(10);
    EXPECT_EQ(r.fields().size(), 8 + 30 + 14);
    EXPECT_EQ(r.fields().at(8).name, "AcNo1");
    EXPECT_EQ(r.fields().at(10).name, "Desc1");
    EXPECT_EQ(r.fields().last().name, "BankDet");
}

} // namespace
