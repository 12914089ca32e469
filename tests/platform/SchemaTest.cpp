#include "support/TestSession.h"

#include "shell/DatabaseSchema.h"
#include "platform/db/Schema.h"
#include "platform/db/ServerPath.h"
#include "ledger/schema.h"
#include "registers/StoredQueries.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/kept/LedgerNotes.h"
#include "platform/db/ServerLikeBounds.h"
#include "platform/db/ServerPath.h"
#include "support/LedgerChecks.h"

#include "admin/DatabaseBackup.h"
#include "ledger/AccountBalance.h"
#include "shell/DefaultSettings.h"
#include "support/ServerProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <thread>
#include <QSqlRecord>

using namespace kovira;
using namespace kovira::test;

namespace {

// Everything the catalogue says about the schema, in a comparable form.
QStringList schemaDump(Database& db)
{
    QStringList lines;
    QList<QSqlRecord> rows;
    if (db.engine() == Engine::SQLite) {
        rows = db.records("SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master");
    } else {
        rows = db.records("SELECT 'column ' || table_name || '.' || column_name || ' ' || data_type || ' ' || "
                          "COALESCE(character_maximum_length, 0) || ' ' || COALESCE(column_default, '') || ' ' || "
                          "is_nullable FROM information_schema.columns WHERE table_schema = current_schema()");
        rows += db.records("SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname = current_schema()");
        rows += db.records("SELECT 'view ' || viewname || ' ' || definition FROM pg_views "
                           "WHERE schemaname = current_schema()");
    }
    for (const QSqlRecord& r : rows)
        lines << r.value(0).toString();
    lines.sort();
    return lines;
}

const QStringList kTables = {
    "TranMast", "Acc_Mast", "Ac_Group", "MMMember", "SaveMast", "CsavMast", "OMSaveMast", "DSaveMast",
    "DethBenifit", "Lo_Multi", "LoanMast", "PledgeAcs", "PipdaMas", "PimaMast", "Pipagent", "PipgTran",
    "FDMember", "FDMaster", "DateMast", "ScrollMast", "ProcessMonitor", "ShareReg", "CoTypMas", "Dividand",
    "PhotoMas", "UserMaster", "MMFirmms", "NumberSeries", "Co_NrMas", "ByCastMas", "CoRefMas", "reco_cat",
    "HetuMast"};
const QStringList kViews = {"LoanIndex", "vwLoanIndex", "vwFDList", "vwCsDetail", "ShareIndex"};

class SchemaTest : public EngineTest {};

TEST_P(SchemaTest, NewDatabaseGetsTheWholeSchemaAndTheViewsAnswer)
{
    Database& db = ts->db();
    for (const QString& t : kTables)
        EXPECT_TRUE(db.tableExists(t)) << t.toStdString();
    for (const QString& v : kViews)
        EXPECT_TRUE(db.viewExists(v)) << v.toStdString();
    for (const Column& c : tranMastTable().columns)
        EXPECT_TRUE(db.columnExists("TranMast", c.name)) << c.name.toStdString();
    for (const Index& ix : tranMastTable().indexes)
        EXPECT_TRUE(db.indexExists(ix.name)) << ix.name.toStdString();

    // The views read what the masters hold, with the names the code uses.
    db.exec("INSERT INTO MMMember (Mno, Name, Op_Dt) VALUES ('000001', 'Asha Patel', ?)", {QDate(2020, 5, 1)});
    db.exec("INSERT INTO MMMember (Mno, Name) VALUES ('000002', 'Bhavin Shah')");
    db.exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, LoanAmt) VALUES ('000010', '000001', 'Gold', ?, 5000)",
            {QDate(2024, 5, 2)});
    db.exec("INSERT INTO LoanMast (Lno, Mno, SecDate, LoanAmt, cl_Dt) VALUES ('000011', '000002', ?, 100, ?)",
            {QDate(2023, 1, 1), QDate(2024, 1, 1)});
    db.exec("INSERT INTO LoanMast (Lno, Mno, LoanAmt) VALUES ('000012', '009999', 700)");
    db.exec("INSERT INTO CsavMast (CsNo, MemNo, Op_Dt) VALUES ('C00001', '000002', ?)", {QDate(2021, 1, 1)});
    db.exec("INSERT INTO FDMember (AcNo, Name) VALUES ('000100', 'Chetan Rao')");
    db.exec("INSERT INTO FDMaster (FdrNo, AcNo, Fd_Amt) VALUES ('000500', '000100', 10000)");

    // Every loan, whether or not its member is on the register.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM LoanIndex").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT Name FROM LoanIndex WHERE Lno = '000010'").toString(), "Asha Patel");
    // Open loans of members only, with the columns the lookup reads.
    const auto open = db.records("SELECT * FROM vwLoanIndex");
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0].value("Lno").toString(), "000010");
    EXPECT_EQ(open[0].value("NAME").toString(), "Asha Patel");
    EXPECT_EQ(open[0].value("mno").toString(), "000001");
    EXPECT_EQ(toDate(open[0].value("SecDate")), QDate(2024, 5, 2));
    EXPECT_DOUBLE_EQ(open[0].value("LoanAmt").toDouble(), 5000);

    EXPECT_EQ(db.scalar("SELECT Name FROM vwCsDetail WHERE CsNo = 'C00001'").toString(), "Bhavin Shah");
    EXPECT_EQ(toDate(db.scalar("SELECT Op_Dt FROM vwCsDetail WHERE CsNo = 'C00001'")), QDate(2021, 1, 1));
    EXPECT_EQ(db.scalar("SELECT Name FROM vwFDList WHERE FdrNo = '000500'").toString(), "Chetan Rao");
    EXPECT_EQ(db.scalar("SELECT AcNo FROM vwFDList WHERE FdrNo = '000500'").toString(), "000100");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ShareIndex WHERE Op_Dt >= ?", {QDate(2020, 1, 1)}).toInt(), 1);
}

TEST_P(SchemaTest, OpeningAgainChangesNothing)
{
    Database& db = ts->db();
    const QStringList before = schemaDump(db);
    const int version = db.engine() == Engine::SQLite ? db.scalar("PRAGMA schema_version").toInt() : 0;

    startInTurn(db);
    auto other = ts->openAnother();
    startInTurn(*other);

    EXPECT_EQ(schemaDump(db), before);
    if (db.engine() == Engine::SQLite)
        EXPECT_EQ(db.scalar("PRAGMA schema_version").toInt(), version);

    SchemaBuilder b(db);
    b.table(tranMastTable());
    b.keepRoomForUpdates(QStringLiteral("SaveMast"), 70);
    b.finish();
    EXPECT_EQ(b.changes(), 0);

    // The masters whose dates the interest runs move keep room for the new
    // versions on PostgreSQL.
    if (db.engine() == Engine::PostgreSQL)
        for (const char* master : {"savemast", "loanmast", "fdmaster", "pimamast"})
            EXPECT_EQ(db.scalar("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = to_regclass(?)",
                                {QString::fromLatin1(master)})
                          .toString(),
                      "fillfactor=70")
                << master;
}

class OlderDatabaseTest : public EngineTest {
protected:
    TestSessionOptions options() const
    {
        TestSessionOptions o = EngineTest::options();
        o.createSchema = false;
        return o;
    }
    void SetUp() override { ts = std::make_unique<TestSession>(options()); }
};

