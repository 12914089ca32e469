#include "platform/Errors.h"
#include "printing/runtime/QtReportPreview.h"
#include "printing/runtime/ReportPainter.h"
#include "printing/runtime/ReportRenderer.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

// A list of 30 accounts: title and page number at the top of every page, one
// 1000-twip row per account, a footer line on every page and a total at the end.
struct ListReport {
    ReportDesign design{QStringLiteral("rptList")};
    ReportRows rows;

    ListReport()
    {
        design.pageHeader.height = 500;
        design.pageHeader.add(reportLabel("lblTitle", 0, 0, 5000, 300, "Accounts"));
        design.pageHeader.add(reportLabel("lblPage", 6000, 0, 2000, 300, "Page %p of %P"));
        design.detail.height = 1000;
        design.detail.add(reportTextBox("txtAcNo", 100, 50, 1000, 285, "AcNo"));
        ReportControl amount = reportTextBox("txtAmt", 2000, 50, 1500, 285, "Amt", {}, ReportAlign::Right);
        amount.format = "0.00";
        design.detail.add(amount);
        ReportControl hidden = reportTextBox("txtHidden", 0, 0, 100, 100, "NoSuchField");
        hidden.visible = false;
        design.detail.add(hidden);
        design.pageFooter.height = 300;
        design.pageFooter.add(reportLine("linFoot", 0, 0, 9000, 0));
        design.reportFooter.height = 600;
        design.reportFooter.add(reportLabel("lblEnd", 0, 100, 3000, 285, "End of list"));

        rows.addField("AcNo", FieldType::Text, 6);
        rows.addField("Amt", FieldType::Number);
        for (int i = 1; i <= 30; ++i) {
            const int r = rows.addRow();
            rows.setValue(r, "AcNo", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            rows.setValue(r, "Amt", i * 100.5);
        }
    }
};

TEST(ReportRendererTest, BandsRepeatPerPageAndRowsFlowOntoNewPages)
{
    ListReport report;
    const ReportDocument doc = renderReport(report.design, report.rows);

    // Body: from 720 + 500 to 16838 - 720 - 300, i.e. 14 rows of 1000 twips a page.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].all("txtAcNo").size(), 14);
    EXPECT_EQ(doc.pages[1].all("txtAcNo").size(), 14);
    EXPECT_EQ(doc.pages[2].all("txtAcNo").size(), 2);
    EXPECT_EQ(doc.texts("lblPage"), QStringList({"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
    EXPECT_EQ(doc.all("linFoot").size(), 3);
    EXPECT_EQ(doc.all("lblEnd").size(), 1);
    EXPECT_TRUE(doc.all("txtHidden").isEmpty());

    const ReportItem first = doc.pages[0].all("txtAcNo").first();
    EXPECT_EQ(first.rect, QRect(720 + 100, 720 + 500 + 50, 1000, 285));
    EXPECT_EQ(first.text, "000001");
    EXPECT_EQ(first.row, 0);
    EXPECT_EQ(doc.pages[0].all("txtAmt")[1].text, "201.00");
    EXPECT_EQ(doc.pages[0].find("linFoot")->rect.top(), 16838 - 720 - 300);
    // The report footer follows the last row.
    EXPECT_EQ(doc.pages[2].find("lblEnd")->rect.top(), 720 + 500 + 2 * 1000 + 100);
}

TEST(ReportRendererTest, PageBreakMarksAndGroupsShapeThePages)
{
    ReportDesign design("rptGroups");
    design.detail.height = 300;
    design.detail.add(reportTextBox("txtName", 0, 0, 2000, 285, "Name"));
    ReportGroup group;
    group.field = "Kind";
    group.header = ReportSection("GroupHeader1", SectionKind::GroupHeader);
    group.header.height = 300;
    group.header.add(reportTextBox("txtKind", 0, 0, 2000, 285, "Kind"));
    group.footer = ReportSection("GroupFooter1", SectionKind::GroupFooter);
    group.footer.height = 300;
    group.footer.add(reportLabel("lblEndKind", 0, 0, 2000, 285, "--"));
    design.groups << group;

    ReportRows rows;
    rows.addField("Kind");
    rows.addField("Name");
    for (const auto& [kind, name] : {std::pair{"LOAN", "A"}, {"LOAN", "B"}, {"SAVE", "C"}}) {
        const int r = rows.addRow();
        rows.setValue(r, "Kind", kind);
        rows.setValue(r, "Name", name);
    }
    rows.setPageBreakAfter(0);

    const ReportDocument doc = renderReport(design, rows);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].all("txtName").size(), 1);
    EXPECT_EQ(doc.texts("txtKind"), QStringList({"LOAN", "SAVE"}));
    EXPECT_EQ(doc.all("lblEndKind").size(), 2);
    // On page 2: row B, the LOAN footer, the SAVE header and row C, in that order.
    const ReportPage& p2 = doc.pages[1];
    EXPECT_LT(p2.find("txtName")->rect.top(), p2.find("lblEndKind")->rect.top());
    EXPECT_LT(p2.find("lblEndKind")->rect.top(), p2.find("txtKind")->rect.top());
}

TEST(ReportRendererTest, EmptyRowsGiveOnePageWithoutDetailAndAMissingFieldIsNamed)
{
    ListReport report;
    ReportRows none;
    none.addField("AcNo");
    none.addField("Amt", FieldType::Number);
    const ReportDocument doc = renderReport(report.design, none);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.all("txtAcNo").isEmpty());
    EXPECT_EQ(doc.texts("lblPage"), QStringList({"Page 1 of 1"}));

    report.design.control("txtAmt").dataField = "Balance";
    try {
        renderReport(report.design, report.rows);
        FAIL() << "a box bound to a missing field must fail";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("Balance")) << e.description().toStdString();
    }
}

