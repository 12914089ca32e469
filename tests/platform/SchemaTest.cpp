#include "support/TestSession.h"

#include "shell/DatabaseSchema.h"
#include "platform/db/Schema.h"
#include "ledger/schema.h"

#include <QCoreApplication>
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

    ensureSchema(db);
    auto other = ts->openAnother();
    ensureSchema(*other);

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

    ensureSchema(db);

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
    ensureSchema(db);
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

    ensureSchema(db);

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
    ensureSchema(db);
    EXPECT_EQ(schemaDump(db), before);
}

TEST_P(OlderDatabaseTest, NamesThatWouldBecomeOneAreShownAndNothingChanges)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE Acc_Mast (Name VARCHAR(50) NOT NULL, AType VARCHAR(10), PRIMARY KEY (Name))");
    db.exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH'), ('cash a/c ', 'CASH'), ('Bank', 'BANK')");
    const QStringList before = schemaDump(db);
    try {
        ensureSchema(db);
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

// Two societies in two schemas of one database, each run by a role of its
// own that may create in the database but not in public (PostgreSQL 15's
// default): the second society's start finds the type that compares names
// without case, as the first does, and so does a third role added later.
TEST(TwoSocietiesInOneDatabase, EachSchemaFindsTheCaselessTextOnDefaultRights)
{
    const std::optional<ConnectionSettings> server = testPostgres();
    if (!server)
        GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
    const QString name = QStringLiteral("kovira_societies_%1").arg(QCoreApplication::applicationPid());
    const QStringList roles = {name + "_a", name + "_b", name + "_c"};
    const auto dropAll = [&] {
        std::unique_ptr<Database> admin = Database::open(*server);
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        for (const QString& role : roles)
            admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    };
    dropAll();
    {
        std::unique_ptr<Database> admin = Database::open(*server);
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        for (const QString& role : roles) {
            admin->exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
            admin->exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(name, role));
        }
    }
    ConnectionSettings inside = *server;
    inside.database = name;
    Database::open(inside)->exec("REVOKE CREATE ON SCHEMA public FROM PUBLIC");
    for (const QString& role : roles) {
        SCOPED_TRACE(role.toStdString());
        ConnectionSettings society = inside;
        society.user = role;
        society.schema = role;
        try {
            std::unique_ptr<Database> db = Database::open(society);
            ensureSchema(*db);
            db->exec("INSERT INTO Acc_Mast (Name) VALUES ('Share Capital')");
            EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'SHARE CAPITAL'").toInt(), 1);
        } catch (const KoviraError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
    }
    dropAll();
}

KOVIRA_INSTANTIATE_ENGINES(SchemaTest);
KOVIRA_INSTANTIATE_ENGINES(OlderDatabaseTest);

} // namespace
