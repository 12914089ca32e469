#include "platform/Errors.h"
#include "printing/RunIniReport.h"
#include "support/TestSession.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

using Row = QStringList;

// Four members' balances: a serial column, a name (wide) and a summed amount.
ReportRows fourBalances(const QList<double>& amounts = {100, 200, 300, 400.5})
{
    ReportRows rows;
    rows.addField("MySrNo", FieldType::Number, 8);
    rows.addField("Name", FieldType::Text, 50);
    rows.addField("Amt", FieldType::Number, 8);
    const QStringList names{"Asha", "Bina", "Chetan", "Dev", "Esha", "Farid"};
    for (int i = 0; i < amounts.size(); ++i) {
        const int r = rows.addRow();
        rows.setValue(r, "MySrNo", 0);
        rows.setValue(r, "Name", names[i]);
        rows.setValue(r, "Amt", amounts[i]);
    }
    return rows;
}

ReportLayout balanceLayout(int footerStyle, int rowsPerPage = 2)
{
    ReportLayout layout;
    layout.section = "optTest";
    layout.summed = {false, false, true};
    layout.rowsPerPage = rowsPerPage;
    layout.footerStyle = footerStyle;
    layout.dividerStyle = ".";
    return layout;
}

ReportGeneral generalTexts()
{
    ReportGeneral g;
    g.BCF = "C/F";
    g.BBF = "B/F";
    g.SeeBack = "See back";
    g.TOT = "Total";
    g.GTOT = "G.Total";
    return g;
}

QList<Row> texts(const ReportRows& rows)
{
    QList<Row> list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list << rows.rowTexts(r);
    return list;
}

const Row blank{"", "", ""};

TEST(FillReportRowsTest, RunningSumsCarryForwardWithFooterStyle2)
{
    const ReportRows work = FillReportRows(fourBalances(), balanceLayout(2), generalTexts());
    const QList<Row> expected{
        blank,
        {"1", "Asha", "100.00"},   {"2", "Bina", "200.00"},
        blank,                     {"", "C/F", "300.00"},  {"", "B/F", "300.00"},
        {"3", "Chetan", "300.00"}, {"4", "Dev", "400.50"},
        blank,                     {"", "C/F", "1000.50"}, {"", "B/F", "1000.50"},
        blank,                     {"", "Total", "1000.50"},
        {"", "Tot.Record : 4", ""},
    };
    EXPECT_EQ(texts(work), expected);
    // Each foot line ends its page.
    for (int r = 0; r < work.rowCount(); ++r)
        EXPECT_EQ(work.pageBreakAfter(r), r == 4 || r == 9) << r;
    // Text columns 5 wider than the source.
    EXPECT_EQ(work.field(0).size, 13);
    EXPECT_EQ(work.field(1).size, 55);
    EXPECT_EQ(work.field(1).type, FieldType::Text);
}

TEST(FillReportRowsTest, ACallersNumberColumnsOfNoSizeAreNarrowAndKeepTheirSums)
{
    // Rows a screen built without sizes: the numbers are still narrow columns
    // that carry their sums forward; the text of no size is the wide one.
    ReportRows source;
    source.addField("MySrNo", FieldType::Number);
    source.addField("Name", FieldType::Text);
    source.addField("Amt", FieldType::Number);
    source.addField("OpDate", FieldType::Date);
    for (const double amount : {100.0, 200.0, 300.0}) {
        const int r = source.addRow();
        source.setValue(r, "Name", "Asha");
        source.setValue(r, "Amt", amount);
    }
    ReportLayout layout = balanceLayout(2);
    layout.summed = {false, false, true, false};
    const ReportRows work = FillReportRows(source, layout, generalTexts());
    EXPECT_EQ(work.rowTexts(4), Row({"", "C/F", "300.00", ""}));
    EXPECT_EQ(work.rowTexts(5), Row({"", "B/F", "300.00", ""}));
    EXPECT_EQ(work.rowTexts(8), Row({"", "Total", "600.00", ""}));
    EXPECT_EQ(work.field(0).size, 13);
    EXPECT_EQ(work.field(1).size, 0);
    EXPECT_EQ(work.field(3).size, 13);
}