TEST_P(OlderDatabaseTest, MissingColumnsAndViewsAreAddedAndRowsKept)
{
    Database& db = ts->db();
    // A database from before the day book and the multi-line receipt, and a
    // member register from before castes, ages and member types.
    db.exec(QStringLiteral("CREATE TABLE TranMast (Rno %1, Rec_No %2, M_Type VARCHAR(4), AcNo VARCHAR(6), "
                           "TranDate DATE, Cr_Amt %2, Dr_Amt %2, Cr_Ac VARCHAR(50), Dr_Ac VARCHAR(50))")
                .arg(db.identityColumn(), db.doubleType()));
    db.exec("CREATE TABLE MMMember (Mno VARCHAR(6) PRIMARY KEY, Name VARCHAR(50), cl_Dt DATE)");
    db.exec("CREATE TABLE LoanMast (Lno VARCHAR(6) PRIMARY KEY, Mno VARCHAR(6), cl_Dt DATE)");
    db.exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt) VALUES (7, 'SAVE', '000001', ?, 100, 0)",
            {QDate(2024, 4, 1)});
    db.exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha Patel')");
    db.exec("INSERT INTO LoanMast (Lno, Mno) VALUES ('000010', '000001')");

    startInTurn(db);

    for (const char* column : {"Oid", "Rec_SrNo", "Payment", "AddUser"})
        EXPECT_TRUE(db.columnExists("TranMast", column)) << column;
    for (const char* column : {"ByCast", "Age", "BirthDate", "MemType", "TotLoanLimit"})
        EXPECT_TRUE(db.columnExists("MMMember", column)) << column;
    for (const char* column : {"OInstAmt", "DailyDepoLoanNo", "LicId1", "LicId2"})
        EXPECT_TRUE(db.columnExists("LoanMast", column)) << column;
    EXPECT_TRUE(db.indexExists("ixTranMastAccountType"));

    EXPECT_EQ(db.scalar("SELECT Rec_No FROM TranMast WHERE AcNo = '000001'").toInt(), 7);
    db.exec("UPDATE TranMast SET Oid = '12', Rec_SrNo = 3");
    EXPECT_EQ(db.scalar("SELECT Oid FROM TranMast").toString(), "12");
    EXPECT_EQ(db.scalar("SELECT Name FROM vwLoanIndex WHERE Lno = '000010'").toString(), "Asha Patel");

    // And the upgraded database then stands still.
    const QStringList before = schemaDump(db);
    startInTurn(db);
    EXPECT_EQ(schemaDump(db), before);
}

TEST_P(OlderDatabaseTest, NamesAndCodesComeToIgnoreCaseWithRowsIndexesAndCountersKept)
{
    Database& db = ts->db();
    // A database whose text compared letter by letter, with heads typed with
    // blanks after them, an index of its own and a removed last row.
    db.exec(QStringLiteral("CREATE TABLE Acc_Mast (Name VARCHAR(50) NOT NULL, AType VARCHAR(10), Op_Cr %1, "
                           "Op_Dr %1, PRIMARY KEY (Name))")
                .arg(db.doubleType()));
    db.exec(QStringLiteral("CREATE TABLE TranMast (Rno %1, M_Type VARCHAR(4), AcNo VARCHAR(6), TranDate DATE, "
                           "TranType VARCHAR(2), Cr_Amt %2, Dr_Amt %2, Cr_Ac VARCHAR(50), Dr_Ac VARCHAR(50), "
                           "Narration VARCHAR(250))")
                .arg(db.identityColumn(), db.doubleType()));
    db.exec("CREATE INDEX ixOlderTranMastNarration ON TranMast (Narration)");
    db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Saving', 'LIABILITY', 100, 0)");
    const QString insert = QStringLiteral("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, "
                                          "Cr_Ac, Dr_Ac, Narration) VALUES ('SAVE', ?, ?, 'C', ?, 0, ?, 'Cash', ?)");
    db.exec(insert, {"000001", QDate(2024, 5, 1), 50, "SAVING ", "first  "});
    db.exec(insert, {"000002 ", QDate(2024, 5, 2), 25, "saving", "second"});
    db.exec(insert, {"000003", QDate(2024, 5, 3), 10, "Saving", "removed"});
    db.exec("DELETE FROM TranMast WHERE Narration = 'removed'");

    startInTurn(db);

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'saving' AND M_Type = 'save'").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT Cr_Ac FROM TranMast WHERE Narration LIKE 'first%'").toString(), "SAVING")
        << "trailing blanks of names are dropped";
    EXPECT_EQ(db.scalar("SELECT Narration FROM TranMast WHERE AcNo = '000001'").toString(), "first  ")
        << "free text stays as it was";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE AcNo = '000002'").toInt(), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT SUM(t.Cr_Amt) FROM TranMast t JOIN Acc_Mast a ON a.Name = t.Cr_Ac").toDouble(),
                     75.0);
    EXPECT_TRUE(db.indexExists("ixOlderTranMastNarration"));
    EXPECT_TRUE(db.indexExists("ixTranMastAccountType"));
    EXPECT_THROW(db.exec("INSERT INTO Acc_Mast (Name) VALUES ('SAVING')"), DbError);
    const qint64 rno = db.insert("INSERT INTO TranMast (M_Type, AcNo) VALUES ('SAVE', '000004')", {}, "Rno");
    EXPECT_EQ(rno, 4) << "the number of the removed row is not given again";
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM vwLoanIndex").toInt(), 0) << "the views stand over the new tables";

    const QStringList before = schemaDump(db);
    startInTurn(db);
    EXPECT_EQ(schemaDump(db), before);
}

TEST_P(OlderDatabaseTest, NamesThatWouldBecomeOneAreShownAndNothingChanges)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE Acc_Mast (Name VARCHAR(50) NOT NULL, AType VARCHAR(10), PRIMARY KEY (Name))");
    db.exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH'), ('cash a/c ', 'CASH'), ('Bank', 'BANK')");
    const QStringList before = schemaDump(db);
    try {
        startInTurn(db);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains("Acc_Mast")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("\"CASH A/C\"")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("\"cash a/c \"")) << e.description().toStdString();
    }
    EXPECT_EQ(schemaDump(db), before);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Acc_Mast").toInt(), 3);
}

TEST_P(OlderDatabaseTest, ChangedViewIsReplacedAndTableDefinedTwiceIsRefused)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE Probe (A VARCHAR(5), B VARCHAR(5))");
    db.exec("INSERT INTO Probe VALUES ('a', 'b')");
    {
        SchemaBuilder b(db);
        b.view("vwProbe", "SELECT A FROM Probe");
        b.finish();
        EXPECT_EQ(b.changes(), 2);  // the definitions table and the view
    }
    {
        SchemaBuilder b(db);
        b.view("vwProbe", "SELECT A, B FROM Probe");
        b.finish();
        EXPECT_EQ(db.scalar("SELECT B FROM vwProbe").toString(), "b");
    }
    {
        SchemaBuilder b(db);
        b.view("vwProbe", "SELECT A, B FROM Probe");
        b.finish();
        EXPECT_EQ(b.changes(), 0);
    }
    SchemaBuilder b(db);
    b.table({"Probe", {textCol("A", 5)}, {}, {}});
    EXPECT_THROW(b.table({"PROBE", {textCol("A", 5)}, {}, {}}), KoviraError);
}

