// The embedded database copied whole while desks work on, through SQLite's
// online backup, into a file written beside its name (WholeFile).

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace kovira {

using namespace driver;

void Database::backupTo(const QString& file)
{
    WholeFile whole(file, QStringLiteral("The copy of the database"));
    backupTo(whole);
    whole.commit();
}

void Database::backupTo(WholeFile& file)
{
    const QString what = QStringLiteral("backup to %1").arg(file.path());
    sqlite3* source = m_settings.engine == Engine::SQLite ? sqliteConnection(m_db) : nullptr;
    if (!source)
        throw DbError(QStringLiteral("Only a SQLite database is copied through its online backup."), what);
    sqlite3* target = nullptr;
    const QByteArray path = file.temporaryPath().toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString failure;
    // The copy is on the disk when the backup says it is made.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup) {
            // In steps, so that a desk writing meanwhile is not held off long.
            do {
                rc = sqlite3_backup_step(backup, 256);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) {
                failure = QString::fromUtf8(sqlite3_errmsg(target));
                if (sqlite3_system_errno(target) == ENOSPC)
                    rc = SQLITE_FULL;
            }
        } else {
            failure = QString::fromUtf8(sqlite3_errmsg(target));
        }
    } else {
        failure = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QStringLiteral("the file cannot be made");
    }
    sqlite3_close(target);
    // The copy's own disk, not the society's database, has no room left.
    if ((rc & 0xff) == SQLITE_FULL)
        throw DbError(file.failureText(QStringLiteral("the disk of %1 is full. Free room on it, or choose a folder on "
                                                      "another disk; the society's database is as it was")
                                           .arg(QDir::toNativeSeparators(QFileInfo(file.path()).absolutePath()))),
                      what);
    if (!failure.isEmpty())
        throw DbError(file.failureText(QStringLiteral("the database could not be copied (%1)").arg(failure)), what);
}

} // namespace kovira
