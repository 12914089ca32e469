#include "admin/DatabaseBackup.h"

#include "core/Session.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace kovira {

namespace {

// Replaces `target` with `source` in one step (a reader never finds the
// target missing or half written).
void putInPlace(const QString& source, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(source.toStdString()), std::filesystem::path(target.toStdString()),
                            ec);
    if (ec)
        throw KoviraError(QStringLiteral("The backup could not be put in place as %1: %2")
                              .arg(target, QString::fromLocal8Bit(ec.message().c_str())));
}

void removePartial(const QString& file)
{
    if (QFileInfo(file).isFile())
        QFile::remove(file);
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

void dumpPostgres(const ConnectionSettings& c, const QString& file)
{
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                     QStringLiteral("--host=") + c.host, QStringLiteral("--port=") + QString::number(c.port),
                     QStringLiteral("--username=") + c.user, QStringLiteral("--no-password")};
    if (!c.schema.isEmpty())
        args << QStringLiteral("--schema=") + c.schema;
    args << QStringLiteral("--dbname=") + c.database;
    runTool(QStringLiteral("pg_dump"), args, c);
    // The dump reads back: its table of contents lists the society's tables.
    const QString contents = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, c);
    if (!contents.contains(QLatin1String("TABLE DATA"), Qt::CaseInsensitive))
        throw KoviraError(QStringLiteral("The dump does not read back as a backup of the database."));
}

void copySettingsFile(const QString& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".part");
    removePartial(partial);
    if (!QFile::copy(source, partial))
        throw KoviraError(QStringLiteral("The settings file %1 could not be copied to %2.").arg(source, target));
    putInPlace(partial, target);
}

} // namespace

QStringList BackupSettingsFiles()
{
    return {QStringLiteral("CamSet.ini"),      QStringLiteral("Cust_Rept_INI.ini"), QStringLiteral("Lenguage.ini"),
            QStringLiteral("Rept_INIEng.ini"), QStringLiteral("Rept_INIGuj.ini"),   QStringLiteral("Vasulat.ini")};
}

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

    BackupDone done;
    done.file = QDir(dir).filePath(fileName);
    const QString partial = done.file + QStringLiteral(".part");
    Database& db = session.db();
    try {
        removePartial(partial);
        if (db.engine() == Engine::SQLite) {
            db.backupTo(partial);
            checkSqliteCopy(db, partial);
        } else {
            dumpPostgres(db.settings(), partial);
        }
    } catch (...) {
        removePartial(partial);
        throw;
    }
    putInPlace(partial, done.file);

    for (const QString& file : BackupSettingsFiles()) {
        const QString source = session.settingsPath(file);
        if (!QFileInfo(source).isFile())
            continue;
        const QString target = QDir(dir).filePath(QFileInfo(source).fileName());
        copySettingsFile(source, target);
        done.settings << target;
    }
    done.settings << writeSocietySettingsFiles(session, dir);
    return done;
}

} // namespace kovira
