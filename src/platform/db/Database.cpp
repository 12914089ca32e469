#include "platform/db/Database.h"
#include "platform/db/DatabaseSaid.h"

#include "platform/db/BoundText.h"
#include "platform/db/EngineNames.h"
#include "platform/db/ReadOnlyRun.h"
#include "platform/db/ServerReading.h"
#include "platform/db/ServerPath.h"
#include "platform/db/SqliteFileLocks.h"
#include "platform/db/SqlitePlan.h"
#include "platform/db/SqliteRunBounds.h"
#include "platform/db/SqliteTempSpace.h"
#include "platform/files/WholeFile.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QUuid>

#include <cerrno>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace kovira {

namespace {

QAtomicInt g_connectionCounter;

QString describe(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    return text.trimmed();
}

long errorNumber(const QSqlError& error)
{
    bool ok = false;
    const long n = error.nativeErrorCode().toLong(&ok);
    return ok ? n : 0;
}

// PostgreSQL: the driver's own connection, for the statements sent ahead.
PGconn* pgConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // Named by the structure's own name or by its libpq alias.
    if (handle.isValid()
        && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn* const*>(handle.constData());
    return nullptr;
}

// The statement with its ? (outside quoted text) numbered $1, $2...
QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype close = sql.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? sql.size() - 1 : close;
            out += sql.mid(i, end - i + 1);
            i = end;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

int isoDate(const QDate& d, char* out);

// A value as PostgreSQL reads it in text form, the text the driver would
// write into its statement; nothing for NULL. `known` is set false for a
// type not written this way.
std::optional<QByteArray> pgText(const QVariant& v, bool& known)
{
    known = true;
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString text = v.toString();
        if (text.isNull())
            return std::nullopt;
        return text.toUtf8();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid())
            return std::nullopt;
        char text[16];
        const int size = isoDate(d, text);
        return size > 0 ? QByteArray(text, size) : d.toString(Qt::ISODate).toLatin1();
    }
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            return std::nullopt;
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Bool:
        return v.toBool() ? QByteArray("true") : QByteArray("false");
    default:
        known = false;
        return std::nullopt;
    }
}

// The values of a statement in text form; false when one is of a type not
// written so.
bool pgTexts(const QVariantList& params, std::vector<std::optional<QByteArray>>& texts,
             std::vector<const char*>& values)
{
    texts.clear();
    texts.reserve(params.size());
    for (const QVariant& v : params) {
        bool known = true;
        texts.push_back(pgText(v, known));
        if (!known)
            return false;
    }
    values.clear();
    values.reserve(texts.size());
    for (const auto& t : texts)
        values.push_back(t ? t->constData() : nullptr);
    return true;
}

// A failed statement as the driver reports one: the server's message with
// its error code after it.
QSqlError pgError(PGconn* c, PGresult* r)
{
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    QString message = QString::fromUtf8(PQerrorMessage(c));
    if (state)
        message += QStringLiteral("(%1)").arg(QString::fromLatin1(state));
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                     QString::fromLatin1(state ? state : ""));
}

QByteArray nextStatementName()
{
    static QAtomicInt counter;
    return "kovira_ahead_" + QByteArray::number(counter.fetchAndAddRelaxed(1) + 1);
}

// SQLite: the driver's own connection, for the guards of a read-only run.
sqlite3* sqliteConnection(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

QString timeLimitText(const ReadOnlyLimits& limits)
{
    return QStringLiteral("The query was stopped: it ran longer than %1 seconds, the most a stored query may run.")
        .arg(QString::number(limits.milliseconds / 1000.0, 'g', 3));
}

QString rowLimitText(const ReadOnlyLimits& limits)
{
    return QStringLiteral("The query was stopped: it gives more than %1 rows, the most a stored query may show.")
        .arg(limits.rows);
}

// The words of a read-only run refused for what it asks for ("the table
// UserMaster").
QString askedForText(const QString& what)
{
    return QStringLiteral("The query may only read the society's tables: it asks for %1.").arg(what);
}

// A size in megabytes, as the limits' words give it.
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'g', 3);
}

QString byteLimitText(const ReadOnlyLimits& limits)
{
    return QStringLiteral("The query was stopped: its values pass %1 MB, the most a stored query may show.")
        .arg(megabytes(limits.bytes));
}

// The bytes a value given back holds on the desk.
qint64 heldBytes(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().size() * qint64(sizeof(QChar));
    case QMetaType::QByteArray:
        return v.toByteArray().size();
    default:
        return 8;
    }
}

// PostgreSQL: the statement of `columns` columns made to give, after its
// own columns, whether each row's text passes `rowBytes`, and where it does
// none of its values: the server weighs the row once and sends no more than
// that. Its rows, their order and their columns' types are the statement's
// own.
QString rowsWeighed(const QString& sql, int columns, qint64 rowBytes)
{
    QStringList shown;
    QStringList named;
    for (int f = 1; f <= columns; ++f) {
        named << QStringLiteral("c%1").arg(f);
        shown << QStringLiteral("CASE WHEN w.kovira_fits THEN w.c%1 END").arg(f);
    }
    shown << QStringLiteral("w.kovira_fits");
    return QStringLiteral("SELECT %1 FROM (SELECT %2octet_length(q::text) <= %3 AS kovira_fits FROM (\n%4\n) AS q%5 "
                          "OFFSET 0) AS w")
        .arg(shown.join(QStringLiteral(", ")), columns > 0 ? QStringLiteral("q.*, ") : QString(),
             QString::number(rowBytes), serverSubquery(sql),
             columns > 0 ? QLatin1Char('(') + named.join(QStringLiteral(", ")) + QLatin1Char(')') : QString());
}

// PostgreSQL: the words of a stored query refused because the connection's
// role may not hold it to its share of the server's temporary files.
QString tempFileGrantText(Database& db, const ReadOnlyLimits& limits)
{
    const QSqlRecord r = db.records(QStringLiteral("SELECT quote_ident(current_user::text), "
                                                   "current_setting('server_version_num')::int >= 150000"))
                             .first();
    const QString user = r.value(0).toString();
    const QString head = QStringLiteral("The query was not run: a stored query is held to %1 MB of the server's "
                                        "temporary files, and the user %2 may not set that limit (temp_file_limit).")
                             .arg(megabytes(limits.bytes), user);
    if (r.value(1).toBool())
        return head + QStringLiteral(" A server administrator runs once: GRANT SET ON PARAMETER temp_file_limit TO %1;")
                          .arg(user);
    return head + QStringLiteral(" A server before PostgreSQL 15 lets only a superuser set it: the program connects "
                                 "as one, or the server is upgraded and an administrator runs GRANT SET ON PARAMETER "
                                 "temp_file_limit TO %1;")
                      .arg(user);
}

QString rowSizeText(const ReadOnlyLimits& limits)
{
    return QStringLiteral("The query was stopped: one of its rows holds more than %1 MB, the most one row of a stored "
                          "query may hold.")
        .arg(megabytes(limits.rowBytes));
}

