// The connection to the society's database (see Database.h): opening it and
// its session, the statements run through the driver (kept prepared), the
// catalogue probes and the few things the two engines spell differently.
// The rest of the class is in the files beside it, each by its concern:
// DatabaseFailures.cpp (busy and lost words, taking a connection up again),
// DatabaseTransactions.cpp (transactions, savepoints, a COMMIT's outcome),
// CommandMarks.cpp (the marks of commits whose answer was lost),
// DirectStatements.cpp (statements run on the drivers' own connections, sent
// ahead, copied in), ReadOnlyRun.cpp (stored queries and typed statements),
// DatabaseBackup.cpp (the embedded database's online copy).

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/EngineNames.h"

#include "platform/db/BoundText.h"
#include "platform/db/SqliteFileLocks.h"
#include "platform/db/SqliteTempSpace.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace kovira {

using namespace driver;

namespace {

QAtomicInt g_connectionCounter;

// The desk's zone as the server reads a zone of its own spelling: the hours
// east of Greenwich, written as POSIX writes them (west positive), which every
// server knows whatever its list of zone names.
QString deskTimeZone()
{
    const int east = QDateTime::currentDateTime().offsetFromUtc();
    if (east == 0)
        return QStringLiteral("UTC");
    const int minutes = qAbs(east) / 60;
    const QString hhmm = QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10,
                                                                                                QLatin1Char('0'));
    return QStringLiteral("<%1%2>%3%4:%5")
        .arg(east > 0 ? QLatin1Char('+') : QLatin1Char('-'))
        .arg(hhmm, east > 0 ? QStringLiteral("-") : QStringLiteral("+"), hhmm.left(2), hhmm.mid(2));
}

QList<std::pair<QString, QString>> sessionSettings(const ConnectionSettings& settings, int serverVersion)
{
    // What the desk's reading and writing depend on, whatever the server,
    // the database's owner or a role's setting (ALTER DATABASE/ROLE ... SET)
    // gave: amounts read back whole (they travel as text), dates in ISO, text
    // literals as written, a transaction that writes and ends when the
    // program ends it, no statement cut short but by the wait for another
    // desk's locks, a commit on the disk before "saved". Every server from
    // 9.6 on knows each of them.
    QList<std::pair<QString, QString>> all{
        {QStringLiteral("extra_float_digits"), QStringLiteral("3")},
        {QStringLiteral("DateStyle"), QStringLiteral("ISO, MDY")},
        {QStringLiteral("IntervalStyle"), QStringLiteral("postgres")},
        {QStringLiteral("TimeZone"), deskTimeZone()},
        {QStringLiteral("client_encoding"), QStringLiteral("UTF8")},
        {QStringLiteral("lc_numeric"), QStringLiteral("C")},
        {QStringLiteral("lc_monetary"), QStringLiteral("C")},
        {QStringLiteral("lc_time"), QStringLiteral("C")},
        {QStringLiteral("bytea_output"), QStringLiteral("hex")},
        {QStringLiteral("standard_conforming_strings"), QStringLiteral("on")},
        {QStringLiteral("backslash_quote"), QStringLiteral("safe_encoding")},
        {QStringLiteral("array_nulls"), QStringLiteral("on")},
        {QStringLiteral("transform_null_equals"), QStringLiteral("off")},
        {QStringLiteral("quote_all_identifiers"), QStringLiteral("off")},
        {QStringLiteral("xmloption"), QStringLiteral("content")},
        {QStringLiteral("xmlbinary"), QStringLiteral("base64")},
        {QStringLiteral("row_security"), QStringLiteral("on")},
        {QStringLiteral("check_function_bodies"), QStringLiteral("on")},
        {QStringLiteral("gin_fuzzy_search_limit"), QStringLiteral("0")},
        {QStringLiteral("default_tablespace"), QString()},
        {QStringLiteral("temp_tablespaces"), QString()},
        {QStringLiteral("default_transaction_read_only"), QStringLiteral("off")},
        {QStringLiteral("default_transaction_isolation"), QStringLiteral("read committed")},
        {QStringLiteral("default_transaction_deferrable"), QStringLiteral("off")},
        {QStringLiteral("statement_timeout"), QStringLiteral("0")},
        {QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("0")},
        // A save waits for another desk's locks as long as on the embedded
        // database, then stops in the busy words: from the first statement,
        // the making of the society's schema included.
        {QStringLiteral("lock_timeout"), QString::number(std::max(0, settings.lockWaitMs))},
        {QStringLiteral("synchronous_commit"), QStringLiteral("on")},
        {QStringLiteral("exit_on_error"), QStringLiteral("off")},
        {QStringLiteral("client_min_messages"), QStringLiteral("warning")},
        // No library of the database's or the role's choosing is loaded into
        // the session, and the program's own statements sort and hash in the
        // server's ordinary memory (a share too small sends them to
        // temporary files, which the size limit the database sets may
        // refuse).
        {QStringLiteral("local_preload_libraries"), QString()},
        {QStringLiteral("work_mem"), QStringLiteral("4MB")},
        {QStringLiteral("maintenance_work_mem"), QStringLiteral("64MB")},
    };
    // Those of later servers go only to a server that knows them: one that
    // does not would refuse the login.
    if (serverVersion >= 140000)
        all.append({QStringLiteral("idle_session_timeout"), QStringLiteral("0")});
    if (serverVersion >= 170000)
        all.append({QStringLiteral("transaction_timeout"), QStringLiteral("0")});
    // The society's views are read as views: a server knows the setting that
    // refuses them from the releases of August 2024 on (12.20, 13.16, 14.13,
    // 15.8, 16.4, 17).
    const int release = serverVersion % 10000;
    const int major = serverVersion / 10000;
    if (major >= 17 || (major == 16 && release >= 4) || (major == 15 && release >= 8) || (major == 14 && release >= 13)
        || (major == 13 && release >= 16) || (major == 12 && release >= 20))
        all.append({QStringLiteral("restrict_nonsystem_relation_kind"), QString()});
    if (serverVersion >= 130000)
        all.append({QStringLiteral("hash_mem_multiplier"), QStringLiteral("2")});
    return all;
}

