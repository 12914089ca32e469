// Reports kept as queries: only one read-only SELECT is run, a failing one
// says why and the screens stay; the share balance printout; the settings
// screen learns a query's fields.

#include "registers/PrintoutsFixture.h"
#include "printing/DefaultReportLayouts.h"
#include "registers/StoredQueries.h"
#include "registers/frmGridReports.h"
#include "shell/DatabaseSchema.h"
#include "registers/layouts/frmReportSetting.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QPushButton>
#include <QUuid>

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
    for (const char* bad : {"DELETE FROM MMMember", "SELECT 1; DROP TABLE MMMember", "SELECT 1 -- x",
                            "SELECT * INTO Copy FROM MMMember", "", "WITH x AS (SELECT 1) DELETE FROM MMMember"})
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
    ReadOnlyLimits limits = StoredQueryLimits();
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
        {"SELECT 'a' /* x */", "comment"},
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
        // A lock the query took does not outlive it.
        runReadOnly(db(), fixture("pg-advisory-lock-kept.sql"), limits);
        EXPECT_EQ(advisoryLocks(), 0);
        stopped("SELECT pg_sleep(5)", "seconds");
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
    insertRow(db(), "UserMaster", {{"Name", "clerk"}, {"Password", "$argon2id$user-secret"}});
    insertRow(db(), "SocietySettings",
              {{"FileName", "Policy.ini"}, {"SectionName", "GENERAL"}, {"KeyName", "YearEndPassword"},
               {"KeyValue", "$argon2id$year-end-secret"}, {"SectionMatch", "general"},
               {"KeyMatch", "yearendpassword"}});
    db().exec("CREATE VIEW vwUsers AS SELECT Name, Password FROM UserMaster");
    // Made ready again for the view made after the schema (nothing to do on SQLite).
    EXPECT_EQ(EnsureStoredQueryRole(db()), "");
    ReadOnlyLimits limits = StoredQueryLimits();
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
    // A table of a later upgrade too.
    db().exec("CREATE TABLE LaterReport (Code INTEGER)");
    db().exec("INSERT INTO LaterReport (Code) VALUES (7)");
    EXPECT_EQ(RunStoredQuery(db(), "SELECT Code FROM LaterReport").text(0, 0), "7");
}

// On PostgreSQL a program that connects as the society's owner without the
// right to make roles: the schema is made, and a stored query is refused
// with the statements a server administrator runs once; after them it runs,
// the program having given the role the tables, and the role reads nothing
// hidden even where the owner could.
TEST_P(GridReportsTest, ARoleTheProgramMayNotMakeIsAskedOfTheAdministrator)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's roles";
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(16);
    const QString owner = "kt_owner_" + unique;
    ConnectionSettings settings = db().settings();
    settings.user = owner;
    settings.schema = "kt_" + unique;
    db().exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(owner));
    db().exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(settings.database, owner));
    QString role;
    // Roles outlive the test's schema: they go whatever the test found.
    struct Cleanup {
        Database& db;
        const ConnectionSettings& settings;
        const QString& role;
        ~Cleanup()
        {
            for (const QString& sql : {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(settings.schema),
                                       QStringLiteral("DROP OWNED BY %1").arg(settings.user),
                                       QStringLiteral("DROP ROLE %1").arg(settings.user),
                                       QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)})
                try {
                    db.exec(sql);
                } catch (const DbError&) {
                }
        }
    } cleanup{db(), settings, role};
    {
        auto society = Database::open(settings);
        ensureSchema(*society);
        role = StoredQueryRole(*society);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {role}).toInt(), 0);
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
        db().exec(create);
        why = refusal();
        EXPECT_TRUE(why.contains(grant) && !why.contains(create)) << why.toStdString();
        db().exec(grant);

        const ReportRows rows = RunStoredQuery(*society, "SELECT Name FROM MMMember");
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.text(0, 0), "Owner's member");
        ReadOnlyLimits limits = StoredQueryLimits();
        limits.role = role;
        for (const char* sql : {"SELECT table_to_xml('usermaster', true, true, '') AS materialized",
                                "SELECT query_to_xml('select password from usermaster', true, true, '') AS not",
                                "SELECT Password FROM UserMaster"}) {
            EXPECT_THROW(RunStoredQuery(*society, sql), KoviraError) << sql;
            EXPECT_THROW(runReadOnly(*society, sql, limits), DbError) << sql;
        }
    }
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
