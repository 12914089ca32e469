// Statements a person wrote: a stored query run read-only within its limits
// (see ReadOnlyRun.h), on SQLite under the engine's authorizer and its plan,
// on PostgreSQL under the server's reading of it and the limits' role; and a
// statement typed into the query runner, run as typed (Database::runTyped).

#include "platform/db/ReadOnlyRun.h"
#include "platform/db/DriverHandles.h"

#include "platform/db/BoundText.h"
#include "platform/db/EngineNames.h"
#include "platform/db/ServerReading.h"
#include "platform/db/ServerPath.h"
#include "platform/db/SqlitePlan.h"
#include "platform/db/SqliteRunBounds.h"
#include "platform/db/SqliteTempSpace.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlField>

#include <algorithm>
#include <climits>

namespace kovira {

using namespace driver;

namespace {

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
    QStringList weights;
    for (int f = 1; f <= columns; ++f) {
        named << QStringLiteral("c%1").arg(f);
        shown << QStringLiteral("CASE WHEN w.kovira_fits THEN w.c%1 END").arg(f);
        // Each value's text on its own: a whole row's would be built whole
        // first (a text's length is read without reading the text).
        weights << QStringLiteral("COALESCE(pg_catalog.octet_length(q.c%1::pg_catalog.text)::pg_catalog.int8, 0)").arg(f);
    }
    shown << QStringLiteral("w.kovira_fits");
    if (weights.isEmpty())
        weights << QStringLiteral("0");
    return QStringLiteral("SELECT %1 FROM (SELECT %2(%3) <= %4 AS kovira_fits FROM (\n%5\n) AS q%6 "
                          "OFFSET 0) AS w")
        .arg(shown.join(QStringLiteral(", ")), columns > 0 ? QStringLiteral("q.*, ") : QString(),
             weights.join(QStringLiteral(" OPERATOR(pg_catalog.+) ")), QString::number(rowBytes), serverSubquery(sql),
             columns > 0 ? QLatin1Char('(') + named.join(QStringLiteral(", ")) + QLatin1Char(')') : QString());
}

// PostgreSQL: the words of a stored query refused because the connection's
// role may not hold it to its share of the server's temporary files.
QString tempFileGrantText(Database& db, const ReadOnlyLimits& limits)
{
    const QSqlRecord r = db.records(QStringLiteral("SELECT pg_catalog.quote_ident(CURRENT_USER::pg_catalog.text), "
                                                   "pg_catalog.current_setting('server_version_num')::pg_catalog.int4 "
                                                   "OPERATOR(pg_catalog.>=) 150000"))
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

// PostgreSQL: the server's refusal in a result, with its state.
QSqlError resultError(const PGresult* r)
{
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return QSqlError(QString(), QString::fromUtf8(PQresultErrorMessage(r)).trimmed(), QSqlError::StatementError,
                     QString::fromLatin1(state ? state : ""));
}

// The least share of the server's memory one step of a stored query's plan
// is given, in kilobytes (the server's own floor of work_mem).
constexpr qint64 kLeastShareKb = 64;

// PostgreSQL: the calls that pin, for the run's transaction, what a step's
// share of the server's memory is made of (of a server of `version`), the
// share itself at its least.
QStringList pinnedMemorySettings(int version)
{
    QStringList set;
    const auto pin = [&](const char* name, const QString& value) {
        set << QStringLiteral("pg_catalog.set_config('%1', '%2', true)").arg(QLatin1String(name), value);
    };
    pin("work_mem", QStringLiteral("%1kB").arg(kLeastShareKb));
    // A hash takes work_mem times this; before PostgreSQL 13 a hashed
    // aggregate does not go to temporary files at all.
    if (version >= 130000)
        pin("hash_mem_multiplier", QStringLiteral("1"));
    else
        pin("enable_hashagg", QStringLiteral("off"));
    pin("max_parallel_workers_per_gather", QStringLiteral("0"));
    if (version >= 110000)
        pin("jit", QStringLiteral("off"));
    // The planner's own memory grows with the joins it weighs together.
    pin("from_collapse_limit", QStringLiteral("8"));
    pin("join_collapse_limit", QStringLiteral("8"));
    pin("geqo", QStringLiteral("on"));
    pin("geqo_threshold", QStringLiteral("12"));
    pin("geqo_effort", QStringLiteral("5"));
    pin("geqo_pool_size", QStringLiteral("0"));
    pin("geqo_generations", QStringLiteral("0"));
    return set;
}

using PgResult = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// One of the statements sent together (sendTogether): a statement of the
// program's own with its values in text form, the stored query's text
// prepared unnamed, or the description of what that gives.
struct Together {
    enum Kind { Statement, PrepareUnnamed, DescribeUnnamed };
    Kind kind = Statement;
    QByteArray text;
    QList<QByteArray> values;
};

// PostgreSQL: statements sent in one pipeline, one round trip, each by the
// extended protocol (one statement a message: text after a separator is
// refused, never run), and their results in order; once one fails, the
// server answers those after it as aborted (PGRES_PIPELINE_ABORTED). Throws
// DbError, naming `sql`, where the connection fails.
std::vector<PgResult> sendTogether(PGconn* c, const QList<Together>& statements, const QString& sql)
{
    // The driver reads a statement's last answer only when it sends the
    // next one: read here.
    while (PGresult* r = PQgetResult(c))
        PQclear(r);
    if (!PQenterPipelineMode(c))
        throw DbError(QString::fromUtf8(PQerrorMessage(c)).trimmed(), sql);
    qsizetype sent = 0;
    for (const Together& t : statements) {
        std::vector<const char*> values;
        for (const QByteArray& v : t.values)
            values.push_back(v.constData());
        const int ok = t.kind == Together::PrepareUnnamed ? PQsendPrepare(c, "", t.text.constData(), 0, nullptr)
                       : t.kind == Together::DescribeUnnamed
                           ? PQsendDescribePrepared(c, "")
                           : PQsendQueryParams(c, t.text.constData(), int(values.size()), nullptr, values.data(),
                                               nullptr, nullptr, 0);
        if (!ok)
            break;
        ++sent;
    }
    const QString unsent = sent < statements.size() ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QString();
    bool lost = !PQpipelineSync(c);
    std::vector<PgResult> out;
    for (qsizetype i = 0; i < sent && !lost; ++i) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            lost = true;
            break;
        }
        out.emplace_back(r, &PQclear);
        // Each statement's results end with an empty one (a statement's
        // rows read one at a time: the first row is kept, of statements of
        // one row).
        while (PGresult* more = PQgetResult(c))
            PQclear(more);
    }
    if (!lost) {
        PGresult* sync = PQgetResult(c);
        lost = !sync || PQresultStatus(sync) != PGRES_PIPELINE_SYNC;
        PQclear(sync);
    }
    const QString words = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    PQexitPipelineMode(c);
    if (lost || !unsent.isEmpty())
        throw DbError(unsent.isEmpty() ? words : unsent, sql);
    return out;
}

