#include "loans/LoanGrids.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "ledger/AccountLookups.h"
#include "ledger/AccountNo.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <cmath>

namespace kovira {

QList<GuarantorChangeLine> LoansForGuarantorChange(Session& session, const QDate& from, const QDate& upto)
{
    QList<GuarantorChangeLine> lines;
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT l.Lno, l.Mno, l.LoanAmt, l.SecDate, l.Jamin1, l.Jamin2, "
                       "(SELECT SUM(t.Cr_Amt - t.Dr_Amt) FROM TranMast t WHERE t.M_Type = 'LOAN' AND t.AcNo = l.Lno "
                       "AND t.TranDate <= ?) AS Balance "
                       "FROM LoanMast l WHERE l.SecDate >= ? AND l.SecDate <= ? ORDER BY l.Lno"),
        {upto, from, upto});
    while (q.next()) {
        if (q.value(6).isNull() || std::llround(q.value(6).toDouble() * 100) == 0)
            continue;
        GuarantorChangeLine l;
        l.lno = q.value(0).toString().trimmed();
        l.mno = q.value(1).toString().trimmed();
        l.loanAmt = q.value(2);
        l.secDate = storedDate(q.value(3));
        l.jamin1 = q.value(4).toString();
        l.jamin2 = q.value(5).toString();
        lines << l;
    }
    for (GuarantorChangeLine& l : lines)
        l.name = GetAccountName(session, l.mno, QStringLiteral("MEMB"));
    return lines;
}

QString ChangeGuarantor(Session& session, const QString& lno, int which, const QString& typed)
{
    Database& db = session.db();
    QSqlQuery q = db.query(QStringLiteral("SELECT Mno, Jamin1, Jamin2 FROM LoanMast WHERE Lno = ?"), {lno.trimmed()});
    if (!q.next())
        throw Refused(QStringLiteral("no loan"));
    const QString borrower = q.value(0).toString().trimmed();
    const QString other = q.value(which == 1 ? 2 : 1).toString().trimmed();

    QString mno = PadAccountNo(session, typed, 6);
    if (mno.size() > 6)
        throw Refused(QStringLiteral("too long"));
    if (mno.isEmpty()) {
        const QString section = GetLoanSection(session, lno.trimmed());
        const QString key = QStringLiteral("JaminRequir");
        if (!section.isEmpty() && session.PolicyIni.GetValue(section, key).isEmpty())
            session.PolicyIni.WriteValue(section, key, QStringLiteral("N"));
        if (!section.isEmpty() && session.PolicyIni.GetValue(section, key, QStringLiteral("N")) != QLatin1String("N"))
            refuseWithNotice(session, QStringLiteral("Change Jamin No"),
                             QStringLiteral("The loan's product asks for its guarantors: the guarantor cannot be "
                                            "left empty."));
    } else {
        int no = 0;
        if (mno == other)
            no = 20;
        else if (mno == borrower)
            no = 21;
        else if (!db.query(QStringLiteral("SELECT 1 FROM MMMember WHERE Mno = ?"), {mno}).next())
            no = db.query(QStringLiteral("SELECT 1 FROM MMMember")).next() ? 16 : 17;
        if (no) {
            ShowMessage(session, no, MsgOk, QString(), MsgCrit);
            throw Refused(QStringLiteral("guarantor"));
        }
    }
    db.exec(QStringLiteral("UPDATE LoanMast SET %1 = ? WHERE Lno = ?")
                .arg(which == 1 ? QStringLiteral("Jamin1") : QStringLiteral("Jamin2")),
            {mno, lno.trimmed()});
    return mno;
}

QList<MemberLimitLine> MemberLimits(Database& db)
{
    QList<MemberLimitLine> lines;
    QSqlQuery q = db.query(QStringLiteral("SELECT Mno, Name, TotLoanLimit FROM MMMember ORDER BY Mno"));
    while (q.next())
        lines << MemberLimitLine{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2)};
    return lines;
}

double SetMemberLimit(Session& session, const QString& mno, const QString& typed)
{
    const auto limit = parseTypedAmount(typed, TypedSign::NoSign);
    if (!limit)
        refuseWithNotice(session, QStringLiteral("Member's Total Loan Limit"),
                         QStringLiteral("\"%1\" %2 The limit stays as it was.")
                             .arg(typed, typedAmountRefusal(typed, TypedSign::NoSign)));
    session.db().exec(QStringLiteral("UPDATE MMMember SET TotLoanLimit = ? WHERE Mno = ?"), {*limit, mno.trimmed()});
    return *limit;
}

} // namespace kovira
