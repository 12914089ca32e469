#include "platform/db/RowLocks.h"
#include "platform/db/Schema.h"
#include "support/ServerProxy.h"
#include "support/SqliteFullDisk.h"
#include "support/TestSession.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QFile>
#include <QSqlDriver>
#include <QDateTime>

#include <atomic>
#include <functional>
#include <optional>
#include <mutex>
#include <thread>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kovira;
using namespace kovira::test;

namespace {

class DatabaseTest : public EngineTest {
protected:
    TestSessionOptions options() const
    {
        TestSessionOptions o = EngineTest::options();
        o.createSchema = false;
        return o;
    }
    void SetUp() override
    {
        ts = std::make_unique<TestSession>(options());
        Database& db = ts->db();
        db.exec(QStringLiteral("CREATE TABLE Probe (Id %1, AcNo VARCHAR(6), Amt %2, TrDate DATE)")
                    .arg(db.identityColumn(), db.doubleType()));
    }
    // The server's settings, reached through the relay.
    ConnectionSettings through(const ServerProxy& proxy)
    {
        ConnectionSettings settings = ts->db().settings();
        settings.port = proxy.port();
        return settings;
    }
};

TEST_P(DatabaseTest, BoundValuesRoundTripIncludingEmptyDatesAndQuotes)
{
    Database& db = ts->db();
    db.exec("INSERT INTO Probe (AcNo, Amt, TrDate) VALUES (?, ?, ?)", {QStringLiteral("O'1"), 1500.25, QDate(2024, 4, 1)});
    db.exec("INSERT INTO Probe (AcNo, Amt, TrDate) VALUES (?, ?, ?)", {QStringLiteral("000002"), 10.0, QDate()});

    const auto rows = db.records("SELECT AcNo, Amt, TrDate FROM Probe ORDER BY Id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("AcNo").toString(), "O'1");
    EXPECT_DOUBLE_EQ(rows[0].value("Amt").toDouble(), 1500.25);
    EXPECT_EQ(toDate(rows[0].value("TrDate")), QDate(2024, 4, 1));
    // A date nobody entered is stored empty, not as some default day.
    EXPECT_TRUE(rows[1].value("TrDate").isNull());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE TrDate IS NULL").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE TrDate >= ?", {QDate(2024, 3, 31)}).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM Probe WHERE AcNo = ?").arg(db.monthOf("TrDate")), {"O'1"}).toInt(), 4);
}

// A write with values takes the engine's own way where it can (exec,
// insert); a query takes the driver's. Every kind of value lands the same
// either way, and a failing write is told as the driver tells it.
TEST_P(DatabaseTest, EveryKindOfValueLandsTheSameByExecAsByTheDriver)
{
    Database& db = ts->db();
    db.exec(QStringLiteral("CREATE TABLE Kinds (Id %1, Way VARCHAR(10), V VARCHAR(200))").arg(db.identityColumn()));
    const QList<QVariant> values{QString(),
                                 QStringLiteral(""),
                                 QStringLiteral("Ramesh Patel"),
                                 QString::fromUtf8("\xe0\xaa\x85 Gujarati"),
                                 42,
                                 qint64(9000000000LL),
                                 true,
                                 1250.75,
                                 QDate(2010, 4, 3),
                                 QVariant(QMetaType(QMetaType::QDate)),
                                 QDateTime(QDate(2010, 4, 3), QTime(10, 30)),
                                 QVariant()};
    const QString typed = db.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
    for (const QVariant& v : values) {
        db.exec(QStringLiteral("INSERT INTO Kinds (Way, V) VALUES ('exec', %1)").arg(typed), {v});
        db.query(QStringLiteral("INSERT INTO Kinds (Way, V) VALUES ('driver', %1)").arg(typed), {v});
    }
    const QString kind = db.engine() == Engine::SQLite ? QStringLiteral("typeof(V)") : QStringLiteral("'text'");
    const auto written = [&](const char* way) {
        QStringList out;
        for (const QSqlRecord& r :
             db.records(QStringLiteral("SELECT V IS NULL, %1, V FROM Kinds WHERE Way = ? ORDER BY Id").arg(kind),
                        {QString::fromLatin1(way)}))
            out << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return out;
    };
    EXPECT_EQ(written("exec"), written("driver"));
    EXPECT_EQ(written("exec").size(), values.size());

    const qint64 id = db.insert("INSERT INTO Kinds (Way, V) VALUES (?, ?)", {"insert", "x"}, "Id");
    EXPECT_EQ(db.scalar("SELECT V FROM Kinds WHERE Id = ?", {id}).toString(), "x");
    EXPECT_EQ(db.exec("UPDATE Kinds SET V = ? WHERE Way = ?", {"y", "driver"}), values.size());
    db.exec("DELETE FROM Kinds WHERE Way = ?", {"driver"});

    db.exec("CREATE UNIQUE INDEX ixKindsWay ON Kinds (Way, V)");
    try {
        db.exec("INSERT INTO Kinds (Way, V) VALUES (?, ?)", {"insert", "x"});
        ADD_FAILURE() << "a second row under the unique key was written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(db.engine() == Engine::SQLite ? "UNIQUE constraint failed" : "duplicate key"))
            << e.description().toStdString();
        if (db.engine() == Engine::SQLite)
            EXPECT_EQ(e.number(), 19);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Kinds WHERE Way = 'insert'").toInt(), 1);
    // The statement that failed runs again afterwards with other values.
    db.exec("INSERT INTO Kinds (Way, V) VALUES (?, ?)", {"insert", "z"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Kinds WHERE Way = 'insert'").toInt(), 2);
}

// A column is found by the name the engine knows it by: the letters A to Z
// in either case, a KELVIN SIGN not the K it folds to in Unicode.
TEST_P(DatabaseTest, AColumnIsFoundByTheNameTheEngineKnowsItBy)
{
    Database& db = ts->db();
    db.exec(QStringLiteral("CREATE TABLE LookAlike (Amt REAL, \"\u212Aind\" VARCHAR(4))"));
    for (const auto& [name, found] : {std::pair{"Amt", true}, std::pair{"AMT", true}, std::pair{"amt", true},
                                      std::pair{"\u212Aind", true}, std::pair{"Kind", false},
                                      std::pair{"kind", false}})
        EXPECT_EQ(db.columnExists(QStringLiteral("LookAlike"), QString::fromUtf8(name)), found) << name;
}

TEST_P(DatabaseTest, InsertReturnsTheNewIdentity)
{
    Database& db = ts->db();
    const qint64 a = db.insert("INSERT INTO Probe (AcNo) VALUES (?)", {"A"}, "Id");
    const qint64 b = db.insert("INSERT INTO Probe (AcNo) VALUES (?)", {"B"}, "Id");
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
}

TEST_P(DatabaseTest, TransactionWithoutCommitLeavesNothingAndNestedLevelsRollBackAlone)
{
    Database& db = ts->db();
    {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo) VALUES ('A')");
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);
    EXPECT_EQ(db.transactionDepth(), 0);

    {
        Transaction outer(db);
        db.exec("INSERT INTO Probe (AcNo) VALUES ('A')");
        {
            Transaction inner(db);
            db.exec("INSERT INTO Probe (AcNo) VALUES ('B')");
        }
        outer.commit();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT AcNo FROM Probe").toString(), "A");
}

TEST_P(DatabaseTest, FailedStatementThrowsAndTheVoucherLandsWholeOrNotAtAll)
{
    Database& db = ts->db();
    EXPECT_THROW(db.exec("SELECT * FROM NoSuchTable"), DbError);
    try {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo) VALUES ('A')");
        db.exec("INSERT INTO NoSuchTable VALUES (1)");
        t.commit();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.sql().isEmpty());
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);
    // The connection is usable afterwards.
    db.exec("INSERT INTO Probe (AcNo) VALUES ('B')");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
}

TEST_P(DatabaseTest, AStatementRunAgainWithNewValuesAnswersEachTime)
{
    Database& db = ts->db();
    const QString add = QStringLiteral("INSERT INTO Probe (AcNo, Amt) VALUES (?, ?)");
    const QString sum = QStringLiteral("SELECT SUM(Amt) FROM Probe WHERE AcNo = ?");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(db.exec(add, {QStringLiteral("A%1").arg(i), i * 10.5}), 1);
    EXPECT_DOUBLE_EQ(db.scalar(sum, {"A1"}).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(db.scalar(sum, {"A3"}).toDouble(), 31.5);
    EXPECT_TRUE(db.scalar(sum, {"A9"}).isNull());
    const QString above = QStringLiteral("SELECT AcNo FROM Probe WHERE Amt > ? ORDER BY AcNo");
    for (const auto& [floor, expected] : {std::pair{0.0, 3}, {20.0, 2}, {40.0, 0}, {10.0, 3}}) {
        const QList<QSqlRecord> rows = db.records(above, {floor});
        EXPECT_EQ(rows.size(), expected) << floor;
    }
    EXPECT_EQ(db.records(above, {30.0}).value(0).value(0).toString(), QStringLiteral("A3"));

    // A value the table refuses fails that run alone.
    db.exec("CREATE UNIQUE INDEX ixProbeAcNo ON Probe (AcNo)");
    EXPECT_THROW(db.exec(add, {"A1", 1.0}), DbError);
    EXPECT_EQ(db.exec(add, {"A4", 1.0}), 1);

    // After the table changes its shape the statements still fit it.
    db.exec("ALTER TABLE Probe ADD COLUMN Note VARCHAR(10)");
    const QString all = QStringLiteral("SELECT * FROM Probe WHERE AcNo = ?");
    EXPECT_TRUE(db.scalar(all, {"A2"}).isValid());
    db.exec("ALTER TABLE Probe ADD COLUMN Other VARCHAR(10)");
    EXPECT_TRUE(db.scalar(all, {"A3"}).isValid());
    EXPECT_EQ(db.records(all, {"A3"}).value(0).count(), 6);
    db.exec("ALTER TABLE Probe ADD COLUMN Third VARCHAR(10)");
    EXPECT_EQ(db.records(all, {"A3"}).value(0).count(), 7);
    EXPECT_DOUBLE_EQ(db.scalar(sum, {"A4"}).toDouble(), 1.0);
}

// Work registered for the transaction runs inside it just before COMMIT:
// what it writes lands with the transaction, a failure in it lands nothing,
// and a rolled-back transaction drops both the work and its state.
TEST_P(DatabaseTest, WorkBeforeCommitLandsWithTheTransactionOrStopsIt)
{
    Database& db = ts->db();
    EXPECT_THROW(db.beforeCommit([] {}), DbError);
    EXPECT_THROW(db.transactionState(QStringLiteral("x")), DbError);
    {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo) VALUES ('A')");
        db.transactionState(QStringLiteral("x")) = 1;
        {
            Transaction inner(db);
            db.beforeCommit([&db] { db.exec("INSERT INTO Probe (AcNo) VALUES ('W')"); });
            inner.commit();
        }
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'W'").toInt(), 0);
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 2);

    {
        Transaction t(db);
        EXPECT_FALSE(db.transactionState(QStringLiteral("x")).has_value());
        db.exec("INSERT INTO Probe (AcNo) VALUES ('B')");
        db.beforeCommit([] { throw DbError(QStringLiteral("refused"), QString()); });
        EXPECT_THROW(t.commit(), DbError);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 2);

    {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo) VALUES ('C')");
        t.commit();  // the failed work above is gone with its transaction
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 3);
}

// A statement sent ahead lands with its transaction, is seen by what runs
// after it, and a failure of it (found when the next statement or the
// commit reads its outcome) leaves nothing of the transaction.
TEST_P(DatabaseTest, AStatementSentAheadLandsWithItsTransactionOrStopsIt)
{
    Database& db = ts->db();
    const QString insert = QStringLiteral("INSERT INTO Probe (AcNo, Amt, TrDate) VALUES (?, ?, ?)");
    const auto count = [&db] { return db.scalar("SELECT COUNT(*) FROM Probe").toInt(); };
    {
        Transaction t(db);
        db.exec(insert, {QStringLiteral("A"), 1.0, QDate(2024, 4, 1)});
        db.execAhead(insert, {QStringLiteral("O'B"), 2.35, QDate(2024, 4, 2)});
        t.commit();
    }
    const auto rows = db.records("SELECT AcNo, Amt, TrDate FROM Probe WHERE Amt > 2");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("AcNo").toString(), "O'B");
    EXPECT_DOUBLE_EQ(rows[0].value("Amt").toDouble(), 2.35);
    EXPECT_EQ(toDate(rows[0].value("TrDate")), QDate(2024, 4, 2));
    {
        Transaction t(db);
        db.execAhead(insert, {QStringLiteral("C"), 3.0, QDate()});
        EXPECT_EQ(count(), 3);  // read after it, it counts
    }
    EXPECT_EQ(count(), 2);  // rolled back with its transaction