// The settings as the login carries them (libpq's "options"): the server
// applies them after the database's and the role's own, and before the first
// statement, so none of those holds for a moment.
QString loginOptions(const ConnectionSettings& settings, int serverVersion)
{
    QStringList options;
    for (const auto& [name, value] : sessionSettings(settings, serverVersion)) {
        QString v = value;
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        v.replace(QLatin1Char(' '), QStringLiteral("\\ "));
        options << QStringLiteral("-c %1=%2").arg(name, v);
    }
    // The connection string quotes the value: its backslashes and quotes
    // are escaped once more.
    QString all = options.join(QLatin1Char(' '));
    all.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    all.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("options='%1'").arg(all);
}

// The server's version (server_version_num), from a login that carries no
// setting and runs no statement: the server tells it as the login ends, so
// that the desk's own login names only the settings it knows, whatever the
// language of its words. 0 when the server takes no login (the desk's own
// then fails in the words that say why).
int serverVersionOf(const ConnectionSettings& settings)
{
    const QByteArray host = settings.host.toUtf8(), port = QByteArray::number(settings.port),
                     database = settings.database.toUtf8(), user = settings.user.toUtf8(),
                     password = settings.password.toUtf8();
    std::vector<const char*> keys{"dbname", "user", "connect_timeout", "application_name"};
    std::vector<const char*> values{database.constData(), user.constData(), "10", "Kovira"};
    if (!host.isEmpty()) {
        keys.push_back("host");
        values.push_back(host.constData());
    }
    if (settings.port > 0) {
        keys.push_back("port");
        values.push_back(port.constData());
    }
    if (!password.isEmpty()) {
        keys.push_back("password");
        values.push_back(password.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    const int version = PQstatus(c) == CONNECTION_OK ? PQserverVersion(c) : 0;
    PQfinish(c);
    return version;
}

// The server refused the login itself: a setting of the database or of the
// role stops every start, and the words name it and what undoes it.
QString loginRefusedWords(const ConnectionSettings& settings, const QString& said)
{
    const QString& db = settings.database;
    const QString& user = settings.user;
    if (said.contains(QLatin1String("permission denied for database")))
        return QStringLiteral("The server lets the user %1 no connection to the database %2: the right to connect to "
                              "it has been taken (REVOKE CONNECT ON DATABASE %2), by its owner or a server "
                              "administrator. An administrator runs: GRANT CONNECT ON DATABASE %2 TO %1;")
            .arg(user, db);
    if (said.contains(QLatin1String("too many connections for database")))
        return QStringLiteral("The database %1 takes no more connections: its connection limit (ALTER DATABASE %1 "
                              "CONNECTION LIMIT), set by its owner or a server administrator, is reached. An "
                              "administrator runs: ALTER DATABASE %1 CONNECTION LIMIT -1; (or a limit above the "
                              "desks that work in it), as the README lays a shared database out.")
            .arg(db);
    if (said.contains(QLatin1String("too many connections for role")))
        return QStringLiteral("The user %1 may open no more connections: its connection limit (ALTER ROLE %1 "
                              "CONNECTION LIMIT) is reached by the desks open as %1. Close a desk, or a server "
                              "administrator runs: ALTER ROLE %1 CONNECTION LIMIT n; with n above the desks that log "
                              "in as %1.")
            .arg(user);
    // The server's own slots (max_connections), less those it keeps for its
    // administrators, are all taken: by the desks of every database and
    // login of the server together.
    if (said.contains(QLatin1String("remaining connection slots are reserved"))
        || said.contains(QLatin1String("too many clients already")))
        return QStringLiteral("The server takes no more connections: all its slots (max_connections, less the "
                              "superuser_reserved_connections and reserved_connections it keeps for its "
                              "administrators) are taken by the desks of all its databases and logins together, "
                              "although the user %1 is below its own limit. Close a desk, or a server administrator "
                              "keeps the sum of the logins' connection limits (ALTER ROLE ... CONNECTION LIMIT n;) "
                              "below max_connections less those reserved, or raises max_connections (ALTER SYSTEM "
                              "SET max_connections = n; and a restart of the server), as the README lays a shared "
                              "server out.")
            .arg(user);
    if (said.contains(QLatin1String("is not currently accepting connections")))
        return QStringLiteral("The database %1 takes no connections (ALTER DATABASE %1 ALLOW_CONNECTIONS false). A "
                              "server administrator runs: ALTER DATABASE %1 ALLOW_CONNECTIONS true;")
            .arg(db);
    if (said.contains(QLatin1String("is not permitted to log in")))
        return QStringLiteral("The user %1 may not log in to the server (ALTER ROLE %1 NOLOGIN). A server "
                              "administrator runs: ALTER ROLE %1 LOGIN;")
            .arg(user);
    return QString();
}

} // namespace

ConnectionSettings ConnectionSettings::postgresFromKeys(const QString& keys)
{
    ConnectionSettings cs;
    cs.engine = Engine::PostgreSQL;
    cs.database = QStringLiteral("postgres");
    cs.user = QStringLiteral("postgres");
    for (const QString& part : keys.split(' ', Qt::SkipEmptyParts)) {
        const QString key = part.section('=', 0, 0).trimmed().toLower();
        const QString value = part.section('=', 1);
        if (key == QLatin1String("host"))
            cs.host = value;
        else if (key == QLatin1String("port"))
            cs.port = value.toInt();
        else if (key == QLatin1String("user"))
            cs.user = value;
        else if (key == QLatin1String("dbname"))
            cs.database = value;
        else if (key == QLatin1String("password"))
            cs.password = value;
        else if (key == QLatin1String("schema"))
            cs.schema = value;
    }
    return cs;
}

namespace {

// The words of a start refused because its login may create roles on a
// server before PostgreSQL 16 (`roles`: the login's own role, or the roles
// of that right it may become).
QString rolesMakerRefusal(const ConnectionSettings& settings, const QString& roles)
{
    const QString& user = settings.user;
    QStringList statements;
    for (const QString& role : roles.split(QStringLiteral(", ")))
        statements << QStringLiteral("ALTER ROLE %1 NOCREATEROLE;").arg(role);
    const QString through = roles == user || roles == QLatin1Char('"') + user + QLatin1Char('"')
                                ? QString()
                                : QStringLiteral(" (as a member of %1)").arg(roles);
    return QStringLiteral("The user %1 may create roles%2, and on a server before PostgreSQL 16 a user that may "
                          "create roles may make itself a member of any role that is no superuser, the login of "
                          "another society among them, and read and change that society's books. A society's desk "
                          "does not log in as such a user. A server administrator runs: %3 and makes the society's "
                          "stored-query role itself: the start's words then give its statements, as the README lays "
                          "them out.")
        .arg(user, through, statements.join(QLatin1Char(' ')));
}

void setVersionedSettings(Database& db)
{
    const ConnectionSettings& settings = db.settings();
    // The settings a server has only from a version on, in one statement
    // with what the login may not set itself. The program's reads are short:
    // compiling a query to machine code, which the server does once a plan's
    // estimate passes a threshold (a day book with its holders' names does),
    // costs seconds and saves milliseconds.
    const int version = PQserverVersion(pgConnection(db.connection()));
    QStringList set;
    const auto add = [&](int since, const char* name, const char* value) {
        if (version >= since)
            set << QStringLiteral("pg_catalog.set_config('%1', '%2', false)").arg(QLatin1String(name),
                                                                                 QLatin1String(value));
    };
    add(110000, "jit", "off");
    add(120000, "default_table_access_method", "heap");
    // The login carried these already where the server's version was known
    // before it; set again, they hold where it was not.
    add(140000, "idle_session_timeout", "0");
    add(170000, "transaction_timeout", "0");
    // Before PostgreSQL 16 a role that may create roles may grant itself
    // any role that is no superuser: the roles of that right the login is
    // or may become.
    const QString makesRoles =
        version < 160000 ? QStringLiteral("(SELECT pg_catalog.string_agg(pg_catalog.quote_ident(g.rolname::pg_catalog."
                                          "text), ', ' ORDER BY g.rolname) FROM pg_catalog.pg_roles g WHERE "
                                          "g.rolcreaterole AND NOT g.rolsuper AND pg_catalog.pg_has_role(g.oid, "
                                          "'MEMBER'))")
                         : QStringLiteral("NULL");
    const QSqlRecord r = db.records(QStringLiteral("SELECT pg_catalog.current_setting('session_replication_role'), "
                                                "pg_catalog.current_setting('is_superuser'), %3%1%2")
                                     .arg(set.isEmpty() ? QString() : QStringLiteral(", "),
                                          set.join(QStringLiteral(", ")), makesRoles))
                             .first();
    if (r.value(1).toString() != QLatin1String("on") && !r.value(2).toString().isEmpty())
        throw DbError(rolesMakerRefusal(settings, r.value(2).toString()), QString());
    // Only a server administrator sets how the server replays rows: a
    // session that plays the replica runs no trigger and checks no foreign
    // key, and the login may not put it back.
    const QString replication = r.value(0).toString();
    if (replication != QLatin1String("origin")) {
        if (r.value(1).toString() != QLatin1String("on"))
            throw DbError(QStringLiteral("The server runs the sessions of the user %1 with session_replication_role "
                                         "= %2 (set by ALTER ROLE or ALTER DATABASE ... SET), under which the "
                                         "database's own checks do not run, and the user may not set it back. A "
                                         "server administrator runs: ALTER ROLE %1 RESET session_replication_role; "
                                         "and, where the database sets it, ALTER DATABASE %3 RESET "
                                         "session_replication_role;")
                              .arg(settings.user, replication, settings.database),
                          QString());
        db.exec(QStringLiteral("SET session_replication_role = origin"));
    }
}

} // namespace

Database::Database(const ConnectionSettings& settings) : m_settings(settings)
{
    m_name = QStringLiteral("kovira_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
}

std::unique_ptr<Database> Database::open(const ConnectionSettings& settings)
{
    return openIn(settings, QString());
}

QStringList Database::loginSettingNames(int serverVersion)
{
    QStringList names;
    for (const auto& [name, value] : sessionSettings(ConnectionSettings(), serverVersion))
        names << name;
    return names;
}

std::unique_ptr<Database> Database::openIn(const ConnectionSettings& settings, const QString& schema)
{
    std::unique_ptr<Database> db(new Database(settings));
    if (settings.engine == Engine::SQLite) {
        // The session holds its database for as long as it runs, whatever
        // else in the process opens and closes the database's files.
        holdSqliteLocksAcrossCloses();
        installSqliteTempSpace();
        db->m_db = QSqlDatabase::addDatabase("QSQLITE", db->m_name);
        db->m_db.setDatabaseName(settings.sqliteFile);
        // Another desk's writer holds the file for a moment: wait for it
        // rather than fail at once.
        db->m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, settings.lockWaitMs)));
    } else {
        db->m_db = QSqlDatabase::addDatabase("QPSQL", db->m_name);
        db->m_db.setHostName(settings.host);
        db->m_db.setPort(settings.port);
        db->m_db.setDatabaseName(settings.database);
        db->m_db.setUserName(settings.user);
        if (!settings.password.isEmpty())
            db->m_db.setPassword(settings.password);
        // A server that does not answer is given up after a while, in words,
        // rather than holding the desk. The session is named on the server
        // by a name of its own, so that once its connection is lost the desk
        // can tell it from any later session that takes its number.
        db->m_backendName = QStringLiteral("Kovira-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    }
    // A failure names the database: the file, or the database and its server.
    const QString which = settings.engine == Engine::SQLite
                              ? QStringLiteral("the database file %1").arg(settings.sqliteFile)
                              : QStringLiteral("the database %1 on the server %2:%3")
                                    .arg(settings.database, settings.host.isEmpty() ? QStringLiteral("localhost")
                                                                                    : settings.host)
                                    .arg(settings.port);
    // The login names the settings of later servers only where the server
    // knows them: its version is asked once for each server the process
    // logs in to. A server at that address that is another since (an older
    // one put in its place) is asked again when the login fails, and the
    // login is made once more for what that one knows.
    static QMutex knownLock;
    static QHash<QString, int> versionOf;
    const QString server = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
    int version = 0;
    bool asked = false;
    if (settings.engine == Engine::PostgreSQL) {
        {
            const QMutexLocker locked(&knownLock);
            version = versionOf.value(server);
        }
        if (version == 0) {
            version = serverVersionOf(settings);
            asked = true;
            if (version != 0) {
                const QMutexLocker locked(&knownLock);
                versionOf.insert(server, version);
            }
        }
    }
    const auto opened = [&] {
        if (settings.engine == Engine::PostgreSQL)
            db->m_db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=%1;%2")
                                           .arg(db->m_backendName, loginOptions(settings, version)));
        return db->m_db.open();
    };
    bool open = opened();
    if (!open && !asked && settings.engine == Engine::PostgreSQL) {
        if (const int now = serverVersionOf(settings); now != 0 && now != version) {
            version = now;
            {
                const QMutexLocker locked(&knownLock);
                versionOf.insert(server, version);
            }
            open = opened();
        }
    }
    if (!open) {
        const QString why = describe(db->m_db.lastError());
        if (const QString words = settings.engine == Engine::PostgreSQL ? loginRefusedWords(settings, why)
                                                                         : QString();
            !words.isEmpty())
            throw DbError(QStringLiteral("Cannot open %1. %2 What the server said: %3").arg(which, words, why),
                          QString(), errorNumber(db->m_db.lastError()));
        throw DbError(QStringLiteral("Cannot open %1: %2").arg(which, why), QString(),
                      errorNumber(db->m_db.lastError()));
    }
    if (PGconn* c = settings.engine == Engine::PostgreSQL ? pgConnection(db->m_db) : nullptr)
        db->m_backendPid = PQbackendPID(c);
    if (settings.engine == Engine::SQLite) {
        // The first statement reads the file's header: a file that holds no
        // database is found here, and named.
        {
            QSqlQuery first(db->m_db);
            if (!first.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
                if (busyAnswer(Engine::SQLite, first.lastError()))
                    db->throwFailed(first.lastError(), first.lastQuery());
                throw DbError(QStringLiteral("Cannot open %1: %2").arg(which, describe(first.lastError())),
                              first.lastQuery(), errorNumber(first.lastError()));
            }
        }
        // A commit is on the disk before the program says it is saved: FULL
        // syncs the log at every commit, where NORMAL syncs it only at
        // checkpoints and a power cut may take back the commits since.
        db->exec("PRAGMA synchronous=FULL");
        if (!settings.sqliteFile.isEmpty() && settings.sqliteFile != QLatin1String(":memory:")
            && !settings.sqliteFile.startsWith(QLatin1String("file:")))
            db->m_ownFiles = OwnFiles(OwnFiles::databaseFiles(settings.sqliteFile));
    } else {
        setVersionedSettings(*db);
        // Before any other statement: the society's schema, and a path that
        // reaches it and citext's schema alone.
        db->takeOwnSchema(schema);
    }
    return db;
}


