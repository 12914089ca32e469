#pragma once
// A statement kept as text by a person (a stored report query), run so that
// it can change, keep or lock nothing: as one statement (the engine refuses a
// second one after a separator; on PostgreSQL it goes by the extended
// protocol), in a read-only transaction of its own that is always rolled
// back, stopped past a time, a number of rows or a size, and on SQLite
// refused by the engine itself when it calls a function or reads a table
// that the limits leave out; on PostgreSQL run as the limits' role, whose
// rights the server holds it to.
//
//     ReadOnlyLimits limits;
//     limits.functions = {"count", "sum"};
//     const ReadOnlyRows rows = runReadOnly(db, "SELECT COUNT(*) FROM MMMember", limits);

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira {

struct ReadOnlyLimits {
    int milliseconds = 30000;
    int rows = 100000;
    // Of the values given back, and of any one value SQLite makes.
    qint64 bytes = 64 * 1024 * 1024;
    // Functions the statement may call, in lower case. SQLite refuses any
    // other when it reads the statement (within the program's own views
    // excepted); on PostgreSQL the caller checks the text, and the role
    // below is refused what it has no right to.
    QStringList functions;
    // Beginnings (lower case) of the names of tables the statement may not
    // read: catalogues and tables that hold secrets. SQLite refuses them when
    // it reads the statement; on PostgreSQL the caller checks the text, and
    // the role below may not read them.
    QStringList hiddenTables;
    // PostgreSQL: the role the statement runs as (SET LOCAL ROLE), one that
    // may read only what the statement may, so that the server refuses the
    // rest; empty to run as the connection's own role. A statement that
    // leaves the role is refused, its rows dropped.
    QString role;
};

// The result's column names and each row's values.
struct ReadOnlyRows {
    QStringList fields;
    QList<QVariantList> rows;
};

// Runs the statement as above, outside any transaction. Advisory locks that
// it took are let go. Throws DbError, saying why, when it fails, asks for
// what the limits leave out, or passes a limit; the connection is then as
// it was before.
ReadOnlyRows runReadOnly(Database& db, const QString& sql, const ReadOnlyLimits& limits);

} // namespace kovira
