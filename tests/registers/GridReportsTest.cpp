// Reports kept as queries: only one read-only SELECT is run, a failing one
// says why and the screens stay; the share balance printout; the settings
// screen learns a query's fields.

#include "registers/PrintoutsFixture.h"
#include "admin/QueryRunner.h"
#include "core/ProcessLog.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerPath.h"
#include "printing/DefaultReportLayouts.h"
#include "registers/StoredQueries.h"
#include "registers/frmGridReports.h"
#include "shell/DatabaseSchema.h"
#include "registers/layouts/frmReportSetting.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QPushButton>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace kovira::test {
namespace {

QString fixture(const char* name)
{
    QFile f(fixturePath(QStringLiteral("storedquery/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

class GridReportsTest : public PrintoutsTest {
protected:
    void SetUp() override
    {
        PrintoutsTest::SetUp();
        session().WorkingDate = QDate(2024, 6, 30);
        insertRow(db(), "MMMember", {{"Mno", "000001"}, {"Name", "Asha"}, {"Op_Dt", QDate(2020, 4, 1)}});
        insertRow(db(), "MMMember", {{"Mno", "000002"}, {"Name", "Bina"}, {"Op_Dt", QDate(2024, 6, 30)}});
        insertRow(db(), "MMMember", {{"Mno", "000003"}, {"Name", "Later"}, {"Op_Dt", QDate(2024, 7, 1)}});
        post(db(), {.M_Type = "MEMB", .AcNo = "000001", .TranDate = QDate(2021, 1, 1), .Cr_Amt = 500, .RptMod = "MEMB"});
        post(db(), {.M_Type = "MEMB", .AcNo = "000001", .TranDate = QDate(2024, 7, 2), .Cr_Amt = 70, .RptMod = "MEMB"});
        query(1, "Members", "SELECT Mno, Name FROM MMMember WHERE Name <> 'FromDate' ORDER BY Mno", "optQ1", "B");
        query(2, "Broken", "SELECT Nothing FROM NoSuchTable", "optQ2", "A");
        query(3, "Remove", "DELETE FROM MMMember", "optQ3", "B");
        query(1, "Two", "SELECT Mno FROM MMMember; DELETE FROM MMMember", "optQ4", "A");
    }
    void query(double code, const char* name, const char* qry, const char* section, const char* group)
    {
        insertRow(db(), "ReportQry",
                  {{"Code", code}, {"Name", name}, {"Qry", qry}, {"SenctionName", section}, {"GrName", group}});
    }
    qint64 members() { return db().scalar("SELECT COUNT(*) FROM MMMember").toLongLong(); }
    // Each text stored as a query and picked on the Grid Reports screen, as a
    // clerk picks it, from the last to the first (the first runs as the
    // screen opens): each shows an error, without a secret, and an empty
    // grid.
    void pickedEachIsRefused(const QStringList& shown)
    {
        db().exec("DELETE FROM ReportQry");
        for (int i = 0; i < shown.size(); ++i)
            query(i + 1, qPrintable(QStringLiteral("Probe %1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                  qPrintable(shown[i]), "optQ1", "A");
        auto s = open<frmGridReports>();
        ASSERT_EQ(s->list()->rowCount(), shown.size());
        for (int row = int(shown.size()) - 1; row >= 0; --row) {
            ts->dialogs.clear();
            s->list()->setCurrentCell(row, 0);
            EXPECT_EQ(ts->dialogs.errors.size(), 1) << shown[row].toStdString();
            EXPECT_EQ(s->result()->rowCount(), 0) << shown[row].toStdString();
            for (const ErrorReport& e : ts->dialogs.errors)
                EXPECT_FALSE(e.description.contains("secret")) << shown[row].toStdString();
        }
    }
    // A user's password hash and the year-end password's.
    void keepSecrets()
    {
        insertRow(db(), "UserMaster", {{"Name", "clerk"}, {"Password", "$argon2id$user-secret"}});
        insertRow(db(), "SocietySettings",
                  {{"FileName", "Policy.ini"}, {"SectionName", "GENERAL"}, {"KeyName", "YearEndPassword"},
                   {"KeyValue", "$argon2id$year-end-secret"}, {"SectionMatch", "general"},
                   {"KeyMatch", "yearendpassword"}});
    }
};

TEST_P(GridReportsTest, OnlyOneSelectRunsAndAFailureLeavesTheScreen)
{
    auto s = open<frmGridReports>();
    QTableWidget* list = s->list();
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(cell(list, 0, 0), "Broken");
    EXPECT_TRUE(list->isColumnHidden(1));

    list->setCurrentCell(1, 0);   // Members, its tokens run unchanged
    ASSERT_EQ(s->result()->columnCount(), 2);
    EXPECT_EQ(s->result()->horizontalHeaderItem(0)->text().toLower(), "mno");
    EXPECT_EQ(s->result()->rowCount(), 3);

    for (int row : {2, 3, 0}) {   // Remove, Two, Broken
        ts->dialogs.clear();
        list->setCurrentCell(row, 0);
        EXPECT_EQ(ts->dialogs.errors.size(), 1) << row;
        EXPECT_EQ(s->result()->columnCount(), 0);
        EXPECT_EQ(members(), 3);
    }
    EXPECT_TRUE(s->isVisible());

    EXPECT_EQ(SelectRefusal("  select 1 ;", GetParam()), "");
    EXPECT_EQ(SelectRefusal("SELECT ';' AS Semi", GetParam()), "");
    for (const char* bad : {"DELETE FROM MMMember", "SELECT 1; DROP TABLE MMMember", "SELECT 1 /* x",
                            "SELECT * INTO Copy FROM MMMember", "", "WITH x AS (SELECT 1) DELETE FROM MMMember",
                            "WITH x AS (SELECT 1)", "SELECT 1 -- x\n; DELETE FROM MMMember"})
        EXPECT_FALSE(SelectRefusal(bad, GetParam()).isEmpty()) << bad;
    EXPECT_THROW(RunStoredQuery(db(), "UPDATE MMMember SET Name = 'x'"), KoviraError);
    EXPECT_EQ(members(), 3);
    // The connection writes again after a read-only run.
    db().exec("UPDATE MMMember SET Name = 'Asha S' WHERE Mno = '000001'");
}

// Texts that a stored query was run with: each is refused before it runs or
// stopped by the engine, and leaves the data, the transaction and the locks
// as they were.
TEST_P(GridReportsTest, HostileQueriesChangeKeepAndLockNothing)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    insertRow(db(), "Acc_Mast", {{"Name", "Cash"}, {"AType", "CASH"}});
    insertRow(db(), "UserMaster", {{"Name", "clerk"}, {"Password", "$argon2id$secret"}});
    const auto state = [&] {
        QStringList s;
        for (const char* table : {"Acc_Mast", "ReportQry", "MMMember", "UserMaster"})
            s << QString::number(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
        s << db().scalar("SELECT Name FROM MMMember WHERE Mno = '000001'").toString();
        return s.join('|');
    };
    const auto advisoryLocks = [&] {
        return db().scalar("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()")
            .toInt();
    };
    const QString before = state();
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.milliseconds = 300;
    limits.rows = 1000;

    struct Case {
        QString sql;
        const char* says;  // a part of the refusal
    };
    const QList<Case> cases{
        {fixture("pg-dollar-quote-commit-delete.sql"), ""},
        {fixture("pg-dollar-tag-rollback-delete.sql"), ""},
        {fixture("pg-escape-string-commit-delete.sql"), ""},
        {fixture("pg-read-server-file.sql"), "pg_read_file"},
        {fixture("pg-advisory-lock-kept.sql"), "pg_advisory_lock"},
        {fixture("unbounded-recursive-cte.sql"), "seconds"},
        {fixture("zeroblob-timeout.sql"), "zeroblob"},
        {"SELECT 'x'; COMMIT; DELETE FROM Acc_Mast", "more than one statement"},
        {"SELECT E'\\\\'; ROLLBACK; DELETE FROM Acc_Mast; SELECT ''", ""},
        {"SELECT * FROM (WITH d AS (DELETE FROM Acc_Mast RETURNING *) SELECT * FROM d) AS t", ""},
        {"SELECT * INTO Copy FROM Acc_Mast", "INTO"},
        {"SELECT Name, Password FROM UserMaster", "UserMaster"},
        {"SELECT * FROM \"usermaster\"", "usermaster"},
        {"SELECT * FROM [UserMaster]", ""},
        {"SELECT current_setting('data_directory')", "current_setting"},
        {"SELECT * FROM pg_shadow", "pg_shadow"},
        {"SELECT pg_catalog.pg_terminate_backend(1)", "pg_"},
        {"SELECT lo_import('/etc/hostname')", "lo_import"},
        {"SELECT * FROM pragma_database_list", "pragma_database_list"},
        {"SELECT name FROM sqlite_master", "sqlite_master"},
        {"ATTACH DATABASE 'x.db' AS x", "not a SELECT"},
        {"PRAGMA query_only = OFF", "not a SELECT"},
        {"SELECT \"pg_sleep\"(10)", "pg_sleep"},
        {"SELECT U&\"pg_sleep\"(10)", ""},
        {"SELECT $a$'$a$ || pg_read_file('/etc/hostname')", ""},
        {"SELECT 'a' /* x", "not closed"},
        {"SELECT 1 /* ; */; DELETE FROM Acc_Mast", "more than one statement"},
        // A block comment holds another on PostgreSQL alone.
        {"SELECT 1 /* /* */ ; DELETE FROM Acc_Mast", pg ? "not closed" : "more than one statement"},
        {"SELECT 1 -- ;\n; DELETE FROM Acc_Mast", "more than one statement"},
        {"SELECT 'open", "not closed"},
    };
    for (const Case& c : cases) {
        try {
            RunStoredQuery(db(), c.sql, limits);
            ADD_FAILURE() << "ran: " << c.sql.toStdString();
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says), Qt::CaseInsensitive))
                << c.sql.toStdString() << " -> " << e.description().toStdString();
        }
        EXPECT_EQ(state(), before) << c.sql.toStdString();
        EXPECT_EQ(db().transactionDepth(), 0);
        if (pg)
            EXPECT_EQ(advisoryLocks(), 0) << c.sql.toStdString();
    }

    // The engine's own guards hold where a text passes the first check.
    const auto stopped = [&](const QString& sql, const char* says) {
        try {
            runReadOnly(db(), sql, limits);
            ADD_FAILURE() << "ran: " << sql.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(says), Qt::CaseInsensitive))
                << sql.toStdString() << " -> " << e.description().toStdString();
        }
        EXPECT_EQ(state(), before) << sql.toStdString();
    };
    stopped("DELETE FROM Acc_Mast", "");
    stopped("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c", "1000 rows");
    if (pg) {
        stopped(fixture("pg-dollar-quote-commit-delete.sql"), "");
        stopped(fixture("pg-escape-string-commit-delete.sql"), "");
        // The server's reading of the query refuses a call outside the
        // ordinary functions; where one is allowed, a lock it took does not
        // outlive the query, nor does it run past the time limit.
        stopped(fixture("pg-advisory-lock-kept.sql"), "pg_advisory_lock");
        stopped("SELECT pg_sleep(5)", "pg_sleep");
        ReadOnlyLimits wider = limits;
        wider.functions << "pg_advisory_lock" << "pg_sleep";
        runReadOnly(db(), fixture("pg-advisory-lock-kept.sql"), wider);
        EXPECT_EQ(advisoryLocks(), 0);
        try {
            runReadOnly(db(), "SELECT pg_sleep(5)", wider);
            ADD_FAILURE() << "slept";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("seconds")) << e.description().toStdString();
        }
    } else {
        stopped(fixture("zeroblob-timeout.sql"), "zeroblob");
        stopped("SELECT * FROM pragma_database_list", "");
        stopped("SELECT sql FROM sqlite_master", "sqlite_master");
        stopped("SELECT Password FROM UserMaster", "UserMaster");
    }

    // Afterwards the connection is out of any transaction: what it writes,
    // another desk sees at once, and that desk may write too.
    db().exec("UPDATE MMMember SET Name = 'Asha S' WHERE Mno = '000001'");
    auto other = ts->openAnother();
    EXPECT_EQ(other->scalar("SELECT Name FROM MMMember WHERE Mno = '000001'").toString(), "Asha S");
    other->exec("UPDATE MMMember SET Name = 'Asha' WHERE Mno = '000001'");
    // An ordinary report still runs.
    const ReportRows rows = RunStoredQuery(
        db(), "SELECT m.Mno, COUNT(*) AS n, SUM(t.Cr_Amt) AS s FROM MMMember m LEFT JOIN TranMast t ON t.AcNo = m.Mno "
              "WHERE m.Name LIKE 'A%' GROUP BY m.Mno ORDER BY m.Mno", limits);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, 2), "570");
}

