#include "registers/LayoutFixture.h"

#include "printing/DefaultReportLayouts.h"
#include "registers/layouts/FieldCatalogue.h"
#include "registers/layouts/QtRuler.h"
#include "registers/layouts/frmDesigner.h"
#include "shares/Certificates.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

using namespace kovira;
using namespace kovira::test;

namespace {

const QString kLayouts = QStringLiteral("Cust_Rept_INI.INI");

class LayoutDesignerTest : public LayoutTest {
protected:
    void SetUp() override
    {
        writeFile(kLayouts, "[GENERAL]\r\nSetupType=Receipt,ShareCertificate\r\n"
                            "[Receipt]\r\nTotalField=10\r\nReportHeight=4000\r\nReportWidth=9000\r\n"
                            "ReportTop=100\r\nReportLeft=50\r\nReportFont=Arial\r\nReportFontSize=10\r\n"
                            "DirectPrint=N\r\n");
    }

    std::unique_ptr<FrmDesigner> open()
    {
        auto f = std::make_unique<FrmDesigner>(session());
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        return f;
    }

    static void enterInto(QTableWidget* g, int column, const QString& text)
    {
        g->setCurrentCell(0, column);
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(g, Qt::Key_Backspace);
        QTest::keyClicks(g, text);
        QTest::keyClick(g, Qt::Key_Return);
    }
};

TEST_F(LayoutDesignerTest, OffersEverySetupTypeAndTheCatalogueOfEach)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), "Pri-Printed Forms") << "the caption of the menu item that opens it";
    EXPECT_EQ(f->setupTypes(), QStringList({"Receipt", "ShareCertificate"}));
    EXPECT_EQ(f->findChild<QComboBox*>("cboSetupType")->count(), 2);
    EXPECT_FALSE(f->findChild<QWidget*>("Picture1")->isVisibleTo(f.get()));

    f->chooseSetupType("Receipt");
    EXPECT_TRUE(f->findChild<QWidget*>("Picture1")->isVisibleTo(f.get()));
    const QStringList receipt = f->catalogue();
    const qsizetype oName2 = receipt.indexOf("OName2");
    ASSERT_EQ(oName2, 7);
    EXPECT_EQ(receipt.indexOf("TotalAmt"), oName2 + 31);
    EXPECT_EQ(receipt.mid(oName2 + 1, 3), QStringList({"AcNo1", "Amt1", "Desc1"}));
    EXPECT_EQ(receipt.mid(oName2 + 28, 3), QStringList({"AcNo10", "Amt10", "Desc10"}));

    const clsINI file = layouts();
    struct Case {
        const char* type;
        QStringList names;
    };
    const Case cases[] = {
        {"ShareCertificate", catalogueNames(ShareCertificateFields())},
        {"FDCertificate", catalogueNames(FdCertificateFields())},
        {"CSCertificate", catalogueNames(CsCertificateFields())},
        {"Jamin 1", InstalmentDueColumns()},
        {"sharecertificate", receipt},
        {"Receipt1", receipt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(catalogueNames(BuildFieldCatalogue(file, c.type)), c.names);
    }
    EXPECT_EQ(InstalmentDueColumns().size(), 37);

    // Chosen again, the catalogue is built afresh: no field twice.
    f->chooseSetupType("ShareCertificate");
    f->chooseSetupType("ShareCertificate");
    EXPECT_EQ(f->catalogue(), catalogueNames(ShareCertificateFields()));
}