// Whether a result is of a statement that ran. After the stored query's
// own rows, read one at a time, libpq gives a statement's first row so
// (PGRES_SINGLE_TUPLE) in the pipeline that follows.
bool ran(const PgResult& r)
{
    const ExecStatusType status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE;
}

// The first statement of those sent together that the server refused, as
// the error the callers catch; none where all ran.
std::optional<DbError> refusedOf(const std::vector<PgResult>& results, const QString& sql)
{
    for (const PgResult& r : results)
        if (PQresultStatus(r.get()) == PGRES_FATAL_ERROR) {
            const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
            return DbError(QString::fromUtf8(PQresultErrorMessage(r.get())).trimmed(), sql,
                           QString::fromLatin1(state ? state : "").toLong());
        }
    return std::nullopt;
}

// The steps of a plan (EXPLAIN's in JSON) that may each hold up to work_mem
// of the server's memory (a hash of a hashed sub-plan too): those that sort,
// hash, group, keep rows in a store, or gather a bitmap of rows.
qint64 memorySteps(const QJsonArray& plans)
{
    static const QSet<QString> holding{
        QStringLiteral("Sort"),          QStringLiteral("Incremental Sort"), QStringLiteral("Hash"),
        QStringLiteral("Aggregate"),     QStringLiteral("SetOp"),            QStringLiteral("WindowAgg"),
        QStringLiteral("Materialize"),   QStringLiteral("CTE Scan"),         QStringLiteral("Recursive Union"),
        QStringLiteral("Function Scan"), QStringLiteral("Memoize"),          QStringLiteral("Bitmap Heap Scan"),
        QStringLiteral("Bitmap Index Scan"), QStringLiteral("Table Function Scan")};
    qint64 steps = 0;
    for (const QJsonValue& value : plans) {
        const QJsonObject node = value.toObject();
        const QJsonObject step = node.contains(QLatin1String("Plan")) ? node.value(QLatin1String("Plan")).toObject()
                                                                      : node;
        if (holding.contains(step.value(QLatin1String("Node Type")).toString())
            || step.value(QLatin1String("Subplan Name")).toString().startsWith(QLatin1String("hashed")))
            ++steps;
        steps += memorySteps(step.value(QLatin1String("Plans")).toArray());
    }
    return steps;
}