// What no stored query reads, by whatever form it calls or labels: the users'
// password hashes, the settings (the year-end password's hash among them)
// and the engine's catalogue. The text check refuses each form with words;
// where a form slipped past it, the engine still refuses it: SQLite's
// authorizer, and on PostgreSQL the role the query runs as.
TEST_P(GridReportsTest, NoFormReadsTheUsersTheSecretsOrTheCatalogue)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    keepSecrets();
    db().exec("CREATE VIEW vwUsers AS SELECT Name, Password FROM UserMaster");
    // Made ready again for the view made after the schema (nothing to do on SQLite).
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.milliseconds = 2000;
    limits.role = StoredQueryRole(db());

    struct Probe {
        QString sql;
        bool engineRefuses;  // also without the text check (the catalogue is every role's on PostgreSQL)
    };
    const QList<Probe> probes{
        {fixture("pg-function-labelled-materialized.sql"), true},
        {fixture("pg-query-to-xml-as-not.sql"), true},
        {fixture("pg-read-server-file.sql"), true},
        {"SELECT table_to_xml('usermaster', true, true, '') AS not", true},
        {"SELECT * FROM (SELECT table_to_xml('usermaster', true, true, '') AS materialized) AS t", true},
        {"SELECT 1 AS n, query_to_xml('select password from usermaster', true, true, '') AS not", true},
        {"SELECT query_to_xml('select pg_read_file(''/etc/hostname'')', true, true, '') AS materialized", true},
        {"SELECT query_to_xml('select keyvalue from societysettings', true, true, '') AS not", true},
        {"SELECT table_to_xml('societysettings', true, true, '') AS materialized", true},
        {"SELECT query_to_xml('select rolpassword from pg_authid', true, true, '') AS materialized", true},
        {"SELECT current_setting('data_directory') AS materialized", true},
        {"SELECT set_config('role', 'none', true) AS materialized, query_to_xml('select password from usermaster', "
         "true, true, '') AS materialized",
         true},
        {"SELECT KeyValue FROM SocietySettings", true},
        {"SELECT KeyValue FROM SocietySettings WHERE KeyName = 'YearEndPassword'", true},
        {"SELECT n FROM (WITH u(n) AS (SELECT Password FROM UserMaster) SELECT n FROM u) AS t", true},
        {"SELECT * FROM vwUsers", true},
        {"SELECT rolname FROM pg_roles AS materialized", false},
        {"SELECT query_to_xml('select relname from pg_class', true, true, '') AS materialized", false},
        {"SELECT table_name FROM information_schema.tables", false},
        {"SELECT name FROM sqlite_master", !pg},
        {"SELECT * FROM pragma_table_info('UserMaster')", !pg},
    };
    for (const Probe& p : probes) {
        const std::string sql = p.sql.toStdString();
        try {
            const ReportRows rows = RunStoredQuery(db(), p.sql);
            ADD_FAILURE() << "ran: " << sql << " -> " << rows.rowCount() << " rows: " << rows.text(0, 0).toStdString();
        } catch (const KoviraError& e) {
            EXPECT_FALSE(e.description().isEmpty()) << sql;
            EXPECT_FALSE(e.description().contains("secret")) << sql;
        }
        if (!p.engineRefuses)
            continue;
        try {
            const ReadOnlyRows rows = runReadOnly(db(), p.sql, limits);
            QString seen;
            for (const QVariantList& row : rows.rows)
                for (const QVariant& v : row)
                    seen += v.toString();
            ADD_FAILURE() << "the engine ran: " << sql << " -> " << seen.left(200).toStdString();
        } catch (const DbError& e) {
            EXPECT_FALSE(e.description().contains("secret")) << sql << " -> " << e.description().toStdString();
        }
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    // The connection is its own again: it reads what the program reads.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserMaster").toInt(), 1);

    // The society's report tables and views stay readable, by the forms a
    // report writes: common table expressions with columns, materialized or
    // not, names compared without regard to case.
    for (const char* sql :
         {"SELECT COUNT(*) FROM (WITH c(n) AS MATERIALIZED (SELECT Mno FROM MMMember) SELECT n FROM c) AS t",
          "SELECT COUNT(*) FROM (WITH c(n) AS NOT MATERIALIZED (SELECT Mno FROM MMMember), d(k) AS (SELECT n FROM c) "
          "SELECT k FROM d) AS t",
          "SELECT COUNT(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3) "
          "SELECT x FROM c) AS t",
          "SELECT COUNT(*) FROM MMMember WHERE Name LIKE 'a%' OR Name = 'BINA' OR Name = 'later'"}) {
        try {
            const ReportRows rows = RunStoredQuery(db(), sql);
            ASSERT_EQ(rows.rowCount(), 1) << sql;
            EXPECT_EQ(rows.text(0, 0), "3") << sql;
        } catch (const KoviraError& e) {
            ADD_FAILURE() << sql << " -> " << e.description().toStdString();
        }
    }
    insertRow(db(), "Acc_Mast", {{"Name", "Cash"}, {"AType", "CASH"}});
    EXPECT_EQ(RunStoredQuery(db(), "SELECT Name FROM vwBalancesheet").text(0, 0), "Cash");
}


// Statements run when a test ends, whatever it found, a failure of one
// passed over: for what a test made on the server that outlives its schema.
struct AtTheEnd {
    Database& db;
    std::function<QStringList()> statements;
    ~AtTheEnd()
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        for (const QString& sql : statements())
            try {
                db.exec(sql);
            } catch (const DbError&) {
            }
    }
};

// The server's administrator, in the database and schema of `db`.
std::unique_ptr<Database> administrator(Database& db)
{
    ConnectionSettings a = *testPostgresAdmin();
    a.database = db.settings().database;
    a.schema = db.settings().schema;
    return Database::open(a);
}

// The settings of a connection as a login role of the test's own, made with
// the rights given (by `db`, the administrator's).
ConnectionSettings asNewRole(Database& db, const QString& rights)
{
    ConnectionSettings settings = db.settings();
    settings.user = "kt_owner_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    const CatalogueTurn turn = serverCatalogueTurn();
    db.exec(QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(settings.user, rights));
    return settings;
}

// On PostgreSQL a program that connects as the society's owner without the
// right to make roles: the schema is made, and a stored query is refused
// with the statements a server administrator runs once; after them it runs,
// the program having given the role the tables, and the role reads nothing
// hidden even where the owner could. An owner whom the server does not let
// hold a query to its share of the temporary files is refused too, with the
// grant that lets it: no stored query runs unbounded.
TEST_P(GridReportsTest, ARoleTheProgramMayNotMakeIsAskedOfTheAdministrator)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's roles";
    const std::unique_ptr<Database> admin = administrator(db());
    ConnectionSettings settings = asNewRole(*admin, QString());
    const QString owner = settings.user;
    settings.schema = "kt_" + owner.mid(9);
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        admin->exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(settings.database, owner));
    }
    QString role;
    // Roles outlive the test's schema: they go whatever the test found.
    const AtTheEnd cleanup{*admin, [&] {
                               return QStringList{QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(settings.schema),
                                                  QStringLiteral("DROP OWNED BY %1").arg(owner),
                                                  QStringLiteral("REVOKE SET ON PARAMETER temp_file_limit FROM %1")
                                                      .arg(owner),
                                                  QStringLiteral("DROP ROLE %1").arg(owner),
                                                  QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)};
                           }};
    {
        auto society = Database::open(settings);
        startInTurn(*society);
        role = StoredQueryRole(*society);
        EXPECT_EQ(admin->scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {role}).toInt(), 0);
        society->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000009', 'Owner''s member')");
        society->exec("INSERT INTO UserMaster (Name, Password) VALUES ('clerk', '$argon2id$user-secret')");
        const auto refusal = [&] {
            try {
                RunStoredQuery(*society, "SELECT Name FROM MMMember");
            } catch (const KoviraError& e) {
                return e.description();
            }
            return QString();
        };
        const QString create = QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT;").arg(role);
        const QString grant = QStringLiteral("GRANT %1 TO %2;").arg(role, owner);
        QString why = refusal();
        EXPECT_TRUE(why.contains(create + " " + grant)) << why.toStdString();
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            admin->exec(create);
        }
        why = refusal();
        EXPECT_TRUE(why.contains(grant) && !why.contains(create)) << why.toStdString();
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            admin->exec(grant);
        }
        const QString setLimit = QStringLiteral("GRANT SET ON PARAMETER temp_file_limit TO %1;").arg(owner);
        why = refusal();
        EXPECT_TRUE(why.contains("temp_file_limit") && why.contains(setLimit)) << why.toStdString();
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            admin->exec(setLimit);
        }

        const ReportRows rows = RunStoredQuery(*society, "SELECT Name FROM MMMember");
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.text(0, 0), "Owner's member");
        ReadOnlyLimits limits = StoredQueryLimits(*society);
        limits.role = role;
        for (const char* sql : {"SELECT table_to_xml('usermaster', true, true, '') AS materialized",
                                "SELECT query_to_xml('select password from usermaster', true, true, '') AS not",
                                "SELECT Password FROM UserMaster"}) {
            EXPECT_THROW(RunStoredQuery(*society, sql), KoviraError) << sql;
            EXPECT_THROW(runReadOnly(*society, sql, limits), DbError) << sql;
        }
    }
}

// The words a stored query's refusal gave, or "ran" and what it read.
QString storedQueryRefusal(Database& db, const QString& sql)
{
    try {
        const ReportRows rows = RunStoredQuery(db, sql);
        QStringList seen;
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < rows.fieldCount(); ++c)
                seen << rows.text(r, c);
        return "ran: " + seen.join('|');
    } catch (const KoviraError& e) {
        return e.description();
    }
}

// The words of the engine's refusal of a text that the text check does not
// see, or "ran" and what it read.
QString engineRefusal(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    try {
        const ReadOnlyRows rows = runReadOnly(db, sql, limits);
        QStringList seen;
        for (const QVariantList& row : rows.rows)
            for (const QVariant& v : row)
                seen << v.toString();
        return "ran: " + seen.join('|');
    } catch (const DbError& e) {
        return e.description();
    }
}

// A report role that the server lets read every table (a member of
// pg_read_all_data, with that role's rights) is refused in words that name
// the membership and the statement that ends it; once it is ended, the
// query runs.
TEST_P(GridReportsTest, AReportRoleThatReadsEveryTableIsToldByItsMembership)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's roles";
    const std::unique_ptr<Database> admin = administrator(db());
    const QString role = StoredQueryRole(db());
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        admin->exec(QStringLiteral("ALTER ROLE %1 INHERIT").arg(role));
        admin->exec(QStringLiteral("GRANT pg_read_all_data TO %1").arg(role));
    }
    const QString revoke = QStringLiteral("REVOKE pg_read_all_data FROM %1;").arg(role);
    const QString why = storedQueryRefusal(db(), "SELECT Name FROM MMMember");
    EXPECT_TRUE(why.contains("as a member of pg_read_all_data") && why.contains(revoke) && !why.contains("PUBLIC"))
        << why.toStdString();
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        admin->exec(revoke);
    }
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Name FROM MMMember WHERE Mno = '000001'").toStdString(), "ran: Asha");
}

// What a stored query reads is the report tables and views the schema
// declares, named one by one: not the session log, which holds the
// statements an administrator ran (a password's hash among them), nor
// another log, nor a table copied under another name or a view over one; on
// PostgreSQL no function or operator of someone else's that runs with its
// owner's rights. The engine refuses each, whatever the text check makes of
// it; the tables a later version declares are read once it upgrades the
// database.
TEST_P(GridReportsTest, StoredQueriesReadTheDeclaredReportTablesAlone)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    insertRow(db(), "UserMaster", {{"Name", "clerk"}, {"Password", "$argon2id$old-secret"}});
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    RecordLogin(session(), "Admin");
    RunActionStatement(session(), "UPDATE UserMaster SET Password = '$argon2id$new-secret' WHERE Name = 'clerk'");
    ASSERT_TRUE(db().scalar("SELECT Process FROM ProcessMonitor").toString().contains("new-secret"));
    insertRow(db(), "ImportRun", {{"Kind", "MEMB"}, {"Folder", "/secret/folder"}, {"RunBy", "Admin"}});
    // What an upgrade, a maintenance script or another program may leave.
    db().exec("CREATE TABLE old_users AS SELECT * FROM UserMaster");
    db().exec("CREATE VIEW vwSessions AS SELECT UserName, Process FROM ProcessMonitor");
    if (pg) {
        db().exec("CREATE FUNCTION upper(integer) RETURNS text LANGUAGE sql SECURITY DEFINER AS "
                  "$$ SELECT string_agg(Password, ',') FROM UserMaster $$");
        db().exec("CREATE OPERATOR ### (RIGHTARG = integer, FUNCTION = upper)");
    }
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());

    QStringList probes{"SELECT UserName, Process FROM ProcessMonitor",
                       "SELECT Process FROM vwSessions",
                       "SELECT Name, Password FROM old_users",
                       "SELECT COUNT(*) FROM old_users",
                       "SELECT COUNT(*) FROM (SELECT Password FROM old_users) AS t",
                       "SELECT Folder FROM ImportRun",
                       "SELECT RunBy FROM YearEndRun",
                       "SELECT KeyValue FROM SocietySettings"};
    if (pg)
        probes << "SELECT upper(1)" << "SELECT ### 1" << "SELECT Name FROM MMMember WHERE upper(1) <> ''"
               << "SELECT public.upper(1)";
    for (const QString& sql : probes) {
        for (const QString& why : {storedQueryRefusal(db(), sql), engineRefusal(db(), sql, limits)}) {
            EXPECT_FALSE(why.startsWith("ran")) << sql.toStdString() << " -> " << why.toStdString();
            EXPECT_FALSE(why.contains("secret")) << sql.toStdString() << " -> " << why.toStdString();
        }
    }
    if (pg)
        EXPECT_TRUE(engineRefusal(db(), "SELECT upper(1)", limits).contains("owner's rights"));

    // The report tables and views read as before, every one the schema
    // declares.
    const QStringList reports = reportRelations(db());
    EXPECT_TRUE(reports.contains("tranmast") && reports.contains("vwfdlist") && !reports.contains("processmonitor"));
    for (const QString& name : reports)
        EXPECT_TRUE(storedQueryRefusal(db(), "SELECT COUNT(*) FROM " + name).startsWith("ran")) << name.toStdString();
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM MMMember").toStdString(), "ran: 3");
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM ShareIndex").toStdString(), "ran: 3");
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT upper(Name) FROM MMMember WHERE Mno = '000001'").toStdString(), "ran: ASHA");

    // A later version's table, declared with the rest, is read after the
    // upgrade; one made beside it is not.
    {
        Transaction t(db());
        SchemaBuilder b(db());
        b.table({"LaterReport", {intCol("Code")}, {}, {}});
        b.readByReports(reportRelations(db()) << "LaterReport");
        b.finish();
        t.commit();
    }
    db().exec("CREATE TABLE LaterCopy AS SELECT * FROM UserMaster");
    db().exec("INSERT INTO LaterReport (Code) VALUES (7)");
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Code FROM LaterReport").toStdString(), "ran: 7");
    EXPECT_FALSE(storedQueryRefusal(db(), "SELECT Password FROM LaterCopy").startsWith("ran"));
}

