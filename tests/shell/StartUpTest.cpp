#include "shell/DatabaseSchema.h"
#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "shell/ShellFixture.h"
#include "shell/frmAskYears.h"
#include "shell/mdiBank.h"
#include "admin/frmAskDataSource.h"

#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class StartUp : public ShellTest {};

TEST_P(StartUp, TheYearScreenSetsTheYearTheWorkingDateAndTheDatabaseName)
{
    session().LenguageIni.WriteValue("DataString", "DatabaseName", "Society.db");
    frmAskYears years(session(), QDate(2011, 2, 15));
    years.show();
    EXPECT_EQ(child<QComboBox>(&years, "cboYear")->currentText(), QStringLiteral("2010-2011"));
    EXPECT_EQ(child<QComboBox>(&years, "cboYear")->count(), 7);

    type(&years, "cboYear", "2009-2010");
    child<QDateEdit>(&years, "dtpTranDate")->setDate(QDate(2010, 3, 12));
    click(&years, "cmdOK");
    EXPECT_TRUE(years.accepted());
    EXPECT_EQ(session().FinYear, QStringLiteral("2009-2010"));
    EXPECT_EQ(session().FinYearStart, QDate(2009, 4, 1));
    EXPECT_EQ(session().FinYearEnd, QDate(2010, 3, 31));
    EXPECT_EQ(session().WorkingDate, QDate(2010, 3, 12));
    EXPECT_EQ(session().DbName, QStringLiteral("Society.db"));
    EXPECT_FALSE(years.isVisible());
}

TEST_P(StartUp, TheYearScreenRefusesAYearItCannotRead)
{
    for (const char* text : {"2010-2013", "2010", "twenty-ten"}) {
        dialogs().clear();
        frmAskYears years(session(), QDate(2024, 6, 15));
        years.show();
        type(&years, "cboYear", text);
        click(&years, "cmdOK");
        EXPECT_FALSE(years.accepted()) << text;
        EXPECT_TRUE(years.isVisible()) << text;
        ASSERT_EQ(dialogs().messages.size(), 1) << text;
        EXPECT_EQ(session().FinYear, QStringLiteral("2024-2025")) << text;
    }
    frmAskYears years(session(), QDate(2024, 6, 15));
    years.show();
    click(&years, "cmdCancel");
    EXPECT_FALSE(years.accepted());
    EXPECT_FALSE(years.isVisible());
}

// Enter in either field presses OK once; on Cancel with the focus it cancels.
TEST_P(StartUp, EnterOnTheYearScreenPressesTheButtonItShouldPress)
{
    const struct {
        const char* field;
        bool accepted;
    } cases[] = {{"cboYear", true}, {"dtpTranDate", true}, {"cmdCancel", false}};
    for (const auto& c : cases) {
        frmAskYears years(session(), QDate(2024, 6, 15));
        int chosen = 0;
        QObject::connect(&years, &frmAskYears::yearChosen, [&] { ++chosen; });
        years.show();
        years.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&years));
        auto* field = years.findChild<QWidget*>(c.field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(years.accepted(), c.accepted) << c.field;
        EXPECT_EQ(chosen, c.accepted ? 1 : 0) << c.field;
        EXPECT_FALSE(years.isVisible()) << c.field;
    }
}

// A clerk enters the date by Tab or by one click, or clicks on the day of
// the box the focus stands in, and types the date as it is written: the day
// alone, or the day, the month and the year, with or without the strokes
// between them.
TEST_P(StartUp, TheYearScreenDateTakesTypingAtOnce)
{
    enum class Entry { Tab, Click, ClickWhileIn };
    const struct {
        const char* typed;
        QDate read;
    } typings[] = {{"15062024", {2024, 6, 15}}, {"15/06/2024", {2024, 6, 15}}, {"5/6/2024", {2024, 6, 5}},
                   {"05", {2024, 12, 5}},       {"5", {2024, 12, 5}}};
    for (const Entry entry : {Entry::Tab, Entry::Click, Entry::ClickWhileIn}) {
        for (const auto& t : typings) {
            frmAskYears years(session(), QDate(2024, 12, 28));
            years.show();
            years.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&years));
            auto* date = child<QDateEdit>(&years, "dtpTranDate");
            auto* year = child<QComboBox>(&years, "cboYear");
            auto* digits = date->findChild<QLineEdit*>();
            year->setFocus();
            if (entry == Entry::Tab) {
                QTest::keyClick(year, Qt::Key_Tab);
            } else {
                if (entry == Entry::ClickWhileIn)
                    date->setFocus();
                // On the day, where the click lands on the box's text.
                QTest::mouseClick(digits, Qt::LeftButton, {},
                                  QPoint(digits->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 3,
                                         digits->height() / 2));
            }
            ASSERT_TRUE(date->hasFocus());
            QTest::keyClicks(date, t.typed);
            QTest::keyClick(date, Qt::Key_Tab);
            EXPECT_EQ(date->date(), t.read) << int(entry) << " " << t.typed;
        }
    }
}