    const bool pg = db.engine() == Engine::PostgreSQL;
    const QString failsWhenRun = QStringLiteral("INSERT INTO Probe (Id, Amt) VALUES (1, ?)");  // a key taken
    const QString failsToPrepare = QStringLiteral("INSERT INTO NoSuchTable (Amt) VALUES (?)");
    for (const QString& bad : {failsWhenRun, failsToPrepare}) {
        SCOPED_TRACE(bad.toStdString());
        {
            Transaction t(db);
            db.exec(insert, {QStringLiteral("D"), 4.0, QDate()});
            EXPECT_THROW(
                {
                    db.execAhead(bad, {1});
                    count();
                },
                DbError);
            if (pg)
                EXPECT_THROW(t.commit(), DbError);  // nothing of it commits
        }
        EXPECT_EQ(count(), 2);
        {
            Transaction t(db);
            db.exec(insert, {QStringLiteral("E"), 5.0, QDate()});
            EXPECT_THROW(
                {
                    db.execAhead(bad, {1});
                    t.commit();
                },
                DbError);
        }
        EXPECT_EQ(count(), 2);
    }
    {
        // The connection goes on as before.
        Transaction t(db);
        db.execAhead(insert, {QStringLiteral("F"), 6.0, QDate()});
        t.commit();
    }
    EXPECT_EQ(count(), 3);
    {
        // Hundreds of statements of different texts (the kept ones are let
        // go on the way), each read after it.
        Transaction t(db);
        for (int i = 1; i <= 300; ++i) {
            db.execAhead(QStringLiteral("INSERT INTO Probe (AcNo, Amt) VALUES (?, ? + %1)").arg(i), {QStringLiteral("G"), 0});
            ASSERT_EQ(count(), 3 + i);
        }
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT SUM(Amt) FROM Probe WHERE AcNo = 'G'").toInt(), 300 * 301 / 2);
}

// Many rows written at once (an import's) land as the same rows written one
// by one, whatever their values hold. A text refused leaves nothing of the
// call's rows, and the transaction goes on; a row the database refuses is
// told as the statement's refusal would be.
TEST_P(DatabaseTest, ManyRowsAtOnceLandAsOneByOneOrNotAtAll)
{
    Database& db = ts->db();
    db.exec(QStringLiteral("CREATE TABLE Many (Id %1, Way VARCHAR(4), T VARCHAR(60), N %2, D DATE, I BIGINT, Tm TIME)")
                .arg(db.identityColumn(), db.doubleType()));
    const QStringList columns{"Way", "T", "N", "D", "I", "Tm"};
    const QList<QVariant> texts{QString(),
                                QStringLiteral(""),
                                QStringLiteral("back\\slash \\N \\."),
                                QStringLiteral("two\nlines\r\n"),
                                QString::fromUtf8("\xe0\xaa\x85 Gujarati"),
                                QStringLiteral("O'B \"q\" ,;")};
    const QList<QVariant> numbers{QVariant(QMetaType(QMetaType::Double)), 0.1, 1250.75, -3.0, 1e-7, 123456789012.34, 7};
    const QList<QVariant> dates{QDate(2010, 4, 3), QVariant(QMetaType(QMetaType::QDate)), QDate(1900, 1, 1)};
    const QList<QVariant> times{QTime(10, 30, 15, 250), QVariant(QMetaType(QMetaType::QTime))};
    QList<QVariantList> rows;
    for (int i = 0; i < 1203; ++i)
        rows << QVariantList{QStringLiteral("bulk"), texts[i % texts.size()], numbers[i % numbers.size()],
                             dates[i % dates.size()], qint64(i) * 1000003, times[i % times.size()]};
    const auto written = [&db](const char* way) {
        QStringList out;
        for (const QSqlRecord& r :
             db.records("SELECT T, N, D, I, Tm FROM Many WHERE Way = ? ORDER BY Id", {QString::fromLatin1(way)})) {
            QStringList values;
            for (int c = 0; c < r.count(); ++c)
                values << (r.value(c).isNull() ? QStringLiteral("NULL")
                           : c == 1        ? QString::number(r.value(c).toDouble(), 'g', 17)
                                           : r.value(c).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    };
    Transaction t(db);
    EXPECT_EQ(db.insertRows("Many", columns, rows), rows.size());
    for (QVariantList row : rows) {
        row[0] = QStringLiteral("one");
        db.exec("INSERT INTO Many (Way, T, N, D, I, Tm) VALUES (?, ?, ?, ?, ?, ?)", row);
    }
    ASSERT_EQ(written("bulk").size(), rows.size());
    EXPECT_EQ(written("bulk"), written("one"));

    const auto count = [&db] { return db.scalar("SELECT COUNT(*) FROM Many").toInt(); };
    const int before = count();
    QList<QVariantList> refused = rows.mid(0, 1000);
    for (QVariantList& row : refused)
        row[0] = QStringLiteral("no");
    refused[700][1] = QStringLiteral("a\ttab");
    EXPECT_THROW(db.insertRows("Many", columns, refused), ValueRefused);
    EXPECT_EQ(count(), before);

    db.exec("CREATE UNIQUE INDEX ixManyI ON Many (Way, I)");
    refused[700][1] = QStringLiteral("no tab");
    refused[900][4] = refused[10][4];  // one key twice
    {
        Transaction part(db);
        try {
            db.insertRows("Many", columns, refused);
            ADD_FAILURE() << "a second row under the unique key was written";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(db.engine() == Engine::SQLite ? "UNIQUE constraint failed" : "duplicate key"))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(count(), before);
    refused[900][4] = qint64(-1);
    EXPECT_EQ(db.insertRows("Many", columns, refused), refused.size());
    t.commit();
    EXPECT_EQ(count(), before + refused.size());
}

// A report reads its rows and looks something up for each: the statements
// run inside the loop leave the loop's own rows whole.
TEST_P(DatabaseTest, AQueryReadRowByRowSurvivesQueriesRunInsideItsLoop)
{
    Database& db = ts->db();
    db.exec("CREATE TABLE LoopRows (N INTEGER)");
    for (int i = 1; i <= 5; ++i)
        db.exec("INSERT INTO LoopRows (N) VALUES (?)", {i});
    QSqlQuery q = db.query("SELECT N FROM LoopRows ORDER BY N");
    QList<int> seen;
    while (q.next()) {
        seen << q.value(0).toInt();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM LoopRows WHERE N <= ?", {q.value(0)}).toInt(), seen.last());
        db.exec("UPDATE LoopRows SET N = N WHERE N = ?", {q.value(0)});
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5}));
}

// The same query with values run again while a run of it is still being
// read, deeper than the few statements kept for one text: each run gives
// its own rows, read by place and by name, and the query still fits its
// table once the table changes its shape.
TEST_P(DatabaseTest, AQueryRunAgainInsideItsOwnLoopGivesEachRunItsOwnRows)
{
    Database& db = ts->db();
    for (int i = 1; i <= 6; ++i)
        db.exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, ?)", {QStringLiteral("A%1").arg(i), i * 1.5});
    const QString above = QStringLiteral("SELECT AcNo, Amt, TrDate FROM Probe WHERE Amt > ? ORDER BY Amt");
    std::function<void(int)> walk = [&](int depth) {
        QSqlQuery q = db.query(above, {depth * 1.5});
        int n = depth;
        while (q.next()) {
            ++n;
            EXPECT_EQ(q.value("AcNo").toString(), QStringLiteral("A%1").arg(n)) << depth;
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), n * 1.5) << depth;
            EXPECT_TRUE(q.isNull(2));
            EXPECT_EQ(q.record().value(0).toString(), QStringLiteral("A%1").arg(n));
            if (depth < 5 && n == depth + 1)
                walk(depth + 1);
        }
        EXPECT_EQ(n, 6) << depth;
    };
    walk(0);
    const QString one = QStringLiteral("SELECT * FROM Probe WHERE AcNo = ?");
    EXPECT_EQ(db.query(one, {"A2"}).record().count(), 4);
    db.exec("ALTER TABLE Probe ADD COLUMN Note VARCHAR(10)");
    QSqlQuery q = db.query(one, {"A2"});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.record().count(), 5);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(db.query("UPDATE Probe SET Note = ? WHERE Amt > ?", {"x", 4.0}).numRowsAffected(), 4);
}

