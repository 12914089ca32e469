#include "ledger/HeadBalance.h"

#include "core/NumberFormat.h"
#include "ledger/HeadDayTotals.h"

#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>

namespace kovira {

namespace {

// The movement of every head named by the ledger up to the end of asOf (all
// of it for an invalid date), from the heads' day totals.
SqlFragment movementsSql(Database& db, const QDate& asOf)
{
    const QList<QPair<QString, QString>> sums{{QStringLiteral("Movement"), QStringLiteral("SUM(Credits) - SUM(Debits)")}};
    if (!asOf.isValid())
        return headTotalsSql(db, sums, {}, {});
    return headTotalsSql(db, sums, QStringLiteral("TranDate <= ?"), {asOf});
}

} // namespace

double headBalance(Database& db, const QString& head, const QDate& asOf)
{
    bringHeadDayTotalsUpToDate(db);
    QVariantList params{head, head};
    QString sql = QStringLiteral(
        "SELECT COALESCE((SELECT COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name = ?), 0)"
        " + COALESCE((SELECT SUM(Credits) - SUM(Debits) FROM HeadDayTotal WHERE Head = ?");
    if (asOf.isValid()) {
        sql += QStringLiteral(" AND TranDate <= ?");
        params << asOf;
    }
    sql += QStringLiteral("), 0)");
    return roundPaise(db.scalar(sql, params).toDouble());
}

QList<HeadDay> headDayBalances(Database& db, const QString& head, const QDate& from, const QDate& to)
{
    QList<HeadDay> days;
    if (!from.isValid() || !to.isValid() || from > to)
        return days;
    double balance = headBalance(db, head, from.addDays(-1));
    QHash<QDate, double> moved;
    QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, SUM(Credits) - SUM(Debits) FROM HeadDayTotal "
                                          "WHERE Head = ? AND TranDate >= ? AND TranDate <= ? GROUP BY TranDate"),
                           {head, from, to});
    while (q.next())
        moved.insert(storedDate(q.value(0)), q.value(1).toDouble());
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const double opening = balance;
        balance = roundPaise(balance + moved.value(d));
        days << HeadDay{d, opening, balance};
    }
    return days;
}

double amountOver(double amount, double other)
{
    return amount > other ? amount - other : 0.0;
}

QString amountOverSql(const QString& amountColumn, const QString& otherColumn)
{
    // A CASE rather than the greater of the difference and 0: a head's
    // reads take this for every row, and SQLite works it out faster.
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) > COALESCE(%2, 0) THEN COALESCE(%1, 0) - COALESCE(%2, 0) "
                          "ELSE 0 END)")
        .arg(amountColumn, otherColumn);
}

double isDebit(double balance)
{
    return balance < 0 ? -balance : 0.0;
}

double isCredit(double balance)
{
    return balance > 0 ? balance : 0.0;
}

QString isDebitSql(const QString& balanceExpr)
{
    return QStringLiteral("(CASE WHEN %1 < 0 THEN -(%1) ELSE 0 END)").arg(balanceExpr);
}

QString isCreditSql(const QString& balanceExpr)
{
    return QStringLiteral("(CASE WHEN %1 > 0 THEN %1 ELSE 0 END)").arg(balanceExpr);
}

double getproperAmt(const QString& drAc, const QString& crAc, double crAmt, double drAmt, const QString& sideHead)
{
    auto sameHead = [](const QString& a, const QString& b) {
        return sameEngineName(a.trimmed(), b.trimmed());
    };
    if (sameHead(sideHead, crAc))
        return roundPaise(crAmt);
    if (sameHead(sideHead, drAc))
        return roundPaise(drAmt);
    return 0.0;
}

SqlFragment headMovementsSql(Database& db, const QDate& asOf)
{
    return movementsSql(db, asOf);
}

SqlFragment headBalancesSql(Database& db, const QDate& asOf)
{
    const SqlFragment m = movementsSql(db, asOf);
    SqlFragment f;
    f.sql = QStringLiteral("SELECT h.Name, h.AliasName, h.AType, h.SrNo, h.Op_Cr, h.Op_Dr, "
                           "COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) + COALESCE(m.Movement, 0) AS Balance "
                           "FROM Acc_Mast h LEFT JOIN (%1) m ON m.Head = h.Name")
                .arg(m.sql);
    f.params = m.params;
    return f;
}

QList<HeadBalance> headBalances(Database& db, const QDate& asOf)
{
    const SqlFragment f = headBalancesSql(db, asOf);
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, AliasName, AType, SrNo, Balance FROM (%1) hb "
                                          "ORDER BY SrNo NULLS FIRST, Name")
                               .arg(f.sql),
                           f.params);
    QList<HeadBalance> list;
    while (q.next()) {
        HeadBalance h;
        h.name = q.value(0).toString();
        h.aliasName = q.value(1).toString();
        h.aType = q.value(2).toString();
        h.srNo = q.value(3);
        h.balance = roundPaise(q.value(4).toDouble());
        list << h;
    }
    return list;
}

} // namespace kovira
