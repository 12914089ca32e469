#include "forms/Lookup.h"
#include "forms/frmSearch.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

// Sno (text 6), Name (text), Bal (number), Op_Dt (date), Photo (binary)
LookupTable accounts()
{
    using K = LookupTable::Kind;
    QList<LookupTable::Field> fields{{"Sno", K::Text, 6, true},
                                     {"Name", K::Text, 50, true},
                                     {"Bal", K::Number, 0, true},
                                     {"Op_Dt", K::Date, 0, true},
                                     {"Photo", K::Other, 0, false}};
    QList<QVariantList> rows{
        {"001250", "Mehta", 150.5, QDate(2020, 5, 1), QByteArray("x")},
        {"000120", "patel", 20.0, QDate(2019, 1, 9), QVariant()},
        {"001201", "Amin", 3000.0, QVariant(), QVariant()},
        {"100120", "Joshi", -5.0, QDate(2021, 12, 31), QVariant()},
    };
    return LookupTable(fields, rows);
}

QStringList column(const LookupTable& t, int c)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.text(r, c);
    return out;
}

TEST(LookupTableTest, SortsByTypeInEitherOrderAndStartsAtTheFirstRow)
{
    LookupTable t = accounts();
    t.setCurrentRow(2);  // Amin
    t.sortBy(t.fieldIndex("bal"), false);
    EXPECT_EQ(column(t, 2), QStringList({"-5", "20", "150.5", "3000"}));
    EXPECT_EQ(t.currentValue("NAME").toString(), "Joshi");

    t.sortBy(t.fieldIndex("Op_Dt"), true);
    EXPECT_EQ(column(t, 3), QStringList({"31/12/2021", "01/05/2020", "09/01/2019", ""}));
    t.sortBy(t.fieldIndex("Name"), false);  // letter case does not decide the order
    EXPECT_EQ(column(t, 1), QStringList({"Amin", "Joshi", "Mehta", "patel"}));
    EXPECT_EQ(t.currentRow(), 0);
}

TEST(LookupTableTest, SearchFindsTheFirstRowInThePresentOrderThatBeginsWithTheText)
{
    LookupTable t = accounts();
    const int sno = t.fieldIndex("Sno");
    t.sortBy(sno, false);  // 000120, 001201, 001250, 100120
    EXPECT_EQ(t.search(sno, "0012"), 1);
    EXPECT_EQ(t.currentValue("Name").toString(), "Amin");
    t.sortBy(sno, true);   // 100120, 001250, 001201, 000120
    EXPECT_EQ(t.search(sno, "0012"), 1);
    EXPECT_EQ(t.currentValue("Name").toString(), "Mehta");

    // Nothing matches: no current row.
    EXPECT_EQ(t.search(sno, "9"), -1);
    EXPECT_FALSE(t.currentValue("Sno").isValid());

    // Letter case aside; wildcards and quotes are plain characters.
    const int name = t.fieldIndex("Name");
    EXPECT_EQ(t.currentValue("Name").toString(), QString());
    t.search(name, "PAT");
    EXPECT_EQ(t.currentValue("Name").toString(), "patel");
    EXPECT_EQ(t.search(name, "%"), -1);
    EXPECT_EQ(t.search(name, "_"), -1);

    // Numbers and dates are searched by the text the list shows.
    t.search(t.fieldIndex("Bal"), "150.");
    EXPECT_EQ(t.currentValue("Name").toString(), "Mehta");
    t.search(t.fieldIndex("Op_Dt"), "09/01");
    EXPECT_EQ(t.currentValue("Name").toString(), "patel");

    // An empty text, or a field that has no text, moves nothing.
    EXPECT_EQ(t.search(name, ""), t.currentRow());
    const int before = t.currentRow();
    EXPECT_EQ(t.search(t.fieldIndex("Photo"), "x"), before);
}

class FrmSearchTest : public ::testing::Test {
protected:
    LookupTable rows = accounts();
    LookupRequest request;
    void SetUp() override
    {
        rows.sortBy(rows.fieldIndex("Sno"), false);
        rows.setCurrentRow(0);
        request.table = "SaveMast";
        request.field = "sno";
        request.searchText = "0012";
        request.returnField = "Name";
        request.rows = &rows;
    }
};

TEST_F(FrmSearchTest, TypingMovesTheCurrentRowAndEnterTakesIt)
{
    frmSearch dialog(request);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The text given on opening is in the box but has not searched.
    EXPECT_EQ(dialog.txtSearch()->text(), "0012");
    EXPECT_EQ(rows.currentRow(), 0);
    EXPECT_EQ(dialog.cboFieldName()->currentText(), "Sno");
    EXPECT_EQ(dialog.cboSOrder()->currentText(), "Ascending");

    dialog.txtSearch()->setFocus();
    dialog.txtSearch()->clear();
    QTest::keyClicks(dialog.txtSearch(), "0012");
    EXPECT_EQ(rows.currentValue("Name").toString(), "Amin");
    EXPECT_EQ(dialog.grid()->currentIndex().row(), rows.currentRow());
    QTest::keyClick(dialog.txtSearch(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FrmSearchTest, DescendingStaysWhenAnotherFieldIsChosenAndHeaderClicksChooseTheField)
{
    frmSearch dialog(request);
    dialog.show();
    dialog.cboSOrder()->setCurrentIndex(1);
    EXPECT_TRUE(rows.descending());
    dialog.cboFieldName()->setCurrentIndex(rows.fieldIndex("Name"));
    EXPECT_EQ(column(rows, 1), QStringList({"patel", "Mehta", "Joshi", "Amin"}));

    dialog.grid()->horizontalHeader()->sectionClicked(rows.fieldIndex("Bal"));
    EXPECT_EQ(dialog.cboFieldName()->currentText(), "Bal");
    EXPECT_EQ(column(rows, 2), QStringList({"3000", "150.5", "20", "-5"}));

    QTest::keyClick(dialog.grid(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace

namespace {

TEST(FrmSearchLanguageTest, CaptionsComeFromTheLanguageSettingsAndFieldNamesStayLatin)
{
    kovira::test::TestSession ts({Engine::SQLite, false});
    ts.session.LenguageIni.WriteValue("English", "cmdOk", "&Take");
    ts.session.LenguageIni.WriteValue("English", "cmdCancel", "&Leave");
    LookupTable rows = accounts();
    rows.sortBy(0, false);
    LookupRequest request;
    request.table = "SaveMast";
    request.rows = &rows;
    request.session = &ts.session;
    frmSearch dialog(request);
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdOk")->text(), "&Take");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdCancel")->text(), "&Leave");
    EXPECT_EQ(dialog.cboFieldName()->font().family(), "MS Sans Serif");
    EXPECT_EQ(dialog.grid()->model()->headerData(1, Qt::Horizontal).toString(), "Name");
}

} // namespace