void Database::takeOwnSchema(const QString& taken)
{
    // Every function and operator is named with its schema: the path the
    // server gave the session (its own, the database's or the role's
    // setting) may reach schemas that others create in.
    // A connection opened again takes the schema the first one took.
    QString schema = taken;
    if (schema.isEmpty() && !m_settings.schema.isEmpty()) {
        schema = m_settings.schema;
        // The schema name comes from our own settings, not from a person;
        // still, only a plain identifier is accepted, read as the server
        // reads one unquoted.
        static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_]*$");
        if (!ident.match(schema).hasMatch())
            throw DbError(QStringLiteral("Invalid schema name"), QString());
        schema = schema.toLower();
        // A schema that stands already is taken only as the start's check
        // of its owner and of what others may create in it allows.
        if (!scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname "
                                   "OPERATOR(pg_catalog.=) ?::pg_catalog.name)"),
                    {schema})
                 .toBool()) {
            // Another login's CREATE SCHEMA of the name, open in its
            // transaction, holds this one for the wait of a lock (set with
            // the login), then the start ends in the busy words; made by
            // it meanwhile, the schema stands, and the start's check of
            // its owner names whose it is.
            try {
                exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
            } catch (const DbUnavailable& e) {
                // No desk is saving anything: the start says what it waited on.
                if (e.why() != DbUnavailable::Why::Busy)
                    throw;
                throw DbUnavailable(
                    DbUnavailable::Why::Busy,
                    QStringLiteral("The start waited %1 seconds for the society's schema %2 in the database %3, which "
                                   "another login of the server is making at this moment (its CREATE SCHEMA is open "
                                   "in a transaction). Nothing was read or changed. Start again once that login has "
                                   "finished; where the schema it made stays, the start names whose it is.")
                        .arg(std::max(0, m_settings.lockWaitMs) / 1000.0, 0, 'g', 3)
                        .arg(schema, m_settings.database),
                    e.sql(), e.number());
            } catch (const DbError& e) {
                if (e.number() != 23505)
                    throw;
            }
        }
    } else if (schema.isEmpty()) {
        // None named: the schema named as the user, where the user may use
        // one (the server's "$user"), else public; never what the server's
        // path or a setting of the database puts first.
        schema = scalar(QStringLiteral(
                            "SELECT n.nspname::pg_catalog.text FROM pg_catalog.pg_namespace n WHERE n.nspname "
                            "OPERATOR(pg_catalog.=) ANY (ARRAY[CURRENT_USER, 'public'::pg_catalog.name]) AND "
                            "pg_catalog.has_schema_privilege(n.oid, 'USAGE') ORDER BY n.nspname "
                            "OPERATOR(pg_catalog.=) 'public' LIMIT 1"))
                     .toString();
        if (schema.isEmpty())
            throw DbError(QStringLiteral("The database %1 has no schema public, nor one named as the user %2, that "
                                         "the user may use: the society's schema is named in the data source "
                                         "settings (Schema=name in DataString).")
                              .arg(m_settings.database, m_settings.user),
                          QString());
    }
    // The path: the society's schema, then citext's where the database has
    // it; the server's catalogue is searched first all the same, and the
    // session's temporary schema holds only what the session made.
    exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', pg_catalog.concat_ws(', ', "
                        "pg_catalog.quote_ident(?), (SELECT pg_catalog.quote_ident(n.nspname) FROM "
                        "pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) "
                        "e.extnamespace WHERE e.extname OPERATOR(pg_catalog.=) 'citext' AND n.nspname "
                        "OPERATOR(pg_catalog.<>) ?::pg_catalog.name)), false)"),
         {schema, schema});
    // The society's own tables are looked for in this schema from now on,
    // whatever a statement later puts first in the search path.
    m_ownSchema = schema;
}

