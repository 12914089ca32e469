// The registers of a service co-operative: the crop-loan sanction statement
// (one per member), the land and irrigation statement (numbered, areas
// totalled as typed), and the three register layouts.

#include "members/MembersFixture.h"
#include "members/frmKCCPatrak.h"
#include "members/frmRegisterLayouts.h"
#include "members/frmSakhPatrak.h"
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QTableWidget>

namespace kovira::test {
namespace {

class AgriRegistersTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        ts->session.LenguageIni.WriteValue("ERRENG", "16", "This member does not exist.");
        addMember(db(), "000012", "Kiran");
        addMember(db(), "000013", "Lata");
        postRow(db(), "MEMB", "000012", QDate(2024, 4, 1), 700, 0);
        postRow(db(), "MEMB", "000012", QDate(2024, 6, 1), 0, 200);
    }
    // Types into a cell as a clerk would: the first key opens the cell's
    // editor, Enter closes it.
    static void typeCell(QTableWidget* grid, int row, int column, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, text.at(0).toLatin1());
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the text once Enter is handled
    }
    static QString cellText(const QTableWidget* g, int r, int c)
    {
        const QTableWidgetItem* item = g->item(r, c);
        return item ? item->text() : QString();
    }
};

// ------------------------------------------------------------ crop-loan statement

