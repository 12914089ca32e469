#pragma once
// What one desk's connection runs while a trace is on, one statement an
// entry, by its text, in the order run: on SQLite each statement as it starts
// (the engine's own trace), on PostgreSQL each statement the desk sends
// (libpq's trace; a statement prepared before the trace is told by the
// server's list of the session's prepared statements). For tests of the order
// a writer reads and writes in.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace kovira {
class Database;
}

namespace kovira::test {

class StatementTrace {
public:
    explicit StatementTrace(Database& db);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The statements run since the trace began; the trace ends.
    QStringList stop();

    // libpq's trace of what a desk sends, one line a message: the statements
    // run, each by its text (those prepared before, by `prepared`), in the
    // order sent.
    static QStringList pgStatementsSent(FILE* trace, QHash<QString, QString> prepared = {});

private:
    Database& m_db;
    bool m_on = true;
    FILE* m_file = nullptr;               // PostgreSQL
    QHash<QString, QString> m_prepared;   // PostgreSQL: name -> text, before the trace
    QStringList m_run;                    // SQLite
};

} // namespace kovira::test