// A value of a result in PostgreSQL's text form, as the driver would read it.
QVariant pgValue(PGresult* r, int row, int column)
{
    if (PQgetisnull(r, row, column))
        return QVariant();
    const QByteArray text(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    switch (PQftype(r, column)) {
    case 16:  // bool
        return QVariant(text == "t");
    case 20: case 21: case 23: case 26:  // int8, int2, int4, oid
        return QVariant(text.toLongLong());
    case 700: case 701: case 1700:  // float4, float8, numeric
        return QVariant(text.toDouble());
    case 1082:  // date
        return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
    case 1114: case 1184:  // timestamp
        return QVariant(QDateTime::fromString(QString::fromLatin1(text.left(19)).replace(QLatin1Char(' '), QLatin1Char('T')),
                                              Qt::ISODate));
    default:
        return QVariant(QString::fromUtf8(text));
    }
}

// SQLite: what a read-only run may do, asked of the engine while it reads
// the statement and while it runs it.
struct SqliteRun {
    const ReadOnlyLimits* limits = nullptr;
    QDeadlineTimer deadline;
    bool timedOut = false;
    QString refused;  // what the statement asked for and was refused
    QSet<QString> stored;  // the tables and views of the database, folded as the engine folds names
};

int sqliteProgress(void* context)
{
    auto* run = static_cast<SqliteRun*>(context);
    if (run->deadline.hasExpired()) {
        run->timedOut = true;
        return 1;
    }
    return 0;
}

// A table the engine names (its catalogue's own spelling) is one of those
// named when the engine would take the two names for one.
bool readableTable(const ReadOnlyLimits& limits, const char* table)
{
    return table && limits.tables.contains(engineFoldedName(engineNameText(table)));
}

int sqliteAuthorize(void* context, int action, const char* first, const char* second, const char*, const char*)
{
    auto* run = static_cast<SqliteRun*>(context);
    const auto refuse = [&](const QString& what) {
        if (run->refused.isEmpty())
            run->refused = what;
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        // Every table the statement reads, a view's own ones too, is one of
        // those named. A name in FROM none of whose columns is read comes
        // without a column: one that no table or view of the database has
        // is the statement's own (WITH c AS ...).
        const QString table = engineFoldedName(engineNameText(first));
        if (readableTable(*run->limits, first)
            || ((!second || !*second) && !run->stored.contains(table) && !table.startsWith(QLatin1String("sqlite_"))))
            return SQLITE_OK;
        return refuse(QStringLiteral("the table %1").arg(engineNameText(first)));
    }
    case SQLITE_FUNCTION: {
        // Within a view as within the statement (SQLite names a query of
        // the statement's own, WITH c AS ..., as it names a view).
        const QString name = engineFoldedName(engineNameText(second));
        if (run->limits->functions.contains(name))
            return SQLITE_OK;
        return refuse(QStringLiteral("the function %1").arg(name));
    }
    case SQLITE_PRAGMA:
        return refuse(QStringLiteral("PRAGMA %1").arg(QString::fromUtf8(first ? first : "")));
    default:
        return refuse(QStringLiteral("more than reading the society's tables"));
    }
}


