#include "closing/TrialTarij.h"

#include "core/NumberFormat.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>

namespace kovira {

double TrialTarijRow::closing() const
{
    return roundPaise(OpBalance + Balance);
}

SqlFragment trialTarijSql(const Database& db, const QDate& from, const QDate& to)
{
    // Each side's sums: the movement up to the To date and the period's
    // credits (Cr_Amt) and debits (Dr_Amt) of the rows dated from From.
    SqlFragment f;
    QString sql = QStringLiteral(
        "SELECT h.Name AS Name, h.AType AS AType, h.AliasName AS AliasName, h.SrNo AS SrNo, "
        "COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) AS OpBalance, ");
    if (db.engine() == Engine::PostgreSQL) {
        // One pass over the ledger by pair of heads, which PostgreSQL shares
        // between parallel workers; each pair's sums then go to its credit
        // head and, the other way round, to its debit head. The pass groups
        // the names as they are spelt and folds their case only on the pairs
        // it leaves (see headBalancesSql).
        sql += QStringLiteral(
            "COALESCE(m.Mov, 0) AS Balance, COALESCE(m.PCr, 0) AS totCr, COALESCE(m.PDr, 0) AS totDr "
            "FROM Acc_Mast h LEFT JOIN ("
            "WITH pairs AS (SELECT Cr_Ac::text AS CrHead, Dr_Ac::text AS DrHead,"
            " COALESCE(SUM(Cr_Amt), 0) - COALESCE(SUM(Dr_Amt), 0) AS Mov,"
            " COALESCE(SUM(Cr_Amt) FILTER (WHERE TranDate >= ?), 0) AS PCr,"
            " COALESCE(SUM(Dr_Amt) FILTER (WHERE TranDate >= ?), 0) AS PDr"
            " FROM TranMast WHERE (TranType IS NULL OR TranType::text <> '**') AND TranDate <= ?"
            " GROUP BY Cr_Ac::text, Dr_Ac::text) "
            "SELECT Head, SUM(Mov) AS Mov, SUM(PCr) AS PCr, SUM(PDr) AS PDr FROM ("
            "SELECT CrHead::citext AS Head, Mov, PCr, PDr FROM pairs"
            " UNION ALL SELECT DrHead::citext, -Mov, PDr, PCr FROM pairs) hp GROUP BY Head"
            ") m ON m.Head = h.Name");
        f.params << from << from << to;
        f.sql = sql;
        return f;
    }
    // SQLite, one thread: each side grouped by its head, read in head order
    // from that head's index, which carries the date, the type and both
    // amounts. The rows before the period give the movement brought forward
    // and the period's rows their credits and debits, so each side reads each
    // row of the index once and sums it without a test of its date.
    const QDate before = from.isValid() && from <= to ? from : to.addDays(1);
    const QString broughtForward = QStringLiteral(
        "(SELECT %1 AS Head, SUM(Cr_Amt) - SUM(Dr_Amt) AS Mov FROM TranMast"
        " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate < ? GROUP BY %1)");
    const QString period = QStringLiteral(
        "(SELECT %1 AS Head, SUM(Cr_Amt) AS PCr, SUM(Dr_Amt) AS PDr FROM TranMast"
        " WHERE (TranType IS NULL OR TranType <> '**') AND TranDate >= ? AND TranDate <= ? GROUP BY %1)");
    sql += QStringLiteral(
        "COALESCE(cb.Mov, 0) + COALESCE(cp.PCr, 0) - COALESCE(cp.PDr, 0)"
        " - COALESCE(db.Mov, 0) - COALESCE(dp.PCr, 0) + COALESCE(dp.PDr, 0) AS Balance, "
        "COALESCE(cp.PCr, 0) + COALESCE(dp.PDr, 0) AS totCr, "
        "COALESCE(cp.PDr, 0) + COALESCE(dp.PCr, 0) AS totDr "
        "FROM Acc_Mast h LEFT JOIN %1 cb ON h.Name = cb.Head LEFT JOIN %2 cp ON h.Name = cp.Head"
        " LEFT JOIN %3 db ON h.Name = db.Head LEFT JOIN %4 dp ON h.Name = dp.Head")
               .arg(broughtForward.arg(QStringLiteral("Cr_Ac")), period.arg(QStringLiteral("Cr_Ac")),
                    broughtForward.arg(QStringLiteral("Dr_Ac")), period.arg(QStringLiteral("Dr_Ac")));
    f.params << before << before << to << before << before << to;
    f.sql = sql;
    return f;
}

QList<TrialTarijRow> getTrialTarij(Database& db, const QDate& from, const QDate& to)
{
    const SqlFragment f = trialTarijSql(db, from, to);
    QSqlQuery q = db.query(QStringLiteral("SELECT Name, AType, AliasName, OpBalance, Balance, totCr, totDr FROM (%1) tt "
                                          "ORDER BY SrNo NULLS FIRST, Name")
                               .arg(f.sql),
                           f.params);
    // Balance-sheet order, each alias group gathered where its first head
    // stands.
    QList<QList<TrialTarijRow>> groups;
    QHash<QString, qsizetype> groupOf;
    while (q.next()) {
        TrialTarijRow r;
        r.Name = q.value(0).toString();
        r.AType = q.value(1).toString();
        r.AliasName = q.value(2).toString();
        r.OpBalance = roundPaise(q.value(3).toDouble());
        r.Balance = roundPaise(q.value(4).toDouble());
        r.totCr = roundPaise(q.value(5).toDouble());
        r.totDr = roundPaise(q.value(6).toDouble());
        const QString key = r.AliasName.trimmed().toCaseFolded();
        auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            it = groupOf.insert(key, groups.size());
            groups.append(QList<TrialTarijRow>());
        }
        groups[*it].append(r);
    }
    QList<TrialTarijRow> rows;
    for (const auto& g : groups)
        rows += g;
    return rows;
}

} // namespace kovira