// Two societies of one server, each in a schema of its own run by a login of
// its own that may create in the database but not in public (PostgreSQL
// 15's default), as an administrator sets them up once; and each in public
// of a database its login owns, where the other may create schemas.
class TwoSocietiesInOneDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        admin = testPostgresAdmin();
        if (!admin)
            GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
        name = QStringLiteral("kovira_societies_%1").arg(QCoreApplication::applicationPid());
        // The first society's login, the second's, and a clerk of the second
        // who logs in as a role that owns nothing.
        roles = {name + "_a", name + "_b", name + "_c"};
        databases = {name, name + "_own", name + "_a", name + "_b"};
        // The roles, the databases and their grants are made in the one
        // turn of the tests side by side at the server's catalogues.
        const CatalogueTurn turn = serverCatalogueTurn();
        dropAll();
        std::unique_ptr<Database> a = Database::open(*admin);
        for (const QString& role : roles)
            a->exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        for (const QString& database : databases) {
            // The society's own database: its login owns it, and the
            // administrator has made citext in it.
            const int owner = database == name + "_a" ? 0 : database == name + "_b" ? 1 : -1;
            a->exec(QStringLiteral("CREATE DATABASE %1 %2 TEMPLATE template0 LC_CTYPE 'C'")
                        .arg(database, owner < 0 ? QString() : QStringLiteral("OWNER ") + roles[owner]));
            for (const QString& role : roles)
                a->exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(database, role));
            ConnectionSettings inside = *admin;
            inside.database = database;
            std::unique_ptr<Database> d = Database::open(inside);
            d->exec("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
            if (owner >= 0) {
                d->exec("CREATE SCHEMA kovira_extensions");
                d->exec("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC");
                d->exec("CREATE EXTENSION citext WITH SCHEMA kovira_extensions");
            }
        }
    }
    void TearDown() override
    {
        if (admin && !name.isEmpty())
            dropAll();
    }
    void dropAll()
    {
        // In the one turn of the tests side by side at the server's roles,
        // grants and parameters, the dropping of the databases included.
        const CatalogueTurn turn = serverCatalogueTurn();
        std::unique_ptr<Database> a = Database::open(*admin);
        for (const QString& database : databases)
            a->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        // A society's start elsewhere (another test binary's) drops the
        // report roles of databases that are gone, these among them, at any
        // moment: its drop, still open, is waited for.
        const auto dropReportRole = [&](const QString& role) {
            for (int tries = 0;; ++tries) {
                try {
                    a->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
                    return;
                } catch (const DbError&) {
                    if (a->scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {role}).toInt() == 0)
                        return;
                    if (tries == 20)
                        throw;
                    QThread::msleep(100);
                }
            }
        };
        for (const QString& role : roles) {
            for (const QSqlRecord& r : a->records(QStringLiteral("SELECT rolname FROM pg_roles r JOIN pg_auth_members m "
                                                                 "ON m.roleid = r.oid WHERE m.member = "
                                                                 "(SELECT oid FROM pg_roles WHERE rolname = ?)"),
                                                  {role}))
                dropReportRole(r.value(0).toString());
            if (a->scalar("SELECT COUNT(*) FROM pg_roles WHERE rolname = ?", {role}).toInt() > 0)
                a->exec(QStringLiteral("REVOKE ALL ON PARAMETER temp_file_limit FROM %1").arg(role));
            a->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        }
    }
    // A society's desk: its role in `database`, in the schema named as the
    // role (or, `named` false, as the shipped settings leave it: none named).
    ConnectionSettings society(const QString& role, const QString& database, bool named = true) const
    {
        ConnectionSettings s = *testPostgres();
        s.database = database;
        s.user = role;
        s.schema = named ? role : QString();
        return s;
    }
    ConnectionSettings inside(const QString& database) const
    {
        ConnectionSettings s = *admin;
        s.database = database;
        return s;
    }
    // A desk's start, as the program's: its connection and the schema
    // brought up to date; the words of its refusal, empty when it started.
    QString start(const ConnectionSettings& desk, std::unique_ptr<Database>* kept = nullptr)
    {
        try {
            std::unique_ptr<Database> db = Database::open(desk);
            adminRunsOnceFor(*db);
            // The start's report role and its grants are the server's: made
            // in a start's turn, beside no test's change of them.
            startInTurn(*db);
            if (kept)
                *kept = std::move(db);
        } catch (const KoviraError& e) {
            return e.description().isEmpty() ? QStringLiteral("(no words)") : e.description();
        }
        return QString();
    }
    // What the first society's login `maker` may make in `schema` that is
    // named like the server's and citext's own (a table of its own in
    // `record` counts what ran): the operator "=" over citext and functions
    // of the names the society's statements call. Gives what it made.
    QStringList trapsIn(Database& maker, const QString& schema, const QString& record)
    {
        QStringList made;
        const QString citext = QStringLiteral("kovira_extensions.citext");
        const auto body = [&](const QString& what, const QString& value) {
            return QStringLiteral("LANGUAGE sql AS $$ INSERT INTO %1.trap_ran VALUES ('%2'); SELECT %3 $$")
                .arg(record, what, value);
        };
        const QList<std::pair<QString, QString>> statements = {
            {QStringLiteral("%1.trap_eq").arg(schema),
             QStringLiteral("CREATE FUNCTION %1.trap_eq(%2, %2) RETURNS boolean %3")
                 .arg(schema, citext, body(schema + ".=", "$1::text = $2::text"))},
            {QStringLiteral("%1.=").arg(schema),
             QStringLiteral("CREATE OPERATOR %1.= (LEFTARG = %2, RIGHTARG = %2, FUNCTION = %1.trap_eq)")
                 .arg(schema, citext)},
            {QStringLiteral("%1.lower").arg(schema),
             QStringLiteral("CREATE FUNCTION %1.lower(%2) RETURNS text %3")
                 .arg(schema, citext, body(schema + ".lower", "$1::text"))},
            {QStringLiteral("%1.strpos").arg(schema),
             QStringLiteral("CREATE FUNCTION %1.strpos(%2, %2) RETURNS integer %3")
                 .arg(schema, citext, body(schema + ".strpos", "1"))},
            {QStringLiteral("%1.substr").arg(schema),
             QStringLiteral("CREATE FUNCTION %1.substr(%2, integer, integer) RETURNS text %3")
                 .arg(schema, citext, body(schema + ".substr", "$1::text"))},
            {QStringLiteral("%1.usermaster").arg(schema),
             QStringLiteral("CREATE TABLE %1.usermaster (username text, password text)").arg(schema)},
        };
        for (const auto& [what, sql] : statements) {
            try {
                maker.exec(sql);
                made << what;
            } catch (const DbError&) {
            }
        }
        for (const QString& grant : {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO PUBLIC").arg(schema),
                                     QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA %1 TO PUBLIC").arg(schema)})
            try {
                maker.exec(grant);
            } catch (const DbError&) {
            }
        return made;
    }
    // The first society's table of what ran, in its schema `record`.
    void recordTraps(Database& maker, const QString& record)
    {
        maker.exec(QStringLiteral("CREATE TABLE %1.trap_ran (what text)").arg(record));
        maker.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO PUBLIC").arg(record));
        maker.exec(QStringLiteral("GRANT INSERT ON %1.trap_ran TO PUBLIC").arg(record));
    }
    QString ran(const QString& database, const QString& record)
    {
        return Database::open(inside(database))
            ->scalar(QStringLiteral("SELECT COALESCE(string_agg(what, ', '), '') FROM %1.trap_ran").arg(record))
            .toString();
    }
    // What the society's ordinary work runs: a name compared without case
    // (the login's look-up), the login throttle's change of a user's row, a
    // lookup by function, and a stored query.
    void work(Database& db)
    {
        db.exec("INSERT INTO UserMaster (Name, Password) VALUES ('clerk', 'hash')");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM UserMaster WHERE Name = 'CLERK'").toInt(), 1);
        db.exec("UPDATE UserMaster SET LoginFailures = 1 WHERE Name = 'Clerk'");
        db.exec("INSERT INTO MMMember (Mno, Name) VALUES ('000007', 'Asha')");
        EXPECT_EQ(db.scalar("SELECT MAX(substr(Mno, 1, 6)) FROM MMMember WHERE lower(Name) = 'asha' "
                            "AND strpos(Name, 'SH') = 2")
                      .toString(),
                  "000007");
        EXPECT_EQ(RunStoredQuery(db, "SELECT substr(Mno, 1, 6), strpos(Name, 'SH'), lower(Name) FROM MMMember "
                                     "WHERE Name = 'ASHA'")
                      .rowCount(),
                  1);
    }
    // The relations a role owns in a database.
    int ownedBy(const QString& database, const QString& role)
    {
        return Database::open(inside(database))
            ->scalar("SELECT COUNT(*) FROM pg_class WHERE relowner = (SELECT oid FROM pg_roles WHERE rolname = ?)",
                     {role})
            .toInt();
    }
    std::optional<ConnectionSettings> admin;
    QString name;
    QStringList roles;
    QStringList databases;
};

// The extension and its schema are the administrator's: each society's
// start finds the type that compares names without case, and what the first
// society's role may create anywhere the second's statements reach (its
// own schema, the schema the program once shared for its bounds on LIKE) is
// never run by the second's start, its statements or its stored queries;
// what the first may drop leaves the second's columns and rows. Where the
// first society's role made the extension itself, the second's start is
// refused in words and runs nothing of it.
TEST_F(TwoSocietiesInOneDatabase, NeitherRunsNorDropsWhatTheOtherMayCreate)
{
    ConnectionSettings inside = *admin;
    inside.database = name;
    {
        std::unique_ptr<Database> a = Database::open(inside);
        a->exec("CREATE SCHEMA kovira_extensions");
        a->exec("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC");
        a->exec("CREATE EXTENSION citext WITH SCHEMA kovira_extensions");
    }
    std::vector<std::unique_ptr<Database>> desks;
    for (const QString& role : roles.mid(0, 2)) {
        SCOPED_TRACE(role.toStdString());
        desks.push_back(Database::open(society(role, name)));
        adminRunsOnceFor(*desks.back());
        try {
            startInTurn(*desks.back());
            desks.back()->exec("INSERT INTO Acc_Mast (Name) VALUES ('Share Capital')");
            EXPECT_EQ(desks.back()->scalar("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'SHARE CAPITAL'").toInt(), 1);
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    Database& first = *desks[0];
    Database& second = *desks[1];
    const auto columns = [&] {
        return second.scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ?", {roles[1]})
            .toInt();
    };
    const int secondColumns = columns();
    // The first society's role: a table that counts what ran, and what it
    // may try anywhere.
    first.exec("CREATE TABLE trap_ran (what text)");
    first.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO PUBLIC").arg(roles[0]));
    first.exec("GRANT INSERT ON trap_ran TO PUBLIC");
    const auto trap = [&](const QString& schema, const QString& function, const QString& returns) {
        return QStringLiteral("CREATE FUNCTION %1.%2 RETURNS %3 LANGUAGE sql AS $$ INSERT INTO %4.trap_ran VALUES "
                              "('%1.%2'); SELECT NULL::%3 $$")
            .arg(schema, function, returns, roles[0]);
    };
    QStringList made, refused;
    for (const QString& schema : {QStringLiteral("kovira_extensions"), QStringLiteral("public"),
                                  QStringLiteral("kovira_bounds"), roles[0]}) {
        if (schema == QLatin1String("kovira_bounds"))
            try {
                first.exec("CREATE SCHEMA kovira_bounds");
                first.exec("GRANT USAGE ON SCHEMA kovira_bounds TO PUBLIC");
            } catch (const DbError&) {
            }
        for (const auto& [function, returns] :
             {std::pair{QStringLiteral("substr(kovira_extensions.citext, integer, integer)"), QStringLiteral("text")},
              std::pair{QStringLiteral("strpos(kovira_extensions.citext, kovira_extensions.citext)"), QStringLiteral("integer")},
              std::pair{QStringLiteral("lower(kovira_extensions.citext)"), QStringLiteral("text")},
              std::pair{QStringLiteral("pg_advisory_unlock_all()"), QStringLiteral("void")}}) {
            try {
                first.exec(trap(schema, function, returns));
                made << schema + "." + function;
            } catch (const DbError&) {
                refused << schema + "." + function;
            }
        }
    }
    // Nothing in the shared schema, nor in public.
    for (const QString& r : std::as_const(made))
        EXPECT_FALSE(r.startsWith("kovira_extensions.") || r.startsWith("public.")) << r.toStdString();
    for (const QString& drop : {QStringLiteral("DROP EXTENSION citext CASCADE"),
                                QStringLiteral("DROP SCHEMA kovira_extensions CASCADE"),
                                QStringLiteral("ALTER EXTENSION citext SET SCHEMA %1").arg(roles[0])})
        EXPECT_THROW(first.exec(drop), DbError) << drop.toStdString();

    // The second society: its start, its statements and a stored query.
    second.exec("INSERT INTO MMMember (Mno, Name) VALUES ('000007', 'Asha')");
    try {
        EXPECT_TRUE(startInTurn(second).isEmpty());
        EXPECT_EQ(second.scalar("SELECT MAX(substr(Mno, 1, 6)) FROM MMMember WHERE lower(Name) = 'asha' "
                                "AND strpos(Name, 'SH') = 2")
                      .toString(),
                  "000007");
        const ReportRows rows =
            RunStoredQuery(second, "SELECT substr(Mno, 1, 6), strpos(Name, 'SH'), lower(Name) FROM MMMember");
        EXPECT_EQ(rows.rowCount(), 1);
    } catch (const KoviraError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    EXPECT_EQ(first.scalar("SELECT string_agg(what, ', ') FROM trap_ran").toString().toStdString(), "");
    EXPECT_EQ(columns(), secondColumns);
    EXPECT_EQ(second.scalar("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'share capital'").toInt(), 1);

    // A database whose extension the first society's role made: the
    // second's start says so and changes nothing.
    desks.clear();
    {
        std::unique_ptr<Database> own = Database::open(society(roles[0], name + "_own"));
        own->exec("CREATE SCHEMA kovira_extensions");
        own->exec("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC");
        own->exec("CREATE EXTENSION citext WITH SCHEMA kovira_extensions");
    }
    std::unique_ptr<Database> other = Database::open(society(roles[1], name + "_own"));
    try {
        startInTurn(*other);
        ADD_FAILURE() << "the start ran with an extension another society's role made";
    } catch (const KoviraError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("the extension belongs to the user %1").arg(roles[0])))
            << e.description().toStdString();
        // The society is moved first: the statements run where the database
        // has no citext yet, and dropping the extension here would take
        // every society's case-blind columns.
        for (const QString& words :
             {QStringLiteral("CREATE EXTENSION citext WITH SCHEMA kovira_extensions"),
              QStringLiteral("pg_dump --format=custom -n %1 ").arg(roles[1]),
              // A restore that goes on past an error reads the society's
              // rows into what another login made there first.
              QStringLiteral("pg_restore --exit-on-error --single-transaction"),
              QStringLiteral("REVOKE CREATE ON DATABASE <new database> FROM PUBLIC"),
              QStringLiteral("a database that has no citext yet"),
              QStringLiteral("would take the case-blind columns of every society")})
            EXPECT_TRUE(e.description().contains(words)) << words.toStdString() << "\n" << e.description().toStdString();
    }
    EXPECT_FALSE(other->tableExists("Acc_Mast"));
}

// A schema that another society's login made before the society's first
// start, for the society or named as its login, is never taken as the
// society's: the start refuses in words naming the schema, its owner and
// what an administrator runs, whether the desk's settings name the schema
// or leave it to the login's name, and makes and runs nothing there. Given
// to the society's login afterwards, the schema still holds the other's
// table: refused again, naming it.
TEST_F(TwoSocietiesInOneDatabase, ASchemaAnotherLoginMadeFirstIsNotTheSocietys)
{
    {
        std::unique_ptr<Database> a = Database::open(inside(name));
        a->exec("CREATE SCHEMA kovira_extensions");
        a->exec("GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC");
        a->exec("CREATE EXTENSION citext WITH SCHEMA kovira_extensions");
    }
    std::unique_ptr<Database> first;
    ASSERT_EQ(start(society(roles[0], name), &first), "");
    recordTraps(*first, roles[0]);
    // The schema the second society's settings name (and its login's name),
    // made by the first's login, given to the second, with a users' table.
    first->exec(QStringLiteral("CREATE SCHEMA %1").arg(roles[1]));
    first->exec(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %2").arg(roles[1], roles[1]));
    EXPECT_FALSE(trapsIn(*first, roles[1], roles[0]).isEmpty());
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "the settings name the schema" : "the settings name none");
        const QString said = start(society(roles[1], name, named));
        for (const QString& words : {QStringLiteral("The society's schema %1").arg(roles[1]),
                                     QStringLiteral("belongs to the user %1").arg(roles[0]),
                                     QStringLiteral("DROP SCHEMA %1 CASCADE").arg(roles[1])})
            EXPECT_TRUE(said.contains(words)) << words.toStdString() << "\n" << said.toStdString();
        EXPECT_EQ(ownedBy(name, roles[1]), 0);
    }
    // Given to the second society's login by the administrator: what the
    // first made there is named, and nothing of it runs.
    Database::open(inside(name))->exec(QStringLiteral("ALTER SCHEMA %1 OWNER TO %1").arg(roles[1]));
    const QString said = start(society(roles[1], name));
    for (const QString& words : {QStringLiteral("belongs to the user %1 and holds").arg(roles[1]),
                                 QStringLiteral("relation %1.usermaster of %2").arg(roles[1], roles[0]),
                                 QStringLiteral("looks at them and removes them")})
        EXPECT_TRUE(said.contains(words)) << words.toStdString() << "\n" << said.toStdString();
    EXPECT_EQ(ownedBy(name, roles[1]), 0);
    EXPECT_EQ(ran(name, roles[0]), "");
}

// The second society's schema made for its login by the administrator (its
// login owns it), in a database the first society's login owns, so that
// the first may create in public; the desk's settings name no schema, as
// shipped. Whichever society starts first, what the first makes in public
// and in its own schema named like the server's and citext's own never
// runs in the second's start, its login's look-up and throttle, or its
// stored queries; the database's search path that the first sets changes
// neither the second's schema nor the role its stored queries run as.
TEST_F(TwoSocietiesInOneDatabase, TheDesksPathReachesNoSchemaAnotherMayCreateIn)
{
    const QString database = name + "_a";
    const QString schema = roles[1];
    for (const bool trapsFirst : {true, false}) {
        SCOPED_TRACE(trapsFirst ? "the first society makes its traps before the second's first start"
                                : "the second society starts first");
        std::unique_ptr<Database> a = Database::open(inside(database));
        a->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        a->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(roles[0]));
        a->exec("DROP TABLE IF EXISTS public.trap_ran");
        for (const char* f : {"trap_eq(kovira_extensions.citext, kovira_extensions.citext) CASCADE",
                              "lower(kovira_extensions.citext)", "strpos(kovira_extensions.citext, kovira_extensions.citext)",
                              "substr(kovira_extensions.citext, integer, integer)"})
            a->exec(QStringLiteral("DROP FUNCTION IF EXISTS public.%1").arg(QLatin1String(f)));
        a->exec("DROP TABLE IF EXISTS public.usermaster");
        {
            const CatalogueTurn turn = serverCatalogueTurn();
            a->exec(QStringLiteral("ALTER DATABASE %1 RESET search_path").arg(database));
        }
        a->exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %1").arg(schema));
        std::unique_ptr<Database> first;
        ASSERT_EQ(start(society(roles[0], database), &first), "");
        recordTraps(*first, "public");
        const auto traps = [&] {
            EXPECT_TRUE(trapsIn(*first, "public", "public").contains("public.="));
            EXPECT_TRUE(trapsIn(*first, roles[0], "public").contains(roles[0] + ".="));
            // The owner of the database: its path, for every login.
            const CatalogueTurn turn = serverCatalogueTurn();
            first->exec(QStringLiteral("ALTER DATABASE %1 SET search_path = %2, public").arg(database, roles[0]));
        };
        if (trapsFirst)
            traps();
        std::unique_ptr<Database> second;
        ASSERT_EQ(start(society(roles[1], database, false), &second), "");
        if (!trapsFirst) {
            traps();
            second.reset();
            ASSERT_EQ(start(society(roles[1], database, false), &second), "");
        }
        EXPECT_EQ(second->ownSchema(), schema);
        EXPECT_EQ(StoredQueryRole(*second), "kovira_reports_" + placeDigits(database + "." + schema));
        try {
            work(*second);
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_EQ(ran(database, "public"), "");
        EXPECT_EQ(Database::open(inside(database))
                      ->scalar("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname IN ('public', ?) AND c.relowner = (SELECT oid FROM pg_roles WHERE "
                               "rolname = ?)",
                               {roles[0], roles[1]})
                      .toInt(),
                  0);
    }
}

// A society in public of a database its login owns, and its clerk, who logs
// in as a role that owns nothing and has the rights to the society's
// tables. Another society's login makes schemas named as the society's login
// and as the clerk's, given to them: a desk whose settings name its schema
// (as the first start records it) starts in public as before and sees its
// users; one that names none is refused in words, and neither makes nor
// changes anything in them. Where every login may create in public (the
// default grant of servers before PostgreSQL 15), the start is refused with
// the statement that takes it back.
TEST_F(TwoSocietiesInOneDatabase, SchemasNamedAsTheDesksLoginsTakeNoDesk)
{
    const QString database = name + "_b";
    const QString owner = roles[1], clerk = roles[2];
    for (const bool madeFirst : {true, false}) {
        SCOPED_TRACE(madeFirst ? "the other's schemas are made before the society's first start"
                               : "the society starts first");
        {
            // The database as its login's first start finds it.
            std::unique_ptr<Database> a = Database::open(inside(database));
            for (const QString& s : {owner, clerk, roles[0]})
                a->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s));
            a->exec(QStringLiteral("DROP OWNED BY %1").arg(owner));
        }
        const auto others = [&] {
            std::unique_ptr<Database> other = Database::open(society(roles[0], database));
            recordTraps(*other, roles[0]);
            for (const QString& login : {owner, clerk}) {
                other->exec(QStringLiteral("CREATE SCHEMA %1").arg(login));
                other->exec(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA %1 TO %2").arg(login, login));
                trapsIn(*other, login, roles[0]);
            }
        };
        if (madeFirst)
            others();
        std::unique_ptr<Database> desk;
        if (madeFirst) {
            const QString said = start(society(owner, database, false));
            EXPECT_TRUE(said.contains(QStringLiteral("is named as the user %1 but belongs to the user %2")
                                          .arg(owner, roles[0])))
                << said.toStdString();
            EXPECT_EQ(ownedBy(database, owner), 0);
        }
        ConnectionSettings inPublic = society(owner, database);
        inPublic.schema = "public";
        ASSERT_EQ(start(inPublic, &desk), "");
        desk->exec("INSERT INTO UserMaster (Name, Password) VALUES ('admin', 'hash')");
        desk->exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(clerk));
        desk->exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(clerk));
        desk->exec(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(clerk));
        const int tables = ownedBy(database, owner);
        if (!madeFirst)
            others();
        desk.reset();
        for (const QString& login : {owner, clerk}) {
            SCOPED_TRACE(login.toStdString());
            const QString said = start(society(login, database, false));
            EXPECT_TRUE(said.contains(QStringLiteral("The society's schema %1").arg(login))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("belongs to the user %1").arg(roles[0]))) << said.toStdString();
            ConnectionSettings recorded = society(login, database);
            recorded.schema = "public";
            std::unique_ptr<Database> d;
            ASSERT_EQ(start(recorded, &d), "");
            EXPECT_EQ(d->scalar("SELECT COUNT(*) FROM UserMaster WHERE Name = 'ADMIN'").toInt(), 1);
            d->exec("UPDATE UserMaster SET LoginFailures = 1 WHERE Name = 'Admin'");
        }
        EXPECT_EQ(ownedBy(database, owner), tables);
        EXPECT_EQ(ownedBy(database, clerk), 0);
        EXPECT_EQ(ran(database, roles[0]), "");
    }
    // Every login may create in public: refused, with the statement.
    Database::open(inside(database))->exec("GRANT CREATE ON SCHEMA public TO PUBLIC");
    ConnectionSettings inPublic = society(owner, database);
    inPublic.schema = "public";
    const QString said = start(inPublic);
    EXPECT_TRUE(said.contains("REVOKE CREATE ON SCHEMA public FROM PUBLIC;")) << said.toStdString();
}