TEST_F(LayoutDesignerTest, ALayoutSavedAndLoadedKeepsItsTenListsAligned)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    ASSERT_TRUE(f->AddField("RecNo", 7000, 250));
    ASSERT_TRUE(f->AddField("Name", 1200, 600));
    ASSERT_TRUE(f->AddField("TotalAmt", 6000, 3000));
    EXPECT_EQ(f->field(0).font, "Arial");
    EXPECT_EQ(f->field(0).fontSize, 10);

    // Name: italic and underlined, centred, through the field grid's lists.
    f->pickUpField(1, 0, 0);
    f->dropFieldOnPage(1, 1200, 600);
    auto* style = f->findChild<QComboBox*>("cboFStyle");
    style->setCurrentText("Italic");
    emit style->activated(style->currentIndex());
    auto* effects = f->findChild<QComboBox*>("cboFEffects");
    effects->setCurrentText("Underline");
    emit effects->activated(effects->currentIndex());
    auto* alignment = f->findChild<QComboBox*>("cboFAlignment");
    alignment->setCurrentText("Center");
    emit alignment->activated(alignment->currentIndex());
    // TotalAmt: bold, 12 points, 300 twips high, through typed cells.
    f->pickUpField(2, 0, 0);
    f->dropFieldOnPage(2, 6000, 3000);
    QTableWidget* fieldGrid = grid(*f, "MSFlexGrid2");
    enterInto(fieldGrid, 3, "12");
    enterInto(fieldGrid, 5, "300");
    fieldGrid->setCurrentCell(0, 2);
    style->setCurrentText("Bold");
    emit style->activated(style->currentIndex());

    click(*f, "cmdSave");
    EXPECT_TRUE(dialogs().messages.isEmpty());
    const clsINI file = layouts();
    EXPECT_EQ(file.GetValue("Receipt", "FieldName"), "RecNo,Name,TotalAmt,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldTop"), "250,600,3000,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldLeft"), "7000,1200,6000,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldHeight"), "280,280,300,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldFontSize"), "10,10,12,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldAlignment"), "0,2,0,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldFontStyle"), "Normal,Italic,Bold,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldFontEffects"), "Normal,Underline,Normal,");
    EXPECT_EQ(file.GetValue("Receipt", "ReportHeight"), "4000");
    // The printer's own keys stay.
    EXPECT_EQ(file.GetValue("Receipt", "ReportTop"), "100");
    EXPECT_EQ(file.GetValue("Receipt", "TotalField"), "10");

    auto again = open();
    again->chooseSetupType("Receipt");
    ASSERT_EQ(again->fieldCount(), 3);
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(again->field(b), f->field(b)) << b;
    EXPECT_TRUE(again->field(1).italic);
    EXPECT_FALSE(again->field(1).bold);
    EXPECT_TRUE(again->field(1).underline);
    EXPECT_FALSE(again->field(1).strikeOut);
}

TEST_F(LayoutDesignerTest, BothEffectsAreSavedAsStrikethruAndComeBackSo)
{
    LayoutField both;
    both.name = "Name";
    both.underline = both.strikeOut = true;
    const QStringList row = layoutFieldRow(both);
    EXPECT_EQ(row[CellEffects], "Strikethru");
    const LayoutField back = layoutFieldFromRow(row, LayoutField{});
    EXPECT_TRUE(back.strikeOut);
    EXPECT_FALSE(back.underline);
}

TEST_F(LayoutDesignerTest, UnequalListsLoadWithoutLosingAField)
{
    writeFile(kLayouts, "[GENERAL]\r\nSetupType=Receipt,\r\n"
                        "[Receipt]\r\nTotalField=10\r\nReportHeight=4000\r\nReportFont=Arial\r\n"
                        "FieldName=RecNo,Name,Name,Balance\r\nFieldLeft=100,\r\nFieldTop=50,60,70,80,\r\n");
    auto f = open();
    f->chooseSetupType("Receipt");
    // The last name lacks its comma, one is placed twice and one is no
    // field of the receipt: all four are kept.
    ASSERT_EQ(f->fieldCount(), 4);
    EXPECT_EQ(f->field(0).left, 100);
    EXPECT_EQ(f->field(1).left, 0);
    EXPECT_EQ(f->field(3).name, "Balance");
    EXPECT_EQ(f->field(3).top, 80);
    click(*f, "cmdSave");
    const clsINI file = layouts();
    EXPECT_EQ(file.GetValue("Receipt", "FieldName"), "RecNo,Name,Name,Balance,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldLeft"), "100,0,0,0,");
    EXPECT_EQ(file.GetValue("Receipt", "FieldFont"), "Arial,Arial,Arial,Arial,");
}

// What the save refuses is refused when read: an infinite width, a position
// past the printer's range that would be written back changed.
TEST_F(LayoutDesignerTest, AFieldTheSaveWouldRefuseIsRefusedWhenRead)
{
    for (const char* line : {"FieldWidth=1e400,-5,\r\n", "FieldLeft=2099999199999999999999,\r\n"}) {
        dialogs().clear();
        writeFile(kLayouts, QByteArray("[GENERAL]\r\nSetupType=Receipt,\r\n[Receipt]\r\nTotalField=10\r\n"
                                       "ReportHeight=4000\r\nFieldName=A,B,\r\nFieldTop=1,2,\r\n")
                                + line);
        const QByteArray before = readFile(kLayouts);
        auto f = open();
        f->chooseSetupType("Receipt");
        EXPECT_EQ(f->fieldCount(), 0) << line;
        ASSERT_EQ(dialogs().errors.size(), 1) << line;
        EXPECT_TRUE(dialogs().errors[0].description.startsWith("The layout \"Receipt\" of Cust_Rept_INI.INI cannot "
                                                               "be shown:"))
            << dialogs().errors[0].description.toStdString();
        EXPECT_EQ(readFile(kLayouts), before) << line;
    }
}

