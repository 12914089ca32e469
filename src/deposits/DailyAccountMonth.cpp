#include "deposits/DailyAccountMonth.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "deposits/CollectionSheet.h"
#include "ledger/CountedFigures.h"
#include "ledger/LedgerDoor.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QMap>
#include <QSqlRecord>

namespace kovira {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QDate monthStart(const QDate& d)
{
    return QDate(d.year(), d.month(), 1);
}

} // namespace

QList<MonthSum> DailyMonthSums(Session& session, const QString& acNo)
{
    QMap<QDate, double> sums;
    QSqlQuery q = session.db().query(QStringLiteral("SELECT TranDate, Cr_Amt FROM PipgTran WHERE Num = ? AND TranType = ?"),
                                     {acNo, TranCode::Deposit});
    while (q.next()) {
        const QDate d = storedDate(q.value(0));
        if (d.isValid())
            sums[monthStart(d)] += q.value(1).toDouble();
    }
    QList<MonthSum> months;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        months << MonthSum{it.key(), roundPaise(it.value())};
    return months;
}

QList<DailyRow> DailyRowsBetween(Session& session, const QString& acNo, const QDate& from, const QDate& to)
{
    QList<DailyRow> rows;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT Rno, TranDate, Ano, TranType, RptMod, Cr_Amt, Dr_Amt FROM PipgTran "
                       "WHERE Num = ? AND TranDate >= ? AND TranDate <= ? ORDER BY TranDate, Rno"),
        {acNo, from, to});
    while (q.next()) {
        DailyRow r;
        r.rno = q.value(0).toLongLong();
        r.date = storedDate(q.value(1));
        r.ano = text(q.value(2));
        r.tranType = text(q.value(3));
        r.rptMod = text(q.value(4));
        r.crAmt = roundPaise(q.value(5).toDouble());
        r.drAmt = roundPaise(q.value(6).toDouble());
        rows << r;
    }
    return rows;
}

RowRemoval RemoveCollectionRow(Session& session, qint64 rno, const std::function<bool()>& confirm)
{
    Database& db = session.db();
    QSqlQuery q = db.query(QStringLiteral("SELECT TranType, RptMod FROM PipgTran WHERE Rno = ?"), {rno});
    if (!q.next())
        return RowRemoval::Gone;
    if (!SameName(text(q.value(0)), TranCode::Deposit)
        || !SameName(text(q.value(1)), WriterCode::PENT))
        refuseWithNotice(session, QStringLiteral("Confirmation"),
                         QStringLiteral("Only a collection row can be removed here. A withdrawal is removed on the "
                                        "withdrawal entry, with its ledger row; opening and closing rows belong to "
                                        "the account master and its closing. Nothing was removed."));
    if (confirm && !confirm())
        return RowRemoval::Declined;
    Transaction t(db);
    // The account's row, then the agent's day (its total moves with the
    // line), as every writer of the lines holds them.
    const QList<QSqlRecord> line =
        db.records(QStringLiteral("SELECT Num, Ano, TranDate FROM PipgTran WHERE Rno = ?"), {rno});
    if (line.isEmpty())
        return RowRemoval::Gone;
    const QString ano = text(line.front().value(1));
    const QDate day = storedDate(line.front().value(2));
    const bool post = AgentDayTotalsPosted(session) && !ano.isEmpty();
    holdAccountRow(db, AccountKind::PIPG, text(line.front().value(0)));
    if (post)
        HoldAgentDay(db, ano, day);
    // The line taken away passes the books' door, as its account's row on
    // its day would.
    const QList<QSqlRecord> removed =
        db.records(QStringLiteral("DELETE FROM PipgTran WHERE Rno = ? AND TranType = ? AND RptMod = ? "
                                  "RETURNING Num, TranDate"),
                   {rno, TranCode::Deposit, WriterCode::PENT});
    for (const QSqlRecord& r : removed)
        refuseDailyLinesThatMayNotStand(db, {{text(r.value(0)), storedDate(r.value(1))}});
    if (post && !removed.isEmpty())
        PostAgentDayTotal(session, ano, day, AgentName(db, ano).value_or(QString()));
    t.commit();
    return removed.isEmpty() ? RowRemoval::Gone : RowRemoval::Removed;
}

QList<std::optional<double>> MonthCollections(Session& session, const QString& acNo, const QDate& anyDay)
{
    const QDate first = monthStart(anyDay);
    const QDate last = MonthEndDate(anyDay);
    QList<std::optional<double>> days(last.day());
    QSqlQuery q = session.db().query(QStringLiteral("SELECT TranDate, Cr_Amt FROM PipgTran WHERE Num = ? AND RptMod = ? "
                                                    "AND TranDate >= ? AND TranDate <= ? ORDER BY TranDate, Rno"),
                                     {acNo, WriterCode::PENT, first, last});
    while (q.next()) {
        const QDate d = storedDate(q.value(0));
        if (!d.isValid() || d < first || d > last)
            continue;
        std::optional<double>& day = days[d.day() - 1];
        day = roundPaise(day.value_or(0) + q.value(1).toDouble());
    }
    return days;
}