ReadOnlyRows readOnlyPostgres(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    PGconn* c = pgConnection(db.connection());
    if (!c)
        throw DbError(QStringLiteral("The connection to the database server is not open."), sql);
    // The server's catalogue first in the path, then the society's schema:
    // the statement is read and run with no name of an owner's found first.
    const CatalogueFirstPath catalogueFirst(db);
    // And the program's bounds on one LIKE ahead of both (ServerLikeBounds).
    const ServerPath path = withLikeBounds(db, catalogueFirst.path());
    // What the statement would call, as the server reads it: refused
    // before anything of it runs.
    if (const QString refused = serverReadingRefusal(db, sql, limits, path); !refused.isEmpty())
        throw DbError(askedForText(refused), sql);
    ReadOnlyRows out;
    QString stopped;  // a limit passed
    std::optional<QSqlError> failure;
    const auto end = [&] {
        try {
            db.exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        // Session advisory locks outlive a rollback; the program takes
        // only those of a transaction, so any held now was taken by the
        // query (another desk's next number would wait on it).
        db.exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    };
    db.exec(QStringLiteral("BEGIN TRANSACTION READ ONLY"));
    try {
        db.exec(QStringLiteral("SET LOCAL statement_timeout = %1").arg(std::max(1, limits.milliseconds)));
        // The caller read the text's quotes as the server reads them with
        // standard strings, where a backslash is a plain character.
        db.exec(QStringLiteral("SET LOCAL standard_conforming_strings = on"));
        // The server's memory: sorts, hashes and a recursive query's rows
        // keep to a few megabytes before they go to temporary files, and
        // those to the size limit; the server then stops the query in
        // words. Only a role the server lets set that limit may run a
        // stored query (a server administrator lets it: GRANT SET ON
        // PARAMETER temp_file_limit): one that may not is refused in words,
        // never run without it.
        db.exec(QStringLiteral("SET LOCAL work_mem = '%1kB'").arg(std::clamp<qint64>(limits.bytes / 8192, 64, 16384)));
        db.exec(QStringLiteral("SAVEPOINT kovira_temp_files"));
        try {
            db.exec(QStringLiteral("SET LOCAL temp_file_limit = '%1kB'").arg(std::max<qint64>(1, limits.bytes / 1024)));
            db.exec(QStringLiteral("RELEASE SAVEPOINT kovira_temp_files"));
        } catch (const DbError& e) {
            // 42501: insufficient privilege.
            if (e.number() != 42501)
                throw;
            db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT kovira_temp_files"));
            throw DbError(tempFileGrantText(db, limits), sql);
        }
        if (!limits.role.isEmpty()) {
            static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
            if (!plain.match(limits.role).hasMatch())
                throw DbError(QStringLiteral("The role %1 is not a plain name.").arg(limits.role), sql);
            db.exec(QStringLiteral("SET LOCAL ROLE %1").arg(limits.role));
        }
        // The driver reads a statement's last answer only when it sends
        // the next one: read here.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        // With the extended protocol the server takes one statement: text
        // after a separator is refused, never run. The server first says
        // what the statement gives, without running it.
        const QByteArray text = sql.toUtf8();
        int columns = -1;
        if (PGresult* r = PQprepare(c, "", text.constData(), 0, nullptr); PQresultStatus(r) != PGRES_COMMAND_OK) {
            const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
            failure = QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                                QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
            PQclear(r);
        } else {
            PQclear(r);
            r = PQdescribePrepared(c, "");
            if (PQresultStatus(r) == PGRES_COMMAND_OK) {
                columns = PQnfields(r);
                for (int f = 0; f < columns; ++f)
                    out.fields << QString::fromUtf8(PQfname(r, f));
            }
            PQclear(r);
            if (columns < 0)
                throw DbError(QString::fromUtf8(PQerrorMessage(c)).trimmed(), sql);
        }
        // Each row's size is weighed by the server, before it sends the
        // row: one too large comes with its values left out, marked so, and
        // stops the query.
        if (columns >= 0) {
            const QByteArray weighed = rowsWeighed(sql, columns, limits.rowBytes).toUtf8();
            if (!PQsendQueryParams(c, weighed.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
                throw DbError(QString::fromUtf8(PQerrorMessage(c)).trimmed(), sql);
            PQsetSingleRowMode(c);
        }
        qint64 bytes = 0;
        bool cancelled = false;
        while (PGresult* r = PQgetResult(c)) {
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
                for (int row = 0; row < PQntuples(r) && stopped.isEmpty(); ++row) {
                    if (out.rows.size() >= limits.rows) {
                        stopped = rowLimitText(limits);
                        break;
                    }
                    if (PQgetisnull(r, row, columns) || *PQgetvalue(r, row, columns) != 't') {
                        stopped = rowSizeText(limits);
                        break;
                    }
                    QVariantList values;
                    for (int f = 0; f < columns; ++f) {
                        values << pgValue(r, row, f);
                        bytes += heldBytes(values.back());
                    }
                    out.rows << values;
                    if (bytes > limits.bytes)
                        stopped = byteLimitText(limits);
                }
                if (!stopped.isEmpty() && !cancelled) {
                    cancelled = true;
                    if (PGcancel* cancel = PQgetCancel(c)) {
                        char why[256];
                        PQcancel(cancel, why, sizeof why);
                        PQfreeCancel(cancel);
                    }
                }
            } else if (status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY && !failure) {
                const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                failure = QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                                    QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
            }
            PQclear(r);
        }
        // A statement may set the role back to the connection's own
        // (set_config): what it read so is not given.
        if (!limits.role.isEmpty() && !failure
            && db.scalar(QStringLiteral("SELECT current_user")).toString() != limits.role)
            stopped = QStringLiteral("The query was stopped: it changed the role it runs as, which may read only "
                                     "the society's tables.");
    } catch (...) {
        end();
        throw;
    }
    end();
    if (!stopped.isEmpty())
        throw DbError(stopped, sql);
    if (failure) {
        if (failure->nativeErrorCode() == QLatin1String("57014"))
            throw DbError(timeLimitText(limits), sql);
        if (const QString words = likeBoundsRefusal(*failure); !words.isEmpty())
            throw DbError(words, sql);
        // The server's working space passed (temp_file_limit), or its
        // memory or the size of one value.
        if (failure->nativeErrorCode() == QLatin1String("53400"))
            throw DbError(QStringLiteral("The query was stopped: it needs more than %1 MB of the server's working "
                                         "space, the most a stored query may use.")
                              .arg(megabytes(limits.bytes)),
                          sql);
        if (failure->nativeErrorCode() == QLatin1String("53200") || failure->nativeErrorCode() == QLatin1String("54000"))
            throw DbError(QStringLiteral("The query was stopped: it makes a value larger than the server can hold "
                                         "for it (%1).")
                              .arg(describe(*failure)),
                          sql);
        throw DbError(describe(*failure), sql, errorNumber(*failure));
    }
    return out;
}

ReadOnlyRows readOnlySqlite(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    sqlite3* desk = sqliteConnection(db.connection());
    if (!desk)
        throw DbError(QStringLiteral("The database file is not open."), sql);
    // The run has a connection of its own, read-only: what is set on it
    // below goes when it closes, and the desk's connection stays as it was.
    const SqliteRunConnection connection(desk, db.settings().lockWaitMs);
    sqlite3* h = connection.handle();
    const auto failed = [&](const QString& what) {
        return DbError(QStringLiteral("%1 (%2)").arg(what, QString::fromUtf8(sqlite3_errmsg(h))), sql,
                       sqlite3_errcode(h));
    };
    // A deferred BEGIN: a read takes no write lock from the other desks, and
    // the plan below is read against the catalogue the statement runs with.
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw failed(QStringLiteral("The query could not begin to read"));
    SqliteRun run;
    run.limits = &limits;
    {
        sqlite3_stmt* names = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", -1, &names,
                               nullptr)
            != SQLITE_OK) {
            sqlite3_finalize(names);
            throw failed(QStringLiteral("The database's catalogue could not be read"));
        }
        while (sqlite3_step(names) == SQLITE_ROW)
            run.stored.insert(
                engineFoldedName(engineNameText(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)))));
        sqlite3_finalize(names);
    }
    // The engine's plan, not the text, names what the statement opens: the
    // right-hand table of a join that the authorizer is not asked about
    // (USING, NATURAL) too.
    bool unlisted = false;
    if (const QString refused = sqlitePlanRefusal(h, sql, limits.tables, &unlisted); !refused.isEmpty())
        throw DbError(askedForText(refused), sql);
    // No value it makes may be longer than a few megabytes, and no call of a
    // function do more work inside one instruction than a bound.
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, int(std::clamp<qint64>(limits.valueBytes, 1, INT_MAX)));
    run.deadline = QDeadlineTimer(std::max(1, limits.milliseconds));
    const SqliteBoundedCalls calls(h, limits.valueBytes, limits.callPairs, &run.deadline);
    if (!calls.failure().isEmpty())
        throw DbError(QStringLiteral("The query was not run: its functions could not be bounded (%1).")
                          .arg(calls.failure()),
                      sql);
    sqlite3_set_authorizer(h, &sqliteAuthorize, &run);
    sqlite3_progress_handler(h, 1000, &sqliteProgress, &run);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, &tail);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(stmt, &sqlite3_finalize);
    if (!run.refused.isEmpty())
        throw DbError(askedForText(run.refused), sql);
    if (prepared != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), sql, sqlite3_errcode(h));
    if (!stmt)
        throw DbError(QStringLiteral("The query is empty."), sql);
    for (const char* c = tail; c && *c; ++c)
        if (*c != ';' && *c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            throw DbError(askedForText(QStringLiteral("a second statement")), sql);

    ReadOnlyRows out;
    const int columns = sqlite3_column_count(stmt);
    for (int f = 0; f < columns; ++f) {
        // Named as the driver names a result's columns: without quotes,
        // and after the last dot.
        QString name = QString::fromUtf8(sqlite3_column_name(stmt, f)).remove(QLatin1Char('"'));
        out.fields << name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    }
    QString stopped;
    int rc = SQLITE_OK;
    {
        // What it sorts or keeps apart past the page cache goes to
        // temporary files, and what it holds in memory stays within the
        // size limit too.
        SqliteTempSpace space(limits.bytes);
        const SqliteHeapBound memory(limits.memoryBytes);
        qint64 bytes = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (out.rows.size() >= limits.rows) {
                stopped = rowLimitText(limits);
                break;
            }
            // The row's size, before any of it is copied.
            qint64 size = 0;
            for (int f = 0; f < columns; ++f) {
                const int type = sqlite3_column_type(stmt, f);
                size += type == SQLITE_TEXT || type == SQLITE_BLOB ? sqlite3_column_bytes(stmt, f) : 8;
            }
            if (size > limits.rowBytes) {
                stopped = rowSizeText(limits);
                break;
            }
            QVariantList values;
            values.reserve(columns);
            for (int f = 0; f < columns; ++f) {
                switch (sqlite3_column_type(stmt, f)) {
                case SQLITE_INTEGER:
                    values << QVariant(qlonglong(sqlite3_column_int64(stmt, f)));
                    break;
                case SQLITE_FLOAT:
                    values << QVariant(sqlite3_column_double(stmt, f));
                    break;
                case SQLITE_TEXT:
                    values << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, f)),
                                                         sqlite3_column_bytes(stmt, f)));
                    break;
                case SQLITE_BLOB: {
                    const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, f));
                    values << QVariant(QByteArray(blob, sqlite3_column_bytes(stmt, f)));
                    break;
                }
                default:
                    values << QVariant();
                    break;
                }
                bytes += heldBytes(values.back());
            }
            out.rows << values;
            if (bytes > limits.bytes) {
                stopped = byteLimitText(limits);
                break;
            }
        }
        if (stopped.isEmpty() && rc != SQLITE_DONE) {
            if (!run.refused.isEmpty())
                stopped = askedForText(run.refused);
            else if (run.timedOut || calls.timedOut())
                stopped = timeLimitText(limits);
            else if (!calls.refusal().isEmpty())
                stopped = calls.refusal();
            else if (space.passed())
                stopped = QStringLiteral("The query was stopped: it needs more than %1 MB of temporary files, the "
                                         "most a stored query may use.")
                              .arg(megabytes(limits.bytes));
            else if (rc == SQLITE_NOMEM)
                stopped = QStringLiteral("The query was stopped: it needs more than %1 MB of the desk's memory, the "
                                         "most a stored query may use.")
                              .arg(megabytes(limits.memoryBytes));
            else if (rc == SQLITE_TOOBIG)
                stopped = QStringLiteral("The query was stopped: it makes a value longer than %1 MB, the most one "
                                         "value of a stored query may hold.")
                              .arg(megabytes(limits.valueBytes));
        }
    }
    if (!stopped.isEmpty())
        throw DbError(stopped, sql);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), sql, sqlite3_errcode(h));
    if (unlisted)
        throw DbError(QStringLiteral("The query may only read the society's tables: the engine does not list what "
                                     "it reads."),
                      sql);
    return out;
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
bool busyAnswer(Engine engine, const QSqlError& error);
} // namespace

