#include "platform/Errors.h"
#include "printing/PrePrintedForm.h"
#include "support/TestSession.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class PrePrintedFormTest : public ::testing::Test {
protected:
    TestSession ts;
    ReportRows receipts;

    void SetUp() override
    {
        receipts.addField("RecNo");
        receipts.addField("Name");
        receipts.addField("Amount");
        for (const auto& [no, name, amount] : {std::tuple{"101", "Asha", "1500.00"}, {"102", "Bina", "20.50"},
                                               {"103", "Chetan", "7.00"}}) {
            const int r = receipts.addRow();
            receipts.setValue(r, "RecNo", no);
            receipts.setValue(r, "Name", name);
            receipts.setValue(r, "Amount", amount);
        }
    }

    // Writes the layout file with one section holding these lines.
    void writeLayout(const QString& section, const QByteArray& lines)
    {
        QFile f(ts.path("Cust_Rept_INI.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[" + section.toLatin1() + "]\r\n" + lines);
    }

    static const QByteArray& receiptLayout()
    {
        static const QByteArray lines = "ReportHeight=4000\r\nReportWidth=9000\r\nReportTop=100\r\nReportLeft=50\r\n"
                                        "FieldName=RecNo,Name,Amount,\r\nFieldTop=250,600,600,\r\n"
                                        "FieldLeft=7000,1200,6000,\r\nFieldWidth=1200,4000,1500,\r\n"
                                        "FieldHeight=285,285,285,\r\nFieldAlignment=1,0,1,\r\n"
                                        "FieldFont=Arial,Courier New,Arial,\r\nFieldFontSize=10,12,10,\r\n"
                                        "FieldFontStyle=Bold,Normal,Bold-Italic,\r\n"
                                        "FieldFontEffects=Normal,Underline,Strikethru,\r\n";
        return lines;
    }
};

TEST_F(PrePrintedFormTest, PlacesEachFieldAtItsTwipsOnceARecord)
{
    writeLayout("Receipt", receiptLayout());
    const ReportDocument doc = BuildPrePrintedForm(ts.session, receipts, "Receipt");
    EXPECT_EQ(ts.session.CustReptIni.FileName(), ts.path("Cust_Rept_INI.INI"));

    // One 4000-twip form per record, from the paper's corner.
    ASSERT_EQ(doc.pageCount(), 1);
    const QList<ReportItem> numbers = doc.all("Text1");
    ASSERT_EQ(numbers.size(), 3);
    EXPECT_EQ(numbers[0].rect, QRect(7050, 350, 1200, 285));
    EXPECT_EQ(numbers[1].rect.top(), 4350);
    EXPECT_EQ(numbers[2].rect.top(), 8350);
    EXPECT_EQ(doc.texts("Text1"), QStringList({"101", "102", "103"}));
    EXPECT_EQ(doc.texts("Text2"), QStringList({"Asha", "Bina", "Chetan"}));
    EXPECT_EQ(doc.texts("Text3"), QStringList({"1500.00", "20.50", "7.00"}));

    const ReportItem name = doc.all("Text2").first();
    EXPECT_EQ(name.rect, QRect(1250, 700, 4000, 285));
    EXPECT_EQ(name.font, (ReportFont{"Courier New", 12, false, false, true, false}));
    EXPECT_EQ(numbers[0].font, (ReportFont{"Arial", 10, true, false, false, false}));
    EXPECT_EQ(doc.all("Text3").first().font, (ReportFont{"Arial", 10, true, true, false, true}));
    EXPECT_EQ(numbers[0].alignment, ReportAlign::Right);
    // Boxes without a field are not printed; no background without BackImageYN.
    EXPECT_TRUE(doc.all("Text4").isEmpty());
    EXPECT_TRUE(doc.all("imgBack").isEmpty());
}

TEST_F(PrePrintedFormTest, AListWithoutItsClosingCommaLosesTheLastField)
{
    writeLayout("Receipt", "ReportHeight=4000\r\nFieldName=RecNo,Name\r\nFieldTop=250,600,\r\nFieldLeft=7000,1200,\r\n");
    const ReportDocument doc = BuildPrePrintedForm(ts.session, receipts, "Receipt");
    EXPECT_EQ(doc.all("Text1").size(), 3);
    EXPECT_TRUE(doc.all("Text2").isEmpty());
}

