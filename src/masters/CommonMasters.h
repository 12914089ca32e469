#pragma once
// The rules of the common masters: transaction types, narrations, castes,
// references (which are also the recovery categories of loans) and loan
// purposes.
//
// Narrations, castes, references and purposes are each known by their Name,
// which is the key of their table: a name is required, stands once in its
// list, and a name that other rows hold is neither renamed away nor removed.

#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// The modules a transaction type belongs to, in the order the screen lists
// them, spelled as they are stored.
const QStringList& transactionTypeModules();
// The module a new type starts with.
QString defaultTransactionTypeModule();
// A transaction type's code as it is stored: in capitals.
QString transactionTypeCode(const QString& typed);
// Whether a module already has a type of this code.
bool transactionTypeExists(Database& db, const QString& module, const QString& code);

// The lists keyed by a name.
enum class NamedList { Narration, Caste, Reference, Purpose };

// The table of a list ("Co_NrMas", "ByCastMas", "CoRefMas", "HetuMast").
QString namedListTable(NamedList list);
// What one entry of the list is called in messages ("narration", "caste"...).
QString namedListEntry(NamedList list);

// Whether another entry of the list than `except` holds this name (the
// database compares the names). `except` empty: any entry.
bool nameTaken(Database& db, NamedList list, const QString& name, const QString& except = QString());

// Where other rows hold the name, for the message that refuses a rename or a
// removal: "2 loan(s) name it as their reference"... Empty when nowhere.
//   narration: transaction types that take it as their default narration;
//   caste: members of that caste;
//   reference: loans that name it as their reference, and loans linked to it
//   as a recovery category.
QStringList nameUses(Database& db, NamedList list, const QString& name);

} // namespace kovira