TEST_F(LayoutDesignerTest, BoxNumbersStayWithoutGapsAndThePreviewShowsEachInItsTextBox)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    f->AddField("RecNo", 100, 100);
    f->AddField("Name", 200, 500);
    f->RemoveField(0);
    f->AddField("Mno", 300, 900);
    ASSERT_EQ(f->fieldCount(), 2);
    EXPECT_EQ(f->fieldTag(0), "lblFieldsP0");
    EXPECT_EQ(f->fieldTag(1), "lblFieldsP1");
    EXPECT_EQ(f->field(0).name, "Name");

    click(*f, "cmdPreview");
    ASSERT_EQ(dialogs().previews.size(), 1);
    const ReportDocument& page = dialogs().previews[0];
    ASSERT_EQ(page.all("Text1").size(), 1);
    EXPECT_EQ(page.texts("Text1"), QStringList({"Name"}));
    EXPECT_EQ(page.texts("Text2"), QStringList({"Mno"}));
    EXPECT_TRUE(page.all("Text3").isEmpty());
    // At the field's place plus the section's margins; not saved, shown all the same.
    EXPECT_EQ(page.all("Text2")[0].rect, QRect(350, 1000, 1440, 280));
    EXPECT_TRUE(layouts().GetValue("Receipt", "FieldName").isEmpty());
}

TEST_F(LayoutDesignerTest, AFiftySixthFieldIsRefused)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    for (int i = 0; i < 55; ++i)
        ASSERT_TRUE(f->AddField("Name", 0, i * 10));
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_FALSE(f->AddField("Mno", 0, 0));
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("55"));
    EXPECT_EQ(f->fieldCount(), 55);
}

TEST_F(LayoutDesignerTest, KeysOnThePageNudgeTheSelectedBoxAndWalkTheSelection)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    f->AddField("RecNo", 100, 100);
    f->AddField("Name", 200, 500);
    f->AddField("Mno", 300, 900);
    QWidget* sheet = f->findChild<QWidget*>("PicRpt");
    f->pickUpField(2, 40, 20);
    EXPECT_EQ(f->SelectedIndex(), 2);

    QTest::keyClick(sheet, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f->field(2).left, 310);
    QTest::keyClick(sheet, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f->field(2).top, 890);
    EXPECT_EQ(cellText(grid(*f, "MSFlexGrid2"), 0, 8), "310");
    // Right on the last box selects box 0; Left on box 0 the last.
    QTest::keyClick(sheet, Qt::Key_Right);
    EXPECT_EQ(f->SelectedIndex(), 0);
    QTest::keyClick(sheet, Qt::Key_Left);
    EXPECT_EQ(f->SelectedIndex(), 2);
    // Ctrl with Shift walks instead of moving.
    QTest::keyClick(sheet, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f->SelectedIndex(), 0);
    EXPECT_EQ(f->field(0).left, 100);
    QTest::keyClick(sheet, Qt::Key_Down);
    EXPECT_EQ(f->SelectedIndex(), 0);
    EXPECT_EQ(cellText(grid(*f, "MSFlexGrid2"), 0, 8), "100");
    EXPECT_EQ(f->fieldBox(0)->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(LayoutDesignerTest, AFieldDraggedFromTheListLandsUnderThePointerAndOffThePageGoesAway)
{
    auto f = open();
    f->resize(1200, 800);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->chooseSetupType("Receipt");
    auto* recNo = f->findChild<QLabel*>("lblFields0");
    ASSERT_NE(recNo, nullptr);
    ASSERT_EQ(recNo->text(), "RecNo");
    QWidget* sheet = f->findChild<QWidget*>("PicRpt");
    const QPoint onSheet = recNo->mapFromGlobal(sheet->mapToGlobal(QPoint(20, 10)));
    QTest::mousePress(recNo, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(recNo, onSheet);
    QTest::mouseRelease(recNo, Qt::LeftButton, {}, onSheet);
    ASSERT_EQ(f->fieldCount(), 1);
    EXPECT_EQ(f->field(0).left, 300);
    EXPECT_EQ(f->field(0).top, 150);
    EXPECT_TRUE(f->horizontalRuler()->marks().contains(300));

    // A click on the box without moving leaves it where it was.
    QLabel* box = f->fieldBox(0);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->field(0).left, 300);
    // Dropped beside the page, on the page area, it is taken off.
    QWidget* area = f->findChild<QWidget*>("Picture1");
    const QPoint beside = box->mapFromGlobal(area->mapToGlobal(QPoint(3, 3)));
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(box, Qt::LeftButton, {}, beside);
    EXPECT_EQ(f->fieldCount(), 0);
}

TEST_F(LayoutDesignerTest, SizesThePageOrABoxCannotTakeAreRefusedAndTheOldValueKept)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    f->AddField("Name", 100, 100);
    f->pickUpField(0, 0, 0);
    QTableWidget* page = grid(*f, "MSFlexGrid1");
    QTableWidget* fields = grid(*f, "MSFlexGrid2");

    enterInto(page, 1, "5000");
    EXPECT_EQ(f->pageHeight(), 5000);
    enterInto(page, 2, "40000");
    EXPECT_EQ(f->pageWidth(), 9000);
    EXPECT_EQ(cellText(page, 0, 2), "9000");
    enterInto(page, 1, "-5");
    EXPECT_EQ(f->pageHeight(), 5000);
    EXPECT_EQ(dialogs().messages.size(), 2);

    enterInto(fields, 6, "-100");
    EXPECT_EQ(f->field(0).width, 1440);
    enterInto(fields, 5, "33000");
    EXPECT_EQ(f->field(0).height, 280);
    EXPECT_EQ(cellText(fields, 0, 5), "280");
    enterInto(fields, 3, "0");
    EXPECT_EQ(f->field(0).fontSize, 10);
    EXPECT_EQ(dialogs().messages.size(), 5);
    // An empty height falls back to 375; letters after a number are ignored.
    enterInto(fields, 5, "");
    EXPECT_EQ(f->field(0).height, 375);
    enterInto(fields, 8, "12ab");
    EXPECT_EQ(f->field(0).left, 12);
    EXPECT_EQ(dialogs().messages.size(), 5);
}