Database::Database(const ConnectionSettings& settings) : m_settings(settings)
{
    m_name = QStringLiteral("kovira_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
}

std::unique_ptr<Database> Database::open(const ConnectionSettings& settings)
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
        db->m_db.setConnectOptions(
            QStringLiteral("connect_timeout=10;application_name=%1").arg(db->m_backendName));
    }
    // A failure names the database: the file, or the database and its server.
    const QString which = settings.engine == Engine::SQLite
                              ? QStringLiteral("the database file %1").arg(settings.sqliteFile)
                              : QStringLiteral("the database %1 on the server %2:%3")
                                    .arg(settings.database, settings.host.isEmpty() ? QStringLiteral("localhost")
                                                                                    : settings.host)
                                    .arg(settings.port);
    if (!db->m_db.open()) {
        const QString why = describe(db->m_db.lastError());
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
        db->exec("SET client_min_messages TO WARNING");
        // A save waits for another desk's locks as long as on the embedded
        // database, then stops in the busy words.
        db->exec(QStringLiteral("SET lock_timeout = %1").arg(std::max(0, settings.lockWaitMs)));
        // The program's reads are short: compiling a query to machine code,
        // which the server does once a plan's estimate passes a threshold
        // (a day book with its holders' names does), costs seconds and saves
        // milliseconds. A server without the setting (before version 11)
        // has nothing to switch off.
        if (db->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_settings WHERE name = 'jit'")).toInt() > 0)
            db->exec("SET jit = off");
        if (!settings.schema.isEmpty()) {
            // The schema name comes from our own settings, not from a person;
            // still, only a plain identifier is accepted.
            static const QRegularExpression ident("^[A-Za-z_][A-Za-z0-9_]*$");
            if (!ident.match(settings.schema).hasMatch())
                throw DbError(QStringLiteral("Invalid schema name"), QString());
            db->exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(settings.schema));
            db->exec(QStringLiteral("SET search_path TO %1").arg(settings.schema));
        }
        // Names and codes are CITEXT columns (see Schema.h); a database that
        // lacks the extension yet gets it from the schema builder.
        db->useExtension(QStringLiteral("citext"));
    }
    return db;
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
    m_prepared.clear();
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

QString Database::busyText()
{
    return QStringLiteral("The database is busy: another desk is saving and held it for longer than the wait. "
                          "Nothing of this command was saved, and the entry is kept on screen: save it again in a "
                          "moment.");
}

namespace {

// The engine's answer that what the statement needed was held by another
// connection past the wait: SQLite's busy and locked answers (their
// extended codes too), PostgreSQL's lock timeout.
bool busyAnswer(Engine engine, const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (engine == Engine::SQLite) {
        bool number = false;
        const int rc = code.toInt(&number) & 0xff;
        return number && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    }
    return code == QLatin1String("55P03");
}

// PostgreSQL's answers that the server ended the session or is going away:
// the connection errors (class 08) and the shutdowns.
bool connectionAnswer(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
           || code == QLatin1String("57P03");
}

} // namespace

namespace {

// What precedes the database's own words in a refusal of a command.
const QString kDatabaseSaid = QStringLiteral("What the database said: ");

} // namespace

QString DatabaseSaid(const KoviraError& e)
{
    if (!dynamic_cast<const DbError*>(&e))
        return QString();
    const qsizetype at = e.description().indexOf(kDatabaseSaid);
    return at < 0 ? QString() : e.description().mid(at + kDatabaseSaid.size());
}

void Database::throwFailed(const QSqlError& error, const QString& sql)
{
    // Two desks whose savings took the same days in opposite order: the
    // server stopped one of them. Nothing of it was written.
    if (error.nativeErrorCode() == QLatin1String("40P01"))
        throw DbError(QStringLiteral("Another desk was saving on the same days at the same moment, so this save "
                                     "was stopped and nothing of it was saved. Save it again."),
                      sql, errorNumber(error));
    if (busyAnswer(m_settings.engine, error))
        throw DbUnavailable(DbUnavailable::Why::Busy, busyText(), sql, errorNumber(error));
    if (m_settings.engine == Engine::PostgreSQL) {
        PGconn* c = pgConnection(m_db);
        if (m_lost || !m_db.isOpen() || !c || PQstatus(c) == CONNECTION_BAD || connectionAnswer(error)) {
            m_lost = true;
            const QString said = QStringLiteral(" What the server said: %1").arg(describe(error));
            // The COMMIT went out and no answer came: the server may have
            // made it stand. Unless it refused a statement of the
            // transaction before, which ended it.
            if (m_committing && !m_aheadRefused)
                throw DbUnavailable(DbUnavailable::Why::SaveUnknown, lostAtCommitWords() + said, sql,
                                    errorNumber(error));
            throw DbUnavailable(lostWhy(), lostWords(true) + said, sql, errorNumber(error));
        }
    }
    throw DbError(QStringLiteral("The database refused the command, and nothing of it was saved. ") + kDatabaseSaid
                      + describe(error),
                  sql, errorNumber(error));
}

void Database::ensureOpen()
{
    if (!m_lost)
        return;
    if (m_depth > 0)
        throw DbUnavailable(lostWhy(), lostWords(true), QString());
    if (!takeUpAgain())
        throw DbUnavailable(lostWhy(), lostWords(false), QString());
}

bool Database::takeUpAgain()
{
    if (m_lost && (m_depth > 0 || !reopen()))
        return false;
    findOutLostCommit();
    return true;
}

