#pragma once
// SQLite: what holds a read-only run's work and memory to its limits where
// the engine's own limits and its progress handler do not reach.
// - The run goes on a connection of its own, opened read-only on the
//   desk's database file and closed after it, so that what the run sets on
//   it (the length of a value, the functions below, the authorizer) goes
//   with it and the desk's connection is left as it was. Its locks are the
//   process's, as every connection's (SqliteFileLocks).
// - The progress handler runs between the engine's instructions, and some
//   functions do all their work inside one: instr, replace, LIKE, GLOB and
//   trim with a set of characters compare every place of one text with the
//   other, so their work grows with the two sizes multiplied; printf and
//   format write as many characters as a width or precision asks, whatever
//   the length a value may have. On the run's connection these are
//   replaced by the engine's own, called on a scratch connection of the run
//   that holds no data, after a check: a call past the bound is refused in
//   words, as is any call once the time is up.
// - The engine's memory: while a bound lives, SQLite as a whole may hold at
//   most what it held before and the bound's bytes; an allocation past it
//   fails, which stops the statement (SQLITE_NOMEM).

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

#include <memory>

struct sqlite3;

namespace kovira {

// A read-only connection to the main database file of `desk`, with the same
// wait for another desk's lock; closed with this. Throws DbError, in words,
// where the file cannot be opened so (a database in memory has no file).
class SqliteRunConnection {
public:
    SqliteRunConnection(sqlite3* desk, int lockWaitMs);
    ~SqliteRunConnection();
    SqliteRunConnection(const SqliteRunConnection&) = delete;
    SqliteRunConnection& operator=(const SqliteRunConnection&) = delete;

    sqlite3* handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};

struct SqliteBoundedCallsState;

// While it lives, the functions above on `run` refuse a call whose two first
// values' sizes multiplied pass `pairs` (bytes by bytes), or, for printf and
// format, a width or a precision past `valueBytes`, or a call that would
// write more than the length a value may have; and any call once
// `deadline` has passed. A function the scratch connection does not have is
// left as it is. Set before the statement is prepared; `run` must outlive
// it (the connection is closed after the run, never given back).
class SqliteBoundedCalls {
public:
    SqliteBoundedCalls(sqlite3* run, qint64 valueBytes, qint64 pairs, const QDeadlineTimer* deadline);
    ~SqliteBoundedCalls();
    SqliteBoundedCalls(const SqliteBoundedCalls&) = delete;
    SqliteBoundedCalls& operator=(const SqliteBoundedCalls&) = delete;

    // Why the functions could not be set (empty when they were).
    QString failure() const;
    // The first call refused for its size, in words; empty when none was.
    QString refusal() const;
    // Whether a call was refused because the time was up.
    bool timedOut() const;

private:
    std::unique_ptr<SqliteBoundedCallsState> m_state;
};

// While it lives, the memory SQLite holds in the process may grow by at most
// `bytes` (the process's earlier limits, if lower, stay).
class SqliteHeapBound {
public:
    explicit SqliteHeapBound(qint64 bytes);
    ~SqliteHeapBound();
    SqliteHeapBound(const SqliteHeapBound&) = delete;
    SqliteHeapBound& operator=(const SqliteHeapBound&) = delete;

private:
    qint64 m_hard = 0;
    qint64 m_soft = 0;
};

} // namespace kovira
