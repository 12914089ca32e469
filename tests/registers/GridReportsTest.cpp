// Reports kept as queries: only one read-only SELECT is run, a failing one
// says why and the screens stay; the share balance printout; the settings
// screen learns a query's fields.

#include "registers/PrintoutsFixture.h"
#include "printing/DefaultReportLayouts.h"
#include "registers/StoredQueries.h"
#include "registers/frmGridReports.h"
#include "registers/layouts/frmReportSetting.h"

#include <QPushButton>

namespace kovira::test {
namespace {

class GridReportsTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        session().WorkingDate = QDate(2024, 6, 30);
        insertRow(db(), "MMMember", {{"Mno", "000001"}, {"Name", "Asha"}, {"Op_Dt", QDate(2020, 4, 1)}});
        insertRow(db(), "MMMember", {{"Mno", "000002"}, {"Name", "Bina"}, {"Op_Dt", QDate(2024, 6, 30)}});
        insertRow(db(), "MMMember", {{"Mno", "000003"}, {"Name", "Later"}, {"Op_Dt", QDate(2024, 7, 1)}});
        post(db(), {.M_Type = "MEMB", .AcNo = "000001", .TranDate = QDate(2021, 1, 1), .Cr_Amt = 500, .RptMod = "MEMB"});
        post(db(), {.M_Type = "MEMB", .AcNo = "000001", .TranDate = QDate(2024, 7, 2), .Cr_Amt = 70, .RptMod = "MEMB"});
        query(1, "Members", "SELECT Mno, Name FROM MMMember WHERE Name <> 'FromDate' ORDER BY Mno", "optQ1", "B");
        query(2, "Broken", "SELECT Nothing FROM NoSuchTable", "optQ2", "A");
        query(3, "Remove", "DELETE FROM MMMember", "optQ3", "B");
        query(1, "Two", "SELECT Mno FROM MMMember; DELETE FROM MMMember", "optQ4", "A");
    }
    void query(double code, const char* name, const char* qry, const char* section, const char* group)
    {
        insertRow(db(), "ReportQry",
                  {{"Code", code}, {"Name", name}, {"Qry", qry}, {"SenctionName", section}, {"GrName", group}});
    }
    qint64 members() { return db().scalar("SELECT COUNT(*) FROM MMMember").toLongLong(); }
};

TEST_P(GridReportsTest, OnlyOneSelectRunsAndAFailureLeavesTheScreen)
{
    auto s = open<frmGridReports>();
    QTableWidget* list = s->list();
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(cell(list, 0, 0), "Broken");
    EXPECT_TRUE(list->isColumnHidden(1));

    list->setCurrentCell(1, 0);   // Members, its tokens run unchanged
    ASSERT_EQ(s->result()->columnCount(), 2);
    EXPECT_EQ(s->result()->horizontalHeaderItem(0)->text().toLower(), "mno");
    EXPECT_EQ(s->result()->rowCount(), 3);

    for (int row : {2, 3, 0}) {   // Remove, Two, Broken
        ts->dialogs.clear();
        list->setCurrentCell(row, 0);
        EXPECT_EQ(ts->dialogs.errors.size(), 1) << row;
        EXPECT_EQ(s->result()->columnCount(), 0);
        EXPECT_EQ(members(), 3);
    }
    EXPECT_TRUE(s->isVisible());

    EXPECT_EQ(SelectRefusal("  select 1 ;"), "");
    EXPECT_EQ(SelectRefusal("SELECT ';' AS Semi"), "");
    for (const char* bad : {"DELETE FROM MMMember", "SELECT 1; DROP TABLE MMMember", "SELECT 1 -- x",
                            "SELECT * INTO Copy FROM MMMember", "", "WITH x AS (SELECT 1) DELETE FROM MMMember"})
        EXPECT_FALSE(SelectRefusal(bad).isEmpty()) << bad;
    EXPECT_THROW(RunStoredQuery(db(), "UPDATE MMMember SET Name = 'x'"), KoviraError);
    EXPECT_EQ(members(), 3);
    // The connection writes again after a read-only run.
    db().exec("UPDATE MMMember SET Name = 'Asha S' WHERE Mno = '000001'");
}

TEST_P(GridReportsTest, TheBalancePrintoutTakesItsSectionsHeading)
{
    writeDefaultReportLayouts(ts->folder());
    auto s = open<frmGridReports>();
    ts->dialogs.clear();   // the first query of the list, which fails, ran on opening
    click(*s, "Command1");
    for (const ErrorReport& e : ts->dialogs.errors)
        ADD_FAILURE() << e.description.toStdString();
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews[0];
    EXPECT_EQ(doc.texts("lblHead2").value(0), "Share Balance as on 30-06-2024");
    // Every member admitted by the day, a zero balance too; none admitted later.
    const QString all = doc.texts("Text2").join('|') + doc.texts("Text3").join('|');
    EXPECT_TRUE(all.contains("000001"));
    EXPECT_TRUE(all.contains("000002"));
    EXPECT_FALSE(all.contains("000003"));
}

TEST_P(GridReportsTest, TheSettingsScreenLearnsTheFieldsOfAQuery)
{
    EXPECT_EQ(WithNeutralParameters("a FromDate b FromDate FromDates ToAcNo", QDate(2024, 6, 3)),
              "a 2024-6-3 b 2024-6-3 FromDates ");
    auto s = open<frmReportSetting>();
    QTableWidget* list = s->list();
    ASSERT_EQ(list->rowCount(), 4);
    // By group, then code.
    EXPECT_EQ(cell(list, 0, 0), "Two");
    EXPECT_EQ(cell(list, 1, 0), "Broken");
    EXPECT_EQ(cell(list, 2, 0), "Members");
    for (const char* b : {"cmdSave", "cmdCancel", "cmdLoadDefault"})
        EXPECT_FALSE(s->findChild<QPushButton*>(b)->isEnabled()) << b;

    emit list->cellDoubleClicked(2, 0);
    ASSERT_EQ(s->settings()->rowCount(), 2);
    EXPECT_EQ(cell(s->settings(), 1, 0).toLower(), "name");
    emit list->cellDoubleClicked(0, 0);
    EXPECT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(members(), 3);
    EXPECT_TRUE(s->isVisible());
}

KOVIRA_INSTANTIATE_ENGINES(GridReportsTest);

} // namespace
} // namespace kovira::test
