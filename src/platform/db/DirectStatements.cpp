// Statements run on the drivers' own connections rather than through Qt
// SQL, where a posting's many rows make the difference: on SQLite bound and
// stepped by the engine, on PostgreSQL through libpq with their values sent
// beside them, sent ahead in a pipeline and read with what follows (the
// COMMIT), and many rows copied in by COPY.

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/BoundText.h"

#include <QSqlDriver>

#include <algorithm>
#include <climits>

namespace kovira {

using namespace driver;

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
    noteStatement(sql);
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
    noteStatement(sql);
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

} // namespace kovira