TEST_P(DatabaseTest, CatalogueProbesIgnoreCase)
{
    Database& db = ts->db();
    db.exec("CREATE VIEW vwProbe AS SELECT AcNo FROM Probe");
    db.exec("CREATE INDEX ixProbeAcNo ON Probe (AcNo)");
    EXPECT_TRUE(db.tableExists("probe"));
    EXPECT_TRUE(db.tableExists("PROBE"));
    EXPECT_FALSE(db.tableExists("vwProbe"));
    EXPECT_TRUE(db.viewExists("VWPROBE"));
    EXPECT_TRUE(db.columnExists("Probe", "acno"));
    EXPECT_TRUE(db.columnExists("PROBE", "TrDate"));
    EXPECT_FALSE(db.columnExists("Probe", "Missing"));
    EXPECT_TRUE(db.indexExists("IXPROBEACNO"));
    EXPECT_FALSE(db.tableExists("Nothing"));
    EXPECT_EQ(db.columns("Probe").size(), 4);
}

TEST_P(DatabaseTest, SecondConnectionSeesCommittedRows)
{
    auto other = ts->openAnother();
    ts->db().exec("INSERT INTO Probe (AcNo) VALUES ('A')");
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
}

TEST_P(DatabaseTest, AnalyzeAfterABulkWriteRunsOutsideTransactionsOnly)
{
    Database& db = ts->db();
    db.exec("CREATE INDEX ixProbeAcNo ON Probe (AcNo, Amt)");
    {
        Transaction t(db);
        for (int i = 0; i < 200; ++i)
            db.exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, ?)", {QString::number(i % 7), i * 1.5});
        // A vacuum cannot run inside the transaction that wrote the rows.
        EXPECT_THROW(db.analyze({"Probe"}), DbError);
        t.commit();
    }
    EXPECT_FALSE(tableAnalysed(db, "Probe"));
    EXPECT_THROW(db.analyze({"Probe; DROP TABLE Probe"}), DbError);
    EXPECT_TRUE(db.tableExists("Probe"));

    db.analyze({"Probe"});
    EXPECT_TRUE(tableAnalysed(db, "Probe"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe").toInt(), 200);
}

// A statement after a refusal in its transaction, which the server refuses
// as of a transaction ended ("current transaction is aborted"), tells the
// refusal that ended it.
TEST_P(DatabaseTest, AStatementAfterARefusalTellsTheRefusalThatEndedItsTransaction)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's transactions";
    Database& db = ts->db();
    Transaction t(db);
    EXPECT_THROW(db.exec("SELECT 1 / 0"), DbError);
    try {
        db.exec("SELECT 2");
        ADD_FAILURE() << "ran in an ended transaction";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("division by zero")) << e.description().toStdString();
    }
}