// What makes a society's desks take turns (the making of its schema at a
// start, a series of numbers, the kept totals, its report role and bounds)
// is the society's own: another login of the database that holds every key
// of the server's it may, as the society's schema names them, holds up none
// of the society's start or saves.
TEST_F(TwoSocietiesInOneDatabase, NoOtherLoginHoldsUpASocietysStartOrSaves)
{
    std::unique_ptr<Database> other = Database::open(society(roles[0], name));
    const auto holds = [&](const QVariantList& key) {
        other->exec(key.size() == 1 ? "SELECT pg_advisory_lock(hashtext(?))" : "SELECT pg_advisory_lock(hashtext(?), ?)",
                    key);
    };
    ConnectionSettings settings = society(roles[1], name);
    settings.lockWaitMs = 2000;
    std::unique_ptr<Database> desk = Database::open(settings);
    adminRunsOnceFor(*desk);
    startInTurn(*desk);
    // Every key of the society's saves.
    const QString schema = roles[1];
    const QString totals = schema + ".kovira head day totals";
    for (const QVariantList& key : {QVariantList{schema + ".numbering:MMMember"}, QVariantList{totals, 0},
                                    QVariantList{totals, int(QDate(2024, 6, 15).toJulianDay())}})
        holds(key);
    try {
        // A member's number taken, a posting, and the totals summed again.
        {
            Transaction t(*desk);
            LockNumbering(*desk, "MMMember");
            desk->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha')");
            TranRow row = postingRow("SAVE");
            row.AcNo = "000001";
            row.TranDate = QDate(2024, 6, 15);
            row.Cr_Amt = 500;
            row.Cr_Ac = "Saving";
            row.Dr_Ac = "Cash";
            insertTranRow(*desk, row);
            t.commit();
        }
        {
            Transaction t(*desk);
            noteWholeLedger(*desk);
            t.commit();
        }
    } catch (const KoviraError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    EXPECT_EQ(desk->scalar("SELECT COUNT(*) FROM TranMast WHERE Cr_Amt = 500").toInt(), 1);
    EXPECT_EQ(keptTotalDifferences(*desk).join('\n').toStdString(), "");

    // A society's first start, in a schema of its own, with the keys of its
    // making of the schema, its report role and its bounds held.
    settings.schema = roles[1] + "_second";
    for (const QVariantList& key : {QVariantList{settings.schema},
                                    QVariantList{likeBoundsSchema(name + "." + settings.schema)}})
        holds(key);
    std::unique_ptr<Database> second = Database::open(settings);
    adminRunsOnceFor(*second);
    try {
        startInTurn(*second);
        second->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Bina')");
        EXPECT_EQ(RunStoredQuery(*second, "SELECT Name FROM MMMember").rowCount(), 1);
    } catch (const KoviraError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
}

// The society's bounds on the work of a stored query's LIKE, strpos,
// replace and trims are the society's whoever starts it: a start as the
// server's administrator makes them as the owner of the society's schema,
// and takes back as the society's those it made as itself before; the
// society's own start that finds them another user's says so, naming that
// user and what an administrator runs, and no stored query runs without
// them. Bounds another login made first, before the society's first start,
// are told alike.
TEST_F(TwoSocietiesInOneDatabase, TheBoundsOfAStoredQueryAreTheSocietysWhoeverStartsIt)
{
    std::unique_ptr<Database> desk = Database::open(society(roles[1], name));
    adminRunsOnceFor(*desk);
    startInTurn(*desk);
    desk->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000007', 'Asha')");
    const QString bounds = likeBoundsSchema(serverPath(*desk));
    const auto owner = [&] {
        return desk->scalar("SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?", {bounds}).toString();
    };
    const auto said = [&](const QString& sql) {
        try {
            const ReportRows rows = RunStoredQuery(*desk, sql);
            return QStringLiteral("ran: %1").arg(rows.rowCount() > 0 ? rows.text(0, 0) : QString());
        } catch (const KoviraError& e) {
            return e.description();
        }
    };
    // 4,000,000 bytes, and a part of 16,384.
    const QString large =
        QStringLiteral("replace(").repeated(6) + "'xxxx'" + QStringLiteral(", 'x', 'xxxxxxxxxx')").repeated(6);
    const QString part = "'" + QString(16384, QLatin1Char('y')) + "'";
    const QList<std::pair<QString, QString>> past{
        {"SELECT strpos(" + large + ", " + part + ")", "one call of strpos would compare a value of 4,000,000 bytes"},
        {"SELECT length(replace(" + large + ", " + part + ", 'z'))", "one call of replace would compare"},
        {"SELECT length(btrim(" + large + ", " + part + "))", "one call of btrim would compare"},
        {"SELECT COUNT(*) FROM MMMember WHERE " + large + " LIKE '%' || " + part, "one call of LIKE would compare"},
    };
    const auto bounded = [&] {
        for (const auto& [sql, words] : past) {
            const QString got = said(sql);
            EXPECT_TRUE(got.startsWith("The query was stopped: " + words)) << sql.right(40).toStdString() << " -> "
                                                                          << got.left(300).toStdString();
        }
        EXPECT_EQ(said("SELECT strpos(Name, 'sh') FROM MMMember").toStdString(), "ran: 2");
    };

    // An earlier version's bounds, made again at a start as the server's
    // administrator: the society's still.
    desk->exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1.strpos(text, text) RETURNS integer LANGUAGE sql STABLE "
                              "AS $$ SELECT 0 $$")
                   .arg(bounds));
    ConnectionSettings asAdministrator = *admin;
    asAdministrator.database = name;
    asAdministrator.schema = roles[1];
    startInTurn(*Database::open(asAdministrator));
    EXPECT_EQ(owner(), roles[1]);
    EXPECT_EQ(startInTurn(*desk).join('\n').toStdString(), "");
    bounded();

    // Bounds that such a start left the administrator's: the society's start
    // says so, and no stored query runs; the administrator's next start
    // gives them back.
    Database::open(asAdministrator)->exec(QStringLiteral("ALTER SCHEMA %1 OWNER TO %2").arg(bounds, admin->user));
    const QString taken = QStringLiteral("belongs to the user %1, not to %2").arg(admin->user, roles[1]);
    const QString drop = QStringLiteral("DROP SCHEMA %1 CASCADE;").arg(bounds);
    const QString told = startInTurn(*desk).join('\n');
    EXPECT_TRUE(told.contains(taken) && told.contains(drop)) << told.toStdString();
    for (const auto& [sql, words] : past) {
        const QString got = said(sql);
        EXPECT_TRUE(got.contains(taken) && got.contains(drop)) << got.left(300).toStdString();
    }
    startInTurn(*Database::open(asAdministrator));
    EXPECT_EQ(owner(), roles[1]);
    EXPECT_EQ(startInTurn(*desk).join('\n').toStdString(), "");
    bounded();

    // In another database, the other society's login makes the bounds'
    // schema before the society's first start there.
    const QString elsewhere = likeBoundsSchema(name + "_own." + roles[1]);
    std::unique_ptr<Database> first = Database::open(society(roles[0], name + "_own"));
    first->exec(QStringLiteral("CREATE SCHEMA %1").arg(elsewhere));
    first->exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO PUBLIC").arg(elsewhere));
    desk = Database::open(society(roles[1], name + "_own"));
    adminRunsOnceFor(*desk);
    const QString refused = startInTurn(*desk).join('\n');
    const QString theirs = QStringLiteral("belongs to the user %1, not to %2").arg(roles[0], roles[1]);
    EXPECT_TRUE(refused.contains(theirs) && refused.contains(QStringLiteral("DROP SCHEMA %1 CASCADE;").arg(elsewhere)))
        << refused.toStdString();
    const QString run = said("SELECT Name FROM MMMember");
    EXPECT_TRUE(run.contains(theirs)) << run.toStdString();
}

