// The loan master driven as a clerk drives it: the next number within the
// product, the automatic disbursement row, the instalment worked out from the
// rate, the guarantor checks, removal and re-opening.

#include "members/frmPhotoIDMaster.h"
#include "LoansFixture.h"

#include "loans/LoanAccounts.h"
#include "loans/frmLoanMast.h"
#include "loans/frmLoanClose.h"
#include "forms/QtFormBuilder.h"

#include <QApplication>
#include "support/SocietyRows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

class LoanMasterTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addHead("Cash", "CASH");
        addHead("Loan Head");
        session().PolicyIni.WriteValue("GENERAL", "Cash", "Cash");
        addProduct(1, "Personal");
        addProduct(2, "Gold");
        addProduct(3, "Housing");
        addMember("000001", "Asha Patel");
        addMember("000002", "Bharat Shah");
        addMember("000003", "Chetan Desai");
    }

    static void chooseProduct(QWidget& f, const QString& name)
    {
        auto* c = f.findChild<QComboBox*>("cboLoanType");
        c->setCurrentIndex(c->findText(name));
    }
    // A new loan typed on the open screen, ready for Update.
    void typeLoan(frmLoanMast& f, const QString& product, const QString& mno, const QString& date, const QString& amount)
    {
        click(f, "cmdAdd");
        chooseProduct(f, product);
        type(f, "txtMno", mno);
        focus(f, "txtJamin1");
        type(f, "dtpSecDate", date);
        focus(f, "txtLoanAmt");
        type(f, "txtLoanAmt", amount);
        focus(f, "txtExtDetail");
    }
    int newLoanRows(const QString& lno)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'LOAN' AND AcNo = ? AND Payment = 'NEWL'", {lno});
    }
};

