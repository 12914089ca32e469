// The printed collection sheets of an agent's rounds: their lines, blank
// lines, dated headings and the three layouts on paper.

#include "DepositsFixture.h"

#include "deposits/CollectionSheetPrint.h"
#include "deposits/frmDailyBlankForm.h"
#include "printing/runtime/ReportPainter.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kFrom(2010, 4, 5);   // a Monday

class CollectionSheetPrintTest : public DepositsTest {
protected:
    void SetUp() override
    {
        DepositsTest::SetUp();
        session().CompName = "Kovira Co-op Credit Society";
        addAgent("0007", "Kanu Agent");
        addDaily("000001", "0007", QDate(2009, 4, 1), "Asha");
        addDaily("000002", "0007", QDate(2009, 4, 1), "Bharat");
        addDaily("000003", "0007", QDate(2010, 5, 1), "Chetan");   // opened after the from-date
        addDaily("000004", "0007", QDate(2009, 4, 1), "Dinesh", 12, QDate(2010, 3, 1));
        db().exec("UPDATE PipdaMas SET DailyAmt = 20 WHERE Num = '000001'");
        pipg("000001", QDate(2009, 4, 1), 500, 0, "**");
        pipg("000001", QDate(2010, 4, 4), 100, 0);
        pipg("000001", kFrom, 40, 0);   // on the from-date: not in the opening balance
        pipg("000002", QDate(2010, 3, 1), 50, 80, "W");
    }
    void pipg(const QString& num, const QDate& date, double cr, double dr, const QString& type = "D")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) "
                  "VALUES (0, ?, '0007', ?, ?, ?, ?, 'PENT')",
                  {num, date, type, cr, dr});
    }
    void agentWith(const QString& ano, int accounts)
    {
        addAgent(ano, "Agent " + ano);
        for (int i = 1; i <= accounts; ++i)
            addDaily(QString("%1%2").arg(ano.right(2)).arg(i, 4, 10, QChar('0')), ano, QDate(2009, 4, 1));
    }
    static QString text(const ReportDocument& doc, const QString& name)
    {
        const ReportItem* item = doc.pages.first().find(name);
        return item ? item->text : QString("<none>");
    }
};

TEST_P(CollectionSheetPrintTest, TheSheetListsTheOpenAccountsWithTheirBalanceBeforeTheFromDate)
{
    const ReportRows rows = CollectionSheetRows(db(), {SheetKind::Daily, "0007", kFrom, false});
    ASSERT_EQ(rows.rowCount(), 33);
    EXPECT_EQ(rows.rowTexts(0), QStringList({"1", "000001", "Asha", "600", "20"}));
    EXPECT_EQ(rows.rowTexts(1), QStringList({"2", "000002", "Bharat", "-30", ""}));
    EXPECT_EQ(rows.rowTexts(2), QStringList({"3", "000003", "Chetan", "0", ""}));
    EXPECT_EQ(rows.rowTexts(3), QStringList({"", "", "", "", ""}));
}

TEST_P(CollectionSheetPrintTest, BlankLinesFillTheSheet)
{
    agentWith("0025", 25);
    agentWith("0026", 26);
    agentWith("0027", 27);
    struct Case {
        SheetKind kind;
        const char* agent;
        bool blank;
        int rows;
    };
    for (const Case& c : {Case{SheetKind::TwoWeek, "0007", false, 26}, Case{SheetKind::TwoWeek, "0025", false, 26},
                          Case{SheetKind::TwoWeek, "0026", false, 26}, Case{SheetKind::TwoWeek, "0027", false, 52},
                          Case{SheetKind::TwoWeek, "0027", true, 26}, Case{SheetKind::OneWeek, "0007", true, 33},
                          Case{SheetKind::OneWeek, "0027", false, 33}, Case{SheetKind::TwoWeek, "0099", false, 0}}) {
        SCOPED_TRACE(std::string(c.agent) + (c.blank ? " blank" : ""));
        const ReportRows rows = CollectionSheetRows(db(), {c.kind, c.agent, kFrom, c.blank});
        EXPECT_EQ(rows.rowCount(), c.rows);
        if (c.blank)
            EXPECT_EQ(rows.text(0, "Num"), "");
    }
}

