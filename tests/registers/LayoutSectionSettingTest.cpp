#include "registers/LayoutFixture.h"

#include "registers/layouts/LayoutLists.h"
#include "registers/layouts/SectionSettings.h"
#include "registers/layouts/frmSectionSetting.h"

#include <QComboBox>
#include <QFile>

#include "support/TestFolders.h"

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kReports = QStringLiteral("Rept_INIEng.ini");

class LayoutSectionSettingTest : public LayoutTest {
protected:
    void SetUp() override
    {
        writeFile(kReports, "[General]\r\nlblPageNo=Page\r\n"
                            "[optMembers]\r\nTitle=Member List\r\nFields=Mno,Name,Amt\r\nCaptions=No.^~^\r\n"
                            "Width=600,2400,1200,\r\nFieldFont=Arial^~^^~^\r\nAlignment=0,0,1,\r\nAggrigate=0,0,1,\r\n"
                            "FontName=Verdana\r\nFontSize=10\r\nOrderby=Mno,\r\nDefaultPrinter=Office\r\n"
                            "FieldFontSize=10,10,10,\r\n"
                            "[optNoTitle]\r\nFields=Mno,\r\n"
                            "[optLoans]\r\nTitle=Loan List\r\n");
    }

    std::unique_ptr<frmSectionSetting> open()
    {
        auto f = std::make_unique<frmSectionSetting>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }
    static void pick(frmSectionSetting& f, int row) { grid(f, "msfSectionName")->setCurrentCell(row, 0); }
};

TEST_F(LayoutSectionSettingTest, ListsTheTitledReportsAndShowsNoneUntilOneIsPicked)
{
    auto f = open();
    QTableWidget* list = grid(*f, "msfSectionName");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(cellText(list, 0, 0), "Member List");
    EXPECT_EQ(cellText(list, 0, 1), "optMembers");
    EXPECT_EQ(cellText(list, 1, 0), "Loan List");
    EXPECT_TRUE(list->isColumnHidden(1));
    EXPECT_TRUE(f->section().isEmpty());
    EXPECT_EQ(grid(*f, "MSFlexGrid1")->rowCount(), 0);

    // A titled report without Fields shows an empty field grid.
    pick(*f, 1);
    EXPECT_EQ(f->section(), "optLoans");
    EXPECT_EQ(grid(*f, "MSFlexGrid1")->rowCount(), 1);
}

TEST_F(LayoutSectionSettingTest, SavesAShortCaptionListWholeAndEmptyFontsTakeTheReportFont)
{
    auto f = open();
    pick(*f, 0);
    QTableWidget* fields = grid(*f, "MSFlexGrid1");
    QTableWidget* settings = grid(*f, "MSFlexGrid2");
    // Fields has no closing comma: its last item is read all the same.
    ASSERT_EQ(fields->rowCount(), 4);
    EXPECT_EQ(cellText(fields, 2, 1), "Amt");
    EXPECT_EQ(cellText(fields, 0, 2), "No.");
    EXPECT_EQ(cellText(fields, 1, 2), "");
    EXPECT_EQ(cellText(fields, 0, 4), "Arial");
    EXPECT_EQ(cellText(fields, 1, 4), "");
    EXPECT_EQ(cellText(settings, 0, 1), "Verdana");

    typeInto(fields, 1, 2, "Member Name");
    typeInto(fields, 2, 3, "5");  // 1200 becomes 12005
    QTest::keyClick(fields, Qt::Key_Backspace);
    typeInto(fields, 0, 1, "x");  // the field list is not typed into
    typeInto(settings, 2, 1, "Members");
    typeInto(settings, 0, 1, "x");  // the report font changes only through the list
    click(*f, "cmdSave");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_TRUE(dialogs().errors.isEmpty());

    const clsINI reports = ini(kReports);
    EXPECT_EQ(reports.GetValue("optMembers", "Fields"), "Mno,Name,Amt,");
    EXPECT_EQ(reports.GetValue("optMembers", "Captions"), "No.^~^Member Name^~^^~^");
    EXPECT_EQ(reports.GetValue("optMembers", "Width"), "600,2400,1200,");
    EXPECT_EQ(reports.GetValue("optMembers", "FieldFont"), "Arial^~^Verdana^~^Verdana^~^");
    EXPECT_EQ(reports.GetValue("optMembers", "RptHeading"), "Members");
    EXPECT_EQ(reports.GetValue("optMembers", "FontName"), "Verdana");
    // Keys the screen does not show stay as they were; missing ones now exist.
    EXPECT_EQ(reports.GetValue("optMembers", "DefaultPrinter"), "Office");
    EXPECT_EQ(reports.GetValue("optMembers", "Title"), "Member List");
    EXPECT_TRUE(reports.HasKey("optMembers", "BottomMargin"));

    // Picked again, the report shows what was saved; a later report font
    // does not change the fonts saved.
    pick(*f, 1);
    pick(*f, 0);
    EXPECT_EQ(cellText(fields, 1, 4), "Verdana");
    EXPECT_EQ(cellText(fields, 1, 2), "Member Name");
}

