#pragma once
// Giving an account another number: the account's master row and every row
// that names the account move to the new number in one transaction. Which
// columns hold an account's number the schema says, beside each table
// (SchemaBuilder::holdsAccountNo): its ledger rows and those of its interest
// twin, the interest runs' rows and periods, pending scroll lines, pledges,
// photos and, for a member, the accounts and loans that belong to or are
// guaranteed by the member.

#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// The kinds whose accounts can be renumbered, in the order of the screen's list.
const QStringList& RenumberableKinds();

// The refusal of a new number for an account of `kind`: empty when the number
// is given, fits the column and names no account or ledger row of the kind.
QString NewAccountNoRefusal(Session& session, const QString& kind, const QString& newNo);

// Moves the account `oldNo` of `kind` to `newNo`. The old number must be an
// account of the kind and the new one free; refusals are said through the
// dialogs and throw Refused, with nothing changed. A database failure throws
// and changes nothing.
void ChangeAccountNo(Session& session, const QString& kind, const QString& oldNo, const QString& newNo);

} // namespace kovira