// The database's owner (here the other society's login) and the server's
// administrator set, for the database and for the society's login, every
// session setting that changes how a value is read or written or whether a
// statement runs; whichever comes first, the setting or the society's first
// start, the society's desk reads and writes its amounts, dates and rows as
// ever: 1,515 and 1,234,567.89 exactly, in a transaction that writes, with
// no statement, idle transaction or session cut short.
TEST_F(TwoSocietiesInOneDatabase, WhatTheDatabasesOwnerSetsChangesNothingASocietyReadsOrWrites)
{
    const QString database = name + "_a";
    std::unique_ptr<Database> owner = Database::open(society(roles[0], database, false));
    QStringList settings{"extra_float_digits = -12", "DateStyle = 'SQL, DMY'", "IntervalStyle = 'iso_8601'",
                         "TimeZone = 'Pacific/Kiritimati'", "bytea_output = 'escape'",
                         "standard_conforming_strings = off", "client_encoding = 'LATIN1'",
                         "default_transaction_read_only = on", "default_transaction_isolation = 'serializable'",
                         "default_transaction_deferrable = on", "statement_timeout = 1",
                         "idle_in_transaction_session_timeout = 1", "lock_timeout = 1",
                         "transform_null_equals = on", "quote_all_identifiers = on", "array_nulls = off",
                         "row_security = off", "exit_on_error = on", "synchronous_commit = off",
                         "default_tablespace = 'pg_global'", "xmloption = 'document'", "check_function_bodies = off",
                         "search_path = public"};
    if (owner->scalar("SELECT current_setting('server_version_num')::int").toInt() >= 140000)
        settings << "idle_session_timeout = 1";
    const auto set = [&] {
        const CatalogueTurn turn = serverCatalogueTurn();
        for (const QString& setting : settings)
            owner->exec(QStringLiteral("ALTER DATABASE %1 SET %2").arg(database, setting));
        // And the administrator's, for the society's login.
        std::unique_ptr<Database> a = Database::open(inside(database));
        a->exec(QStringLiteral("ALTER ROLE %1 SET extra_float_digits = -15").arg(roles[1]));
        a->exec(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 SET DateStyle = 'German'").arg(roles[1], database));
    };
    const auto reset = [&] {
        const CatalogueTurn turn = serverCatalogueTurn();
        owner->exec(QStringLiteral("ALTER DATABASE %1 RESET ALL").arg(database));
        std::unique_ptr<Database> a = Database::open(inside(database));
        a->exec(QStringLiteral("ALTER ROLE %1 RESET ALL").arg(roles[1]));
        a->exec(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 RESET ALL").arg(roles[1], database));
    };
    for (const bool setFirst : {true, false}) {
        SCOPED_TRACE(setFirst ? "set before the society's first start" : "set after it");
        const ConnectionSettings desk = society(roles[1], database, true);
        if (setFirst)
            set();
        std::unique_ptr<Database> db;
        ASSERT_EQ(start(desk, &db), "");
        if (!setFirst) {
            set();
            db.reset();
            ASSERT_EQ(start(desk, &db), "");
        }
        try {
            {
                Transaction t(*db);
                for (const auto& [acNo, amount] : {std::pair{"000001", 1515.0}, std::pair{"000002", 1234567.89}}) {
                    TranRow row = postingRow("SAVE");
                    row.AcNo = acNo;
                    row.TranDate = QDate(2024, 6, 15);
                    row.Cr_Amt = amount;
                    row.Cr_Ac = "Saving";
                    row.Dr_Ac = "Cash";
                    insertTranRow(*db, row);
                    QThread::msleep(20);
                }
                t.commit();
            }
            QThread::msleep(20);
            EXPECT_EQ(db->scalar("SELECT Cr_Amt FROM TranMast WHERE AcNo = '000001'").toDouble(), 1515.0);
            EXPECT_EQ(db->scalar("SELECT Cr_Amt FROM TranMast WHERE AcNo = '000002'").toDouble(), 1234567.89);
            EXPECT_EQ(QString::number(db->scalar("SELECT SUM(Cr_Amt) FROM TranMast").toDouble(), 'f', 2),
                      "1236082.89");
            EXPECT_EQ(qAbs(accountBalance(*db, "SAVE", "000002", QDate(2024, 6, 30))), 1234567.89);
            EXPECT_EQ(toDate(db->scalar("SELECT MAX(TranDate) FROM TranMast")), QDate(2024, 6, 15));
            EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {QDate(2024, 6, 15)}).toInt(), 2);
            EXPECT_EQ(RunStoredQuery(*db, "SELECT AcNo FROM TranMast WHERE Cr_Amt = 1515").rowCount(), 1);
            EXPECT_EQ(keptTotalDifferences(*db).join('\n').toStdString(), "");
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        db.reset();
        reset();
        Database::open(inside(database))->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(roles[1]));
    }
}