// Whether a step of a plan (EXPLAIN's in JSON) is one of `kind`.
template <typename Kind>
bool anyStep(const QJsonArray& plans, const Kind& kind)
{
    for (const QJsonValue& value : plans) {
        const QJsonObject node = value.toObject();
        const QJsonObject step = node.contains(QLatin1String("Plan")) ? node.value(QLatin1String("Plan")).toObject()
                                                                      : node;
        if (kind(step) || anyStep(step.value(QLatin1String("Plans")).toArray(), kind))
            return true;
    }
    return false;
}

// The hashes the server never writes out to its working space, whatever
// work_mem: that of INTERSECT or EXCEPT hashed, and that of a hashed
// sub-plan (x IN or NOT IN (SELECT ...) that is not made a join), which the
// plan names in the condition that looks it up ("hashed SubPlan 1"; a text
// of the statement that reads so only makes the check stricter).
bool hashedSetOperation(const QJsonObject& step)
{
    return step.value(QLatin1String("Node Type")).toString() == QLatin1String("SetOp")
           && step.value(QLatin1String("Strategy")).toString() == QLatin1String("Hashed");
}

bool hashesSubPlan(const QString& planText)
{
    static const QRegularExpression hashed(QStringLiteral("hashed SubPlan \\d"));
    return planText.contains(hashed);
}

bool subPlan(const QJsonObject& step)
{
    return step.value(QLatin1String("Parent Relationship")).toString() == QLatin1String("SubPlan");
}

// PostgreSQL: gives each step of the plan of `statement` (which the run then
// sends) its share of the bound of the server's memory (the plan read as
// the role the run is at, with the least share): the bound divided by the
// steps, so that all of them together keep within it. Refused in words,
// empty when set, where the steps are more than the bound has shares of the
// least size. The server's refusal of the plan itself (a bound passed while
// it is made, the time limit) comes in `failure`, as the run's would.
QString setMemoryShare(Database& db, PGconn* c, const QByteArray& statement, const ReadOnlyLimits& limits,
                       std::optional<QSqlError>* failure)
{
    const QByteArray explain = QByteArrayLiteral("EXPLAIN (FORMAT JSON) ") + statement;
    QString text;  // the plan as the server wrote it
    const auto planned = [&](QJsonArray* plans) {
        PGresult* r = PQexecParams(c, explain.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            *failure = resultError(r);
            PQclear(r);
            return false;
        }
        text.clear();
        for (int row = 0; row < PQntuples(r); ++row)
            text += QString::fromUtf8(PQgetvalue(r, row, 0));
        PQclear(r);
        *plans = QJsonDocument::fromJson(text.toUtf8()).array();
        return true;
    };
    QJsonArray plans;
    if (!planned(&plans))
        return QString();
    // INTERSECT and EXCEPT sorted, where the server would hash them: a sort
    // goes to its working space past its share.
    if (anyStep(plans, hashedSetOperation)) {
        db.exec(QStringLiteral("SELECT pg_catalog.set_config('enable_hashagg', 'off', true)"));
        if (!planned(&plans))
            return QString();
    }
    const auto unbounded = [&](const QJsonArray& plan) {
        if (hashesSubPlan(text))
            return QStringLiteral("The query was not run: the server would keep the rows of one of its sub-queries "
                                  "(x IN or NOT IN (SELECT ...)) whole in its memory to look them up, past any bound "
                                  "a stored query keeps it to. Write it with EXISTS or NOT EXISTS (SELECT ... WHERE "
                                  "...) instead.");
        if (anyStep(plan, hashedSetOperation))
            return QStringLiteral("The query was not run: the server can only hash the rows of one of its "
                                  "INTERSECT or EXCEPT, which it would keep whole in its memory, past any bound a "
                                  "stored query keeps it to. Write it with EXISTS or NOT EXISTS instead.");
        return QString();
    };
    if (const QString refused = unbounded(plans); !refused.isEmpty())
        return refused;
    const qint64 steps = std::max<qint64>(1, memorySteps(plans));
    const qint64 shareKb = limits.memoryBytes / 1024 / steps;
    if (shareKb < kLeastShareKb)
        return QStringLiteral("The query was not run: the server's plan of it has %1 steps that each may hold "
                              "rows in the server's memory, and together they would pass the %2 MB a stored query "
                              "may hold there. Write it with fewer parts (common table expressions, sub-queries, "
                              "unions, joins).")
            .arg(steps)
            .arg(megabytes(limits.memoryBytes));
    db.exec(QStringLiteral("SELECT pg_catalog.set_config('work_mem', '%1kB', true)")
                .arg(std::min<qint64>(shareKb, 16384)));
    // A sub-plan that was not hashed within the least share may be within
    // the query's own: the plan the run will use, read again.
    if (anyStep(plans, subPlan)) {
        if (!planned(&plans))
            return QString();
        return unbounded(plans);
    }
    return QString();
}

