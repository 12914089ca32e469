#pragma once
// Reports kept as queries in the database (table ReportQry): a name, the text
// of one SELECT statement, the report-layout section it prints through and
// its group. A stored query is run only when it is one SELECT statement, and
// then in a read-only transaction, so that a query kept in the table can
// never change the society's data.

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

// Why a text is not one read-only SELECT statement (empty when it is): a
// statement separator, a comment, another kind of statement, or a SELECT
// that makes a table (INTO).
QString SelectRefusal(const QString& sql);

// Runs a stored query read-only and gives its rows, each value as text,
// under the names of the result's columns. Throws KoviraError (saying why)
// for a text that is not one SELECT, and DbError when it fails.
ReportRows RunStoredQuery(Database& db, const QString& sql);

// The query with its parameter tokens (FromDate, ToDate, FromAcNo, ToAcNo,
// LoanType, each as a whole word, letter case counted) replaced by neutral
// values: both dates the day given as "yyyy-M-d", the others empty.
QString WithNeutralParameters(const QString& qry, const QDate& day);

// Prints the share balances of the members on a day, zero and negative
// balances included, through the report section optMemberR5 under that
// section's own heading.
void PrintMemberShareBalances(Session& session, const QDate& day);

} // namespace kovira
