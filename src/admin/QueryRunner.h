#pragma once
// The free query runner's rules: statements typed by an administrator, run
// on the society's database one at a time. A statement that begins with
// SELECT gives rows and runs read-only under the limits of the stored report
// queries (time, rows, no password hashes); any other runs in a transaction
// of its own, so that one that fails changes nothing, and one that may
// change the ledger has the heads' day totals summed again before it
// commits.

#include "platform/db/ReadOnlyRun.h"

#include <QString>

namespace kovira {

class Session;

// A row statement: the text's first six characters, in capitals, are
// "SELECT" (blanks in front make it an action statement).
bool IsRowStatement(const QString& text);

// Refuses (KoviraError) a user without the administrator mark.
void RequireAdministrator(Session& session);

// Runs a row statement and gives its rows. Throws KoviraError or DbError,
// saying why, when it is refused or fails.
ReadOnlyRows RunRowStatement(Session& session, const QString& text);

// Runs an action statement (blanks around it dropped) as one statement in a
// transaction: it lands whole or not at all. A statement that names TranMast
// or HeadDayTotal has the day totals summed again in that transaction.
// A text of more than one statement, and statements that would end or open
// a transaction, are refused before anything runs. Returns the
// number of rows changed. Throws KoviraError or DbError on refusal or failure.
int RunActionStatement(Session& session, const QString& text);

} // namespace kovira