TEST_P(LoanMasterTest, TheNextNumberFollowsTheGreatestOfTheProductAndIsTakenAtTheSave)
{
    for (const char* lno : {"L00007", "L00012"})
        addLoan(db(), {.lno = lno, .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    addLoan(db(), {.lno = "G00003", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Gold"});
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "cboLoanType"), "Personal");
    EXPECT_EQ(text(*f, "txtLno"), "L00013");
    EXPECT_EQ(text(*f, "dtpSecDate"), "15/06/2024") << "a new loan is proposed the working date";
    chooseProduct(*f, "Gold");
    EXPECT_EQ(text(*f, "txtLno"), "G00004");
    chooseProduct(*f, "Housing");
    EXPECT_EQ(text(*f, "txtLno"), "G00004") << "a product without loans leaves the proposal";
    chooseProduct(*f, "Personal");

    // Another desk takes L00013 meanwhile: the save takes the next one free.
    addLoan(db(), {.lno = "L00013", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    type(*f, "txtMno", "1");
    focus(*f, "txtLoanAmt");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
    EXPECT_EQ(text(*f, "txtMName"), "Asha Patel");
    type(*f, "txtLoanAmt", "20000");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'L00014' AND Mno = '000001' AND LoanType = "
                    "'Personal' AND LoanAmt = 20000"),
              1);
    EXPECT_EQ(text(*f, "txtLno"), "L00014");
    // Interest counts from the day before the sanction, the first instalment on the next month's first.
    QSqlQuery q = db().query("SELECT LastIntDate, InstFrom FROM LoanMast WHERE Lno = 'L00014'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(storedDate(q.value(0)), QDate(2024, 6, 14));
    EXPECT_EQ(storedDate(q.value(1)), QDate(2024, 7, 1));

    // A number past 99999 is not proposed.
    addLoan(db(), {.lno = "G99999", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Gold"});
    dialogs().clear();
    click(*f, "cmdAdd");
    chooseProduct(*f, "Gold");
    EXPECT_EQ(messagesNumbered(2), 1);
    EXPECT_EQ(text(*f, "txtLno"), "");
    click(*f, "cmdCancel");
}

// Every field but Loan No filled: Update refuses once, naming the field by
// its caption, and puts the focus there; leaving the field as it stands for
// another says nothing more, and nothing is saved.
// A loan type made while the loan master is open (on its own master, here
// or at another desk) is offered as the clerk enters the list, its code
// beside it; the product shown stays.
TEST_P(LoanMasterTest, TheLoanTypeListOffersATypeMadeWhileTheScreenIsOpen)
{
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    chooseProduct(*f, "Gold");
    addProduct(4, "Vehicle");
    auto* types = f->findChild<QComboBox*>("cboLoanType");
    auto* codes = f->findChild<QComboBox*>("cboCode");
    // Entered from another field, or opened where the focus stands.
    focus(*f, "txtMno");
    types->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered << types->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Personal", "Gold", "Housing", "Vehicle"}));
    EXPECT_EQ(types->currentText(), "Gold");
    EXPECT_EQ(codes->currentText(), "2");
    chooseProduct(*f, "Vehicle");
    EXPECT_EQ(codes->currentText(), "4");
    db().exec("UPDATE Lo_Multi SET Name = 'Vehicle Loan' WHERE Code = 4");
    QTest::keyClick(types, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    types->hidePopup();
    EXPECT_EQ(types->itemText(3), "Vehicle Loan");
}

TEST_P(LoanMasterTest, AnEmptyLoanNoIsRefusedOnceByItsCaption)
{
    auto f = open<frmLoanMast>();
    typeLoan(*f, "Personal", "1", "15/06/2024", "20000");
    f->findChild<QLineEdit*>("txtLno")->clear();
    dialogs().clear();
    click(*f, "cmdUpdate");
    QApplication::processEvents();
    ASSERT_EQ(dialogs().said(), QStringList{"Loan No is needed: type it, or press Cancel."});
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("txtLno"));
    QTest::mouseClick(f->findChild<QWidget*>("txtLoanAmt"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogs().said().size(), 1) << dialogs().said().join(" | ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->findChild<QWidget*>("txtLoanAmt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
    click(*f, "cmdCancel");
}

// A stored loan whose runs and receipts charged its interest to 31 May keeps
// that date when its sanction date is changed: only a new loan is reckoned
// from its sanction.
TEST_P(LoanMasterTest, AStoredLoanKeepsItsLastInterestDateWhenChanged)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanAmt = 20000,
                   .loanType = "Personal"});
    db().exec("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = 'L00001'", {QDate(2024, 5, 31)});
    auto f = open<frmLoanMast>();
    ASSERT_EQ(text(*f, "txtLno"), "L00001");
    f->unlockRecord();
    type(*f, "dtpSecDate", "02/04/2024");
    focus(*f, "txtLoanAmt");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    QSqlQuery q = db().query("SELECT SecDate, LastIntDate FROM LoanMast WHERE Lno = 'L00001'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(storedDate(q.value(0)), QDate(2024, 4, 2));
    EXPECT_EQ(storedDate(q.value(1)), QDate(2024, 5, 31));
}

TEST_P(LoanMasterTest, ALoanWithoutAProductSaysWhereProductsAreSet)
{
    db().exec("DELETE FROM Lo_Multi");
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    type(*f, "txtMno", "1");
    focus(*f, "txtLoanAmt");
    type(*f, "txtLoanAmt", "20000");
    dialogs().clear();
    click(*f, "cmdUpdate");
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().text,
              "Choose the loan product. No loan product is set yet: set them in Masters > Common Masters > Multiple "
              "Loan Master.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 0);
    click(*f, "cmdCancel");
}

TEST_P(LoanMasterTest, TheDisbursementRowFollowsTheLastSaveAndAClosedDayWritesNothing)
{
    session().PolicyIni.WriteValue("LOAN1", "AutoTransaction", "Y");
    session().PolicyIni.WriteValue("LOAN1", "LoanPosting", "Loan Head");
    auto f = open<frmLoanMast>();
    typeLoan(*f, "Personal", "1", "10/06/2024", "50000");
    type(*f, "txtLno", "L00001");
    focus(*f, "txtExtDetail");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty()) << dialogs().errors.first().description.toStdString();
    ASSERT_EQ(newLoanRows("L00001"), 1);

    // A change of amount and date replaces the row.
    f->unlockRecord();
    type(*f, "txtLoanAmt", "60000");
    type(*f, "dtpSecDate", "12/06/2024");
    focus(*f, "txtLoanAmt");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_EQ(newLoanRows("L00001"), 1);
    QSqlQuery q = db().query("SELECT Dr_Amt, Cr_Amt, TranDate, Dr_Ac, Cr_Ac, TranType, RptMod, Rec_No FROM TranMast "
                             "WHERE AcNo = 'L00001' AND Payment = 'NEWL'");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 60000);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0);
    EXPECT_EQ(storedDate(q.value(2)), QDate(2024, 6, 12));
    EXPECT_EQ(q.value(3).toString(), "Cash");
    EXPECT_EQ(q.value(4).toString(), "Loan Head");
    EXPECT_EQ(q.value(5).toString(), "NL");
    EXPECT_EQ(q.value(6).toString(), "LOAN");

    // The day locked: neither the loan nor its row is written.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    openDay(QDate(2024, 6, 12));
    typeLoan(*f, "Personal", "2", "13/06/2024", "1000");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last().title, "Day Open");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
    click(*f, "cmdCancel");

    // Without a cash head the row cannot be written, and the loan is not saved either.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
    session().PolicyIni.WriteValue("GENERAL", "Cash", "");
    typeLoan(*f, "Personal", "2", "13/06/2024", "1000");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("cash head")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 1);
    click(*f, "cmdCancel");

    // A product without the setting gets "N" and no row.
    typeLoan(*f, "Gold", "2", "13/06/2024", "1000");
    type(*f, "txtLno", "G00001");
    focus(*f, "txtExtDetail");
    click(*f, "cmdUpdate");
    EXPECT_EQ(session().PolicyIni.GetValue("LOAN2", "AutoTransaction"), "N");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Lno = 'G00001'"), 1);
    EXPECT_EQ(newLoanRows("G00001"), 0);
}