// A session lock of the society is held while its holder's session runs:
// another desk of the society does not take it meanwhile, and takes it once
// that session is gone, whether or not another login's session (whose start
// the server hides from the society's login) has taken its process's number
// since.
TEST_P(DatabaseTest, ASessionLockIsHeldByItsOwnSessionAlone)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's sessions";
    Database& db = ts->db();
    const QString name = QStringLiteral("kt session lock");
    std::unique_ptr<Database> other = ts->openAnother();
    ASSERT_TRUE(takeSessionLock(*other, name));
    EXPECT_FALSE(takeSessionLock(db, name));
    other.reset();
    ConnectionSettings administrator = *testPostgresAdmin();
    administrator.database = db.settings().database;
    administrator.schema.clear();
    const std::unique_ptr<Database> admin = Database::open(administrator);
    const QString process = admin->scalar("SELECT pg_backend_pid()::text").toString();
    // As the holder's row read when a session of that number held it, the
    // process's start in either of the ways the row has been written.
    for (const QString& heldBy : {process + " 1767225600.123456", process + " Kovira-0000000000000000"}) {
        db.exec("UPDATE SocietyLock SET HeldBy = ? WHERE Name = ?", {heldBy, name});
        EXPECT_TRUE(takeSessionLock(db, name)) << heldBy.toStdString();
        releaseSessionLock(db, name);
    }
}

