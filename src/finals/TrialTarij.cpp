#include "finals/TrialTarij.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QHash>
#include <QSqlQuery>

namespace kovira {

double TrialTarijRow::closing() const
{
    return roundPaise(OpBalance + Balance);
}

SqlFragment trialTarijSql(Database& db, const QDate& from, const QDate& to)
{
    // Each head's movement up to the To date, and the credits and debits of
    // the days from From on (the period is empty when From is after To).
    // The years before the period's from the heads' kept years.
    const QDate before = from.isValid() && from <= to ? from : to.addDays(1);
    const SqlFragment m = headMovementsSql(db, before, to);
    SqlFragment f;
    f.sql = QStringLiteral("SELECT h.Name AS Name, h.AType AS AType, h.AliasName AS AliasName, h.SrNo AS SrNo, "
                           "COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) AS OpBalance, COALESCE(m.Mov, 0) AS Balance, "
                           "COALESCE(m.PCr, 0) AS totCr, COALESCE(m.PDr, 0) AS totDr "
                           "FROM Acc_Mast h LEFT JOIN (%1) m ON m.Head = h.Name")
                .arg(m.sql);
    f.params << m.params;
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
        const QString key = engineFoldedName(r.AliasName.trimmed());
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

bool isTradingType(const QString& aType)
{
    const QString t = aType.trimmed();
    return SameName(t, u"SALES") || SameName(t, u"PURCHASE");
}

double plTrading(const QList<TrialTarijRow>& rows)
{
    double result = 0;
    for (const TrialTarijRow& r : rows)
        if (isTradingType(r.AType))
            result = roundPaise(result + r.closing());
    return result;
}

} // namespace kovira
