#include "platform/db/SqliteRunBounds.h"

#include "platform/Errors.h"

#include <QByteArray>
#include <QHash>
#include <QLocale>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <list>

namespace kovira {

SqliteRunConnection::SqliteRunConnection(sqlite3* desk, int lockWaitMs)
{
    const char* file = sqlite3_db_filename(desk, "main");
    if (!file || !*file)
        throw DbError(QStringLiteral("A stored query reads the society's database file, and this database has no "
                                     "file."),
                      QString());
    // The file as it is, by its name, without reading the name as a URI.
    const int rc = sqlite3_open_v2(file, &m_handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(rc));
        sqlite3_close(m_handle);
        m_handle = nullptr;
        throw DbError(QStringLiteral("The database file could not be opened to read the query: %1").arg(why),
                      QString(), rc);
    }
    sqlite3_busy_timeout(m_handle, std::max(0, lockWaitMs));
    // As every connection the program opens, though this one writes nothing.
    sqlite3_exec(m_handle, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

SqliteRunConnection::~SqliteRunConnection()
{
    sqlite3_close_v2(m_handle);
}

namespace {

enum class Cost { Product, Format };

struct Bounded {
    const char* name;
    int arguments;  // -1: any number
    Cost cost;
};

// The functions whose work one call does inside one of the engine's
// instructions and grows faster than its values: the two first values of
// each are the texts compared (LIKE and GLOB take the pattern first).
constexpr Bounded kBounded[] = {
    {"instr", 2, Cost::Product}, {"replace", 3, Cost::Product}, {"like", 2, Cost::Product},
    {"like", 3, Cost::Product},  {"glob", 2, Cost::Product},    {"trim", 2, Cost::Product},
    {"ltrim", 2, Cost::Product}, {"rtrim", 2, Cost::Product},   {"printf", -1, Cost::Format},
    {"format", -1, Cost::Format},
};

QString number(qint64 n)
{
    return QLocale(QLocale::English).toString(n);
}

} // namespace

struct SqliteBoundedCallsState;

// One replaced function: what it is and whose.
struct BoundedFunction {
    SqliteBoundedCallsState* state;
    const Bounded* bounded;
};

struct SqliteBoundedCallsState {
    sqlite3* scratch = nullptr;
    qint64 valueBytes = 0;
    qint64 pairs = 0;
    const QDeadlineTimer* deadline = nullptr;
    QString failure;
    QString refusal;
    bool timedOut = false;
    std::list<BoundedFunction> functions;  // their addresses are the functions' own data
    QHash<QByteArray, sqlite3_stmt*> calls;  // "name/arguments": the call on the scratch connection

    ~SqliteBoundedCallsState()
    {
        for (sqlite3_stmt* s : std::as_const(calls))
            sqlite3_finalize(s);
        sqlite3_close_v2(scratch);
    }

    // The engine's own call of the function with `arguments` values, on the
    // scratch connection; null where it has no such function.
    sqlite3_stmt* call(const char* name, int arguments)
    {
        const QByteArray key = QByteArray(name) + '/' + QByteArray::number(arguments);
        if (const auto it = calls.constFind(key); it != calls.constEnd())
            return *it;
        QByteArray sql = QByteArray("SELECT ") + name + '(';
        for (int i = 1; i <= arguments; ++i)
            sql += (i > 1 ? ",?" : "?") + QByteArray::number(i);
        sql += ')';
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(scratch, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        calls.insert(key, s);
        return s;
    }

    void refuse(sqlite3_context* context, const QString& why)
    {
        if (refusal.isEmpty())
            refusal = why;
        sqlite3_result_error(context, why.toUtf8().constData(), -1);
    }
};

namespace {

// The size of a value as the engine keeps it: a text's or a blob's bytes; a
// number's text is short.
qint64 sizeOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return sqlite3_value_bytes(v);
    case SQLITE_NULL:
        return 0;
    default:
        return 32;
    }
}

// The greatest width or precision a format of the engine's printf asks for,
// read as the engine reads it: flags, a width of digits or "*" (taken from
// the next value), a precision after "." likewise, a size ("l", "ll"), then
// the conversion, which takes the next value ("%%" and "%n" none); an
// unknown conversion ends the writing.
qint64 widestAsked(const QByteArray& format, int count, sqlite3_value** values)
{
    int next = 1;  // the value the next "*" or conversion takes
    const auto intValue = [&]() -> int {
        return next < count ? int(sqlite3_value_int64(values[next++])) : (++next, 0);
    };
    qint64 widest = 0;
    const char* f = format.constData();
    const char* end = f + format.size();
    while (f < end) {
        if (*f++ != '%')
            continue;
        if (f >= end)
            break;
        qint64 width = 0;
        qint64 precision = 0;
        bool done = false;
        char c = *f;
        while (!done && f < end) {
            c = *f;
            switch (c) {
            case '-': case '+': case ' ': case '#': case '!': case '0': case ',':
                ++f;
                break;
            case 'l':
                ++f;
                if (f < end && *f == 'l')
                    ++f;
                done = true;
                break;
            case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
                unsigned wx = 0;
                while (f < end && *f >= '0' && *f <= '9')
                    wx = wx * 10 + unsigned(*f++ - '0');
                width = wx & 0x7fffffff;
                if (f >= end || (*f != '.' && *f != 'l'))
                    done = true;
                break;
            }
            case '*': {
                const int w = intValue();
                width = w < 0 ? (w >= -2147483647 ? -qint64(w) : 0) : w;
                ++f;
                if (f >= end || (*f != '.' && *f != 'l'))
                    done = true;
                break;
            }
            case '.': {
                ++f;
                if (f < end && *f == '*') {
                    const int p = intValue();
                    precision = p < 0 ? (p >= -2147483647 ? -qint64(p) : 0) : p;
                    ++f;
                } else {
                    unsigned px = 0;
                    while (f < end && *f >= '0' && *f <= '9')
                        px = px * 10 + unsigned(*f++ - '0');
                    precision = px & 0x7fffffff;
                }
                if (f >= end || *f != 'l')
                    done = true;
                break;
            }
            default:
                done = true;
                break;
            }
        }
        widest = std::max({widest, width, precision});
        if (f >= end)
            break;
        c = *f++;
        if (c == '%' || c == 'n')
            continue;
        if (!std::strchr("diuxXopfeEgGsczqQwr", c))
            break;
        ++next;
    }
    return widest;
}

void boundedCall(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto* function = static_cast<const BoundedFunction*>(sqlite3_user_data(context));
    SqliteBoundedCallsState& state = *function->state;
    const char* name = function->bounded->name;
    if (state.deadline && state.deadline->hasExpired()) {
        state.timedOut = true;
        sqlite3_result_error_code(context, SQLITE_INTERRUPT);
        return;
    }
    if (function->bounded->cost == Cost::Product && count >= 2) {
        const qint64 first = sizeOf(values[0]);
        const qint64 second = sizeOf(values[1]);
        if (first > 0 && second > state.pairs / first) {
            state.refuse(context, QStringLiteral("The query was stopped: one call of %1 would compare a value of %2 "
                                                 "bytes with one of %3, more work than one call of a stored query "
                                                 "may do (the two sizes multiplied may reach %4).")
                                      .arg(QLatin1String(name), number(first), number(second), number(state.pairs)));
            return;
        }
    }
    if (function->bounded->cost == Cost::Format && count >= 1 && sqlite3_value_type(values[0]) != SQLITE_NULL) {
        // The format as the engine reads it: up to its first NUL.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        const QByteArray format(text ? text : "");
        if (const qint64 widest = widestAsked(format, count, values); widest > state.valueBytes) {
            state.refuse(context, QStringLiteral("The query was stopped: %1 asks for a width or precision of %2 "
                                                 "characters, more than the %3 bytes one value of a stored query "
                                                 "may hold.")
                                      .arg(QLatin1String(name), number(widest), number(state.valueBytes)));
            return;
        }
    }
    sqlite3_stmt* call = state.call(name, count);
    if (!call) {
        sqlite3_result_error(context, "the function cannot be called with these values", -1);
        return;
    }
    for (int i = 0; i < count; ++i)
        sqlite3_bind_value(call, i + 1, values[i]);
    const int rc = sqlite3_step(call);
    // printf gives no value, and no error, where what it writes passes the
    // length a value may have; an empty format is the one other way it
    // gives none.
    if (rc == SQLITE_ROW && function->bounded->cost == Cost::Format && count >= 1
        && sqlite3_column_type(call, 0) == SQLITE_NULL && sqlite3_value_type(values[0]) != SQLITE_NULL
        && sqlite3_value_bytes(values[0]) > 0)
        state.refuse(context, QStringLiteral("The query was stopped: one call of %1 makes a value longer than %2 "
                                             "bytes, the most one value of a stored query may hold.")
                                  .arg(QLatin1String(name), number(state.valueBytes)));
    else if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(call, 0));
    else if (rc == SQLITE_TOOBIG)
        sqlite3_result_error_toobig(context);
    else if (rc == SQLITE_NOMEM)
        sqlite3_result_error_nomem(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(state.scratch), -1);
    sqlite3_reset(call);
    sqlite3_clear_bindings(call);
}

} // namespace

