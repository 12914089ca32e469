#include "platform/db/SqliteRowWatch.h"
#include "platform/db/EngineNames.h"

#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QSqlDriver>
#include <QSqlQuery>

// The system's SQLite is built with its pre-update hook, which its header
// declares only when told.
#ifndef SQLITE_ENABLE_PREUPDATE_HOOK
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#endif
#include <sqlite3.h>

#include <cstring>

namespace kovira {

namespace {

sqlite3* handleOf(Database& db)
{
    const QVariant handle = db.connection().driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(handle.constData());
    return nullptr;
}

} // namespace

struct SqliteRowWatch::Row::Source {
    sqlite3* db = nullptr;
    const QList<int>* columns = nullptr;  // the watched columns' places in the table
    sqlite3_value* value(bool before, int column) const
    {
        sqlite3_value* v = nullptr;
        const int at = (*columns)[column];
        if ((before ? sqlite3_preupdate_old(db, at, &v) : sqlite3_preupdate_new(db, at, &v)) != SQLITE_OK)
            return nullptr;
        return v;
    }
    bool hasBefore = false, hasAfter = false;
};

struct SqliteRowWatch::State {
    sqlite3* db = nullptr;
    QList<QByteArray> names;           // the tables, as the engine is given them
    QList<QList<int>> columns;         // each table's watched columns' places
    Written written;
};

namespace {

void preupdate(void* arg, sqlite3* db, int op, const char* zDb, const char* zName, sqlite3_int64, sqlite3_int64)
{
    auto* state = static_cast<SqliteRowWatch::State*>(arg);
    if (qstricmp(zDb, "main") != 0)
        return;
    for (qsizetype t = 0; t < state->names.size(); ++t) {
        if (qstricmp(zName, state->names[t].constData()) != 0)
            continue;
        SqliteRowWatch::Row::Source source;
        source.db = db;
        source.columns = &state->columns[t];
        source.hasBefore = op != SQLITE_INSERT;
        source.hasAfter = op != SQLITE_DELETE;
        SqliteRowWatch::Row was, is;
        was.m_source = is.m_source = &source;
        was.m_before = true;
        is.m_before = false;
        state->written(int(t), was, is);
        return;
    }
}

} // namespace

bool SqliteRowWatch::Row::none() const
{
    return m_before ? !m_source->hasBefore : !m_source->hasAfter;
}

bool SqliteRowWatch::Row::same(const Row& other, int column) const
{
    if (none() || other.none())
        return none() == other.none();
    sqlite3_value* a = m_source->value(m_before, column);
    sqlite3_value* b = other.m_source->value(other.m_before, column);
    if (!a || !b)
        return false;
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void* x = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
        const int n = sqlite3_value_bytes(a);
        const void* y = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
        return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(x, y, size_t(n)) == 0);
    }
    }
}

bool SqliteRowWatch::Row::empty(int column) const
{
    if (none())
        return true;
    sqlite3_value* v = m_source->value(m_before, column);
    if (!v)
        return false;
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

QVariant SqliteRowWatch::Row::text(int column) const
{
    if (none())
        return QVariant(QMetaType(QMetaType::QString));
    sqlite3_value* v = m_source->value(m_before, column);
    if (!v || sqlite3_value_type(v) == SQLITE_NULL)
        return QVariant(QMetaType(QMetaType::QString));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

SqliteRowWatch::SqliteRowWatch(Database& db, const QList<QPair<QString, QStringList>>& tables, Written written)
    : m_state(std::make_unique<State>())
{
    m_state->db = db.engine() == Engine::SQLite ? handleOf(db) : nullptr;
    if (!m_state->db)
        throw DbError(QStringLiteral("Only an SQLite connection's rows are watched this way."), QString());
    m_state->written = std::move(written);
    for (const auto& [table, wanted] : tables) {
        QHash<QString, int> places;
        QSqlQuery q = db.query(QStringLiteral("SELECT cid, name FROM pragma_table_info(?, 'main')"), {table});
        while (q.next())
            places.insert(engineFoldedName(q.value(1).toString()), q.value(0).toInt());
        QList<int> columns;
        for (const QString& c : wanted) {
            const auto it = places.constFind(engineFoldedName(c));
            if (it == places.constEnd())
                throw DbError(QStringLiteral("The table %1 has no column %2 to watch.").arg(table, c), QString());
            columns << it.value();
        }
        m_state->names << table.toUtf8();
        m_state->columns << columns;
    }
    sqlite3_preupdate_hook(m_state->db, &preupdate, m_state.get());
}

namespace {

int noteWrites(void* context, int action, const char* first, const char* second, const char*, const char*)
{
    auto* w = static_cast<SqliteRowWatch::Writes*>(context);
    const QString table = engineFoldedName(QString::fromUtf8(first ? first : ""));
    switch (action) {
    case SQLITE_INSERT:
        if (!w->insertsInto.contains(table))
            w->insertsInto << table;
        break;
    case SQLITE_DELETE:
        if (!w->removesFrom.contains(table) && !table.startsWith(QLatin1String("sqlite_")))
            w->removesFrom << table;
        break;
    case SQLITE_UPDATE: {
        QStringList& columns = w->sets[table];
        const QString column = engineFoldedName(QString::fromUtf8(second ? second : ""));
        if (!columns.contains(column))
            columns << column;
        break;
    }
    default:
        break;
    }
    return SQLITE_OK;
}

} // namespace

bool SqliteRowWatch::Writes::writes(const QString& table) const
{
    const QString t = engineFoldedName(table);
    return !known || insertsInto.contains(t) || removesFrom.contains(t) || sets.contains(t);
}

SqliteRowWatch::Writes SqliteRowWatch::writesOf(Database& db, const QString& sql)
{
    Writes w;
    sqlite3* h = db.engine() == Engine::SQLite ? handleOf(db) : nullptr;
    if (!h)
        return w;
    sqlite3_set_authorizer(h, &noteWrites, &w);
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &statement, nullptr);
    sqlite3_set_authorizer(h, nullptr, nullptr);
    sqlite3_finalize(statement);
    w.known = rc == SQLITE_OK;
    return w;
}

SqliteRowWatch::~SqliteRowWatch()
{
    stop();
}

void SqliteRowWatch::stop()
{
    if (m_state && m_state->db) {
        sqlite3_preupdate_hook(m_state->db, nullptr, nullptr);
        m_state->db = nullptr;
    }
}

} // namespace kovira