// A day that its month does not have, typed whole and left by Tab or
// followed by Enter, is refused in words and the screen stays: the box's
// month's last day is no day the clerk typed. The day corrected is taken.
TEST_P(StartUp, TheYearScreenRefusesADayItsMonthDoesNotHave)
{
    const struct {
        const char* typed;
        const char* words;
    } cases[] = {{"29/02/2027", "February 2027 has 28 days"},
                 {"31/04/2026", "April 2026 has 30 days"},
                 {"31/06/2026", "June 2026 has 30 days"},
                 {"31/09/2026", "September 2026 has 30 days"}};
    for (const bool byEnter : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.typed, byEnter ? " then Enter" : " then Tab, OK").toStdString());
            dialogs().clear();
            frmAskYears years(session(), QDate(2026, 12, 28));
            years.show();
            years.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&years));
            type(&years, "cboYear", "2026-2027");
            auto* date = child<QDateEdit>(&years, "dtpTranDate");
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(date, c.typed);
            if (byEnter) {
                QTest::keyClick(date, Qt::Key_Return);
            } else {
                QTest::keyClick(date, Qt::Key_Tab);
                click(&years, "cmdOK");
            }
            EXPECT_FALSE(years.accepted());
            EXPECT_TRUE(years.isVisible());
            ASSERT_EQ(dialogs().messages.size(), 1) << dialogs().said().join(" | ").toStdString();
            EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("\"%1\" is not a date").arg(c.typed)))
                << dialogs().messages[0].text.toStdString();
            EXPECT_TRUE(dialogs().messages[0].text.contains(c.words)) << dialogs().messages[0].text.toStdString();
            // The clerk types the day again.
            dialogs().clear();
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(date, "28");
            QTest::keyClick(date, Qt::Key_Return);
            EXPECT_TRUE(years.accepted()) << dialogs().said().join(" | ").toStdString();
            EXPECT_EQ(session().WorkingDate.day(), 28);
        }
    }
}

TEST_P(StartUp, TheLoadReadsTheSettingsAndWritesTheMissingSwitches)
{
    writeText(ts->path("Lenguage.ini"),
              "[GENERAL]\r\nLengType=English\r\nMenuType=English\r\nErr_Hand=Yes\r\n"
              "[English]\r\nFontName1=Arial\r\nFontSize1=11\r\nFontName2=Courier\r\nFontSize2=9\r\n");
    writeText(ts->path("Policy.ini"), "[GENERAL]\r\nCash=Cash A/c\r\n");
    writeText(ts->path("Rept_INIEng.ini"), "[DayBook]\r\nDevidrStyle=Double\r\n");
    writeText(ts->path("CompInfo.ini"), "[English]\r\nkey1=  The Model Credit Society  \r\n");
    session().openSettings();
    // The society's settings carry over from the desk's files into the database.
    prepareSocietySettings(session());

    mdiBank main(session());
    EXPECT_EQ(session().Language, QStringLiteral("English"));
    EXPECT_EQ(session().ErrTrapping, QStringLiteral("Yes"));
    EXPECT_EQ(session().MenuLanguage, QStringLiteral("English"));
    EXPECT_EQ(session().DividerStyle, QStringLiteral("Double"));
    EXPECT_EQ(session().Font1.family(), QStringLiteral("Arial"));
    EXPECT_EQ(session().Font1.pointSizeF(), 11.0);
    EXPECT_EQ(session().Font2.family(), QStringLiteral("Courier"));
    EXPECT_EQ(session().Font2.pointSizeF(), 9.0);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("The Model Credit Society - 2024-2025"));
    // The switches missing from Policy.ini are written "N"; TrMainAcFlag
    // stays empty for this run.
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "ScrollYN"), QStringLiteral("N"));
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "TrMainAc"), QStringLiteral("N"));
    EXPECT_TRUE(session().TrMainAcFlag.isEmpty());
    EXPECT_FALSE(main.buttonVisible("Command4"));
    EXPECT_FALSE(main.buttonVisible("Command6"));
    EXPECT_TRUE(main.buttonVisible("Command9"));
    EXPECT_FALSE(main.buttonVisible("Command7"));
    EXPECT_FALSE(main.menuVisible("mnuStock"));
    EXPECT_FALSE(main.menuVisible("mnuOfficeMaintenance"));
    // The status bar names the year and the working date.
    EXPECT_TRUE(main.statusPanel(1)->text().contains("2024-2025"));
    EXPECT_TRUE(main.statusPanel(1)->text().contains("15/06/2024"));
}

