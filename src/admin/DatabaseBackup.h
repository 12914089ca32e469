#pragma once
// The backup of the society's database into a folder, with the settings
// files beside it, so that one folder holds what it takes to set the
// installation up again: SQLite through its online backup, PostgreSQL
// through pg_dump (its custom format, read back with pg_restore).
//
// The copy and the settings files are written under temporary names beside
// their own (WholeFile), the copy opened and checked, and only then do they
// take their names, together: a backup that fails leaves an earlier backup
// of that name, and the settings files beside it, as they were.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// The name proposed for a backup: the database's name, the day and the time
// ("Society18122026_0645"), so that two backups of a day keep their own files.
QString DefaultBackupName(const QString& dbName, const QDateTime& at);

struct BackupDone {
    QString file;           // the database copy
    QStringList settings;   // the settings files written beside it
};

// Makes the backup into `folder` under `name` (a file name, no folder),
// with the desk's settings files (deskSettingsFiles) copied beside it and
// the society's (Policy.ini, CompInfo.ini) written out of the database.
// Throws KoviraError, saying why, when the folder or the name will not do,
// the copy fails or does not open and check; an earlier file of the name
// then stays as it was. Refused before anything is written: a file to be
// written that is one of the society's own files (ownFileRefusal: the
// database and its companions, the desk's settings files of the data
// folder), and a name already given to a file that is not a backup.
BackupDone BackupDatabase(Session& session, const QString& folder, const QString& name);

} // namespace kovira