TEST_P(AgriRegistersTest, CropLoanStatementFillsTheMemberAndKeepsOnePerMember)
{
    auto f = open<frmKCCPatrak>();
    EXPECT_TRUE(enabled(*f, "cmdAdd"));
    EXPECT_FALSE(enabled(*f, "cmdFirst"));
    EXPECT_FALSE(enabled(*f, "cmdRemove"));

    click(*f, "cmdAdd");
    type(*f, "txtMno", "12");
    focus(*f, "txtEkrarEntNo");
    EXPECT_EQ(text(*f, "txtMno"), "000012");
    EXPECT_EQ(text(*f, "txtName"), "Kiran");
    EXPECT_EQ(text(*f, "txtSh_Bal"), "500");  // the share as on the working date
    type(*f, "txtEkrarEntNo", "E-7");
    type(*f, "txtMagManjur", "10000");
    type(*f, "txtVavetarH", "1.5");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KCCPatrak"), 1);
    EXPECT_DOUBLE_EQ(value("SELECT Sh_Bal FROM KCCPatrak WHERE Mno = '000012'").toDouble(), 500);
    EXPECT_DOUBLE_EQ(value("SELECT MagManjur FROM KCCPatrak WHERE Mno = '000012'").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(value("SELECT TotManjur FROM KCCPatrak WHERE Mno = '000012'").toDouble(), 0);
    EXPECT_EQ(value("SELECT EkrarEntNo FROM KCCPatrak").toString(), "E-7");

    // A member no one is, and a second statement for a member, are refused.
    for (const char* typed : {"99", "12"}) {
        SCOPED_TRACE(typed);
        dialogs().clear();
        click(*f, "cmdAdd");
        type(*f, "txtMno", typed);
        click(*f, "cmdUpdate");
        EXPECT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KCCPatrak"), 1);
        click(*f, "cmdCancel");
    }

    // A second member: navigate, then remove the one shown.
    click(*f, "cmdAdd");
    type(*f, "txtMno", "13");
    focus(*f, "txtEkrarEntNo");
    EXPECT_EQ(text(*f, "txtName"), "Lata");
    click(*f, "cmdUpdate");
    click(*f, "cmdFirst");
    EXPECT_EQ(text(*f, "txtMno"), "000012");
    EXPECT_EQ(text(*f, "txtName"), "Kiran");
    click(*f, "cmdNext");
    EXPECT_EQ(text(*f, "txtMno"), "000013");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KCCPatrak"), 1);
    EXPECT_EQ(text(*f, "txtMno"), "000012");
}

TEST_P(AgriRegistersTest, CropLoanStatementRefusesAnUnknownMemberAndALaterAgreementDate)
{
    auto f = open<frmKCCPatrak>();
    click(*f, "cmdAdd");
    type(*f, "txtMno", "99");
    focus(*f, "txtEkrarEntNo");
    EXPECT_EQ(messagesNumbered(16), 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtMno");
    type(*f, "txtMno", "12");
    type(*f, "dtpEkrarDate", session().WorkingDate.addDays(1).toString("dd/MM/yyyy"));
    click(*f, "cmdUpdate");
    EXPECT_GE(messagesNumbered(43), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KCCPatrak"), 0);
}

// ------------------------------------------------------------- land statement

TEST_P(AgriRegistersTest, LandStatementTotalsAresApartAndTakesTheProposedNumber)
{
    auto f = open<frmSakhPatrak>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtRegNo"), "1");
    type(*f, "txtMno", "12");
    focus(*f, "txtTotKuwa");
    EXPECT_EQ(text(*f, "txtName"), "Kiran");
    QTableWidget* land = f->landGrid(1);
    typeCell(land, 0, 0, "12/A");
    typeCell(land, 0, 2, "60");
    typeCell(land, 1, 2, "70");
    EXPECT_EQ(cellText(land, 0, 2), "60");  // Enter adds nothing to the cell
    EXPECT_EQ(cellText(land, 2, 2), "130");
    EXPECT_EQ(cellText(land, 2, 1), "0");
    typeCell(f->landGrid(3), 1, 1, "2");
    EXPECT_EQ(cellText(f->landGrid(3), 3, 1), "2");
    click(*f, "cmdUpdate");
    ASSERT_EQ(count("SELECT COUNT(*) FROM SakhPatrak"), 1);
    const QSqlRecord row = db().records("SELECT * FROM SakhPatrak").first();
    EXPECT_EQ(row.value("RegNo").toInt(), 1);
    EXPECT_EQ(row.value("Mno").toString(), "000012");
    EXPECT_EQ(row.value("OwnJaminSarve").toString(), "12/A");
    EXPECT_DOUBLE_EQ(row.value("TotR").toDouble(), 130);
    EXPECT_DOUBLE_EQ(row.value("TotH").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("KhetiTotH").toDouble(), 2);
    EXPECT_DOUBLE_EQ(row.value("EkrarJaminH").toDouble(), 0);

    // The next is proposed; a typed number in use is refused. An area that
    // is no number leaves the total empty and is refused at save.
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtRegNo"), "2");
    type(*f, "txtRegNo", "1");
    focus(*f, "txtMno");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtRegNo");
    type(*f, "txtRegNo", "5");
    typeCell(f->landGrid(1), 0, 1, "4");
    typeCell(f->landGrid(1), 1, 1, "1,5");
    EXPECT_EQ(cellText(f->landGrid(1), 2, 1), "");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().messages.last().text.contains("other land, hectares")) << dialogs().messages.last().text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SakhPatrak"), 1);
    typeCell(f->landGrid(1), 1, 1, "1.5");
    click(*f, "cmdUpdate");
    EXPECT_DOUBLE_EQ(value("SELECT TotH FROM SakhPatrak WHERE RegNo = 5").toDouble(), 5.5);
}

// ------------------------------------------------------------ register layouts

TEST_P(AgriRegistersTest, SubsidyRegisterListsTheLoanProductsInCodeOrder)
{
    {
        frmSubsidiRegister empty(session());
        EXPECT_EQ(empty.form().get<QComboBox>("cboLoanType")->count(), 0);
    }
    db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (2, 'FOOD LOAN'), (1, 'GENERAL LOAN')");
    frmSubsidiRegister f(session());
    auto* types = f.form().get<QComboBox>("cboLoanType");
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "GENERAL LOAN");
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(f.grid()->rowCount(), 50);
    EXPECT_TRUE(f.grid()->item(1, 0) == nullptr || f.grid()->item(1, 0)->text().isEmpty());
}

TEST_P(AgriRegistersTest, PropertyStatementMergesItsThreeHeadingRows)
{
    frmMilkatPatrak f(session());
    QTableWidget* g = f.grid();
    EXPECT_EQ(g->rowCount(), 50);
    EXPECT_EQ(g->columnCount(), 26);
    EXPECT_EQ(g->rowSpan(0, 0), 3);   // serial number down the three rows
    EXPECT_EQ(g->columnSpan(0, 2), 4); // land held over its four columns
    EXPECT_EQ(g->columnSpan(0, 11), 12);
    EXPECT_EQ(g->columnSpan(1, 11), 3);
    EXPECT_EQ(g->rowSpan(2, 3), 1);
    // English words on an English desk, the display font's letters on a
    // Gujarati one.
    EXPECT_EQ(g->item(2, 3)->text(), "Hect.");
    EXPECT_EQ(g->item(0, 2)->text(), "Land Held by the Member");
    session().Language = "Gujarati";
    frmMilkatPatrak gujarati(session());
    EXPECT_EQ(gujarati.grid()->item(2, 3)->text(), "HE.");
    EXPECT_EQ(gujarati.grid()->columnSpan(0, 11), 12);
    session().Language = "English";
}

TEST_P(AgriRegistersTest, AgreementRegisterPrintsTwoHeadingRowsOverFortyEightBlankRows)
{
    frmEkrarRegister f(session());
    f.cmdPrint_Click();
    ASSERT_EQ(dialogs().printed.size(), 1);
    const ReportDocument& doc = dialogs().printed.last();
    EXPECT_EQ(doc.all("Cell0").size(), 48);
    for (const ReportItem& c : doc.all("Cell3"))
        EXPECT_TRUE(c.text.isEmpty());
    const ReportPage& page = doc.pages[0];
    // Row 0 merges the heading of the area over its three columns; the
    // headings equal in both rows stand as one down both.
    const ReportItem* serial = page.find("Band0_0");
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->text, "Sr.");
    EXPECT_EQ(page.find("Heading0"), nullptr);
    const ReportItem* hect = page.find("Heading7");
    ASSERT_NE(hect, nullptr);
    EXPECT_EQ(hect->text, "Hect.");
    EXPECT_EQ(serial->rect.bottom(), hect->rect.bottom());
    const ReportItem* area = page.find("Band0_7");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text, "Area");
    EXPECT_EQ(area->rect.left(), hect->rect.left());
    // Three columns wide, the columns narrowed alike to the landscape page.
    EXPECT_EQ(area->rect.width(), 3 * hect->rect.width());
    EXPECT_LE(area->rect.width(), 3 * 795);
    for (const ReportItem& item : page.items)
        EXPECT_LE(item.rect.right(), doc.paperWidth - kPrinterEdge) << item.name.toStdString();
    EXPECT_LT(area->rect.bottom(), hect->rect.top() + 1);
}

KOVIRA_INSTANTIATE_ENGINES(AgriRegistersTest);

} // namespace
} // namespace kovira::test