Database::~Database()
{
    if (!m_sentAhead.empty()) {
        try {
            settleAhead();
        } catch (const DbError&) {
            // The connection closes: the transaction ends with it.
        }
    }
    letKeptStatementsGo();
    releaseSqliteStatements();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Database::prepareAndExec(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    // SQLite hands rows over one at a time and lets other statements run on
    // the connection meanwhile. PostgreSQL's driver reads a forward-only
    // result row by row from the server, and a second statement run inside
    // the loop silently ends the first one's rows: there the whole result is
    // taken at once, so that a loop may look things up as it goes.
    q.setForwardOnly(m_settings.engine == Engine::SQLite);
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    // A text that one engine would cut, alter or refuse in its own words is
    // refused here alike on both, before anything runs.
    checkBoundTexts(sql, params);
    noteStatement(sql);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : params)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok)
        throwFailed(q.lastError(), sql);
}

namespace {

// Runs a statement prepared before with the values, each to its place.
bool execWith(QSqlQuery& q, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q.exec();
}

} // namespace

QSqlQuery& Database::prepared(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    checkBoundTexts(sql, params);
    noteStatement(sql);
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        // Statements written at run time (lists of values) would pile up:
        // past a few hundred the kept ones are let go and prepared anew.
        if (m_prepared.size() >= 256)
            m_prepared.clear();
        auto q = std::make_shared<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            throwFailed(q->lastError(), sql);
        it = m_prepared.insert(sql, std::move(q));
    }
    QSqlQuery& q = **it;
    if (!execWith(q, params)) {
        const QSqlError error = q.lastError();
        m_prepared.erase(it);
        throwFailed(error, sql);
    }
    return q;
}

