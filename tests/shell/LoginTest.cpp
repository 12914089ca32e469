#include "core/MenuRights.h"
#include "core/MenuTree.h"
#include "books/frmAuthorisation.h"
#include "forms/QtFormBuilder.h"
#include "shell/DefaultSettings.h"
#include "shell/MonthCalendar.h"
#include "shell/QtMenuDispatch.h"
#include "shell/ShellFixture.h"
#include "shell/frmMessageCenter.h"
#include "shell/mdiBank.h"

#include <QDateEdit>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>
#include <thread>

using namespace kovira;
using namespace kovira::test;

namespace {

// Every item's enabled and visible state, by "array index".
QMap<QString, QPair<bool, bool>> menuState(const mdiBank& main)
{
    QMap<QString, QPair<bool, bool>> state;
    for (const MenuArraySpec& a : menuArrays())
        for (const MenuItemSpec& i : a.items)
            state.insert(QStringLiteral("%1 %2").arg(a.name).arg(i.index),
                         {main.itemEnabled(a.name, i.index), main.itemVisible(a.name, i.index)});
    return state;
}

// The items whose enabled state differs between two snapshots.
QStringList changedItems(const QMap<QString, QPair<bool, bool>>& before, const QMap<QString, QPair<bool, bool>>& after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

} // namespace

class Login : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        main = std::make_unique<mdiBank>(session());
        main->show();
    }
    void TearDown() override
    {
        main.reset();
        ShellTest::TearDown();
    }

    // Opens the login screen through the Tools menu and tries a name and password.
    QWidget* tryLogin(const QString& name, const QString& password)
    {
        main->runItem("optTools", 1);
        QWidget* screen = main->findChild("frmLogIn");
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        type(screen, "cboUserName", name);
        type(screen, "txtPassword", password);
        click(screen, "cmdOk");
        return main->findChild("frmLogIn");
    }

    int sessionRows() { return db().scalar("SELECT COUNT(*) FROM ProcessMonitor").toInt(); }

    std::unique_ptr<mdiBank> main;
};

TEST_P(Login, TheRightPasswordOpensASessionWithExactlyTheUsersRights)
{
    addUser("Clerk", "pw", "101 00Daily Deposit,104 00Loans,104 01Member's Loan,211 00Cash Book,402 00Logoff,");
    const auto before = menuState(*main);
    // The name proposed is selected, so that a name typed replaces it.
    main->runItem("optTools", 1);
    if (QWidget* screen = main->findChild("frmLogIn")) {
        auto* name = child<QComboBox>(screen, "cboUserName");
        ASSERT_FALSE(name->currentText().isEmpty());
        EXPECT_EQ(name->lineEdit()->selectedText(), name->currentText());
        screen->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(tryLogin("Clerk", "pw"), nullptr);  // the screen has closed

    EXPECT_EQ(session().CurrentUser, QStringLiteral("Clerk"));
    EXPECT_EQ(changedItems(before, menuState(*main)),
              QStringList({"optLoans 1", "optMasters 1", "optMasters 4", "optTools 1", "optTools 2",
                           "optTransactions 12"}));
    EXPECT_FALSE(main->itemEnabled("optTools", 1));
    EXPECT_TRUE(main->itemEnabled("optTools", 2));
    EXPECT_FALSE(main->itemEnabled("optLoans", 2));
    EXPECT_TRUE(main->statusPanel(1)->text().contains("Clerk"));

    const auto rows = db().records("SELECT UserName, loginDate, logOutDate FROM ProcessMonitor");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("UserName").toString(), QStringLiteral("Clerk"));
    EXPECT_EQ(toDate(rows[0].value("loginDate")), QDate::currentDate());
    EXPECT_TRUE(rows[0].value("logOutDate").isNull());
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_P(Login, RefusedLoginsChangeNothing)
{
    addUser("Clerk", "pw", fullRightsList());
    const auto before = menuState(*main);
    struct Case { const char* name; const char* password; int message; };
    const Case cases[] = {{"Clerk", "wrong", 4}, {"Clerk", "", 4}, {"Nobody", "pw", 3}, {"", "", 3}};
    for (const Case& c : cases) {
        dialogs().clear();
        QWidget* screen = tryLogin(c.name, c.password);
        EXPECT_NE(screen, nullptr) << c.name;  // the screen stays for another try
        ASSERT_EQ(dialogs().messages.size(), 1) << c.name;
        EXPECT_EQ(dialogs().messages[0].number, c.message) << c.name;
    }
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    EXPECT_TRUE(changedItems(before, menuState(*main)).isEmpty());
    EXPECT_EQ(sessionRows(), 0);
}

TEST_P(Login, RepeatedFailuresAreSlowedDown)
{
    addUser("Clerk", "pw");
    QDateTime now(QDate(2024, 6, 15), QTime(10, 0), QTimeZone::utc());
    main->loginThrottle().setClock([&now] { return now; });
    for (int i = 0; i < 4; ++i)
        tryLogin("Clerk", "wrong");
    dialogs().clear();
    tryLogin("Clerk", "pw");  // the right password, too soon
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("wait"));
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    now = now.addSecs(5);
    EXPECT_EQ(tryLogin("Clerk", "pw"), nullptr);
    EXPECT_EQ(session().CurrentUser, QStringLiteral("Clerk"));
}

