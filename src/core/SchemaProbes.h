#pragma once
// The catalogue probes with which a routine checks the schema before it adds
// a column or creates a table or view, and the quiet close of a query. Names
// match without regard to case; they are bound as parameters, never pasted
// into SQL.

#include <QString>

class QSqlQuery;

namespace kovira {

class Database;

// True when the table (or view) exists and has a column of that name; a
// missing table is no error, only false.
bool ColumnExists(Database& db, const QString& table, const QString& column);

// True when the database holds a table, a view or an index of that name.
bool ObjectExists(Database& db, const QString& name);

// Finishes a query and releases its result; harmless on a query that is
// finished already or was never run.
void CloseRecordset(QSqlQuery& query) noexcept;

} // namespace kovira
