#pragma once
// A statement kept as text by a person (a stored report query), run so that
// it can change, keep or lock nothing: as one statement (the engine refuses a
// second one after a separator; on PostgreSQL it goes by the extended
// protocol), in a read-only transaction of its own that is always rolled
// back, stopped past a time, a number of rows or a size, and refused by the
// engine itself when it calls a function or reads a table that the limits
// leave out: on SQLite the tables its compiled plan opens and its
// authorizer, and on PostgreSQL the server's own reading
// of the statement and the limits' role, whose rights the server holds it
// to. The work inside one value is bounded too: on SQLite the length of a
// value and the functions whose work grows faster than their values
// (SqliteRunBounds), and on both engines the size of a row.
//
//     ReadOnlyLimits limits;
//     limits.functions = {"count", "sum"};
//     limits.tables = {"mmmember"};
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
    // Of the values given back, and of the temporary files either engine
    // writes for the statement (PostgreSQL refuses to run it where the
    // connection's role may not hold it to that).
    qint64 bytes = 64 * 1024 * 1024;
    // SQLite: of the memory the engine may take for the run beyond what it
    // held (its cache, what it sorts in memory, the values it is making);
    // PostgreSQL: of the memory the steps of the server's plan that sort,
    // hash or keep rows hold together before they go to temporary files.
    qint64 memoryBytes = 64 * 1024 * 1024;
    // Of any one value SQLite makes (a text, a blob, a row it sorts or
    // keeps), far less than the whole result: a report's value is a name or
    // an amount.
    qint64 valueBytes = 4 * 1024 * 1024;
    // Of one row given back, its values together (in the engine's text): the
    // row is refused before the desk holds it, on PostgreSQL before the
    // server sends it.
    qint64 rowBytes = 16 * 1024 * 1024;
    // SQLite: of one call of a function whose work grows with its two texts'
    // sizes multiplied (instr, replace, LIKE, GLOB, trim with a set of
    // characters), that product; and no width or precision that printf is
    // asked for may pass valueBytes.
    qint64 callPairs = 64 * 1024 * 1024;
    // Functions the statement may call by name, in lower case. SQLite
    // refuses any other when it reads the statement, within the views below
    // too; PostgreSQL is asked how it reads the statement, and
    // any other function it would call by name is refused, as is any
    // function, operator or type it would use that is neither the server's
    // own nor of the extensions below, or that runs with its owner's rights.
    QStringList functions;
    // Extensions whose functions, operators and types the statement may use
    // (PostgreSQL): the ones the program itself relies on, and of each only
    // what its own scripts install, as the program knows them (a member
    // added to it later, or changed since, is someone else's).
    QStringList extensions{QStringLiteral("citext")};
    // The tables and views (lower case) the statement may read, named one by
    // one: SQLite refuses any other when it reads the statement, and a plan
    // that opens a table or index of any other; on PostgreSQL every relation
    // the statement names is one of these in the society's schema, by the
    // server's number of it, and the role below may read these alone. On
    // PostgreSQL the statement is read and run with the server's catalogue
    // first in its path, then the society's schema (ServerPath).
    QStringList tables;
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

// PostgreSQL: the server's catalogue as the caller read it just before the
// run (catalogueFingerprint of the society's bounds' schema `bounds` and the
// limits' role, with the connection's search path then), which the run then
// does not read again.
struct CatalogueSeen {
    QString bounds;
    QString fingerprint;
    QString searchPath;
};
ReadOnlyRows runReadOnly(Database& db, const QString& sql, const ReadOnlyLimits& limits, const CatalogueSeen& seen);

} // namespace kovira