TEST_P(CollectionSheetPrintTest, TheDayColumnsCarryTheirDatesAndWeekdays)
{
    const ReportDocument two = CollectionSheetDocument(session(), {SheetKind::TwoWeek, "0007", kFrom, false});
    QStringList days;
    for (const char* name : {"lblMon", "lblTue", "lblWed", "lblThu", "lblFri", "lblSat", "lblMon1", "lblTue1",
                             "lblWed1", "lblThu1", "lblFri1", "lblSat1"})
        days << text(two, name).replace(" \n", " ");
    EXPECT_EQ(days, QStringList({"Dt.5 Mon", "Dt.6 Tue", "Dt.7 Wed", "Dt.8 Thu", "Dt.9 Fri", "Dt.10 Sat", "Dt.12 Mon",
                                 "Dt.13 Tue", "Dt.14 Wed", "Dt.15 Thu", "Dt.16 Fri", "Dt.17 Sat"}));
    EXPECT_EQ(text(two, "lblFromDate"), "05/04/2010");
    EXPECT_EQ(text(two, "lblToDate"), "17/04/2010");
    EXPECT_EQ(text(two, "lblAno"), "0007 - Kanu Agent");
    EXPECT_EQ(text(two, "lblCName"), "Kovira Co-op Credit Society");
    EXPECT_EQ(text(two, "Label9"), "1");

    // The one-week sheet: six days in a row, Sunday included.
    const ReportDocument one =
        CollectionSheetDocument(session(), {SheetKind::OneWeek, "0007", QDate(2010, 4, 1), false});
    EXPECT_EQ(text(one, "lblFromDate"), "Date : 01/04/2010 - 06/04/2010");
    EXPECT_EQ(text(one, "lblMon").replace(" \n", " "), "Dt.1 Thu");
    EXPECT_EQ(text(one, "lblThu").replace(" \n", " "), "Dt.4 Sun");
}

TEST_P(CollectionSheetPrintTest, TheTwoWeekSheetGoesToTheDayBookPrinterWhenThereIsOne)
{
    dialogs().printers = {"Office", "DayBook"};
    dialogs().defaultPrinter = "Office";
    auto f = open<frmDailyBlankForm>();
    choose(*f, "txtANO", "0007");
    type(*f, "dtpFrom", "05/04/2010");
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews[0].printerName, "DayBook");
    EXPECT_EQ(dialogs().defaultPrinterName(), "Office");
    EXPECT_EQ(dialogs().previews[0].pages.first().all("Text3").first().text, "Asha");

    // The one-week sheet keeps the default printer.
    click(*f, "Option2");
    click(*f, "cmdOK");
    ASSERT_EQ(dialogs().previews.size(), 2);
    EXPECT_EQ(dialogs().previews[1].title, "rptBlankFormDaily");
    EXPECT_TRUE(dialogs().previews[1].printerName.isEmpty());
}

TEST_P(CollectionSheetPrintTest, EveryLayoutRendersToPdfWithTheAgentsLines)
{
    for (SheetKind kind : {SheetKind::TwoWeek, SheetKind::OneWeek, SheetKind::Daily}) {
        const ReportDocument doc = CollectionSheetDocument(session(), {kind, "0007", kFrom, false});
        ASSERT_EQ(doc.pageCount(), 1) << doc.title.toStdString();
        // Every line of the sheet stays on the paper.
        for (const ReportItem& item : doc.pages.first().items)
            EXPECT_LE(item.rect.right(), doc.paperWidth) << doc.title.toStdString() << " " << item.name.toStdString();
        const QString pdf = ts->path(doc.title + ".pdf");
        writeReportPdf(doc, pdf);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
    }
}

KOVIRA_INSTANTIATE_ENGINES(CollectionSheetPrintTest);

} // namespace