// A writer that holds a row before it checks it: a second desk holding the
// same row waits for the first to commit and then reads the row as the first
// left it, so that a check and the mark after it are one step on both engines.
TEST_P(DatabaseTest, ARowHeldByOneDeskIsReadByAnotherAsThatDeskLeftIt)
{
    Database& db = ts->db();
    db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('A', 0)");
    EXPECT_THROW(lockRows(db, "Probe", "AcNo = ?", {QStringLiteral("A")}), DbError);  // outside a transaction
    {
        Transaction t(db);
        EXPECT_THROW(lockRows(db, "Probe; DROP TABLE Probe", "AcNo = ?", {QStringLiteral("A")}), DbError);
    }
    EXPECT_TRUE(db.tableExists("Probe"));

    std::atomic<bool> otherStarted{false};
    int otherHeld = -1;
    double otherRead = -1;
    std::string failure;
    Transaction t(db);
    EXPECT_EQ(lockRows(db, "Probe", "AcNo = ?", {QStringLiteral("A")}), 1);
    EXPECT_EQ(lockRows(db, "Probe", "AcNo = ?", {QStringLiteral("none")}), 0);
    std::thread other([&] {
        try {
            std::unique_ptr<Database> desk = ts->openAnother();
            otherStarted = true;
            Transaction o(*desk);
            otherHeld = lockRows(*desk, "Probe", "AcNo = ? AND Amt = 0", {QStringLiteral("A")});
            otherRead = desk->scalar("SELECT Amt FROM Probe WHERE AcNo = ?", {QStringLiteral("A")}).toDouble();
            o.commit();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    while (!otherStarted)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    db.exec("UPDATE Probe SET Amt = 1 WHERE AcNo = 'A'");
    t.commit();
    other.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(otherHeld, 0) << "the row no longer matches once the first desk committed";
    EXPECT_EQ(otherRead, 1);
}

// Two desks whose transactions take the same rows in opposite order: where
// the engine stops one of them (PostgreSQL's deadlock), the desk is told so
// in words and nothing of its transaction stands; the other lands whole.
TEST_P(DatabaseTest, TwoDesksTakingRowsInOppositeOrderAreToldInWords)
{
    Database& db = ts->db();
    db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('X', 0)");
    db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('Y', 0)");
    const QString add = QStringLiteral("UPDATE Probe SET Amt = Amt + 1 WHERE AcNo = ?");
    std::atomic<bool> otherHasY{false};
    QStringList refusals;
    std::mutex lock;
    auto note = [&](const DbError& e) {
        std::lock_guard<std::mutex> guard(lock);
        refusals << e.description();
    };
    std::thread other([&] {
        std::unique_ptr<Database> desk = ts->openAnother();
        try {
            Transaction t(*desk);
            desk->exec(add, {QStringLiteral("Y")});
            otherHasY = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            desk->exec(add, {QStringLiteral("X")});
            t.commit();
        } catch (const DbError& e) {
            note(e);
        }
    });
    try {
        Transaction t(db);
        db.exec(add, {QStringLiteral("X")});
        for (int i = 0; i < 50 && !otherHasY; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        db.exec(add, {QStringLiteral("Y")});
        t.commit();
    } catch (const DbError& e) {
        note(e);
    }
    other.join();

    ASSERT_LE(refusals.size(), 1) << "one desk at most is stopped";
    for (const QString& r : refusals)
        EXPECT_TRUE(r.contains("Another desk was saving on the same days")) << r.toStdString();
    const int landed = 2 - int(refusals.size());
    EXPECT_EQ(db.scalar("SELECT Amt FROM Probe WHERE AcNo = 'X'").toInt(), landed);
    EXPECT_EQ(db.scalar("SELECT Amt FROM Probe WHERE AcNo = 'Y'").toInt(), landed);
    if (GetParam() == Engine::PostgreSQL)
        EXPECT_EQ(refusals.size(), 1) << "the server stops one of the two";
}

TEST_P(DatabaseTest, ASaveAgainstAHeldLockWaitsAsLongAsTheWaitThenSaysBusy)
{
    Database& db = ts->db();
    // Every connection waits for another desk's locks for the wait the
    // README gives, 15 seconds, on both engines.
    EXPECT_EQ(db.settings().lockWaitMs, 15000);
    if (GetParam() == Engine::SQLite)
        EXPECT_EQ(db.scalar("PRAGMA busy_timeout").toInt(), 15000);
    else
        EXPECT_EQ(db.scalar("SHOW lock_timeout").toString(), "15s");

    // Another desk holds the write lock (on the server, the table's).
    std::unique_ptr<Database> holder = ts->openAnother();
    Transaction held(*holder);
    holder->exec(GetParam() == Engine::SQLite ? QStringLiteral("INSERT INTO Probe (AcNo) VALUES ('H')")
                                              : QStringLiteral("LOCK TABLE Probe IN EXCLUSIVE MODE"));
    ConnectionSettings shortWait = db.settings();
    shortWait.lockWaitMs = 200;
    std::unique_ptr<Database> desk = Database::open(shortWait);
    for (const bool insideTransaction : {true, false}) {
        try {
            std::optional<Transaction> t;
            if (insideTransaction)
                t.emplace(*desk);
            desk->exec("INSERT INTO Probe (AcNo, Amt) VALUES ('X', 1)");
            if (t)
                t->commit();
            ADD_FAILURE() << "the save went through a held lock";
        } catch (const DbUnavailable& e) {
            EXPECT_EQ(e.why(), DbUnavailable::Why::Busy);
            EXPECT_EQ(e.description(), Database::busyText());
        }
    }
    held.commit();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'X'").toInt(), 0);
    // Once the other desk lets go, the same save lands once.
    desk->exec("INSERT INTO Probe (AcNo, Amt) VALUES ('X', 1)");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'X'").toInt(), 1);
}

TEST_P(DatabaseTest, AFailureSaysSoInTheProgramsWordsBeforeTheEnginesText)
{
    try {
        ts->db().exec("INSERT INTO NoSuchTable (A) VALUES (1)");
        FAIL() << "the statement ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().startsWith("The database refused the command, and nothing of it was saved."))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("nosuchtable", Qt::CaseInsensitive)) << e.description().toStdString();
    }
}

TEST_P(DatabaseTest, ALostConnectionIsToldInWordsAndTakenUpAgainAsItWasOpened)
{
    if (GetParam() == Engine::SQLite)
        GTEST_SKIP() << "the embedded database has no connection to lose";
    Database& db = ts->db();
    ServerProxy proxy(db.settings().host, db.settings().port);
    std::unique_ptr<Database> desk = Database::open(through(proxy));
    const QString schema = desk->scalar("SELECT current_schema()").toString();
    const auto rows = [&] { return db.scalar("SELECT COUNT(*) FROM Probe").toInt(); };
    const auto save = [&](const QString& acNo) {
        Transaction t(*desk);
        desk->exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, 1)", {acNo});
        t.commit();
    };
    const auto lost = [&](const QString& acNo) -> QString {
        try {
            save(acNo);
        } catch (const DbUnavailable& e) {
            EXPECT_TRUE(e.connectionLost());
            return e.description();
        }
        return QString();
    };

    struct Way {
        const char* what;
        std::function<void()> end;
    };
    const std::vector<Way> ways = {
        {"the desk's backend ended",
         [&] {
             const QVariant pid = desk->scalar("SELECT pg_backend_pid()");
             db.exec("SELECT pg_terminate_backend(?)", {pid});
             // Ended once the server no longer lists it.
             for (int i = 0; i < 100 && db.scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt();
                  ++i)
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }},
        {"the server restarted", [&] { proxy.cut(false); }},
    };
    int saved = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.end();
        const QString words = lost(QStringLiteral("L"));
        EXPECT_TRUE(words.startsWith("The connection to the database server was lost")) << words.toStdString();
        EXPECT_FALSE(desk->connectionLost() && desk->transactionDepth() > 0);
        // The next command opens the connection again, with the session
        // settings of the first: it saves once.
        save(QStringLiteral("S"));
        ++saved;
        EXPECT_EQ(rows(), saved);
        EXPECT_EQ(desk->scalar("SELECT current_schema()").toString(), schema);
        EXPECT_EQ(desk->scalar("SHOW lock_timeout").toString(), "15s");
    }

    // The server away for a while: each command says so, nothing is saved,
    // and once it is back the next one saves.
    proxy.cut(true);
    EXPECT_TRUE(lost(QStringLiteral("L")).startsWith("The connection to the database server was lost"));
    EXPECT_FALSE(desk->takeUpAgain());
    const QString away = lost(QStringLiteral("L"));
    EXPECT_TRUE(away.startsWith("The database server cannot be reached")) << away.toStdString();
    EXPECT_EQ(rows(), saved);
    proxy.back();
    EXPECT_TRUE(desk->takeUpAgain());
    save(QStringLiteral("S"));
    EXPECT_EQ(rows(), saved + 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'L'").toInt(), 0);
}

// A command that meets a lost connection is told what became of it: one that
// had sent nothing that changes rows (a browse, or a save still at its
// reads) changed nothing, in words that speak of no entry; one that had
// begun to write saved nothing of it, and its entry is kept on screen.
TEST_P(DatabaseTest, ACommandThatMeetsALostConnectionIsToldWhatBecameOfIt)
{
    if (GetParam() == Engine::SQLite)
        GTEST_SKIP() << "the embedded database has no connection to lose";
    Database& db = ts->db();
    ServerProxy proxy(db.settings().host, db.settings().port);
    std::unique_ptr<Database> desk = Database::open(through(proxy));
    const auto wordsOf = [&](const std::function<void()>& command) -> QString {
        desk->commandStarts(QStringLiteral("clerk"));
        QString words;
        try {
            command();
        } catch (const DbUnavailable& e) {
            EXPECT_TRUE(e.connectionLost());
            words = e.description();
        }
        desk->commandEnds();
        return words;
    };
    const auto browse = [&] { desk->scalar("SELECT COUNT(*) FROM Probe"); };
    const QString changedNothing = QStringLiteral(", so the command stopped before it changed anything; what the "
                                                  "screen holds is kept.");
    const QString savedNothing = QStringLiteral(", so the command stopped and nothing of it was saved; the entry is "
                                                "kept on screen.");

    // A browse: the connection lost under it, then the server away.
    proxy.cut(false);
    QString words = wordsOf(browse);
    EXPECT_TRUE(words.startsWith("The connection to the database server was lost" + changedNothing))
        << words.toStdString();
    proxy.cut(true);
    words = wordsOf(browse);
    EXPECT_EQ(words, "The database server cannot be reached" + changedNothing);
    proxy.back();

    // A save lost at its reads, inside its transaction: nothing was sent
    // that changes rows.
    words = wordsOf([&] {
        Transaction t(*desk);
        desk->scalar("SELECT COUNT(*) FROM Probe");
        proxy.cut(false);
        desk->scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'R'");
        t.commit();
    });
    EXPECT_TRUE(words.startsWith("The connection to the database server was lost" + changedNothing))
        << words.toStdString();

    // A save whose WITH names only look like a change where Unicode folds
    // them (a long s for the s of INSERT): the server reads no change in it
    // and the command changed nothing. One that writes in small letters
    // is a change.
    for (const auto& [with, told] :
         {std::pair{QStringLiteral("WITH r AS (SELECT COUNT(*) AS \"in\u017Fert\" FROM Probe) SELECT * FROM r"),
                    changedNothing},
          std::pair{QStringLiteral("with w as (insert into Probe (AcNo, Amt) values ('V', 1) returning Amt) "
                                   "select count(*) from w"),
                    savedNothing}}) {
        words = wordsOf([&] {
            Transaction t(*desk);
            desk->scalar(with);
            proxy.cut(false);
            desk->scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'R'");
            t.commit();
        });
        EXPECT_TRUE(words.startsWith("The connection to the database server was lost" + told))
            << with.toStdString() << ": " << words.toStdString();
        EXPECT_TRUE(desk->takeUpAgain());
    }

    // A save lost after its row went: nothing of it saved.
    words = wordsOf([&] {
        Transaction t(*desk);
        desk->exec("INSERT INTO Probe (AcNo, Amt) VALUES ('W', 1)");
        proxy.cut(false);
        desk->scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'W'");
        t.commit();
    });
    EXPECT_TRUE(words.startsWith("The connection to the database server was lost" + savedNothing))
        << words.toStdString();
    EXPECT_TRUE(desk->takeUpAgain());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'W'").toInt(), 0);
    // The next browse, the connection back, is told nothing of the save.
    EXPECT_TRUE(wordsOf(browse).isEmpty());
}

// Each transaction that changes rows carries a mark of its own, and the
// marks stay few: the next commit of the connection removes the last one,
// and every commit those older than a week; a transaction that changed
// nothing writes none.
TEST_P(DatabaseTest, EverySaveCarriesAMarkThatTheNextSaveRemoves)
{
    Database& db = ts->db();
    db.exec(createTableSql(db.engine(), commandMarkTable()));
    const auto marks = [&] { return db.scalar("SELECT COUNT(*) FROM CommandMark").toInt(); };
    db.exec(db.engine() == Engine::SQLite
                ? QStringLiteral("INSERT INTO CommandMark (Token, MarkedAt) VALUES ('old', datetime('now', '-8 days'))")
                : QStringLiteral("INSERT INTO CommandMark (Token, MarkedAt) VALUES ('old', LOCALTIMESTAMP - INTERVAL '8 days')"));
    db.exec(db.engine() == Engine::SQLite
                ? QStringLiteral("INSERT INTO CommandMark (Token, MarkedAt) VALUES ('recent', datetime('now', '-1 days'))")
                : QStringLiteral("INSERT INTO CommandMark (Token, MarkedAt) VALUES ('recent', LOCALTIMESTAMP - INTERVAL '1 days')"));
    db.commandStarts(QStringLiteral("clerk"));
    QString last;
    for (int i = 1; i <= 3; ++i) {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('M', 1)");
        db.noteEntryNumber(10 + i);
        last = db.transactionId();
        t.commit();
        EXPECT_EQ(marks(), 2) << "save " << i;
    }
    db.commandEnds();
    const auto row = db.records("SELECT Token, UserName, EntryNo, Desk FROM CommandMark WHERE Token <> 'recent'");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].value(0).toString(), last);
    EXPECT_EQ(row[0].value(1).toString(), "clerk");
    EXPECT_EQ(row[0].value(2).toLongLong(), 13);
    EXPECT_FALSE(row[0].value(3).toString().isEmpty());
    // A transaction that read only leaves the last mark where it is.
    {
        Transaction t(db);
        db.scalar("SELECT COUNT(*) FROM Probe");
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CommandMark WHERE Token = ?", {last}).toInt(), 1);
    // A transaction that rolls back leaves no mark.
    {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('R', 1)");
    }
    EXPECT_EQ(marks(), 2);
}

// On the embedded database a COMMIT that fails has either left the
// transaction open (it is rolled back) or ended it: then the mark tells
// whether it stands, and a transaction the engine rolled back is said not
// saved.
TEST_P(DatabaseTest, ACommitTheEmbeddedDatabaseEndsIsToldByItsMark)
{
    if (GetParam() == Engine::PostgreSQL)
        GTEST_SKIP() << "the server's COMMIT is staged through the relay";
    Database& db = ts->db();
    db.exec(createTableSql(db.engine(), commandMarkTable()));
    auto* handle = *static_cast<sqlite3* const*>(db.connection().driver()->handle().constData());
    // The engine turns the COMMIT into a ROLLBACK, and says it failed.
    sqlite3_commit_hook(handle, [](void*) { return 1; }, nullptr);
    try {
        Transaction t(db);
        db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('K', 1)");
        t.commit();
        ADD_FAILURE() << "the commit went through";
    } catch (const DbUnavailable& e) {
        ADD_FAILURE() << e.description().toStdString();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("nothing of it was saved")) << e.description().toStdString();
    }
    sqlite3_commit_hook(handle, nullptr, nullptr);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'K'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CommandMark").toInt(), 0);
    // The connection goes on: the next save lands, with its mark.
    Transaction t(db);
    db.exec("INSERT INTO Probe (AcNo, Amt) VALUES ('K', 1)");
    t.commit();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = 'K'").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CommandMark").toInt(), 1);
}