TEST_P(LoanMasterTest, ALoanPaidOutOnAReceiptVoucherGetsNoAutomaticRow)
{
    session().PolicyIni.WriteValue("LOAN1", "AutoTransaction", "Y");
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 6, 1), .loanAmt = 5000,
                   .loanType = "Personal"});
    postRow(db(), "LOAN", "L00001", QDate(2024, 6, 1), 0, 5000, "NL", "NEWL", 4);
    auto f = open<frmLoanMast>();
    f->unlockRecord();
    type(*f, "txtLoanAmt", "6000");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("receipt voucher")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE LoanAmt = 5000"), 1);
    EXPECT_EQ(newLoanRows("L00001"), 0);
}

struct InstalmentCase {
    double amount;
    int months;
    double rate;
    double instalment;
};

TEST(EquatedInstalmentTest, RepaysTheAmountInLevelMonthlyPayments)
{
    const InstalmentCase cases[] = {
        {100000, 12, 12, 8885}, {50000, 24, 14, 2401}, {25000, 36, 13.5, 848}, {10000, 10, 0, 1000}, {5000, 0, 12, 0},
    };
    for (const InstalmentCase& c : cases)
        EXPECT_DOUBLE_EQ(EquatedInstalment(c.amount, c.months, c.rate), c.instalment)
            << c.amount << " " << c.months << " " << c.rate;
}

