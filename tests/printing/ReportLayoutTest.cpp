#include "platform/Errors.h"
#include "printing/ReportLayout.h"
#include "printing/RunIniReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

class ReportLayoutTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    clsINI ini{dir.filePath("Rept_INIEng.ini")};

    // The file holds this one section.
    void write(const QString& section, const QList<std::pair<QString, QString>>& keys)
    {
        QByteArray text = "[" + section.toLatin1() + "]\r\n";
        for (const auto& [key, value] : keys)
            text += key.toLatin1() + "=" + value.toLatin1() + "\r\n";
        QFile f(ini.FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // A sound three-column section; `changes` replace or add keys.
    void writeSound(const QList<std::pair<QString, QString>>& changes = {})
    {
        QList<std::pair<QString, QString>> keys{
            {"Fields", "MySrNo=0,m.Name,Balance,"}, {"Orderby", "Name,"},  {"Captions", "Sr.^~^Name^~^Balance^~^"},
            {"Alignment", "1,0,1,"},                {"Width", "600,3000,1500,"}, {"Aggrigate", "0,0,1,"},
            {"FontName", "Arial"},                  {"FontSize", "9"},          {"TitleSize", "14"},
        };
        for (const auto& change : changes) {
            bool replaced = false;
            for (auto& key : keys)
                if (key.first == change.first) {
                    key.second = change.second;
                    replaced = true;
                }
            if (!replaced)
                keys << change;
        }
        write("optTest", keys);
    }
    QString failure(const QList<std::pair<QString, QString>>& changes)
    {
        writeSound(changes);
        try {
            ReadReportLayout(ini, "optTest");
        } catch (const KoviraError& e) {
            return e.description();
        }
        return QString();
    }
};

TEST(LayoutListTest, ItemsAreThoseFollowedByTheirSeparator)
{
    EXPECT_EQ(layoutList("Name,Mno,", ","), QStringList({"Name", "Mno"}));
    EXPECT_EQ(layoutList("Name,Mno", ","), QStringList({"Name"}));
    EXPECT_EQ(layoutList("a^~^^~^b^~^", "^~^"), QStringList({"a", "", "b"}));
    EXPECT_EQ(layoutList("a^~^~^b^~^", "^~^"), QStringList({"a", "~^b"}));
    EXPECT_TRUE(layoutList("", ",").isEmpty());
    EXPECT_DOUBLE_EQ(layoutNumber(" 12.5 cm"), 12.5);
    EXPECT_DOUBLE_EQ(layoutNumber("abc"), 0);
    EXPECT_EQ(roundHalfEven(12.5), 12);
    EXPECT_EQ(roundHalfEven(13.5), 14);
}

TEST_F(ReportLayoutTest, FieldsGiveTheColumnNamesAndTheSelectItems)
{
    struct Case {
        const char* fields;
        QStringList names;
    };
    const Case cases[] = {
        {"MySrNo=0,Sno,Name,Balance,", {"MySrNo", "Sno", "Name", "Balance"}},
        {"s.Sno,m.Name,", {"Sno", "Name"}},
        {"Sno,Name", {"Sno"}},   // the text after the last comma is no item
    };
    for (const Case& c : cases) {
        writeSound({{"Fields", c.fields}, {"Width", "600,"}, {"Captions", "A^~^"}, {"Alignment", "0,"}});
        const ReportLayout layout = ReadReportLayout(ini, "optTest");
        EXPECT_EQ(layout.fieldNames, c.names) << c.fields;
        EXPECT_EQ(layout.selectItems.size(), c.names.size()) << c.fields;
    }
}

TEST_F(ReportLayoutTest, ReadsListsFontsAndDefaults)
{
    writeSound({{"HowManyLine", "40"}, {"FooterStyle", "2"}, {"DevidrStyle", "."}, {"GrandTotalSUM", "3,"},
                {"TopMargin", "700.5"}, {"LeftMargin", "500"}, {"Line", "Y"}, {"Degi", "Secretary"},
                {"Orderby", "Name DESC,m.Balance,"}});
    const ReportLayout layout = ReadReportLayout(ini, "optTest");
    EXPECT_EQ(layout.captions, QStringList({"Sr.", "Name", "Balance"}));
    EXPECT_EQ(layout.alignments, QList<int>({1, 0, 1}));
    EXPECT_EQ(layout.widths, QList<int>({600, 3000, 1500}));
    EXPECT_EQ(layout.summed, QList<bool>({false, false, true}));
    EXPECT_EQ(layout.orderItems, QStringList({"Name DESC", "m.Balance"}));
    EXPECT_EQ(layout.rowsPerPage, 40);
    EXPECT_EQ(layout.footerStyle, 2);
    EXPECT_EQ(layout.dividerStyle, ".");
    EXPECT_EQ(layout.grandTotalColumns, QList<int>({3}));
    EXPECT_EQ(layout.topMargin, 700);   // halves go to the even number
    EXPECT_TRUE(layout.ruleUnderRows);
    // Without FieldFont and FieldFontSize every column takes FontName and FontSize.
    EXPECT_EQ(layout.columnFonts, QStringList({"Arial", "Arial", "Arial"}));
    EXPECT_EQ(layout.columnFontSizes, QList<int>({9, 9, 9}));
    EXPECT_EQ(layout.titleFont, (ReportFont{"Arial", 14, true}));
    EXPECT_EQ(layout.bodyFont, (ReportFont{"Arial", 9, false}));

    writeSound({{"Orderby", "0,"}, {"Line", "y"}});
    const ReportLayout plain = ReadReportLayout(ini, "optTest");
    EXPECT_TRUE(plain.orderItems.isEmpty());
    EXPECT_FALSE(plain.ruleUnderRows);
    EXPECT_EQ(plain.rowsPerPage, 0);
}

TEST_F(ReportLayoutTest, OnlyColumnNamesAreAcceptedInFieldsAndOrderby)
{
    struct Case {
        const char* key;
        const char* value;
        const char* mentions;
    };
    const Case cases[] = {
        {"Fields", "Name,Balance FROM UserMaster --,x,", "Fields"},
        {"Fields", "Name,(SELECT Pwd FROM UserMaster),x,", "Fields"},
        {"Fields", "MySrNo=1,Name,Balance,", "Fields"},
        {"Fields", "Name;DROP TABLE TranMast,a,b,", "Fields"},
        {"Orderby", "Name; DELETE FROM TranMast,", "Orderby"},
        {"Orderby", "Name,'x',", "Orderby"},
        {"Fields", "", "Fields"},
        {"Orderby", "", "Orderby"},
        {"Alignment", "1,L,1,", "Alignment"},
        {"Width", "600,wide,1500,", "Width"},
        {"Captions", "Sr.^~^Name^~^", "Captions"},
        {"FieldFontSize", "9,", "FieldFontSize"},
        {"GrandTotalSUM", "x,", "GrandTotalSUM"},
    };
    for (const Case& c : cases) {
        const QString message = failure({{c.key, c.value}});
        EXPECT_TRUE(message.contains(c.mentions) && message.contains("optTest"))
            << c.key << "=" << c.value << " gave: " << message.toStdString();
    }
}

TEST_F(ReportLayoutTest, NumbersOutOfTheLayoutsRangeAreRefusedWithTheirKey)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"HowManyLine", "1e300"},
        {"HowManyLine", "-40000"},
        {"FooterStyle", "99999999999999999999999"},
        {"Height", "1e308"},
        {"TopMargin", "32768"},
        {"LeftMargin", "1e20"},
        {"BottomMargin", "-1e20"},
        {"FontSize", "1e300"},
        {"TitleSize", "70000"},
        {"FieldFontSize", "9,1e300,9,"},
        {"Width", "600,99999999999,1500,"},
        {"Alignment", "1,0,70000,"},
    };
    for (const Case& c : cases) {
        const QString message = failure({{c.key, c.value}});
        EXPECT_TRUE(message.contains(c.key) && message.contains("out of range") && message.contains("optTest"))
            << c.key << "=" << c.value << " gave: " << message.toStdString();
    }
    // The edges of the range stand.
    writeSound({{"HowManyLine", "32767"}, {"FooterStyle", "-32768"}, {"Height", "32767.4"}});
    const ReportLayout layout = ReadReportLayout(ini, "optTest");
    EXPECT_EQ(layout.rowsPerPage, 32767);
    EXPECT_EQ(layout.footerStyle, -32768);

    // The gap of section General too.
    write("General", {{"SpaceField", "1e300"}});
    try {
        ReportGeneral::read(ini);
        ADD_FAILURE() << "SpaceField 1e300 accepted";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("SpaceField")) << e.description().toStdString();
    }
}

