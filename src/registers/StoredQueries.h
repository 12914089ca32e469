#pragma once
// Reports kept as queries in the database (table ReportQry): a name, the text
// of one SELECT statement, the report-layout section it prints through and
// its group. A stored query is run only when its text is one SELECT that
// reads the society's tables with ordinary functions, and then as one
// statement in a read-only transaction of its own, with a time and a row
// limit, so that a query kept in the table can never change, lock or read
// past the society's data. The engine holds that line too: on SQLite the
// engine's own plan of the query may open the report tables the schema
// declares alone, and its authorizer allows those and the ordinary
// functions; on PostgreSQL the server's own reading of the query
// may call the ordinary functions alone, and the query runs as a role
// without login that may read the society's report tables and nothing more.

#include "platform/db/ReadOnlyRun.h"
#include "printing/runtime/ReportRows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

struct StoredQuery {
    QString name;
    QString qry;
    QString section;   // SenctionName
    QString group;     // GrName
};

// Every stored query by name (the stored-query screen's list).
QList<StoredQuery> StoredQueriesByName(Database& db);
// Every stored query by group, then Code (the settings screen's list).
QList<StoredQuery> StoredQueriesByGroup(Database& db);
// The query text of the first stored query of a section; a null string when
// no query names the section.
QString StoredQueryOfSection(Database& db, const QString& section);

// Why a text is not one plain SELECT statement as the engine reads it
// (empty when it is): a text longer than any report needs, a statement
// separator, an unclosed quote or comment (a comment reads as a space),
// another kind of statement than a SELECT (one headed by its common table
// expressions, WITH ..., is one), a SELECT that makes a table (INTO), a function
// outside the ordinary ones of reports (whatever label follows the call), or
// a name of the engine's catalogue, of the users' table (their password
// hashes), of the society's settings (the year-end password's hash) or of
// the session log; on SQLite a quoted text where the engine takes a name
// (FROM 'UserMaster', main.'UserMaster') counts as that name. A name after
// "(...)." is a row's field or, on PostgreSQL, a call: the server's reading
// tells which. A FROM item's label with its columns (FROM (...) t(a)) is no
// call. The cost grows with the text's length.
// Quotes are read as the engine reads them (on PostgreSQL dollar quotes and
// E'' strings too).
QString SelectRefusal(const QString& sql, Engine engine);

// Why a text typed to be run is not one statement as the engine reads it
// (empty when it is): a statement separator before its end, an unclosed
// quote or comment. A closing ";" is allowed.
QString SingleStatementRefusal(const QString& sql, Engine engine);

// The limits of a stored query's run: 30 seconds, 100,000 rows, the
// ordinary functions, and the report tables and views the schema declares,
// named one by one (no log, no catalogue, not the users' table or the
// settings).
ReadOnlyLimits StoredQueryLimits(Database& db);

// PostgreSQL: the name of the role stored queries run as in this database
// and schema (roles belong to the whole server: each database and schema has
// its own). Empty on SQLite.
QString StoredQueryRole(Database& db);

// PostgreSQL: makes the stored queries' role ready, where the connection's
// role may: creates it without login when missing, its comment naming the
// database and schema it serves, lets the connection's role take it, and
// lets it read the report tables and views the schema declares and nothing
// else (not a view over anything else, nor one that calls a function that is
// not the server's own), those of a later upgrade too. At a start
// (`atStart`), roles the program made for a database or schema that is gone
// are dropped first; a stored query's run changes no role but its own. Empty when
// the role is ready; otherwise the refusal, naming the statements a server
// administrator runs once. Within the caller's transaction when one is open
// (the schema's creation), else in one of its own; a step it may not take
// leaves that transaction going. Nothing on SQLite.
QString EnsureStoredQueryRole(Database& db, bool atStart = true);

// What a start tells of the stored queries on PostgreSQL: the words where
// the schema of the society's bounds on their work belongs to another user
// (ensureLikeBounds), which no start of the society's may mend; empty
// otherwise, and on SQLite.
QString StoredQueriesToldAtStart(Database& db);

// Runs a stored query read-only and gives its rows, each value as text,
// under the names of the result's columns. Throws KoviraError (saying why)
// for a text that SelectRefusal refuses and, on PostgreSQL, when the stored
// queries' role is not ready (EnsureStoredQueryRole, made sure of again on
// the connection wherever the server's catalogue changed since it was last
// found ready: catalogueFingerprint); DbError when it fails or passes a
// limit. The database is left as it was, with no transaction or lock, and
// the connection's statements kept prepared stay so.
ReportRows RunStoredQuery(Database& db, const QString& sql);
ReportRows RunStoredQuery(Database& db, const QString& sql, const ReadOnlyLimits& limits);

// The query with its parameter tokens (FromDate, ToDate, FromAcNo, ToAcNo,
// LoanType, each as a whole word, letter case counted) replaced by neutral
// values: both dates the day given as "yyyy-M-d", the others empty.
QString WithNeutralParameters(const QString& qry, const QDate& day);

// Prints the share balances of the members on a day, zero and negative
// balances included, through the report section optMemberR5 under that
// section's own heading.
void PrintMemberShareBalances(Session& session, const QDate& day);

} // namespace kovira
