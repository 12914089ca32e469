#pragma once
// The connection to the society's database, from Lenguage.ini section
// DataString: the prefix in DataString ("Provider=QSQLITE;Initial Catalog="
// or "Provider=QPSQL;Port=5432;User ID=clerk;Initial Catalog="), the database
// name DbName (DataBaseName) that completes it, and the server in DataSource.
//
// SQLite is the embedded default: the database is a file, named relative to
// the data folder unless the name is a full path. PostgreSQL takes the server
// from DataSource, the port, login and the society's schema ("Schema=") from
// the prefix; its password never stands in the settings: the client library
// takes it from PGPASSWORD or the user's password file (~/.pgpass).

#include "platform/db/Database.h"

#include <QString>

namespace kovira {

class clsINI;

struct DataSourceKeys {
    QString DataString;
    QString DataSource;
    QString DataBaseName;
};

// The file name of the embedded database in the data folder.
QString defaultDatabaseFileName();

DataSourceKeys readDataSourceKeys(const clsINI& lenguageIni);
void writeDataSourceKeys(const clsINI& lenguageIni, const DataSourceKeys& keys);

// DataString, then DbName, then ";Data Source=" and DataSource when that is
// not empty.
QString buildConnectionString(const QString& dataString, const QString& dbName, const QString& dataSource);

// The prefix that the data-source screen writes for an engine.
QString dataStringPrefix(Engine engine, int port = 5432, const QString& user = QString(),
                         const QString& schema = QString());

// The connection settings a connection string names. Throws KoviraError for
// a provider the program does not know or a PostgreSQL string without a
// database. A password in the string is never used.
ConnectionSettings parseConnectionString(const QString& connectionString, const QString& dataFolder);

// Why the file `path` cannot be the embedded database: it is one of the files
// SQLite keeps beside a database (its write-ahead log, shared memory or
// journal: "Kovira.db-wal"), or a file that is there and does not open as a
// database. Empty when it will do, a name of no file yet too (the database
// is made there at the next start).
QString databaseFileRefusal(const QString& path);

// PostgreSQL: writes the society's schema into DataString ("Schema=name;"
// before "Initial Catalog="), so that every later start of the desk works in
// the schema its first start took, whatever schemas are made later. Only a
// plain lower-case name, and only where DataString names none yet and ends
// with "Initial Catalog="; false when nothing was written.
bool recordSchema(const clsINI& lenguageIni, const QString& schema);

// The same from the session's settings: DataString, DbName and DataSource.
ConnectionSettings connectionFromSettings(const clsINI& lenguageIni, const QString& dbName, const QString& dataFolder);

} // namespace kovira