TEST_F(ReportLayoutTest, AtMostTwentyFiveColumnsAreShown)
{
    QString widths, captions, alignments, aggregate, fields;
    for (int i = 1; i <= 26; ++i) {
        widths += "300,";
        captions += QStringLiteral("C%1^~^").arg(i);
        alignments += "0,";
        aggregate += "0,";
        fields += QStringLiteral("F%1,").arg(i);
    }
    writeSound({{"Fields", fields}, {"Width", widths}, {"Captions", captions}, {"Alignment", alignments},
                {"Aggrigate", aggregate}});
    EXPECT_EQ(ReadReportLayout(ini, "optTest").columnCount(), 25);
}

TEST(ExpandReportHeadingTest, CriteriaTokensAreReplacedWholeAndWithCase)
{
    ReportCriteria criteria;
    criteria.From = QDate(2010, 4, 1);
    criteria.To = QDate(2011, 3, 31);
    criteria.FromNo = "000010";
    criteria.ToNo = "000090";
    criteria.LoanType = "LOAN1";
    struct Case {
        const char* heading;
        const char* expected;
    };
    const Case cases[] = {
        {"Collection from ^~^From^~^ to ^~^To^~^", "Collection from 01-04-2010 to 31-03-2011"},
        {"Accounts ^~^FrmNo^~^ to ^~^UptoNo^~^, ^~^FrmDt^~^ - ^~^To_Dt", "Accounts 000010 to 000090, 01-04-2010 - 31-03-2011"},
        {"Outstanding of ^~^LoanType^~^ (^~^cboLoanType^~^/^~^Type^~^)^~^", "Outstanding of LOAN1 (LOAN1/LOAN1)"},
        {"Receipts ^~^FromNo^~^-^~^ToNo^~^-^~^To_No", "Receipts 000010-000090-000090"},
        {"Collection ^~^from^~^ date", "Collection from date"},
        {"Saving balances", "Saving balances"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandReportHeading(c.heading, criteria), c.expected) << c.heading;
}

TEST_F(ReportLayoutTest, ColumnsAreLaidOutFromTheLeftMarginWidthsAndSpaceField)
{
    writeSound({{"LeftMargin", "500"}, {"Width", "1000,2000,1500,"}, {"TopMargin", "360"}, {"BottomMargin", "400"},
                {"Degi", "Manager"}});
    ReportGeneral general;
    general.spaceField = 100;
    general.lblPageNo = "Page :";
    const ReportLayout layout = ReadReportLayout(ini, "optTest");
    ReportDesign d = LayoutReportControls(layout, general, "  Sahakari Mandali  ", "Balances");

    EXPECT_EQ(d.control("Text1").left, 500);
    EXPECT_EQ(d.control("Text2").left, 1600);
    EXPECT_EQ(d.control("Text3").left, 3700);
    EXPECT_EQ(d.control("Label3").left, 3700);
    EXPECT_EQ(d.control("Label2").caption, "Name");
    EXPECT_EQ(d.control("Text2").dataField, "Name");
    EXPECT_EQ(d.control("Text3").alignment, ReportAlign::Right);
    EXPECT_TRUE(d.control("Label1").font.bold);
    EXPECT_FALSE(d.control("Text1").font.bold);
    for (const char* name : {"Line1", "Line2", "lblHead1", "lblHead2", "lblFootDegi", "lblFootCName"}) {
        EXPECT_EQ(d.control(name).left, 500) << name;
        EXPECT_EQ(d.control(name).width, 4800) << name;
    }
    EXPECT_EQ(d.control("lblPNo").left, 4580);
    EXPECT_EQ(d.control("lblPageNo").left, 3575);
    EXPECT_EQ(d.leftMargin, 0);
    EXPECT_EQ(d.topMargin, 360);
    EXPECT_EQ(d.bottomMargin, 400);
    for (const char* name : {"Text4", "Label4", "Text25", "Label25"}) {
        EXPECT_FALSE(d.control(name).visible) << name;
        EXPECT_EQ(d.control(name).left, 144) << name;
    }
    // Height missing: 285-twip rows, the rule at their foot; Line not "Y": no rule.
    EXPECT_EQ(d.detail.height, 285);
    EXPECT_EQ(d.control("Text1").height, 285);
    EXPECT_EQ(d.control("Line2").top, 285);
    EXPECT_FALSE(d.control("Line2").visible);
    EXPECT_EQ(d.control("lblHead1").caption, "  Sahakari Mandali  ");
    EXPECT_EQ(d.control("lblFootCName").caption, "Sahakari Mandali");
    EXPECT_EQ(d.control("lblFootDegi").caption, "Manager");
    EXPECT_EQ(d.control("lblHead2").caption, "Balances");
    EXPECT_EQ(d.control("lblPageNo").caption, "Page :");
    EXPECT_EQ(d.control("lblHead1").font, (ReportFont{"Arial", 14, true}));

    writeSound({{"Height", "300"}, {"Line", "Y"}});
    ReportDesign tall = LayoutReportControls(ReadReportLayout(ini, "optTest"), general, "S", "H");
    EXPECT_EQ(tall.detail.height, 300);
    EXPECT_EQ(tall.control("Line2").top, 300);
    EXPECT_TRUE(tall.control("Line2").visible);
}

} // namespace
