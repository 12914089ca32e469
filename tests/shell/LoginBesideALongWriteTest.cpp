// A desk that starts while another desk's long write holds the database (an
// interest run, an import) opens the society and logs in beside it: the start
// and the login wait for no write of the other desk. What the login writes
// (the try's count, the session's row) is written once the database is free,
// and the throttle still counts every failed try of the password.

#include "core/MenuRights.h"
#include "core/ProcessLog.h"
#include "shell/DatabaseSchema.h"
#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"
#include "support/SocietyRows.h"

#include <QApplication>
#include <QTimeZone>

using namespace kovira;
using namespace kovira::test;

namespace {

const QDate kDay(2024, 6, 15);

class LoginBesideALongWrite : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addUser("Clerk", "pw", fullRightsList());
        prepareSocietySettings(session());
        postRow(db(), QStringLiteral("SAVE"), QStringLiteral("S1"), kDay, 100, 0);
    }

    // The other desk's long write: ledger rows written and held uncommitted.
    std::unique_ptr<Transaction> holdALongWrite()
    {
        m_writer = ts->openAnother();
        auto t = std::make_unique<Transaction>(*m_writer);
        postRow(*m_writer, QStringLiteral("SAVE"), QStringLiteral("LONG"), kDay, 50, 0);
        return t;
    }

    // A second desk started on the same data folder and database, as the
    // program starts: the schema and the settings looked at, the first
    // administrator asked for when there is none.
    void startDesk()
    {
        desk.dialogs = &said;
        desk.DataFolder = ts->folder();
        desk.openSettings();
        desk.setFinancialYear(2024);
        desk.WorkingDate = kDay;
        desk.DbConnection = ts->openAnother();
        startInTurn(desk.db());
        prepareSocietySettings(desk);
        ASSERT_TRUE(AskFirstAdministrator(desk));
        main = std::make_unique<mdiBank>(desk);
        main->show();
    }

    // Tools, Login, as a clerk logs in; true when the desk is logged in.
    bool logIn(const QString& password)
    {
        main->runItem("optTools", 1);
        QWidget* screen = main->findChild("frmLogIn");
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return false;
        type(screen, "cboUserName", "Clerk");
        type(screen, "txtPassword", password);
        click(screen, "cmdOk");
        if (QWidget* left = main->findChild("frmLogIn"))
            left->close();
        return desk.CurrentUser == QLatin1String("Clerk");
    }

    void TearDown() override
    {
        main.reset();
        desk.DbConnection.reset();
        m_writer.reset();
        ShellTest::TearDown();
    }

    ScriptedDialogs said;
    Session desk;
    std::unique_ptr<mdiBank> main;

    // The other desk's write takes a lock of its own too.
    void lockAsTheLongWrite(const QString& sql) { m_writer->exec(sql); }

private:
    std::unique_ptr<Database> m_writer;
};

} // namespace

TEST_P(LoginBesideALongWrite, ASecondDeskStartsAndLogsInAndItsSessionRowIsWrittenAfter)
{
    auto longWrite = holdALongWrite();
    startDesk();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(logIn("pw"));
    EXPECT_TRUE(said.messages.isEmpty()) << said.messages.first().text.toStdString();
    EXPECT_TRUE(said.errors.isEmpty()) << said.errors.first().description.toStdString();

    // The long write lands; the session's row is written by the logout at
    // the latest, with its login and logout.
    longWrite->commit();
    longWrite.reset();
    EXPECT_TRUE(main->logOff(false));
    const auto rows = db().records("SELECT UserName, loginDate, logOutDate FROM ProcessMonitor");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("UserName").toString(), QStringLiteral("Clerk"));
    EXPECT_EQ(toDate(rows[0].value("loginDate")), QDate::currentDate());
    EXPECT_EQ(toDate(rows[0].value("logOutDate")), QDate::currentDate());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TranMast WHERE AcNo = 'LONG'").toInt(), 1);
}

// A log off while another desk's long write holds the database: the desk is
// logged off at once, and told in words of the log off, not of a save, that
// the session's end is not in the session log.
TEST_P(LoginBesideALongWrite, ALogOffBesideALongWriteIsToldInItsOwnWords)
{
    startDesk();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(logIn("pw"));
    ASSERT_GT(desk.ProcessLogRow, 0);
    auto longWrite = holdALongWrite();
    if (db().engine() == Engine::PostgreSQL)
        lockAsTheLongWrite("LOCK TABLE ProcessMonitor IN EXCLUSIVE MODE");
    said.clear();
    EXPECT_TRUE(main->logOff(false));
    EXPECT_TRUE(desk.CurrentUser.isEmpty());
    const QString words = said.said().join(" | ");
    EXPECT_TRUE(words.contains("You are logged off, but the end of the session could not be written to the session "
                               "log: another desk is saving"))
        << words.toStdString();
    EXPECT_FALSE(words.contains("entry")) << words.toStdString();
    EXPECT_FALSE(words.contains("save it again")) << words.toStdString();
}

// While the other desk's write holds the database, the desk still counts the
// failed tries and makes them wait as the user's row would; once the write
// has landed, its next try writes them, and a success clears them.
TEST_P(LoginBesideALongWrite, FailedTriesBesideALongWriteAreCountedAndWrittenAfter)
{
    auto longWrite = holdALongWrite();
    startDesk();
    ASSERT_FALSE(HasFatalFailure());
    QDateTime now(kDay, QTime(10, 0), QTimeZone::utc());
    main->loginThrottle().setClock([&now] { return now; });
    for (int i = 0; i < LoginThrottle::FreeTries + 1; ++i) {
        said.clear();
        EXPECT_FALSE(logIn("wrong"));
        ASSERT_EQ(said.messages.size(), 1);
        EXPECT_EQ(said.messages[0].number, 4) << said.messages[0].text.toStdString();
    }
    said.clear();
    EXPECT_FALSE(logIn("pw"));
    ASSERT_EQ(said.messages.size(), 1);
    EXPECT_TRUE(said.messages[0].text.contains("Please wait")) << said.messages[0].text.toStdString();

    longWrite->commit();
    longWrite.reset();
    now = now.addSecs(LoginThrottle::MaxWaitSeconds);
    said.clear();
    EXPECT_FALSE(logIn("wrong"));
    EXPECT_EQ(db().scalar("SELECT LoginFailures FROM UserMaster WHERE Name = 'Clerk'").toInt(),
              LoginThrottle::FreeTries + 2);
    now = now.addSecs(LoginThrottle::MaxWaitSeconds);
    EXPECT_TRUE(logIn("pw"));
    EXPECT_EQ(db().scalar("SELECT LoginFailures FROM UserMaster WHERE Name = 'Clerk'").toInt(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(LoginBesideALongWrite);