TEST(ReportRendererTest, PicturesFormatNumbersAndDates)
{
    struct Case {
        QVariant value;
        FieldType type;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {1500.5, FieldType::Number, "0.00", "1500.50"},
        {1234567.891, FieldType::Number, "#,##0.00", "1,234,567.89"},
        {-75.0, FieldType::Number, "0.00", "-75.00"},
        {12.5, FieldType::Number, "", "12.5"},
        {QStringLiteral("2500"), FieldType::Text, "0.00", "2500.00"},
        {QStringLiteral("Ramesh"), FieldType::Text, "0.00", "Ramesh"},
        {QDate(2024, 4, 1), FieldType::Date, "dd/mm/yyyy", "01/04/2024"},
        {QDate(2024, 4, 1), FieldType::Date, "", "01/04/2024"},
        {QStringLiteral("2024-12-31"), FieldType::Date, "dd-mm-yyyy", "31-12-2024"},
        {QVariant(), FieldType::Number, "0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatReportValue(c.value, c.type, c.format), c.expected) << c.expected;
}

int pdfPageCount(const QString& path)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (!pdfinfo.isEmpty()) {
        QProcess p;
        p.start(pdfinfo, {path});
        p.waitForFinished(30000);
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromLatin1(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // Without the poppler tools: count the page objects.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST(ReportRendererTest, TextsStayOnThePaperAndInsideTheirBoxes)
{
    ReportDesign design(QStringLiteral("rptTitle"));
    design.pageHeader.height = 1000;
    // A centred title whose box runs off both edges of the paper.
    ReportFont big;
    big.name = QStringLiteral("Arial");
    big.size = 18;
    design.pageHeader.add(reportLabel("lblHead1", -2000, 0, 16000, 400,
                                      "Shree Example Taluka Employees Co-operative Credit Society Ltd., Anand", big,
                                      ReportAlign::Center));
    design.detail.height = 300;
    design.detail.add(reportTextBox("txtAmt", 8000, 0, 700, 285, "Amt", {}, ReportAlign::Right));
    design.detail.add(reportTextBox("txtName", 100, 0, 900, 285, "Name"));
    ReportRows rows;
    rows.addField("Amt", FieldType::Text);
    rows.addField("Name", FieldType::Text);
    const int r = rows.addRow();
    rows.setValue(r, "Amt", "123456.78");
    rows.setValue(r, "Name", "Ramesh Patel");

    const ReportDocument doc = renderReport(design, rows);
    const ReportPage& page = doc.pages.first();
    const ReportItem* title = page.find("lblHead1");
    EXPECT_GE(title->rect.left(), 0);
    EXPECT_LE(title->rect.right(), doc.paperWidth);
    EXPECT_EQ(title->rect.left(), doc.paperWidth - 1 - title->rect.right()) << "centred on the page";
    EXPECT_LT(title->font.size, 18);
    for (const char* name : {"lblHead1", "txtAmt", "txtName"}) {
        const ReportItem* item = page.find(name);
        EXPECT_LE(reportTextWidth(item->font, item->text), item->rect.width()) << name;
    }
    EXPECT_EQ(page.find("txtAmt")->text, "123456.78");

    // An amount that no size fits refuses the report rather than lose a digit.
    design.detail.control("txtAmt").width = 60;
    EXPECT_THROW(renderReport(design, rows), KoviraError);
    // A name that no size fits is printed at the smallest size, cut at its box.
    design.detail.control("txtAmt").width = 700;
    design.detail.control("txtName").width = 60;
    EXPECT_NO_THROW(renderReport(design, rows));
}

TEST(ReportDesignTest, ATableOfControlsFillsOnlyItsDesignInTheTablesOrder)
{
    const ReportFont bold{QStringLiteral("Arial"), 10, true};
    const DesignControl rows[] = {
        {"rptA", SectionKind::PageHeader, ControlKind::Label, "lblTitle", 10, 20, 300, 40, "Title", ReportAlign::Center,
         bold, true},
        {"rptB", SectionKind::PageHeader, ControlKind::Label, "lblOther", 0, 0, 100, 40, "Other", ReportAlign::Left},
        {"rptA", SectionKind::Detail, ControlKind::TextBox, "txtName", 0, 0, 500, 40, "Name", ReportAlign::Right},
        {"rptA", SectionKind::PageHeader, ControlKind::Line, "Line1", 0, 60, 900, 0, "", ReportAlign::Left},
    };
    ReportDesign d(QStringLiteral("rptA"));
    addDesignControls(d, rows);

    ASSERT_EQ(d.pageHeader.count(), 2);
    EXPECT_EQ(d.pageHeader.at(1).name, "lblTitle");
    EXPECT_EQ(d.pageHeader.at(2).name, "Line1");
    EXPECT_EQ(d.findControl("lblOther"), nullptr);
    const ReportControl& title = d.control("lblTitle");
    EXPECT_EQ(title.caption, "Title");
    EXPECT_EQ(title.font, bold);
    EXPECT_TRUE(title.canGrow);
    EXPECT_EQ(title.alignment, ReportAlign::Center);
    const ReportControl& name = d.control("txtName");
    EXPECT_EQ(name.kind, ControlKind::TextBox);
    EXPECT_EQ(name.dataField, "Name");
    EXPECT_TRUE(name.caption.isEmpty());
    EXPECT_EQ(name.font, ReportFont());
    EXPECT_FALSE(name.canGrow);
    const ReportControl& line = d.control("Line1");
    EXPECT_EQ(line.kind, ControlKind::Line);
    EXPECT_EQ(QRect(line.left, line.top, line.width, line.height), QRect(0, 60, 900, 0));

    // A group band is built in code: a table that names one is refused.
    const DesignControl grouped[] = {
        {"rptA", SectionKind::GroupHeader, ControlKind::Label, "lblGroup", 0, 0, 100, 40, "", ReportAlign::Left}};
    EXPECT_THROW(addDesignControls(d, grouped), KoviraError);
}

TEST(ReportPdfTest, WritesEveryPageAndDrawsOnIt)
{
    QTemporaryDir dir;
    ListReport report;
    const ReportDocument doc = renderReport(report.design, report.rows);
    const QString path = dir.filePath("list.pdf");
    writeReportPdf(doc, path);
    EXPECT_EQ(pdfPageCount(path), 3);

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed; the drawing was not looked at";
    QProcess p;
    p.start(pdftoppm, {"-r", "30", "-f", "1", "-l", "1", "-png", path, dir.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(double(page.width()) / page.height(), 11906.0 / 16838.0, 0.01);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 50);
}

TEST(ReportPdfTest, AFolderThatDoesNotExistIsRefused)
{
    ListReport report;
    const ReportDocument doc = renderReport(report.design, report.rows);
    EXPECT_THROW(writeReportPdf(doc, "/nonexistent-folder/x/list.pdf"), KoviraError);
}

TEST(ReportPreviewTest, NavigatesZoomsAndExportsThroughTheDialogs)
{
    QTemporaryDir dir;
    ListReport report;
    const ReportDocument doc = renderReport(report.design, report.rows);
    test::ScriptedDialogs dialogs;
    QtReportPreview preview(doc, dialogs);
    auto* label = preview.findChild<QLabel*>("lblPage");
    auto* next = preview.findChild<QPushButton*>("cmdNext");
    auto* last = preview.findChild<QPushButton*>("cmdLast");
    auto* previous = preview.findChild<QPushButton*>("cmdPrevious");
    auto* zoom = preview.findChild<QComboBox*>("cboZoom");
    ASSERT_TRUE(label && next && last && previous && zoom);

    EXPECT_EQ(label->text(), "Page 1 of 3");
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.currentPage(), 1);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(label->text(), "Page 3 of 3");
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 1);

    zoom->setCurrentIndex(zoom->findText("200%"));
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);

    dialogs.files.enqueue(dir.filePath("exported"));
    QTest::mouseClick(preview.findChild<QPushButton*>("cmdExport"), Qt::LeftButton);
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(pdfPageCount(dir.filePath("exported.pdf")), 3);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(ReportPreviewTest, PageWidthShowsThePageAsWideAsTheWindowLets)
{
    ListReport report;
    const ReportDocument doc = renderReport(report.design, report.rows);
    test::ScriptedDialogs dialogs;
    QtReportPreview preview(doc, dialogs);
    auto* zoom = preview.findChild<QComboBox*>("cboZoom");
    auto* scroll = preview.findChild<QScrollArea*>("scrPages");
    auto* page = preview.findChild<QWidget*>("pageView");
    ASSERT_TRUE(zoom && scroll && page);
    EXPECT_EQ(zoom->currentText(), "Page width");
    // The page's width in the window, from the paper's at the zoom shown.
    const auto paperWidth = [&] { return double(doc.paperWidth) / 1440 * page->logicalDpiX() * preview.zoom(); };
    const auto fits = [&](const char* when) {
        QApplication::processEvents();
        const int room = scroll->viewport()->width();
        SCOPED_TRACE(when);
        // As wide as the room less a margin each side, and no wider: the
        // page never scrolls sideways.
        EXPECT_GT(paperWidth(), room - 60);
        EXPECT_LE(page->width(), room);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    };
    for (const QSize size : {QSize(900, 700), QSize(1024, 740)}) {
        preview.resize(size);
        if (!preview.isVisible()) {
            preview.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        }
        fits("shown");
    }
    zoom->setCurrentIndex(zoom->findText("50%"));
    zoom->setCurrentIndex(zoom->findText("Page width"));
    fits("chosen again");
    preview.resize(700, 600);
    fits("made smaller");
}

TEST(ReportPreviewTest, TheWindowIsTitledWithTheReportsOrTheScreensCaption)
{
    // A screen in the work area asks for a report whose document carries
    // only its design's name.
    QMdiArea area;
    area.resize(800, 600);
    auto* screen = new QWidget;
    screen->setWindowTitle("Day Book");
    auto* field = new QLineEdit(screen);
    (new QVBoxLayout(screen))->addWidget(field);
    area.addSubWindow(screen)->setWindowTitle("Day Book");
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    field->setFocus();
    QApplication::processEvents();

    ReportDocument doc;
    for (const char* design : {"rptDayBook", "Kovira - rptBankSlip (DataReport)", ""}) {
        doc.title = design;
        EXPECT_EQ(previewTitle(doc), "Day Book") << design;
    }
    doc.title = "Dividand Register";
    EXPECT_EQ(previewTitle(doc), "Dividand Register");
    test::ScriptedDialogs dialogs;
    QtReportPreview preview(doc, dialogs);
    EXPECT_EQ(preview.windowTitle(), "Dividand Register");
}

TEST(ReportPainterTest, ATextWiderOnTheDeviceThanInItsBoxIsPrintedSmallerNotCut)
{
    // A box of four inches at 96 dots to the inch, and a text that the
    // device draws far wider than the box (as a screen's glyphs come out at
    // a small zoom): it is drawn whole inside the box, with room at both ends.
    ReportPage page;
    ReportItem item;
    item.kind = ItemKind::Text;
    item.name = "lblCName";
    item.rect = QRect(1440, 1440, 4 * 1440, 600);
    item.font.name = "Arial";
    item.font.size = 18;
    item.alignment = ReportAlign::Center;
    item.text = QString(60, QLatin1Char('W'));
    page.items.append(item);
    QImage image(8 * 96, 4 * 96, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintReportPage(painter, page, 96);
    }
    const auto inked = [&](int x) {
        for (int y = 96; y < 96 + 40; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int ink = 0;
    for (int x = 96; x < 96 + 384; ++x)
        ink += inked(x);
    EXPECT_GT(ink, 100) << "the text is there";
    for (const int x : {96, 97, 96 + 383, 96 + 382})
        EXPECT_FALSE(inked(x)) << "no letter runs into the box's edge at " << x;
}

} // namespace