TEST_P(LoanMasterTest, TheInstalmentIsProposedFromTheProductOrWorkedOutFromTheRate)
{
    session().PolicyIni.WriteValue("LOAN2", "InstMulti", "0.05");
    session().PolicyIni.WriteValue("LOAN2", "LimitMonth", "20");
    session().PolicyIni.WriteValue("LOAN2", "ROI", "11");
    auto f = open<frmLoanMast>();
    typeLoan(*f, "Gold", "1", "15/06/2024", "20000");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "1000");
    EXPECT_EQ(text(*f, "txtLimitMonth"), "20");
    EXPECT_EQ(text(*f, "txtROI"), "11");
    click(*f, "cmdCancel");

    // Without a multiplier: 0, and leaving the rate works out the instalment.
    typeLoan(*f, "Personal", "1", "15/06/2024", "100000");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "0");
    type(*f, "txtLimitMonth", "12");
    type(*f, "txtROI", "12");
    focus(*f, "txtExtDetail");
    EXPECT_EQ(text(*f, "txtInstAmt"), "8885");
    // A rate that is no number proposes nothing.
    type(*f, "txtInstAmt", "0");
    type(*f, "txtROI", "1,2");
    focus(*f, "txtExtDetail");
    EXPECT_EQ(text(*f, "txtInstAmt"), "0");
    click(*f, "cmdCancel");

    // The first instalment after a sanction in the second half of a month.
    session().PolicyIni.WriteValue("LOAN1", "Day15InstFrom", "2");
    typeLoan(*f, "Personal", "1", "16/03/2024", "100");
    EXPECT_EQ(text(*f, "dtpInstFrom"), "01/05/2024");
    EXPECT_EQ(text(*f, "dtpLastIntDate"), "15/03/2024");
    EXPECT_EQ(FirstInstalmentDate(QDate(2024, 12, 20), 1), QDate(2025, 1, 1));
    EXPECT_EQ(FirstInstalmentDate(QDate(2024, 1, 31), 1), QDate(2024, 2, 1));
    EXPECT_EQ(FirstInstalmentDate(QDate(2024, 3, 15), 2), QDate(2024, 4, 1));
}

TEST_P(LoanMasterTest, EnteringTheInstalmentProposesOnlyIntoEmptyFields)
{
    session().PolicyIni.WriteValue("LOAN2", "InstMulti", "0.05");
    session().PolicyIni.WriteValue("LOAN2", "LimitMonth", "20");
    session().PolicyIni.WriteValue("LOAN2", "ROI", "11");
    auto f = open<frmLoanMast>();
    // The months and rate typed first stay, and so does the instalment they
    // worked out.
    typeLoan(*f, "Gold", "1", "15/06/2024", "20000");
    type(*f, "txtLimitMonth", "24");
    type(*f, "txtROI", "9.5");
    focus(*f, "txtExtDetail");
    EXPECT_EQ(text(*f, "txtInstAmt"), "918");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "918");
    EXPECT_EQ(text(*f, "txtLimitMonth"), "24");
    EXPECT_EQ(text(*f, "txtROI"), "9.5");
    click(*f, "cmdCancel");

    // A proposal not typed over follows the loan amount; an instalment typed
    // stays through every later entry.
    typeLoan(*f, "Gold", "1", "15/06/2024", "20000");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "1000");
    EXPECT_EQ(f->findChild<QLineEdit*>("txtInstAmt")->selectedText(), "1000");
    type(*f, "txtLoanAmt", "30000");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "1500");
    EXPECT_EQ(text(*f, "txtLimitMonth"), "20");
    type(*f, "txtInstAmt", "1400");
    focus(*f, "txtExtDetail");
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "1400");
    type(*f, "txtLno", "G1");
    focus(*f, "txtExtDetail");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(value("SELECT InstAmt FROM LoanMast").toDouble(), 1400) << lastMessageText().toStdString();

    // A stored loan unlocked for a change keeps its own terms.
    session().PolicyIni.WriteValue("LOAN2", "LimitMonth", "36");
    f->unlockRecord();
    focus(*f, "txtInstAmt");
    EXPECT_EQ(text(*f, "txtInstAmt"), "1400.00");
    EXPECT_EQ(text(*f, "txtLimitMonth"), "20");
    EXPECT_EQ(text(*f, "txtROI"), "11");
}

