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
// its writer's transaction holds the whole database already. Held until the
// writer's transaction ends (outside one, for no longer than the call).
void holdSocietyLock(Database& db, const QString& name, bool shared = false);

// The same lock shared, as a SELECT of one row that a statement of the
// writer's may carry ahead of its own work (its lead-in), with the name as
// its one value. Its row is made first where it does not stand yet.
QString sharedSocietyLockLeadIn(Database& db, const QString& name);

// PostgreSQL: a lock a session holds across its transactions, while it
// lives, on the same rows: its row names the session that holds it (its
// server process and when that began), and a session that ended holds
// nothing. Taken only where no other live session holds it; it never waits
// (false when another holds it, or another's transaction is taking it).
// Inside a transaction it is the transaction's until it commits. SQLite:
// always taken, the database is one desk's.
bool takeSessionLock(Database& db, const QString& name);
// Gives it up, where this session holds it.
void releaseSessionLock(Database& db, const QString& name);

// Makes the table of the locks where the schema lacks it, ahead of the
// schema's own build (a start takes a lock before it builds the schema):
// another desk making it at the same moment is no failure (this one waits
// for that desk's commit, then finds it). Within the caller's transaction
// when one is open.
void makeSocietyLocks(Database& db);

} // namespace kovira
