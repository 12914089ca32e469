// The saving account masters and the death-benefit register driven as a
// clerk drives them: numbering, the member's details, the checks of the
// fields and of the save, closed accounts, removal, and the menu items.

#include "SavingsFixture.h"

#include "savings/SavingAccounts.h"
#include "shares/frmCertPrint.h"
#include "savings/frmCsavMast.h"
#include "savings/frmDSaveMast.h"
#include "savings/frmDethBenifit.h"
#include "savings/frmOtherSavingMaster.h"
#include "savings/frmSavingMaster.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace kovira;
using namespace kovira::test;

namespace {

using SavingMasterTest = SavingsTest;

TEST_P(SavingMasterTest, AnEmptyTableLeavesAddAndExitAndTheNextNumberFollowsTheGreatest)
{
    auto f = open<frmSavingMaster>();
    for (QPushButton* b : f->findChildren<QPushButton*>())
        EXPECT_EQ(b->isEnabled(), b->objectName() == "cmdAdd" || b->objectName() == "cmdExit")
            << b->objectName().toStdString();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtSno"), "000001");
    click(*f, "cmdCancel");

    // Counted over every account, closed ones too; the series letter stays.
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, cl_Dt) VALUES ('S00041', '000001', ?, ?)",
              {QDate(2023, 4, 1), QDate(2024, 3, 1)});
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt) VALUES ('S00007', '000002', ?)", {QDate(2023, 4, 1)});
    auto g = open<frmSavingMaster>();
    EXPECT_TRUE(enabled(*g, "cmdFind"));
    EXPECT_TRUE(enabled(*g, "cmdClosed"));
    click(*g, "cmdAdd");
    EXPECT_EQ(text(*g, "txtSno"), "S00042");
}

TEST_P(SavingMasterTest, TheMembersDetailsFillTheAccountAndTheSaveWritesWhatWasEntered)
{
    addMember("000012", "Asha Patel");
    session().PolicyIni.WriteValue("SAVE", "LinkToVasulat", "N");
    auto f = open<frmSavingMaster>();
    EXPECT_FALSE(shown(*f, "txtMonthlyAmt"));
    click(*f, "cmdAdd");
    type(*f, "txtMemNo", "12");
    focus(*f, "txtName");
    EXPECT_EQ(text(*f, "txtMemNo"), "000012");
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    EXPECT_EQ(text(*f, "txtAddress"), "Asha Patel, Station Road");
    EXPECT_EQ(text(*f, "txtPhone1"), "2345");
    EXPECT_EQ(text(*f, "txtNominee"), "Asha Patel Nominee");
    EXPECT_EQ(text(*f, "cboAType"), "Individual");
    EXPECT_EQ(text(*f, "cboOperated"), "Self");
    type(*f, "dtpOp_Dt", "01/06/2024");
    type(*f, "txtROI", "4.5");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_EQ(f->state(), QtMasterForm::State::Browse);

    QSqlQuery q = db().query("SELECT MemNo, Name, Nominee, Op_Dt, Roi, AType, Operated, BDate, NBDate, cl_Dt, "
                             "LastIntDate FROM SaveMast WHERE Sno = '000001'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000012");
    EXPECT_EQ(q.value(1).toString(), "Asha Patel");
    EXPECT_EQ(q.value(2).toString(), "Asha Patel Nominee");
    EXPECT_EQ(toDate(q.value(3)), QDate(2024, 6, 1));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 4.5);
    EXPECT_EQ(q.value(5).toString(), "Individual");
    EXPECT_EQ(q.value(6).toString(), "Self");
    for (int i = 7; i <= 10; ++i)
        EXPECT_TRUE(q.value(i).isNull()) << i << ": a date nobody entered stays empty";

    // The next account is proposed the rate shown before Add.
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtSno"), "000002");
    EXPECT_EQ(text(*f, "txtROI"), "4.5");
    click(*f, "cmdCancel");

    // Find by the holder's name; the monthly amount shows when the society links it to recovery.
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, MonthlyAmt) VALUES ('000009', '000012', 'Bharat', ?, 200)",
              {QDate(2024, 4, 1)});
    session().PolicyIni.WriteValue("SAVE", "LinkToVasulat", "Y");
    auto g = open<frmSavingMaster>();
    EXPECT_TRUE(shown(*g, "txtMonthlyAmt"));
    dialogs().lookups.enqueue(LookupScript{.typed = "Bharat"});
    click(*g, "cmdFind");
    EXPECT_EQ(text(*g, "txtSno"), "000009");
    EXPECT_EQ(text(*g, "txtMonthlyAmt"), "200.00");
}

