#include "deposits/DailyDepositStatements.h"

#include "core/NumberFormat.h"
#include "deposits/CollectionSheet.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace kovira {

namespace {

double amountOf(const QVariant& v)
{
    return roundPaise(v.toDouble());
}

// The rows of the agents' account postings or of the monthly deposit ledger,
// as one query's source: its table, the column that holds the account, the
// writer code and the master it joins.
struct Source {
    QString table;
    QString account;
    QString writer;
    QString master;
};

Source sourceOf(const QString& mType)
{
    if (mType == AccountKind::PIPG)
        return {QStringLiteral("PipgTran"), QStringLiteral("Num"), WriterCode::PENT, QStringLiteral("PipdaMas")};
    return {QStringLiteral("TranMast"), QStringLiteral("AcNo"), AccountKind::PIMA, QStringLiteral("PimaMast")};
}

} // namespace

QList<DateTotals> DateWiseDepositWithdrawal(Database& db, const QString& mType, const QDate& from, const QDate& to,
                                            const std::optional<QString>& agent)
{
    const Source s = sourceOf(mType);
    QString sql = QStringLiteral("SELECT TranDate, SUM(COALESCE(Cr_Amt, 0)), SUM(COALESCE(Dr_Amt, 0)) FROM %1 "
                                 "WHERE TranDate >= ? AND TranDate <= ? AND COALESCE(TranType, '') <> '**' AND RptMod = ?")
                      .arg(s.table);
    QVariantList params = {from, to, s.writer};
    if (agent) {
        sql += QStringLiteral(" AND Ano = ?");
        params << *agent;
    }
    sql += QStringLiteral(" GROUP BY TranDate ORDER BY TranDate");
    QList<DateTotals> lines;
    QSqlQuery q = db.query(sql, params);
    while (q.next())
        lines << DateTotals{storedDate(q.value(0)), amountOf(q.value(1)), amountOf(q.value(2))};
    return lines;
}

namespace {

// The deposits of the period per agent and account, with the accounts'
// balances. Two passes: every account's balance before and at the end of the
// period, then the period's deposits per account with the agents who took
// them. An account that two agents served in the period gives a line for each.
QList<CollectionDetailLine> periodDetail(Database& db, const CollectionDetailRequest& r)
{
    // Credits and debits are summed apart, so an empty amount leaves its row's
    // other side counted.
    QHash<QString, std::pair<double, double>> balances;
    QSqlQuery b = db.query(QStringLiteral("SELECT t.Num, SUM(CASE WHEN t.TranDate < ? THEN t.Cr_Amt END), SUM(CASE "
                                          "WHEN t.TranDate < ? THEN t.Dr_Amt END), SUM(t.Cr_Amt), SUM(t.Dr_Amt) FROM "
                                          "PipgTran t WHERE t.TranDate <= ? GROUP BY t.Num"),
                           {r.from, r.from, r.to});
    while (b.next())
        balances.insert(AccountKey(b.value(0).toString()),
                        {b.value(1).toDouble() - b.value(2).toDouble(), b.value(3).toDouble() - b.value(4).toDouble()});

    QString deposit = QStringLiteral("t.TranDate >= ? AND t.TranDate <= ? AND t.Cr_Amt > 0 AND t.RptMod = ? AND "
                                     "COALESCE(t.TranType, '') <> '**'");
    QVariantList params = {r.from, r.to, WriterCode::PENT};
    if (r.agent) {
        deposit += QStringLiteral(" AND t.Ano = ?");
        params << *r.agent;
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT g.Num, g.Amount, g.FirstAgent, g.LastAgent, p.Name FROM (SELECT "
                                          "t.Num, SUM(t.Cr_Amt) AS Amount, MIN(t.Ano) AS FirstAgent, MAX(t.Ano) AS "
                                          "LastAgent FROM PipgTran t WHERE %1 GROUP BY t.Num) g JOIN PipdaMas p ON "
                                          "p.Num = g.Num ORDER BY g.Num")
                               .arg(deposit),
                           params);
    QList<CollectionDetailLine> lines;
    while (q.next()) {
        CollectionDetailLine l;
        l.num = q.value(0).toString();
        l.name = q.value(4).toString();
        const auto balance = balances.value(AccountKey(l.num));
        l.opening = roundPaise(balance.first);
        l.closing = roundPaise(balance.second);
        const QString first = q.value(2).toString(), last = q.value(3).toString();
        if (AccountKey(first) == AccountKey(last)) {
            l.ano = first;
            l.amount = amountOf(q.value(1));
            lines << l;
            continue;
        }
        QVariantList byAgent = {l.num};
        byAgent << params;
        QSqlQuery a = db.query(
            QStringLiteral("SELECT t.Ano, SUM(t.Cr_Amt) FROM PipgTran t WHERE t.Num = ? AND %1 GROUP BY t.Ano ORDER BY "
                           "t.Ano")
                .arg(deposit),
            byAgent);
        while (a.next()) {
            l.ano = a.value(0).toString();
            l.amount = amountOf(a.value(1));
            lines << l;
        }
    }
    return lines;
}

} // namespace

