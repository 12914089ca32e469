// Every start brings the schema up to date, but a database whose schema
// stands as this version defines it is only read: a start then waits for no
// other desk. Only an upgrade writes, and when another desk's write holds the
// database it says so in words and changes nothing.

#include "ledger/InterestPeriods.h"
#include "platform/db/StoredDate.h"
#include "shell/DatabaseSchema.h"
#include "shell/DefaultSettings.h"
#include "support/TestSession.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace kovira::test {

namespace {

class SchemaAtStart : public EngineTest {};

int indexes(Database& db)
{
    return db.engine() == Engine::SQLite
               ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'")).toInt()
               : db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema()")).toInt();
}

} // namespace

TEST_P(SchemaAtStart, ACurrentSchemaIsOnlyReadAndAnOlderOneIsUpgraded)
{
    Database& db = ts->db();
    EXPECT_TRUE(schemaIsCurrent(db));
    // The start again: nothing to do, and the database stands as it was.
    const int before = indexes(db);
    startInTurn(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before);

    // A database of an earlier version lacks an index: not current, and the
    // start makes it.
    db.exec(QStringLiteral("DROP INDEX ixTranMastDate"));
    EXPECT_FALSE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before - 1);
    startInTurn(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before);

    // Nor has it the marks of the saves: the start makes the table, and
    // the next save on the connection carries its mark.
    db.exec(QStringLiteral("DROP TABLE CommandMark"));
    EXPECT_FALSE(schemaIsCurrent(db));
    startInTurn(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    {
        Transaction t(db);
        db.exec(QStringLiteral("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')"));
        t.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CommandMark")).toInt(), 1);
}

// A database of an earlier version kept the days its loan receipts charged
// apart, in LoanIntPeriod: its first start brings each loan's periods into
// the record of interest days as one period of the days they and its date
// covered, with the interest they charged (so the loan's dues stay what
// they were), and the table goes.
TEST_P(SchemaAtStart, TheDaysLoanReceiptsChargedComeIntoTheRecordOfInterestDays)
{
    Database& db = ts->db();
    db.exec(QStringLiteral("CREATE TABLE LoanIntPeriod (Rec_SrNo DOUBLE PRECISION, Lno VARCHAR(6), FromDate DATE, "
                           "UpToDate DATE, Interest DOUBLE PRECISION)"));
    const QDate mar31(2024, 3, 31), apr14(2024, 4, 14), may14(2024, 5, 14), may31(2024, 5, 31);
    // L00001: two receipts, then a run to 31 May; L00002: one receipt.
    for (const auto& [lno, last] : {std::pair{"L00001", may31}, std::pair{"L00002", apr14}})
        db.exec(QStringLiteral("INSERT INTO LoanMast (Lno, SecDate, LastIntDate) VALUES (?, ?, ?)"),
                {QString::fromLatin1(lno), mar31.addDays(1), last});
    const struct {
        double serial;
        const char* lno;
        QDate from, upto;
        double interest;
    } periods[] = {{1, "L00001", QDate(2024, 4, 1), QDate(2024, 4, 30), 360},
                   {2, "L00001", QDate(2024, 5, 1), may14, 168},
                   {3, "L00002", QDate(2024, 4, 1), apr14, 100}};
    for (const auto& p : periods)
        db.exec(QStringLiteral("INSERT INTO LoanIntPeriod VALUES (?, ?, ?, ?, ?)"),
                {p.serial, QString::fromLatin1(p.lno), dateParam(p.from), dateParam(p.upto), p.interest});
    EXPECT_FALSE(schemaIsCurrent(db));
    startInTurn(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    EXPECT_FALSE(db.tableExists(QStringLiteral("LoanIntPeriod")));
    QStringList record;
    QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, FromDate, UpToDate, Interest, WrittenBy FROM InterestPeriod "
                                          "ORDER BY AcNo"));
    while (q.next())
        record << QStringLiteral("%1 %2-%3 %4 %5")
                      .arg(q.value(0).toString(), storedDate(q.value(1)).toString("dd/MM"),
                           storedDate(q.value(2)).toString("dd/MM"))
                      .arg(q.value(3).toDouble())
                      .arg(q.value(4).toString());
    EXPECT_EQ(record.join("; ").toStdString(), "L00001 01/04-31/05 528 OPEN; L00002 01/04-14/04 100 OPEN");
    EXPECT_EQ(storedDate(db.scalar(QStringLiteral("SELECT LastIntDate FROM LoanMast WHERE Lno = 'L00001'"))), may31);
    EXPECT_EQ(ChargedByReceipts(db, QStringLiteral("L00001")), 528);
}

KOVIRA_INSTANTIATE_ENGINES(SchemaAtStart);

// On the embedded database another desk's write holds the whole file: a
// start that has nothing to upgrade goes on beside it, one that has waits
// for it and, past the wait, says why in words, having changed nothing.
TEST(SchemaAtStartBesideAWrite, NothingToUpgradeGoesOnAndAnUpgradeSaysAnotherDeskIsWorking)
{
    TestSession ts;
    prepareSocietySettings(ts.session);
    auto desk = ts.openAnother();
    auto* handle = *static_cast<sqlite3* const*>(ts.db().connection().driver()->handle().constData());
    // The test's own wait is short.
    sqlite3_busy_timeout(handle, 200);
    const auto longWrite = [&] {
        auto t = std::make_unique<Transaction>(*desk);
        desk->exec(QStringLiteral("UPDATE SocietySettings SET KeyValue = KeyValue WHERE 1 = 0"));
        return t;
    };
    {
        const auto held = longWrite();
        EXPECT_NO_THROW(startInTurn(ts.db()));
        EXPECT_NO_THROW(prepareSocietySettings(ts.session));
    }

    ts.db().exec(QStringLiteral("DROP INDEX ixTranMastDate"));
    {
        const auto held = longWrite();
        try {
            startInTurn(ts.db());
            ADD_FAILURE() << "the upgrade went on beside another desk's write";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("another desk is working on the database")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String("Try again"))) << e.description().toStdString();
        }
        EXPECT_FALSE(schemaIsCurrent(ts.db()));
    }
    startInTurn(ts.db());
    EXPECT_TRUE(schemaIsCurrent(ts.db()));
}

} // namespace kovira::test
