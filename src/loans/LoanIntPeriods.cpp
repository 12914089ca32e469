#include "loans/LoanIntPeriods.h"

#include "ledger/PostingChecks.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace kovira {

std::optional<LoanPeriod> LoanPeriodClosedBy(Database& db, const QString& lno, const QDate& upto)
{
    if (!upto.isValid())
        return std::nullopt;
    QSqlQuery q = db.query(QStringLiteral("SELECT LastIntDate, SecDate FROM LoanMast WHERE Lno = ?"), {lno.trimmed()});
    if (!q.next())
        return std::nullopt;
    const QDate last = storedDate(q.value(0));
    QDate from;
    if (last.isValid()) {
        from = last.addDays(1);
    } else {
        // A loan without a date is reckoned from its first payout.
        const QDate sanctioned = storedDate(q.value(1));
        q.finish();
        from = LoanFirstPayoutDate(db, lno);
        if (!from.isValid())
            from = sanctioned;
    }
    if (!from.isValid() || upto < from)
        return std::nullopt;
    return LoanPeriod{from, upto};
}

void CloseLoanPeriod(Database& db, double serial, const QString& lno, const LoanPeriod& period, double interest)
{
    db.exec(QStringLiteral("INSERT INTO LoanIntPeriod (Rec_SrNo, Lno, FromDate, UpToDate, Interest) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {serial, lno.trimmed(), dateParam(period.from), dateParam(period.upto), interest});
    db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"),
            {dateParam(period.upto), lno.trimmed()});
}

int GiveBackLoanPeriods(Database& db, double serial)
{
    // The latest period first: a loan whose receipt closed two periods
    // gives back the later before the earlier can be.
    const QList<QSqlRecord> periods = db.records(
        QStringLiteral("SELECT Lno, FromDate, UpToDate FROM LoanIntPeriod WHERE Rec_SrNo = ? "
                       "ORDER BY FromDate DESC"),
        {serial});
    int given = 0;
    for (const QSqlRecord& r : periods) {
        const QString lno = r.value(0).toString().trimmed();
        const QDate from = storedDate(r.value(1));
        const QDate upto = storedDate(r.value(2));
        const QDate last = storedDate(
            db.scalar(QStringLiteral("SELECT LastIntDate FROM LoanMast WHERE Lno = ?"), {lno}));
        // Charged past the period since: its days stay charged.
        if (last.isValid() && upto.isValid() && last > upto)
            continue;
        if (last.isValid() && from.isValid())
            db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"),
                    {dateParam(std::min(last, from.addDays(-1))), lno});
        db.exec(QStringLiteral("DELETE FROM LoanIntPeriod WHERE Rec_SrNo = ? AND Lno = ? AND FromDate = ?"),
                {serial, lno, dateParam(from)});
        ++given;
    }
    return given;
}

double LoanPeriodsInterest(Database& db, const QString& lno)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(Interest), 0) FROM LoanIntPeriod WHERE Lno = ?"),
                     {lno.trimmed()})
        .toDouble();
}

} // namespace kovira