TEST_P(StartUp, TheScrollSwitchAndTheSocietyKindShowTheirItems)
{
    struct Case { const char* scroll; const char* kind; bool buttons; bool seva; };
    const Case cases[] = {{"Y", "SEVA", true, true}, {"y", "seva", false, false}, {"Yes", "SARA", false, false}};
    for (const Case& c : cases) {
        session().PolicyIni.WriteValue("GENERAL", "ScrollYN", c.scroll);
        session().PolicyIni.WriteValue("GENERAL", "TrMainAc", "Y");
        session().LenguageIni.WriteValue("GENERAL", "SoftType", c.kind);
        mdiBank main(session());
        EXPECT_EQ(main.buttonVisible("Command4"), c.buttons) << c.scroll;
        EXPECT_EQ(main.buttonVisible("Command6"), c.buttons) << c.scroll;
        EXPECT_EQ(main.menuVisible("mnuStock"), c.seva) << c.kind;
        for (int i : {3, 4, 5})
            EXPECT_EQ(main.itemVisible("optMemberMaster", i), c.seva) << c.kind << i;
        EXPECT_EQ(main.itemVisible("optCommonMasters", 12), c.seva) << c.kind;
        EXPECT_EQ(main.itemVisible("optTools", 18), c.seva) << c.kind;
        EXPECT_TRUE(main.itemVisible("optMemberMaster", 6));
        EXPECT_EQ(session().TrMainAcFlag, QStringLiteral("Y"));
    }
}

TEST_P(StartUp, AFreshMainWindowOpensOnlyWhatNeedsNoRights)
{
    mdiBank main(session());
    EXPECT_TRUE(main.itemEnabled("optTools", 1));
    EXPECT_FALSE(main.itemEnabled("optTools", 2));
    EXPECT_TRUE(main.itemEnabled("optMasters", 17));
    EXPECT_FALSE(main.itemEnabled("optMasters", 1));
    EXPECT_FALSE(main.itemVisible("optTools", 10));
    // Items whose screens do not exist yet are shown disabled and say so.
    EXPECT_FALSE(main.itemAvailable("optViewReports", 16));
    EXPECT_FALSE(main.item("optViewReports", 16)->isEnabled());
    EXPECT_EQ(main.item("optViewReports", 16)->toolTip(), QStringLiteral("Not available yet"));
    EXPECT_TRUE(main.item("optTools", 1)->isEnabled());
    // Help shows a single item.
    int visible = 0;
    for (int i = 1; i <= main.itemCount("optHelp"); ++i)
        visible += main.itemVisible("optHelp", i) ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_P(StartUp, ANewDatabaseAsksForItsFirstAdministrator)
{
    // Passwords that differ: refused, the screen stays; then a good try.
    dialogs().modals.enqueue([](QWidget* screen) {
        type(screen, "txtName", "Boss");
        type(screen, "txtPassword", "pw1");
        type(screen, "txtConfirm", "pw2");
        click(screen, "cmdOK");
        EXPECT_TRUE(screen->isVisible());
        type(screen, "txtConfirm", "pw1");
        click(screen, "cmdOK");
    });
    EXPECT_TRUE(AskFirstAdministrator(session()));
    EXPECT_EQ(dialogs().modalScreens, QStringList({"frmFirstAdmin"}));
    const auto boss = findUser(db(), "Boss");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->IsAdmin);
    EXPECT_TRUE(verifyPassword("pw1", boss->Password));
    // With a user the question is not asked again.
    dialogs().clear();
    EXPECT_TRUE(AskFirstAdministrator(session()));
    EXPECT_TRUE(dialogs().modalScreens.isEmpty());
}

