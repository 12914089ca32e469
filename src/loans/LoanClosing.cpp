#include "loans/LoanClosing.h"

#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "loans/LoanProducts.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

LoanHeads LoanClosingHeads(Session& session, const QString& lno)
{
    QSqlQuery q = session.db().query(QStringLiteral("SELECT p.Code, l.LoanType FROM LoanMast l "
                                                    "INNER JOIN Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
                                     {lno.trimmed()});
    if (!q.next())
        throw KoviraError(QStringLiteral("The loan %1 or its loan product is missing: it cannot be cleared.")
                              .arg(lno.trimmed()));
    LoanHeads h;
    h.loanHead = ProductLoanHead(session, text(q.value(1)));
    h.interestHead =
        session.PolicyIni.GetValue(LoanProductSection(text(q.value(0))), QStringLiteral("Inte_Posting")).trimmed();
    return h;
}

double PostLoanClearance(Session& session, const LoanClearance& c)
{
    Database& db = session.db();
    const QString lno = c.lno.trimmed();
    QSqlQuery q = db.query(QStringLiteral("SELECT cl_Dt FROM LoanMast WHERE Lno = ?"), {lno});
    if (!q.next())
        throw KoviraError(QStringLiteral("There is no loan %1: it cannot be cleared.").arg(lno));
    if (storedDate(q.value(0)).isValid())
        throw KoviraError(QStringLiteral("The loan %1 is closed already: it cannot be cleared again.").arg(lno));
    const LoanHeads heads = LoanClosingHeads(session, lno);

    const double interest = roundPaise(c.interest);
    const double cleared = roundPaise(c.principalOnly ? c.principal : c.principal + std::max(0.0, interest));
    auto row = [&] {
        TranRow r;
        r.Rec_No = c.recNo;
        r.TranDate = c.date;
        r.RptMod = c.rptMod;
        r.AcNo = lno;
        r.Mno = c.mno;
        r.Narration = c.narration;
        r.AddUser = c.addUser;
        return r;
    };
    if (interest > 0) {
        TranRow i = row();
        i.Sid = c.interestSid;
        i.M_Type = c.interestKind;
        i.TranType = TranCode::Interest;
        i.Dr_Amt = interest;
        i.Cr_Ac = heads.loanHead;
        i.Dr_Ac = heads.interestHead;
        insertTranRow(db, i);
    }
    TranRow cl = row();
    cl.Sid = c.closingSid;
    cl.M_Type = AccountKind::LOAN;
    cl.TranType = TranCode::ClosingSettlement;
    // A loan paid beyond its balance is cleared by paying the excess back.
    if (cleared >= 0)
        cl.Cr_Amt = cleared;
    else
        cl.Dr_Amt = -cleared;
    cl.Cr_Ac = heads.loanHead;
    cl.Dr_Ac = c.counterHead;
    insertTranRow(db, cl);
    db.exec(QStringLiteral("UPDATE LoanMast SET cl_Dt = ? WHERE Lno = ?"), {dateParam(c.date), lno});
    return cleared;
}

} // namespace kovira