TEST_F(PrePrintedFormTest, TheBackgroundPictureLiesUnderTheFieldsAtTheCorner)
{
    QImage blank(90, 40, QImage::Format_RGB32);
    blank.fill(Qt::gray);
    ASSERT_TRUE(blank.save(ts.path("receipt.png")));
    writeLayout("Receipt", receiptLayout() + "BackImageYN=Y\r\nBackImageName=" + ts.path("receipt.png").toLocal8Bit()
                               + "\r\n");
    const ReportDocument doc = BuildPrePrintedForm(ts.session, receipts, "Receipt");
    const QList<ReportItem> backs = doc.all("imgBack");
    ASSERT_EQ(backs.size(), 3);
    EXPECT_EQ(backs[0].rect, QRect(0, 0, 9000, 4000));
    EXPECT_EQ(backs[0].kind, ItemKind::Image);
    EXPECT_FALSE(backs[0].image.isNull());
}

TEST_F(PrePrintedFormTest, LayoutsThatCannotBePlacedAreRefusedWithTheirKey)
{
    struct Case {
        QByteArray lines;
        const char* mentions;
    };
    const Case cases[] = {
        {"ReportHeight=4000\r\nFieldName=RecNo,\r\nFieldTop=abc,\r\nFieldLeft=100,\r\n", "FieldTop"},
        {"ReportHeight=4000\r\nFieldName=RecNo,\r\nFieldTop=100,\r\n", "FieldLeft"},
        {"ReportHeight=4000\r\nFieldName=RecNo,Name,\r\nFieldTop=100,200,\r\nFieldLeft=100,\r\n", "FieldLeft"},
        {"ReportHeight=4000\r\nFieldName=Balance,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n", "Balance"},
        {"BackImageYN=Y\r\nReportHeight=4000\r\nReportWidth=9000\r\nBackImageName=/no/such.png\r\n", "picture"},
        {"BackImageYN=Y\r\nReportHeight=tall\r\nReportWidth=9000\r\n", "ReportHeight"},
        // Without the height of one form every record would print over the first.
        {"FieldName=RecNo,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n", "ReportHeight"},
        {"ReportHeight=0\r\nFieldName=RecNo,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n", "ReportHeight"},
        {"ReportHeight=tall\r\nFieldName=RecNo,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n", "ReportHeight"},
        // Numbers no twips can hold.
        {"ReportHeight=1e300\r\nFieldName=RecNo,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n", "ReportHeight"},
        {"ReportHeight=4000\r\nFieldName=RecNo,\r\nFieldTop=99999999999,\r\nFieldLeft=100,\r\n", "FieldTop"},
    };
    for (const Case& c : cases) {
        writeLayout("Receipt", c.lines);
        try {
            BuildPrePrintedForm(ts.session, receipts, "Receipt");
            ADD_FAILURE() << "accepted: " << c.lines.toStdString();
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(c.mentions)) << e.description().toStdString();
        }
    }
    EXPECT_TRUE(ts.dialogs.previews.isEmpty());
    EXPECT_TRUE(ts.dialogs.printed.isEmpty());
}

TEST_F(PrePrintedFormTest, DirectPrintYPrintsAtOnceAnythingElsePreviewsAndAMissingKeyIsWrittenN)
{
    writeLayout("Receipt", receiptLayout());
    PrintPrePrintedForm(ts.session, receipts, "Receipt");
    EXPECT_EQ(ts.dialogs.previews.size(), 1);
    EXPECT_TRUE(ts.dialogs.printed.isEmpty());
    EXPECT_EQ(ts.session.CustReptIni.GetValue("Receipt", "DirectPrint"), "N");

    ts.session.CustReptIni.WriteValue("Receipt", "DirectPrint", "y");
    PrintPrePrintedForm(ts.session, receipts, "Receipt");
    EXPECT_EQ(ts.dialogs.previews.size(), 2);

    ts.session.CustReptIni.WriteValue("Receipt", "DirectPrint", "Y");
    PrintPrePrintedForm(ts.session, receipts, "Receipt");
    ASSERT_EQ(ts.dialogs.printed.size(), 1);
    EXPECT_EQ(ts.dialogs.printed.first().texts("Text1"), QStringList({"101", "102", "103"}));
    EXPECT_EQ(ts.dialogs.previews.size(), 2);
}

} // namespace