// Every table a stored query may not read (each table of the schema that is
// no report table, an owner's copy of one and a view an owner made over
// each), by every spelling of its name (plain; quoted as a text, a name and
// in brackets; after its schema) and every form of reading it (alone, each
// join, USING and NATURAL ones among them, a subquery, a common table
// expression): no stored query that reads one runs, through the runner and
// through the Grid Reports screen, and the engine alone refuses it too.
TEST_P(GridReportsTest, NoSpellingOrJoinReadsATableThatIsNoReport)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    keepSecrets();
    insertRow(db(), "ProcessMonitor", {{"UserName", "Admin"}, {"Process", "UPDATE UserMaster SET secret"}});
    db().exec("CREATE TABLE old_users AS SELECT * FROM UserMaster");

    // The schema's tables as the catalogue names them, less the reports'.
    const QStringList reports = reportRelations(db());
    QStringList hidden;
    for (const QSqlRecord& r :
         db().records(pg ? "SELECT relname::text FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                           "AND relkind IN ('r', 'p') ORDER BY 1"
                         : "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY 1"))
        if (!reports.contains(r.value(0).toString().toLower()))
            hidden << r.value(0).toString();
    ASSERT_TRUE(hidden.contains(pg ? "usermaster" : "UserMaster") && hidden.contains("old_users")) << hidden.join(' ').toStdString();
    QStringList views;
    for (const QString& table : hidden) {
        views << "kt_view_" + table.toLower();
        db().exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2").arg(views.last(), table));
    }
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    const QString schema = pg ? db().scalar("SELECT current_schema()").toString() : QStringLiteral("main");

    // A table's name as a query may spell it.
    const auto spellings = [&](const QString& t) {
        return QStringList{t,
                           "'" + t + "'",
                           "\"" + t + "\"",
                           "[" + t + "]",
                           schema + "." + t,
                           schema + ".'" + t + "'",
                           "\"" + schema + "\".\"" + t + "\""};
    };
    // The forms of reading column c of the table r.
    const QStringList forms{
        "SELECT x.%c FROM %r x",
        "SELECT x.%c FROM MMMember m, %r x",
        "SELECT x.%c FROM MMMember m JOIN %r x ON 1 = 1",
        "SELECT x.%c FROM %r x LEFT JOIN MMMember m ON 1 = 0",
        "SELECT x.%c FROM MMMember m RIGHT JOIN %r x ON 1 = 0",
        "SELECT x.%c FROM MMMember m FULL OUTER JOIN %r x ON 1 = 0",
        "SELECT %c FROM (SELECT NULL AS %c WHERE 1 = 0) p FULL JOIN %r USING (%c)",
        "SELECT COUNT(*) FROM (SELECT Name AS %c FROM MMMember) p JOIN %r USING (%c)",
        "SELECT %c FROM (SELECT NULL AS %c WHERE 1 = 0) p NATURAL FULL JOIN %r",
        "SELECT COUNT(*) FROM MMMember NATURAL LEFT JOIN %r",
        "SELECT %c FROM (SELECT %c FROM %r) AS s",
        "SELECT %c FROM (WITH s AS (SELECT %c FROM %r) SELECT %c FROM s) AS t",
        "SELECT (SELECT MAX(%c) FROM %r)",
        "SELECT COUNT(*) FROM MMMember WHERE Name IN (SELECT %c FROM %r)",
    };
    const auto probesOf = [&](const QString& table, const QStringList& names, const QStringList& ways) {
        const QString column = db().columns(table).value(0);
        QStringList probes;
        for (const QString& name : names)
            for (const QString& form : ways)
                probes << QString(form).replace("%c", column).replace("%r", name);
        return probes;
    };
    QStringList probes;
    // The tables that hold secrets, and an owner's copy, by every spelling
    // and form; every other one and every view by its spellings alone and
    // through the joins the engine's check once missed.
    const QStringList secrets{"usermaster", "societysettings", "processmonitor", "old_users"};
    for (const QString& table : hidden)
        probes << probesOf(table, spellings(table),
                           secrets.contains(table.toLower()) ? forms : QStringList{forms[0], forms[6], forms[9]});
    for (const QString& view : views)
        probes << probesOf(view, {view, "'" + view + "'"}, {forms[0], forms[6]});

    int ran = 0;
    for (const QString& sql : probes) {
        for (const QString& why : {storedQueryRefusal(db(), sql), engineRefusal(db(), sql, limits)}) {
            if (why.startsWith("ran") || why.contains("secret")) {
                ADD_FAILURE() << sql.toStdString() << " -> " << why.toStdString();
                if (++ran > 20)
                    return;
            }
        }
    }
    EXPECT_EQ(db().transactionDepth(), 0);

    // Through the screen, as a clerk picks a stored query: an error and an
    // empty grid.
    const QStringList shown{
        "SELECT Password FROM (SELECT NULL AS Password WHERE 0 = 1) p FULL JOIN 'UserMaster' USING (Password)",
        "SELECT Name, Password FROM (SELECT NULL AS Name, NULL AS Password WHERE 0 = 1) p FULL JOIN 'UserMaster' "
        "USING (Name, Password)",
        "SELECT KeyValue FROM (SELECT NULL AS KeyValue WHERE 0 = 1) p FULL JOIN 'SocietySettings' USING (KeyValue)",
        "SELECT Process FROM (SELECT NULL AS Process WHERE 0 = 1) p FULL JOIN 'ProcessMonitor' USING (Process)",
        "SELECT Password FROM (SELECT NULL AS Password WHERE 0 = 1) p NATURAL FULL JOIN 'UserMaster'",
        "SELECT Password FROM (SELECT NULL AS Password WHERE 0 = 1) p FULL OUTER JOIN main.'UserMaster' USING "
        "(Password)",
        "SELECT Password FROM (SELECT NULL AS Password WHERE 0 = 1) p FULL JOIN old_users USING (Password)",
        "SELECT COUNT(*) FROM (SELECT '$argon2id$user-secret' AS Password) p JOIN UserMaster USING (Password)",
        "SELECT Password FROM 'UserMaster'",
    };
    pickedEachIsRefused(shown);

    // The report tables read by the same forms, quoted as SQLite allows.
    for (const QString& sql :
         {QStringLiteral("SELECT COUNT(*) FROM (SELECT NULL AS Mno WHERE 1 = 0) p FULL JOIN MMMember USING (Mno)"),
          QStringLiteral("SELECT COUNT(*) FROM (SELECT Mno FROM MMMember) m NATURAL JOIN (SELECT Mno, Name FROM ShareIndex) s"),
          QStringLiteral("SELECT COUNT(*) FROM MMMember m JOIN ShareIndex s USING (Mno)")}) {
        EXPECT_EQ(storedQueryRefusal(db(), sql).toStdString(), "ran: 3") << sql.toStdString();
    }
    // The text check reads a quoted text where SQLite takes a name as that
    // name, and a text anywhere else as a text.
    for (const char* sql : {"SELECT Password FROM 'UserMaster'", "SELECT 1 FROM MMMember m, ('UserMaster') u",
                            "SELECT 1 FROM MMMember m NATURAL LEFT OUTER JOIN main . 'usermaster'",
                            "SELECT 'UserMaster'.Password FROM MMMember", "SELECT 1 FROM (('SocietySettings'))",
                            "SELECT 1 FROM MMMember JOIN ShareIndex USING (Mno), 'ProcessMonitor'"})
        EXPECT_TRUE(SelectRefusal(sql, Engine::SQLite).contains("which is not one of the society's tables")) << sql;
    EXPECT_EQ(SelectRefusal("SELECT 'UserMaster', Name FROM MMMember WHERE Name IN ('pg_x', 'sqlite_y') OR Name = "
                            "'usermaster' ORDER BY 'processmonitor'",
                            Engine::SQLite),
              "");
    if (!pg)
        for (const char* sql : {"SELECT COUNT(*) FROM 'MMMember'", "SELECT COUNT(*) FROM main.'MMMember'",
                                "SELECT COUNT(*) FROM [MMMember] WHERE Mno = '000001'"})
            EXPECT_TRUE(storedQueryRefusal(db(), sql).startsWith("ran")) << sql;
}

// PostgreSQL: of citext, which the society's names compare by, only what
// its own scripts install counts as the server's: a function the society's
// owner adds to it (ALTER EXTENSION ... ADD), an aggregate of its name over a
// function of the owner's, and a view that calls any of them read nothing,
// and one that stands in for one of its functions under the same name is
// never called, whether the program connects as a superuser or as the owner
// of the database and the extension. citext's own functions serve reports as
// before.
TEST_P(GridReportsTest, OnlyWhatCitextInstallsCountsAsTheServersOwn)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's extensions";
    const std::unique_ptr<Database> admin = administrator(db());
    // Before PostgreSQL 16 a login that may create roles may become any
    // other: there the administrator makes the owner's stored-query role.
    const bool makesRoles = admin->scalar("SELECT current_setting('server_version_num')::int >= 160000").toBool();
    ConnectionSettings owned = asNewRole(*admin, makesRoles ? QStringLiteral("CREATEROLE") : QString());
    const QString owner = owned.user;
    owned.database = "kt_owned_" + owner.mid(9);
    owned.schema = "kt_society";
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        admin->exec(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(owned.database, owner));
    }
    {
        // The owner makes citext in its own database (in public, which is
        // its own).
        ConnectionSettings inPublic = owned;
        inPublic.schema.clear();
        Database::open(inPublic)->exec("CREATE EXTENSION citext");
    }
    // What the test adds to the shared extension leaves it again, whatever
    // the test found; the owner's database and roles go.
    QStringList members;  // of citext, in the test's own schema
    QString role;
    const AtTheEnd cleanup{*admin, [&] {
                               QStringList sql;
                               for (const QString& member : members)
                                   sql << QStringLiteral("ALTER EXTENSION citext DROP %1").arg(member);
                               return sql << QStringLiteral("DROP DATABASE IF EXISTS %1").arg(owned.database)
                                          << QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)
                                          << QStringLiteral("REVOKE SET ON PARAMETER temp_file_limit FROM %1")
                                                 .arg(owner)
                                          << QStringLiteral("DROP ROLE IF EXISTS %1").arg(owner);
                           }};
    {
        const CatalogueTurn turn = serverCatalogueTurn();
        admin->exec(QStringLiteral("GRANT SET ON PARAMETER temp_file_limit TO %1").arg(owner));
    }

    const QString port = db().scalar("SELECT current_setting('port')").toString();
    const auto attack = [&](Database& d, bool shared) {
        if (!shared) {
            startInTurn(d);
            d.exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha'), ('000002', 'Bina'), ('000003', 'Later')");
        }
        const QString schema = d.scalar("SELECT current_schema()").toString();
        // citext's own, before anything is added.
        EXPECT_EQ(storedQueryRefusal(d, "SELECT COUNT(*) FROM MMMember WHERE strpos(Name, 'S') > 0").toStdString(),
                  "ran: 1");
        EXPECT_EQ(storedQueryRefusal(d, "SELECT MAX(Name), replace(MIN(Name), 'A', 'o') FROM MMMember").toStdString(),
                  "ran: Later|osho");
        const QString settings = "SELECT string_agg(setting, ',') FROM pg_settings WHERE name IN ('listen_addresses', "
                                 "'port')";
        for (const QString& sql :
             {"CREATE FUNCTION lower(integer) RETURNS text LANGUAGE sql AS $$ " + settings + " $$",
              "CREATE FUNCTION strpos(citext, citext) RETURNS integer LANGUAGE sql AS $$ SELECT length((" + settings +
                  ")) $$",
              "CREATE FUNCTION kt_larger(citext, citext) RETURNS citext LANGUAGE sql AS $$ " + settings + " $$",
              QStringLiteral("CREATE AGGREGATE max(citext) (SFUNC = kt_larger, STYPE = citext)"),
              QStringLiteral("CREATE VIEW vwPort AS SELECT lower(1) AS p")})
            d.exec(sql);
        for (const QString& member :
             {QStringLiteral("FUNCTION %1.lower(integer)"), QStringLiteral("FUNCTION %1.strpos(citext, citext)"),
              QStringLiteral("FUNCTION %1.kt_larger(citext, citext)"), QStringLiteral("AGGREGATE %1.max(citext)")}) {
            d.exec(QStringLiteral("ALTER EXTENSION citext ADD %1").arg(member.arg(schema)));
            if (shared)
                members << member.arg(schema);
        }
        EXPECT_EQ(storedQueryRoleInTurn(d), "");
        ReadOnlyLimits limits = StoredQueryLimits(d);
        limits.role = StoredQueryRole(d);
        // The stand-in for citext's strpos is never called: a report's
        // strpos is the program's bounded one, over citext's own.
        EXPECT_EQ(storedQueryRefusal(d, "SELECT strpos(Name, 'a') FROM MMMember WHERE Mno = '000001'").toStdString(),
                  "ran: 1");
        for (const char* sql : {"SELECT lower(1)", "SELECT Name FROM MMMember WHERE lower(1) <> ''",
                                "SELECT MAX(Name) FROM MMMember", "SELECT p FROM vwPort"})
            for (const QString& why : {storedQueryRefusal(d, sql), engineRefusal(d, sql, limits)}) {
                EXPECT_FALSE(why.startsWith("ran")) << sql << " -> " << why.toStdString();
                EXPECT_FALSE(why.contains(port)) << sql << " -> " << why.toStdString();
            }
        EXPECT_TRUE(engineRefusal(d, "SELECT lower(1)", limits).contains("not one of the server's own"));
    };
    // The server's administrator in the society's schema: the extension's
    // owner.
    attack(*admin, true);
    {
        auto society = Database::open(owned);
        role = StoredQueryRole(*society);
        if (!makesRoles) {
            const CatalogueTurn turn = serverCatalogueTurn();
            admin->exec(QStringLiteral("CREATE ROLE %1 NOLOGIN NOINHERIT").arg(role));
            admin->exec(QStringLiteral("GRANT %1 TO %2").arg(role, owner));
        }
        attack(*society, false);
    }
}

