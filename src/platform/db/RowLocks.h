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

// PostgreSQL: the locks by which a society's desks take turns at one thing
// (a series of numbers, the kept totals, the making of the schema at a
// start): rows of a table in the society's own schema (societyLockTable),
// one a lock's name, held as any row is (SELECT ... FOR UPDATE, or FOR
// SHARE by desks that may go together). Only a user that may change that
// table can take them, never another society's, nor any other user of the
// database; a wait on them is bounded as every wait on a row is, and ends in
// the busy words. A name's row is made at its first use. SQLite: nothing,
// its writer's transaction holds the whole database already. Inside the
// writer's transaction, until it ends.
void holdSocietyLock(Database& db, const QString& name, bool shared = false);

// The same lock shared, as a SELECT of one row that a statement of the
// writer's may carry ahead of its own work (its lead-in), with the name as
// its one value. Its row is made first where it does not stand yet.
QString sharedSocietyLockLeadIn(Database& db, const QString& name);

// Makes the table of the locks where the schema lacks it, outside the
// schema's own build (a start takes a lock before it builds the schema):
// another desk making it at the same moment is no failure.
void makeSocietyLocks(Database& db);

} // namespace kovira
