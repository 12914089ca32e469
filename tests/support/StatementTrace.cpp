#include "support/StatementTrace.h"

#include "platform/db/DriverHandles.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <stdexcept>

namespace kovira::test {

namespace {

int sqliteStatement(unsigned type, void* context, void*, void* text)
{
    if (type != SQLITE_TRACE_STMT || !text)
        return 0;
    const QString sql = QString::fromUtf8(static_cast<const char*>(text)).trimmed();
    // A trigger's statements are told as comments: the statement that fired
    // them is the desk's.
    if (!sql.startsWith(QStringLiteral("--")))
        static_cast<QStringList*>(context)->append(sql);
    return 0;
}

} // namespace

StatementTrace::StatementTrace(Database& db) : m_db(db)
{
    if (db.engine() == Engine::SQLite) {
        sqlite3* h = driver::sqliteConnection(db.connection());
        if (!h)
            throw std::runtime_error("no SQLite connection to trace");
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &sqliteStatement, &m_run);
        return;
    }
    // A statement prepared by SQL is listed with its PREPARE.
    static const QRegularExpression byStatement(QStringLiteral("^PREPARE \\w+ AS "),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT name, statement FROM pg_catalog.pg_prepared_statements")))
        m_prepared.insert(r.value(0).toString(), r.value(1).toString().remove(byStatement));
    PGconn* c = driver::pgConnection(db.connection());
    m_file = std::tmpfile();
    if (!c || !m_file)
        throw std::runtime_error("no PostgreSQL connection to trace");
    PQtrace(c, m_file);
    PQsetTraceFlags(c, PQTRACE_SUPPRESS_TIMESTAMPS);
}

StatementTrace::~StatementTrace()
{
    stop();
    if (m_file)
        std::fclose(m_file);
}

QStringList StatementTrace::stop()
{
    if (!m_on)
        return m_run;
    m_on = false;
    if (m_db.engine() == Engine::SQLite) {
        sqlite3_trace_v2(driver::sqliteConnection(m_db.connection()), 0, nullptr, nullptr);
        return m_run;
    }
    PQuntrace(driver::pgConnection(m_db.connection()));
    m_run = pgStatementsSent(m_file, m_prepared);
    return m_run;
}

QStringList StatementTrace::pgStatementsSent(FILE* trace, QHash<QString, QString> prepared)
{
    std::rewind(trace);
    static const QRegularExpression parse(QStringLiteral("^F\\t\\d+\\tParse\\t \"([^\"]*)\" \"(.*)\" \\d+$"));
    static const QRegularExpression bind(QStringLiteral("^F\\t\\d+\\tBind\\t \"[^\"]*\" \"([^\"]*)\""));
    static const QRegularExpression query(QStringLiteral("^F\\t\\d+\\tQuery\\t \"(.*)\"$"));
    // Qt's driver prepares by statements of SQL: PREPARE name AS ..., then
    // EXECUTE name (values).
    static const QRegularExpression sqlPrepare(QStringLiteral("^PREPARE (\\w+) AS (.*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression sqlExecute(QStringLiteral("^EXECUTE (\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList sent;
    char line[65536];
    while (std::fgets(line, sizeof line, trace)) {
        const QString l = QString::fromUtf8(line).trimmed();
        if (const auto m = parse.match(l); m.hasMatch()) {
            prepared[m.captured(1)] = m.captured(2);
        } else if (const auto b = bind.match(l); b.hasMatch()) {
            sent << prepared.value(b.captured(1));
        } else if (const auto q = query.match(l); q.hasMatch()) {
            const QString text = q.captured(1);
            if (const auto p = sqlPrepare.match(text); p.hasMatch())
                prepared[p.captured(1)] = p.captured(2);
            else if (const auto e = sqlExecute.match(text); e.hasMatch())
                sent << prepared.value(e.captured(1), text);
            else
                sent << text;
        }
    }
    return sent;
}

} // namespace kovira::test
