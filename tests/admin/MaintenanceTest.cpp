// The database maintenance tools: the backup with the settings files beside
// it, the free query runner, and the removal of data.

#include "admin/DataRemoval.h"
#include "admin/QueryRunner.h"
#include "admin/DatabaseBackup.h"
#include "support/SqliteFullDisk.h"
#include "admin/UserAccounts.h"
#include "admin/frmBackUp.h"
#include "admin/frmRemoveAllData.h"
#include "admin/frmRunQuery.h"
#include "core/Passwords.h"
#include "core/ProcessLog.h"
#include "forms/QtScreenHost.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "masters/MastersFixture.h"
#include "shell/QtMenuDispatch.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

namespace kovira::test {

class MaintenanceTest : public MastersTest {
protected:
    void SetUp() override
    {
        setPasswordHashCost(PasswordHashCost::Minimum);
        MastersTest::SetUp();
        session().CurrentUser = "Admin";
        session().CurrentUserIsAdmin = true;
        RecordLogin(session(), "Admin");
        UserRecord admin;
        admin.Name = "Admin";
        admin.IsAdmin = true;
        insertUser(db(), admin, "pw");
        session().PolicyIni.WriteValue("GENERAL", "DateLock", "N");
        db().exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ravi Patel'), ('000002', 'Mina Shah')");
        post("Cash", "Share Capital", 500);
        post("Bank", "Cash", 200);
    }

    void post(const QString& drHead, const QString& crHead, double amount)
    {
        TranRow r;
        r.M_Type = "JRNL";
        r.RptMod = "JRNL";
        r.TranDate = QDate(2024, 5, 2);
        r.Cr_Amt = amount;
        r.Cr_Ac = crHead;
        r.Dr_Ac = drHead;
        Transaction t(db());
        insertTranRow(db(), r);
        r.Cr_Amt = 0;
        r.Dr_Amt = amount;
        insertTranRow(db(), r);
        t.commit();
    }

    QString lastText() const { return dialogs().messages.isEmpty() ? QString() : dialogs().messages.last().text; }
    ScriptedDialogs& dialogs() const { return ts->dialogs; }
};

// ---------------------------------------------------------------- backup

TEST_P(MaintenanceTest, ABackupOpensWithTheSameRowsAndCarriesTheSettingsFiles)
{
    QTemporaryDir folder;
    session().PolicyIni.WriteValue("GENERAL", "BackupPath", folder.path() + "/");
    session().LenguageIni.WriteValue("GENERAL", "LengType", "English");
    auto s = open<frmBackUp>();
    const QString name = edit(*s, "txtBackupName")->text();
    EXPECT_TRUE(edit(*s, "txtDBName")->isReadOnly());
    EXPECT_EQ(edit(*s, "txtStoredAt")->text(), folder.path() + "/");
    click(*s, "cmdOK");
    ASSERT_EQ(lastText(), "Backup Process Complited") << lastText().toStdString();
    const QString file = QDir(folder.path()).filePath(name);
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_FALSE(QFileInfo(file + ".part").exists());
    for (const char* settings : {"Lenguage.ini", "Policy.ini", "CompInfo.ini"})
        EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(settings)).isFile()) << settings;

    if (GetParam() == Engine::SQLite) {
        ConnectionSettings c;
        c.sqliteFile = file;
        auto copy = Database::open(c);
        EXPECT_EQ(copy->scalar("SELECT COUNT(*) FROM MMMember").toInt(), 2);
        EXPECT_EQ(copy->scalar("SELECT COUNT(*) FROM TranMast").toInt(), 4);
        EXPECT_EQ(copy->scalar("SELECT Name FROM MMMember WHERE Mno = '000002'").toString(), "Mina Shah");
    } else {
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
}

TEST_P(MaintenanceTest, AFailedBackupSaysSoAndKeepsTheEarlierFile)
{
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("Society");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier backup");
    }
    // The copy cannot be written where it goes first.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Society.part"));
    EXPECT_THROW(BackupDatabase(session(), folder.path(), "Society"), KoviraError);

    session().PolicyIni.WriteValue("GENERAL", "BackupPath", folder.path() + "/");
    auto s = open<frmBackUp>();
    type(*s, "txtBackupName", "Society");
    click(*s, "cmdOK");
    EXPECT_TRUE(lastText().startsWith("The backup failed")) << lastText().toStdString();
    EXPECT_EQ(dialogs().messages.last().icon, MessageIcon::Critical);
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the earlier backup");
}