namespace {

// A statement's first word, read without a pattern (asked of every
// statement run).
QStringView firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype end = i;
    while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
        ++end;
    return QStringView(sql).mid(i, end - i);
}

// Whether `text` is the keyword (written in capitals) as the engines read
// keywords: its letters A to Z in either case, every other character as
// written (Unicode's folding would take a long s for an s, the KELVIN SIGN
// for a K, where the engine reads another word).
bool isKeyword(QStringView text, const char* keyword)
{
    const qsizetype n = qsizetype(qstrlen(keyword));
    if (text.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != char16_t(keyword[i]))
            return false;
    }
    return true;
}

bool isOneOf(QStringView word, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (isKeyword(word, w))
            return true;
    return false;
}

// Whether the keyword stands anywhere in the statement's text, as the
// engines read it.
bool mentionsKeyword(QStringView sql, const char* keyword)
{
    const qsizetype n = qsizetype(qstrlen(keyword));
    for (qsizetype i = 0; i + n <= sql.size(); ++i)
        if (isKeyword(sql.mid(i, n), keyword))
            return true;
    return false;
}

// A statement that changes the tables' shape: statements kept prepared may
// no longer fit them.
bool changesSchema(const QString& sql)
{
    return isOneOf(firstWord(sql), {"CREATE", "ALTER", "DROP"});
}

} // namespace