TEST_P(SavingMasterTest, ANewAccountNeedsAnOpenMemberAWorkingDayAndWholeNumbers)
{
    addMember("000012", "Asha Patel");
    addMember("000013", "Left Member", QDate(2024, 1, 31));
    auto f = open<frmSavingMaster>();
    click(*f, "cmdAdd");

    // The opening date after the working date: message 43 on leaving it and at the save.
    type(*f, "dtpOp_Dt", "16/06/2024");
    focus(*f, "txtROI");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(43), 1);
    EXPECT_TRUE(edit(*f, "dtpOp_Dt")->hasFocus());
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(43), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
    type(*f, "dtpOp_Dt", "15/06/2024");

    // No member, an unknown one, a closed one.
    dialogs().clear();
    f->doCommand("Update");
    EXPECT_TRUE(lastMessageText().contains("member number")) << lastMessageText().toStdString();
    type(*f, "txtMemNo", "77");
    focus(*f, "txtName");
    EXPECT_TRUE(dialogs().messages.size() == 1) << "no message on leaving an unknown member";
    f->doCommand("Update");
    EXPECT_EQ(messagesNumbered(16), 1);
    type(*f, "txtMemNo", "13");
    focus(*f, "txtName");
    f->doCommand("Update");
    EXPECT_TRUE(lastMessageText().contains("closed")) << lastMessageText().toStdString();

    // "4,5" is not a rate.
    type(*f, "txtMemNo", "12");
    focus(*f, "txtName");
    type(*f, "txtROI", "4,5");
    dialogs().clear();
    f->doCommand("Update");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].title, f->windowTitle()) << "under the screen's title, as its other refusals";
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 0);
    EXPECT_EQ(f->state(), QtMasterForm::State::Add);

    type(*f, "txtROI", "4");
    f->doCommand("Update");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast WHERE MemNo = '000012'"), 1);
}

TEST_P(SavingMasterTest, ATypedNumberInUseShowsThatAccountAndAProposedOneIsTakenAtTheSave)
{
    addMember("000012", "Asha Patel");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000005', '000012', 'Asha Patel', ?)",
              {QDate(2024, 4, 1)});
    auto f = open<frmSavingMaster>();

    click(*f, "cmdAdd");
    type(*f, "txtSno", "5");
    focus(*f, "txtMemNo");
    EXPECT_EQ(messagesNumbered(7), 1);
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_TRUE(edit(*f, "txtSno")->isReadOnly()) << "a stored account keeps its number";
    type(*f, "txtName", "Asha B. Patel");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 1);
    EXPECT_EQ(value("SELECT Name FROM SaveMast WHERE Sno = '000005'").toString(), "Asha B. Patel");

    // Another desk takes the proposed number meanwhile: this one saves under the next.
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtSno"), "000006");
    type(*f, "txtMemNo", "12");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt) VALUES ('000006', '000012', ?)", {QDate(2024, 4, 1)});
    type(*f, "dtpOp_Dt", "01/06/2024");
    focus(*f, "txtROI");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(text(*f, "txtSno"), "000007");
    EXPECT_EQ(toDate(value("SELECT Op_Dt FROM SaveMast WHERE Sno = '000007'")), QDate(2024, 6, 1));
}