TEST_P(StartUp, NoFirstAdministratorWithoutAPassword)
{
    dialogs().modals.enqueue([](QWidget* screen) {
        type(screen, "txtName", "Boss");
        click(screen, "cmdOK");
        EXPECT_TRUE(screen->isVisible());
        click(screen, "cmdCancel");
    });
    EXPECT_FALSE(AskFirstAdministrator(session()));
    EXPECT_FALSE(hasUsers(db()));
}

TEST_P(StartUp, TheRecordMenuLocksTheScreenItWasOpenedOn)
{
    mdiBank main(session());
    QWidget form;
    auto* box = new QLineEdit(&form);
    auto* frame = new QGroupBox(&form);
    auto* other = new QWidget(&form);
    main.popupLockUnlock(&form, QPoint(10, 10));
    main.menu("mnuLockUnlock")->hide();
    EXPECT_EQ(main.PopupForm, &form);
    main.runItem("optLockUnlock", 1);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    main.runItem("optLockUnlock", 2);
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(frame->isEnabled());
}

TEST_P(StartUp, OnlyAnAdministratorOpensTheDataSource)
{
    mdiBank main(session());
    session().CurrentUser = "clerk";
    session().CurrentUserIsAdmin = false;
    main.ApplyMenuRight(4, 9, "Database Utility", 0);
    main.runItem("optImportData", 6);
    EXPECT_TRUE(dialogs().modalScreens.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("Only an administrator may change the data source"));

    dialogs().clear();
    session().CurrentUser = "Boss";
    session().CurrentUserIsAdmin = true;
    main.runItem("optImportData", 6);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmAskDataSource"});
}

TEST_P(StartUp, TheWindowMenuOpensWithNoneOneOrTwoScreens)
{
    mdiBank main(session());
    main.show();
    QMenu* window = main.menu("mnuWindow");
    ASSERT_NE(window, nullptr);
    const auto openMenu = [&] {
        main.menuBar()->setActiveAction(window->menuAction());
        QApplication::processEvents();
        const bool shown = window->isVisible();
        window->hide();
        main.menuBar()->setActiveAction(nullptr);
        QApplication::processEvents();
        return shown;
    };
    const auto titles = [&] {
        QStringList t;
        for (QAction* a : window->actions())
            if (!a->isSeparator())
                t << a->text() + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : "-");
        return t;
    };
    // Filled before it opens: a menu bar does not open an empty menu.
    EXPECT_EQ(titles(), QStringList{"No screen is open-"});
    EXPECT_TRUE(openMenu());

    auto* first = new QWidget;
    first->setWindowTitle("Cash Book");
    main.addChild(first)->show();
    EXPECT_EQ(titles(), QStringList{"&1 Cash Book*"});
    EXPECT_TRUE(openMenu());

    auto* second = new QWidget;
    second->setWindowTitle("Day Book");
    main.addChild(second)->show();
    main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().at(1));
    EXPECT_EQ(titles(), QStringList({"&1 Cash Book", "&2 Day Book*"}));
    EXPECT_TRUE(openMenu());
    window->actions().at(0)->trigger();
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), first);
}

KOVIRA_INSTANTIATE_ENGINES(StartUp);