bool Database::reopen()
{
    std::unique_ptr<Database> fresh;
    try {
        // A connection as the first was opened, with its session settings.
        fresh = open(m_settings);
    } catch (const DbError&) {
        return false;
    }
    // What belonged to the lost connection goes with it: the statements
    // kept prepared on it and the state of its last transaction.
    m_prepared.clear();
    releaseSqliteStatements();
    m_aheadNames.clear();
    m_sentAhead.clear();
    m_aheadHeldValues = 0;
    endTransaction();
    std::swap(m_db, fresh->m_db);
    std::swap(m_name, fresh->m_name);
    std::swap(m_backendPid, fresh->m_backendPid);
    std::swap(m_backendName, fresh->m_backendName);
    m_lost = false;
    // A transaction open on the lost connection went with it: its end
    // sends nothing.
    m_transactionGone = m_depth > 0;
    // `fresh` now holds the lost connection and closes it.
    return true;
}

QSqlQuery& Database::prepared(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    checkBoundTexts(sql, params);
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
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        m_prepared.erase(it);
        throwFailed(error, sql);
    }
    return q;
}

namespace {

// A statement that changes the tables' shape: statements kept prepared may
// no longer fit them.
bool changesSchema(const QString& sql)
{
    // Asked of every statement run: its first word, read without a pattern.
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    qsizetype end = i;
    while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
        ++end;
    const QStringView word = QStringView(sql).mid(i, end - i);
    for (const char* ddl : {"CREATE", "ALTER", "DROP"})
        if (word.compare(QLatin1String(ddl), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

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
        m_prepared.clear();
        releaseSqliteStatements();
        // The table of marks may come or go with it.
        m_mark.known = false;
    }
    QSqlQuery q(m_db);
    prepareAndExec(q, sql, params);
    return q.numRowsAffected();
}

QSqlQuery Database::query(const QString& sql, const QVariantList& params)
{
    ensureOpen();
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

namespace {

// A value as a field of COPY's text form: the text the server would read
// for it as a bound value, its backslashes, tabs and line breaks escaped;
// \N for NULL.
void appendCopyField(QByteArray& out, const std::optional<QByteArray>& text)
{
    if (!text) {
        out += "\\N";
        return;
    }
    for (const char ch : *text) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += ch; break;
        }
    }
}

} // namespace

int Database::insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (columns.isEmpty() || rows.isEmpty())
        return 0;
    // A statement of at most 500 rows and 16,000 values: within what SQLite
    // binds (32,766) and PostgreSQL's protocol carries (65,535), and few
    // enough texts of full statements that each is kept prepared.
    constexpr int kRowsAtMost = 500;
    constexpr int kValuesAtMost = 16000;
    const int perStatement = std::clamp(kValuesAtMost / int(columns.size()), 1, kRowsAtMost);
    const QString head =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
    const QString one = QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                        + QLatin1Char(')');
    // PostgreSQL: more rows than one statement holds go in by COPY, the
    // values streamed to the server as data beside the command, which it
    // reads as it reads bound values (each by its column's type) without a
    // statement to parse and bind for each few hundred rows; a few thousand
    // rows to a COPY.
    const bool copy = m_settings.engine == Engine::PostgreSQL && rows.size() > perStatement && pgConnection(m_db);
    const qsizetype perRun = copy ? qsizetype(perStatement) * std::max(1, 5000 / perStatement) : perStatement;
    QString full;  // the statement of a whole batch, made once
    const auto statementOf = [&](qsizetype n) -> QString {
        if (n != perStatement)
            return head + QStringList(n, one).join(QStringLiteral(", "));
        if (full.isEmpty())
            full = head + QStringList(n, one).join(QStringLiteral(", "));
        return full;
    };
    QVariantList params;
    const auto paramsOf = [&](qsizetype from, qsizetype n) {
        params.clear();
        params.reserve(n * columns.size());
        for (qsizetype i = from; i < from + n; ++i)
            params << rows[i];
    };
    // Every row and text of the call is checked, as its statements would
    // check them, before any of it is written: a refusal leaves nothing of
    // the rows, and the transaction goes on.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].size() != columns.size())
            throw DbError(QStringLiteral("A row for %1 holds %2 values for %3 columns.")
                              .arg(table)
                              .arg(rows[i].size())
                              .arg(columns.size()),
                          head);
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const qsizetype n = std::min<qsizetype>(perStatement, rows.size() - from);
        paramsOf(from, n);
        checkBoundTexts(statementOf(n), params);
    }
    int inserted = 0;
    QByteArray data;
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char*> values;
    for (qsizetype run = 0; run < rows.size(); run += perRun) {
        const qsizetype runEnd = std::min<qsizetype>(rows.size(), run + perRun);
        bool copyRun = copy;
        data.clear();
        for (qsizetype from = run; from < runEnd && copyRun; from += perStatement) {
            paramsOf(from, std::min<qsizetype>(perStatement, runEnd - from));
            // A value of a type not sent as text: the run goes by statements.
            copyRun = pgTexts(params, texts, values);
            for (std::size_t v = 0; copyRun && v < texts.size(); ++v) {
                appendCopyField(data, texts[v]);
                data += (v + 1) % std::size_t(columns.size()) == 0 ? '\n' : '\t';
            }
        }
        if (copyRun) {
            inserted += copyIn(table, columns, data, head);
            continue;
        }
        for (qsizetype from = run; from < runEnd; from += perStatement) {
            const qsizetype n = std::min<qsizetype>(perStatement, runEnd - from);
            paramsOf(from, n);
            inserted += exec(statementOf(n), params);
        }
    }
    return inserted;
}

int Database::copyIn(const QString& table, const QStringList& columns, const QByteArray& data, const QString& sql)
{
    ensureOpen();
    PGconn* c = pgConnection(m_db);
    if (!m_sentAhead.empty())
        settleAhead();
    // The driver reads a statement's last answer (the server's "ready")
    // only when it sends the next one: read here.
    while (PGresult* r = PQgetResult(c))
        PQclear(r);
    const QByteArray command =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    PGresult* r = PQexec(c, command.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        const QSqlError error = pgError(c, r);
        PQclear(r);
        throwFailed(error, sql);
    }
    PQclear(r);
    constexpr qsizetype kChunk = 256 * 1024;
    bool sent = true;
    for (qsizetype at = 0; at < data.size() && sent; at += kChunk)
        sent = PQputCopyData(c, data.constData() + at, int(std::min(kChunk, data.size() - at))) == 1;
    // A failure to send ends the copy with nothing of it written.
    if (PQputCopyEnd(c, sent ? nullptr : "the rows could not be sent") != 1)
        sent = false;
    std::optional<QSqlError> failure;
    int copied = 0;
    while ((r = PQgetResult(c))) {
        if (PQresultStatus(r) == PGRES_COMMAND_OK)
            copied = QByteArray(PQcmdTuples(r)).toInt();
        else if (!failure)
            failure = pgError(c, r);
        PQclear(r);
    }
    if (!failure && !sent)
        failure = QSqlError(QString(), QString::fromUtf8(PQerrorMessage(c)).trimmed(), QSqlError::ConnectionError);
    if (failure)
        throwFailed(*failure, sql);
    return copied;
}

void Database::releaseStatementsIfMany()
{
    if (!m_sentAhead.empty() || m_aheadNames.size() < 256)
        return;
    // Statements written at run time would pile up on the server: past a
    // few hundred the kept ones are let go, in one round trip.
    QStringList release;
    for (const QByteArray& name : std::as_const(m_aheadNames))
        release << QStringLiteral("DEALLOCATE %1").arg(QString::fromLatin1(name));
    m_aheadNames.clear();
    exec(release.join(QStringLiteral("; ")));
}