TEST_P(SavingMasterTest, AClosedAccountIsShownClosedAndRefusesChangeAndClosing)
{
    addMember("000012", "Asha Patel");
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt, cl_Dt) VALUES ('000001', '000012', 'Asha', ?, ?)",
              {QDate(2023, 4, 1), QDate(2024, 3, 31)});
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000002', '000012', 'Open One', ?)",
              {QDate(2023, 4, 1)});
    auto f = open<frmSavingMaster>();
    EXPECT_TRUE(shown(*f, "dtpCl_Dt"));
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "31/03/2024");

    f->unlockRecord();
    type(*f, "txtName", "Changed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(value("SELECT Name FROM SaveMast WHERE Sno = '000001'").toString(), "Asha");
    EXPECT_EQ(text(*f, "txtName"), "Asha") << "the stored values come back";
    click(*f, "cmdCancel");
    click(*f, "cmdClosed");
    EXPECT_EQ(messagesNumbered(8), 2);

    // The open account: closing is not there yet, and says so.
    click(*f, "cmdNext");
    EXPECT_FALSE(shown(*f, "dtpCl_Dt"));
    dialogs().clear();
    click(*f, "cmdClosed");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("not available yet"));

    // Closed at another desk after the screen read it: Close reads the row
    // again and shows it closed; a change is refused all the same.
    db().exec("UPDATE SaveMast SET cl_Dt = ? WHERE Sno = '000002'", {QDate(2024, 6, 1)});
    f->unlockRecord();
    type(*f, "txtName", "Changed");
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(8), 1);
    EXPECT_EQ(value("SELECT Name FROM SaveMast WHERE Sno = '000002'").toString(), "Open One");
    click(*f, "cmdClosed");
    EXPECT_EQ(messagesNumbered(8), 2);
    EXPECT_EQ(text(*f, "dtpCl_Dt"), "01/06/2024");
}

TEST_P(SavingMasterTest, RemoveIsRefusedWhileTheAccountHasLedgerRowsOrABalance)
{
    for (const char* sno : {"000001", "000002", "000003"})
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Op_Dt, Op_Baldue) VALUES (?, '000012', ?, ?)",
                  {sno, QDate(2024, 4, 1), QString(sno) == "000002" ? 250.0 : 0.0});
    addLedgerRow("SAVI", "000001", 12.5);
    auto f = open<frmSavingMaster>();

    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("1 ledger row(s)")) << lastMessageText().toStdString();
    EXPECT_EQ(messagesNumbered(13), 0) << "refused before the question";
    click(*f, "cmdNext");
    click(*f, "cmdRemove");
    EXPECT_TRUE(lastMessageText().contains("opening balance")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 3);
    EXPECT_EQ(text(*f, "txtSno"), "000002") << "a refused removal keeps the screen as it was";

    click(*f, "cmdNext");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(messagesNumbered(13), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SaveMast"), 2);
    EXPECT_EQ(text(*f, "txtSno"), "000002");
}

using CompulsorySavingTest = SavingsTest;

