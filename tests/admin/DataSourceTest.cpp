#include "admin/frmAskDataSource.h"
#include "admin/frmAttechDataBase.h"
#include "core/ConnectionString.h"
#include "shell/ShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kovira;
using namespace kovira::test;

namespace {

struct DataSource : ::testing::Test {
    TestSession ts{TestSessionOptions{Engine::SQLite, false, "English"}};
    const clsINI& ini() { return ts->LenguageIni; }
    QString key(const char* name) { return ini().GetValue("DataString", name, "<missing>"); }
};

} // namespace

TEST_F(DataSource, TheScreenShowsAndWritesTheKeys)
{
    writeDataSourceKeys(ini(), {dataStringPrefix(Engine::PostgreSQL, 5433, "clerk"), "db.local", "society"});
    frmAskDataSource screen(ts.session);
    screen.show();
    EXPECT_EQ(child<QComboBox>(&screen, "cboEngine")->currentIndex(), 1);
    EXPECT_EQ(child<QLineEdit>(&screen, "txtDataSource")->text(), QStringLiteral("db.local"));
    EXPECT_EQ(child<QLineEdit>(&screen, "txtPort")->text(), QStringLiteral("5433"));
    EXPECT_EQ(child<QLineEdit>(&screen, "txtUser")->text(), QStringLiteral("clerk"));
    EXPECT_EQ(child<QLineEdit>(&screen, "txtDataBase")->text(), QStringLiteral("society"));

    type(&screen, "txtDataSource", "server2");
    type(&screen, "txtPort", "6000");
    type(&screen, "txtUser", "cashier");
    type(&screen, "txtDataBase", "society2");
    click(&screen, "cmdSave");
    EXPECT_TRUE(screen.saved());
    EXPECT_EQ(key("DataSource"), QStringLiteral("server2"));
    EXPECT_EQ(key("DataBaseName"), QStringLiteral("society2"));
    EXPECT_EQ(key("DataString"), QStringLiteral("Provider=QPSQL;Port=6000;User ID=cashier;Initial Catalog="));
    const ConnectionSettings cs = connectionFromSettings(ini(), key("DataBaseName"), ts.folder());
    EXPECT_EQ(cs.host, QStringLiteral("server2"));
    EXPECT_EQ(cs.port, 6000);
    EXPECT_TRUE(cs.password.isEmpty());
    // The running program keeps its database until the next start.
    EXPECT_TRUE(ts->DbName.isEmpty());
}

// The society's schema is part of what the settings name: the screen's OK,
// whatever else it changes, keeps it, so that the next start works in the
// same society's books and not in another's of the same login.
TEST_F(DataSource, OkKeepsTheSocietysSchema)
{
    const QString named = QStringLiteral("Provider=QPSQL;Port=5433;User ID=clerk;Schema=coop_q;Initial Catalog=");
    for (const char* user : {"", "cashier"}) {
        SCOPED_TRACE(*user ? "another user typed" : "nothing changed");
        writeDataSourceKeys(ini(), {named, "db.local", "society"});
        frmAskDataSource screen(ts.session);
        screen.show();
        if (*user)
            type(&screen, "txtUser", user);
        click(&screen, "cmdSave");
        ASSERT_TRUE(screen.saved());
        EXPECT_EQ(connectionFromSettings(ini(), key("DataBaseName"), ts.folder()).schema, QStringLiteral("coop_q"))
            << key("DataString").toStdString();
    }
}

TEST_F(DataSource, BadValuesAndExitWriteNothing)
{
    writeDataSourceKeys(ini(), {dataStringPrefix(Engine::SQLite), "", "Kovira.db"});
    {
        frmAskDataSource screen(ts.session);
        screen.show();
        child<QComboBox>(&screen, "cboEngine")->setCurrentIndex(1);
        type(&screen, "txtPort", "54x");
        type(&screen, "txtDataBase", "society");
        click(&screen, "cmdSave");
        EXPECT_FALSE(screen.saved());
        EXPECT_EQ(ts.dialogs.messages.size(), 1);
        type(&screen, "txtDataBase", "soc;Password=x");
        type(&screen, "txtPort", "5432");
        click(&screen, "cmdSave");
        EXPECT_FALSE(screen.saved());
        click(&screen, "cmdExit");
        EXPECT_FALSE(screen.isVisible());
    }
    EXPECT_EQ(key("DataString"), QStringLiteral("Provider=QSQLITE;Initial Catalog="));
    EXPECT_EQ(key("DataBaseName"), QStringLiteral("Kovira.db"));
}