// What the desk waits to learn of a save survives the program: a program
// closed while the outcome is not known (the answer lost, the server away),
// or killed inside the COMMIT (before the log was written, or after), finds
// it in the desk's file at its next start and asks the database for the
// mark, which tells which entry was saved; the desk is named in the marks
// by a name of its own, the same at every start of that desk and another
// at the desk beside it on the same machine.
TEST_P(DatabaseTest, ASaveNotKnownWhenTheProgramStopsIsAskedForAtTheNextStart)
{
    Database& db = ts->db();
    const QString deskFile = ts->path("Desk.ini");
    const auto fileHolds = [&](const QString& text) {
        QFile f(deskFile);
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(text);
    };
    // A save of the screen, as the guard runs it.
    const auto save = [](Database& desk, const QString& acNo, qint64 no) -> QString {
        desk.commandStarts(QStringLiteral("clerk"), QStringLiteral("frmSaveTran"));
        QString words;
        try {
            Transaction t(desk);
            desk.exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, 1515)", {acNo});
            desk.noteEntryNumber(no, 1515);
            t.commit();
        } catch (const DbError& e) {
            words = e.description();
        }
        desk.commandEnds();
        return words;
    };
    const auto toldAtStart = [&](const ConnectionSettings& cs) {
        std::unique_ptr<Database> desk = Database::open(cs);
        desk->keepWaitsIn(deskFile);
        const auto kept = desk->lostCommit();
        EXPECT_TRUE(kept.has_value());
        if (!kept)
            return Database::LostCommit{};
        EXPECT_TRUE(kept->fromEarlierRun);
        EXPECT_EQ(kept->screen, "frmSaveTran");
        EXPECT_EQ(kept->amount, 1515);
        desk->findOutLostCommit();
        const auto told = desk->takeLostCommit();
        EXPECT_TRUE(told.has_value());
        EXPECT_FALSE(fileHolds("Token=")) << "the desk still waits";
        return told.value_or(Database::LostCommit{});
    };
    const auto rows = [&](Database& on, const QString& acNo) {
        return on.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = ?", {acNo}).toInt();
    };

    if (GetParam() == Engine::PostgreSQL) {
        db.exec(createTableSql(db.engine(), commandMarkTable()));
        ServerProxy proxy(db.settings().host, db.settings().port);
        const ConnectionSettings relayed = through(proxy);
        {
            std::unique_ptr<Database> desk = Database::open(relayed);
            desk->keepWaitsIn(deskFile);
            proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer, true);
            const QString words = save(*desk, "A", 41);
            EXPECT_TRUE(words.contains("not yet known whether the entry was saved")) << words.toStdString();
            EXPECT_TRUE(fileHolds("EntryNo=41"));
        }  // the program closes, the server still away
        proxy.back();
        const auto told = toldAtStart(relayed);
        EXPECT_EQ(told.outcome, Database::LostCommit::Outcome::Saved);
        EXPECT_EQ(told.entryNo, 41);
        EXPECT_EQ(rows(db, "A"), 1);
    } else {
        // A database of its own, which nothing else holds, as after a kill.
        ConnectionSettings own;
        own.sqliteFile = ts->path("Killed.db");
        {
            std::unique_ptr<Database> first = Database::open(own);
            first->exec(createTableSql(Engine::SQLite, commandMarkTable()));
            first->exec("CREATE TABLE Probe (AcNo VARCHAR(6), Amt REAL)");
        }
        const QStringList files = {own.sqliteFile, own.sqliteFile + "-wal", deskFile};
        const QString saved = ts->path("at-the-kill");
        QDir().mkpath(saved);
        // The files as the kill leaves them, put back in place once the
        // program is gone.
        const auto keepAsKilled = [&] {
            for (const QString& f : files) {
                const QString copy = QDir(saved).filePath(QFileInfo(f).fileName());
                QFile::remove(copy);
                if (QFile::exists(f))
                    QFile::copy(f, copy);
            }
        };
        const auto putBack = [&] {
            for (const QString& f : files) {
                QFile::remove(f);
                QFile::remove(f + "-shm");
                QFile::copy(QDir(saved).filePath(QFileInfo(f).fileName()), f);
            }
        };
        struct Kill {
            const char* when;
            bool logWritten;
        };
        for (const Kill& kill : {Kill{"killed before the log was written", false}, Kill{"killed once it was", true}}) {
            SCOPED_TRACE(kill.when);
            const QString acNo = kill.logWritten ? "W" : "B";
            {
                SqliteFullDisk disk(QStringLiteral("-wal"), SqliteFullDisk::FailingSyncs{0});
                std::unique_ptr<Database> desk = Database::open(own);
                desk->keepWaitsIn(deskFile);
                sqlite3* handle = *static_cast<sqlite3* const*>(desk->connection().driver()->handle().constData());
                // Once the log is written: at each of its syncs in the
                // COMMIT, the last one after the commit's own frame.
                std::function<void()> atEachSync;
                atEachSync = [&] {
                    keepAsKilled();
                    disk.atNextSync(atEachSync);
                };
                if (kill.logWritten) {
                    disk.atNextSync(atEachSync);
                } else {
                    static std::function<void()> atCommit;
                    atCommit = keepAsKilled;
                    sqlite3_commit_hook(
                        handle, [](void*) { atCommit(); return 0; }, nullptr);
                }
                EXPECT_EQ(save(*desk, acNo, 42), QString());
                sqlite3_commit_hook(handle, nullptr, nullptr);
                disk.atNextSync({});
            }
            putBack();
            ASSERT_TRUE(fileHolds("EntryNo=42"));
            const auto told = toldAtStart(own);
            EXPECT_EQ(told.outcome, kill.logWritten ? Database::LostCommit::Outcome::Saved
                                                    : Database::LostCommit::Outcome::NotSaved);
            EXPECT_EQ(told.entryNo, 42);
            EXPECT_EQ(rows(*Database::open(own), acNo), kill.logWritten ? 1 : 0);
        }
    }

    // The desk's name in the marks: its own, kept; another desk's differs.
    const auto markedAs = [&](const QString& file) {
        ConnectionSettings cs = db.settings();
        std::unique_ptr<Database> desk = Database::open(cs);
        desk->keepWaitsIn(file);
        if (!desk->tableExists("CommandMark"))
            desk->exec(createTableSql(desk->engine(), commandMarkTable()));
        EXPECT_EQ(save(*desk, "N", 0), QString());
        return db.scalar("SELECT Desk FROM CommandMark WHERE Desk = ?", {desk->deskName()}).toString();
    };
    const QString first = markedAs(deskFile);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, QSysInfo::machineHostName());
    EXPECT_EQ(markedAs(deskFile), first);
    EXPECT_NE(markedAs(ts->path("Another desk.ini")), first);
}