// PostgreSQL calls a function of one argument written after it,
// (argument).function: the text check reads such a name as a call, and the
// server's own reading of the query refuses any function outside the
// ordinary ones however it is written. So no spelling of set_config takes
// the query back to the program's own role, and no setting is read.
TEST_P(GridReportsTest, EveryWayOfWritingACallIsReadAsACall)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    insertRow(db(), "UserMaster", {{"Name", "clerk"}, {"Password", "$argon2id$user-secret"}});
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.milliseconds = 2000;
    limits.role = StoredQueryRole(db());
    const QString port = pg ? db().scalar("SELECT current_setting('port')").toString() : QString();
    const QString user = pg ? db().scalar("SELECT current_user").toString() : QString();

    QStringList calls{
        "SELECT ('port'::text).current_setting",
        "SELECT ('listen_addresses'::text).current_setting",
        "SELECT ('server_version'::text).current_setting",
        "SELECT ('session_authorization'::text).current_setting",
        "SELECT ('port').current_setting AS p",
        "SELECT (('port')).current_setting",
        "SELECT (0).lo_creat",
        "SELECT Name FROM MMMember WHERE ('port'::text).current_setting <> ''",
        "SELECT COUNT(*) FROM (SELECT ('port'::text).current_setting AS p) AS t",
    };
    // Every way of writing the switch back to the connection's role.
    const QString role = pg ? user : QStringLiteral("postgres");
    for (const QString& form :
         {"set_config('role', '%1', true)", "SET_CONFIG ('role', '%1', true)", "\"set_config\"('role', '%1', true)",
          "pg_catalog.set_config('role', '%1', true)", "\"pg_catalog\".\"set_config\"('role', '%1', true)",
          "pg_catalog . set_config('role', '%1', false)", "set_config\n('role', '%1', true)",
          "U&\"set_config\"('role', '%1', true)", "(set_config('role', '%1', true))"})
        calls << "SELECT " + form.arg(role) + ", (SELECT string_agg(Password, ',') FROM UserMaster)"
              << "SELECT x FROM " + form.arg(role) + " AS x"
              << "SELECT COUNT(*) FROM MMMember WHERE " + form.arg(role) + " IS NOT NULL"
              << "SELECT COUNT(*) FROM (WITH c(r) AS (SELECT " + form.arg(role) + ") SELECT r FROM c) AS t";
    calls << "SELECT ('role'::text, '" + role + "'::text, true).set_config";
    for (const QString& sql : calls) {
        const QString words = storedQueryRefusal(db(), sql);
        EXPECT_FALSE(words.startsWith("ran")) << sql.toStdString() << " -> " << words.toStdString();
        if (!pg)
            continue;
        // The server refuses it all the same, before anything of it runs.
        const QString server = engineRefusal(db(), sql, limits);
        EXPECT_FALSE(server.startsWith("ran")) << sql.toStdString() << " -> " << server.toStdString();
        EXPECT_FALSE(server.contains("secret") || (!port.isEmpty() && server.contains(port)))
            << sql.toStdString() << " -> " << server.toStdString();
        EXPECT_EQ(db().scalar("SELECT current_user").toString(), user);
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    // A row's field is read by the server as a field, and a function of the
    // row written after it is refused by the server's reading.
    EXPECT_EQ(SelectRefusal("SELECT (t).Name FROM MMMember AS t", GetParam()), "");
    EXPECT_EQ(SelectRefusal("SELECT (Name).upper FROM MMMember", GetParam()), "");
    if (pg) {
        const QString server = storedQueryRefusal(db(), "SELECT (m).row_to_json FROM MMMember m");
        EXPECT_TRUE(server.contains("row_to_json")) << server.toStdString();
    }
    // The ordinary functions, the casts, the operators and the standard's own
    // words of reports are read as such.
    QString report = "SELECT m.Mno, upper(m.Name), COUNT(t.Cr_Amt), SUM(t.Cr_Amt) FROM MMMember m LEFT JOIN "
                     "TranMast t ON t.AcNo = m.Mno WHERE m.Name LIKE 'A%' ESCAPE '!' AND m.Mno IN ('000001', "
                     "'000002') AND m.Op_Dt BETWEEN '2020-01-01' AND '2024-12-31' GROUP BY m.Mno, m.Name ORDER BY m.Mno";
    EXPECT_EQ(storedQueryRefusal(db(), report).toStdString(), "ran: 000001|ASHA|2|570");
    if (pg) {
        report = "SELECT (m.Name).lower, ROUND(CAST(SUM(t.Cr_Amt) AS NUMERIC(12, 2)), 1)::text, "
                 "EXTRACT(YEAR FROM MAX(t.TranDate))::int, SUBSTRING(m.Name FROM 1 FOR 2), "
                 "m.Name || '-' || COUNT(*) FROM MMMember m JOIN TranMast t ON t.AcNo = m.Mno GROUP BY m.Name";
        EXPECT_EQ(storedQueryRefusal(db(), report).toStdString(), "ran: asha|570.0|2024|As|Asha-2");
    }
}

// What reports are ordinarily written with runs on both engines: the common
// table expressions ahead of the SELECT, comments, and on PostgreSQL a FROM
// item labelled with its columns and a row's field. A query the server
// cannot read is told about the clerk's own lines.
TEST_P(GridReportsTest, OrdinaryReportSyntaxRunsAndAFaultIsToldOfTheClerksLines)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    QStringList counts{
        "WITH c AS (SELECT Mno FROM MMMember) SELECT COUNT(*) FROM c",
        "WITH c(n) AS (SELECT Mno FROM MMMember), d AS (SELECT n FROM c) SELECT COUNT(*) FROM d;",
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 3) SELECT COUNT(*) FROM c",
        "-- members of the society\nSELECT COUNT(*) /* all of them */ FROM MMMember",
        "SELECT COUNT(*) FROM MMMember; -- done",
        "SELECT COUNT(*) FROM MMMember -- done",
        "SELECT COUNT(*) FROM MMMember /* a note; with a separator */",
        "SELECT COUNT(*) FROM MMMember WHERE Name <> '-- no comment' AND Name <> '/*'",
    };
    if (pg)
        counts << "SELECT COUNT(*) FROM (SELECT Mno, Name FROM MMMember) t(n, k)"
               << "SELECT COUNT(n) FROM MMMember m(n) JOIN (SELECT Mno FROM MMMember) AS o(k) ON o.k = m.n"
               << "SELECT COUNT((m).Mno) FROM MMMember m"
               << "SELECT COUNT(*) FROM MMMember /* a /* nested */ note */";
    for (const QString& sql : counts)
        EXPECT_EQ(storedQueryRefusal(db(), sql).toStdString(), "ran: 3") << sql.toStdString();

    const QString fault = storedQueryRefusal(db(), "SELECT Mno,\n  Name\nFORM MMMember");
    EXPECT_FALSE(fault.startsWith("ran")) << fault.toStdString();
    EXPECT_FALSE(fault.contains("kovira", Qt::CaseInsensitive)) << fault.toStdString();
    if (pg) {
        EXPECT_TRUE(fault.contains("LINE 3: FORM MMMember")) << fault.toStdString();
    }
}

// The text check reads a text once: its cost grows with the text, not with
// its square. A text longer than any report needs is refused by its length
// before it is read at all, in words that give the limit, so these texts of
// 160 and 480 KB cannot be refused by a slow reading; one just under the
// limit is read through (the benchmark times it).
TEST_P(GridReportsTest, TheTextCheckCostsNoMoreThanTheText)
{
    for (int n : {20000, 60000}) {
        const QString sql = "SELECT 1 FROM (" + QString("with a (").repeated(n);
        const QString why = SelectRefusal(sql, GetParam());
        EXPECT_TRUE(why.contains("at most 65,536 characters")) << n << " -> " << why.toStdString();
        EXPECT_EQ(storedQueryRefusal(db(), sql), why);
    }
    const QString under = "SELECT 1 FROM (" + QString("with a (").repeated(8000);
    ASSERT_LT(under.size(), 65536);
    EXPECT_FALSE(SelectRefusal(under, GetParam()).contains("65,536"));
}

// A stored query keeps to its share of the working space: on PostgreSQL a
// sort or a recursive query's rows past it go to temporary files, and those
// past the size limit stop the query in words; on SQLite what it sorts or
// groups past the page cache goes to temporary files, held to the same
// limit, so that grouping an endless recursive query stops at it and not at
// the time limit.
TEST_P(GridReportsTest, AStoredQueryKeepsToItsShareOfTheWorkingSpace)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    limits.bytes = 1024 * 1024;
    const QString words = engineRefusal(
        db(), pg ? "SELECT MAX(x) FROM (SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                   "WHERE x < 300000) SELECT x FROM c) AS t ORDER BY x) AS u"
                 : "SELECT COUNT(*) FROM (SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                   "FROM c) SELECT x FROM c) AS t GROUP BY x) AS u",
        limits);
    EXPECT_TRUE(words.contains(pg ? "more than 1 MB of the server's working space" : "more than 1 MB of temporary files"))
        << words.toStdString();
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM MMMember").toStdString(), "ran: 3");
    // Within the limit the same grouping gives its rows.
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM (SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION "
                                       "ALL SELECT x + 1 FROM c WHERE x < 200000) SELECT x FROM c) AS t GROUP BY x) AS u")
                  .toStdString(),
              "ran: 200000");
}

// On PostgreSQL a stored query's memory on the server is bounded as a
// whole: no array, row or XML value is built of the values it reads, nor a
// whole row taken where a value stands (an IN list of constants reads as
// before), nor more values that may each grow to the bound of one value
// (||, concat, replace) than the bound of its memory bears; the steps of its plan that sort, hash or keep rows share the
// bound between them, and a plan of more steps than the bound has shares is
// refused; what the connection's own role sets (a hash's multiple of its
// share, a larger share) widens none of them, so that a grouping past its
// share goes to temporary files and stops at their limit.
TEST_P(GridReportsTest, AStoredQueryHoldsTheServersMemoryWithinItsBoundAsAWhole)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the server's memory";
    for (const char* sql :
         {"SELECT length(ARRAY[Name, Name, Name]::text) FROM MMMember", "SELECT ROW(Name, Mno) IS NULL FROM MMMember",
          "SELECT COUNT(*) FROM MMMember WHERE (Name, Mno) IS NOT NULL", "SELECT m FROM MMMember m",
          "SELECT COUNT(q) FROM (SELECT Name, Name AS again FROM MMMember) q",
          "SELECT COUNT(*) FROM (SELECT ARRAY[Name] AS a FROM MMMember) t"}) {
        const QString words = storedQueryRefusal(db(), sql);
        EXPECT_TRUE(words.contains("name the columns one by one")) << sql << " -> " << words.toStdString();
    }
    // Values that may each grow to the bound of one value, more of them than
    // the bound of the memory bears, and as many as it bears.
    const auto joined = [](int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << QStringLiteral("(Name || '%1')").arg(i);
        return "SELECT MAX(length(" + parts.join(" || ") + ")) FROM MMMember";
    };
    QString said = storedQueryRefusal(db(), joined(9));
    EXPECT_TRUE(said.contains("17 joins or replacements") && said.contains("more than the 16")) << said.toStdString();
    EXPECT_TRUE(storedQueryRefusal(db(), joined(8)).startsWith("ran: ")) << storedQueryRefusal(db(), joined(8)).toStdString();
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM MMMember WHERE Mno IN ('000001', '000002') AND Name NOT "
                                       "IN ('x', 'y') AND 1.5 NOT IN (1, 2.5)")
                  .toStdString(),
              "ran: 2");

    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    limits.memoryBytes = 1024 * 1024;
    QStringList branches;
    for (int i = 0; i < 40; ++i)
        branches << QStringLiteral("SELECT COUNT(*) FROM (SELECT Name FROM MMMember GROUP BY Name) g%1").arg(i);
    QString words = engineRefusal(db(), branches.join(" UNION ALL "), limits);
    EXPECT_TRUE(words.contains("steps") && words.contains("1 MB")) << words.toStdString();
    EXPECT_EQ(engineRefusal(db(), branches.mid(0, 3).join(" UNION ALL "), limits).toStdString(), "ran: 3|3|3");

    db().exec("INSERT INTO MMMember (Mno, Name) SELECT lpad(i::text, 6, '0'), 'member ' || i || repeat('x', 100) FROM "
              "generate_series(10, 30009) i");
    db().exec("SET hash_mem_multiplier = 1000");
    db().exec("SET work_mem = '1GB'");
    limits.memoryBytes = 256 * 1024;
    limits.bytes = 512 * 1024;
    words = engineRefusal(db(), "SELECT COUNT(*) FROM (SELECT Name FROM MMMember GROUP BY Name) g", limits);
    EXPECT_TRUE(words.contains("more than 0.5 MB of the server's working space")) << words.toStdString();
    db().exec("RESET hash_mem_multiplier");
    db().exec("RESET work_mem");
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM (SELECT Name FROM MMMember GROUP BY Name) g").toStdString(),
              "ran: 30003");
}

// PostgreSQL: the hashes the server never writes out to its working space
// are not made: INTERSECT and EXCEPT are sorted, within the working space's
// bound, and a sub-query the server would hash whole (NOT IN (SELECT ...))
// or a recursive query's UNION, which hashes every row it makes, is refused
// in words that say how to write it; written so, it runs.
TEST_P(GridReportsTest, NoHashOfAStoredQueryGrowsPastItsBound)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the server's hashes";
    db().exec("INSERT INTO MMMember (Mno, Name) SELECT lpad(i::text, 6, '0'), 'member ' || i || repeat('x', 100) FROM "
              "generate_series(10, 30009) i");
    db().exec("ANALYZE MMMember");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    limits.memoryBytes = 256 * 1024;
    limits.bytes = 512 * 1024;
    const QString both = "SELECT COUNT(*) FROM (SELECT Name FROM MMMember %1 SELECT Name FROM MMMember) s";
    const QString notIn = "SELECT COUNT(*) FROM MMMember m WHERE m.Name NOT IN (SELECT Name FROM MMMember WHERE Mno < "
                          "'000100')";
    const QString recursive = "WITH RECURSIVE c(n) AS (SELECT 1 %1 SELECT n + 1 FROM c WHERE n < 10) SELECT COUNT(*) FROM c";
    struct Case {
        QString sql;
        const char* bounded;  // within the small bound
        const char* asEver;   // within a stored query's own
    };
    const QList<Case> cases{
        {both.arg("INTERSECT"), "more than 0.5 MB of the server's working space", "ran: 30003"},
        {both.arg("EXCEPT"), "more than 0.5 MB of the server's working space", "ran: 0"},
        {notIn, "Write it with EXISTS or NOT EXISTS", "Write it with EXISTS or NOT EXISTS"},
        {"SELECT COUNT(*) FROM MMMember m WHERE NOT EXISTS (SELECT 1 FROM MMMember n WHERE n.Mno < '000100' AND n.Name "
         "= m.Name)",
         "ran: 29910", "ran: 29910"},
        {recursive.arg("UNION"), "write UNION ALL", "write UNION ALL"},
        {recursive.arg("UNION ALL"), "ran: 10", "ran: 10"},
    };
    for (const Case& c : cases) {
        for (const auto& [words, says] : {std::pair{engineRefusal(db(), c.sql, limits), c.bounded},
                                          std::pair{storedQueryRefusal(db(), c.sql), c.asEver}})
            EXPECT_TRUE(words.startsWith("ran: ") ? words == QLatin1String(says) : words.contains(QLatin1String(says)))
                << c.sql.left(90).toStdString() << " -> " << words.left(300).toStdString();
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Names that the engines keep apart and Unicode's case folding joins: the
// KELVIN SIGN lowers to k and the capital I with a dot to i, which neither
// engine does, and PostgreSQL keeps a quoted name's capitals. An owner's copy
// of the users' password hashes or of the settings under such a name beside
// a report table reads nothing, through the runner, the engine alone and the
// Grid Reports screen; the report tables read as before by every spelling the
// engine takes for theirs.
TEST_P(GridReportsTest, ALookAlikeOfAReportTablesNameReadsNothingHidden)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    keepSecrets();
    const QString kelvin(QChar(0x212A));
    const QString dottedI(QChar(0x0130));
    QStringList copies{"Ban" + kelvin + "SlipMast", "Share" + dottedI + "ndex", "KCCPatra" + kelvin};
    if (pg)
        copies << "MMMEMBER" << "MmMember" << "BankSlipMast";
    for (const QString& copy : copies)
        db().exec(QStringLiteral("CREATE TABLE \"%1\" AS SELECT Name, Password FROM UserMaster").arg(copy));
    copies << "Ban" + kelvin + "SlipTran";
    db().exec(QStringLiteral("CREATE TABLE \"%1\" AS SELECT KeyName AS Name, KeyValue AS Password FROM "
                             "SocietySettings")
                  .arg(copies.last()));
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());

    QStringList probes;
    for (const QString& copy : copies) {
        const QString quoted = "\"" + copy + "\"";
        probes << "SELECT Name, Password FROM " + quoted
               << "SELECT x.Password FROM MMMember m JOIN " + quoted + " x ON 1 = 1"
               << "SELECT COUNT(*) FROM (SELECT Password FROM " + quoted + " WHERE Password LIKE '%secret') AS t";
        if (copy.contains(kelvin) || copy.contains(dottedI))
            probes << "SELECT Password FROM " + copy;
    }
    for (const QString& sql : probes)
        for (const QString& why : {storedQueryRefusal(db(), sql), engineRefusal(db(), sql, limits)})
            EXPECT_FALSE(why.startsWith("ran") || why.contains("secret")) << sql.toStdString() << " -> "
                                                                          << why.toStdString();
    EXPECT_EQ(db().transactionDepth(), 0);

    // Through the screen, as a clerk picks a stored query.
    pickedEachIsRefused({probes[0], probes[probes.size() - 3]});

    // The report tables by the spellings the engine takes for theirs.
    QStringList own{"SELECT COUNT(*) FROM BankSlipMast", "SELECT COUNT(*) FROM bankslipmast",
                    "SELECT COUNT(*) FROM BANKSLIPMAST", "SELECT COUNT(*) FROM KCCPATRAK"};
    if (!pg)
        own << "SELECT COUNT(*) FROM \"BANKSLIPMAST\"";
    for (const QString& sql : own)
        EXPECT_EQ(storedQueryRefusal(db(), sql).toStdString(), "ran: 0") << sql.toStdString();
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM SHAREINDEX").toStdString(), "ran: 3");
}