TEST_P(CompulsorySavingTest, TheOpeningDepositIsForAnAccountOpenedBeforeTheYear)
{
    addMember("000012", "Asha Patel");
    addMember("000013", "Bharat Shah");
    session().PolicyIni.WriteValue("CSAV", "ROI", "6");
    auto f = open<frmCsavMast>();
    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtCsNo"), "000001");
    EXPECT_EQ(text(*f, "txtROI"), "6") << "the scheme's rate is proposed";
    type(*f, "txtMemNo", "12");
    focus(*f, "txtMonthlyAmt");
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
    type(*f, "dtpOp_Dt", "31/03/2024");
    focus(*f, "txtOP_Baldue");
    EXPECT_FALSE(edit(*f, "txtOP_Baldue")->isReadOnly()) << "opened the day before the year began";
    // A deposit takes no sign.
    type(*f, "txtOP_Baldue", "-5");
    type(*f, "txtMonthlyAmt", "100");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("Opening Deposit: \"-5\" is below 0")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 0);
    dialogs().clear();
    type(*f, "txtOP_Baldue", "500");
    click(*f, "cmdUpdate");
    ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
    EXPECT_DOUBLE_EQ(value("SELECT Op_Baldue FROM CsavMast WHERE CsNo = '000001'").toDouble(), 500.0);
    EXPECT_TRUE(value("SELECT MName FROM CsavMast WHERE CsNo = '000001'").isNull()) << "the name stays the member's";

    click(*f, "cmdAdd");
    type(*f, "txtMemNo", "13");
    type(*f, "dtpOp_Dt", "31/03/2024");
    focus(*f, "txtOP_Baldue");
    type(*f, "txtOP_Baldue", "300");
    type(*f, "dtpOp_Dt", "01/04/2024");
    focus(*f, "txtOP_Baldue");
    EXPECT_TRUE(edit(*f, "txtOP_Baldue")->isReadOnly()) << "opened on the first day of the year";
    // What is typed into it then is not taken, and the clerk is told why, once.
    dialogs().clear();
    QTest::keyClicks(edit(*f, "txtOP_Baldue"), "-5");
    EXPECT_EQ(text(*f, "txtOP_Baldue"), "300");
    ASSERT_EQ(dialogs().said().size(), 1) << dialogs().said().join(" | ").toStdString();
    EXPECT_TRUE(dialogs().said().first().contains("opening deposit is kept only for an account opened before"));
    click(*f, "cmdUpdate");
    EXPECT_TRUE(lastMessageText().contains("opening deposit")) << lastMessageText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 1);
}

TEST_P(CompulsorySavingTest, AMemberHasOneAccountAndTheViewListsOpenAndClosedOnes)
{
    addMember("000012", "Asha Patel");
    addMember("000013", "Bharat Shah");
    db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt) VALUES ('C00004', '000012', ?)", {QDate(2023, 4, 1)});
    db().exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt, Cl_Dt) VALUES ('C00009', '000013', ?, ?)",
              {QDate(2023, 4, 1), QDate(2024, 5, 1)});
    auto f = open<frmCsavMast>();
    EXPECT_EQ(text(*f, "txtName"), "Asha Patel") << "the holder shown from the member register";

    click(*f, "cmdAdd");
    EXPECT_EQ(text(*f, "txtCsNo"), "C00010");
    type(*f, "txtMemNo", "12");
    focus(*f, "txtMonthlyAmt");
    EXPECT_EQ(messagesNumbered(34), 1);
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(text(*f, "txtCsNo"), "C00004") << "the member's one account is shown instead";
    type(*f, "txtMonthlyAmt", "150");
    click(*f, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CsavMast"), 2);
    EXPECT_DOUBLE_EQ(value("SELECT MonthlyAmt FROM CsavMast WHERE CsNo = 'C00004'").toDouble(), 150.0);

    // An unknown member is refused on leaving the field.
    click(*f, "cmdAdd");
    type(*f, "txtMemNo", "77");
    focus(*f, "txtMonthlyAmt");
    QApplication::processEvents();
    EXPECT_EQ(messagesNumbered(16), 1);
    EXPECT_TRUE(edit(*f, "txtMemNo")->hasFocus());
    click(*f, "cmdCancel");

    QSqlQuery v = db().query("SELECT CsNo, Name FROM vwCsDetail ORDER BY CsNo");
    QStringList listed;
    while (v.next())
        listed << v.value(0).toString() + " " + v.value(1).toString();
    EXPECT_EQ(listed, (QStringList{"C00004 Asha Patel", "C00009 Bharat Shah"}));
}

using SavingScreensTest = SavingsTest;