void Database::noteStatement(const QString& sql)
{
    // A statement that may change rows: from here on a loss of the
    // connection stops a command that had begun to save. A WITH that holds
    // a change counts as one.
    if (m_commandDepth == 0 || m_commandWrites)
        return;
    const QStringView word = firstWord(sql);
    if (isOneOf(word, {"INSERT", "UPDATE", "DELETE", "MERGE", "COPY", "TRUNCATE", "CREATE", "ALTER", "DROP",
                       "GRANT", "REVOKE", "CALL", "DO"}))
        m_commandWrites = true;
    else if (isOneOf(word, {"WITH"}))
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            if (mentionsKeyword(sql, change))
                m_commandWrites = true;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    // Before any statement is made on the connection.
    ensureOpen();
    // A statement with values is prepared once and run again with new
    // values each time it comes back (a posting, a loop over rows): on
    // PostgreSQL a round trip less each time, on SQLite no parse.
    const bool ddl = changesSchema(sql);
    if (!params.isEmpty() && !ddl) {
        int changed = 0;
        if (runDirect(sql, params, &changed, nullptr))
            return changed;
        QSqlQuery& q = prepared(sql, params);
        const int rows = q.numRowsAffected();
        q.finish();
        return rows;
    }
    if (ddl) {
        // The statements kept are let go outside a pipeline: each is
        // deallocated by a statement of its own.
        if (!m_sentAhead.empty())
            settleAhead();
        letKeptStatementsGo();
        releaseSqliteStatements();
        // The table of marks may come or go with it.
        m_mark.known = false;
    }
    QSqlQuery q(m_db);
    prepareAndExec(q, sql, params);
    return q.numRowsAffected();
}

// A statement keptQuery keeps prepared, and whether a caller's query holds
// its result now.
struct KeptStatement {
    explicit KeptStatement(const QSqlDatabase& db) : query(db) {}
    QSqlQuery query;
    bool inUse = false;
};