// The embedded database's disk takes the log of a COMMIT and fails its sync:
// the commit may be in the log, where the next open after a crash finds it.
// The desk never says "nothing of it was saved" while a crash would still
// find the entry: it says that it does not know yet, opens the database
// again and asks for the mark; what it then tells is what an open after a
// crash (a copy of the files as they stand) would find, and the entry saved
// again is in the books once.
TEST_P(DatabaseTest, ADiskThatFailsAtCommitIsAnOutcomeNotKnownUntilTheDatabaseShowsIt)
{
    if (GetParam() == Engine::PostgreSQL)
        GTEST_SKIP() << "the server's own disk is the server's";
    Database& db = ts->db();
    db.exec(createTableSql(db.engine(), commandMarkTable()));
    const QString file = db.settings().sqliteFile;
    // What an open after the program was killed now would find.
    const auto afterACrash = [&](const QString& acNo) {
        const QString copy = ts->path(QStringLiteral("crash-%1.db").arg(acNo));
        for (const QString& end : {QString(), QStringLiteral("-wal")}) {
            QFile::remove(copy + end);
            if (QFile::exists(file + end))
                EXPECT_TRUE(QFile::copy(file + end, copy + end));
        }
        ConnectionSettings cs;
        cs.sqliteFile = copy;
        return Database::open(cs)->scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = ?", {acNo}).toInt();
    };
    const auto save = [](Database& desk, const QString& acNo, qint64 no) -> QString {
        try {
            Transaction t(desk);
            desk.exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, 1)", {acNo});
            desk.noteEntryNumber(no);
            t.commit();
        } catch (const DbError& e) {
            return e.description();
        }
        return QString();
    };
    struct Case {
        const char* what;
        int failingSyncs;
    };
    for (const Case& c : {Case{"the disk fails once", 1}, Case{"the disk fails a while", 3}}) {
        SCOPED_TRACE(c.what);
        const QString acNo = QString::number(c.failingSyncs);
        std::unique_ptr<SqliteFullDisk> failing =
            std::make_unique<SqliteFullDisk>(QStringLiteral("-wal"), SqliteFullDisk::FailingSyncs{c.failingSyncs});
        std::unique_ptr<Database> desk = Database::open(db.settings());
        const QString words = save(*desk, acNo, 31);
        EXPECT_FALSE(words.isEmpty());
        EXPECT_FALSE(words.contains("The database refused the command")) << words.toStdString();
        if (words.contains("nothing of it was saved")) {
            EXPECT_TRUE(words.contains("The disk failed as the entry was being saved")) << words.toStdString();
            EXPECT_FALSE(desk->lostCommit().has_value());
        } else {
            EXPECT_TRUE(words.contains("not yet known whether the entry was saved")) << words.toStdString();
            ASSERT_TRUE(desk->lostCommit().has_value());
            EXPECT_TRUE(desk->lostCommit()->diskFailed);
            // Asked again while the disk still fails: still not known.
            desk->findOutLostCommit();
            EXPECT_EQ(desk->lostCommit()->outcome, Database::LostCommit::Outcome::Unknown);
            failing.reset();
            desk->findOutLostCommit();
            const auto told = desk->takeLostCommit();
            ASSERT_TRUE(told.has_value());
            EXPECT_EQ(told->outcome, Database::LostCommit::Outcome::NotSaved);
            EXPECT_EQ(told->entryNo, 31);
        }
        // Told not saved: no open after a crash finds it, and saved again it
        // is in the books once.
        EXPECT_EQ(afterACrash(acNo), 0);
        failing.reset();
        EXPECT_EQ(save(*desk, acNo, 31), QString());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = ?", {acNo}).toInt(), 1);
        EXPECT_EQ(afterACrash(acNo), 1);
    }
}