TEST_P(Login, FailuresBeyondTheFreeTriesCostAGrowingWaitThatASuccessClears)
{
    addUser("Clerk", "pw");
    QDateTime now(QDate(2024, 6, 15), QTime(10, 0), QTimeZone::utc());
    LoginThrottle throttle([&now] { return now; });
    for (int i = 0; i <= LoginThrottle::FreeTries; ++i)
        EXPECT_EQ(throttle.beginTry(db(), "Clerk"), 0) << i;  // the fourth try still runs
    EXPECT_EQ(throttle.secondsToWait(db(), "Clerk"), 2);
    EXPECT_EQ(throttle.beginTry(db(), "Clerk"), 2);  // refused, and not counted
    EXPECT_EQ(throttle.secondsToWait(db(), "Nobody"), 0);
    EXPECT_EQ(throttle.beginTry(db(), "Nobody"), 0);  // no password to guess
    now = now.addSecs(2);
    EXPECT_EQ(throttle.beginTry(db(), "Clerk"), 0);
    EXPECT_EQ(throttle.secondsToWait(db(), "Clerk"), 4);
    for (int i = 0; i < 20; ++i) {
        now = now.addSecs(LoginThrottle::MaxWaitSeconds);
        EXPECT_EQ(throttle.beginTry(db(), "Clerk"), 0);
    }
    EXPECT_EQ(throttle.secondsToWait(db(), "Clerk"), LoginThrottle::MaxWaitSeconds);
    throttle.recordSuccess(db(), "Clerk");
    EXPECT_EQ(throttle.secondsToWait(db(), "Clerk"), 0);
    EXPECT_EQ(db().scalar("SELECT LoginFailures FROM UserMaster WHERE Name = 'Clerk'").toInt(), 0);
}

TEST_P(Login, TheWaitOutlivesTheProgramAndHoldsAtEveryDesk)
{
    addUser("Clerk", "pw");
    // The program's own throttle, on the database's clock.
    for (int i = 0; i <= LoginThrottle::FreeTries; ++i)
        tryLogin("Clerk", "wrong");

    // Another desk sees the wait, and may not try either.
    auto otherDesk = ts->openAnother();
    LoginThrottle other;
    const int wait = other.secondsToWait(*otherDesk, "Clerk");
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 2);
    EXPECT_GE(other.beginTry(*otherDesk, "Clerk"), 1);

    // The program restarted: still the wait, even for the right password.
    main = std::make_unique<mdiBank>(session());
    main->show();
    dialogs().clear();
    tryLogin("Clerk", "pw");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("wait"));
    EXPECT_TRUE(session().CurrentUser.isEmpty());
}

