#include "ledger/AccountBalance.h"

#include "core/NumberFormat.h"
#include "ledger/TranMast.h"

namespace kovira {

double accountBalance(Database& db, const QString& kind, const QString& acNo, const QDate& asOf)
{
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM TranMast "
                                 "WHERE M_Type = ? AND AcNo = ?");
    QVariantList params{kind, acNo};
    if (asOf.isValid()) {
        sql += QStringLiteral(" AND TranDate <= ?");
        params << asOf;
    }
    return roundPaise(db.scalar(sql, params).toDouble());
}

double dailyDepositBalance(Database& db, const QString& num, const QDate& asOf)
{
    QString sql = QStringLiteral("SELECT COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM PipgTran WHERE Num = ?");
    QVariantList params{num.trimmed()};
    if (asOf.isValid()) {
        sql += QStringLiteral(" AND TranDate <= ?");
        params << asOf;
    }
    return roundPaise(db.scalar(sql, params).toDouble());
}

double shownBalance(const QString& kind, double balance)
{
    if (baseKind(kind) == AccountKind::LOAN)
        return balance == 0.0 ? 0.0 : -balance;
    return balance;
}

SqlFragment accountBalancesSql(const QString& kind, const QDate& asOf, const QString& fromAcNo,
                               const QString& toAcNo)
{
    SqlFragment f;
    f.sql = QStringLiteral("SELECT AcNo, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) AS Balance "
                           "FROM TranMast WHERE M_Type = ?");
    f.params << kind;
    if (!fromAcNo.isNull() || !toAcNo.isNull()) {
        f.sql += QStringLiteral(" AND AcNo >= ? AND AcNo <= ?");
        f.params << fromAcNo << toAcNo;
    }
    if (asOf.isValid()) {
        f.sql += QStringLiteral(" AND TranDate <= ?");
        f.params << asOf;
    }
    f.sql += QStringLiteral(" GROUP BY AcNo");
    return f;
}

} // namespace kovira