TEST_F(DataSource, EachEngineKeepsItsOwnDatabaseNameAndRefusalsOnlyWarn)
{
    writeDataSourceKeys(ini(), {dataStringPrefix(Engine::SQLite), "", "Kovira.db"});
    frmAskDataSource screen(ts.session);
    screen.show();
    auto* engine = child<QComboBox>(&screen, "cboEngine");
    auto* name = child<QLineEdit>(&screen, "txtDataBase");
    EXPECT_EQ(name->text(), "Kovira.db");
    engine->setCurrentIndex(1);
    EXPECT_EQ(name->text(), "") << "a database file is no database on a server";
    click(&screen, "cmdSave");
    ASSERT_EQ(ts.dialogs.messages.size(), 1);
    EXPECT_EQ(ts.dialogs.messages[0].icon, MessageIcon::Warning) << "a refusal is no error";
    type(&screen, "txtDataBase", "society");
    engine->setCurrentIndex(0);
    EXPECT_EQ(name->text(), "Kovira.db");
    engine->setCurrentIndex(1);
    EXPECT_EQ(name->text(), "society");
    click(&screen, "cmdSave");
    EXPECT_TRUE(screen.saved());
    EXPECT_EQ(key("DataBaseName"), "society");

    // Opened again on the server's keys, the embedded database offers its default file.
    frmAskDataSource again(ts.session);
    EXPECT_EQ(child<QLineEdit>(&again, "txtDataBase")->text(), "society");
    child<QComboBox>(&again, "cboEngine")->setCurrentIndex(0);
    EXPECT_EQ(child<QLineEdit>(&again, "txtDataBase")->text(), "Kovira.db");
}

TEST_F(DataSource, TheAttachScreenTakesOnlyADatabaseFile)
{
    const QString junk = ts.path("junk.db");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString good = ts.path("Society.db");
    {
        ConnectionSettings cs;
        cs.sqliteFile = good;
        Database::open(cs)->exec("CREATE TABLE t (a INTEGER)");
    }
    writeDataSourceKeys(ini(), {dataStringPrefix(Engine::SQLite), "", "Kovira.db"});
    frmAttechDataBase screen(ts.session);
    screen.show();
    for (const QString& bad : {junk, ts.path("missing.db")}) {
        type(&screen, "txtDataBaseName", bad);
        click(&screen, "cmdSave");
        EXPECT_FALSE(screen.attached());
    }
    ASSERT_EQ(ts.dialogs.messages.size(), 2);
    EXPECT_TRUE(ts.dialogs.messages[1].text.contains("there is no file"));
    for (const MessageRequest& m : ts.dialogs.messages)
        EXPECT_EQ(m.icon, MessageIcon::Warning) << m.text.toStdString();
    EXPECT_EQ(key("DataBaseName"), QStringLiteral("Kovira.db"));

    ts.dialogs.files.enqueue(good);
    click(&screen, "Command1");
    click(&screen, "cmdSave");
    EXPECT_TRUE(screen.attached());
    EXPECT_EQ(key("DataBaseName"), good);
    EXPECT_EQ(ts->DbName, good);
}

