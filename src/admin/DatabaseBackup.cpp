#include "admin/DatabaseBackup.h"

#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>


namespace kovira {

namespace {

// The mark a SQLite backup carries in its header (the application id), by
// which a later backup of the same name knows the file it replaces for a
// backup, and never takes another database for one.
constexpr qint32 kBackupMark = 0x4B764261;

// Whether the file is a backup the program made: a SQLite copy with the
// backup's mark, or a PostgreSQL dump in pg_dump's custom format.
bool isBackup(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(100);
    if (head.startsWith("PGDMP"))
        return true;
    if (head.size() < 72 || !head.startsWith(QByteArray("SQLite format 3", 16)))
        return false;
    const auto byte = [&](int i) { return quint32(quint8(head.at(i))); };
    return qint32(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71)) == kBackupMark;
}

// The backup takes the place of a file of its name only when that file is
// an earlier backup: any other file (a report, another society's database)
// stays, and the clerk is told.
void refuseUnlessBackup(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir() || !isBackup(file))
        throw KoviraError(QStringLiteral("%1 is not a backup of the society's data: the backup does not replace it. "
                                         "Choose another name.")
                              .arg(QDir::toNativeSeparators(file)));
}

// The copy opens as a database, passes the engine's own check, and holds
// the tables the society's database holds.
void checkSqliteCopy(Database& source, const QString& file)
{
    ConnectionSettings settings;
    settings.engine = Engine::SQLite;
    settings.sqliteFile = file;
    std::unique_ptr<Database> copy = Database::open(settings);
    const QString check = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (check != QLatin1String("ok"))
        throw KoviraError(QStringLiteral("The copy does not pass the database's check: %1").arg(check));
    const QString tables = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    if (copy->scalar(tables).toInt() != source.scalar(tables).toInt())
        throw KoviraError(QStringLiteral("The copy does not hold every table of the database."));
    // Marked as a backup, and left whole in its one file (no log beside it).
    copy->exec(QStringLiteral("PRAGMA application_id = %1").arg(kBackupMark));
    copy->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
}

QString postgresTool(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                                           QDir::Name | QDir::Reversed);
        for (const QString& v : versions) {
            const QString candidate = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
            if (QFileInfo(candidate).isExecutable())
                return candidate;
        }
        throw KoviraError(QStringLiteral("The PostgreSQL tool %1 is not installed on this computer.").arg(name));
    }
    return path;
}

// Runs a PostgreSQL tool with the connection's password in its environment
// (never on its command line); throws with what it said when it fails.
QString runTool(const QString& tool, const QStringList& arguments, const ConnectionSettings& c)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!c.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), c.password);
    p.setProcessEnvironment(env);
    p.start(postgresTool(tool), arguments);
    if (!p.waitForStarted(30000))
        throw KoviraError(QStringLiteral("%1 could not be started.").arg(tool));
    p.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw KoviraError(QStringLiteral("%1 failed: %2").arg(tool, said.isEmpty() ? QStringLiteral("no reason given") : said));
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void dumpPostgres(const ConnectionSettings& c, const QString& schema, const QString& file)
{
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                     QStringLiteral("--host=") + c.host, QStringLiteral("--port=") + QString::number(c.port),
                     QStringLiteral("--username=") + c.user, QStringLiteral("--no-password")};
    // The society's schema is the one the session took at its start, named
    // in the settings or not: never the whole database, which holds other
    // societies' schemas.
    if (schema.isEmpty())
        throw KoviraError(QStringLiteral("The session has no schema of its own: the society's tables cannot be "
                                         "written out."));
    args << QStringLiteral("--schema=") + schema;
    args << QStringLiteral("--dbname=") + c.database;
    runTool(QStringLiteral("pg_dump"), args, c);
    // The dump reads back: its table of contents lists the society's tables.
    const QString contents = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, c);
    if (!contents.contains(QLatin1String("TABLE DATA"), Qt::CaseInsensitive))
        throw KoviraError(QStringLiteral("The dump does not read back as a backup of the database."));
}