// Each master: the numbering counted numerically, a new account saved, and
// the removal of an account without rows.
TEST_P(SavingScreensTest, EveryMasterNumbersNumericallyAndSavesANewAccount)
{
    addMember("000012", "Asha Patel");
    const struct {
        const char* table;
        const char* key;
        const char* field;
        std::function<std::unique_ptr<QtMasterForm>()> open;
    } screens[] = {
        {"SaveMast", "Sno", "txtSno", [this] { return std::unique_ptr<QtMasterForm>(open<frmSavingMaster>()); }},
        {"OMSaveMast", "Sno", "txtSno",
         [this] { return std::unique_ptr<QtMasterForm>(open<frmOtherSavingMaster>()); }},
        {"DSaveMast", "Sno", "txtSno", [this] { return std::unique_ptr<QtMasterForm>(open<frmDSaveMast>()); }},
        {"DethBenifit", "Dno", "txtDno", [this] { return std::unique_ptr<QtMasterForm>(open<frmDethBenifit>()); }},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.table);
        dialogs().clear();
        // "99" of a former system stands below "000500".
        for (const char* no : {"99", "000500"})
            db().exec(QStringLiteral("INSERT INTO %1 (%2, MemNo, Op_Dt) VALUES (?, '000012', ?)").arg(s.table, s.key),
                      {QString(no), QDate(2024, 4, 1)});
        auto f = s.open();
        click(*f, "cmdAdd");
        EXPECT_EQ(text(*f, s.field), "000501");
        type(*f, "txtMemNo", "12");
        focus(*f, "txtName");
        EXPECT_EQ(text(*f, "txtName"), "Asha Patel");
        type(*f, "dtpOp_Dt", "01/06/2024");
        focus(*f, "txtName");
        click(*f, "cmdUpdate");
        ASSERT_TRUE(dialogs().messages.isEmpty()) << lastMessageText().toStdString();
        // Opened here, an account has no interest date yet (the register keeps none).
        const QString noInterestDate =
            QString(s.table) == "DethBenifit" ? QString() : QStringLiteral(" AND LastIntDate IS NULL");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '000501'%3")
                            .arg(s.table, s.key, noInterestDate)),
                  1);
        EXPECT_EQ(text(*f, s.field), "000501");

        dialogs().answers.enqueue(Answer::Yes);
        click(*f, "cmdRemove");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(s.table)), 2);
        EXPECT_TRUE(dialogs().errors.isEmpty());
    }
}

TEST_P(SavingScreensTest, TheMastersMenuOpensTheFourAccountMasters)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    // The masters open their other screens under the user's rights.
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    const struct {
        int item;
        const char* screen;
    } items[] = {{5, "frmCsavMast"}, {6, "frmSavingMaster"}, {8, "frmOtherSavingMaster"}, {9, "frmDSaveMast"}};
    for (const auto& it : items) {
        SCOPED_TRACE(it.screen);
        const DispatchRow* row = findDispatchRow("optMasters", it.item);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(main.itemAvailable("optMasters", it.item));
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(it.screen));
        EXPECT_EQ(dispatcher->run(*row), first) << "one instance, brought forward";
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 4);
    EXPECT_TRUE(registry.contains("frmDethBenifit"));
    EXPECT_TRUE(dialogs().errors.isEmpty());

    // The compulsory saving master's Print opens the certificates of its kind.
    QWidget* csav = dispatcher->run(*findDispatchRow("optMasters", 5));
    auto* print = csav->findChild<QPushButton*>("cmdPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled());
    print->click();
    print->click();
    QList<frmCertPrint*> certificates;
    for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
        if (auto* c = qobject_cast<frmCertPrint*>(w->widget()))
            certificates << c;
    ASSERT_EQ(certificates.size(), 1) << "one certificate screen, brought forward";
    EXPECT_EQ(certificates[0]->certType(), "CS");
    // Its Change AcNo opens the account number change, once.
    auto* change = csav->findChild<QPushButton*>("cmdChangeAcNo");
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->isEnabled());
    change->click();
    change->click();
    int changes = 0;
    for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
        changes += w->widget() && w->widget()->objectName() == QLatin1String("frmChangeAcNo");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

} // namespace

KOVIRA_INSTANTIATE_ENGINES(SavingMasterTest);
KOVIRA_INSTANTIATE_ENGINES(CompulsorySavingTest);
KOVIRA_INSTANTIATE_ENGINES(SavingScreensTest);