void Database::releaseSqliteStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_sqliteStatements))
        sqlite3_finalize(statement);
    m_sqliteStatements.clear();
}

namespace {

// A date as SQLite keeps it, "yyyy-MM-dd", written without a format.
int isoDate(const QDate& d, char* out)
{
    int y = d.year();
    if (y < 0 || y > 9999)
        return -1;
    const int m = d.month();
    const int day = d.day();
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    out[5] = char('0' + m / 10);
    out[6] = char('0' + m % 10);
    out[7] = '-';
    out[8] = char('0' + day / 10);
    out[9] = char('0' + day % 10);
    return 10;
}

// Whether runDirectSqlite binds the value itself, as the driver would.
bool sqliteBindable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        return true;
    case QMetaType::QDate:
        return v.isNull() || (v.toDate().year() >= 0 && v.toDate().year() <= 9999);
    case QMetaType::QTime:
        // No time (a ledger row's TranTime unset) binds as NULL; a time goes
        // the driver's way.
        return v.isNull();
    default:
        return false;
    }
}

} // namespace

bool Database::runDirectSqlite(const QString& sql, const QVariantList& params, int* rows, qint64* firstValue)
{
    sqlite3* h = sqliteConnection(m_db);
    if (!h || params.size() > 32766)
        return false;
    for (const QVariant& v : params)
        if (!sqliteBindable(v))
            return false;
    checkBoundTexts(sql, params);
    auto it = m_sqliteStatements.find(sql);
    if (it == m_sqliteStatements.end()) {
        // Statements written at run time (lists of values) would pile up:
        // past a few hundred the kept ones are let go and prepared anew.
        if (m_sqliteStatements.size() >= 256)
            releaseSqliteStatements();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(h, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                                          &tail);
        // Several statements in one text, or none: the driver's way, which
        // refuses them in its own words.
        const QByteArray rest = tail ? QByteArray(tail).trimmed() : QByteArray();
        const bool more = !rest.isEmpty() && rest != ";";
        if (rc == SQLITE_OK && (!statement || more)) {
            sqlite3_finalize(statement);
            return false;
        }
        if (rc != SQLITE_OK) {
            const QSqlError error(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(h)),
                                  QSqlError::StatementError, QString::number(rc & 0xff));
            sqlite3_finalize(statement);
            throwFailed(error, sql);
        }
        it = m_sqliteStatements.insert(sql, statement);
    }
    sqlite3_stmt* statement = *it;
    if (sqlite3_bind_parameter_count(statement) != int(params.size())) {
        // Not a statement of plain ? marks, one a value: the driver's way.
        return false;
    }
    // Texts and byte arrays stay alive in `params` until the statement is
    // reset below, so they are bound without a copy; a date is written out.
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString* text = static_cast<const QString*>(v.constData());
            rc = text->isNull() ? sqlite3_bind_null(statement, n)
                                : sqlite3_bind_text16(statement, n, text->utf16(), int(text->size() * sizeof(QChar)),
                                                      SQLITE_STATIC);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray* bytes = static_cast<const QByteArray*>(v.constData());
            rc = bytes->isNull() ? sqlite3_bind_null(statement, n)
                                 : sqlite3_bind_blob(statement, n, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = v.isNull() ? sqlite3_bind_null(statement, n) : sqlite3_bind_int(statement, n, v.toInt());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = v.isNull() ? sqlite3_bind_null(statement, n) : sqlite3_bind_int64(statement, n, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = v.isNull() ? sqlite3_bind_null(statement, n) : sqlite3_bind_double(statement, n, v.toDouble());
            break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            char text[16];
            const int size = d.isNull() ? -1 : isoDate(d, text);
            rc = size < 0 ? sqlite3_bind_null(statement, n)
                          : sqlite3_bind_text(statement, n, text, size, SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = sqlite3_bind_null(statement, n);
            break;
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            const QSqlError error(QStringLiteral("Unable to bind parameters"), QString::fromUtf8(sqlite3_errmsg(h)),
                                  QSqlError::StatementError, QString::number(rc & 0xff));
            throwFailed(error, sql);
        }
    }
    int rc = sqlite3_step(statement);
    bool returned = false;
    if (rc == SQLITE_ROW) {
        returned = true;
        if (firstValue)
            *firstValue = sqlite3_column_type(statement, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(statement, 0);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        const QSqlError error(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(h)),
                              QSqlError::ConnectionError, QString::number(rc & 0xff));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throwFailed(error, sql);
    }
    if (rows)
        *rows = sqlite3_changes(h);
    if (firstValue && !returned)
        *firstValue = sqlite3_last_insert_rowid(h);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return true;
}

bool Database::runDirect(const QString& sql, const QVariantList& params, int* rows, qint64* firstValue)
{
    if (m_settings.engine == Engine::SQLite)
        return runDirectSqlite(sql, params, rows, firstValue);
    ensureOpen();
    // The server's protocol carries at most 65,535 values a statement.
    PGconn* c = m_settings.engine == Engine::PostgreSQL && params.size() <= 65535 ? pgConnection(m_db) : nullptr;
    if (!c)
        return false;
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char*> values;
    if (!pgTexts(params, texts, values))
        return false;
    if (!m_sentAhead.empty())
        settleAhead();
    checkBoundTexts(sql, params);
    releaseStatementsIfMany();
    // The driver reads a statement's last answer (the server's "ready")
    // only when it sends the next one: read here.
    while (PGresult* r = PQgetResult(c))
        PQclear(r);
    auto it = m_aheadNames.find(sql);
    if (it == m_aheadNames.end()) {
        const QByteArray name = nextStatementName();
        PGresult* r = PQprepare(c, name.constData(), numberedPlaceholders(sql).constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            const QSqlError error = pgError(c, r);
            PQclear(r);
            throwFailed(error, sql);
        }
        PQclear(r);
        it = m_aheadNames.insert(sql, name);
    }
    PGresult* r = PQexecPrepared(c, it->constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const QSqlError error = pgError(c, r);
        PQclear(r);
        throwFailed(error, sql);
    }
    if (rows)
        *rows = QByteArray(PQcmdTuples(r)).toInt();
    if (firstValue)
        *firstValue = PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0)
                          ? QByteArray(PQgetvalue(r, 0, 0)).toLongLong()
                          : 0;
    PQclear(r);
    return true;
}

namespace {

// The values of statements sent ahead held in the connection's buffer, at
// most, before they leave for the server (a posting holds a few dozen).
constexpr qsizetype kAheadValuesHeldAtMost = 1000;

} // namespace

