#pragma once
// A writer that checks a state and then changes it ("closed already?" and
// the closing date written, "paid already?" and the rows marked paid) holds
// the rows it checks first, so that the check and the mark are one step on
// both engines and two desks never both pass the check.

#include "platform/db/Database.h"

namespace kovira {

// Holds the rows of `table` that `where` selects for this desk until the
// transaction now open ends: the state read after this call stays as read
// until this transaction's own mark commits. PostgreSQL locks the rows
// (SELECT ... FOR UPDATE): while another desk's transaction holds them this
// call waits, and every read after it sees what that desk committed. SQLite:
// a writer's transaction holds the whole database already (BEGIN IMMEDIATE).
// `where` is fixed by the caller's code, its values bound. Returns the number
// of rows held; throws DbError outside a transaction or for a table name that
// is not a plain identifier.
int lockRows(Database& db, const QString& table, const QString& where, const QVariantList& params);

// The same for a writer's read of the rows it will change: the end of its
// SELECT (after any ORDER BY) that holds the rows of `table` (its name or
// alias in the statement's FROM, a plain identifier) as they are read, so
// that the state read and the writer's own change are one step without a
// statement of their own. PostgreSQL: " FOR UPDATE OF table"; SQLite: none,
// its writer's transaction holds the whole database already. Like lockRows,
// only inside the writer's transaction.
QString HeldRowsSuffix(Database& db, const QString& table);

} // namespace kovira
