// Every start brings the schema up to date, but a database whose schema
// stands as this version defines it is only read: a start then waits for no
// other desk. Only an upgrade writes, and when another desk's write holds the
// database it says so in words and changes nothing.

#include "shell/DatabaseSchema.h"
#include "shell/DefaultSettings.h"
#include "support/TestSession.h"

#include <QSqlDriver>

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
    ensureSchema(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before);

    // A database of an earlier version lacks an index: not current, and the
    // start makes it.
    db.exec(QStringLiteral("DROP INDEX ixTranMastDate"));
    EXPECT_FALSE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before - 1);
    ensureSchema(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    EXPECT_EQ(indexes(db), before);

    // Nor has it the marks of the saves: the start makes the table, and
    // the next save on the connection carries its mark.
    db.exec(QStringLiteral("DROP TABLE CommandMark"));
    EXPECT_FALSE(schemaIsCurrent(db));
    ensureSchema(db);
    EXPECT_TRUE(schemaIsCurrent(db));
    {
        Transaction t(db);
        db.exec(QStringLiteral("INSERT INTO MMMember (Mno, Name) VALUES ('000001', 'Ramesh')"));
        t.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CommandMark")).toInt(), 1);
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
        EXPECT_NO_THROW(ensureSchema(ts.db()));
        EXPECT_NO_THROW(prepareSocietySettings(ts.session));
    }

    ts.db().exec(QStringLiteral("DROP INDEX ixTranMastDate"));
    {
        const auto held = longWrite();
        try {
            ensureSchema(ts.db());
            ADD_FAILURE() << "the upgrade went on beside another desk's write";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("another desk is working on the database")))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String("Try again"))) << e.description().toStdString();
        }
        EXPECT_FALSE(schemaIsCurrent(ts.db()));
    }
    ensureSchema(ts.db());
    EXPECT_TRUE(schemaIsCurrent(ts.db()));
}

} // namespace kovira::test
