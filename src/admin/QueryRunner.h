#pragma once
// The free query runner's rules: a statement typed by an administrator, run
// on the society's database as typed, one at a time. A statement that begins
// with SELECT gives rows; any other is carried out. Each runs as one
// statement (the engine refuses a second one after a separator) in a
// transaction of its own, so that one that fails changes nothing; one that
// may have changed the ledger has the heads' day totals summed again before
// it commits. Each statement is written to the session log, with the user,
// before it runs.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira {

class Session;

// A row statement: the text's first six characters, in capitals, are
// "SELECT" (blanks in front make it an action statement).
bool IsRowStatement(const QString& text);

// Refuses (KoviraError) a user without the administrator mark.
void RequireAdministrator(Session& session);

// The rows of a row statement, under the names of its columns.
struct StatementRows {
    QStringList fields;
    QList<QVariantList> rows;
};

// Runs a row statement exactly as typed and gives all its rows. Throws
// KoviraError when the runner refuses it, DbError when the engine does.
StatementRows RunRowStatement(Session& session, const QString& text);

// Runs an action statement, the blanks around it dropped. Statements that
// would end or open a transaction are refused before anything runs. Returns
// the number of rows changed. Throws KoviraError when the runner refuses it,
// DbError when the engine does.
int RunActionStatement(Session& session, const QString& text);

} // namespace kovira
