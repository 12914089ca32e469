#include "ledger/HeadBalance.h"

#include "core/NumberFormat.h"

#include <QSqlQuery>

namespace kovira {

namespace {

// Opening rows of accounts do not move heads.
const QLatin1String kNotOpening("(TranType IS NULL OR TranType <> '**')");

// " AND TranDate <= ?" with its value, or nothing for an invalid date.
QString dateLimit(const QDate& asOf, QVariantList& params)
{
    if (!asOf.isValid())
        return {};
    params << asOf;
    return QStringLiteral(" AND TranDate <= ?");
}

} // namespace

double headBalance(Database& db, const QString& head, const QDate& asOf)
{
    QVariantList params{head, head};
    QString sql = QStringLiteral(
                      "SELECT COALESCE((SELECT COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name = ?), 0)"
                      " + (SELECT COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM TranMast"
                      " WHERE Cr_Ac = ? AND %1")
                      .arg(kNotOpening);
    sql += dateLimit(asOf, params);
    params << head;
    sql += QStringLiteral(") - (SELECT COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) FROM TranMast"
                          " WHERE Dr_Ac = ? AND %1")
               .arg(kNotOpening);
    sql += dateLimit(asOf, params);
    sql += QLatin1Char(')');
    return roundPaise(db.scalar(sql, params).toDouble());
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

SqlFragment headMovementsSql(const QDate& asOf)
{
    SqlFragment f;
    const QString credit = QStringLiteral("SELECT Cr_Ac AS Head, COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0)"
                                          " AS Movement FROM TranMast WHERE %1")
                               .arg(kNotOpening)
                         + dateLimit(asOf, f.params) + QStringLiteral(" GROUP BY Cr_Ac");
    const QString debit = QStringLiteral("SELECT Dr_Ac AS Head, COALESCE(SUM(Dr_Amt), 0) - COALESCE(SUM(Cr_Amt), 0)"
                                         " AS Movement FROM TranMast WHERE %1")
                              .arg(kNotOpening)
                        + dateLimit(asOf, f.params) + QStringLiteral(" GROUP BY Dr_Ac");
    f.sql = QStringLiteral("SELECT Head, SUM(Movement) AS Movement FROM (%1 UNION ALL %2) hm GROUP BY Head")
                .arg(credit, debit);
    return f;
}

SqlFragment headBalancesSql(const Database& db, const QDate& asOf)
{
    SqlFragment f;
    QString sql = QStringLiteral("SELECT h.Name, h.AliasName, h.AType, h.SrNo, h.Op_Cr, h.Op_Dr, "
                                 "COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) + ");
    if (db.engine() == Engine::PostgreSQL) {
        // One pass over the ledger, which PostgreSQL splits between parallel
        // workers: the rows are summed by their pair of heads (a few thousand
        // pairs), and each pair's sum then credits its Cr_Ac and debits its
        // Dr_Ac. Reading each head's index range instead cannot be shared
        // between workers and costs several times as much. The pass groups
        // the heads' names as they are spelt (plain text, hashed as bytes);
        // only the few pairs it leaves are folded without regard to case, so
        // the caseless comparison is not paid on every row. The opening
        // mark "**" has no letters, so it is compared as plain text too.
        sql += QStringLiteral("COALESCE(m.Movement, 0) AS Balance FROM Acc_Mast h LEFT JOIN ("
                              "WITH pairs AS (SELECT Cr_Ac::text AS CrHead, Dr_Ac::text AS DrHead,"
                              " COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) AS Movement FROM TranMast"
                              " WHERE (TranType IS NULL OR TranType::text <> '**')");
        sql += dateLimit(asOf, f.params);
        sql += QStringLiteral(" GROUP BY Cr_Ac::text, Dr_Ac::text) "
                              "SELECT Head, SUM(Movement) AS Movement FROM (SELECT CrHead::citext AS Head, Movement"
                              " FROM pairs UNION ALL SELECT DrHead::citext, -Movement FROM pairs) hp GROUP BY Head"
                              ") m ON m.Head = h.Name");
        f.sql = sql;
        return f;
    }
    // SQLite, one thread: each head's two sums are read from the head
    // indexes, which carry the date and the amounts, a range of the index per
    // head and side.
    const QString side = QStringLiteral("(SELECT COALESCE(SUM(t.Cr_Amt), 0) - COALESCE(SUM(t.Dr_Amt), 0) FROM TranMast t"
                                        " WHERE t.%1 = h.Name AND %2");
    sql += side.arg(QStringLiteral("Cr_Ac"), kNotOpening) + dateLimit(asOf, f.params) + QStringLiteral(") - ");
    sql += side.arg(QStringLiteral("Dr_Ac"), kNotOpening) + dateLimit(asOf, f.params) + QStringLiteral(")");
    sql += QStringLiteral(" AS Balance FROM Acc_Mast h");
    f.sql = sql;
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