// The files SQLite keeps beside the society's database (its write-ahead log,
// shared memory and journal) and a file that holds no database are refused
// as the database file by both screens, in words saying why; nothing is
// written, and a good or new file is still taken.
TEST_F(DataSource, TheFilesBesideADatabaseAndAFileOfNoDatabaseAreNoDatabaseFile)
{
    const QString database = ts.path("Kovira.db");
    ts.db().exec("CREATE TABLE t (a INTEGER)");
    ASSERT_TRUE(QFileInfo::exists(database + "-wal"));
    const QString junk = ts.path("junk.db");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    writeDataSourceKeys(ini(), {dataStringPrefix(Engine::SQLite), "", "Kovira.db"});
    struct Case {
        QString typed;
        const char* why;
    };
    const QList<Case> cases{
        {"Kovira.db-wal", "the write-ahead log of the society's database Kovira.db"},
        {database + "-shm", "the shared-memory file of the society's database Kovira.db"},
        {ts.path("KOVIRA.DB-JOURNAL"), "the journal of the society's database KOVIRA.DB"},
        {junk, "Cannot open the database file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString file = QDir(ts.folder()).absoluteFilePath(c.typed);
        for (const bool attach : {false, true}) {
            if (attach && !QFileInfo::exists(file))
                continue;  // the attach screen takes a file that is there
            ts.dialogs.clear();
            std::unique_ptr<QWidget> screen;
            if (attach)
                screen = std::make_unique<frmAttechDataBase>(ts.session);
            else
                screen = std::make_unique<frmAskDataSource>(ts.session);
            screen->show();
            type(screen.get(), attach ? "txtDataBaseName" : "txtDataBase", attach ? file : c.typed);
            click(screen.get(), "cmdSave");
            EXPECT_TRUE(screen->isVisible());
            ASSERT_EQ(ts.dialogs.messages.size(), 1);
            const QString said = ts.dialogs.messages[0].text;
            EXPECT_TRUE(said.contains(QLatin1String(c.why))) << said.toStdString();
            EXPECT_TRUE(said.contains(QFileInfo(file).fileName())) << said.toStdString();
            EXPECT_EQ(ts.dialogs.messages[0].icon, MessageIcon::Warning);
            EXPECT_EQ(key("DataBaseName"), QStringLiteral("Kovira.db"));
        }
    }
    // A new file's name is taken (the next start makes the database there).
    frmAskDataSource screen(ts.session);
    type(&screen, "txtDataBase", "Society.db");
    click(&screen, "cmdSave");
    EXPECT_TRUE(screen.saved());
    EXPECT_EQ(key("DataBaseName"), QStringLiteral("Society.db"));
}

// A file that opens as no database is named in the words of the failure.
TEST_F(DataSource, AFileThatIsNoDatabaseIsNamedWhenItCannotBeOpened)
{
    const QString junk = ts.path("junk.db");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    ConnectionSettings cs;
    cs.sqliteFile = junk;
    try {
        Database::open(cs);
        ADD_FAILURE() << "a file of no database opened";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Cannot open the database file %1: ").arg(junk)))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("not a database"))) << e.description().toStdString();
    }
}

TEST(DataSourceSettings, AnAdministratorWritesTheSocietysSettingsToFiles)
{
    TestSession ts;
    ts->PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
    ts->settingsFile("CompInfo.ini").WriteValue("English", "key1", "The Model Credit Society");
    {
        frmAskDataSource screen(ts.session);
        screen.show();
        EXPECT_TRUE(child<QPushButton>(&screen, "cmdWriteSettings")->isVisible());
        EXPECT_FALSE(child<QPushButton>(&screen, "cmdWriteSettings")->isEnabled()) << "for an administrator only";
    }
    {
        // At start-up, with no database to read them from, there is nothing to write.
        frmAskDataSource screen(ts.session, "The database could not be opened: refused");
        screen.show();
        EXPECT_FALSE(child<QPushButton>(&screen, "cmdWriteSettings")->isVisible());
    }

    ts->CurrentUserIsAdmin = true;
    QTemporaryDir out;
    frmAskDataSource screen(ts.session);
    screen.show();
    ts.dialogs.files.enqueue(out.path());
    click(&screen, "cmdWriteSettings");
    ASSERT_EQ(ts.dialogs.fileRequests.size(), 1);
    EXPECT_EQ(ts.dialogs.fileRequests[0].kind, FileChoice::Folder);
    EXPECT_EQ(clsINI(QDir(out.path()).filePath("Policy.ini")).GetValue("GENERAL", "Cash"), "CASH A/C");
    EXPECT_EQ(clsINI(QDir(out.path()).filePath("CompInfo.ini")).GetValue("English", "key1"),
              "The Model Credit Society");
    ASSERT_FALSE(ts.dialogs.messages.isEmpty());
    EXPECT_TRUE(ts.dialogs.messages.last().text.contains("Policy.ini"));
    EXPECT_TRUE(ts.dialogs.errors.isEmpty());
    EXPECT_TRUE(screen.isVisible()) << "the screen stays for its own work";
}

namespace {

class SettingsFiles : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (!ts->session.DbConnection)
            return;
        ts->session.PolicyIni.WriteValue("GENERAL", "LoanPleg", "N");
        ts->session.PolicyIni.WriteValue("FIXD", "ProductDay", "");
        ts->session.settingsFile("CompInfo.ini").WriteValue("English", "key1", "The Model Credit Society");
        ts->session.CurrentUserIsAdmin = true;
    }

    // The administrator's round: write the files into a folder, then read
    // that folder back after `edit` has changed it.
    void writeThenRead(const std::function<void(const QString& folder)>& edit)
    {
        frmAskDataSource screen(ts->session);
        screen.show();
        ts->dialogs.files.enqueue(out.path());
        click(&screen, "cmdWriteSettings");
        edit(out.path());
        ts->dialogs.clear();
        ts->dialogs.files.enqueue(out.path());
        click(&screen, "cmdReadSettings");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString said() const { return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text; }

    QTemporaryDir out;
};

} // namespace