// Opening the database at start-up: the settings of a new installation open
// the database file of the data folder; a failure brings up the screen that
// can mend it, and leaving that screen ends the attempt.
class Connect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts = std::make_unique<TestSession>(TestSessionOptions{Engine::SQLite, false, "English"});
        ts->session.DbConnection.reset();
        QFile::remove(ts->path("Lenguage.ini"));
        prepareSettingsFiles(ts->folder());
        ts->session.openSettings();
        ts->session.DbName = ts->session.LenguageIni.GetValue("DataString", "DataBaseName");
    }
    // A new database `name` on the test server, owned by the server's
    // administrator, where no other role may create anything and which has
    // the citext extension as the administrator makes it, and a login role
    // of that name that owns nothing; the desk's settings connect as that
    // role. The connection of the database's owner.
    ConnectionSettings databaseOwnedByAnother(const ConnectionSettings& server, const QString& name)
    {
        const ConnectionSettings owner = *testPostgresAdmin();
        // In the one turn of the tests side by side at the server's roles,
        // databases and grants.
        const CatalogueTurn turn = serverCatalogueTurn();
        std::unique_ptr<Database> admin = Database::open(owner);
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
        admin->exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(name));
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        ConnectionSettings inside = owner;
        inside.database = name;
        {
            std::unique_ptr<Database> d = Database::open(inside);
            d->exec("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
            d->exec("CREATE SCHEMA kovira_extensions");
            d->exec("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC");
            d->exec("CREATE EXTENSION citext WITH SCHEMA kovira_extensions");
        }
        ts->session.LenguageIni.WriteValue(
            "DataString", "DataString",
            QStringLiteral("Provider=QPSQL;Port=%1;User ID=%2;Initial Catalog=").arg(server.port).arg(name));
        ts->session.LenguageIni.WriteValue("DataString", "DataSource", server.host);
        ts->session.DbName = name;
        return inside;
    }
    void dropDatabase(const ConnectionSettings&, const QString& name)
    {
        ts->session.DbConnection.reset();
        const CatalogueTurn turn = serverCatalogueTurn();
        std::unique_ptr<Database> admin = Database::open(*testPostgresAdmin());
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
    }
    std::unique_ptr<TestSession> ts;
};

TEST_F(Connect, TheDefaultSettingsOpenTheFileOfTheDataFolder)
{
    ASSERT_TRUE(ConnectDatabase(ts->session));
    EXPECT_EQ(ts->db().engine(), Engine::SQLite);
    EXPECT_EQ(ts->db().settings().sqliteFile, ts->path("Kovira.db"));
    EXPECT_TRUE(ts->dialogs.modalScreens.isEmpty());
}

TEST_F(Connect, AFileThatIsNoDatabaseBringsTheAttachScreen)
{
    writeText(ts->path("Kovira.db"), QByteArray(4096, 'x'));
    // The screen says which file holds no database.
    ts->dialogs.modals.enqueue([&](QWidget* screen) {
        const QString problem = child<QLabel>(screen, "lblProblem")->text();
        EXPECT_TRUE(problem.contains(ts->path("Kovira.db"))) << problem.toStdString();
        EXPECT_TRUE(problem.contains("not a database")) << problem.toStdString();
    });
    ASSERT_FALSE(ConnectDatabase(ts->session));   // the screen is left with Exit
    EXPECT_EQ(ts->dialogs.modalScreens, QStringList({"frmAttechDataBase"}));
    EXPECT_FALSE(ts->session.DbConnection);

    // Pointing it at a good database file mends it.
    {
        ConnectionSettings cs;
        cs.sqliteFile = ts->path("Good.db");
        Database::open(cs)->exec("CREATE TABLE t (a INTEGER)");
    }
    ts->dialogs.clear();
    const QString good = ts->path("Good.db");
    ts->dialogs.modals.enqueue([good](QWidget* screen) {
        type(screen, "txtDataBaseName", good);
        click(screen, "cmdSave");
    });
    ASSERT_TRUE(ConnectDatabase(ts->session));
    EXPECT_EQ(ts->db().settings().sqliteFile, good);
    EXPECT_EQ(ts->session.LenguageIni.GetValue("DataString", "DataBaseName"), good);
}

TEST_F(Connect, SettingsThatNameNoUsableDatabaseBringTheDataSourceScreen)
{
    ts->session.LenguageIni.WriteValue("DataString", "DataString", "Provider=SQLOLEDB.1;Initial Catalog=");
    ASSERT_FALSE(ConnectDatabase(ts->session));
    EXPECT_EQ(ts->dialogs.modalScreens, QStringList({"frmAskDataSource"}));

    ts->dialogs.clear();
    ts->dialogs.modals.enqueue([](QWidget* screen) {
        EXPECT_TRUE(child<QLabel>(screen, "lblProblem")->text().contains("SQLOLEDB.1"));
        child<QComboBox>(screen, "cboEngine")->setCurrentIndex(0);
        type(screen, "txtDataBase", "Society.db");
        click(screen, "cmdSave");
    });
    ASSERT_TRUE(ConnectDatabase(ts->session));
    // The database just named is the one opened.
    EXPECT_EQ(ts->db().settings().sqliteFile, ts->path("Society.db"));
}

