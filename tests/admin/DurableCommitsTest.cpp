// What the program reports as saved is on the disk: every connection it opens
// to the embedded database syncs the log at each commit (synchronous FULL
// or more), so a power cut takes back no entry the screen said was saved.

#include "admin/DatabaseBackup.h"
#include "registers/StoredQueries.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QDir>
#include <QTemporaryDir>

namespace kovira::test {

namespace {

int synchronousOf(Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA synchronous")).toInt();
}

} // namespace

TEST(DurableCommits, EveryConnectionToTheEmbeddedDatabaseSyncsEachCommit)
{
    TestSession ts;
    postRow(ts.db(), QStringLiteral("SAVE"), QStringLiteral("S1"), QDate(2024, 6, 15), 100, 0);
    // The desk's own connection, as it is after a stored query ran.
    EXPECT_GE(synchronousOf(ts.db()), 2);
    RunStoredQuery(ts.db(), QStringLiteral("SELECT COUNT(*) FROM TranMast"));
    EXPECT_GE(synchronousOf(ts.db()), 2);
    // A second desk's.
    auto desk = ts.openAnother();
    EXPECT_GE(synchronousOf(*desk), 2);
    // The backup's: the copy it checks is opened as any database is, and a
    // backup opened again (to restore from it) as well.
    QTemporaryDir folder;
    const BackupDone done = BackupDatabase(*ts, folder.path(), QStringLiteral("Society"));
    ConnectionSettings copy;
    copy.sqliteFile = done.file;
    auto restored = Database::open(copy);
    EXPECT_GE(synchronousOf(*restored), 2);
    EXPECT_EQ(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toInt(), 1);
}

} // namespace kovira::test