TEST(FillReportRowsTest, TheCallersOwnLinesPrintAsTheyStandOutsideSerialsSumsAndCount)
{
    // A group's heading and total written by the caller among its rows.
    ReportRows source = fourBalances({100, 200});
    const int total = source.addRow();
    source.setOwnLine(total);
    source.setValue(total, "Name", "Group");
    source.setValue(total, "Amt", 300.0);
    const int last = source.addRow();
    source.setValue(last, "Name", "Chetan");
    source.setValue(last, "Amt", 50.0);
    const QList<Row> expected{
        blank,
        {"1", "Asha", "100.00"}, {"2", "Bina", "200.00"}, {"", "Group", "300.00"}, {"3", "Chetan", "50.00"},
        blank,                   {"", "Total", "350.00"},
        {"", "Tot.Record : 3", ""},
    };
    EXPECT_EQ(texts(FillReportRows(source, balanceLayout(2, 45), generalTexts())), expected);
    // Cut to a layout's columns, the marks stay.
    const ReportRows cut = ReportColumnsOf(source, {"Name", "MySrNo"}, "optTest");
    EXPECT_EQ(cut.fieldNames(), QStringList({"Name", "MySrNo"}));
    EXPECT_TRUE(cut.ownLine(2));
    EXPECT_FALSE(cut.ownLine(3));
    EXPECT_THROW(ReportColumnsOf(source, {"Balance"}, "optTest"), KoviraError);
}

TEST(FillReportRowsTest, PageSumsRestartWithFooterStyle1AndStyle0OnlyPointsOverleaf)
{
    const QList<Row> style1{
        blank,
        {"1", "Asha", "100.00"},   {"2", "Bina", "200.00"},
        blank,                     {"", "C/F", "300.00"}, {"", "!", ""},
        {"3", "Chetan", "300.00"}, {"4", "Dev", "400.50"},
        blank,                     {"", "C/F", "700.50"}, {"", "!", ""},
        blank,                     {"", "Total", ""},
        {"", "Tot.Record : 4", ""},
    };
    EXPECT_EQ(texts(FillReportRows(fourBalances(), balanceLayout(1), generalTexts())), style1);

    const QList<Row> style0{
        blank,
        {"1", "Asha", "100.00"},   {"2", "Bina", "200.00"},
        blank,                     {"", "See back", ""}, {"", "!", ""},
        {"3", "Chetan", "300.00"}, {"4", "Dev", "400.50"},
        blank,                     {"", "See back", ""}, {"", "!", ""},
        {"", "Tot.Record : 4", ""},
    };
    EXPECT_EQ(texts(FillReportRows(fourBalances(), balanceLayout(0), generalTexts())), style0);
}

TEST(FillReportRowsTest, EdgesOfValuesSumsAndPages)
{
    // No rows: nothing at all.
    EXPECT_EQ(FillReportRows(fourBalances({}), balanceLayout(2), generalTexts()).rowCount(), 0);

    // Three rows at 10 a page: no page break before the total.
    const ReportRows three = FillReportRows(fourBalances({100, 0, -250}), balanceLayout(2, 10), generalTexts());
    const QList<Row> expected{blank, {"1", "Asha", "100.00"}, {"2", "Bina", ""}, {"3", "Chetan", "-250.00"},
                              blank, {"", "Total", "-150.00"}, {"", "Tot.Record : 3", ""}};
    EXPECT_EQ(texts(three), expected);

    // No rows per page: a page break after every row; a negative running sum
    // keeps its sign and later rows add to it.
    const ReportRows each = FillReportRows(fourBalances({-50, 20}), balanceLayout(2, 0), generalTexts());
    EXPECT_EQ(each.rowTexts(4), Row({"", "B/F", "-50.00"}));
    EXPECT_EQ(each.rowTexts(7), Row({"", "C/F", "-30.00"}));
    EXPECT_EQ(each.rowTexts(8), Row({"", "B/F", "-30.00"}));

    // A number column that is not summed prints whole, halves to even; a
    // summed text column prints as it stands and adds its leading number.
    ReportRows source;
    source.addField("Roi", FieldType::Number, 8);
    source.addField("Remark", FieldType::Text, 40);
    source.addField("Amt", FieldType::Text, 15);
    for (const auto& [roi, amt] : {std::pair{12.5, "1500.5"}, {13.5, "20 Rs"}}) {
        const int r = source.addRow();
        source.setValue(r, "Roi", roi);
        source.setValue(r, "Amt", amt);
    }
    const ReportRows mixed = FillReportRows(source, balanceLayout(2, 50), generalTexts());
    EXPECT_EQ(mixed.rowTexts(1), Row({"12", "", "1500.5"}));
    EXPECT_EQ(mixed.rowTexts(2), Row({"14", "", "20 Rs"}));
    EXPECT_EQ(mixed.rowTexts(4), Row({"", "Total", "1520.50"}));
}

