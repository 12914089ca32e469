#include "stock/StockRegisters.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"
#include "stock/StockBills.h"

namespace kovira {

namespace {

QString quantity(const QVariant& v)
{
    return numberText(v.isNull() ? 0 : v.toDouble());
}

QString money(const QVariant& v)
{
    return v.isNull() ? QString() : moneyText(v.toDouble());
}

// Each item's lines of the bills with their dates.
const QString kItemLines = QStringLiteral(
    "(SELECT t.IName, t.SPType, t.Qty, m.RefDate FROM S_P_Tran t "
    "JOIN S_P_Mast m ON m.SPType = t.SPType AND m.RefNo = t.RefNo) l");

// The quantity of the item's lines of a kind from the From date to the To
// date: "SUM(...)" with four values bound (kind, from, to).
const QString kPeriodSum = QStringLiteral(
    "COALESCE(SUM(CASE WHEN l.SPType = ? AND l.RefDate >= ? AND l.RefDate <= ? THEN l.Qty END), 0)");

} // namespace

StockRegister RunStockRegister(Database& db, const QString& repType, const QDate& from, const QDate& to)
{
    const QVariant f = dateParam(from), t = dateParam(to);
    StockRegister r;
    const QString code = UpperKeyLetters(repType.trimmed());
    if (code == QLatin1String("SR") || code == QLatin1String("PR")) {
        r.headings = {QStringLiteral("Bill No"), QStringLiteral("Bill Date"), QStringLiteral("Party Name"),
                      QStringLiteral("Bill Amount")};
        r.widths = {1650, 2200, 4000, 1650};
        const QString kind = code == QLatin1String("SR") ? StockKind::Sale : StockKind::Purchase;
        for (const QSqlRecord& q : db.records(
                 QStringLiteral("SELECT RefNo, RefDate, PartyName, billAmt FROM S_P_Mast WHERE SPType = ? "
                                "AND RefDate >= ? AND RefDate <= ? ORDER BY RefNo"),
                 {kind, f, t}))
            r.rows.append({q.value(0).toString(), storedDateText(q.value(1)), q.value(2).toString(), money(q.value(3))});
    } else if (code == QLatin1String("ST") || code == QLatin1String("IR")) {
        const bool stock = code == QLatin1String("ST");
        r.headings = stock ? QStringList{QStringLiteral("Item Name"), QStringLiteral("Stock"), QStringLiteral("Op.Stock"),
                                         QStringLiteral("Total Sales"), QStringLiteral("Total Purchase")}
                           : QStringList{QStringLiteral("Item Name"), QStringLiteral("Total Sales"),
                                         QStringLiteral("Total Purchase")};
        r.widths = stock ? QList<int>{4000, 1650, 1650, 1650, 1650} : QList<int>{4000, 1650, 1650};
        // Goods in: purchases and sales returned; goods out: sales and
        // purchases returned.
        const QString sql =
            QStringLiteral("SELECT i.IName, COALESCE(i.Op_St, 0) + COALESCE(SUM(CASE WHEN l.RefDate <= ? THEN "
                           "CASE WHEN l.SPType IN (?, ?) THEN l.Qty WHEN l.SPType IN (?, ?) THEN -l.Qty END END), 0), "
                           "i.Op_St, %1 AS TotSal, %1 AS TotPur FROM ItemMast i LEFT JOIN %2 ON l.IName = i.IName "
                           "GROUP BY i.IName, i.Op_St ORDER BY i.IName")
                .arg(kPeriodSum, kItemLines);
        const QVariantList params{t,  StockKind::Purchase, StockKind::SaleReturn, StockKind::Sale,
                                  StockKind::PurchaseReturn, StockKind::Sale, f, t, StockKind::Purchase, f, t};
        for (const QSqlRecord& q : db.records(sql, params)) {
            if (stock)
                r.rows.append({q.value(0).toString(), quantity(q.value(1)), quantity(q.value(2)), quantity(q.value(3)),
                               quantity(q.value(4))});
            else
                r.rows.append({q.value(0).toString(), quantity(q.value(3)), quantity(q.value(4))});
        }
    } else if (code == QLatin1String("IL")) {
        r.headings = {QStringLiteral("Item Name"), QStringLiteral("Sales Rate"), QStringLiteral("Purchase Rate")};
        r.widths = {4000, 1650, 1650};
        for (const QSqlRecord& q : db.records(QStringLiteral("SELECT IName, Sal_Rate, Pur_Rate FROM ItemMast ORDER BY IName")))
            r.rows.append({q.value(0).toString(), money(q.value(1)), money(q.value(2))});
    } else if (code == QLatin1String("PL")) {
        r.headings = {QStringLiteral("Party Name")};
        r.widths = {4000};
        for (const QSqlRecord& q : db.records(QStringLiteral(
                 "SELECT DISTINCT PartyName FROM S_P_Mast WHERE PartyName IS NOT NULL ORDER BY PartyName")))
            r.rows.append({q.value(0).toString()});
    } else {
        throw KoviraError(QStringLiteral("\"%1\" is not a stock register.").arg(repType));
    }
    return r;
}

} // namespace kovira