// A server role that does not own the society's database cannot make the
// program's tables: the start says so, names what the role must own, and
// offers the data source screen to name another.
TEST_F(Connect, ARoleThatDoesNotOwnTheDatabaseIsToldSoAndMayNameAnother)
{
    const std::optional<ConnectionSettings> server = testPostgres();
    if (!server)
        GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
    const QString name = QStringLiteral("kovira_notowner_%1").arg(QCoreApplication::applicationPid());
    databaseOwnedByAnother(*server, name);
    QString problem;
    ts->dialogs.modals.enqueue([&](QWidget* screen) { problem = child<QLabel>(screen, "lblProblem")->text(); });
    EXPECT_FALSE(ConnectDatabase(ts->session));  // the screen is left with Exit
    EXPECT_EQ(ts->dialogs.modalScreens, QStringList({"frmAskDataSource"}));
    EXPECT_TRUE(ts->dialogs.errors.isEmpty()) << ts->dialogs.errors.value(0).description.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("the user %1 does not own the society's database %1").arg(name)))
        << problem.toStdString();
    EXPECT_TRUE(problem.contains("Give the program a role of its own that owns it")) << problem.toStdString();
    dropDatabase(*server, name);
}

// A role that owns nothing, on a society's database whose schema stands as
// this version makes it: there is nothing to bring up to date, so the start
// does not say so; a role with the rights to the tables starts, one without
// is told what it may not read.
TEST_F(Connect, ARoleThatOwnsNothingOnACurrentDatabaseIsNotToldOfAnUpgrade)
{
    const std::optional<ConnectionSettings> server = testPostgres();
    if (!server)
        GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
    const QString name = QStringLiteral("kovira_ownsnothing_%1").arg(QCoreApplication::applicationPid());
    const ConnectionSettings inside = databaseOwnedByAnother(*server, name);
    // The owner's first start makes the schema.
    startInTurn(*Database::open(inside));
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "with the rights to the tables" : "with no rights");
        if (granted) {
            std::unique_ptr<Database> owner = Database::open(inside);
            owner->exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(name));
            owner->exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(name));
            owner->exec(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(name));
        }
        ts->dialogs.clear();
        QString problem;
        ts->dialogs.modals.enqueue([&](QWidget* screen) { problem = child<QLabel>(screen, "lblProblem")->text(); });
        const bool started = [&] {
            const CatalogueTurn turn = programStartTurn();
            return ConnectDatabase(ts->session);
        }();
        const QString said = problem + ts->dialogs.said().join(" | ");
        EXPECT_EQ(started, granted) << said.toStdString();
        EXPECT_FALSE(said.contains("brought up to date")) << said.toStdString();
        EXPECT_FALSE(said.contains("nothing of it was saved")) << said.toStdString();
        if (!granted)
            EXPECT_TRUE(problem.contains(QStringLiteral("The user %1 may not read or change the society's tables").arg(name)))
                << problem.toStdString();
        ts->session.DbConnection.reset();
    }
    // The start wrote the schema it took into the desk's settings: a schema
    // named as the login, made afterwards and given to it, takes nothing.
    EXPECT_TRUE(ts->session.LenguageIni.GetValue("DataString", "DataString").contains(";Schema=public;Initial Catalog="))
        << ts->session.LenguageIni.GetValue("DataString", "DataString").toStdString();
    {
        std::unique_ptr<Database> owner = Database::open(inside);
        owner->exec(QStringLiteral("CREATE SCHEMA %1").arg(name));
        owner->exec(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %1").arg(name));
    }
    ts->dialogs.clear();
    {
        const CatalogueTurn turn = programStartTurn();
        ASSERT_TRUE(ConnectDatabase(ts->session)) << ts->dialogs.said().join(" | ").toStdString();
    }
    EXPECT_EQ(ts->db().ownSchema(), "public");
    EXPECT_EQ(ts->db().scalar("SELECT COUNT(*) FROM pg_tables WHERE schemaname = ?", {name}).toInt(), 0);
    ts->session.DbConnection.reset();
    dropDatabase(*server, name);
}