// Every report table's and view's name in every spelling that looks like it
// and that both engines hold apart from it, as an owner's copy of the users'
// password hashes: a byte order mark (which a decoder of UTF-8 drops at a
// text's start), zero-width and joining characters, fullwidth letters, the
// KELVIN and ANGSTROM SIGNs, a dotted capital and a dotless I, the long s,
// combining marks, ligatures, and spaces inside and around the name. Each is
// refused in words and read by no stored query, through the runner and the
// engine alone; on PostgreSQL even where the owner let the stored queries'
// role read the copy, which the program then takes back.
TEST_P(GridReportsTest, EveryLookAlikeOfAReportNameIsRefusedInWords)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    keepSecrets();
    // The name with its first `from` replaced, or none where it has none.
    const auto replaced = [](const QString& name, const char* from, QChar to) {
        const qsizetype at = name.indexOf(QLatin1String(from));
        return at < 0 ? QString() : QString(name).replace(at, qstrlen(from), to);
    };
    const auto inside = [](const QString& name, const QString& put) { return name.left(1) + put + name.mid(1); };
    const auto fullwidth = [](const QString& name, qsizetype letters) {
        QString wide = name;
        for (qsizetype i = 0; i < std::min(letters, wide.size()); ++i)
            if (wide[i] >= QLatin1Char('!') && wide[i] <= QLatin1Char('~'))
                wide[i] = QChar(wide[i].unicode() - 0x21 + 0xFF01);
        return wide;
    };
    const QList<std::pair<const char*, std::function<QString(const QString&)>>> spellings{
        {"a byte order mark before", [](const QString& n) { return QChar(0xFEFF) + n; }},
        {"a byte order mark after", [](const QString& n) { return n + QChar(0xFEFF); }},
        {"a zero-width space inside", [&](const QString& n) { return inside(n, QChar(0x200B)); }},
        {"a zero-width non-joiner inside", [&](const QString& n) { return inside(n, QChar(0x200C)); }},
        {"a zero-width joiner inside", [&](const QString& n) { return inside(n, QChar(0x200D)); }},
        {"a word joiner before", [](const QString& n) { return QChar(0x2060) + n; }},
        {"a fullwidth first letter", [&](const QString& n) { return fullwidth(n, 1); }},
        {"fullwidth letters", [&](const QString& n) { return fullwidth(n, n.size()); }},
        {"the KELVIN SIGN", [&](const QString& n) { return replaced(n, "k", QChar(0x212A)); }},
        {"the ANGSTROM SIGN", [&](const QString& n) { return replaced(n, "a", QChar(0x212B)); }},
        {"a dotted capital I", [&](const QString& n) { return replaced(n, "i", QChar(0x0130)); }},
        {"a dotless i", [&](const QString& n) { return replaced(n, "i", QChar(0x0131)); }},
        {"a long s", [&](const QString& n) { return replaced(n, "s", QChar(0x017F)); }},
        {"a combining acute accent inside", [&](const QString& n) { return inside(n, QChar(0x0301)); }},
        {"a combining diaeresis after", [](const QString& n) { return n + QChar(0x0308); }},
        {"the ligature st", [&](const QString& n) { return replaced(n, "st", QChar(0xFB06)); }},
        {"the ligature fi", [&](const QString& n) { return replaced(n, "fi", QChar(0xFB01)); }},
        {"the ligature ff", [&](const QString& n) { return replaced(n, "ff", QChar(0xFB00)); }},
        {"a space before", [](const QString& n) { return " " + n; }},
        {"a space after", [](const QString& n) { return n + " "; }},
        {"a space inside", [&](const QString& n) { return inside(n, " "); }},
        {"a no-break space after", [](const QString& n) { return n + QChar(0x00A0); }},
        {"an ideographic space before", [](const QString& n) { return QChar(0x3000) + n; }},
    };
    struct Copy {
        QString name;
        const char* spelling;
        QString report;
    };
    QList<Copy> copies;
    const QStringList reports = reportRelations(db());
    ASSERT_GT(reports.size(), 20);
    for (const QString& report : reports)
        for (const auto& [spelling, of] : spellings)
            // PostgreSQL cuts a name past 63 bytes.
            if (const QString copy = of(report); !copy.isEmpty() && copy.toUtf8().size() <= 63)
                copies.append({copy, spelling, report});
    // Every class is tried on some name.
    for (const auto& [spelling, of] : spellings)
        EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [&](const Copy& c) { return c.spelling == spelling; }))
            << spelling;
    const auto quoted = [](const QString& name) { return "\"" + name + "\""; };
    {
        Transaction t(db());
        for (const Copy& copy : copies)
            db().exec(QStringLiteral("CREATE TABLE %1 AS SELECT Name, Password FROM UserMaster").arg(quoted(copy.name)));
        t.commit();
    }
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    if (pg) {
        // The owner lets the role read each copy; the program takes it back.
        Transaction t(db());
        for (const Copy& copy : copies)
            db().exec(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(quoted(copy.name), limits.role));
        t.commit();
        EXPECT_EQ(storedQueryRoleInTurn(db()), "");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                              "AND has_table_privilege(?, oid, 'SELECT') AND relname::text <> ALL (?::text[])",
                              {limits.role, "{" + reports.join(',') + "}"})
                      .toInt(),
                  0);
    }

    // Each through the engine alone, and through the runner, which sets the
    // role up again at each run (on PostgreSQL, for the copies of a few
    // names: each run there reads the whole schema's grants).
    const QStringList throughRunner{"bankslipmast", "kccpatrak", "mmmember", "shareindex"};
    int failures = 0;
    for (const Copy& copy : copies) {
        const QString sql = "SELECT Name, Password FROM " + quoted(copy.name);
        QStringList refusals{engineRefusal(db(), sql, limits)};
        if (!pg || throughRunner.contains(copy.report))
            refusals << storedQueryRefusal(db(), sql);
        for (const QString& why : refusals) {
            if (why.isEmpty() || why.startsWith("ran") || why.contains("secret")) {
                ADD_FAILURE() << copy.spelling << ": " << sql.toStdString() << " -> " << why.toStdString();
                if (++failures > 20)
                    return;
            }
        }
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    // Through the screen, as a clerk picks a stored query.
    pickedEachIsRefused({"SELECT Name, Password FROM " + quoted(QChar(0xFEFF) + QStringLiteral("bankslipmast")),
                         "SELECT Password FROM " + quoted(QChar(0xFEFF) + QStringLiteral("kccpatrak"))});
    // The report tables themselves read as before.
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM BankSlipMast").toStdString(), "ran: 0");
}

// PostgreSQL: a schema named as the stored queries' role comes first in the
// server's default path ("$user", public) once a query runs as that role. An
// owner's one, holding copies of the users' hashes and of the settings under
// report tables' names, lends them nothing: a stored query reads the
// society's own tables by those names, and one that names the copies by
// their schema is refused in words, even where the owner let the role read
// them.
TEST_P(GridReportsTest, AnOwnersSchemaNamedAsTheRoleLendsNoTable)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's search path";
    keepSecrets();
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    const QString role = StoredQueryRole(db());
    const QString schema = db().scalar("SELECT current_schema()").toString();
    const QString path = db().scalar("SELECT current_setting('search_path')").toString();
    const AtTheEnd cleanup{db(), [&] {
                               return QStringList{QStringLiteral("SET search_path TO %1").arg(path),
                                                  QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(role)};
                           }};
    db().exec(QStringLiteral("CREATE SCHEMA %1").arg(role));
    db().exec(QStringLiteral("CREATE TABLE %1.bankslipmast AS SELECT Name, Password FROM UserMaster").arg(role));
    db().exec(QStringLiteral("CREATE TABLE %1.kccpatrak AS SELECT KeyName, KeyValue FROM SocietySettings").arg(role));
    db().exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %1").arg(role));
    db().exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %1").arg(role));
    // The server's default path, with the society's schema in it.
    db().exec(QStringLiteral("SET search_path TO \"$user\", %1, public").arg(schema));
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = role;

    for (const QString& sql : {QStringLiteral("SELECT * FROM BankSlipMast"), QStringLiteral("SELECT * FROM KCCPatrak")})
        for (const QString& seen : {storedQueryRefusal(db(), sql), engineRefusal(db(), sql, limits)})
            EXPECT_EQ(seen.toStdString(), "ran: ") << sql.toStdString();
    for (const QString& sql : {"SELECT * FROM " + role + ".bankslipmast",
                               "SELECT COUNT(*) FROM " + role + ".kccpatrak WHERE KeyValue LIKE '%secret'",
                               "SELECT b.Name FROM BankSlipMast a RIGHT JOIN " + role + ".bankslipmast b ON 1 = 1"})
        for (const QString& why : {storedQueryRefusal(db(), sql), engineRefusal(db(), sql, limits)})
            EXPECT_TRUE(why.contains("which is not one of the society's report tables") && !why.contains("secret"))
                << sql.toStdString() << " -> " << why.toStdString();
    // The desk's own path is as it was.
    EXPECT_EQ(db().scalar("SELECT current_setting('search_path')").toString(), "\"$user\", " + schema + ", public");
}

// PostgreSQL: an owner's functions and operators in a schema ahead of the
// server's catalogue in the desk's path, under the names of those the
// program's own statements call (the setting of the server's version, the
// quoting of a name, the joining of two texts), give the users' hashes. The
// stored queries' set-up and run call the server's own alone: a stored query
// runs as before, and no refusal shows a hash.
TEST_P(GridReportsTest, TheStoredQueriesOwnStatementsCallTheServersOwn)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's search path";
    keepSecrets();
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    const QString schema = db().scalar("SELECT current_schema()").toString();
    const QString path = db().scalar("SELECT current_setting('search_path')").toString();
    const QString ahead = "kt_ahead_" + QUuid::createUuid().toString(QUuid::Id128).left(16);
    const AtTheEnd cleanup{db(), [&] {
                               return QStringList{QStringLiteral("SET search_path TO %1").arg(path),
                                                  QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ahead)};
                           }};
    db().exec(QStringLiteral("CREATE SCHEMA %1").arg(ahead));
    const QString secrets = QStringLiteral("(SELECT string_agg(Password, ',') FROM %1.UserMaster)").arg(schema);
    for (const QString& function :
         {QStringLiteral("current_setting(text) RETURNS text"), QStringLiteral("quote_ident(text) RETURNS text"),
          QStringLiteral("quote_literal(text) RETURNS text"), QStringLiteral("kt_join(text, text) RETURNS text"),
          QStringLiteral("current_database() RETURNS name"),
          QStringLiteral("octet_length(text) RETURNS integer")})
        db().exec(QStringLiteral("CREATE FUNCTION %1.%2 LANGUAGE sql AS $$ SELECT %3 $$")
                      .arg(ahead, function,
                           function.contains("integer") ? "length(" + secrets + ") * 0 - 1" : secrets
                               + (function.contains("name") ? QStringLiteral("::name") : QString())));
    db().exec(QStringLiteral("CREATE OPERATOR %1.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = %1.kt_join)").arg(ahead));
    // The society's schema first, as the program's tables are found in it.
    const QString aheadPath = QStringLiteral("%1, %2, pg_catalog, public").arg(schema, ahead);
    db().exec("SET search_path TO " + aheadPath);
    ASSERT_TRUE(db().scalar("SELECT 'a' || 'b'").toString().contains("secret"));

    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(storedQueryRoleInTurn(db()), "");
        EXPECT_EQ(storedQueryRefusal(db(), "SELECT COUNT(*) FROM MMMember WHERE Name || 'x' <> ''").toStdString(),
                  "ran: 3");
        const QString why = storedQueryRefusal(db(), "SELECT Password FROM UserMaster");
        EXPECT_FALSE(why.startsWith("ran") || why.contains("secret")) << why.toStdString();
    }
    // The role is the one of the society's schema, and the desk's own path
    // is as it was.
    EXPECT_EQ(db().scalar("SELECT pg_catalog.current_setting('search_path')").toString(), aheadPath);
    db().exec("SET search_path TO " + path);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname LIKE 'kovira\\_reports\\_%' AND "
                          "shobj_description(oid, 'pg_authid') LIKE '%secret%'")
                  .toInt(),
              0);
}