TEST(FillReportRowsTest, GrandTotalAddsTheListedColumnsIntoTheFirst)
{
    ReportRows source = fourBalances({100, 200});
    source.addField("Interest", FieldType::Number, 8);
    source.setValue(0, "Interest", 10.25);
    source.setValue(1, "Interest", 5);
    ReportLayout layout = balanceLayout(2, 10);
    layout.summed = {false, false, true, true};
    layout.grandTotalColumns = {3, 4};
    const ReportRows work = FillReportRows(source, layout, generalTexts());
    EXPECT_EQ(work.rowTexts(work.rowCount() - 2), Row({"", "G.Total", "315.25", ""}));

    // The first listed column wide: the grand total shows nowhere.
    layout.grandTotalColumns = {2, 3};
    const ReportRows nowhere = FillReportRows(source, layout, generalTexts());
    EXPECT_EQ(nowhere.rowTexts(nowhere.rowCount() - 2), Row({"", "G.Total", "", ""}));

    layout.grandTotalColumns = {7};
    EXPECT_THROW(FillReportRows(source, layout, generalTexts()), KoviraError);
    layout.grandTotalColumns = {};
    layout.summed = {false, false};
    EXPECT_THROW(FillReportRows(source, layout, generalTexts()), KoviraError);
}

TEST(FillReportRowsTest, SerialNumbersDoNotStopAt32767)
{
    ReportRows source;
    source.addField("MySrNo", FieldType::Number, 8);
    source.addField("Name", FieldType::Text, 50);
    for (int i = 0; i < 33000; ++i)
        source.addRow();
    ReportLayout layout = balanceLayout(0, 100000);
    layout.summed = {false, false};
    const ReportRows work = FillReportRows(source, layout, generalTexts());
    EXPECT_EQ(work.text(33000, 0), "33000");
    EXPECT_EQ(work.text(work.rowCount() - 1, 1), "Tot.Record : 33000");
}

// Writes a report section into the session's report-layout file.
void writeSection(Session& s, const QString& section, const QList<std::pair<QString, QString>>& keys)
{
    for (const auto& [key, value] : keys)
        ASSERT_TRUE(s.ReptIni.WriteValue(section, key, value));
}

const QList<std::pair<QString, QString>> kGeneral{
    {"lblPageNo", "Page :"}, {"SpaceField", "100"}, {"BCF", "C/F"}, {"BBF", "B/F"}, {"TOT", "Total"},
};

const QList<std::pair<QString, QString>> kBalances{
    {"Fields", "MySrNo=0,d.AcNo,d.Name,d.OpenDate,d.Balance,"},
    {"Orderby", "d.AcNo,"},
    {"Captions", "Sr.^~^A/c No^~^Name^~^Opened^~^Balance^~^"},
    {"Alignment", "1,0,0,0,1,"},
    {"Width", "600,1000,3000,1200,1500,"},
    {"Aggrigate", "0,0,0,0,1,"},
    {"HowManyLine", "2"},
    {"FooterStyle", "2"},
    {"DevidrStyle", "."},
    {"FontName", "Arial"},
    {"FontSize", "9"},
    {"TitleSize", "14"},
    {"LeftMargin", "500"},
    {"TopMargin", "720"},
    {"BottomMargin", "720"},
    {"Degi", "Secretary"},
    {"RptHeading", "Saving balances from ^~^From^~^ to ^~^To^~^"},
};

class RunIniReportTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Database& db = ts->db();
        db.exec(QStringLiteral("CREATE TABLE RptDeposits (AcNo VARCHAR(6), Name VARCHAR(50), OpenDate DATE, "
                               "Balance %1, Kind VARCHAR(4))")
                    .arg(db.doubleType()));
        const QList<QVariantList> rows{
            {"000004", "Dev", QDate(2024, 5, 2), 400.5, "SAVE"},
            {"000001", "Asha D'Souza", QDate(2024, 4, 1), 100.0, "SAVE"},
            {"000003", "Chetan", QDate(2024, 4, 30), 300.0, "SAVE"},
            {"000009", "Loan holder", QDate(2024, 4, 1), 99999.0, "LOAN"},
            {"000002", "Bina", QDate(), 200.0, "SAVE"},
        };
        for (const QVariantList& r : rows)
            db.exec("INSERT INTO RptDeposits (AcNo, Name, OpenDate, Balance, Kind) VALUES (?, ?, ?, ?, ?)", r);
        Session& s = ts->session;
        writeSection(s, "General", kGeneral);
        writeSection(s, "optSavingBal", kBalances);
        s.DividerStyle = "/";
    }

    IniReportRequest balances() const
    {
        IniReportRequest request;
        request.section = "optSavingBal";
        request.fromClause = "RptDeposits d";
        request.whereClause = "d.Kind = ?";
        request.whereParams = {"SAVE"};
        request.criteria.From = QDate(2024, 4, 1);
        request.criteria.To = QDate(2025, 3, 31);
        return request;
    }

    // The texts of one column's cells, page by page.
    static QList<QStringList> column(const ReportDocument& doc, const QString& box)
    {
        QList<QStringList> pages;
        for (const ReportPage& page : doc.pages) {
            QStringList texts;
            for (const ReportItem& item : page.all(box))
                texts << item.text;
            pages << texts;
        }
        return pages;
    }
};