TEST_F(LayoutSectionSettingTest, CancelShowsTheFileAgainAndTheFontListFillsTheFontCell)
{
    auto f = open();
    pick(*f, 0);
    QTableWidget* fields = grid(*f, "MSFlexGrid1");
    typeInto(fields, 0, 2, "!");
    EXPECT_EQ(cellText(fields, 0, 2), "No.!");
    click(*f, "cmdCancel");
    EXPECT_EQ(cellText(fields, 0, 2), "No.");

    auto* fonts = f->findChild<QComboBox*>("cboFontName");
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->count(), 0);
    fields->setCurrentCell(1, 4);
    EXPECT_TRUE(fonts->isVisibleTo(fields));
    fonts->setCurrentIndex(0);
    emit fonts->activated(0);
    EXPECT_EQ(cellText(fields, 1, 4), fonts->itemText(0));
    fields->setCurrentCell(1, 2);
    EXPECT_FALSE(fonts->isVisibleTo(fields));
}

TEST_F(LayoutSectionSettingTest, AValueThatWouldBreakItsListIsRefusedAndTheFileStaysAsItWas)
{
    struct Case {
        int row;
        int column;
        const char* typed;
        const char* mentions;
    };
    const Case cases[] = {
        {0, 2, "A^~^B", "^~^"},  // a caption holding the caption separator
        {1, 3, "1,5", ","},      // a width holding a comma
        {2, 6, "1,", ","},
        {0, 2, "a^~", "^~"},     // a caption that would run into its separator and come back "a"
    };
    const QByteArray before = readFile(kReports);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs().clear();
        auto f = open();
        pick(*f, 0);
        typeInto(grid(*f, "MSFlexGrid1"), c.row, c.column, c.typed);
        click(*f, "cmdSave");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.mentions)) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(readFile(kReports), before);
    }

    // Save before a report is picked names no section: refused too.
    dialogs().clear();
    auto f = open();
    click(*f, "cmdSave");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("Choose a report"));
    EXPECT_EQ(readFile(kReports), before);
}

// An item that ends in the beginning of its separator ("a^~" before "^~^")
// would be read back cut short: the file that holds one is not saved over.
TEST_F(LayoutSectionSettingTest, AnItemRunningIntoItsSeparatorIsRefusedNotCut)
{
    const auto fixture = [](const char* name) {
        QFile f(fixturePath(QStringLiteral("layouts/") + QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };
    const QStringList items = readLayoutList(QString::fromLatin1(fixture("list-item-ending-caret-tilde.ini").mid(1)), kTextList);
    EXPECT_EQ(items, QStringList({"a", "b", "c^~"}));
    EXPECT_FALSE(layoutItemFault(items.last(), kTextList).isEmpty());
    for (const QStringList& fine : {QStringList{"a^", "~b", "^"}, QStringList{"c~", "~^"}})
        EXPECT_EQ(readLayoutList(joinLayoutList(fine, kTextList), kTextList), fine);

    // The report's second font reads "Arial^~".
    writeFile(kReports, fixture("section-font-item-ending-caret-tilde.bin").mid(1));
    const QByteArray before = readFile(kReports);
    auto f = open();
    pick(*f, 0);
    click(*f, "cmdSave");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("\"Arial^~\"")) << dialogs().messages[0].text.toStdString();
    EXPECT_EQ(readFile(kReports), before);
}

TEST_F(LayoutSectionSettingTest, AReportOfManyFieldsIsShownAndSavedWhole)
{
    // Far more fields than a grid of 49 rows, in values longer than 799 characters.
    QByteArray fields = "Fields=";
    QByteArray widths = "Width=";
    for (int i = 1; i <= 200; ++i) {
        fields += "F" + QByteArray::number(i) + ",";
        widths += QByteArray::number(100 + i) + ",";
    }
    writeFile(kReports, "[optWide]\r\nTitle=Wide\r\n" + fields + "\r\n" + widths + "\r\nFontName=Arial\r\n");
    auto f = open();
    pick(*f, 0);
    ASSERT_GT(fields.size(), 800);
    EXPECT_EQ(grid(*f, "MSFlexGrid1")->rowCount(), 201);
    click(*f, "cmdSave");
    const clsINI reports = ini(kReports);
    EXPECT_EQ(reports.GetValue("optWide", "Fields").toLatin1(), fields.mid(7));
    EXPECT_EQ(reports.GetValue("optWide", "Width").toLatin1(), widths.mid(6));
    EXPECT_EQ(reports.GetValue("optWide", "FieldFont").count("Arial^~^"), 200);
}

} // namespace