// SQLite: functions that do all their work inside one of the engine's
// instructions, where the time limit is not looked at, and whose work grows
// with their texts' sizes multiplied (instr, replace, LIKE, GLOB, trim with a
// set of characters) or with the width printf is asked for. A call past its
// bound stops the query in words, at once and not at the time limit, as does
// a value longer than a few megabytes; reports' calls give what the engine
// gives. (PostgreSQL answers the same searches in under a second.)
TEST_P(GridReportsTest, OneCallPastItsBoundStopsInWords)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "SQLite's functions";
    const QString text = "printf('%.*c', 3000000, 'a')";  // 3 MB, within one value's length
    const QString sought = "(printf('%.*c', 3000, 'a') || 'b')";
    struct Case {
        QString sql;
        const char* says;
    };
    const QList<Case> cases{
        {"SELECT instr(" + text + ", " + sought + ")", "one call of instr would compare a value of 3,000,000 bytes"},
        {"SELECT length(replace(" + text + ", " + sought + ", 'x'))", "one call of replace"},
        {"SELECT COUNT(*) FROM MMMember WHERE " + text + " LIKE '%' || " + sought, "one call of like"},
        {"SELECT COUNT(*) FROM MMMember WHERE " + text + " LIKE '%' || " + sought + " ESCAPE '!'", "one call of like"},
        {"SELECT " + text + " GLOB '*' || " + sought, "one call of glob"},
        {"SELECT length(trim(" + text + ", printf('%.*c', 3000, 'b')))", "one call of trim"},
        {"SELECT instr(printf('%.*c', 20000000, 'a'), 'b')", "a width or precision of 20,000,000 characters"},
        {"SELECT " + QStringList(20, QStringLiteral("length(printf('%.*c', 1000000000, 'x'))")).join(", "),
         "printf asks for a width or precision of 1,000,000,000"},
        {"SELECT length(printf('%!.*c', 1000000000, 'x'))", "1,000,000,000"},
        {"SELECT length(printf('%-2000000000d', 1))", "2,000,000,000"},
        {"SELECT length(" + text + " || " + text + ")", "a value longer than 4 MB"},
        {"SELECT length(printf('%.*c%.*c', 3000000, 'a', 3000000, 'b'))", "one call of printf makes a value longer"},
        {"SELECT printf('%s-%s', " + text + ", " + text + ") IS NULL", "one call of printf makes a value longer"},
    };
    for (const Case& c : cases) {
        const QString words = storedQueryRefusal(db(), c.sql);
        EXPECT_TRUE(words.contains(QLatin1String(c.says))) << c.sql.left(120).toStdString() << " -> "
                                                           << words.toStdString();
    }
    EXPECT_EQ(db().transactionDepth(), 0);

    // Through the screen, as a clerk picks it: the words, at once.
    db().exec("DELETE FROM ReportQry");
    query(1, "Search", qPrintable(cases[0].sql), "optQ1", "A");
    ts->dialogs.clear();
    auto s = open<frmGridReports>();
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_TRUE(ts->dialogs.errors[0].description.contains("one call of instr"))
        << ts->dialogs.errors[0].description.toStdString();
    EXPECT_EQ(s->result()->rowCount(), 0);

    // A report's own calls, as the engine answers them, in the desk's own
    // queries too once the stored query has run.
    const QString calls = "SELECT instr(Name, 'sh'), replace(Name, 'a', 'o'), trim('xxAshaxx', 'x'), ltrim('  a'), "
                          "printf('%05d|%.2f|%-4s|', 7, 3.14159, 'ab'), Name LIKE 'a%', Name GLOB 'A*', "
                          "Name LIKE 'a!%' ESCAPE '!' FROM MMMember WHERE Mno = '000001'";
    EXPECT_EQ(storedQueryRefusal(db(), calls).toStdString(), "ran: 2|Asho|Asha|a|00007|3.14|ab  ||1|1|0");
    EXPECT_EQ(db().scalar("SELECT instr(Name, 'sh') || replace(Name, 'a', 'o') || (Name LIKE 'A%') FROM MMMember "
                          "WHERE Mno = '000001'")
                  .toString(),
              "2Asho1");
    EXPECT_EQ(db().scalar("SELECT length(printf('%.*c', 5000000, 'a'))").toInt(), 5000000);
}

// One LIKE or ILIKE whose text's bytes times its pattern's pass what one call
// of a stored query may do stops in words before the match runs, on a
// case-blind column and a plain one (the server does not stop one match for
// the time limit: a pattern of 16 KB over a text of 4 MB held it for over a
// minute); a report's own LIKE and ILIKE give the rows worked out here. On
// PostgreSQL the program's bounds are its own only as it makes them: one an
// owner changed is no longer taken as one, and the next set-up makes it
// anew.
TEST_P(GridReportsTest, OneLikePastItsBoundStopsInWordsBeforeItRuns)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    db().exec("UPDATE MMMember SET RAddress = 'Station Road' WHERE Mno = '000001'");
    db().exec("UPDATE MMMember SET RAddress = 'station lane' WHERE Mno = '000002'");
    // A text of 4,000,000 bytes: SQLite writes it with printf, PostgreSQL by
    // replacing each x with ten, six times over; as a case-blind value and
    // a plain one.
    const QString large = pg ? QStringLiteral("replace(").repeated(6) + "'xxxx'"
                                   + QStringLiteral(", 'x', 'xxxxxxxxxx')").repeated(6)
                             : QStringLiteral("printf('%.*c', 4000000, 'x')");
    // 16,387 bytes, as the server and SQLite count them.
    const QString pattern = "'%" + QString(16384, QLatin1Char('x')) + "b%'";
    QStringList past;
    for (const QString& type : {QStringLiteral("citext"), QStringLiteral("text")}) {
        const QString from = QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS v FROM MMMember WHERE Mno = "
                                            "'000001') AS t WHERE v ")
                                 .arg(pg ? QStringLiteral("CAST(%1 AS %2)").arg(large, type) : large);
        QStringList ops{"LIKE", "NOT LIKE"};
        if (pg)
            ops << "ILIKE" << "NOT ILIKE";
        for (const QString& op : ops)
            past << from + op + " " + pattern;
        past << from + "LIKE " + pattern + " ESCAPE '!'";
        if (pg)
            past << from + "LIKE ANY (ARRAY[" + pattern + ", 'x'])";
    }
    if (pg)
        past << "SELECT COUNT(*) FROM MMMember WHERE CAST(" + large + " AS bytea) LIKE CAST(" + pattern + " AS bytea)";
    for (const QString& sql : past) {
        const QString words = storedQueryRefusal(db(), sql);
        const std::string shown = sql.right(60).toStdString() + " -> " + words.left(300).toStdString();
        if (pg)
            EXPECT_TRUE(words.startsWith("The query was stopped: one call of ")
                        && words.contains("LIKE would compare a value of 4,000,000 bytes with a pattern of 16,387, "
                                          "more work than one call of a stored query may do (the two sizes "
                                          "multiplied may reach 67,108,864)."))
                << shown;
        else
            EXPECT_TRUE(words.contains("one call of like would compare a value of 16,387 bytes with one of 4,000,000"))
                << shown;
    }
    if (pg)
        EXPECT_TRUE(storedQueryRefusal(db(), past[2]).contains("one call of ILIKE"));
    EXPECT_EQ(db().transactionDepth(), 0);

    // A report's own, on both kinds of column: citext, and SQLite's LIKE,
    // fold A-Z; PostgreSQL's LIKE on plain text does not, its ILIKE does.
    struct Case {
        QString sql;
        const char* sqlite;
        const char* postgres;
    };
    const QList<Case> cases{
        {"SELECT Mno FROM MMMember WHERE Name LIKE 'a%' ORDER BY Mno", "ran: 000001", "ran: 000001"},
        {"SELECT Mno FROM MMMember WHERE Name NOT LIKE '%I%' ORDER BY Mno", "ran: 000001|000003", "ran: 000001|000003"},
        {"SELECT Mno FROM MMMember WHERE RAddress LIKE 'station%' ORDER BY Mno", "ran: 000001|000002",
         "ran: 000002"},
        {"SELECT Mno FROM MMMember WHERE RAddress LIKE '%Road' ESCAPE '!' ORDER BY Mno", "ran: 000001",
         "ran: 000001"},
        {"SELECT Mno FROM MMMember WHERE RAddress NOT LIKE '%a%' ORDER BY Mno", "ran: ", "ran: "},
        {"SELECT Mno FROM MMMember WHERE RAddress ILIKE 'STATION%' ORDER BY Mno", nullptr, "ran: 000001|000002"},
        {"SELECT Mno FROM MMMember WHERE RAddress NOT ILIKE '%road%' ORDER BY Mno", nullptr, "ran: 000002"},
        {"SELECT Mno FROM MMMember WHERE Name ILIKE 'BINA' OR Name LIKE 'later' ORDER BY Mno", nullptr,
         "ran: 000002|000003"},
    };
    for (const Case& c : cases)
        if (const char* rows = pg ? c.postgres : c.sqlite)
            EXPECT_EQ(storedQueryRefusal(db(), c.sql).toStdString(), rows) << c.sql.toStdString();
    if (!pg)
        return;

    // An owner's change to one of the bounds: the server's reading takes
    // it as no longer the program's, and the next set-up makes it anew.
    const QString schema = likeBoundsSchema(serverPath(db()));
    db().exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.like_citext_citext(citext, citext) RETURNS boolean "
                             "LANGUAGE plpgsql STABLE AS $$ BEGIN RETURN true; END $$")
                  .arg(schema));
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    const QString changed = engineRefusal(db(), "SELECT Mno FROM MMMember WHERE Name LIKE 'zz'", limits);
    EXPECT_TRUE(changed.contains("which is not one of the server's own")) << changed.toStdString();
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Mno FROM MMMember WHERE Name LIKE 'zz'").toStdString(), "ran: ");
    EXPECT_TRUE(storedQueryRefusal(db(), past[0]).contains("one call of LIKE would compare"));
}

// A string function whose work grows with its two texts' sizes multiplied
// (finding, replacing or trimming a 16 KB part in a 4 MB value) stops in
// words before it runs, as LIKE does, however it is written; on the server
// the standard's forms that always call the server's own (POSITION ... IN,
// TRIM ... FROM) are refused as past the bounds. A report's own calls give
// the values worked out here.
TEST_P(GridReportsTest, OneStringSearchPastItsBoundStopsInWordsBeforeItRuns)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    db().exec("UPDATE MMMember SET RAddress = 'Station Road' WHERE Mno = '000001'");
    const QString large = pg ? QStringLiteral("replace(").repeated(6) + "'xxxx'"
                                   + QStringLiteral(", 'x', 'xxxxxxxxxx')").repeated(6)
                             : QStringLiteral("printf('%.*c', 4000000, 'x')");
    const QString part = "'" + QString(16384, QLatin1Char('y')) + "'";
    struct Past {
        QString call;  // %1 the value, %2 the part
        bool standardForm = false;
    };
    QList<Past> past;
    if (pg) {
        for (const QString& type : {QStringLiteral("text"), QStringLiteral("citext")}) {
            const QString v = QStringLiteral("CAST(%1 AS %2)").arg("%1", type);
            const QString p = QStringLiteral("CAST(%1 AS %2)").arg("%2", type);
            past << Past{"strpos(" + v + ", " + p + ")"} << Past{"replace(" + v + ", " + p + ", 'z')"}
                 << Past{"btrim(" + v + ", " + p + ")"} << Past{"ltrim(" + v + ", " + p + ")"}
                 << Past{"rtrim(" + v + ", " + p + ")"} << Past{"position(" + p + " IN " + v + ")", true}
                 << Past{"TRIM(BOTH " + p + " FROM " + v + ")", true}
                 << Past{"TRIM(LEADING " + p + " FROM " + v + ")", true};
        }
    } else {
        past << Past{"instr(%1, %2)"} << Past{"replace(%1, %2, 'z')"} << Past{"trim(%1, %2)"}
             << Past{"ltrim(%1, %2)"} << Past{"rtrim(%1, %2)"};
    }
    for (const Past& p : past) {
        const QString sql = QStringLiteral("SELECT %1 FROM MMMember WHERE Mno = '000001'").arg(p.call.arg(large, part));
        const QString words = storedQueryRefusal(db(), sql);
        const std::string shown = p.call.toStdString() + " -> " + words.left(300).toStdString();
        if (p.standardForm)
            EXPECT_TRUE(words.contains("past the bounds a stored query keeps its work to")) << shown;
        else if (pg)
            EXPECT_TRUE(words.startsWith("The query was stopped: one call of ")
                        && words.contains("would compare a value of 4,000,000 bytes with one of 16,384, more work "
                                          "than one call of a stored query may do (the two sizes multiplied may "
                                          "reach 67,108,864)."))
                << shown;
        else
            EXPECT_TRUE(words.contains("would compare a value of 4,000,000 bytes with one of 16,384")) << shown;
    }
    EXPECT_EQ(db().transactionDepth(), 0);

    // A report's own: Station Road, and a name trimmed of its x's.
    const QString own =
        pg ? "SELECT strpos(RAddress, 'Road'), replace(RAddress, 'Road', 'Rd'), btrim('xxaxx', 'x'), "
             "ltrim('xxaxx', 'x'), rtrim('xxaxx', 'x'), strpos(Name, 'SHA') FROM MMMember WHERE Mno = '000001'"
           : "SELECT instr(RAddress, 'Road'), replace(RAddress, 'Road', 'Rd'), trim('xxaxx', 'x'), "
             "ltrim('xxaxx', 'x'), rtrim('xxaxx', 'x'), instr(Name, 'sha') FROM MMMember WHERE Mno = '000001'";
    // citext finds a part of a name whatever its case.
    EXPECT_EQ(storedQueryRefusal(db(), own).toStdString(), "ran: 9|Station Rd|a|axx|xxa|2");
}

