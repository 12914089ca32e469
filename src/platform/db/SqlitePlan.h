#pragma once
// SQLite: what a read-only statement would open, as the engine's own plan of
// it says, whatever way its text spells a table (a plain or quoted name, a
// quoted text in a name's place, a schema before it, a view, any form of
// join). The statement is compiled with EXPLAIN, which lists the program
// the engine would run without running any of it: every table and index it
// reads is opened there by its first page, and that page is one of a table
// or index of the database's catalogue.

#include <QString>
#include <QStringList>

struct sqlite3;

namespace kovira {

// What of the statement reads past the tables named (lower case, letters A
// to Z alone, as the engine compares names: EngineNames), in words
// ("the table UserMaster"); empty when every table and index it opens is of
// one of them in the main database. Refused too: a temporary table of the
// connection (it may stand in for a report table under its name), a table of
// another database file, and any virtual table or table-valued function (the
// society's report tables are ordinary tables and views). A text the engine
// does not compile gives no refusal, and `unlisted` is set: the statement
// itself then fails in the engine's words, and one that ran all the same is
// refused. Call it inside the read transaction the statement then runs in,
// so that it is read against the same catalogue, and with no authorizer that
// refuses the catalogue.
QString sqlitePlanRefusal(sqlite3* connection, const QString& sql, const QStringList& tables, bool* unlisted);

} // namespace kovira
