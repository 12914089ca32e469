#pragma once
// What the bills and the item screen ask of the item table.

#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;

// An item of that name is kept (names compare without regard to case).
bool ItemExists(Database& db, const QString& name);
// The names of every item, in the order they were kept.
QStringList ItemNames(Database& db);
// The item's sales rate: nullopt when there is no such item, 0 when it has none.
std::optional<double> ItemSalesRate(Database& db, const QString& name);
// The bill lines that name the item.
int ItemBillLines(Database& db, const QString& name);

} // namespace kovira