TEST_P(LoanMasterTest, KeysTypedOnPastTheBorrowerReachTheirFieldBeforeTheAddressScreenOpens)
{
    session().PolicyIni.WriteValue("GENERAL", "OnLineAddChangeonLoan", "Y");
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    chooseProduct(*f, "Personal");
    auto* guarantor = f->findChild<QLineEdit*>("txtJamin1");
    QString typedBeforeItOpened = "<not opened>";
    dialogs().modals.enqueue([&](QWidget*) { typedBeforeItOpened = guarantor->text(); });
    type(*f, "txtMno", "1");
    // The clerk moves on to the guarantor and types on: the keys are on
    // their way when the borrower's check runs.
    QCoreApplication::postEvent(guarantor, new QKeyEvent(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2"));
    QCoreApplication::postEvent(guarantor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, "2"));
    guarantor->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmMemberAddress"});
    EXPECT_EQ(typedBeforeItOpened, "2") << "the address screen waits for the keys already typed";
    EXPECT_EQ(guarantor->text(), "2");
    EXPECT_EQ(text(*f, "txtMno"), "000001");
}

TEST_P(LoanMasterTest, AGuarantorIsAnotherMemberThanTheBorrowerAndTheOtherGuarantor)
{
    addLoan(db(), {.lno = "L00050", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Personal",
                   .jamin1 = "000002"});
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    type(*f, "txtMno", "1");
    focus(*f, "txtJamin1");
    type(*f, "txtJamin1", "2");
    focus(*f, "txtJamin2");
    EXPECT_EQ(text(*f, "txtJamin1"), "000002");
    EXPECT_EQ(text(*f, "txtJ1Name"), "Bharat Shah");
    EXPECT_EQ(f->findChild<QLabel*>("lblTJamin1")->text(), "1") << "the open loans he guarantees";
    EXPECT_TRUE(dialogs().messages.isEmpty());

    type(*f, "txtJamin2", "2");
    focus(*f, "txtLoanAmt");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(20), 1);
    type(*f, "txtJamin2", "1");
    focus(*f, "txtLoanAmt");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(21), 1);
    type(*f, "txtJamin2", "99");
    focus(*f, "txtLoanAmt");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(16), 1);

    // The save checks again.
    type(*f, "txtJamin2", "000001");
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(21), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 1);

    // A product that asks for guarantors refuses an empty one at the save.
    session().PolicyIni.WriteValue("LOAN1", "JaminRequir", "Y");
    erase(*f, "txtJamin2");
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_TRUE(lastMessageText().contains("guarantor 2")) << lastMessageText().toStdString();
    type(*f, "txtJamin2", "3");
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast WHERE Jamin1 = '000002' AND Jamin2 = '000003' AND tJamin1 = 1"),
              1);
}

TEST_P(LoanMasterTest, ABorrowerWithAnOpenLoanOfTheProductIsAskedAndAnUnknownOneRefused)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    auto f = open<frmLoanMast>();
    click(*f, "cmdAdd");
    type(*f, "txtMno", "1");
    dialogs().answers.enqueue(Answer::No);
    focus(*f, "txtJamin1");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(44), 1);
    EXPECT_TRUE(edit(*f, "txtMno")->hasFocus());
    chooseProduct(*f, "Gold");
    type(*f, "txtMno", "1");
    focus(*f, "txtJamin1");
    EXPECT_EQ(messagesNumbered(44), 1) << "another product asks nothing";
    type(*f, "txtMno", "77");
    focus(*f, "txtJamin1");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(16), 1);
    // Without a loan number yet, the open loan still counts.
    EXPECT_TRUE(OtherOpenLoanOfProduct(db(), "000001", "Personal", QString()));
    EXPECT_TRUE(OtherOpenLoanOfProduct(db(), "000001", "Personal", ""));
    EXPECT_FALSE(OtherOpenLoanOfProduct(db(), "000001", "Personal", "L00001"));
}

