#include "loans/PledgedAccounts.h"

#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/PledgeWarning.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace kovira {

QList<PledgeEntry> ReadPledges(Database& db, const QString& lno)
{
    QList<PledgeEntry> list;
    QSqlQuery q = db.query(QStringLiteral("SELECT SrNos, M_Type, AcNo FROM PledgeAcs WHERE Lno = ? ORDER BY SrNos"),
                           {lno.trimmed()});
    while (q.next())
        list << PledgeEntry{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return list;
}

void SavePledges(Database& db, const QString& lno, const QList<PledgeEntry>& entries)
{
    const QString no = lno.trimmed();
    if (no.isEmpty())
        throw KoviraError(QStringLiteral("No loan is shown: there is no list to save."));
    for (const PledgeEntry& e : entries)
        if (e.acNo.trimmed().size() > 6)
            throw KoviraError(QStringLiteral("Row %1: the account number %2 is longer than six characters. "
                                             "Nothing was saved.")
                                  .arg(e.srNo)
                                  .arg(e.acNo.trimmed()));
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM PledgeAcs WHERE Lno = ?"), {no});
    for (const PledgeEntry& e : entries)
        db.exec(QStringLiteral("INSERT INTO PledgeAcs (SrNos, Lno, M_Type, AcNo) VALUES (?, ?, ?, ?)"),
                {double(e.srNo), no, e.mType, e.acNo.trimmed()});
    t.commit();
}

QString PledgeKindCode(const QString& name)
{
    for (const PledgeKind& k : PledgeKinds())
        if (k.name == name)
            return k.mType;
    return QString();
}

PledgeFigures PledgedAccountFigures(Session& session, const QString& mType, const QString& acNo, const QDate& asOn)
{
    PledgeFigures f;
    for (const PledgeKind& k : PledgeKinds()) {
        if (k.mType != mType)
            continue;
        QString account = acNo;
        f.balance = GetMemberBalances(session, acNo, k.balanceKind, asOn, account);
        f.name = GetAccountName(session, acNo, mType);
    }
    return f;
}

} // namespace kovira