namespace {

// The caller's query over a kept statement's result, which the server sent
// whole: rows are read from it by their place, and the statement is free
// again when the caller's query lets go of this.
class KeptQueryResult : public QSqlResult {
public:
    KeptQueryResult(const QSqlDriver* driver, std::shared_ptr<KeptStatement> kept)
        : QSqlResult(driver), m_kept(std::move(kept))
    {
        QSqlQuery& q = m_kept->query;
        setQuery(q.lastQuery());
        setSelect(q.isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        m_size = q.isSelect() ? q.size() : -1;
        m_changed = q.numRowsAffected();
    }
    ~KeptQueryResult() override { letGo(); }

protected:
    QVariant data(int i) override { return m_kept ? m_kept->query.value(i) : QVariant(); }
    bool isNull(int i) override { return !m_kept || m_kept->query.isNull(i); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override
    {
        if (!m_kept || i < 0 || i >= m_size || !m_kept->query.seek(i))
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_size - 1); }
    int size() override { return m_size; }
    int numRowsAffected() override { return m_changed; }
    QSqlRecord record() const override { return m_kept ? m_kept->query.record() : QSqlRecord(); }
    void detachFromResultSet() override { letGo(); }

private:
    void letGo()
    {
        if (!m_kept)
            return;
        m_kept->query.finish();
        m_kept->inUse = false;
        m_kept.reset();
    }
    std::shared_ptr<KeptStatement> m_kept;
    int m_size = -1;
    int m_changed = -1;
};

} // namespace

std::optional<QSqlQuery> Database::keptQuery(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    checkBoundTexts(sql, params);
    // Statements written at run time (lists of values) would pile up: past a
    // few hundred texts the kept ones that no caller holds are let go.
    if (m_keptQueries.size() >= 256 && !m_keptQueries.contains(sql))
        for (auto it = m_keptQueries.begin(); it != m_keptQueries.end();)
            if (std::none_of(it->cbegin(), it->cend(), [](const auto& k) { return k->inUse; }))
                it = m_keptQueries.erase(it);
            else
                ++it;
    QList<std::shared_ptr<KeptStatement>>& kept = m_keptQueries[sql];
    std::shared_ptr<KeptStatement> free;
    for (const std::shared_ptr<KeptStatement>& k : std::as_const(kept))
        if (!k->inUse) {
            free = k;
            break;
        }
    if (!free) {
        // A few for a text that a loop over another's rows runs again.
        if (kept.size() >= 4)
            return std::nullopt;
        free = std::make_shared<KeptStatement>(m_db);
        // The whole result is taken at once, so that the caller may run other
        // statements while it reads the rows.
        free->query.setForwardOnly(false);
        if (!free->query.prepare(sql))
            throwFailed(free->query.lastError(), sql);
        kept.append(free);
    }
    noteStatement(sql);
    QSqlQuery& q = free->query;
    if (!execWith(q, params)) {
        const QSqlError error = q.lastError();
        kept.removeOne(free);
        throwFailed(error, sql);
    }
    free->inUse = true;
    return QSqlQuery(new KeptQueryResult(m_db.driver(), free));
}

void Database::letKeptStatementsGo()
{
    m_prepared.clear();
    m_keptQueries.clear();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    if (m_settings.engine == Engine::PostgreSQL && !params.isEmpty() && !changesSchema(sql))
        if (std::optional<QSqlQuery> kept = keptQuery(sql, params))
            return std::move(*kept);
    QSqlQuery q(m_db);
    prepareAndExec(q, sql, params);
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    if (!params.isEmpty() && !changesSchema(sql)) {
        QSqlQuery& q = prepared(sql, params);
        const QVariant value = q.next() ? q.value(0) : QVariant();
        q.finish();
        return value;
    }
    QSqlQuery q = query(sql, params);
    if (q.next())
        return q.value(0);
    return QVariant();
}

QList<QSqlRecord> Database::records(const QString& sql, const QVariantList& params)
{
    QList<QSqlRecord> rows;
    if (!params.isEmpty() && !changesSchema(sql)) {
        // Every row is read before anything else runs on the connection, so
        // the statement can be kept prepared like exec's: a screen or run
        // that reads rows account by account parses it once.
        QSqlQuery& q = prepared(sql, params);
        while (q.next())
            rows.append(q.record());
        q.finish();
        return rows;
    }
    QSqlQuery q = query(sql, params);
    while (q.next())
        rows.append(q.record());
    return rows;
}

qint64 Database::insert(const QString& sql, const QVariantList& params, const QString& idColumn)
{
    ensureOpen();
    if (m_settings.engine == Engine::PostgreSQL) {
        const QString returning = sql + QStringLiteral(" RETURNING ") + idColumn;
        qint64 id = 0;
        if (!params.isEmpty() && runDirect(returning, params, nullptr, &id))
            return id;
        return scalar(returning, params).toLongLong();
    }
    // Kept prepared as exec keeps it: a posting writes its rows by the same
    // statement again and again.
    qint64 direct = 0;
    if (!params.isEmpty() && runDirect(sql, params, nullptr, &direct))
        return direct;
    if (!params.isEmpty()) {
        QSqlQuery& q = prepared(sql, params);
        const qint64 id = q.lastInsertId().toLongLong();
        q.finish();
        return id;
    }
    QSqlQuery q(m_db);
    prepareAndExec(q, sql, params);
    return q.lastInsertId().toLongLong();
}

void Database::analyze(const QStringList& tables)
{
    if (m_depth > 0)
        throw DbError(QStringLiteral("Tables cannot be vacuumed or analysed inside a transaction"), QString());
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& table : tables)
        if (!ident.match(table).hasMatch())
            throw DbError(QStringLiteral("Invalid table name"), QString());
    if (tables.isEmpty())
        return;
    if (m_settings.engine == Engine::PostgreSQL) {
        exec(QStringLiteral("VACUUM (ANALYZE) %1").arg(tables.join(QStringLiteral(", "))));
        return;
    }
    for (const QString& table : tables)
        exec(QStringLiteral("ANALYZE %1").arg(table));
}