TEST_P(SettingsFiles, AnEditedFileComesBackForEveryDesk)
{
    writeThenRead([](const QString& folder) {
        const clsINI policy(QDir(folder).filePath("Policy.ini"));
        policy.WriteValue("FIXD", "ProductDay", "30");
        policy.WriteValue("GENERAL", "LoanPleg", "Y");
        policy.WriteValue("FD1", "FdPosting", "FIXED DEPOSITS");
    });
    ASSERT_EQ(ts->dialogs.fileRequests.size(), 1);
    EXPECT_EQ(ts->dialogs.fileRequests[0].kind, FileChoice::Folder);
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    // What changed is listed, and only that.
    EXPECT_TRUE(said().contains("Policy.ini [FIXD] ProductDay: \"\" -> \"30\"")) << said().toStdString();
    EXPECT_TRUE(said().contains("Policy.ini [GENERAL] LoanPleg: \"N\" -> \"Y\"")) << said().toStdString();
    EXPECT_TRUE(said().contains("Policy.ini [FD1] FdPosting: \"FIXED DEPOSITS\" (new)")) << said().toStdString();
    EXPECT_FALSE(said().contains("CompInfo.ini")) << said().toStdString();

    // Another desk, on its own connection, reads the new values.
    const std::unique_ptr<Database> other = ts->openAnother();
    const clsINI policy = clsINI::inDatabase(other, "Policy.ini");
    EXPECT_EQ(policy.GetValue("FIXD", "ProductDay"), "30");
    EXPECT_EQ(policy.GetValue("GENERAL", "LoanPleg"), "Y");
    EXPECT_EQ(policy.GetValue("FD1", "FdPosting"), "FIXED DEPOSITS");
    EXPECT_EQ(clsINI::inDatabase(other, "CompInfo.ini").GetValue("English", "key1"), "The Model Credit Society");

    // Read again as they stand: nothing to change.
    frmAskDataSource screen(ts->session);
    ts->dialogs.files.enqueue(out.path());
    click(&screen, "cmdReadSettings");
    EXPECT_TRUE(said().contains("nothing was changed")) << said().toStdString();
}