TEST_P(Login, DesksTryingOneNameAtOnceGetNoMoreThanTheFreeTries)
{
    addUser("Clerk", "pw");
    const QDateTime now(QDate(2024, 6, 15), QTime(10, 0), QTimeZone::utc());
    constexpr int triesPerDesk = 10;
    std::vector<int> allowed(2, 0);
    std::vector<std::string> failures(2);
    auto desk = [&](int i) {
        try {
            auto db = ts->openAnother();
            LoginThrottle throttle([now] { return now; });
            for (int k = 0; k < triesPerDesk; ++k)
                if (throttle.beginTry(*db, "Clerk") == 0)
                    ++allowed[i];
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    };
    std::thread a(desk, 0), b(desk, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_EQ(allowed[0] + allowed[1], LoginThrottle::FreeTries + 1);
    EXPECT_EQ(db().scalar("SELECT LoginFailures FROM UserMaster WHERE Name = 'Clerk'").toInt(),
              LoginThrottle::FreeTries + 1);
}

TEST_P(Login, LogOffRestoresTheMenusOfTheLoadAndRecordsTheLogout)
{
    addUser("Boss", "pw", fullRightsList(), true);
    addUser("Clerk", "pw", "206 00Saving,");
    const auto afterLoad = menuState(*main);
    tryLogin("Boss", "pw");
    EXPECT_TRUE(main->itemVisible("optTools", 10));
    EXPECT_TRUE(main->menuVisible("mnuOfficeMaintenance"));

    dialogs().answers.enqueue(Answer::No);
    EXPECT_FALSE(main->logOff(true));
    EXPECT_EQ(session().CurrentUser, QStringLiteral("Boss"));

    dialogs().answers.enqueue(Answer::Yes);
    main->runItem("optTools", 2);
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    EXPECT_TRUE(changedItems(afterLoad, menuState(*main)).isEmpty());
    EXPECT_FALSE(main->menuVisible("mnuOfficeMaintenance"));
    EXPECT_FALSE(db().scalar("SELECT logOutDate FROM ProcessMonitor WHERE UserName = 'Boss'").isNull());

    tryLogin("Clerk", "pw");
    EXPECT_EQ(changedItems(afterLoad, menuState(*main)),
              QStringList({"optTools 1", "optTools 2", "optTransactions 6"}));
    EXPECT_FALSE(main->itemVisible("optTools", 10));
    EXPECT_EQ(sessionRows(), 2);
}

TEST_P(Login, AdministratorPowerIsTheMarkNotTheName)
{
    addUser("Admin", "pw", fullRightsList());
    tryLogin("Admin", "pw");
    EXPECT_FALSE(session().CurrentUserIsAdmin);
    EXPECT_FALSE(main->itemVisible("optTools", 10));
    EXPECT_FALSE(main->itemEnabled("optTools", 11));
    EXPECT_FALSE(main->itemVisible("optTools", 14)) << "no rights list reaches the year end";
    EXPECT_FALSE(main->itemEnabled("optTools", 14));
    main->runItem("optUserUtility", 1);
    EXPECT_EQ(main->findChild("frmUserManagement"), nullptr);
    dialogs().answers.enqueue(Answer::Yes);
    main->logOff();

    addUser("Manager", "pw", QString(), true);
    tryLogin("Manager", "pw");
    EXPECT_TRUE(session().CurrentUserIsAdmin);
    for (int i : {10, 14, 15}) {
        EXPECT_TRUE(main->itemVisible("optTools", i)) << i;
        EXPECT_TRUE(main->itemEnabled("optTools", i)) << i;
    }
    EXPECT_TRUE(main->itemEnabled("optTools", 11));
    main->runItem("optUserUtility", 1);
    EXPECT_NE(main->findChild("frmUserManagement"), nullptr);
}

TEST_P(Login, ARightEnablesTheItemsItsKeyNames)
{
    const auto before = menuState(*main);
    main->ApplyMenuRight(1, 4, "Member's Loan", 1);
    main->ApplyMenuRight(4, 16, "Database Utility", 0);
    main->ApplyMenuRight(5, 1, "Daily Deposit", 0);   // no such group
    main->ApplyMenuRight(1, 0, "No Such Item", 0);
    EXPECT_EQ(changedItems(before, menuState(*main)), QStringList({"optLoans 1", "optTools 16"}));
}

TEST_P(Login, InGujaratiMenusOneRightOpensOneItem)
{
    session().LenguageIni.WriteValue("GENERAL", "MenuType", "Gujarati");
    mdiBank gujarati(session());
    main.reset();
    addUser("Clerk", "pw", "100 00Master,104 01Member's Loan,");
    const auto before = menuState(gujarati);
    gujarati.runItem("optTools", 1);
    QWidget* screen = gujarati.findChild("frmLogIn");
    ASSERT_NE(screen, nullptr);
    type(screen, "cboUserName", "Clerk");
    type(screen, "txtPassword", "pw");
    click(screen, "cmdOk");
    EXPECT_EQ(session().MenuLanguage, QStringLiteral("Gujarati"));
    EXPECT_EQ(changedItems(before, menuState(gujarati)), QStringList({"optLoans 1", "optTools 1", "optTools 2"}));
}

TEST_P(Login, TheInstallationsMenuCaptionsFollowTheLogin)
{
    session().LenguageIni.WriteValue("MenuName", "003optTools", "Change Year");
    session().LenguageIni.WriteValue("MenuName", "001optNoSuchMenu", "X");
    session().LenguageIni.WriteValue("MenuName", "016optMasters", "Quit");
    addUser("Clerk", "pw");
    tryLogin("Clerk", "pw");
    EXPECT_EQ(main->item("optTools", 3)->text(), QStringLiteral("Change Year"));
    EXPECT_FALSE(main->item("optTools", 3)->isSeparator());
    EXPECT_TRUE(main->item("optTools", 3)->isEnabled());
    EXPECT_EQ(main->item("optMasters", 16)->text(), QStringLiteral("Quit"));
    ASSERT_EQ(dialogs().errors.size(), 1);  // the unknown menu is reported, the rest applied
    EXPECT_EQ(dialogs().errors[0].procedure, QStringLiteral("Provide Access"));
    // The captioned separator opens the year screen.
    main->runItem("optTools", 3);
    EXPECT_NE(main->findChild("frmAskYears"), nullptr);
}

TEST_P(Login, ADesksToolsMenuChangesTheWorkingDate)
{
    // The desk's file as an earlier first start left it: no caption for Tools
    // item 3, which then stays a separator.
    session().LenguageIni.WriteValue("MenuName", "003optTools", "");
    prepareSettingsFiles(session().DataFolder);
    addUser("Clerk", "pw");
    tryLogin("Clerk", "pw");
    QAction* item = main->item("optTools", 3);
    EXPECT_EQ(item->text(), QStringLiteral("Change Year / Working Date"));
    EXPECT_FALSE(item->isSeparator());
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());

    main->runItem("optTools", 3);
    QWidget* years = main->findChild("frmAskYears");
    ASSERT_NE(years, nullptr);
    auto* date = child<QDateEdit>(years, "dtpTranDate");
    EXPECT_EQ(date->date(), QDate(2024, 6, 15)) << "it starts from the session's working date";
    // A date outside the year chosen is refused in words; nothing changes.
    frmMessageCenter* centre = showMessageCenter(*main);
    date->setDate(QDate(2025, 4, 2));
    click(years, "cmdOK");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text,
              "Today's date 02/04/2025 is not in the financial year 2024-2025, which runs from 01/04/2024 to "
              "31/03/2025. Choose a date of that year, or the year of the date.");
    EXPECT_EQ(session().WorkingDate, QDate(2024, 6, 15));
    ASSERT_NE(main->findChild("frmAskYears"), nullptr);
    dialogs().clear();
    date->setDate(QDate(2024, 9, 2));
    click(years, "cmdOK");
    EXPECT_EQ(session().WorkingDate, QDate(2024, 9, 2));
    // The calendar turns to the new working date's month.
    EXPECT_EQ(centre->calendar()->item(1, 0) ? centre->calendar()->item(1, 0)->text() : QString(),
              monthGrid(QDate(2024, 9, 2))[1][0]);
    EXPECT_EQ(centre->calendar()->item(5, 1)->text(), monthGrid(QDate(2024, 9, 2))[5][1]);
    EXPECT_EQ(session().FinYear, QStringLiteral("2024-2025"));
    // The screens opened afterwards propose the new working date.
    frmAuthorisation authorisation(session());
    EXPECT_EQ(authorisation.form().text("dtpTranDate"), QStringLiteral("02/09/2024"));
    EXPECT_TRUE(dialogs().errors.isEmpty());

    // A caption the society gave is kept.
    session().LenguageIni.WriteValue("MenuName", "003optTools", "Year");
    prepareSettingsFiles(session().DataFolder);
    EXPECT_EQ(session().LenguageIni.GetValue("MenuName", "003optTools"), QStringLiteral("Year"));
}