QString rowSizeText(const ReadOnlyLimits& limits)
{
    return QStringLiteral("The query was stopped: one of its rows holds more than %1 MB, the most one row of a stored "
                          "query may hold.")
        .arg(megabytes(limits.rowBytes));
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


// PostgreSQL: the path a stored query is read and run with, as the set-up
// of an earlier run on this connection found it, and the digest of the
// server's catalogue that set-up stood on (catalogueFingerprint).
struct KeptRunPath {
    QString fingerprint;
    ServerPath path;
};

// PostgreSQL: the path a stored query of `role` is read and run with (the
// program's bounds first, then the server's catalogue and the society's
// schema), and in `before` the connection's own. The set-up that finds it
// (ServerPath, withLikeBounds) runs again wherever the server's catalogue
// changed since the last run on this connection, so that a bound or a
// refusal changed since stops the run as at the first; else the path it
// found is taken as it stands. Throws DbError, in words, as withLikeBounds.
ServerPath runPath(Database& db, const QString& role, const CatalogueSeen* seen, QString* before)
{
    // By the connection's name, which no other connection of the program
    // takes (one opened again after a loss has a new one).
    thread_local QHash<QString, KeptRunPath> keptPaths;
    const QString connection = db.connection().connectionName();
    if (const auto known = keptPaths.constFind(connection); known != keptPaths.constEnd()) {
        const bool read = seen && seen->bounds == known->path.bounds.schema;
        if (read)
            *before = seen->searchPath;
        const QString fingerprint =
            read ? seen->fingerprint : catalogueFingerprint(db, known->path.bounds.schema, role, before);
        if (fingerprint == known->fingerprint)
            return known->path;
    }
    keptPaths.remove(connection);
    // The digest is read before the set-up it stands for: a change made
    // meanwhile gives another digest at the next run.
    const QString bounds = likeBoundsSchema(serverPath(db));
    const QString fingerprint = catalogueFingerprint(db, bounds, role, before);
    ServerPath path;
    {
        // The server's catalogue first in the path, then the society's
        // schema: the statement is read and run with no name of an owner's
        // found first; and the program's bounds on one LIKE ahead of both
        // (ServerLikeBounds).
        const CatalogueFirstPath catalogueFirst(db);
        path = withLikeBounds(db, catalogueFirst.path());
    }
    if (path.bounds.schema == bounds)
        keptPaths.insert(connection, KeptRunPath{fingerprint, path});
    return path;
}

ReadOnlyRows readOnlyPostgres(Database& db, const QString& sql, const ReadOnlyLimits& limits,
                              const CatalogueSeen* seen)
{
    PGconn* c = pgConnection(db.connection());
    if (!c)
        throw DbError(QStringLiteral("The connection to the database server is not open."), sql);
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!limits.role.isEmpty() && !plain.match(limits.role).hasMatch())
        throw DbError(QStringLiteral("The role %1 is not a plain name.").arg(limits.role), sql);
    QString before;
    const ServerPath path = runPath(db, limits.role, seen, &before);
    const QByteArray setRole = QStringLiteral("SET LOCAL ROLE %1").arg(limits.role).toUtf8();
    // The connection's own path again, and no advisory lock of the query's
    // left: session advisory locks outlive a rollback, the program takes
    // only those of a transaction, so any held now was taken by the query
    // (another desk's next number would wait on it). With the ROLLBACK,
    // in the same round trip.
    bool ended = false;
    const auto end = [&](const QList<Together>& first = {}) {
        ended = true;
        QList<Together> ending = first;
        // Whether a transaction is open, once the driver's last answer is
        // read (until then the connection reads as busy).
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        if (PQtransactionStatus(c) != PQTRANS_IDLE)
            ending << Together{Together::Statement, QByteArrayLiteral("ROLLBACK"), {}};
        ending << Together{Together::Statement, QByteArrayLiteral("SELECT pg_catalog.pg_advisory_unlock_all()"), {}}
               << Together{Together::Statement,
                           QByteArrayLiteral("SELECT pg_catalog.set_config('search_path', $1, false)"),
                           {before.toUtf8()}};
        return sendTogether(c, ending, sql);
    };
    const auto endQuietly = [&] {
        if (ended)
            return;
        try {
            end();
        } catch (const DbError&) {
            // The connection is lost: its next session takes its path afresh.
        }
    };

    // What the statement would call, as the server reads it, refused
    // before anything of it runs: the statement read as the role it runs
    // as, with the path it runs with, in a transaction of its own that is
    // rolled back, and what it gives learnt beside; all in one round trip.
    const QByteArray text = sql.toUtf8();
    int columns = -1;
    ReadOnlyRows out;
    try {
        // The path is set for the reading's transaction, and after it for
        // the connection until the run ends (a statement sent before the
        // BEGIN would be of its transaction, and rolled back with it).
        const QByteArray setPath = QStringLiteral("SET search_path TO %1").arg(path.path).toUtf8();
        QList<Together> reading{{Together::Statement, QByteArrayLiteral("BEGIN"), {}},
                                {Together::Statement, "SET LOCAL " + setPath.mid(4), {}},
                                // The caller read the text's quotes as the server
                                // reads them with standard strings, where a
                                // backslash is a plain character.
                                {Together::Statement, QByteArrayLiteral("SET LOCAL standard_conforming_strings = on"), {}}};
        if (!limits.role.isEmpty())
            reading << Together{Together::Statement, setRole, {}};
        const qsizetype prepared = reading.size();
        reading << Together{Together::PrepareUnnamed, text, {}} << Together{Together::DescribeUnnamed, {}, {}}
                << Together{Together::Statement, serverReadingViewSql(sql).toUtf8(), {}}
                << Together{Together::Statement, serverReadingTreeSql().toUtf8(), {}}
                << Together{Together::Statement, QByteArrayLiteral("ROLLBACK"), {}}
                << Together{Together::Statement, setPath, {}};
        const std::vector<PgResult> read = sendTogether(c, reading, sql);
        if (const std::optional<DbError> refused = refusedOf(read, sql)) {
            endQuietly();
            throw *refused;
        }
        columns = PQnfields(read[prepared + 1].get());
        for (int f = 0; f < columns; ++f)
            out.fields << QString::fromUtf8(PQfname(read[prepared + 1].get(), f));
        const PGresult* tree = read[prepared + 3].get();
        if (PQntuples(tree) != 1)
            throw DbError(QStringLiteral("The server's reading of the query could not be learnt."), sql);
        const QString refused = serverTreeRefusal(db, QString::fromUtf8(PQgetvalue(tree, 0, 1)),
                                                  QByteArray(PQgetvalue(tree, 0, 0)).toLongLong(), limits, path);
        if (!refused.isEmpty())
            throw DbError(askedForText(refused), sql);
    } catch (...) {
        endQuietly();
        throw;
    }

    QString stopped;  // a limit passed
    std::optional<QSqlError> failure;
    try {
        // The run's transaction, read-only, and what it is held to, in one
        // round trip. The server's memory: each step of the plan that
        // sorts, hashes or keeps rows (a sort, a hash, a common table
        // expression, a window's rows, a recursive query's) keeps to its
        // share of the bound before it goes to temporary files, and those
        // to the size limit; the server then stops the query in words.
        // Whatever the connection's role, the database or the server set,
        // the run pins what the share is made of: no hash takes a multiple
        // of it, no worker of a parallel plan a share of its own, and the
        // plan is sought within the server's ordinary bounds. The plan is
        // read with the least share first (setMemoryShare). Only a role the
        // server lets set the size limit may run a stored query (a server
        // administrator lets it: GRANT SET ON PARAMETER temp_file_limit):
        // one that may not is refused in words, never run without it. The
        // role comes last, once what only the connection's user may set is
        // set.
        const QStringList pinned =
            QStringList{QStringLiteral("pg_catalog.set_config('statement_timeout', '%1', true)")
                            .arg(std::max(1, limits.milliseconds)),
                        QStringLiteral("pg_catalog.set_config('standard_conforming_strings', 'on', true)")}
            + pinnedMemorySettings(PQserverVersion(c));
        QList<Together> opening{
            {Together::Statement, QByteArrayLiteral("BEGIN TRANSACTION READ ONLY"), {}},
            {Together::Statement, (QStringLiteral("SELECT ") + pinned.join(QStringLiteral(", "))).toUtf8(), {}},
            {Together::Statement,
             QStringLiteral("SELECT pg_catalog.set_config('temp_file_limit', '%1kB', true)")
                 .arg(std::max<qint64>(1, limits.bytes / 1024))
                 .toUtf8(),
             {}}};
        if (!limits.role.isEmpty())
            opening << Together{Together::Statement, setRole, {}};
        const std::vector<PgResult> opened = sendTogether(c, opening, sql);
        if (const std::optional<DbError> refused = refusedOf(opened, sql)) {
            // 42501: insufficient privilege, of the size limit.
            if (PQresultStatus(opened[2].get()) == PGRES_FATAL_ERROR && refused->number() == 42501) {
                end();
                throw DbError(tempFileGrantText(db, limits), sql);
            }
            throw *refused;
        }
        // Each row's size is weighed by the server, before it sends the
        // row: one too large comes with its values left out, marked so, and
        // stops the query.
        const QByteArray weighed = rowsWeighed(sql, columns, limits.rowBytes).toUtf8();
        if (const QString refused = setMemoryShare(db, c, weighed, limits, &failure); !refused.isEmpty())
            throw DbError(refused, sql);
        // The driver reads a statement's last answer only when it sends
        // the next one: read here.
        while (PGresult* r = PQgetResult(c))
            PQclear(r);
        if (!failure) {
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
                failure = resultError(r);
            }
            PQclear(r);
        }
        // A statement may set the role back to the connection's own
        // (set_config): what it read so is not given. Asked before the
        // transaction ends, in the round trip that ends it.
        const bool askRole = !limits.role.isEmpty() && !failure;
        const std::vector<PgResult> last =
            end(askRole ? QList<Together>{{Together::Statement, QByteArrayLiteral("SELECT CURRENT_USER"), {}}}
                        : QList<Together>{});
        if (askRole && (!ran(last[0]) || PQntuples(last[0].get()) != 1
                        || QString::fromUtf8(PQgetvalue(last[0].get(), 0, 0)) != limits.role))
            stopped = QStringLiteral("The query was stopped: it changed the role it runs as, which may read only "
                                     "the society's tables.");
    } catch (...) {
        endQuietly();
        throw;
    }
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

