#pragma once
// Reports kept as queries in the database (table ReportQry): a name, the text
// of one SELECT statement, the report-layout section it prints through and
// its group. A stored query is run only when its text is one SELECT that
// reads the society's tables with ordinary functions, and then as one
// statement in a read-only transaction of its own, with a time and a row
// limit, so that a query kept in the table can never change, lock or read
// past the society's data.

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
// (empty when it is): a statement separator, a comment, an unclosed quote,
// another kind of statement, a SELECT that makes a table (INTO), a function
// outside the ordinary ones of reports, or a name of the engine's catalogue
// or of the users' table (their password hashes). Quotes are read as the
// engine reads them (on PostgreSQL dollar quotes and E'' strings too).
QString SelectRefusal(const QString& sql, Engine engine);

// Why a text typed to be run is not one statement as the engine reads it
// (empty when it is): a statement separator before its end, a comment, an
// unclosed quote. A closing ";" is allowed.
QString SingleStatementRefusal(const QString& sql, Engine engine);

// The limits of a stored query's run: 30 seconds, 100,000 rows, the
// ordinary functions and none of the catalogues or the users' table.
ReadOnlyLimits StoredQueryLimits();

// Runs a stored query read-only and gives its rows, each value as text,
// under the names of the result's columns. Throws KoviraError (saying why)
// for a text that SelectRefusal refuses, and DbError when it fails or passes
// a limit; the database is left as it was, with no transaction or lock.
ReportRows RunStoredQuery(Database& db, const QString& sql, const ReadOnlyLimits& limits = StoredQueryLimits());

// The query with its parameter tokens (FromDate, ToDate, FromAcNo, ToAcNo,
// LoanType, each as a whole word, letter case counted) replaced by neutral
// values: both dates the day given as "yyyy-M-d", the others empty.
QString WithNeutralParameters(const QString& qry, const QDate& day);

// Prints the share balances of the members on a day, zero and negative
// balances included, through the report section optMemberR5 under that
// section's own heading.
void PrintMemberShareBalances(Session& session, const QDate& day);

} // namespace kovira
