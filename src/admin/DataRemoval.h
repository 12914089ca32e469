#pragma once
// The removal of data before a former system's data is taken over: the rows
// of the chosen tables of the society's database are deleted, all in one
// transaction. The tables themselves stay.

#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;

// The database's own tables (no views, no tables of the engine), in order
// of name without regard to case.
QStringList UserTables(Database& db);

// Whether the list marks a table for removal from the start: every table but
// the user accounts, the society's settings, the number series, the names of
// the ledger's indexes an import has set aside (the import screen that opens
// the removal builds them as it closes) and the server's diagram table,
// which are emptied only when marked by hand.
bool MarkedForRemoval(const QString& table);

// Empties the tables given, each one of UserTables, in one transaction: a
// table that others still refer to is emptied after them, and when a table
// cannot be emptied at all nothing is removed (KoviraError names it and
// says why). Emptying the ledger (TranMast) empties the heads' day totals
// with it. Needs the administrator mark.
void RemoveTableRows(Session& session, const QStringList& tables);

} // namespace kovira