bool Database::tableExists(const QString& table)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)",
                      {table}).toInt() > 0;
    return scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=" + ownSchemaSql() +
                  " AND table_type='BASE TABLE' AND lower(table_name)=lower(?)",
                  {ownSchemaValue(), table}).toInt() > 0;
}

bool Database::viewExists(const QString& view)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='view' AND lower(name)=lower(?)",
                      {view}).toInt() > 0;
    return scalar("SELECT COUNT(*) FROM information_schema.views WHERE table_schema=" + ownSchemaSql() +
                  " AND lower(table_name)=lower(?)",
                  {ownSchemaValue(), view}).toInt() > 0;
}

QString Database::ownSchemaSql()
{
    // A connection opened without a schema of its own finds one later (the
    // society's schema made by its first start): then the current one.
    return QStringLiteral("COALESCE(CAST(? AS pg_catalog.name), pg_catalog.current_schema())");
}

QVariant Database::ownSchemaValue() const
{
    return m_ownSchema.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_ownSchema);
}

bool Database::indexExists(const QString& index)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)",
                      {index}).toInt() > 0;
    return scalar("SELECT COUNT(*) FROM pg_indexes WHERE schemaname=" + ownSchemaSql() +
                  " AND lower(indexname)=lower(?)",
                  {ownSchemaValue(), index}).toInt() > 0;
}

QStringList Database::columns(const QString& table)
{
    QStringList names;
    if (m_settings.engine == Engine::SQLite) {
        QSqlQuery q = query("SELECT name FROM pragma_table_info(?)", {table});
        while (q.next())
            names << q.value(0).toString();
        if (names.isEmpty()) {
            // pragma_table_info matches the name with case; find the stored spelling.
            const QString stored = scalar("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                          "AND lower(name)=lower(?)", {table}).toString();
            if (!stored.isEmpty() && stored != table)
                return columns(stored);
        }
        return names;
    }
    QSqlQuery q = query("SELECT column_name FROM information_schema.columns WHERE table_schema=" + ownSchemaSql() +
                        " AND lower(table_name)=lower(?) ORDER BY ordinal_position",
                        {ownSchemaValue(), table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::columnExists(const QString& table, const QString& column)
{
    const QStringList names = columns(table);
    for (const QString& n : names)
        if (sameEngineName(n, column))
            return true;
    return false;
}

bool Database::useExtension(const QString& extension)
{
    if (m_settings.engine != Engine::PostgreSQL)
        return false;
    const QVariant schema = scalar(QStringLiteral("SELECT n.nspname FROM pg_extension e "
                                                  "JOIN pg_namespace n ON n.oid = e.extnamespace WHERE e.extname = ?"),
                                   {extension});
    if (schema.isNull())
        return false;
    if (!scalar(QStringLiteral("SELECT ? = ANY (current_schemas(false))"), {schema}).toBool())
        exec(QStringLiteral("SELECT set_config('search_path', current_setting('search_path') || ', ' || quote_ident(?), "
                            "false)"),
             {schema});
    return true;
}

QString Database::identityColumn() const
{
    return m_settings.engine == Engine::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                               : QStringLiteral("BIGSERIAL PRIMARY KEY");
}

QString Database::yearOf(const QString& dateExpr) const
{
    return m_settings.engine == Engine::SQLite
               ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(dateExpr)
               : QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(dateExpr);
}

QString Database::monthOf(const QString& dateExpr) const
{
    return m_settings.engine == Engine::SQLite
               ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(dateExpr)
               : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(dateExpr);
}

QString Database::dayOf(const QString& dateExpr) const
{
    return m_settings.engine == Engine::SQLite
               ? QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(dateExpr)
               : QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(dateExpr);
}

QString Database::julianDayOf(const QString& dateExpr) const
{
    // SQLite's julianday() counts from noon, so midnight of a day is its
    // number less a half; 2451545 is the number of 1 January 2000.
    return m_settings.engine == Engine::SQLite
               ? QStringLiteral("CAST(julianday(%1) + 0.5 AS INTEGER)").arg(dateExpr)
               : QStringLiteral("(%1 - DATE '2000-01-01' + 2451545)").arg(dateExpr);
}

QString Database::dateTimeType() const
{
    return m_settings.engine == Engine::SQLite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
}

QString Database::doubleType() const
{
    return m_settings.engine == Engine::SQLite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
}

QString Database::blobType() const
{
    return m_settings.engine == Engine::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
}

QDate toDate(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QString) {
        // SQLite's "yyyy-MM-dd", read without a format: a run reads
        // thousands of them.
        const QString* s = static_cast<const QString*>(value.constData());
        if (s->size() >= 10 && s->at(4) == u'-' && s->at(7) == u'-') {
            const QChar* c = s->constData();
            int digits[8];
            int n = 0;
            for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
                const char16_t u = c[i].unicode();
                if (u < u'0' || u > u'9')
                    break;
                digits[n++] = u - u'0';
            }
            if (n == 8)
                return QDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                             digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
        }
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d;
}

} // namespace kovira
