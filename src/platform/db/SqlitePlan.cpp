#include "platform/db/SqlitePlan.h"

#include "platform/db/EngineNames.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <sqlite3.h>

namespace kovira {

namespace {

// A statement prepared on the connection, let go when it leaves the scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

QString columnText(sqlite3_stmt* stmt, int column)
{
    // A name of the catalogue, every character kept (EngineNames).
    return engineNameText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

// The tables of the main database (0) and of the connection's temporary one
// (1) by the first page of their own tree and of each of their indexes. The
// catalogue's own tree is page 1 of each.
using Page = QPair<int, qint64>;

QString readPages(sqlite3* h, QHash<Page, QString>& pages)
{
    pages.insert({0, 1}, QStringLiteral("sqlite_master"));
    pages.insert({1, 1}, QStringLiteral("sqlite_temp_master"));
    for (const auto& [database, catalogue] : {std::pair{0, "main.sqlite_master"}, std::pair{1, "temp.sqlite_master"}}) {
        const QByteArray sql =
            QByteArray("SELECT rootpage, tbl_name FROM ") + catalogue + " WHERE rootpage > 0";
        Statement s;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(h));
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
            pages.insert({database, sqlite3_column_int64(s.stmt, 0)}, columnText(s.stmt, 1));
        if (rc != SQLITE_DONE)
            return QString::fromUtf8(sqlite3_errmsg(h));
    }
    return QString();
}

// The engine's instructions that work on a virtual table (a table-valued
// function is one).
bool virtualTableOpcode(const QString& opcode)
{
    static const QSet<QString> names{"VBegin",  "VCreate", "VDestroy", "VOpen",   "VCheck",
                                     "VInitIn", "VFilter", "VColumn",  "VNext",   "VRename",
                                     "VUpdate"};
    return names.contains(opcode);
}

// The flag of an instruction that opens a cursor whose first page is in a
// register, known only as it runs.
constexpr int kPageInRegister = 0x10;

} // namespace

QString sqlitePlanRefusal(sqlite3* h, const QString& sql, const QStringList& tables, bool* unlisted)
{
    *unlisted = false;
    QHash<Page, QString> pages;
    if (const QString failed = readPages(h, pages); !failed.isEmpty())
        return QStringLiteral("a catalogue it cannot read (%1)").arg(failed);
    const QSet<QString> readable(tables.begin(), tables.end());

    const QByteArray text = "EXPLAIN " + sql.toUtf8();
    Statement s;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &s.stmt, &tail) != SQLITE_OK) {
        *unlisted = true;
        return QString();
    }
    // One statement, listed as the engine's program (EXPLAIN QUERY PLAN
    // would list something else).
    for (const char* c = tail; c && *c; ++c)
        if (*c != ';' && *c != ' ' && *c != '\t' && *c != '\n' && *c != '\r')
            return QStringLiteral("a second statement");
    if (!s.stmt || sqlite3_stmt_isexplain(s.stmt) != 1 || sqlite3_column_count(s.stmt) < 7)
        return QStringLiteral("a statement the engine does not list");

    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const QString opcode = columnText(s.stmt, 1);
        if (virtualTableOpcode(opcode))
            return QStringLiteral("a virtual table or a table-valued function");
        if (opcode == QLatin1String("OpenWrite"))
            return QStringLiteral("more than reading the society's tables");
        if (opcode != QLatin1String("OpenRead") && opcode != QLatin1String("ReopenIdx"))
            continue;
        if (sqlite3_column_int(s.stmt, 6) & kPageInRegister)
            return QStringLiteral("a table it would find only as it runs");
        const int database = sqlite3_column_int(s.stmt, 4);
        const qint64 page = sqlite3_column_int64(s.stmt, 3);
        const auto table = pages.constFind({database, page});
        if (database > 1)
            return QStringLiteral("a table of another database file");
        if (table == pages.constEnd())
            return QStringLiteral("a part of the database file that is no table of its catalogue");
        // A temporary table of the connection is none of the society's
        // report tables, whatever its name.
        if (database == 1)
            return QStringLiteral("the temporary table %1").arg(*table);
        // The catalogue's own spelling, folded as the engine folds names.
        if (!readable.contains(engineFoldedName(*table)))
            return QStringLiteral("the table %1").arg(*table);
    }
    if (rc != SQLITE_DONE)
        return QStringLiteral("a statement whose plan cannot be read (%1)").arg(QString::fromUtf8(sqlite3_errmsg(h)));
    return QString();
}

} // namespace kovira