namespace {

QString backupFailure(Session& session, const QString& folder, const QString& name)
{
    try {
        BackupDatabase(session, folder, name);
    } catch (const KoviraError& e) {
        return e.description();
    }
    return QString();
}

} // namespace

// A backup that is refused or fails says what became of the backup's name
// only as it is: an earlier backup of that name kept, or none made; one
// into the data folder is refused as such; a full disk is the backup's own.
TEST_P(MaintenanceTest, ABackupThatFailsSaysWhatBecameOfItsNameAndWhy)
{
    QTemporaryDir folder;
    {
        QFile notes(QDir(folder.path()).filePath("Notes"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the society's notes");
    }
    QString said = backupFailure(session(), folder.path(), "Notes");
    EXPECT_TRUE(said.contains("is not a backup")) << said.toStdString();
    EXPECT_FALSE(said.contains("earlier backup")) << said.toStdString();

    said = backupFailure(session(), session().DataFolder, "Society");
    EXPECT_TRUE(said.contains("cannot go into the data folder")) << said.toStdString();
    EXPECT_FALSE(said.contains("Cust_Rept_INI") || said.contains("earlier backup")) << said.toStdString();
    session().PolicyIni.WriteValue("GENERAL", "BackupPath", session().DataFolder + "/");
    {
        auto s = open<frmBackUp>();
        type(*s, "txtBackupName", "Society");
        click(*s, "cmdOK");
        EXPECT_TRUE(lastText().contains("cannot go into the data folder")) << lastText().toStdString();
        EXPECT_FALSE(lastText().contains("earlier backup")) << lastText().toStdString();
    }

    if (GetParam() != Engine::SQLite)
        return;  // the server writes its dump itself
    ASSERT_EQ(backupFailure(session(), folder.path(), "Society"), QString());
    const QString earlier = QDir(folder.path()).filePath("Society");
    const qint64 size = QFileInfo(earlier).size();
    for (const char* name : {"Society", "Other"}) {
        SCOPED_TRACE(name);
        {
            const SqliteFullDisk full(QStringLiteral(".part"), 16384);
            said = backupFailure(session(), folder.path(), name);
        }
        EXPECT_TRUE(said.contains(QStringLiteral("the disk of %1 is full").arg(QDir::toNativeSeparators(folder.path()))))
            << said.toStdString();
        EXPECT_TRUE(said.contains("the society's database is as it was")) << said.toStdString();
        EXPECT_FALSE(said.contains("database or disk is full")) << said.toStdString();
        EXPECT_EQ(said.contains("kept as it was"), QLatin1String(name) == QLatin1String("Society")) << said.toStdString();
    }
    EXPECT_EQ(QFileInfo(earlier).size(), size);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("Other")));
}

TEST_P(MaintenanceTest, WithoutABackupFolderOkAsksForOneAndKeepsIt)
{
    QTemporaryDir folder;
    auto s = open<frmBackUp>();
    EXPECT_TRUE(edit(*s, "txtStoredAt")->text().isEmpty());
    // Cancelled: nothing is made and nothing kept.
    dialogs().files.enqueue(QString());
    click(*s, "cmdOK");
    EXPECT_TRUE(session().PolicyIni.GetValue("GENERAL", "BackupPath").isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());

    dialogs().files.enqueue(folder.path());
    click(*s, "cmdOK");
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "BackupPath"), folder.path() + "/");
    EXPECT_EQ(lastText(), "Backup Process Complited") << lastText().toStdString();
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(edit(*s, "txtBackupName")->text())).isFile());
}

TEST(BackupName, TheDefaultNameCarriesTheDayAndTheTime)
{
    EXPECT_EQ(DefaultBackupName("Society", QDateTime(QDate(2026, 12, 18), QTime(6, 45))), "Society18122026_0645");
}

// ---------------------------------------------------------------- query runner