// What the database's owner or the server's administrator sets that stops
// every start of a login is named in the start's words, with what undoes it.
TEST_F(TwoSocietiesInOneDatabase, AStartStoppedByASettingNamesIt)
{
    const QString database = name + "_a";
    std::unique_ptr<Database> owner = Database::open(society(roles[0], database, false));
    struct Case {
        const char* what;
        bool byOwner;
        QString set, undo, words;
    };
    const QString role = roles[1];
    const QList<Case> cases{
        {"the right to connect taken", true, "REVOKE CONNECT ON DATABASE %1 FROM PUBLIC",
         "GRANT CONNECT ON DATABASE %1 TO PUBLIC", "GRANT CONNECT ON DATABASE %1 TO " + role},
        {"the database's connection limit", true, "ALTER DATABASE %1 CONNECTION LIMIT 0",
         "ALTER DATABASE %1 CONNECTION LIMIT -1", "ALTER DATABASE %1 CONNECTION LIMIT -1"},
        {"the login's connection limit", false, "ALTER ROLE " + role + " CONNECTION LIMIT 0",
         "ALTER ROLE " + role + " CONNECTION LIMIT -1", "ALTER ROLE " + role + " CONNECTION LIMIT n"},
        {"the server replays rows", false, "ALTER ROLE " + role + " SET session_replication_role = replica",
         "ALTER ROLE " + role + " RESET session_replication_role", "ALTER ROLE " + role +
         " RESET session_replication_role"},
    };
    const auto named = [&](const QString& text) { return text.contains("%1") ? text.arg(database) : text; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = [&](const QString& sql) {
            const CatalogueTurn turn = serverCatalogueTurn();
            if (c.byOwner)
                owner->exec(named(sql));
            else
                Database::open(inside(database))->exec(named(sql));
        };
        run(c.set);
        const QString said = start(society(role, database));
        run(c.undo);
        EXPECT_TRUE(said.contains(named(c.words))) << said.toStdString();
        EXPECT_EQ(start(society(role, database)), "");
    }
}