// The desk's settings file as it stands, for its copy beside the backup.
QByteArray settingsFileBytes(const QString& source)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        throw KoviraError(QStringLiteral("The settings file %1 could not be read for its copy beside the backup: %2")
                              .arg(QDir::toNativeSeparators(source), f.errorString()));
    return f.readAll();
}

} // namespace

QString DefaultBackupName(const QString& dbName, const QDateTime& at)
{
    const QString base = dbName.trimmed().isEmpty() ? QStringLiteral("Kovira") : dbName.trimmed();
    return base + at.toString(QStringLiteral("ddMMyyyy_HHmm"));
}

BackupDone BackupDatabase(Session& session, const QString& folder, const QString& name)
{
    const QString dir = folder.trimmed();
    if (dir.isEmpty())
        throw KoviraError(QStringLiteral("Choose the folder the backup goes to first (Set Path)."));
    if (!QFileInfo(dir).isDir())
        throw KoviraError(QStringLiteral("The backup folder %1 does not exist.").arg(dir));
    const QString fileName = name.trimmed();
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        throw KoviraError(QStringLiteral("Type the backup's name as a file name, without a folder."));

    // The settings files written beside the copy would take its place.
    for (const QStringList& names : {deskSettingsFiles(), societySettingsFiles()})
        for (const QString& settings : names)
            if (fileName.compare(settings, Qt::CaseInsensitive) == 0)
                throw KoviraError(QStringLiteral("The backup cannot be named %1: the settings file of that name is "
                                                 "written beside it. Choose another name.")
                                      .arg(fileName));

    // The data folder holds the desk's own files, which the settings files
    // written beside the backup would replace.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    for (const QString& own : {session.DataFolder, QFileInfo(session.settingsPath(QStringLiteral("Lenguage.ini"))).absolutePath()})
        if (!own.isEmpty() && QFileInfo(own).canonicalFilePath() == canonical)
            throw KoviraError(QStringLiteral("The backup %1 cannot go into the data folder %2, which holds the "
                                             "program's own files: the settings files written beside the backup would "
                                             "replace them. Choose another folder (Set Path).")
                                  .arg(QDir::toNativeSeparators(QDir(dir).filePath(fileName)),
                                       QDir::toNativeSeparators(dir)));

    BackupDone done;
    done.file = QDir(dir).filePath(fileName);
    // Every file the backup writes is looked at before any is written: none
    // may be one of the society's own files (the backup in the data folder
    // itself would write over the desk's settings files), and the copy
    // replaces only an earlier backup. Each is written beside its name, and
    // they take their names together once every one is whole: a backup that
    // fails leaves an earlier one of its name, and the settings files beside
    // it, as they were.
    WholeFiles files;
    WholeFile& copy = files.add(done.file, QStringLiteral("The backup"));
    QList<QPair<QString, WholeFile*>> settingsCopies;  // source, its copy
    for (const QString& file : deskSettingsFiles()) {
        const QString source = session.settingsPath(file);
        if (QFileInfo(source).isFile())
            settingsCopies.append({source, &files.add(QDir(dir).filePath(QFileInfo(source).fileName()),
                                                      QStringLiteral("The settings file"))});
    }
    const QStringList societyFiles = writeSocietySettingsFiles(session, dir, &files);
    refuseUnlessBackup(done.file);
    const bool earlier = QFileInfo::exists(done.file);

    try {
        Database& db = session.db();
        if (db.engine() == Engine::SQLite) {
            db.backupTo(copy);
            checkSqliteCopy(db, copy.temporaryPath());
        } else {
            dumpPostgres(db.settings(), db.ownSchema(), copy.temporaryPath());
        }
        for (const auto& [source, target] : settingsCopies) {
            target->device().write(settingsFileBytes(source));
            done.settings << target->path();
        }
        files.commit();
    } catch (const KoviraError& e) {
        // What became of the backup's name, unless the words say it.
        QString why = e.description();
        if (!why.contains(QLatin1String("kept as it was")) && !why.contains(QLatin1String("was made")))
            why += earlier ? QStringLiteral(" The earlier backup of this name is kept as it was.")
                           : QStringLiteral(" No backup of this name was made.");
        throw KoviraError(why, e.number());
    }
    done.settings << societyFiles;
    return done;
}

} // namespace kovira
