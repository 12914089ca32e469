#pragma once
// The shop's registers, each a list for a period: the sale bills ("SR") or
// purchase bills ("PR") dated within it, every item's stock at its end with
// its sales and purchases within it ("ST"), the quantities of every item sold
// and bought within it ("IR"), the items with their rates ("IL") and the
// parties on the bills ("PL"). An item's stock is its opening stock, plus its
// purchases and the sales returned, less its sales and the purchases
// returned, up to the end of the period.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;

struct StockRegister {
    QStringList headings;
    QList<int> widths;           // twips
    QList<QStringList> rows;     // the values as the grid shows them
};

// The register of a code for a period (both ends counted); the item and
// party registers take no period. Throws KoviraError for an unknown code.
StockRegister RunStockRegister(Database& db, const QString& repType, const QDate& from, const QDate& to);

} // namespace kovira
