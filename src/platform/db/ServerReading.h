#pragma once
// PostgreSQL: what the server would call to run a read-only statement, as
// the server itself reads the statement, whatever way the text writes a call
// (`f(x)`, `(x).f`, `"f"(x)`, `schema.f(x)`, an operator over a function).
// The statement is made into a temporary view (serverReadingViewSql), whose
// tree the server keeps names every function, operator and type by its
// number.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
struct ReadOnlyLimits;
struct ServerPath;

// The statement made into a temporary view (to be run as the role the
// statement is to run as, with the search path it is to run with, in a
// transaction that is then rolled back: nothing of it runs), and the
// statement that then reads the tree the server keeps for the view: its
// number and the tree, which names every function, operator and type by its
// number. The statement itself is read first, prepared unnamed by the
// extended protocol, so that a fault of it is told in the server's words
// about the clerk's own lines and nothing after a separator is read.
QString serverReadingViewSql(const QString& sql);
QString serverReadingTreeSql();

// What of the statement whose tree is `tree` (its view numbered `view`) the
// limits leave out, in words ("the function current_setting"); empty when
// it calls only what they allow: functions by name among the limits'
// functions, casts, operators and types of the server's own or of the
// limits' extensions, none running with its owner's rights. What reading a
// relation runs (a view's rules, the policies on a table's rows, and those
// of every relation they read in turn) is held to the same: a view its
// owner made over the server's settings is refused as the call itself would
// be ("the function current_setting, called in reading vwparty"). Every
// relation the statement itself reads is one of the limits' tables in the
// path's schema, by the server's number of it: a table of the same name in
// another schema, or one whose name only looks like one of them, is refused
// ("the table x.bankslipmast, which is not one of the society's report
// tables"). Throws DbError when the tree is empty (the reading could not be
// learnt). With the path set on the connection; outside a transaction.
QString serverTreeRefusal(Database& db, const QString& tree, qint64 view, const ReadOnlyLimits& limits,
                          const ServerPath& path);

// Of the relations given (by number), what reading each would run that the
// limits leave out, as above, by relation: only those with a refusal.
QHash<qint64, QString> serverRelationRefusals(Database& db, const QList<qint64>& relations,
                                              const ReadOnlyLimits& limits);

// The statement as the text of a subquery, "(\n" + it + "\n)": without a
// closing separator or blanks, so that a trailing comment closes nothing.
QString serverSubquery(const QString& sql);

// The SQL of a condition on a function of pg_proc (the row under `alias`):
// true when it is the server's own, or one that one of the extensions
// installs, as it installs it (a function added to the extension later, or
// changed since, is not). It binds no values.
QString serverOwnedFunctionSql(const QString& alias, const QStringList& extensions);

} // namespace kovira