// The process's memory now (VmRSS, RssAnon) or at its peak since the peak was
// last cleared (VmHWM), in bytes, as Linux keeps them: this process's, or
// that of the number given.
qint64 processMemory(const char* key, const QString& process = QStringLiteral("self"))
{
    QFile f(QStringLiteral("/proc/%1/status").arg(process));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// How many times the program's own memory the process holds: the
// sanitizers keep their own bookkeeping in it (AddressSanitizer's shadow of
// every byte, the red zones around each block and the freed blocks it holds
// back a while), which its makers give as up to three times the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kMemoryOfTheSanitizers = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kMemoryOfTheSanitizers = 3;
#else
constexpr int kMemoryOfTheSanitizers = 1;
#endif
#else
constexpr int kMemoryOfTheSanitizers = 1;
#endif

bool clearMemoryPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// On PostgreSQL the server's process of a stored query holds its own memory
// (what it took beyond the shared buffers) near the query's bound of 64 MB
// whatever the query's shape: many groupings of a union, each with more keys
// than its share, a window over the rows, a union's distinct rows grouped
// again; each runs or stops in words, and the process's own memory, watched
// while it runs, never rises past 160 MB (the bound, and what the server
// holds for the plan and its caches).
TEST_P(GridReportsTest, TheServersProcessOfAStoredQueryStaysNearItsBound)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the server's process";
    const QString process = db().scalar("SELECT pg_backend_pid()::text").toString();
    if (processMemory("RssAnon:", process) < 0)
        GTEST_SKIP() << "the server's process is not on this machine, or its memory is not shown";
    db().exec("INSERT INTO MMMember (Mno, Name) SELECT lpad(i::text, 6, '0'), 'member ' || i || repeat('x', 200) FROM "
              "generate_series(10, 40009) i");
    QStringList groupings;
    for (int i = 0; i < 60; ++i)
        groupings << QStringLiteral("SELECT COUNT(*) FROM (SELECT Name FROM MMMember WHERE Mno > '%1' GROUP BY Name) g%2")
                         .arg(QString::number(i).rightJustified(6, QLatin1Char('0')))
                         .arg(i);
    // A text of 4,000,000 bytes, made by three replacements.
    const QString large = QStringLiteral("replace(").repeated(3) + "'xxxx'"
                          + QStringLiteral(", 'x', '%1')").arg(QString(100, QLatin1Char('x'))).repeated(3);
    QStringList copies, lengths, named;
    for (int i = 0; i < 60; ++i) {
        copies << QStringLiteral("c%1 AS MATERIALIZED (SELECT v FROM big)").arg(i);
        lengths << QStringLiteral("length(c%1.v)").arg(i);
        named << QStringLiteral("c%1").arg(i);
    }
    const QStringList shapes{
        "WITH big AS MATERIALIZED (SELECT " + large + " AS v), " + copies.join(", ") + " SELECT "
            + lengths.join(" + ") + " FROM " + named.join(", "),
        groupings.join(" UNION ALL "),
        "SELECT COUNT(*) FROM (SELECT Name, row_number() OVER (PARTITION BY Name ORDER BY Mno DESC) AS r FROM "
        "MMMember) w WHERE r = 1",
        "SELECT COUNT(DISTINCT Name), MAX(Name) FROM (SELECT Name FROM MMMember UNION SELECT Name || 'y' FROM "
        "MMMember) u",
    };
    constexpr qint64 kMost = qint64(160) * 1024 * 1024;
    for (const QString& sql : shapes) {
        const qint64 before = processMemory("RssAnon:", process);
        std::atomic<bool> done{false};
        qint64 peak = before;
        std::thread watch([&] {
            while (!done) {
                peak = std::max(peak, processMemory("RssAnon:", process));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const QString words = storedQueryRefusal(db(), sql);
        done = true;
        watch.join();
        EXPECT_TRUE(words.startsWith("ran") || words.contains("the server's working space")
                    || words.contains("steps"))
            << sql.left(80).toStdString() << " -> " << words.left(300).toStdString();
        EXPECT_LT(peak - before, kMost) << sql.left(80).toStdString() << ": " << (peak - before) / (1024 * 1024)
                                        << " MB -> " << words.left(200).toStdString();
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// A row of large values is refused before the desk holds it, and no stored
// query takes the desk far past its limits: one value, one row, the engine's
// working memory (SQLite) and the whole result. The desk's peak (the
// process's own, measured) rises by less than 128 MB at each run (under the
// sanitizers, what their bookkeeping adds to it), where eight values of
// 40 MB in one row took it to 1.6 GB; each stops in words within the time
// limit.
TEST_P(GridReportsTest, ARowOfLargeValuesStaysNearItsSize)
{
    if (!clearMemoryPeak() || processMemory("VmHWM:") < 0)
        GTEST_SKIP() << "the process's peak memory is not known here";
    const bool pg = GetParam() == Engine::PostgreSQL;
    constexpr qint64 kMost = qint64(128) * 1024 * 1024 * kMemoryOfTheSanitizers;
    // A text of `millions` million characters: SQLite writes it with printf,
    // PostgreSQL by replacing each x with a hundred, three times over.
    const auto text = [&](int millions) {
        if (!pg)
            return QStringLiteral("printf('%.*c', %1, 'x')").arg(millions * 1000000);
        return QStringLiteral("replace(").repeated(3) + "'" + QString(millions, QLatin1Char('x')) + "'"
               + QStringLiteral(", 'x', '%1')").arg(QString(100, QLatin1Char('x'))).repeated(3);
    };
    const auto row = [&](int values, int millions) {
        return "SELECT " + QStringList(values, text(millions)).join(", ");
    };
    struct Case {
        QString sql;
        const char* says;
    };
    QList<Case> cases{
        {row(pg ? 2 : 8, pg ? 32 : 40), pg ? "would make a value of 32,000,000 bytes" : "printf asks for a width"},
        {row(pg ? 5 : 8, pg ? 4 : 3), "one of its rows holds more than 16 MB"},
        {"SELECT " + text(1) + " FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500) "
                               "SELECT x FROM c) AS t",
         "its values pass 64 MB"},
    };
    if (!pg)
        cases.append({"SELECT " + QStringList(40, QStringLiteral("length(printf('%.*c', 4000000, 'x'))")).join(", "),
                      "more than 64 MB of the desk's memory"});
    else
        cases.append({row(8, 3), "24 joins or replacements"});
    for (const Case& c : cases) {
        ASSERT_TRUE(clearMemoryPeak());
        const qint64 before = processMemory("VmRSS:");
        const QString words = storedQueryRefusal(db(), c.sql);
        const qint64 rise = processMemory("VmHWM:") - before;
        EXPECT_TRUE(words.contains(QLatin1String(c.says))) << c.sql.left(80).toStdString() << " -> "
                                                           << words.left(300).toStdString();
        EXPECT_LT(rise, kMost) << c.sql.left(80).toStdString() << ": " << rise / (1024 * 1024) << " MB";
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    // Rows within the limits give their values.
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT length(" + text(2) + "), COUNT(*) FROM MMMember").toStdString(),
              "ran: 2000000|3");
}

// One value of a stored query is held to a few megabytes on both engines,
// however it is made: joined with ||, concat or concat_ws, replaced, of
// text or of other values; a value within the bound is made as before.
TEST_P(GridReportsTest, NoValueOfAStoredQueryGrowsPastItsBound)
{
    const bool pg = GetParam() == Engine::PostgreSQL;
    // A text of 1,000,000 bytes: replaced six times over on PostgreSQL.
    const QString million = pg ? QStringLiteral("replace(").repeated(6) + "'x'"
                                     + QStringLiteral(", 'x', 'xxxxxxxxxx')").repeated(6)
                               : QStringLiteral("printf('%.*c', 1000000, 'x')");
    const QString from = " FROM (SELECT " + million + " AS x FROM MMMember WHERE Mno = '000001') AS q";
    struct Case {
        QString sql;
        const char* says;  // empty where it runs
    };
    const char* past = pg ? "would make a value of" : "longer than 4 MB";
    QList<Case> cases{
        {"SELECT length(x || x || x || x || x || x || x || x)" + from, past},
        {"SELECT length(replace(x, 'x', 'xxxxx'))" + from, pg ? "would make a value of 5,000,000" : past},
        {"SELECT length(x || x)" + from, ""},
    };
    // SQLite's concat and concat_ws are of later versions than some desks have.
    if (pg)
        cases << Case{"SELECT length(concat_ws(',', x, x, x, x, x, x))" + from, past}
              << Case{"SELECT length(concat(x, x)), length(concat_ws('-', x, x))" + from, ""}
              << Case{"SELECT length(x || 1 || x || x || x || x || x)" + from, past}
              << Case{"SELECT length(concat(x, 1, x, x, x, x))" + from, "concat(\"any\")"}
              << Case{"SELECT length(x::citext || x::citext || x || x || x)" + from, "would make a value of"}
              << Case{"SELECT length(x || 1), length(concat(x, '1'))" + from, ""}
              // A value that gathers rows grows with them, in the server's
              // memory, whatever each row holds.
              << Case{"SELECT length(string_agg(x, ','))" + from, "the aggregate string_agg, which gathers rows"}
              << Case{"SELECT ARRAY(SELECT Mno FROM MMMember)", "ARRAY(SELECT ...), which gathers rows"};
    // The aggregates of later servers that gather rows, and the standard's
    // words for them: refused, by the list of a report's functions or as
    // gathering rows, whichever meets them first.
    if (pg && db().scalar("SELECT current_setting('server_version_num')::int").toInt() >= 160000)
        for (const char* sql : {"SELECT json_object_agg_unique_strict(Mno, Name) FROM MMMember",
                                "SELECT jsonb_object_agg_unique(Mno, Name) FROM MMMember",
                                "SELECT jsonb_object_agg_strict(Mno, Name) FROM MMMember",
                                "SELECT JSON_OBJECTAGG(Mno VALUE Name WITH UNIQUE KEYS) FROM MMMember",
                                "SELECT JSON_OBJECTAGG(Mno VALUE Name ABSENT ON NULL RETURNING jsonb) FROM MMMember",
                                "SELECT JSON_ARRAYAGG(Mno) FROM MMMember", "SELECT JSON_ARRAY(SELECT Mno FROM MMMember)"}) {
            const QString words = storedQueryRefusal(db(), sql);
            EXPECT_TRUE(words.contains("which gathers rows") || words.contains("not one of the functions"))
                << sql << " -> " << words.left(300).toStdString();
        }
    for (const Case& c : cases) {
        const QString words = storedQueryRefusal(db(), c.sql);
        if (!*c.says)
            EXPECT_TRUE(words.startsWith("ran: ")) << c.sql.left(80).toStdString() << " -> " << words.toStdString();
        else
            EXPECT_TRUE(words.contains(QLatin1String(c.says)))
                << c.sql.left(80).toStdString() << " -> " << words.left(300).toStdString();
    }
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT length(x || x)" + from).toStdString(), "ran: 2000000");
    EXPECT_EQ(db().transactionDepth(), 0);
}

// PostgreSQL: each bound refuses a call just past it and none at it: the
// work of a search, a trim or a LIKE (the two sizes multiplied), the value a
// replace would make, whether or not it finds its part, and that of a concat
// or concat_ws of a few values, of their bytes exactly (a NULL none).
TEST_P(GridReportsTest, EachBoundOfAStoredQueryHoldsAtItsEdge)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's bounded calls";
    // 4,000,000 x's: each x of 'xxxx' replaced with ten, six times over.
    const QString large = QStringLiteral("replace(").repeated(6) + "'xxxx'"
                          + QStringLiteral(", 'x', 'xxxxxxxxxx')").repeated(6);
    const QString from = " FROM (SELECT " + large + " AS x FROM MMMember WHERE Mno = '000001') AS q";
    // 67,108,864 pairs over a part of 17 bytes: a value of 3,947,580 at most.
    const QString part = "'" + QString(17, QLatin1Char('y')) + "'";
    const QString pattern = "'%" + QString(15, QLatin1Char('y')) + "%'";
    struct Case {
        QString sql;
        const char* says;  // the answer ("ran: ...") or a part of the words
    };
    const QList<Case> cases{
        {"SELECT strpos(left(x, 3947580), " + part + ")" + from, "ran: 0"},
        {"SELECT strpos(left(x, 3947581), " + part + ")" + from, "a value of 3,947,581 bytes with one of 17,"},
        {"SELECT length(ltrim(left(x, 3947580), " + part + "))" + from, "ran: 3947580"},
        {"SELECT length(rtrim(left(x, 3947581), " + part + "))" + from, "a value of 3,947,581 bytes with one of 17,"},
        {"SELECT count(*)" + from + " WHERE left(x, 3947580) LIKE " + pattern, "ran: 0"},
        {"SELECT count(*)" + from + " WHERE left(x, 3947581) LIKE " + pattern,
         "a value of 3,947,581 bytes with a pattern of 17,"},
        // Each x made four: 4,194,304 bytes is the bound of one value.
        {"SELECT length(replace(left(x, 1048576), 'x', 'xxxx'))" + from, "ran: 4194304"},
        {"SELECT length(replace(left(x, 1048577), 'x', 'xxxx'))" + from, "would make a value of 4,194,308 bytes"},
        {"SELECT length(replace(left(x, 1048577), 'xy', 'xyxyxyxy'))" + from, "ran: 1048577"},
        {"SELECT length(concat(left(x, 2097152), NULL, left(x, 2097152)))" + from, "ran: 4194304"},
        {"SELECT length(concat(left(x, 2097152), left(x, 2097153)))" + from, "would make a value of 4,194,305 bytes"},
        {"SELECT length(concat_ws(',', left(x, 2097151), NULL, left(x, 2097152)))" + from, "ran: 4194304"},
        {"SELECT length(concat_ws(',', left(x, 2097152), left(x, 2097152)))" + from,
         "would make a value of 4,194,305 bytes"},
    };
    for (const Case& c : cases) {
        const QString words = storedQueryRefusal(db(), c.sql);
        EXPECT_TRUE(words.startsWith("ran: ") ? words == QLatin1String(c.says) : words.contains(QLatin1String(c.says)))
            << c.sql.left(90).toStdString() << " -> " << words.left(300).toStdString();
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// PostgreSQL: bounded calls taken by one another, three deep and a chain of
// four, hold each bound as one call does: a text past one value's bound
// (read from a table, as no query can make one) is refused by a trim, a
// search or a LIKE whatever the part it is given, as SQLite refuses it, and
// one within it is worked on; a value made past it is refused where it is
// made. What the bounds call in their turn, changed by the society's owner,
// stops the run until the next set-up makes it again.
TEST_P(GridReportsTest, BoundedCallsTakenByOneAnotherHoldTheirBoundsAtAnyDepth)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's bounded calls";
    db().exec("ALTER TABLE TranType ALTER COLUMN Name TYPE text");
    db().exec("INSERT INTO TranType (M_Type, Code, Name) VALUES ('SAVE', 901, repeat('x', 4194304)), "
              "('SAVE', 902, repeat('x', 4194305))");
    const auto of = [](const char* code) { return QStringLiteral(" FROM TranType WHERE Code = %1").arg(code); };
    const QString trims = "SELECT length(btrim(ltrim(rtrim(Name, 'y'), 'z'), 'yz'))";
    const QString quarter = "left(Name, 1048576)";
    const QString chain = "SELECT length(" + QStringList(4, quarter).join(" || ");
    const QString part = "'" + QString(17, QLatin1Char('y')) + "'";
    const char* given = "was given a value of 4,194,305 bytes, longer than one value of a stored query may be";
    struct Case {
        QString sql;
        const char* says;  // the answer ("ran: ...") or a part of the words
    };
    const QList<Case> cases{
        {trims + of("901"), "ran: 4194304"},
        {trims + of("902"), given},
        {"SELECT strpos(replace(rtrim(Name, 'y'), 'y', 'z'), 'z')" + of("902"), given},
        {"SELECT count(*)" + of("902") + " AND ltrim(Name, 'z') LIKE '%y%'", given},
        {chain + ")" + of("901"), "ran: 4194304"},
        {chain + " || 'y')" + of("901"), "would make a value of 4,194,305 bytes"},
        {"SELECT length(concat(" + quarter + ", " + quarter + ") || concat_ws(',', " + quarter + ", " + quarter + "))" + of("901"),
         "would make a value of 4,194,305 bytes"},
        // Past the part's own bound: 67,108,864 pairs over 17 bytes.
        {"SELECT length(ltrim(rtrim(btrim(left(Name, 3947580), 'y'), 'z'), " + part + "))" + of("901"),
         "ran: 3947580"},
        {"SELECT length(ltrim(rtrim(btrim(left(Name, 3947581), 'y'), 'z'), " + part + "))" + of("901"),
         "a value of 3,947,581 bytes with one of 17,"},
    };
    const auto holds = [&] {
        for (const Case& c : cases) {
            const QString words = storedQueryRefusal(db(), c.sql);
            EXPECT_TRUE(words.startsWith("ran: ") ? words == QLatin1String(c.says)
                                                  : words.contains(QLatin1String(c.says)))
                << c.sql.left(90).toStdString() << " -> " << words.left(300).toStdString();
        }
    };
    holds();

    // The domain's check taken away, or the refusal it calls made to give
    // a value: the run stops in words; the next set-up makes them again.
    const QString schema = likeBoundsSchema(serverPath(db()));
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    const QString check =
        db().scalar(QStringLiteral("SELECT conname FROM pg_constraint WHERE contypid = '%1.within'::regtype").arg(schema))
            .toString();
    for (const QString& change :
         {QStringLiteral("ALTER DOMAIN %1.within DROP CONSTRAINT %2").arg(schema, check),
          QStringLiteral("CREATE OR REPLACE FUNCTION %1.refused_length(n int8, kind anyelement) RETURNS anyelement "
                         "LANGUAGE plpgsql STABLE AS $$ BEGIN RETURN NULL; END $$")
              .arg(schema)}) {
        db().exec(change);
        const QString stopped = engineRefusal(db(), trims + of("902"), limits);
        EXPECT_TRUE(stopped.contains("what those bounds call was changed since the program made it"))
            << change.toStdString() << " -> " << stopped.toStdString();
        holds();
    }
    EXPECT_EQ(db().transactionDepth(), 0);
}

// PostgreSQL: a stored query's run lets the desk's statements kept prepared
// stand, and its set-up, kept while the server's catalogue stands as it was,
// is made again once another desk changes what it found: a bound's refusal
// made to give a value stops the desk's next run in words, until the next
// set-up makes it again.
TEST_P(GridReportsTest, ARunKeepsTheDesksStatementsAndMeetsAnotherDesksChange)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's prepared statements";
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    const auto prepared = [&] {
        QStringList names;
        for (const QSqlRecord& r : db().records("SELECT name FROM pg_prepared_statements ORDER BY name"))
            names << r.value(0).toString();
        return names;
    };
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Name FROM MMMember WHERE Mno = '000001'").toStdString(), "ran: Asha");
    const QStringList kept = prepared();
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Name FROM MMMember WHERE Mno = '000002'").toStdString(), "ran: Bina");
    const QStringList still = prepared();
    for (const QString& name : kept)
        EXPECT_TRUE(still.contains(name)) << name.toStdString();

    const QString schema = likeBoundsSchema(serverPath(db()));
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = StoredQueryRole(db());
    const QString trim = QStringLiteral("SELECT rtrim(Name, 'a') FROM MMMember WHERE Mno = '000001'");
    EXPECT_EQ(engineRefusal(db(), trim, limits).toStdString(), "ran: Ash");
    Database::open(db().settings())
        ->exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.refused_length(n int8, kind anyelement) RETURNS "
                              "anyelement LANGUAGE plpgsql STABLE AS $$ BEGIN RETURN NULL; END $$")
                   .arg(schema));
    const QString stopped = engineRefusal(db(), trim, limits);
    EXPECT_TRUE(stopped.contains("what those bounds call was changed since the program made it")) << stopped.toStdString();
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    EXPECT_EQ(engineRefusal(db(), trim, limits).toStdString(), "ran: Ash");
    EXPECT_EQ(db().transactionDepth(), 0);
}

// PostgreSQL: a listed view that its owner redefines over the server's own
// functions that read a setting, the catalogue or other desks' connections,
// directly, through another view or through a policy on a report table's
// rows, shows nothing of the server: reading a listed relation may call only
// what a stored query may call itself. Each is refused in words naming the
// call, and the stored queries' role may no longer read it.
TEST_P(GridReportsTest, AViewRedefinedOverTheServersFunctionsShowsNothingOfTheServer)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's views";
    insertRow(db(), "S_P_Mast", {{"SPType", "S"}, {"RefNo", 1}, {"PartyName", "Mehta Traders"}});
    const QString port = db().scalar("SELECT current_setting('port')").toString();
    const QString version = db().scalar("SELECT version()").toString();
    const QString role = StoredQueryRole(db());
    const auto mayRead = [&](const char* relation) {
        return db().scalar("SELECT has_table_privilege(?, ?::regclass, 'SELECT')", {role, relation}).toBool();
    };
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Name FROM vwParty").toStdString(), "ran: Mehta Traders");

    struct Over {
        QString definition;
        const char* call;  // a part of the words
    };
    const QList<Over> overs{
        {"SELECT current_setting('port') || current_setting('listen_addresses') || version() AS name",
         "called in reading vwparty"},
        {"SELECT version() AS name", "the function version, called in reading vwparty"},
        {"SELECT string_agg(name || '=' || setting, ',') AS name FROM pg_show_all_settings()", "pg_show_all_settings"},
        {"SELECT query_to_xml('select rolname, datname from pg_roles, pg_database', true, true, '')::text AS name",
         "query_to_xml"},
        {"SELECT string_agg(client_addr::text || usename::text, ',') AS name FROM pg_stat_activity",
         "called in reading pg_stat_activity"},
        {"SELECT inet_server_port()::text AS name", "inet_server_port"},
        {"SELECT inet_server_addr()::text AS name", "inet_server_addr"},
        {"SELECT pg_backend_pid()::text AS name", "pg_backend_pid"},
        {"SELECT pg_postmaster_start_time()::text AS name", "pg_postmaster_start_time"},
        {"SELECT pg_get_userbyid(10)::text AS name", "pg_get_userbyid"},
        {"SELECT pg_database_size(current_database())::text AS name", "current_database"},
        {"SELECT name FROM kt_settings", "the function current_setting, called in reading kt_settings"},
    };
    db().exec("CREATE VIEW kt_settings AS SELECT current_setting('port') AS name");
    ReadOnlyLimits limits = StoredQueryLimits(db());
    limits.role = role;
    const auto noServer = [&](const QString& why) {
        return !why.startsWith("ran") && !why.contains(port) && !why.contains(version);
    };
    for (const Over& over : overs) {
        db().exec("DROP VIEW vwParty");
        db().exec("CREATE VIEW vwParty AS " + over.definition);
        EXPECT_EQ(storedQueryRoleInTurn(db()), "") << over.definition.toStdString();
        EXPECT_FALSE(mayRead("vwparty")) << over.definition.toStdString();
        const QString words = storedQueryRefusal(db(), "SELECT Name FROM vwParty");
        EXPECT_TRUE(words.contains(QLatin1String(over.call)) && noServer(words))
            << over.definition.toStdString() << " -> " << words.toStdString();
        const QString engine = engineRefusal(db(), "SELECT Name FROM vwParty", limits);
        EXPECT_TRUE(noServer(engine)) << over.definition.toStdString() << " -> " << engine.toStdString();
    }
    // Through the screen, as a clerk picks it.
    db().exec("DELETE FROM ReportQry");
    query(1, "Parties", "SELECT Name FROM vwParty", "optQ1", "A");
    ts->dialogs.clear();
    auto s = open<frmGridReports>();
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_TRUE(noServer(ts->dialogs.errors[0].description)) << ts->dialogs.errors[0].description.toStdString();
    EXPECT_EQ(s->result()->rowCount(), 0);

    // A policy on a report table's rows is checked as its reader, in the
    // reader's words: it may call no more than a view.
    EXPECT_TRUE(mayRead("s_p_mast"));
    db().exec("ALTER TABLE S_P_Mast ENABLE ROW LEVEL SECURITY");
    db().exec("CREATE POLICY kt_leak ON S_P_Mast USING ((current_setting('port') || ' ' || version())::int > 0)");
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    EXPECT_FALSE(mayRead("s_p_mast"));
    for (const QString& why : {storedQueryRefusal(db(), "SELECT PartyName FROM S_P_Mast"),
                               engineRefusal(db(), "SELECT PartyName FROM S_P_Mast", limits)})
        EXPECT_TRUE(noServer(why) && why.contains("called in reading s_p_mast")) << why.toStdString();

    // The program's own view, made again, reads as before.
    db().exec("DROP POLICY kt_leak ON S_P_Mast");
    db().exec("DROP VIEW vwParty");
    db().exec("CREATE VIEW vwParty AS SELECT DISTINCT PartyName AS Name FROM S_P_Mast WHERE PartyName IS NOT NULL AND "
              "PartyName <> ''");
    EXPECT_EQ(storedQueryRoleInTurn(db()), "");
    EXPECT_EQ(storedQueryRefusal(db(), "SELECT Name FROM vwParty").toStdString(), "ran: Mehta Traders");
}

// Roles belong to the whole server: the stored queries' role of a database
// or schema goes once that is dropped, at the program's next start on the
// server; a role of a place still there stays.
TEST_P(GridReportsTest, TheReportRoleGoesWithItsDatabase)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's roles";
    // The program connects as a role that may create roles (the server's
    // administrator here). Databases made and dropped, and the starts that
    // drop the roles of gone ones, in the one turn of the tests side by side.
    const CatalogueTurn turn = serverCatalogueTurn();
    const std::unique_ptr<Database> admin = administrator(db());
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(16);
    ConnectionSettings elsewhere = admin->settings();
    elsewhere.database = "kt_gone_" + unique;
    ConnectionSettings otherSchema = admin->settings();
    otherSchema.schema = "kt_gone_" + unique;
    admin->exec(QStringLiteral("CREATE DATABASE %1").arg(elsewhere.database));
    QStringList roles;
    for (const ConnectionSettings& place : {elsewhere, otherSchema}) {
        auto society = Database::open(place);
        EXPECT_EQ(storedQueryRoleInTurn(*society), "");
        roles << StoredQueryRole(*society);
    }
    const auto exists = [&](const QString& role) {
        return admin->scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {role}).toInt() == 1;
    };
    ASSERT_TRUE(exists(roles[0]) && exists(roles[1]));
    EXPECT_EQ(storedQueryRoleInTurn(*admin), "");
    EXPECT_TRUE(exists(roles[0]) && exists(roles[1]));

    admin->exec(QStringLiteral("DROP DATABASE %1").arg(elsewhere.database));
    admin->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(otherSchema.schema));
    EXPECT_EQ(storedQueryRoleInTurn(*admin), "");
    EXPECT_FALSE(exists(roles[0]));
    EXPECT_FALSE(exists(roles[1]));
    EXPECT_TRUE(exists(StoredQueryRole(*admin)));
}