TEST_P(LoanMasterTest, ALoanWithRowsOrPledgesStaysAndReOpenRemovesTheWholeClosingVoucher)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .closed = QDate(2024, 6, 1),
                   .loanType = "Personal"});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2024, 4, 1), .closed = QDate(2024, 6, 1),
                   .loanType = "Personal"});
    addLoan(db(), {.lno = "L00003", .mno = "000003", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    postRow(db(), "LOAN", "L00001", QDate(2024, 4, 1), 0, 9000, "NL", "LOAN");
    postRow(db(), "LOAN", "L00001", QDate(2024, 6, 1), 300, 0, "CI", "LCLO", 5);
    postRow(db(), "LOAN", "L00001", QDate(2024, 6, 1), 8700, 0, "CL", "LCLO", 5);
    postRow(db(), "SAVE", "000009", QDate(2024, 6, 1), 0, 9000, "SW", "LCLO", 5);
    postRow(db(), "LOAN", "L00002", QDate(2024, 6, 1), 100, 0, "CL", "LCLO", 6);
    postRow(db(), "LOAN", "L00003", QDate(2024, 4, 1), 0, 100, "NL", "LOAN");
    db().exec("INSERT INTO PledgeAcs (SrNos, Lno, M_Type, AcNo) VALUES (1, 'L00003', 'SAVE', '000009')");

    auto f = open<frmLoanMast>();
    ASSERT_EQ(text(*f, "txtLno"), "L00001");
    EXPECT_TRUE(shown(*f, "dtpCl_Dt"));
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "01/06/2024");

    // A closed loan is neither changed nor removed.
    f->unlockRecord();
    type(*f, "txtLoanAmt", "1");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(messagesNumbered(8), 2);

    // An open loan with ledger rows and pledges stays.
    click(*f, "cmdLast");
    ASSERT_EQ(text(*f, "txtLno"), "L00003");
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().clear();
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("ledger rows and 1 pledged accounts")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM LoanMast"), 3);
    // Re-Open refuses an open loan.
    dialogs().clear();
    click(*f, "cmdReOpen");
    EXPECT_TRUE(lastMessageText().contains("is open")) << lastMessageText().toStdString();

    click(*f, "cmdFirst");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdReOpen");
    EXPECT_TRUE(value("SELECT cl_Dt FROM LoanMast WHERE Lno = 'L00001'").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 5"), 0) << "the deposit leg goes too";
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'L00001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Rec_No = 6"), 1) << "another loan's closing stays";
    EXPECT_FALSE(value("SELECT cl_Dt FROM LoanMast WHERE Lno = 'L00002'").isNull());
}

TEST_P(LoanMasterTest, AScreenOpenedForOneLoanHoldsItAloneAndPrintSaysWhenThereIsNoVoucher)
{
    addLoan(db(), {.lno = "L00001", .mno = "000001", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    addLoan(db(), {.lno = "L00002", .mno = "000002", .secDate = QDate(2024, 4, 1), .loanType = "Personal"});
    frmLoanMast f(session(), nullptr, "L00002");
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(f.rows().count(), 1);
    EXPECT_EQ(text(f, "txtLno"), "L00002");
    EXPECT_EQ(text(f, "txtMName"), "Bharat Shah");
    click(f, "cmdPrint");
    EXPECT_TRUE(lastMessageText().contains("no payout voucher")) << lastMessageText().toStdString();
    // The borrower's photo opens the photo store on the member.
    click(f, "Command1_0");
    frmPhotoIDMaster* photo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmPhotoIDMaster*>(w))
            photo = p;
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->findChild<QLineEdit*>("txtAcNo")->text(), "000002");
    EXPECT_EQ(photo->M_Type(), "MEMB");
    delete photo;
    // Close opens the loan's closing with the loan shown.
    click(f, "cmdClose");
    frmLoanClose* closing = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmLoanClose*>(w))
            closing = c;
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->form().text("txtLno"), "L00002");
    closing->close();
}

