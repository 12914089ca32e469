#include "ledger/PledgeWarning.h"

#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/LoanOverdue.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

namespace kovira {

const QList<PledgeKind>& PledgeKinds()
{
    static const QList<PledgeKind> kinds{
        {QStringLiteral("Daily Deposit"), QStringLiteral("PIPG"), 4},
        {QStringLiteral("Monthly Deposit"), QStringLiteral("PIMA"), 5},
        {QStringLiteral("Share"), QStringLiteral("MEMB"), 0},
        {QStringLiteral("Comp.Saving"), QStringLiteral("CSAV"), 2},
        {QStringLiteral("Saving"), QStringLiteral("SAVE"), 3},
        {QStringLiteral("Fix Deposit"), QStringLiteral("FIXD"), 6},
        {QStringLiteral("Other Misc.Saving"), QStringLiteral("OMSV"), 8},
        {QStringLiteral("Dividend Saving"), QStringLiteral("DSAV"), 9},
    };
    return kinds;
}

QString PledgeKindName(const QString& mType)
{
    for (const PledgeKind& k : PledgeKinds())
        if (k.mType == mType)
            return k.name;
    return QStringLiteral("Un-Known A/c Type");
}

PledgeWarningRequest MakePledgeWarning(Session& session, const QList<QSqlRecord>& pledges, const QDate& asOn)
{
    PledgeWarningRequest w;
    w.gujarati = session.isGujarati();
    w.heading = session.CompName.trimmed() + QLatin1Char(' ');
    if (pledges.isEmpty())
        return w;
    const QSqlRecord& first = pledges.first();
    w.accountLine = QStringLiteral("Pledged Detail for A/c No %1 (%2)")
                        .arg(first.value("AccNo").toString(), PledgeKindName(first.value("M_Type").toString()));
    for (const QSqlRecord& p : pledges) {
        PledgeLoanLine line;
        line.lno = p.value("Lno").toString();
        line.name = GetAccountName(session, line.lno, QStringLiteral("LOAN"));
        const QDate sanctioned = toDate(p.value("SecDate"));
        line.opDate = sanctioned.isValid() ? sanctioned.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        line.loanAmt = p.value("LoanAmt").isNull() ? QString() : numberText(p.value("LoanAmt").toDouble());
        line.instAmt = p.value("InstAmt").isNull() ? QString() : numberText(p.value("InstAmt").toDouble());
        line.due = numberText(GetLoanOverdue(session, line.lno, asOn, 0));
        QString account = line.lno;
        line.balance = numberText(GetMemberBalances(session, line.lno, LoanBalance, asOn, account));
        w.loans.append(line);
    }
    return w;
}

} // namespace kovira