// A quoted value reads back as the file gave it, its blanks and inner
// quotes kept, and a second reading finds nothing changed; written out
// again, the files give the same values.
TEST_P(SettingsFiles, AQuotedValueReadsBackAsTheFileGaveIt)
{
    writeThenRead([](const QString& folder) {
        writeFile(QDir(folder).filePath("Policy.ini"),
                  "[GENERAL]\r\nCash=\" CASH A/C \"\r\nCaption=\"'Shree'\"\r\nLoanPleg=Y\r\n");
    });
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
    EXPECT_TRUE(said().contains("Policy.ini [GENERAL] Cash: \" CASH A/C \" (new)")) << said().toStdString();
    const std::unique_ptr<Database> other = ts->openAnother();
    for (const clsINI& policy : {ts->session.PolicyIni, clsINI::inDatabase(other, "Policy.ini")}) {
        EXPECT_EQ(policy.GetValue("GENERAL", "Cash"), " CASH A/C ");
        EXPECT_EQ(policy.GetValue("GENERAL", "Caption"), "'Shree'");
        EXPECT_EQ(policy.GetValue("GENERAL", "LoanPleg"), "Y");
    }

    // The same files again: nothing to change.
    {
        frmAskDataSource screen(ts->session);
        ts->dialogs.clear();
        ts->dialogs.files.enqueue(out.path());
        click(&screen, "cmdReadSettings");
        EXPECT_TRUE(said().contains("nothing was changed")) << said().toStdString();
    }

    // Written out and read back: the same values, nothing changed.
    writeThenRead([](const QString&) {});
    EXPECT_TRUE(said().contains("nothing was changed")) << said().toStdString();
    const clsINI written(QDir(out.path()).filePath("Policy.ini"));
    EXPECT_EQ(written.GetValue("GENERAL", "Cash"), " CASH A/C ");
    EXPECT_EQ(written.GetValue("GENERAL", "Caption"), "'Shree'");
    EXPECT_EQ(written.GetValue("GENERAL", "LoanPleg"), "Y");
    EXPECT_EQ(ts->session.PolicyIni.GetValue("GENERAL", "Cash"), " CASH A/C ");
}

TEST_P(SettingsFiles, AFileThatCannotBeTakenWholeChangesNothing)
{
    const struct {
        const char* why;
        QByteArray policy;
    } cases[] = {
        {"a line break within a value", "[GENERAL]\r\nLoanPleg=Y\r\n[FIXD]\r\nProductDay=3\r0\r\n"},
        {"a line that is no setting", "[GENERAL]\r\nLoanPleg=Y\r\n[FIXD]\r\nProductDay 30\r\n"},
        {"a setting before any section", "LoanPleg=Y\r\n[FIXD]\r\nProductDay=30\r\n"},
        {"a key given twice", "[GENERAL]\r\nLoanPleg=Y\r\nLoanPleg=N\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeThenRead([&](const QString& folder) {
            // CompInfo.ini edited well: it is not taken either.
            clsINI(QDir(folder).filePath("CompInfo.ini")).WriteValue("English", "key1", "Another Name");
            writeFile(QDir(folder).filePath("Policy.ini"), c.policy);
        });
        ASSERT_EQ(ts->dialogs.messages.size(), 1);
        EXPECT_EQ(ts->dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(said().contains("Policy.ini")) << said().toStdString();
        EXPECT_TRUE(said().contains("No setting was changed")) << said().toStdString();
        EXPECT_TRUE(ts->dialogs.errors.isEmpty());
        EXPECT_EQ(ts->session.PolicyIni.GetValue("GENERAL", "LoanPleg"), "N");
        EXPECT_EQ(ts->session.PolicyIni.GetValue("FIXD", "ProductDay"), "");
        EXPECT_EQ(ts->session.settingsFile("CompInfo.ini").GetValue("English", "key1"), "The Model Credit Society");
    }

    // A folder without the files, and a clerk, change nothing either.
    QTemporaryDir empty;
    frmAskDataSource screen(ts->session);
    ts->dialogs.clear();
    ts->dialogs.files.enqueue(empty.path());
    click(&screen, "cmdReadSettings");
    EXPECT_TRUE(said().contains("holds no Policy.ini or CompInfo.ini")) << said().toStdString();
    ts->session.CurrentUserIsAdmin = false;
    frmAskDataSource clerks(ts->session);
    clerks.show();
    EXPECT_TRUE(child<QPushButton>(&clerks, "cmdReadSettings")->isVisible());
    EXPECT_FALSE(child<QPushButton>(&clerks, "cmdReadSettings")->isEnabled()) << "for an administrator only";
}

KOVIRA_INSTANTIATE_ENGINES(SettingsFiles);