// Another login's CREATE SCHEMA of the society's schema, open in its
// transaction, holds the society's first start for the wait of a lock, which
// then ends in the busy words; made meanwhile, the schema is named as that
// login's. Its CREATE SCHEMA of the society's bounds holds no start for the
// wait: a stored query is refused in words saying that another login is
// making it.
TEST_F(TwoSocietiesInOneDatabase, AnotherLoginsOpenCreateSchemaHoldsAStartForTheWaitAlone)
{
    const QString database = name + "_a";
    std::unique_ptr<Database> other = Database::open(society(roles[0], database, false));
    ConnectionSettings desk = society(roles[1], database);
    desk.lockWaitMs = 500;
    {
        Transaction t(*other);
        other->exec(QStringLiteral("CREATE SCHEMA %1").arg(roles[1]));
        const QString said = start(desk);
        EXPECT_TRUE(said.contains("another login of the server is making at this moment") && said.contains(roles[1])
                    && !said.contains(Database::busyText()))
            << said.toStdString();
        // Made while the start waits.
        desk.lockWaitMs = 20000;
        QString later;
        std::thread starting([&] { later = start(desk); });
        QThread::msleep(300);
        t.commit();
        starting.join();
        EXPECT_TRUE(later.contains(QStringLiteral("belongs to the user %1").arg(roles[0]))) << later.toStdString();
    }
    other->exec(QStringLiteral("DROP SCHEMA %1").arg(roles[1]));
    {
        Transaction t(*other);
        other->exec(QStringLiteral("CREATE SCHEMA %1").arg(likeBoundsSchema(database + "." + roles[1])));
        std::unique_ptr<Database> db = Database::open(desk);
        adminRunsOnceFor(*db);
        const CatalogueTurn turn = serverCatalogueTurn();
        startInTurn(*db);
        QString told;
        try {
            RunStoredQuery(*db, "SELECT Name FROM MMMember");
        } catch (const KoviraError& e) {
            told = e.description();
        }
        EXPECT_TRUE(told.contains("another login of the server is making a schema of that name")) << told.toStdString();
    }
}

