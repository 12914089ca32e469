#pragma once
// The list of main-menu items marked hidden by the menu setup screen: one row
// of MenuDetail whose Name holds the menu keys of the hidden items, each
// followed by a comma, in the order of the rights tree.

#include <QString>
#include <QStringList>

namespace kovira {

class Database;

// The stored list; empty when there is no row or its Name is empty.
QString readHiddenMenuList(Database& db);

// Replaces the stored list by `keys` (joined, each followed by a comma) in
// one transaction: the old row is removed only together with the new one's
// write, so a failed save leaves the previous list in place.
void saveHiddenMenuList(Database& db, const QStringList& keys);

} // namespace kovira
