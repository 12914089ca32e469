#include "stock/StockItems.h"

#include "platform/db/Database.h"

namespace kovira {

bool ItemExists(Database& db, const QString& name)
{
    return db.query(QStringLiteral("SELECT 1 FROM ItemMast WHERE IName = ?"), {name.trimmed()}).next();
}

QStringList ItemNames(Database& db)
{
    QStringList names;
    QSqlQuery q = db.query(QStringLiteral("SELECT IName FROM ItemMast"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

std::optional<double> ItemSalesRate(Database& db, const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = db.query(QStringLiteral("SELECT Sal_Rate FROM ItemMast WHERE IName = ?"), {name.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toDouble();
}

int ItemBillLines(Database& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_P_Tran WHERE IName = ?"), {name.trimmed()}).toInt();
}

} // namespace kovira