void Database::execAhead(const QString& sql, const QVariantList& params)
{
    ensureOpen();
    // The server's protocol carries at most 65,535 values a statement: a
    // larger one goes the driver's way, and waits for its answer.
    PGconn* c = m_settings.engine == Engine::PostgreSQL && m_depth > 0 && params.size() <= 65535
                    ? pgConnection(m_db)
                    : nullptr;
    if (!c) {
        exec(sql, params);
        return;
    }
    releaseStatementsIfMany();
    checkBoundTexts(sql, params);
    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char*> values;
    if (!pgTexts(params, texts, values)) {
        exec(sql, params);
        return;
    }
    if (m_sentAhead.empty() && PQpipelineStatus(c) == PQ_PIPELINE_OFF) {
        // The driver reads a statement's last answer (the server's "ready")
        // only when it sends the next one: read here, every statement before
        // having been finished.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
    }
    if (m_sentAhead.empty() && PQpipelineStatus(c) == PQ_PIPELINE_OFF && !PQenterPipelineMode(c)) {
        exec(sql, params);
        return;
    }
    const auto failedToSend = [&] {
        m_aheadFailed = true;
        const QSqlError error(QString(), QString::fromUtf8(PQerrorMessage(c)).trimmed(), QSqlError::ConnectionError);
        try {
            settleAhead();
        } catch (const DbError&) {
        }
        throwFailed(error, sql);
    };
    auto it = m_aheadNames.find(sql);
    if (it == m_aheadNames.end()) {
        const QByteArray name = nextStatementName();
        if (!PQsendPrepare(c, name.constData(), numberedPlaceholders(sql).constData(), 0, nullptr))
            failedToSend();
        m_sentAhead.push_back({sql, true});
        it = m_aheadNames.insert(sql, name);
    }
    if (!PQsendQueryPrepared(c, it->constData(), int(values.size()), values.data(), nullptr, nullptr, 0))
        failedToSend();
    m_sentAhead.push_back({sql, false});
    // Statements of a few values (a posting's rows and its additions to the
    // kept totals) leave in one write with what settles them, the COMMIT or
    // ROLLBACK that follows: one write and one wake of the server for all.
    // Once those held carry many values (a run writing its rows) they are
    // sent as they come, so that the server works while the caller builds
    // the next.
    m_aheadHeldValues += params.size();
    if (m_aheadHeldValues >= kAheadValuesHeldAtMost) {
        PQflush(c);
        m_aheadHeldValues = 0;
    }
}

void Database::settleAhead(const char* end)
{
    PGconn* c = pgConnection(m_db);
    std::vector<SentAhead> sent;
    sent.swap(m_sentAhead);
    m_aheadHeldValues = 0;
    if (!c || PQpipelineStatus(c) == PQ_PIPELINE_OFF)
        return;
    if (end) {
        PQsendQueryParams(c, end, 0, nullptr, nullptr, nullptr, nullptr, 0);
        sent.push_back({QString::fromLatin1(end), false});
    }
    PQpipelineSync(c);
    std::optional<QSqlError> failure;
    QString failedSql;
    std::size_t next = 0;
    int empty = 0;
    for (;;) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            // One empty answer ends each statement's results; two in a row:
            // nothing more is coming.
            if (++empty > 1 || PQstatus(c) == CONNECTION_BAD) {
                if (!failure)
                    failure = QSqlError(QString(), QString::fromUtf8(PQerrorMessage(c)).trimmed(),
                                        QSqlError::ConnectionError);
                break;
            }
            continue;
        }
        empty = 0;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        const SentAhead item = next < sent.size() ? sent[next] : SentAhead{};
        ++next;
        if (status == PGRES_FATAL_ERROR || status == PGRES_PIPELINE_ABORTED) {
            if (item.prepare)
                m_aheadNames.remove(item.sql);
            if (status == PGRES_FATAL_ERROR && !failure) {
                const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
                failure = QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(r)).trimmed(),
                                    QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
                failedSql = item.sql;
                // The server refused the statement itself (not the
                // connection): the transaction ended there, and a COMMIT
                // after it commits nothing.
                if (state && *state && !connectionAnswer(*failure))
                    m_aheadRefused = true;
            }
        } else if (item.mark && status == PGRES_COMMAND_OK) {
            m_mark.inserted = QByteArray(PQcmdTuples(r)).toInt() > 0;
        }
        PQclear(r);
    }
    PQexitPipelineMode(c);
    if (failure) {
        m_aheadFailed = true;
        throwFailed(*failure, failedSql);
    }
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
    return scalar("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema=current_schema() "
                  "AND table_type='BASE TABLE' AND lower(table_name)=lower(?)",
                  {table}).toInt() > 0;
}

bool Database::viewExists(const QString& view)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='view' AND lower(name)=lower(?)",
                      {view}).toInt() > 0;
    return scalar("SELECT COUNT(*) FROM information_schema.views WHERE table_schema=current_schema() "
                  "AND lower(table_name)=lower(?)",
                  {view}).toInt() > 0;
}

bool Database::indexExists(const QString& index)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)",
                      {index}).toInt() > 0;
    return scalar("SELECT COUNT(*) FROM pg_indexes WHERE schemaname=current_schema() "
                  "AND lower(indexname)=lower(?)",
                  {index}).toInt() > 0;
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
    QSqlQuery q = query("SELECT column_name FROM information_schema.columns WHERE table_schema=current_schema() "
                        "AND lower(table_name)=lower(?) ORDER BY ordinal_position",
                        {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::columnExists(const QString& table, const QString& column)
{
    const QStringList names = columns(table);
    for (const QString& n : names)
        if (n.compare(column, Qt::CaseInsensitive) == 0)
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

QString Database::transactionId()
{
    if (m_depth == 0)
        return {};
    if (m_transactionId.isEmpty())
        m_transactionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return m_transactionId;
}

void Database::begin()
{
    if (m_depth == 0) {
        m_transactionId.clear();
        m_mark.entryNo = 0;
        m_mark.inserted = false;
        exec(m_settings.engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_mark.changesAtBegin = rowsChangedSoFar();
    } else {
        exec(QStringLiteral("SAVEPOINT kv_sp%1").arg(m_depth));
    }
    ++m_depth;
}

std::any& Database::transactionState(const QString& key)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for \"%1\".").arg(key), QString());
    return m_transactionState[key];
}

void Database::beforeCommit(std::function<void()> work)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for the work to commit with."), QString());
    m_beforeCommit.push_back(std::move(work));
}

void Database::onSavepointRollback(std::function<void()> work)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for the work to roll back with."), QString());
    m_onSavepointRollback.push_back(std::move(work));
}

qint64 Database::rowsChangedSoFar()
{
    sqlite3* h = m_settings.engine == Engine::SQLite ? sqliteConnection(m_db) : nullptr;
    return h ? sqlite3_total_changes64(h) : 0;
}

