#include "loans/RecurringInstalments.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountBalance.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Recurring Recovery");

} // namespace

QList<RecurringAccount> RecurringAccounts(Session& session)
{
    Database& db = session.db();
    const SqlFragment balances = accountBalancesSql(AccountKind::PIMA, session.workingDay());
    QSqlQuery q = db.query(QStringLiteral("SELECT p.Num, p.Name, p.MonthlyAmt, p.Op_Dt, COALESCE(b.Balance, 0) "
                                          "FROM PimaMast p LEFT JOIN (%1) b ON b.AcNo = p.Num "
                                          "WHERE p.Cl_Dt IS NULL ORDER BY p.Num")
                               .arg(balances.sql),
                           balances.params);
    QList<RecurringAccount> rows;
    while (q.next()) {
        RecurringAccount a;
        a.num = q.value(0).toString().trimmed();
        a.name = q.value(1).isNull() ? QString() : q.value(1).toString();
        a.monthlyAmt = roundPaise(q.value(2).toDouble());
        a.opened = storedDate(q.value(3));
        a.balance = roundPaise(q.value(4).toDouble());
        a.maturity = a.opened.isValid() ? a.opened.addMonths(12) : QDate();
        rows.append(a);
    }
    return rows;
}

int PostRecurringInstalments(Session& session, const QDate& tranDate, const QList<RecurringLine>& lines)
{
    Database& db = session.db();
    if (!tranDate.isValid())
        refuseWithNotice(session, kTitle, QStringLiteral("Type the transaction date."));
    if (!CheckDayOpen(session, tranDate))
        throw Refused(QStringLiteral("day not open"));
    for (const QString& head : {kRecurringCashHead, kRecurringDepositHead})
        if (!HeadExists(session, head))
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The ledger head \"%1\" is missing: add it to the chart of accounts. "
                                            "Nothing was written.")
                                 .arg(head));
    struct Posting {
        QString num;
        double amount;
    };
    QList<Posting> postings;
    for (const RecurringLine& l : lines) {
        const auto amount = parseTypedAmount(l.amount);
        if (!amount || *amount < 0)
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The amount \"%1\" of account %2 is not an amount of 0 or more: nothing "
                                            "was written.")
                                 .arg(l.amount.trimmed(), l.num.trimmed()));
        if (*amount == 0 || l.num.trimmed().isEmpty())
            continue;
        QSqlQuery q = db.query(QStringLiteral("SELECT Cl_Dt FROM PimaMast WHERE Num = ?"), {l.num.trimmed()});
        if (!q.next() || !q.value(0).isNull())
            refuseWithNotice(session, kTitle,
                             QStringLiteral("The monthly deposit account %1 is %2: nothing was written.")
                                 .arg(l.num.trimmed(), q.isValid() ? QStringLiteral("closed") : QStringLiteral("unknown")));
        postings.append({l.num.trimmed(), *amount});
    }
    Transaction t(db);
    QList<TranRow> rows;
    for (const Posting& p : postings) {
        TranRow r = postingRow(AccountKind::PIMA);
        r.AcNo = p.num;   // the row takes the account's agent (insertTranRows)
        r.TranDate = tranDate;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = p.amount;
        r.Dr_Ac = kRecurringCashHead;
        r.Cr_Ac = kRecurringDepositHead;
        r.Narration = QStringLiteral("Installement Received");
        rows << r;
    }
    insertTranRows(db, rows);
    t.commit();
    return int(postings.size());
}

} // namespace kovira
