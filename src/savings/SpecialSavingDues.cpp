#include "savings/SpecialSavingDues.h"

#include "core/StringHelpers.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountBalance.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "printing/VoucherRecord.h"

#include <QHash>
#include <QSqlRecord>

namespace kovira {

int instalmentsDue(const QDate& opened, const QDate& date)
{
    return (date.year() - opened.year()) * 12 + (date.month() - opened.month()) + 1;
}

QList<SpecialSavingDue> specialSavingDues(Session& session, const QDate& date)
{
    Database& db = session.db();
    // A stored setting enters as the number its text begins with.
    const double monthly =
        leadingNumber(session.PolicyIni.GetValue(AccountKind::OMSV, QStringLiteral("MonthlyIns"), QStringLiteral("100")));

    // What each account has received up to the date: its credits, the
    // opening rows and the interest aside.
    QHash<QString, double> received;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT AcNo, SUM(Cr_Amt) FROM TranMast WHERE M_Type = ? "
                                              "AND COALESCE(TranType, '') NOT IN (?, ?) AND TranDate <= ? "
                                              "GROUP BY AcNo"),
                               {AccountKind::OMSV, TranCode::Opening, TranCode::Interest, date});
        while (q.next())
            received.insert(NameKey(q.value(0).toString().trimmed()), q.value(1).toDouble());
    }

    const SqlFragment balances = accountBalancesSql(AccountKind::OMSV, date);
    QVariantList params = balances.params;
    params << date;
    const QList<QSqlRecord> accounts = db.records(
        QStringLiteral("SELECT m.Sno, m.Name, m.Op_Dt, m.Cl_Dt, m.Op_InsPaid, COALESCE(b.Balance, 0) "
                       "FROM OMSaveMast m LEFT JOIN (%1) b ON b.AcNo = m.Sno "
                       "WHERE m.Op_Dt <= ? ORDER BY m.Sno")
            .arg(balances.sql),
        params);

    QList<SpecialSavingDue> list;
    for (const QSqlRecord& a : accounts) {
        const QDate opened = storedDate(a.value(2));
        const QDate closed = storedDate(a.value(3));
        // Open on the date: no closing date, or one after it.
        if (!opened.isValid() || opened > date || (closed.isValid() && closed <= date))
            continue;
        SpecialSavingDue d;
        d.sno = a.value(0).toString();
        d.name = a.value(1).toString();
        d.opened = opened;
        d.balance = roundPaise(a.value(5).toDouble());
        d.instalments = instalmentsDue(opened, date);
        d.received = roundPaise(received.value(NameKey(d.sno.trimmed())) + a.value(4).toDouble());
        d.due = roundPaise(monthly * d.instalments - d.received);
        list << d;
    }
    return list;
}

} // namespace kovira