TEST_P(Login, TheShortNameIsLoadedFromLevelNine)
{
    addUser("Clerk", "pw", QString(), false, "CLK");
    session().CompInfo17 = 8.5;
    tryLogin("Clerk", "pw");
    EXPECT_TRUE(session().CurrentUserShortName.isEmpty());
    dialogs().answers.enqueue(Answer::Yes);
    main->logOff();
    session().CompInfo17 = 9;
    tryLogin("Clerk", "pw");
    EXPECT_EQ(session().CurrentUserShortName, QStringLiteral("CLK"));
}

TEST_P(Login, DataScreensNeedALoggedInUser)
{
    session().PolicyIni.WriteValue("GENERAL", "ScrollYN", "Y");
    mdiBank counter(session());
    main.reset();
    int opened = 0;
    counter.setButtonAction("Command4", [&opened] { ++opened; });
    counter.setItemAction("optViewReports", 16, [&opened] { ++opened; });
    EXPECT_TRUE(counter.item("optViewReports", 16)->isEnabled());

    QTest::mouseClick(counter.button("Command4"), Qt::LeftButton);
    counter.runItem("optViewReports", 16);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_EQ(dialogs().messages[0].text, QStringLiteral("for Scroll register you need to Log in first"));
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs().messages[1].text, QStringLiteral("for Personal Ledger you need to Log in first"));

    session().CurrentUser = QStringLiteral("Clerk");
    QTest::mouseClick(counter.button("Command4"), Qt::LeftButton);
    counter.runItem("optViewReports", 16);
    EXPECT_EQ(opened, 2);
}