TEST_P(LoanMasterTest, ALoanOnADepositTakesItsHolderAsBorrowerAndTheAddressMayBeCorrectedOnce)
{
    addProduct(4, "FD Loan", "Loan Head", "Fix Deposit");
    addProduct(5, "RD Loan", "Loan Head", "Monthly Deposit");
    db().exec("INSERT INTO FDMember (AcNo, MemNo, Name) VALUES ('000050', '000002', 'Bharat Shah')");
    db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('000077', '000050', 10000)");
    db().exec("INSERT INTO PimaMast (Num, MemNo, Name) VALUES ('000031', '000003', 'Chetan Desai')");
    session().PolicyIni.WriteValue("GENERAL", "OnLineAddChangeonLoan", "");
    auto f = open<frmLoanMast>();
    EXPECT_FALSE(shown(*f, "txtFrmAcNo"));
    click(*f, "cmdAdd");
    chooseProduct(*f, "FD Loan");
    EXPECT_EQ(text(*f, "txtFrmType"), "FIXD");
    EXPECT_TRUE(shown(*f, "txtFrmAcNo"));
    type(*f, "txtFrmAcNo", "77");
    focus(*f, "txtMno");
    EXPECT_EQ(text(*f, "txtFrmAcNo"), "000077");
    EXPECT_EQ(text(*f, "txtMno"), "000002");
    EXPECT_EQ(text(*f, "txtMName"), "Bharat Shah");

    // Leaving the borrower asks once whether addresses are corrected now.
    dialogs().answers.enqueue(Answer::Yes);
    focus(*f, "txtJamin1");
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "OnLineAddChangeonLoan"), "Y");
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmMemberAddress"});
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));

    chooseProduct(*f, "RD Loan");
    EXPECT_EQ(text(*f, "txtFrmType"), "PIMA");
    type(*f, "txtFrmAcNo", "31");
    focus(*f, "txtMno");
    EXPECT_EQ(text(*f, "txtMno"), "000003");
    chooseProduct(*f, "Personal");
    EXPECT_EQ(text(*f, "txtFrmType"), "");
    EXPECT_FALSE(shown(*f, "txtFrmAcNo"));
    click(*f, "cmdCancel");
}

TEST_P(LoanMasterTest, TheSocietysSettingsShowThePledgeButtonAndItsOwnFields)
{
    const struct {
        const char* softType;
        bool extras;
        bool subsidy;
    } cases[] = {{"SARA", true, true}, {"SEVA", false, false}, {"EMPL", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.softType);
        session().LenguageIni.WriteValue("GENERAL", "SoftType", c.softType);
        auto f = open<frmLoanMast>();
        EXPECT_EQ(shown(*f, "txtOInstAmt"), c.extras);
        EXPECT_EQ(shown(*f, "txtRef_Name"), c.extras);
        EXPECT_EQ(shown(*f, "txtSubsidi"), c.subsidy);
        EXPECT_FALSE(shown(*f, "cmdSetPledged"));
    }
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "LoanPleg"), "N");

    // An unknown reference is offered to the reference master; No keeps the focus.
    session().LenguageIni.WriteValue("GENERAL", "SoftType", "SARA");
    session().PolicyIni.WriteValue("GENERAL", "LoanPleg", "Y");
    db().exec("INSERT INTO CoRefMas (Name) VALUES ('Director')");
    auto f = open<frmLoanMast>();
    EXPECT_TRUE(shown(*f, "cmdSetPledged"));
    click(*f, "cmdAdd");
    type(*f, "txtRef_Name", "Director");
    focus(*f, "txtExtDetail");
    EXPECT_EQ(messagesNumbered(30), 0);
    type(*f, "txtRef_Name", "Stranger");
    dialogs().answers.enqueue(Answer::No);
    focus(*f, "txtExtDetail");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(30), 1);
    EXPECT_TRUE(edit(*f, "txtRef_Name")->hasFocus());
    click(*f, "cmdCancel");
}

KOVIRA_INSTANTIATE_ENGINES(LoanMasterTest);

} // namespace
