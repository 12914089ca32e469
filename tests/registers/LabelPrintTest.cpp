// Member address labels: the marks in the member register and the labels of
// the marked members, two to a row.

#include "registers/MemberLabels.h"
#include "registers/PrintoutsFixture.h"
#include "registers/frmLabelPrint.h"

#include <QRadioButton>

namespace kovira::test {
namespace {

class LabelPrintTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        insertRow(db(), "MMMember", {{"Mno", "000001"}, {"Name", "Asha Shah "}, {"RAddress", "12 Main Road\r\nSurat"}});
        insertRow(db(), "MMMember", {{"Mno", "000002"}, {"Name", "Bina Patel"}, {"RAddress", "Station Road"}});
        insertRow(db(), "MMMember",
                  {{"Mno", "000003"}, {"Name", "Chetan Das"}, {"RAddress", "Old Town"}, {"cl_Dt", QDate(2020, 1, 1)}});
    }
    QString mark(const char* mno)
    {
        return db().scalar("SELECT NRelation4 FROM MMMember WHERE Mno = ?", {QString(mno)}).toString();
    }
};

TEST_P(LabelPrintTest, MarksAreKeptInTheRegisterAndPrintTwoToARow)
{
    auto s = open<frmLabelPrint>();
    click(*s, "cmdPrint");
    EXPECT_EQ(messages(), QStringList{"No member is marked for label printing."});
    EXPECT_TRUE(ts->dialogs.previews.isEmpty());

    click(*s, "cmdLoad");
    QTableWidget* grid = s->grid();
    // The open members, then two empty rows.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(cell(grid, 1, 2), "Bina Patel");
    emit grid->cellDoubleClicked(1, 0);
    EXPECT_EQ(cell(grid, 1, 0), "Y");
    EXPECT_EQ(mark("000002"), "Y");
    // The empty rows change nothing.
    s->toggleMark(3);
    EXPECT_EQ(cell(grid, 3, 0), "");
    // Space on a row toggles it too.
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(mark("000002"), "");
    EXPECT_EQ(cell(grid, 1, 0), "");

    // Select All marks every member, closed ones included.
    s->findChild<QRadioButton*>("optSelectAll")->setChecked(true);
    EXPECT_EQ(mark("000003"), "Y");
    EXPECT_EQ(cell(grid, 0, 0), "Y");
    EXPECT_EQ(cell(grid, 2, 0), "");

    const ReportRows rows = LabelRows(db());
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, "RAddress_1"), "000001\r\nAsha Shah\r\n12 Main Road\r\nSurat");
    EXPECT_EQ(rows.text(0, "RAddress_2"), "000002\r\nBina Patel\r\nStation Road");
    EXPECT_EQ(rows.text(1, "RAddress_1"), "000003\r\nChetan Das\r\nOld Town");
    EXPECT_EQ(rows.text(1, "RAddress_2"), "");

    click(*s, "cmdPrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews[0];
    EXPECT_EQ(doc.all("Text1").size(), 2);
    EXPECT_EQ(doc.all("Text1").first().font.name, "Courier New");
    EXPECT_TRUE(doc.texts("Text2").first().startsWith("000002"));

    s->findChild<QRadioButton*>("optdeSelectAll")->setChecked(true);
    EXPECT_EQ(mark("000001"), "");
    EXPECT_EQ(mark("000003"), "");
    EXPECT_EQ(LabelRows(db()).rowCount(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(LabelPrintTest);

} // namespace
} // namespace kovira::test