bool Database::commitStandsAfterAll(const DbError& failure, bool marked)
{
    const QString token = transactionId();
    if (m_settings.engine == Engine::SQLite) {
        // A COMMIT that SQLite refused leaves the transaction open, and the
        // Transaction rolls it back: nothing of it stands. One that ended
        // the transaction (a failure of the disk) may have made it stand:
        // its mark tells.
        sqlite3* h = sqliteConnection(m_db);
        if (!marked || !h || !sqlite3_get_autocommit(h))
            return false;
        m_transactionGone = true;
        try {
            return !scalar(QStringLiteral("SELECT Token FROM CommandMark WHERE Token = ?"), {token}).isNull();
        } catch (const DbError&) {
            return false;
        }
    }
    const auto* lost = dynamic_cast<const DbUnavailable*>(&failure);
    if (!lost || lost->why() != DbUnavailable::Why::SaveUnknown)
        return false;
    if (!marked)
        throw DbUnavailable(DbUnavailable::Why::ConnectionLost,
                            QStringLiteral("The connection to the database server was lost as the entry was being "
                                           "saved, before the server's answer came, and this database keeps no marks "
                                           "that would tell whether it was saved: look for the entry before saving "
                                           "it again."),
                            failure.sql(), failure.number());
    PendingCommit pending;
    pending.told.entryNo = m_mark.entryNo;
    pending.token = token;
    pending.marked = true;
    pending.backendPid = m_backendPid;
    pending.backendName = m_backendName;
    m_lostCommit = pending;
    // Asked at once when the server can be reached again.
    if (reopen()) {
        m_findingOut = true;
        lookForLostMark();
        m_findingOut = false;
    }
    switch (m_lostCommit->told.outcome) {
    case LostCommit::Outcome::Saved:
        m_savedThroughLoss << m_lostCommit->told.entryNo;
        m_lostCommit.reset();
        m_mark.inserted = true;
        return true;
    case LostCommit::Outcome::NotSaved:
        m_lostCommit.reset();
        throw DbUnavailable(DbUnavailable::Why::ConnectionLost,
                            QStringLiteral("The connection to the database server was lost as the entry was being "
                                           "saved, and the server shows that nothing of it was saved; the entry is "
                                           "kept on screen."),
                            failure.sql(), failure.number());
    case LostCommit::Outcome::Unknown:
        break;
    }
    return false;
}

void Database::endTransaction()
{
    m_aheadFailed = false;
    m_transactionState.clear();
    m_beforeCommit.clear();
    m_onSavepointRollback.clear();
}

void Database::commit()
{
    // The depth drops only when the commit went through; a failed commit is
    // rolled back by the Transaction that still owns it.
    if (m_depth == 1) {
        // The work may register more work of its own.
        for (std::size_t i = 0; i < m_beforeCommit.size(); ++i) {
            const std::function<void()> work = m_beforeCommit[i];
            work();
        }
        if (m_aheadFailed)
            throw DbError(QStringLiteral("A statement of this transaction failed, so nothing of it was saved."),
                          QString());
        const bool marked = writeCommandMark();
        const bool changedRows = m_settings.engine == Engine::SQLite && rowsChangedSoFar() != m_mark.changesAtBegin;
        m_committing = true;
        m_aheadRefused = false;
        try {
            // What was sent ahead goes with the COMMIT, in one round trip.
            if (!m_sentAhead.empty())
                settleAhead("COMMIT");
            else
                exec(QStringLiteral("COMMIT"));
        } catch (const DbError& e) {
            m_committing = false;
            // Returns when the server shows that the transaction stands.
            if (!commitStandsAfterAll(e, marked))
                throw;
        }
        m_committing = false;
        if (m_mark.inserted)
            m_mark.answered = transactionId();
        if (m_commandDepth > 0 && (m_mark.inserted || changedRows)) {
            ++m_commandSaves;
            m_commandSavedNo = m_mark.entryNo;
        }
        m_transactionGone = false;
        endTransaction();
    } else
        exec(QStringLiteral("RELEASE SAVEPOINT kv_sp%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollback()
{
    --m_depth;
    if (m_lost || m_transactionGone) {
        // The transaction ended with the connection: nothing to send.
        if (m_depth == 0) {
            endTransaction();
            m_sentAhead.clear();
            m_aheadHeldValues = 0;
            m_transactionGone = false;
        }
        return;
    }
    try {
        if (m_depth == 0) {
            endTransaction();
            if (m_sentAhead.empty()) {
                exec(QStringLiteral("ROLLBACK"));
            } else {
                try {
                    settleAhead("ROLLBACK");
                } catch (const DbError&) {
                    // A statement sent ahead failed, and the ROLLBACK after
                    // it was skipped.
                    exec(QStringLiteral("ROLLBACK"));
                }
            }
        } else {
            if (!m_sentAhead.empty()) {
                try {
                    settleAhead();
                } catch (const DbError&) {
                    // Noted: the transaction commits nothing.
                }
            }
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT kv_sp%1").arg(m_depth));
            for (const std::function<void()>& work : m_onSavepointRollback)
                work();
        }
    } catch (const DbError&) {
        // The engine may already have ended a failed transaction itself.
    }
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

namespace {

// The connection's wait for another desk's locks, in milliseconds.
void setLockWait(Database& db, int ms)
{
    ms = std::max(0, ms);
    if (db.engine() == Engine::SQLite) {
        if (sqlite3* h = sqliteConnection(db.connection()))
            sqlite3_busy_timeout(h, ms);
    } else if (db.transactionDepth() == 0 && !db.connectionLost()) {
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    }
}

} // namespace

BriefLockWait::BriefLockWait(Database& db, int ms) : m_db(db)
{
    setLockWait(m_db, ms);
}

BriefLockWait::~BriefLockWait()
{
    try {
        setLockWait(m_db, m_db.settings().lockWaitMs);
    } catch (const KoviraError&) {
        // A connection lost meanwhile is opened again with its own wait.
    }
}

ReadOnlyRows runReadOnly(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    if (db.transactionDepth() > 0)
        throw DbError(QStringLiteral("A stored query runs in a transaction of its own, not inside another one."), sql);
    // A NUL would end the text early for the engine; half a character
    // would be read differently by each.
    if (const QString fault = textFault(sql, false); !fault.isEmpty())
        throw DbError(QStringLiteral("The query holds %1.").arg(fault), sql);
    return db.engine() == Engine::PostgreSQL ? readOnlyPostgres(db, sql, limits) : readOnlySqlite(db, sql, limits);
}

Database::TypedResult Database::runTyped(const QString& sql)
{
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    m_prepared.clear();
    releaseSqliteStatements();
    TypedResult out;
    if (m_settings.engine == Engine::PostgreSQL) {
        PGconn* c = pgConnection(m_db);
        if (!c)
            throw DbError(QStringLiteral("The connection to the database server is not open."), sql);
        // The driver reads a statement's last answer only when it sends the
        // next one: read here.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        const QByteArray text = sql.toUtf8();
        PGresult* r = PQexecParams(c, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK) {
            for (int f = 0; f < PQnfields(r); ++f)
                out.fields << QString::fromUtf8(PQfname(r, f));
            for (int row = 0; row < PQntuples(r); ++row) {
                QVariantList values;
                for (int f = 0; f < PQnfields(r); ++f)
                    values << pgValue(r, row, f);
                out.rows << values;
            }
        } else if (status == PGRES_COMMAND_OK) {
            out.changed = QByteArray(PQcmdTuples(r)).toInt();
        } else if (status != PGRES_EMPTY_QUERY) {
            const QString why = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c)).trimmed();
            // The error's fields live in the result: read before it is cleared.
            const char* field = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
            const QString state = QString::fromLatin1(field ? field : "");
            PQclear(r);
            throw DbError(why, sql, state.toLong());
        }
        PQclear(r);
        return out;
    }
    // The driver refuses a text that holds more than one statement.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throwFailed(q.lastError(), sql);
    if (q.isSelect()) {
        const QSqlRecord shape = q.record();
        for (int f = 0; f < shape.count(); ++f)
            out.fields << shape.fieldName(f);
        while (q.next()) {
            QVariantList values;
            for (int f = 0; f < shape.count(); ++f)
                values << q.value(f);
            out.rows << values;
        }
        if (q.lastError().isValid())
            throwFailed(q.lastError(), sql);
    } else {
        out.changed = q.numRowsAffected();
    }
    return out;
}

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
