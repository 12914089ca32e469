#include "registers/LayoutFixture.h"

#include "forms/QtLayoutSettings.h"
#include "registers/layouts/FieldCatalogue.h"
#include "registers/layouts/PrePrintedLayout.h"
#include "registers/layouts/frmNoticeSetting.h"
#include "shares/Certificates.h"
#include "shares/frmCertPrint.h"

#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kLayouts = QStringLiteral("Cust_Rept_INI.INI");

class LayoutNoticeSettingTest : public LayoutTest {
protected:
    void SetUp() override
    {
        writeFile(kLayouts, "[ShareCertificate]\r\nReportFont=Arial\r\nReportFontSize=10\r\nReportWidth=10800\r\n"
                            "ReportHeight=7200\r\nReportLeft=0\r\nReportTop=0\r\nBackImageYN=N\r\nDirectPrint=Y\r\n"
                            "FieldName=Cert_No,Name,Sh_Amt,\r\nFieldTop=500,1000,1500,\r\nFieldLeft=1440,2000,6000,\r\n"
                            "FieldWidth=1000,4000,1500,\r\nFieldHeight=300,300,300,\r\n"
                            "FieldFont=Arial,Arial,Arial,\r\nFieldFontSize=10,72,5,\r\nFieldAlignment=0,0,1,\r\n"
                            "FieldFontStyle=Bold,Normal,Italic,\r\nFieldFontEffects=Normal,Underline,Normal,\r\n"
                            "[FDCertificate]\r\nFieldName=FdRno,\r\nFieldTop=100,\r\nFieldLeft=100,\r\n");
    }

    std::unique_ptr<frmNoticeSetting> open(const QString& section)
    {
        auto f = std::make_unique<frmNoticeSetting>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setSecName(section);
        f->setHeading(section);
        return f;
    }
    static void setCell(QTableWidget* g, int row, int column, const QString& text) { g->item(row, column)->setText(text); }
    static void keypad(QTableWidget* g, int row, int column, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        g->setCurrentCell(row, column);
        QTest::keyClick(g, key, mods | Qt::KeypadModifier);
    }
};

TEST_F(LayoutNoticeSettingTest, ShowsTheSectionAndANewRowBecomesAFourthFieldOfEveryList)
{
    auto f = open("ShareCertificate");
    QTableWidget* page = grid(*f, "VSFlexGrid2");
    QTableWidget* fields = grid(*f, "VSFlexGrid1");
    EXPECT_EQ(cellText(page, 0, 1), "Arial");
    EXPECT_EQ(cellText(page, 2, 1), "10800");
    ASSERT_EQ(fields->rowCount(), 4);
    EXPECT_EQ(cellText(fields, 1, CellName), "Name");
    EXPECT_EQ(cellText(fields, 1, CellEffects), "Underline");
    EXPECT_EQ(f->fieldChoices(), catalogueNames(ShareCertificateFields()));
    EXPECT_FALSE(f->fieldNameTyped());

    const QStringList added{"Nominee", "2000", "1000", "3000", "300", "Arial", "10", "0", "Normal", "Normal"};
    for (int c = 0; c < LayoutCellCount; ++c)
        setCell(fields, 3, c, added[c]);
    EXPECT_EQ(fields->rowCount(), 5);  // a new empty row below
    click(*f, "cmdSave");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    const QList<QStringList> rows = readLayoutFieldRows(layouts(), "ShareCertificate");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[3], added);
    EXPECT_EQ(layouts().GetValue("ShareCertificate", "FieldName"), "Cert_No,Name,Sh_Amt,Nominee,");
    EXPECT_EQ(layouts().GetValue("ShareCertificate", "DirectPrint"), "Y");

    // A cleared field name takes the field out of all ten lists; clearing
    // every name saves empty lists.
    setCell(fields, 0, CellName, "");
    click(*f, "cmdSave");
    EXPECT_EQ(layouts().GetValue("ShareCertificate", "FieldTop"), "1000,1500,2000,");
    for (int r = 0; r < fields->rowCount(); ++r)
        setCell(fields, r, CellName, "");
    click(*f, "cmdSave");
    for (const QString& key : layoutFieldKeys()) {
        EXPECT_TRUE(layouts().HasKey("ShareCertificate", key)) << key.toStdString();
        EXPECT_EQ(layouts().GetValue("ShareCertificate", key), "") << key.toStdString();
    }
}