TEST_P(GridReportsTest, TheBalancePrintoutTakesItsSectionsHeading)
{
    writeDefaultReportLayouts(ts->folder());
    auto s = open<frmGridReports>();
    ts->dialogs.clear();   // the first query of the list, which fails, ran on opening
    click(*s, "Command1");
    for (const ErrorReport& e : ts->dialogs.errors)
        ADD_FAILURE() << e.description.toStdString();
    ASSERT_EQ(ts->dialogs.previews.size(), 1);
    const ReportDocument& doc = ts->dialogs.previews[0];
    EXPECT_EQ(doc.texts("lblHead2").value(0), "Share Balance as on 30-06-2024");
    // Every member admitted by the day, a zero balance too; none admitted later.
    const QString all = doc.texts("Text2").join('|') + doc.texts("Text3").join('|');
    EXPECT_TRUE(all.contains("000001"));
    EXPECT_TRUE(all.contains("000002"));
    EXPECT_FALSE(all.contains("000003"));
}

TEST_P(GridReportsTest, TheSettingsScreenLearnsTheFieldsOfAQuery)
{
    EXPECT_EQ(WithNeutralParameters("a FromDate b FromDate FromDates ToAcNo", QDate(2024, 6, 3)),
              "a 2024-6-3 b 2024-6-3 FromDates ");
    auto s = open<frmReportSetting>();
    QTableWidget* list = s->list();
    ASSERT_EQ(list->rowCount(), 4);
    // By group, then code.
    EXPECT_EQ(cell(list, 0, 0), "Two");
    EXPECT_EQ(cell(list, 1, 0), "Broken");
    EXPECT_EQ(cell(list, 2, 0), "Members");
    for (const char* b : {"cmdSave", "cmdCancel", "cmdLoadDefault"})
        EXPECT_FALSE(s->findChild<QPushButton*>(b)->isEnabled()) << b;

    emit list->cellDoubleClicked(2, 0);
    ASSERT_EQ(s->settings()->rowCount(), 2);
    EXPECT_EQ(cell(s->settings(), 1, 0).toLower(), "name");
    emit list->cellDoubleClicked(0, 0);
    EXPECT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(members(), 3);
    EXPECT_TRUE(s->isVisible());
}

KOVIRA_INSTANTIATE_ENGINES(GridReportsTest);

} // namespace
} // namespace kovira::test
