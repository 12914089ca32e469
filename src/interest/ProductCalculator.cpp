#include "interest/ProductCalculator.h"

#include "core/NumberFormat.h"
#include "ledger/Interest.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

namespace kovira {

namespace {

// The product date that opens with the rows up to the 10th.
constexpr int kProductDay = 11;

} // namespace

std::optional<DailyProductTable> DailyDepositProducts(Database& db, const QString& acNo, const QDate& from,
                                                      const QDate& upto)
{
    const QList<QSqlRecord> account =
        db.records(QStringLiteral("SELECT Name, Op_Prod FROM PipdaMas WHERE Num = ?"), {acNo.trimmed()});
    if (account.isEmpty())
        return std::nullopt;
    DailyProductTable t;
    t.name = account.first().value(0).toString().trimmed();
    t.openingProduct = roundPaise(account.first().value(1).toDouble());
    double total = t.openingProduct;
    if (from.isValid() && upto.isValid()) {
        // The from date moves on a calendar month at a time (clipped to the
        // month's end) for as long as it is on or before the end date.
        for (QDate at = from; at <= upto; at = at.addMonths(1)) {
            const QDate first(at.year(), at.month(), 1);
            const double balance =
                roundPaise(CalcProduct(db, acNo.trimmed(), AccountKind::PIPG, first, first.addMonths(1).addDays(-1),
                                       kProductDay, ProductKind::Monthly, ProductRows::DailyCollection));
            t.months.append({QDate(at.year(), at.month(), 10), balance});
            total += balance;
        }
    }
    t.total = roundPaise(total);
    return t;
}

} // namespace kovira