SqliteBoundedCalls::SqliteBoundedCalls(sqlite3* run, qint64 valueBytes, qint64 pairs, const QDeadlineTimer* deadline)
    : m_state(std::make_unique<SqliteBoundedCallsState>())
{
    SqliteBoundedCallsState& s = *m_state;
    s.valueBytes = valueBytes;
    s.pairs = std::max<qint64>(1, pairs);
    s.deadline = deadline;
    if (sqlite3_open_v2(":memory:", &s.scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        s.failure = QString::fromUtf8(s.scratch ? sqlite3_errmsg(s.scratch) : "out of memory");
        return;
    }
    // The engine's own functions write no longer value than the run's may
    // hold.
    sqlite3_limit(s.scratch, SQLITE_LIMIT_LENGTH, sqlite3_limit(run, SQLITE_LIMIT_LENGTH, -1));
    sqlite3_limit(s.scratch, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, sqlite3_limit(run, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1));
    for (const Bounded& b : kBounded) {
        // One the engine does not have stays as it is (a call of it fails).
        if (!s.call(b.name, b.arguments < 0 ? 1 : b.arguments))
            continue;
        s.functions.push_back({&s, &b});
        if (sqlite3_create_function_v2(run, b.name, b.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       &s.functions.back(), &boundedCall, nullptr, nullptr, nullptr)
            != SQLITE_OK) {
            s.failure = QString::fromUtf8(sqlite3_errmsg(run));
            return;
        }
    }
}

SqliteBoundedCalls::~SqliteBoundedCalls() = default;

QString SqliteBoundedCalls::failure() const
{
    return m_state->failure;
}

QString SqliteBoundedCalls::refusal() const
{
    return m_state->refusal;
}

bool SqliteBoundedCalls::timedOut() const
{
    return m_state->timedOut;
}

SqliteHeapBound::SqliteHeapBound(qint64 bytes)
{
    m_hard = sqlite3_hard_heap_limit64(-1);
    m_soft = sqlite3_soft_heap_limit64(-1);
    qint64 limit = sqlite3_memory_used() + std::max<qint64>(0, bytes);
    if (m_hard > 0)
        limit = std::min(limit, m_hard);
    sqlite3_hard_heap_limit64(limit);
}

SqliteHeapBound::~SqliteHeapBound()
{
    // Setting the hard limit lowers the soft one with it: both go back.
    sqlite3_hard_heap_limit64(m_hard);
    sqlite3_soft_heap_limit64(m_soft);
}

} // namespace kovira
