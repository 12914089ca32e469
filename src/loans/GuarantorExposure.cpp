#include "loans/GuarantorExposure.h"

#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "ledger/Balances.h"
#include "ledger/LoanOverdue.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

QList<ExposureLine> loansWhere(Session& session, const QString& condition, const QVariantList& params,
                               const QDate& asOn, bool guaranteed)
{
    QList<ExposureLine> lines;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT Lno, Mno, LoanAmt, InstAmt, LoanType, SecDate, Jamin1, Jamin2 FROM LoanMast "
                       "WHERE cl_Dt IS NULL AND (%1) ORDER BY SecDate, Lno")
            .arg(condition),
        params);
    while (q.next()) {
        ExposureLine l;
        l.lno = q.value(0).toString().trimmed();
        l.mno = q.value(1).toString().trimmed();
        l.loanAmt = q.value(2);
        l.instAmt = q.value(3);
        l.secDate = storedDate(q.value(5));
        lines << l;
        QString acNo = l.lno;
        lines.last().balance = GetMemberBalances(session, l.mno, LoanBalance, asOn, acNo,
                                                 guaranteed ? q.value(4).toString() : QString());
        lines.last().overdue = GetLoanOverdue(session, l.lno, asOn, 0);
        lines.last().name = GetAccountName(session, l.mno, QStringLiteral("MEMB")).trimmed();
        const QString j1 = q.value(6).toString().trimmed();
        const QString j2 = q.value(7).toString().trimmed();
        if (!j1.isEmpty())
            lines.last().jamin1Name = GetAccountName(session, j1, QStringLiteral("MEMB"));
        if (!j2.isEmpty())
            lines.last().jamin2Name = GetAccountName(session, j2, QStringLiteral("MEMB"));
    }
    return lines;
}

} // namespace

QList<ExposureLine> GuaranteedLoans(Session& session, const QString& mno, const QDate& asOn)
{
    const QString m = mno.trimmed();
    return loansWhere(session, QStringLiteral("Jamin1 = ? OR Jamin2 = ?"), {m, m}, asOn, true);
}

QList<ExposureLine> OwnLoans(Session& session, const QString& mno, const QDate& asOn)
{
    return loansWhere(session, QStringLiteral("Mno = ?"), {mno.trimmed()}, asOn, false);
}

} // namespace kovira