// The answer to a COMMIT lost on its way back: the desk cannot know whether
// the server made the transaction stand, and asks it for the
// transaction's mark before anything else once it has a connection again.
TEST_P(DatabaseTest, ACommitWhoseAnswerIsLostIsAskedForAndNeverTakenForNotSaved)
{
    if (GetParam() == Engine::SQLite)
        GTEST_SKIP() << "the embedded database has no connection to lose";
    Database& db = ts->db();
    db.exec(createTableSql(db.engine(), commandMarkTable()));
    // A key checked only at COMMIT: the server refuses the second 'D' then.
    db.exec("CREATE TABLE Once (AcNo VARCHAR(6) UNIQUE DEFERRABLE INITIALLY DEFERRED)");
    ServerProxy proxy(db.settings().host, db.settings().port);
    std::unique_ptr<Database> desk = Database::open(through(proxy));
    const auto rows = [&](const QString& acNo) {
        return db.scalar("SELECT COUNT(*) FROM Probe WHERE AcNo = ?", {acNo}).toInt();
    };
    // Saves entry `no` on account `acNo`; the words of a failure, empty
    // when none.
    const auto save = [&](const QString& acNo, qint64 no, bool refusedAtCommit = false) -> std::optional<DbUnavailable> {
        try {
            Transaction t(*desk);
            desk->exec("INSERT INTO Probe (AcNo, Amt) VALUES (?, 1)", {acNo});
            desk->exec("INSERT INTO Once (AcNo) VALUES (?)", {refusedAtCommit ? QStringLiteral("D") : acNo});
            desk->noteEntryNumber(no);
            t.commit();
        } catch (const DbUnavailable& e) {
            return e;
        }
        return std::nullopt;
    };
    const auto neverNothingSaved = [](const DbUnavailable& e) {
        EXPECT_FALSE(e.description().contains("nothing of it was saved")) << e.description().toStdString();
    };

    // The server can be reached again at once: the commit returns as the
    // server shows it, saved (and told), with the entry in the books once.
    proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer);
    EXPECT_FALSE(save("A", 11).has_value());
    EXPECT_TRUE(proxy.commitMet());
    EXPECT_EQ(rows("A"), 1);
    const QList<Database::LostCommit> savedThrough = desk->takeSavedThroughLoss();
    ASSERT_EQ(savedThrough.size(), 1);
    EXPECT_EQ(savedThrough.first().entryNo, 11);
    EXPECT_FALSE(desk->lostCommit().has_value());

    // Refused by the server at its COMMIT, the answer lost: the server
    // shows nothing saved, and says so.
    EXPECT_FALSE(save("D", 0).has_value());
    proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer);
    const auto refused = save("B", 12, true);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->why(), DbUnavailable::Why::ConnectionLost);
    EXPECT_TRUE(refused->description().contains("the server shows that nothing of it was saved"))
        << refused->description().toStdString();
    EXPECT_EQ(rows("B"), 0);
    EXPECT_TRUE(desk->takeSavedThroughLoss().isEmpty());

    // The answer came and then the connection went: saved, and the next
    // statement meets the lost connection as any other.
    proxy.atNextCommit(ServerProxy::AtCommit::CutAfterAnswer);
    EXPECT_FALSE(save("C", 13).has_value());
    EXPECT_TRUE(proxy.commitMet());
    EXPECT_EQ(rows("C"), 1);
    EXPECT_THROW(desk->scalar("SELECT 1"), DbUnavailable);
    EXPECT_TRUE(desk->takeUpAgain());

    // The server away after the COMMIT: not known, in words that say so,
    // until the server is back and shows the mark.
    proxy.atNextCommit(ServerProxy::AtCommit::DropAnswer, true);
    const auto unknown = save("E", 14);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->why(), DbUnavailable::Why::SaveUnknown);
    EXPECT_TRUE(unknown->description().contains("not yet known whether the entry was saved"))
        << unknown->description().toStdString();
    neverNothingSaved(*unknown);
    ASSERT_TRUE(desk->lostCommit().has_value());
    EXPECT_EQ(desk->lostCommit()->outcome, Database::LostCommit::Outcome::Unknown);
    EXPECT_FALSE(desk->takeUpAgain());
    try {
        desk->scalar("SELECT 1");
        ADD_FAILURE() << "a statement ran with the server away";
    } catch (const DbUnavailable& e) {
        EXPECT_EQ(e.why(), DbUnavailable::Why::SaveUnknown);
        neverNothingSaved(e);
    }
    proxy.back();
    EXPECT_TRUE(desk->takeUpAgain());
    const auto told = desk->takeLostCommit();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->outcome, Database::LostCommit::Outcome::Saved);
    EXPECT_EQ(told->entryNo, 14);
    EXPECT_FALSE(desk->lostCommit().has_value());
    EXPECT_EQ(rows("E"), 1);
    // The marks stay few: the last one answered and the one asked for go.
    EXPECT_FALSE(save("F", 15).has_value());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CommandMark").toInt(), 1);
}

KOVIRA_INSTANTIATE_ENGINES(DatabaseTest);

// The login names only the session settings its server knows, so that no
// server refuses it, whatever the language of the server's words: those of
// later servers from the version that has them on, and every name the test
// server's version is given is one that server knows.
TEST(DatabaseLogin, NamesOnlyTheSettingsItsServerKnows)
{
    struct Case {
        int version;
        bool idleSession, transaction, restrictKinds;
    };
    for (const Case& c : {Case{90600, false, false, false}, Case{120019, false, false, false},
                          Case{120020, false, false, true}, Case{130000, false, false, false},
                          Case{140000, true, false, false}, Case{150007, true, false, false},
                          Case{150008, true, false, true}, Case{160003, true, false, false},
                          Case{160004, true, false, true}, Case{170000, true, true, true},
                          Case{180001, true, true, true}}) {
        const QStringList names = Database::loginSettingNames(c.version);
        EXPECT_EQ(names.contains("idle_session_timeout"), c.idleSession) << c.version;
        EXPECT_EQ(names.contains("transaction_timeout"), c.transaction) << c.version;
        EXPECT_EQ(names.contains("restrict_nonsystem_relation_kind"), c.restrictKinds) << c.version;
        EXPECT_EQ(names.contains("hash_mem_multiplier"), c.version >= 130000) << c.version;
        for (const char* everywhere : {"extra_float_digits", "DateStyle", "TimeZone", "lock_timeout",
                                       "default_transaction_read_only", "idle_in_transaction_session_timeout",
                                       "local_preload_libraries", "work_mem"})
            EXPECT_TRUE(names.contains(everywhere)) << c.version << " " << everywhere;
    }
    const std::optional<ConnectionSettings> pg = testPostgres();
    if (!pg)
        GTEST_SKIP() << "No PostgreSQL server is named by KOVIRA_TEST_PG";
    const std::unique_ptr<Database> db = Database::open(*pg);
    const int version = db->scalar("SELECT current_setting('server_version_num')::int").toInt();
    for (const QString& name : Database::loginSettingNames(version))
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM pg_settings WHERE lower(name) = lower(?)", {name}).toInt(), 1)
            << name.toStdString();
}

// A server whose slots are all taken (its max_connections, less those it
// keeps for its administrators) refuses every login in words of its own:
// the start says that the server's slots are taken by all its databases and
// logins together, and what an administrator keeps the logins' limits to.
TEST(DatabaseLogin, AServerWithNoSlotLeftIsToldAsSuch)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Every login, as the server answers it once its slots are taken: a
    // refusal of encryption, then the error.
    std::atomic<bool> done{false};
    std::thread server([&] {
        static const char fields[] = "SFATAL\0VFATAL\0C53300\0Mremaining connection slots are reserved for "
                                     "non-replication superuser connections\0";
        const QByteArray refusal(fields, sizeof fields);
        QByteArray message("E");
        const quint32 length = quint32(refusal.size() + 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            message += char((length >> shift) & 0xff);
        message += refusal;
        while (!done) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                continue;
            char packet[1024];
            for (;;) {
                const ssize_t got = ::read(client, packet, sizeof packet);
                if (got < 8)
                    break;
                // An SSL or GSS request: refused; the startup packet: the error.
                const quint32 code = (quint32(uchar(packet[4])) << 24) | (quint32(uchar(packet[5])) << 16)
                                     | (quint32(uchar(packet[6])) << 8) | quint32(uchar(packet[7]));
                if (code == 80877103 || code == 80877104) {
                    if (::write(client, "N", 1) != 1)
                        break;
                    continue;
                }
                if (::write(client, message.constData(), size_t(message.size())) < 0)
                    break;
                break;
            }
            ::close(client);
        }
    });
    ConnectionSettings settings;
    settings.engine = Engine::PostgreSQL;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = ntohs(address.sin_port);
    settings.database = QStringLiteral("society");
    settings.user = QStringLiteral("society_e");
    QString said;
    try {
        Database::open(settings);
    } catch (const DbError& e) {
        said = e.description();
    }
    done = true;
    server.join();
    ::close(listener);
    EXPECT_TRUE(said.contains("all its slots (max_connections") && said.contains("society_e")
                && said.contains("ALTER ROLE ... CONNECTION LIMIT n;") && said.contains("remaining connection slots"))
        << said.toStdString();
}

} // namespace