TEST_P(Login, ClosingAsksOnceAndEndsTheSession)
{
    addUser("Clerk", "pw");
    tryLogin("Clerk", "pw");
    dialogs().clear();
    dialogs().answers.enqueue(Answer::No);
    EXPECT_FALSE(main->close());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].number, 11);
    EXPECT_EQ(session().CurrentUser, QStringLiteral("Clerk"));

    dialogs().clear();
    dialogs().answers.enqueue(Answer::Yes);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(dialogs().messages.size(), 1);  // no second question
    EXPECT_TRUE(session().CurrentUser.isEmpty());
    EXPECT_FALSE(db().scalar("SELECT logoutTime FROM ProcessMonitor").isNull());
}

TEST_P(Login, ThePasswordChangeChecksTheCurrentPasswordAndTheConfirmation)
{
    addUser("Clerk", "old");
    struct Case { const char* current; const char* password; const char* confirm; const char* message; bool changed; };
    const Case cases[] = {
        {"bad", "new", "new", "Password does not match with Current Password", false},
        {"old", "new", "New", "Please Re-Confirm password", false},
        {"old", "", "", "The password cannot be empty.", false},
        {"old", "new", "new", nullptr, true},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        main->runItem("optTools", 1);
        QWidget* login = main->findChild("frmLogIn");
        ASSERT_NE(login, nullptr);
        type(login, "cboUserName", "Clerk");
        dialogs().modals.enqueue([&c](QWidget* screen) {
            EXPECT_EQ(child<QLineEdit>(screen, "txtName")->text(), QStringLiteral("Clerk"));
            type(screen, "txtCurrentPassword", c.current);
            type(screen, "txtPassword", c.password);
            type(screen, "txtConfirm", c.confirm);
            click(screen, "cmdUpdate");
            EXPECT_FALSE(screen->isVisible());  // the screen closes after every Update
        });
        click(login, "cmdChangePass");
        EXPECT_EQ(dialogs().modalScreens, QStringList({"frmChangePassword"}));
        if (c.message) {
            ASSERT_EQ(dialogs().messages.size(), 1) << c.message;
            EXPECT_EQ(dialogs().messages[0].text, QString::fromLatin1(c.message));
        }
        const QString stored = findUser(db(), "Clerk")->Password;
        EXPECT_EQ(verifyPassword("new", stored), c.changed) << c.current << c.password << c.confirm;
        EXPECT_EQ(verifyPassword("old", stored), !c.changed);
    }
    EXPECT_EQ(tryLogin("Clerk", "new"), nullptr);
    EXPECT_EQ(session().CurrentUser, QStringLiteral("Clerk"));
}

KOVIRA_INSTANTIATE_ENGINES(Login);