TEST_P(RunIniReportTest, PrintsTheSourceRowsTwoAPageWithCarriedForwardLines)
{
    Session& s = ts->session;
    RunIniReport(s, balances());
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews.first();

    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(column(doc, "Text1"), (QList<QStringList>{{"", "1", "2", "", ""}, {"", "3", "4", "", ""},
                                                        {"", "", "", ""}}));
    EXPECT_EQ(column(doc, "Text2"), (QList<QStringList>{{"", "000001", "000002", "", ""},
                                                        {"", "000003", "000004", "", ""}, {"", "", "", ""}}));
    EXPECT_EQ(column(doc, "Text3"),
              (QList<QStringList>{{"", "Asha D'Souza", "Bina", "", "C/F"}, {"B/F", "Chetan", "Dev", "", "C/F"},
                                  {"B/F", "", "Total", "Tot.Record : 4"}}));
    EXPECT_EQ(column(doc, "Text4"), (QList<QStringList>{{"", "01/04/2024", "", "", ""},
                                                        {"", "30/04/2024", "02/05/2024", "", ""}, {"", "", "", ""}}));
    EXPECT_EQ(column(doc, "Text5"), (QList<QStringList>{{"", "100.00", "200.00", "", "300.00"},
                                                        {"300.00", "300.00", "400.50", "", "1000.50"},
                                                        {"1000.50", "", "1000.50", ""}}));

    // Page furniture: society, heading, page numbers; the footer once, at the end.
    EXPECT_EQ(doc.texts("lblHead1"), QStringList(3, s.CompName));
    EXPECT_EQ(doc.texts("lblHead2"), QStringList(3, "Saving balances from 01-04-2024 to 31-03-2025"));
    EXPECT_EQ(doc.texts("lblPNo"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(doc.texts("Label3"), QStringList(3, "Name"));
    EXPECT_EQ(doc.texts("lblFootDegi"), QStringList({"Secretary"}));
    EXPECT_EQ(doc.pages[2].all("lblFootCName").size(), 1);
    // Columns from LeftMargin 500 with SpaceField 100; the first row below the header.
    const ReportItem first = doc.pages[0].all("Text2")[1];
    EXPECT_EQ(first.rect.left(), 1200);
    EXPECT_EQ(first.rect.top(), 720 + 1980 + 285);
    EXPECT_EQ(doc.pages[0].find("Label5")->rect.left(), 1200 + 1100 + 3100 + 1300);

    // The run leaves the session's divider alone and names no printer.
    EXPECT_EQ(s.DividerStyle, "/");
    EXPECT_TRUE(doc.printerName.isEmpty());
}

TEST_P(RunIniReportTest, AGivenHeadingAndTheCallersRowsAreUsedAsTheyStand)
{
    Session& s = ts->session;
    ReportRows rows;
    for (const char* f : {"MySrNo", "AcNo", "Name", "OpenDate", "Balance"})
        rows.addField(f, QString(f) == "Name" ? FieldType::Text : FieldType::Number, QString(f) == "Name" ? 50 : 8);
    rows.setValue(rows.addRow(), "Name", "Only row");
    IniReportRequest request;
    request.section = "optSavingBal";
    request.rows = &rows;
    request.heading = "As given ^~^From^~^";
    const ReportDocument doc = BuildIniReport(s, request);
    EXPECT_EQ(doc.texts("lblHead2").first(), "As given ^~^From^~^");
    EXPECT_EQ(doc.texts("Text3"), QStringList({"", "Only row", "", "Total", "Tot.Record : 1"}));
}

TEST_P(RunIniReportTest, ACallersSelectWithBoundValuesIsTheSourceOfOneRun)
{
    Session& s = ts->session;
    QList<std::pair<QString, QString>> keys = kBalances;
    keys[0].second = "MySrNo=0,AcNo,Name,OpenDate,Balance,";
    keys[1].second = "AcNo,";
    writeSection(s, "optRunList", keys);
    IniReportRequest request;
    request.section = "optRunList";
    request.sourceQuery = "SELECT AcNo, Name, OpenDate, Balance * ? AS Balance FROM RptDeposits WHERE Kind = ?";
    request.sourceParams = {2, "SAVE"};
    request.whereClause = "Balance > ?";
    request.whereParams = {300};
    const ReportDocument doc = BuildIniReport(s, request);
    EXPECT_EQ(column(doc, "Text2").first(), (QStringList{"", "000002", "000003", "", ""}));
    EXPECT_EQ(column(doc, "Text5").first(), (QStringList{"", "400.00", "600.00", "", "1000.00"}));

    // A layout's column that the select lacks is refused before anything is read.
    s.ReptIni.WriteValue("optRunList", "Fields", "MySrNo=0,AcNo,Name,OpenDate,Kind,");
    EXPECT_THROW(BuildIniReport(s, request), KoviraError);
}

TEST_P(RunIniReportTest, RefusesUnsafeSourcesAndLayoutsAndTheNextRunIsClean)
{
    Session& s = ts->session;
    IniReportRequest request = balances();
    request.fromClause = "RptDeposits d; DROP TABLE RptDeposits";
    EXPECT_THROW(RunIniReport(s, request), KoviraError);
    request.fromClause = "RptDeposits d UNION SELECT * FROM RptDeposits";
    EXPECT_THROW(RunIniReport(s, request), KoviraError);
    request = balances();
    request.whereClause = "d.Kind = ? --";
    EXPECT_THROW(RunIniReport(s, request), KoviraError);
    EXPECT_TRUE(ts->db().tableExists("RptDeposits"));

    // A short Alignment list fails the run; the next sound run is whole.
    writeSection(s, "optShort", kBalances);
    writeSection(s, "optShort", {{"Alignment", "1,0,"}});
    request = balances();
    request.section = "optShort";
    EXPECT_THROW(RunIniReport(s, request), KoviraError);
    // Only columns the source holds: a missing column, or a word the
    // database would answer itself (its user), is refused by name.
    const QList<std::pair<QString, QString>> notColumns{
        {"Fields", "MySrNo=0,d.AcNo,d.Name,d.OpenDate,d.Closing,"},
        {"Fields", "MySrNo=0,AcNo,Name,CURRENT_USER,Balance,"},
        {"Fields", "MySrNo=0,AcNo,Name,d.current_date,Balance,"},
        {"Orderby", "Name,SESSION_USER DESC,"},
    };
    for (const auto& [key, value] : notColumns) {
        writeSection(s, "optMissing", kBalances);
        writeSection(s, "optMissing", {{key, value}});
        request = balances();
        request.section = "optMissing";
        try {
            RunIniReport(s, request);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const DbError& e) {
            ADD_FAILURE() << "reached the database: " << e.description().toStdString();
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(key) && e.description().contains("is not a column of"))
                << e.description().toStdString();
        }
    }
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());

    RunIniReport(s, balances());
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews.first().texts("Text3").last(), "Tot.Record : 4");
    EXPECT_EQ(s.DividerStyle, "/");
}

TEST_P(RunIniReportTest, TheSectionsPrinterServesThisJobOnly)
{
    Session& s = ts->session;
    ts->dialogs.printers = {"Office Laser", "Counter Dot Matrix"};
    ts->dialogs.defaultPrinter = "Office Laser";

    writeSection(s, "optSavingBal", {{"DefaultPrinter", "Counter Dot Matrix"}});
    EXPECT_EQ(BuildIniReport(s, balances()).printerName, "Counter Dot Matrix");
    EXPECT_EQ(ts->dialogs.defaultPrinterName(), "Office Laser");

    // A printer that is not installed: the job goes to the default printer.
    writeSection(s, "optSavingBal", {{"DefaultPrinter", "Gone Printer"}});
    EXPECT_EQ(BuildIniReport(s, balances()).printerName, "Office Laser");
}

KOVIRA_INSTANTIATE_ENGINES(RunIniReportTest);

} // namespace