TEST_F(LayoutDesignerTest, SaveWithoutASetupTypeIsRefusedAndThePreviewShowsAnEmptyPage)
{
    const QByteArray before = readFile(kLayouts);
    auto f = open();
    click(*f, "cmdSave");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("setup type"));
    EXPECT_EQ(readFile(kLayouts), before);
    // The preview shows the empty page: no field is placed without a type.
    click(*f, "cmdPreview");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_TRUE(dialogs().previews[0].all("Text1").isEmpty());
    EXPECT_EQ(dialogs().messages.size(), 1);
}

} // namespace

namespace {

TEST_F(LayoutDesignerTest, TheScrollBarsPanThePageWithItsRulersAndFitItsSize)
{
    auto f = open();
    f->chooseSetupType("Receipt");
    auto* across = f->findChild<QScrollBar*>("HSBR");
    auto* down = f->findChild<QScrollBar*>("VSBR");
    QWidget* sheet = f->findChild<QWidget*>("PicRpt");
    EXPECT_EQ(across->maximum(), 9000);
    EXPECT_EQ(down->maximum(), 4000);
    EXPECT_EQ(sheet->pos(), QPoint(17, 17));
    across->setValue(255);
    down->setValue(555);
    EXPECT_EQ(sheet->pos(), QPoint(0, -20));
    EXPECT_EQ(f->horizontalRuler()->x(), 0);
    EXPECT_EQ(f->verticalRuler()->y(), -20);

    QTableWidget* page = grid(*f, "MSFlexGrid1");
    page->setCurrentCell(0, 2);
    QTest::keyClicks(page, "12000");
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(across->maximum(), 12000);
    EXPECT_EQ(f->horizontalRuler()->width(), 800);
    EXPECT_EQ(f->horizontalRuler()->lengthTwips(), 12000);
}

} // namespace

namespace {

TEST(LayoutDesignerDefaults, AFirstStartOffersTheReceiptAndTheCertificates)
{
    TestSession ts;
    writeDefaultReportLayouts(ts.folder());
    FrmDesigner f(ts.session);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(f.setupTypes(), QStringList({"Receipt", "ShareCertificate", "FDCertificate", "CSCertificate"}));
}

} // namespace
