#pragma once
// The transaction types of an area (CoTypMas, by WhichModual): what an entry
// screen says when none is chosen.

#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// Which side's types a screen offers: a receipt takes the credit types
// (DBCR "CR") alone; a type whose side is not set is offered to both.
enum class TranTypeSide { Any, Credit };

// The names of the transaction types of `module` (WhichModual: "LOAN",
// "SAVING"...), in the order of their names.
QStringList TranTypeNames(Database& db, const QString& module, TranTypeSide side = TranTypeSide::Any);

// Asks for a type and says where the types of `module` are kept; when the
// area has none yet, says that they are set there first.
QString ChooseTranTypeText(const QString& module, bool typesExist);

} // namespace kovira