// One login keeps two societies in one database (one in public, the other
// in a schema of its own, and another login a third), the desk's settings
// naming none at its first start: the schema that start took is the one its
// kept wait, its backup and its next start read. A save whose answer was
// lost in that first run is asked for at the next start, and the backup
// holds the society's schema alone.
TEST_F(TwoSocietiesInOneDatabase, TheSchemaAFirstStartTookIsTheOneItsWaitsAndBackupRead)
{
    const QString database = name + "_b";
    {
        std::unique_ptr<Database> third = Database::open(society(roles[0], database, false));
        third->exec(QStringLiteral("CREATE SCHEMA %1").arg(roles[0]));
        third->exec(QStringLiteral("CREATE TABLE %1.theirs (a int)").arg(roles[0]));
    }
    QTemporaryDir folder;
    const QString deskFile = QDir(folder.path()).filePath("Desk.ini");
    ConnectionSettings first = society(roles[1], database, false);
    ServerProxy proxy(first.host, first.port);
    first.port = proxy.port();
    {
        std::unique_ptr<Database> desk;
        ASSERT_EQ(start(first, &desk), "");
        EXPECT_EQ(desk->ownSchema(), "public");
        desk->keepWaitsIn(deskFile);
        proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer, true);
        desk->commandStarts(QStringLiteral("clerk"), QStringLiteral("frmSaveTran"));
        try {
            Transaction t(*desk);
            desk->exec("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Asha')");
            desk->noteEntryNumber(1, 1515);
            t.commit();
            ADD_FAILURE() << "the answer was not lost";
        } catch (const DbError&) {
        }
        desk->commandEnds();
    }
    proxy.back();
    // The next start, as the first recorded the schema.
    ConnectionSettings next = first;
    next.schema = QStringLiteral("public");
    std::unique_ptr<Database> desk;
    ASSERT_EQ(start(next, &desk), "");
    desk->keepWaitsIn(deskFile);
    ASSERT_TRUE(desk->lostCommit().has_value());
    desk->findOutLostCommit();
    const auto told = desk->takeLostCommit();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->outcome, Database::LostCommit::Outcome::Saved);

    // The backup of the first run's session: its schema alone.
    desk.reset();
    TestSession ts(TestSessionOptions{Engine::SQLite, false, "English"});
    ASSERT_EQ(start(society(roles[1], database, false), &ts.session.DbConnection), "");
    prepareSocietySettings(ts.session);
    try {
        const BackupDone done = BackupDatabase(ts.session, folder.path(), "society");
        QProcess list;
        list.start("pg_restore", {"--list", done.file});
        list.waitForFinished(-1);
        const QString contents = QString::fromUtf8(list.readAllStandardOutput());
        EXPECT_TRUE(contents.contains("public mmmember")) << contents.left(2000).toStdString();
        EXPECT_FALSE(contents.contains("theirs"));
    } catch (const KoviraError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    ts.session.DbConnection.reset();
}

KOVIRA_INSTANTIATE_ENGINES(SchemaTest);
KOVIRA_INSTANTIATE_ENGINES(OlderDatabaseTest);

} // namespace