QList<CollectionDetailLine> CollectionDetail(Database& db, const CollectionDetailRequest& r)
{
    const bool daily = r.mType == AccountKind::PIPG;
    if (!r.day)
        return daily && r.credit ? periodDetail(db, r) : QList<CollectionDetailLine>();
    const Source s = sourceOf(r.mType);

    // The postings of the day behind the figure, as a condition on the source
    // `t` joined to its master `p`.
    QString where = QStringLiteral("t.TranDate = ? AND COALESCE(t.TranType, '') <> '**' AND t.RptMod = ? AND t.%1 > 0")
                        .arg(r.credit ? QStringLiteral("Cr_Amt") : QStringLiteral("Dr_Amt"));
    QVariantList params = {*r.day, s.writer};
    if (r.agent) {
        where += QStringLiteral(" AND t.Ano = ?");
        params << *r.agent;
    }
    const QString from = QStringLiteral("%1 t JOIN %2 p ON p.Num = t.%3").arg(s.table, s.master, s.account);
    const QString amount = r.credit ? QStringLiteral("t.Cr_Amt") : QStringLiteral("t.Dr_Amt");
    QList<CollectionDetailLine> lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT t.Ano, t.%1, p.Name, %2 FROM %3 WHERE %4 ORDER BY t.%1, t.TranDate")
                               .arg(s.account, amount, from, where),
                           params);
    while (q.next()) {
        CollectionDetailLine l;
        l.ano = q.value(0).toString();
        l.num = q.value(1).toString();
        l.name = q.value(2).toString();
        l.amount = amountOf(q.value(3));
        lines << l;
    }
    if (lines.isEmpty())
        return lines;

    // The balances of the day's accounts before and at the end of the period,
    // through the account index.
    QString balances = QStringLiteral("SELECT b.%1, SUM(CASE WHEN b.TranDate < ? THEN COALESCE(b.Cr_Amt, 0) - "
                                      "COALESCE(b.Dr_Amt, 0) ELSE 0 END), SUM(COALESCE(b.Cr_Amt, 0) - "
                                      "COALESCE(b.Dr_Amt, 0)) FROM %2 b WHERE b.TranDate <= ?")
                           .arg(s.account, s.table);
    QVariantList balanceParams = {r.from, r.to};
    if (!daily) {
        balances += QStringLiteral(" AND b.M_Type = ?");
        balanceParams << AccountKind::PIMA;
    }
    balances += QStringLiteral(" AND b.%1 IN (SELECT t.%1 FROM %2 WHERE %3) GROUP BY b.%1").arg(s.account, from, where);
    balanceParams << params;
    QHash<QString, std::pair<double, double>> byAccount;
    QSqlQuery b = db.query(balances, balanceParams);
    while (b.next())
        byAccount.insert(AccountKey(b.value(0).toString()), {amountOf(b.value(1)), amountOf(b.value(2))});
    for (CollectionDetailLine& l : lines) {
        const auto it = byAccount.constFind(AccountKey(l.num));
        if (it != byAccount.constEnd()) {
            l.opening = it->first;
            l.closing = it->second;
        }
    }
    return lines;
}

QList<HandInDay> AgentHandInAgainstPostings(Database& db, const QString& agent, const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return {};
    QList<HandInDay> days;
    days.reserve(int(from.daysTo(to)) + 1);
    for (QDate d = from; d <= to; d = d.addDays(1))
        days << HandInDay{d, std::nullopt, std::nullopt};

    auto fill = [&](const QString& table, std::optional<double> HandInDay::*figure) {
        QSqlQuery q = db.query(QStringLiteral("SELECT TranDate, SUM(COALESCE(Cr_Amt, 0)) FROM %1 WHERE Ano = ? "
                                              "AND RptMod = ? AND COALESCE(TranType, '') <> '**' AND TranDate >= ? AND "
                                              "TranDate <= ? GROUP BY TranDate")
                                   .arg(table),
                               {agent, WriterCode::PENT, from, to});
        while (q.next()) {
            const QDate d = storedDate(q.value(0));
            if (d.isValid() && d >= from && d <= to)
                days[int(from.daysTo(d))].*figure = amountOf(q.value(1));
        }
    };
    fill(QStringLiteral("TranMast"), &HandInDay::handIn);
    fill(QStringLiteral("PipgTran"), &HandInDay::posted);
    return days;
}

QList<PostingLine> AgentPostingsOfDay(Database& db, const QString& agent, const QDate& day)
{
    QList<PostingLine> lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT t.Num, p.Name, t.Cr_Amt FROM PipgTran t JOIN PipdaMas p ON p.Num = "
                                          "t.Num WHERE t.TranDate = ? AND COALESCE(t.TranType, '') <> '**' AND t.RptMod = ? AND "
                                          "t.Ano = ? AND t.Cr_Amt > 0 ORDER BY t.Num, t.Rno"),
                           {day, WriterCode::PENT, agent});
    while (q.next())
        lines << PostingLine{q.value(0).toString(), q.value(1).toString(), amountOf(q.value(2))};
    return lines;
}

} // namespace kovira
