// The dividend screens driven as a clerk drives them: the calculation, the
// register with its transfer panel, the payment voucher and the warrants.

#include "members/frmPhotoIDMaster.h"
#include "interest/DividendFixture.h"
#include "interest/frmDividandForm.h"
#include "interest/frmDividandPayment.h"
#include "interest/frmDividandUtility.h"
#include "interest/frmDividandWarrent.h"

#include <QLabel>
#include <QTableWidget>

namespace kovira::test {
namespace {

class DividendScreens : public DividendTest {
protected:
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    bool shown(const QString& text) const
    {
        for (const MessageRequest& m : ts->dialogs.messages)
            if (m.text == text)
                return true;
        return false;
    }
};

TEST_P(DividendScreens, CalculationScreenRunsTheYearOnce)
{
    member("000001", "Ramesh Patel");
    shares("000001", 1200, 0, QDate(2010, 4, 1));
    session().LenguageIni.WriteValue("Gujarati", "FontName", "Own Guj");
    auto f = open<frmDividandUtility>();
    EXPECT_FALSE(f->findChild<QWidget*>("Frame2")->isVisible());
    click(*f, "cmdDCalculation");
    EXPECT_TRUE(f->findChild<QWidget*>("Frame2")->isVisible());
    EXPECT_GE(f->height(), f->sizeHint().height()) << "the entry panel is shown whole";
    EXPECT_FALSE(f->findChild<QWidget*>("cmdDividandTransfer")->isEnabled());
    type(*f, "mskDiv_Year", "20102011");
    focus(*f, "txtDiv_Rate");
    EXPECT_TRUE(f->findChild<QWidget*>("Combo1")->isVisible());
    // The questions are written in the Gujarati display font's letters: an
    // English desk asks them in English, in its ordinary font, each after
    // its date.
    for (const char* name : {"Label1", "Label2", "Combo1"})
        EXPECT_NE(f->findChild<QWidget*>(name)->font().family(), "Own Guj") << name;
    EXPECT_EQ(f->findChild<QLabel*>("Label1")->text(),
              "31/03/2011  Count the dividend of the members who resigned after this date? (Ha = Yes / Na = No)");
    type(*f, "txtDiv_Rate", "12");
    type(*f, "txtDiv_Ac", "DIVIDEND PAYABLE");
    choose(*f, "cboDividandCalType", "Monthly Product");
    EXPECT_FALSE(f->findChild<QWidget*>("dtpOnDate")->isVisible());
    click(*f, "cmdOK");
    EXPECT_EQ(column("000001", "2010-2011", "Div_Amt").toDouble(), 144);
    EXPECT_TRUE(shown("The dividend of 2010-2011 is calculated: 1 member row(s) written.")) << "the run says it is over";

    click(*f, "cmdOK");
    EXPECT_TRUE(shown("Dividand already calculated, Please Remove first"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 1);

    // A calculated year shows its stored parameters, locked.
    click(*f, "cmdCancel");
    click(*f, "cmdDCalculation");
    type(*f, "mskDiv_Year", "20102011");
    focus(*f, "txtDiv_Rate");
    EXPECT_FALSE(f->findChild<QWidget*>("txtDiv_Rate")->isEnabled());
    EXPECT_EQ(f->findChild<QComboBox*>("cboDividandCalType")->currentText(), "Monthly Product");
}

TEST_P(DividendScreens, RegisterShowsTotalsAndTransfers)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    member("000003", "Mohan Das");
    db().exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('S00001', '000001')");
    db().exec("INSERT INTO SaveMast (Sno, MemNo) VALUES ('S00002', '000002')");
    dividend("000001", "2010-2011", 50);
    dividend("000002", "2010-2011", 60);
    dividend("000003", "2010-2011", 70);

    auto f = open<frmDividandForm>();
    QTableWidget* grid = f->grid();
    EXPECT_EQ(grid->rowCount(), 0);
    choose(*f, "cboYears", "2010-2011");
    click(*f, "cmdShow");
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(cell(grid, 0, 0), "000001");
    EXPECT_EQ(cell(grid, 2, 1), "Mohan Das");
    EXPECT_EQ(cell(grid, 3, 0), "");
    EXPECT_EQ(cell(grid, 4, 4), "180");
    EXPECT_EQ(cell(grid, 5, 4), "");

    click(*f, "cmdPrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("lblTotal"), QStringList{"180"});

    click(*f, "cmdTransfer");
    EXPECT_TRUE(f->findChild<QWidget*>("Frame1")->isVisible());
    choose(*f, "cboType", "Saving");
    type(*f, "dtpTranDate", "15/06/2011");
    click(*f, "cmdOK");
    EXPECT_TRUE(shown("Process Over\n2 dividend row(s) of 2010-2011 settled."));
    EXPECT_FALSE(f->findChild<QWidget*>("Frame1")->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranType = 'DD' AND M_Type = 'SAVE'"), 2);
    EXPECT_EQ(cell(grid, 0, 6), "15/06/2011");
    EXPECT_EQ(cell(grid, 2, 6), "");

    // Remove takes the unsettled row only.
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 2);
    EXPECT_EQ(grid->rowCount(), 5);
}

TEST_P(DividendScreens, PaymentVoucherOfTwoYears)
{
    member("000001", "Ramesh Patel");
    dividend("000001", "2009-2010", 45);
    dividend("000001", "2010-2011", 50);
    dividend("000001", "2008-2009", 40, "DIVIDEND PAYABLE", QDate(2009, 6, 1));

    auto f = open<frmDividandPayment>();
    EXPECT_TRUE(f->findChild<QWidget*>("cmdAdd")->isEnabled());
    EXPECT_FALSE(f->findChild<QWidget*>("cmdNext")->isEnabled());
    click(*f, "cmdAdd");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtVouNo")->text(), "1");
    type(*f, "txtMno", "1");
    focus(*f, "txtVouNo");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtMno")->text(), "000001");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtName")->text(), "Ramesh Patel");
    auto* year1 = f->findChild<QComboBox*>("txtYear1");
    ASSERT_EQ(year1->count(), 2);
    EXPECT_EQ(year1->itemText(0), "2009-2010");
    EXPECT_EQ(cell(f->yearGrid(), 4, 1), "135");
    choose(*f, "txtYear1", "2009-2010");
    choose(*f, "txtYear2", "2010-2011");
    EXPECT_EQ(f->findChild<QLineEdit*>("lblTotalAmt")->text(), "95");
    type(*f, "txtChq_No", "");
    focus(*f, "txtDr_Ac");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtDr_Ac")->text(), "CASH A/C");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'DIVD' AND Rec_No = 1"), 2);
    EXPECT_EQ(db().scalar("SELECT Dr_Amt FROM ScrollMast WHERE M_Type = 'DIVD'").toDouble(), 95);
    EXPECT_EQ(ts->dialogs.previews.size() + ts->dialogs.printed.size(), 1);

    // The photo button opens the member's photo and identity proof.
    click(*f, "Command1");
    frmPhotoIDMaster* photo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmPhotoIDMaster*>(w))
            photo = p;
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->findChild<QLineEdit*>("txtAcNo")->text(), f->findChild<QLineEdit*>("txtMno")->text());
    EXPECT_EQ(photo->M_Type(), "MEMB");
    delete photo;

    // The voucher opened again from its number shows its years.
    auto again = open<frmDividandPayment>(nullptr, qint64(1));
    EXPECT_EQ(again->findChild<QComboBox*>("txtYear2")->currentText(), "2010-2011");
    EXPECT_EQ(again->findChild<QLineEdit*>("lblTotalAmt")->text(), "95");
    // The member's year grid emptied to its headings.
    ASSERT_GT(again->yearGrid()->rowCount(), 0);
    again->SetYearGridHeadings();
    EXPECT_EQ(again->yearGrid()->rowCount(), 0);
    EXPECT_EQ(again->yearGrid()->horizontalHeaderItem(1)->text(), "Amount");
    ts->dialogs.answers.enqueue(Answer::Yes);
    click(*again, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'DIVD'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE PDate IS NULL"), 2);
}