TEST_F(LayoutNoticeSettingTest, KeypadPlusAndMinusStepTheNumbers)
{
    auto f = open("ShareCertificate");
    QTableWidget* fields = grid(*f, "VSFlexGrid1");
    QTableWidget* page = grid(*f, "VSFlexGrid2");
    struct Case {
        QTableWidget* grid;
        int row;
        int column;
        QString start;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString after;
    };
    const Case cases[] = {
        {fields, 0, CellLeft, "1440", Qt::Key_Plus, Qt::ControlModifier, "1530"},
        {fields, 0, CellLeft, "1440", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "1455"},
        {fields, 0, CellTop, "500", Qt::Key_Minus, {}, "485"},
        {fields, 1, CellFontSize, "72", Qt::Key_Plus, {}, "72"},
        {fields, 2, CellFontSize, "5", Qt::Key_Minus, {}, "5"},
        {fields, 2, CellFontSize, "100", Qt::Key_Plus, {}, "100"},
        {fields, 2, CellFontSize, "100", Qt::Key_Minus, {}, "99"},
        {fields, 0, CellFont, "Arial", Qt::Key_Plus, {}, "Arial"},
        {page, 2, 1, "10800", Qt::Key_Plus, Qt::ControlModifier, "10815"},
        {page, 1, 1, "72", Qt::Key_Plus, {}, "72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        setCell(c.grid, c.row, c.column, c.start);
        keypad(c.grid, c.row, c.column, c.key, c.mods);
        EXPECT_EQ(cellText(c.grid, c.row, c.column), c.after);
    }
}

TEST_F(LayoutNoticeSettingTest, ThePageWidthShowsInInchesWhenTyped)
{
    auto f = open("ShareCertificate");
    QTableWidget* page = grid(*f, "VSFlexGrid2");
    setCell(page, 3, 1, "14400");
    EXPECT_EQ(cellText(page, 3, 2), "10");
    setCell(page, 2, 1, "1080");
    setCell(page, 2, 1, "10800");
    EXPECT_EQ(cellText(page, 2, 2), "7.5");
    keypad(page, 2, 1, Qt::Key_Plus);
    EXPECT_EQ(cellText(page, 2, 1), "10815");
    EXPECT_EQ(cellText(page, 2, 2), "7.5");
}

TEST_F(LayoutNoticeSettingTest, ANewSectionWhileOpenIsReadAfreshAndSavedUnderItsOwnName)
{
    auto f = open("ShareCertificate");
    QTableWidget* fields = grid(*f, "VSFlexGrid1");
    setCell(fields, 0, CellTop, "999");
    f->setSecName("FDCertificate");
    f->setHeading("FD Certificate");
    EXPECT_EQ(f->findChild<QLabel*>("lblSecName")->text(), "FD Certificate");
    ASSERT_EQ(fields->rowCount(), 2);
    EXPECT_EQ(cellText(fields, 0, CellName), "FdRno");
    EXPECT_EQ(f->fieldChoices(), catalogueNames(FdCertificateFields()));
    click(*f, "cmdSave");
    EXPECT_EQ(layouts().GetValue("ShareCertificate", "FieldTop"), "500,1000,1500,");
    EXPECT_EQ(layouts().GetValue("FDCertificate", "FieldTop"), "100,");
    // The unequal lists of the section were saved aligned.
    EXPECT_EQ(layouts().GetValue("FDCertificate", "FieldFontEffects"), ",");

    f->setSecName("Member");
    EXPECT_EQ(f->fieldChoices(), InstalmentDueColumns());
    EXPECT_TRUE(f->fieldNameTyped());
}

TEST_F(LayoutNoticeSettingTest, ValuesTheLayoutFileCannotKeepAreRefusedAndTheFileStaysAsItWas)
{
    struct Case {
        int row;
        int column;
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {0, CellFont, "Arial, Bold", "FieldFont"},
        {1, CellTop, "high", "FieldTop"},
        {1, CellWidth, "-10", "FieldWidth"},
        {2, CellAlignment, "4", "FieldAlignment"},
    };
    const QByteArray before = readFile(kLayouts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs().clear();
        auto f = open("ShareCertificate");
        setCell(grid(*f, "VSFlexGrid1"), c.row, c.column, c.text);
        click(*f, "cmdSave");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains(c.mentions)) << dialogs().messages[0].text.toStdString();
        EXPECT_EQ(readFile(kLayouts), before);
    }
}

TEST_F(LayoutNoticeSettingTest, TheCertificatePrintingSetupOpensTheLayoutOfItsKind)
{
    {
        frmCertPrint printing(session());
        EXPECT_FALSE(printing.findChild<QPushButton*>("cmdSetup")->isEnabled());
    }
    QStringList opened;
    setLayoutSettingsScreen([&](Session&, QWidget*, const QString& section, const QString& heading) -> QWidget* {
        opened << section + "/" + heading;
        return nullptr;
    });
    {
        frmCertPrint printing(session());
        EXPECT_TRUE(printing.findChild<QPushButton*>("cmdSetup")->isEnabled());
        for (const char* kind : {"Share", "FD", "CS"}) {
            printing.setCertType(kind);
            click(printing, "cmdSetup");
        }
    }
    setLayoutSettingsScreen({});
    EXPECT_EQ(opened, QStringList({"ShareCertificate/Share Certificate", "FDCertificate/FD Certificate",
                                   "CSCertificate/CS Certificate"}));
}

} // namespace
