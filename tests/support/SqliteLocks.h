#pragma once
// Whether this process still holds SQLite's locks on a database it has open,
// as another process sees them: the shared lock on the database file and the
// one on its -shm file that every connection in write-ahead-log mode keeps
// while it is open. A process that lost them lets another program take the
// database for its own, checkpoint it and delete the log still written to.

#include <QString>
#include <QStringList>

namespace kovira::test {

// The locks missing, in words; empty when both are held. The database must be
// open in write-ahead-log mode by this process, and no other process may hold
// locks on it (a test's own database).
QStringList missingSqliteLocks(const QString& databaseFile);

} // namespace kovira::test