TEST_P(MaintenanceTest, OnlyAnAdministratorRunsAStatement)
{
    session().CurrentUserIsAdmin = false;
    auto s = open<frmRunQuery>();
    s->statementBox()->setPlainText("DELETE FROM MMMember");
    dialogs().answers.enqueue(Answer::Yes);
    s->cmdRun_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(lastText().contains("administrator mark"));
}

TEST_P(MaintenanceTest, AStatementRunsAfterYesAndAFailingOneChangesNothingAndShowsNoSuccess)
{
    auto s = open<frmRunQuery>();
    const auto run = [&](const QString& sql, Answer answer) {
        dialogs().clear();
        dialogs().answers.enqueue(answer);
        s->statementBox()->setPlainText(sql);
        s->cmdRun_Click();
        EXPECT_TRUE(s->statementBox()->toPlainText().isEmpty()) << sql.toStdString();
    };
    // No runs nothing.
    run("UPDATE MMMember SET Name = 'X'", Answer::No);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Name = 'X'"), 0);

    // A row statement in small letters shows its rows.
    run("select Mno, Name from MMMember order by Mno;", Answer::Yes);
    EXPECT_EQ(lastText(), "SUCCESSFULLY COMPLETED");
    EXPECT_FALSE(s->grid()->isHidden());
    ASSERT_EQ(s->grid()->rowCount(), 2);
    EXPECT_EQ(s->grid()->item(1, 1)->text(), "Mina Shah");

    // An action statement with blanks around it, on the ledger: the heads'
    // day totals follow it (the fixture's end compares them with the rows).
    run("  \n UPDATE TranMast SET Cr_Amt = Cr_Amt * 2 WHERE Cr_Ac = 'Share Capital'\n ", Answer::Yes);
    EXPECT_EQ(lastText(), "SUCCESSFULLY COMPLETED");
    EXPECT_TRUE(s->grid()->isHidden());
    EXPECT_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Cr_Ac = 'Share Capital'").toDouble(), 1000);

    // A failing statement: the warning, no success, and nothing changed (the
    // first of its two statements is not left behind either).
    for (const char* failing : {"UPDATE MMMember SET Name = 'Y'; DELETE FROM NoSuchTable",
                                "UPDATE NoSuchTable SET x = 1", "select * from NoSuchTable", "COMMIT"}) {
        run(QString::fromLatin1(failing), Answer::Yes);
        ASSERT_EQ(dialogs().messages.size(), 2) << failing;
        EXPECT_TRUE(lastText().startsWith(frmRunQuery::failureText())) << failing << lastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember WHERE Name = 'Y'"), 0) << failing;
    }
}