void SaveMonthCollections(Session& session, const QString& acNo, const QString& agent, const QDate& anyDay,
                          const QList<double>& amounts)
{
    const QDate first = monthStart(anyDay);
    const QDate last = MonthEndDate(anyDay);
    if (acNo.trimmed().isEmpty())
        refuseWithNotice(session, QStringLiteral("Daily Deposit A/c wise Monthly Common Posting"),
                         QStringLiteral("No account is chosen: nothing was saved."));
    for (int i = 0; i < amounts.size(); ++i)
        if (amounts[i] < 0)
            refuseWithNotice(session, QStringLiteral("Daily Deposit A/c wise Monthly Common Posting"),
                             QStringLiteral("The amount of %1 is below 0: nothing was saved.")
                                 .arg(first.addDays(i).toString(QStringLiteral("dd/MM/yyyy"))));
    Database& db = session.db();
    const bool post = AgentDayTotalsPosted(session);
    Transaction t(db);
    // The account's lines are replaced under its row, whichever screen
    // replaces them: two desks saving its month, or its month and an
    // agent's sheet of one of its days, keep one set of its lines. With the
    // day totals posted, the agents' days its lines stood and stand in are
    // held next, and their totals move with the lines.
    holdAccountRow(db, AccountKind::PIPG, acNo.trimmed());
    if (post) {
        QList<std::pair<QString, QDate>> days;
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT DISTINCT Ano, TranDate FROM PipgTran WHERE Num = ? "
                                                             "AND RptMod = ? AND TranDate >= ? AND TranDate <= ?"),
                                              {acNo, WriterCode::PENT, first, last}))
            days.append({text(r.value(0)), storedDate(r.value(1))});
        for (int i = 0; i < amounts.size() && i < last.day(); ++i)
            if (roundPaise(amounts[i]) > 0)
                days.append({agent.trimmed(), first.addDays(i)});
        HoldAgentDays(db, days);
    }
    // The days whose collections change, or move to another agent, pass the
    // books' door; a day saved as it stood does not.
    DailyLineChanges changes;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("DELETE FROM PipgTran WHERE Num = ? AND RptMod = ? AND TranDate >= ? AND "
                                   "TranDate <= ? RETURNING TranDate, Cr_Amt, Dr_Amt, Ano"),
                    {acNo, WriterCode::PENT, first, last}))
        changes.stood(acNo, storedDate(r.value(0)), r.value(1).toDouble(), r.value(2).toDouble(), text(r.value(3)));
    for (int i = 0; i < amounts.size() && i < last.day(); ++i)
        if (roundPaise(amounts[i]) > 0)
            changes.saved(acNo, first.addDays(i), roundPaise(amounts[i]), 0, agent);
    const QList<DailyLine> changed = changes.changed();
    refuseDailyLinesThatMayNotStand(db, changed);
    for (int i = 0; i < amounts.size() && i < last.day(); ++i) {
        const double amount = roundPaise(amounts[i]);
        if (amount <= 0)
            continue;
        db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, "
                               "Dr_Ac, RptMod) VALUES (0, ?, ?, ?, ?, ?, 0, '', '', ?)"),
                {acNo.trimmed(), agent.trimmed(), first.addDays(i), TranCode::Deposit, amount, WriterCode::PENT});
    }
    if (post)
        for (const DailyLine& l : changed)
            if (!l.agent.isEmpty())
                PostAgentDayTotal(session, l.agent, l.day, AgentName(db, l.agent).value_or(QString()));
    t.commit();
}

void AddRecentCollection(Session& session, const QString& acNo, const QString& agent, const QDate& date,
                         double amount)
{
    Database& db = session.db();
    const bool post = AgentDayTotalsPosted(session) && !agent.trimmed().isEmpty();
    Transaction t(db);
    // The account's row, then the agent's day (its total moves with the
    // line), as every writer of the lines holds them.
    holdAccountRow(db, AccountKind::PIPG, acNo.trimmed());
    if (post)
        HoldAgentDay(db, agent, date);
    refuseDailyLinesThatMayNotStand(db, {{acNo.trimmed(), date}});
    db.exec(QStringLiteral("INSERT INTO PipgTran (Rec_No, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
                           "RptMod) VALUES (0, ?, ?, ?, ?, ?, 0, '', '', ?)"),
            {acNo.trimmed(), agent.trimmed(), date, TranCode::Deposit, roundPaise(amount), WriterCode::PENT});
    if (post)
        PostAgentDayTotal(session, agent, date, AgentName(db, agent.trimmed()).value_or(QString()));
    t.commit();
}

} // namespace kovira