TEST_P(DividendScreens, WarrantsOfMarkedMembers)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    dividend("000001", "2011-2012", 50);
    dividend("000002", "2011-2012", 60);
    auto f = open<frmDividandWarrent>();
    auto* years = f->findChild<QComboBox*>("cboYear");
    years->setCurrentIndex(0);
    f->LoadWarrantGrid();
    QTableWidget* grid = f->grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 2, 0), "Total");
    EXPECT_EQ(cell(grid, 2, 3), "110");
    f->toggleMark(1);
    f->toggleMark(2);   // the Total row stays
    EXPECT_EQ(cell(grid, 2, 0), "Total");
    grid->item(1, 3)->setText("65");
    EXPECT_EQ(column("000002", "2011-2012", "Div_Amt").toDouble(), 65);
    EXPECT_EQ(cell(grid, 2, 3), "115");
    click(*f, "cmdPrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    EXPECT_EQ(ts->dialogs.previews[0].texts("Text7"), QStringList{"000002"});
    f->markAll(true);
    EXPECT_EQ(cell(grid, 0, 0), "Y");
    EXPECT_EQ(cell(grid, 2, 0), "Total");

    // A dividend paid by voucher gets no warrant, and the clerk is told why.
    db().exec("UPDATE Dividand SET PDate = ?, VouNo = 7 WHERE Mno = '000001'", {QDate(2012, 6, 5)});
    click(*f, "cmdPrint");
    ASSERT_EQ(ts->dialogs.previews.size(), 2);
    EXPECT_EQ(ts->dialogs.previews[1].texts("Text7"), QStringList{"000002"});
    EXPECT_TRUE(shown("The dividend of these members is already settled; no warrant is printed for them: 000001 "
                      "(settled on 05/06/2012)."));
    // Only settled members marked: nothing is printed.
    f->toggleMark(1);
    click(*f, "cmdPrint");
    EXPECT_EQ(ts->dialogs.previews.size(), 2);
    EXPECT_TRUE(shown("The dividend of these members is already settled; no warrant is printed for them: 000001 "
                      "(settled on 05/06/2012). Nothing was printed."));
}

KOVIRA_INSTANTIATE_ENGINES(DividendScreens);

} // namespace
} // namespace kovira::test
