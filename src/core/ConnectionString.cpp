#include "core/ConnectionString.h"

#include "platform/Errors.h"
#include "core/clsINI.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace kovira {

namespace {

const QString kSection = QStringLiteral("DataString");

QHash<QString, QString> splitPairs(const QString& text)
{
    QHash<QString, QString> pairs;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        pairs.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1).trimmed());
    }
    return pairs;
}

} // namespace

QString databaseFileRefusal(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(file);
    // The files beside a database are named after it; they are never a
    // database themselves, and opening one as a database is never tried.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (!file.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString database = file.left(file.size() - suffix.size());
        for (const OwnFiles::File& companion : OwnFiles::databaseFiles(database))
            if (companion.path.endsWith(suffix, Qt::CaseInsensitive))
                return QStringLiteral("%1 is %2: SQLite keeps it beside the database, and it is no database "
                                      "itself. Choose the database file %3.")
                    .arg(shown, companion.what, QDir::toNativeSeparators(database));
    }
    const QFileInfo info(file);
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return QStringLiteral("%1 is not a file: choose the database file.").arg(shown);
    // Opened on a connection of its own, its catalogue read: only a
    // database the program can read is taken.
    try {
        ConnectionSettings cs;
        cs.engine = Engine::SQLite;
        cs.sqliteFile = file;
        Database::open(cs)->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const KoviraError& e) {
        // The words of the failure name the file.
        return e.description();
    }
    return QString();
}

QString defaultDatabaseFileName()
{
    return QStringLiteral("Kovira.db");
}

DataSourceKeys readDataSourceKeys(const clsINI& ini)
{
    DataSourceKeys k;
    k.DataString = ini.GetValue(kSection, QStringLiteral("DataString"));
    k.DataSource = ini.GetValue(kSection, QStringLiteral("DataSource"));
    k.DataBaseName = ini.GetValue(kSection, QStringLiteral("DataBaseName"));
    return k;
}

void writeDataSourceKeys(const clsINI& ini, const DataSourceKeys& keys)
{
    ini.WriteValue(kSection, QStringLiteral("DataSource"), keys.DataSource);
    ini.WriteValue(kSection, QStringLiteral("DataString"), keys.DataString);
    ini.WriteValue(kSection, QStringLiteral("DataBaseName"), keys.DataBaseName);
}

QString buildConnectionString(const QString& dataString, const QString& dbName, const QString& dataSource)
{
    QString s = dataString + dbName;
    if (!dataSource.isEmpty())
        s += QStringLiteral(";Data Source=") + dataSource;
    return s;
}

QString dataStringPrefix(Engine engine, int port, const QString& user, const QString& schema)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("Provider=QSQLITE;Initial Catalog=");
    QString s = QStringLiteral("Provider=QPSQL;Port=%1;").arg(port);
    if (!user.isEmpty())
        s += QStringLiteral("User ID=%1;").arg(user);
    if (!schema.isEmpty())
        s += QStringLiteral("Schema=%1;").arg(schema);
    return s + QStringLiteral("Initial Catalog=");
}

ConnectionSettings parseConnectionString(const QString& connectionString, const QString& dataFolder)
{
    const QHash<QString, QString> pairs = splitPairs(connectionString);
    const QString provider = pairs.value(QStringLiteral("provider")).toUpper();
    const QString catalog = pairs.value(QStringLiteral("initial catalog"));
    ConnectionSettings cs;
    if (provider.isEmpty() || provider == QLatin1String("QSQLITE") || provider == QLatin1String("SQLITE")) {
        cs.engine = Engine::SQLite;
        // An empty name would give a database in memory, lost at the end of
        // the run: the file of the data folder stands in for it.
        const QString file = catalog.isEmpty() ? defaultDatabaseFileName() : catalog;
        cs.sqliteFile = QDir::cleanPath(QDir(dataFolder).absoluteFilePath(file));
        return cs;
    }
    if (provider == QLatin1String("QPSQL") || provider == QLatin1String("POSTGRESQL")) {
        cs.engine = Engine::PostgreSQL;
        cs.host = pairs.value(QStringLiteral("data source"));
        const QString port = pairs.value(QStringLiteral("port"));
        if (!port.isEmpty()) {
            bool ok = false;
            cs.port = port.toInt(&ok);
            if (!ok || cs.port <= 0 || cs.port > 65535)
                throw KoviraError(QStringLiteral("The port \"%1\" in the data source settings is not a port number").arg(port));
        }
        cs.user = pairs.value(QStringLiteral("user id"));
        cs.schema = pairs.value(QStringLiteral("schema"));
        cs.database = catalog;
        if (cs.database.isEmpty())
            throw KoviraError(QStringLiteral("The data source settings name no database"));
        return cs;
    }
    throw KoviraError(QStringLiteral("The data source settings name the provider \"%1\", which this program does not know")
                          .arg(pairs.value(QStringLiteral("provider"))));
}

bool recordSchema(const clsINI& ini, const QString& schema)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(schema).hasMatch())
        return false;
    DataSourceKeys k = readDataSourceKeys(ini);
    if (!splitPairs(k.DataString).value(QStringLiteral("schema")).isEmpty())
        return false;
    // The database's name completes the string: the schema goes before it.
    const QString catalog = QStringLiteral("Initial Catalog=");
    if (!k.DataString.endsWith(catalog, Qt::CaseInsensitive))
        return false;
    k.DataString.insert(k.DataString.size() - catalog.size(), QStringLiteral("Schema=%1;").arg(schema));
    ini.WriteValue(kSection, QStringLiteral("DataString"), k.DataString);
    return true;
}

ConnectionSettings connectionFromSettings(const clsINI& ini, const QString& dbName, const QString& dataFolder)
{
    const DataSourceKeys k = readDataSourceKeys(ini);
    return parseConnectionString(buildConnectionString(k.DataString, dbName, k.DataSource), dataFolder);
}

} // namespace kovira