namespace {

ReadOnlyRows runReadOnlySeen(Database& db, const QString& sql, const ReadOnlyLimits& limits, const CatalogueSeen* seen)
{
    if (db.transactionDepth() > 0)
        throw DbError(QStringLiteral("A stored query runs in a transaction of its own, not inside another one."), sql);
    // A NUL would end the text early for the engine; half a character
    // would be read differently by each.
    if (const QString fault = textFault(sql, false); !fault.isEmpty())
        throw DbError(QStringLiteral("The query holds %1.").arg(fault), sql);
    return db.engine() == Engine::PostgreSQL ? readOnlyPostgres(db, sql, limits, seen) : readOnlySqlite(db, sql, limits);
}

} // namespace

ReadOnlyRows runReadOnly(Database& db, const QString& sql, const ReadOnlyLimits& limits)
{
    return runReadOnlySeen(db, sql, limits, nullptr);
}

ReadOnlyRows runReadOnly(Database& db, const QString& sql, const ReadOnlyLimits& limits, const CatalogueSeen& seen)
{
    return runReadOnlySeen(db, sql, limits, &seen);
}

Database::TypedResult Database::runTyped(const QString& sql)
{
    ensureOpen();
    if (!m_sentAhead.empty())
        settleAhead();
    letKeptStatementsGo();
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

} // namespace kovira