// An action statement that moves an account's rows to another account and
// day, removes rows or writes a kept table itself: the kept figures follow
// (the fixture's end compares every kept table with the rows), and on SQLite
// the connection watches no statement after it.
TEST_P(MaintenanceTest, AnActionStatementOnTheLedgerHasWhatItChangedSummedAgain)
{
    Transaction t(db());
    for (const char* acNo : {"000001", "000002"}) {
        TranRow r;
        r.M_Type = r.RptMod = "SAVE";
        r.AcNo = acNo;
        r.TranDate = QDate(2024, 5, 2);
        r.TranType = "D";
        r.Cr_Amt = 75;
        r.Cr_Ac = "Saving Deposit";
        r.Dr_Ac = "Cash";
        insertTranRow(db(), r);
    }
    TranRow oneHead;
    oneHead.M_Type = oneHead.RptMod = "JRNL";
    oneHead.TranDate = QDate(2024, 5, 3);
    oneHead.Cr_Amt = 40;
    oneHead.Cr_Ac = "Cash";
    oneHead.Narration = "Counted";
    insertTranRow(db(), oneHead);
    t.commit();
    const auto run = [&](const QString& sql) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_GT(RunActionStatement(session(), sql), 0);
        EXPECT_EQ(accountTotalDifferences(db()), QStringList());
        EXPECT_EQ(headDayTotalDifferences(db()), QStringList());
        EXPECT_EQ(headLineTotalDifferences(db()), QStringList());
        EXPECT_EQ(keptNumberDifferences(db()), QStringList());
    };
    // The narration names the line of a row that names one head; the other
    // rows' lines are named by their other head.
    run("UPDATE TranMast SET Narration = 'Recounted'");
    run("UPDATE TranMast SET Cr_Ac = 'CASH' WHERE Cr_Ac = 'Cash'");
    run("UPDATE TranMast SET AcNo = '000009', TranDate = '2024-06-03' WHERE M_Type = 'SAVE' AND AcNo = '000001'");
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000009", QDate(2024, 6, 30)), 75);
    EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000001", QDate(2024, 6, 30)), 0);
    run("DELETE FROM TranMast WHERE M_Type = 'SAVE' AND AcNo = '000002'");
    run("UPDATE HeadDayTotal SET Credits = Credits + 1");
    if (GetParam() == Engine::SQLite) {
        // A statement on another table whose trigger writes the ledger: what
        // SQLite compiles for it names the ledger.
        db().exec("CREATE TABLE Feed (Amt REAL)");
        db().exec("CREATE TRIGGER FeedLedger AFTER INSERT ON Feed BEGIN INSERT INTO TranMast (M_Type, AcNo, TranDate, "
                  "TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) VALUES ('SAVE', '000003', '2024-05-04', 'D', NEW.Amt, "
                  "0, 'Saving Deposit', 'Cash', 'SAVE'); END");
        run("INSERT INTO Feed VALUES (5)");
        EXPECT_DOUBLE_EQ(accountBalance(db(), "SAVE", "000003", QDate(2024, 6, 30)), 5);
    }
    // Every row removed at once: SQLite would erase the table without a row
    // seen, were it not watched row by row; PostgreSQL's TRUNCATE hands the
    // triggers no rows.
    run("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) SELECT M_Type, "
        "AcNo, '2024-07-01', TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod FROM TranMast");
    if (GetParam() == Engine::PostgreSQL) {
        RunActionStatement(session(), "TRUNCATE TranMast");
        EXPECT_EQ(accountTotalDifferences(db()), QStringList());
        EXPECT_EQ(headDayTotalDifferences(db()), QStringList());
        EXPECT_EQ(count("SELECT COUNT(*) FROM HeadDayTotal"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE 'kovira_watch%'"), 0)
            << "the watch's triggers go with its statement";
    } else {
        run("DELETE FROM TranMast");
        EXPECT_EQ(count("SELECT COUNT(*) FROM AccountMonthTotal"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'trigger'"), 0);
    }
}

// The statement as typed, whatever it reads or calls, the administrator's
// only: each written to the session log with the user before it runs, one
// transaction each, the engine refusing a second statement after a separator.
TEST_P(MaintenanceTest, TheRunnerRunsWhatTheAdministratorTypesAndLogsEachStatement)
{
    auto s = open<frmRunQuery>();
    const auto run = [&](const QString& sql) {
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        s->statementBox()->setPlainText(sql);
        s->cmdRun_Click();
        for (const auto& m : dialogs().messages)
            EXPECT_FALSE(m.text.contains("stored query", Qt::CaseInsensitive)) << m.text.toStdString();
        return lastText();
    };
    const auto column = [&](int c) {
        QStringList cells;
        for (int r = 0; r < s->grid()->rowCount(); ++r)
            cells << (s->grid()->item(r, c) ? s->grid()->item(r, c)->text() : QString());
        return cells;
    };

    EXPECT_EQ(run("SELECT Name, IsAdmin FROM UserMaster ORDER BY Name"), "SUCCESSFULLY COMPLETED");
    EXPECT_EQ(column(0), QStringList{"Admin"});
    const QString clock = GetParam() == Engine::PostgreSQL ? "SELECT now()" : "SELECT datetime('now')";
    EXPECT_EQ(run(clock), "SUCCESSFULLY COMPLETED");
    EXPECT_EQ(s->grid()->rowCount(), 1);
    EXPECT_FALSE(column(0).value(0).isEmpty());
    EXPECT_EQ(run("UPDATE UserMaster SET UserShortName = 'ADM' WHERE Name = 'Admin'"), "SUCCESSFULLY COMPLETED");
    EXPECT_EQ(value("SELECT UserShortName FROM UserMaster WHERE Name = 'Admin'").toString(), "ADM");

    // Refused before anything runs, or by the engine: nothing of it lands.
    for (const char* refused : {"SELECT 1; DELETE FROM MMMember", "DELETE FROM MMMember; SELECT 1",
                                "/* first */ COMMIT", "-- end it\nROLLBACK"}) {
        EXPECT_TRUE(run(QString::fromLatin1(refused)).startsWith(frmRunQuery::failureText())) << refused;
        EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2) << refused;
    }
    // A statement that would date ledger rows outside the books' days (the
    // far day under which the kept totals hold undated rows) changes none.
    const qint64 rows = count("SELECT COUNT(*) FROM TranMast WHERE TranDate IS NOT NULL");
    ASSERT_GT(rows, 0);
    EXPECT_TRUE(run("UPDATE TranMast SET TranDate = '9999-12-31'").contains("the books hold the days 01/01/1900 to "
                                                                             "31/12/2200"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate IS NOT NULL AND TranDate < '2200-12-31'"), rows);
    EXPECT_EQ(db().transactionDepth(), 0);

    // Every statement stands in the session's row, with the user, also
    // those refused by the engine.
    const QString log = value("SELECT Process FROM ProcessMonitor WHERE Rno = ?", {session().ProcessLogRow}).toString();
    for (const QString& typed : {QStringLiteral("SELECT Name, IsAdmin FROM UserMaster ORDER BY Name"), clock,
                                 QStringLiteral("UPDATE UserMaster SET UserShortName = 'ADM' WHERE Name = 'Admin'"),
                                 QStringLiteral("SELECT 1; DELETE FROM MMMember")})
        EXPECT_TRUE(log.contains("Admin ran the statement: " + typed)) << typed.toStdString();

    // A session without its row in the log runs nothing.
    session().ProcessLogRow = 0;
    EXPECT_TRUE(run("DELETE FROM MMMember").contains("no row in the session log"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
}

// A row statement that writes the ledger through a function the
// administrator made: the heads' day totals follow it (compared with the
// ledger at the end of every test).
TEST_P(MaintenanceTest, ARowStatementThatWritesTheLedgerHasTheTotalsSummedAgain)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's statements that give rows do not write";
    auto s = open<frmRunQuery>();
    for (const char* sql : {"CREATE FUNCTION kv_double_capital() RETURNS int AS $$ UPDATE TranMast SET Cr_Amt = Cr_Amt "
                            "* 2 WHERE Cr_Ac = 'Share Capital' RETURNING 1 $$ LANGUAGE sql",
                            "SELECT kv_double_capital()"}) {
        dialogs().clear();
        dialogs().answers.enqueue(Answer::Yes);
        s->statementBox()->setPlainText(QString::fromLatin1(sql));
        s->cmdRun_Click();
        EXPECT_EQ(lastText(), "SUCCESSFULLY COMPLETED") << sql;
    }
    EXPECT_EQ(value("SELECT SUM(Cr_Amt) FROM TranMast WHERE Cr_Ac = 'Share Capital'").toDouble(), 1000);
}

// ---------------------------------------------------------------- removal

TEST_P(MaintenanceTest, RemovalEmptiesTheMarkedTablesAndKeepsUsersAndSettings)
{
    auto s = open<frmRemoveAllData>();
    QTableWidget* grid = s->grid();
    QHash<QString, int> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.insert(grid->item(r, 1)->text().toLower(), r);
    ASSERT_TRUE(rows.contains("usermaster"));
    ASSERT_TRUE(rows.contains("tranmast"));
    for (const char* kept : {"usermaster", "societysettings", "numberseries", "ledgerindexaside"})
        EXPECT_EQ(grid->item(rows.value(kept), 0)->text(), "") << kept;
    EXPECT_EQ(grid->item(rows.value("mmmember"), 0)->text(), "Y");

    // Space turns a mark over, and again.
    grid->setFocus();
    grid->setCurrentCell(rows.value("mmfirmms"), 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->item(rows.value("mmfirmms"), 0)->text(), "");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->item(rows.value("mmfirmms"), 0)->text(), "Y");

    db().exec("INSERT INTO MMFirmms (OfficeID, Name) VALUES ('P1', 'Post Office')");
    click(*s, "cmdOK");
    EXPECT_EQ(lastText(), "Process Over");
    for (const char* emptied : {"MMMember", "TranMast", "HeadDayTotal", "MMFirmms"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(emptied))), 0) << emptied;
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserMaster"), 1);
    EXPECT_EQ(session().PolicyIni.GetValue("GENERAL", "DateLock"), "N");
}

TEST_P(MaintenanceTest, ATableThatCannotBeEmptiedRemovesNothing)
{
    if (GetParam() == Engine::SQLite)
        db().exec("PRAGMA foreign_keys = ON");
    db().exec("CREATE TABLE AParent (Id INTEGER PRIMARY KEY)");
    db().exec("CREATE TABLE BChild (Id INTEGER PRIMARY KEY, ParentId INTEGER REFERENCES AParent (Id))");
    db().exec("INSERT INTO AParent (Id) VALUES (1)");
    db().exec("INSERT INTO BChild (Id, ParentId) VALUES (1, 1)");
    const QStringList tables = UserTables(db());
    const auto named = [&](const char* name) {
        for (const QString& t : tables)
            if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return t;
        return QString();
    };
    // The child kept: its parent cannot be emptied, so nothing is.
    EXPECT_THROW(RemoveTableRows(session(), {named("AParent"), named("MMMember"), named("TranMast")}), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AParent"), 1);
    // Both marked: the child goes first, whatever the order of the list.
    RemoveTableRows(session(), {named("AParent"), named("BChild")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM AParent"), 0);
    // Without the administrator mark nothing is removed.
    session().CurrentUserIsAdmin = false;
    EXPECT_THROW(RemoveTableRows(session(), {named("MMMember")}), KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MMMember"), 2);
    if (GetParam() == Engine::SQLite)
        db().exec("PRAGMA foreign_keys = OFF");
}

// ---------------------------------------------------------------- menus

TEST_P(MaintenanceTest, TheMenuItemsOpenTheOfficesTheNamesAndTheTools)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    session().CurrentUser = "Admin";
    const auto run = [&](const char* array, int index) {
        const DispatchRow* row = findDispatchRow(array, index, DispatchSource::MenuItem);
        ASSERT_NE(row, nullptr) << array << " " << index;
        dispatcher->run(*row);
    };
    const struct {
        const char* array;
        int index;
        const char* screen;
    } items[] = {{"optCommonMasters", 2, "frmFirmManagement"},
                 {"optCommonMasters", 9, "frmGujaratiNameEntry"},
                 {"optTools", 4, "frmBackUp"}};
    for (const auto& item : items) {
        run(item.array, item.index);
        QStringList open;
        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            open << sub->widget()->objectName();
        EXPECT_TRUE(open.contains(QString::fromLatin1(item.screen))) << item.screen;
    }
    run("optImportData", 3);
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmRunQuery"});
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

// The query runner is the administrator's: a clerk with the database
// utilities among the rights reaches it neither from the menu nor from
// another screen.
TEST_P(MaintenanceTest, OnlyAnAdministratorOpensTheQueryRunner)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installShellMenus(main, registry);
    installNamedScreens(session(), registry);
    main.logOff(false);
    UserRecord clerk;
    clerk.Name = "Clerk";
    clerk.Modules = "400 00Tools,409 00Database Utility,";
    main.completeLogin(clerk, "Clerk");
    dialogs().clear();
    main.runItem("optImportData", 3);
    EXPECT_TRUE(dialogs().modalScreens.isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(lastText().startsWith("Clerk has not the right to \"Tools > Database Utility > Run Database Query\""))
        << lastText().toStdString();
    auto* opener = new QWidget;
    main.addChild(opener);
    EXPECT_EQ(openNamedScreen(opener, "frmRunQuery"), nullptr);
    EXPECT_EQ(dialogs().messages.size(), 2);
    // Its other items stay the clerk's.
    main.runItem("optImportData", 6);
    EXPECT_TRUE(lastText().startsWith("Only an administrator may change the data source"));

    main.logOff(false);
    UserRecord admin;
    admin.Name = "Admin";
    admin.IsAdmin = true;
    main.completeLogin(admin, "Admin");
    dialogs().clear();
    main.runItem("optImportData", 3);
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmRunQuery"});
    setNamedScreenOpener({});
}

KOVIRA_INSTANTIATE_ENGINES(MaintenanceTest);

} // namespace kovira::test
