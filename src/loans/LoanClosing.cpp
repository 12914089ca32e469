#include "loans/LoanClosing.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/LedgerDoor.h"
#include "ledger/AccountLookups.h"
#include "ledger/LoanProducts.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"

#include <QSqlQuery>

namespace kovira {

LoanClearingHeads LoanHeadsOf(Session& session, const QString& lno)
{
    LoanClearingHeads h;
    const QVariant product =
        session.db().scalar(QStringLiteral("SELECT LoanType FROM LoanMast WHERE Lno = ?"), {lno.trimmed()});
    if (!product.isNull())
        h.loan = ProductLoanHead(session, product.toString().trimmed());
    const QString section = GetLoanSection(session, lno.trimmed());
    if (!section.isEmpty())
        h.interest = session.PolicyIni.GetValue(section, QStringLiteral("Inte_Posting")).trimmed();
    return h;
}

double ClearLoanAtClosing(Session& session, const LoanClearing& c)
{
    Database& db = session.db();
    const QString lno = c.lno.trimmed();
    const QString title = QStringLiteral("Loan Closing");
    lockRows(db, QStringLiteral("LoanMast"), QStringLiteral("Lno = ?"), {lno});
    // The closing's own rows, dated on its day, stand on the loan it closes.
    letClosingRowsStand(db, AccountKind::LOAN, lno);
    QSqlQuery q = db.query(QStringLiteral("SELECT Cl_Dt FROM LoanMast WHERE Lno = ?"), {lno});
    if (!q.next())
        refuseWithNotice(session, title, QStringLiteral("There is no loan %1: nothing was written.").arg(lno));
    if (!q.value(0).isNull())
        refuseWithNotice(session, title, QStringLiteral("The loan %1 is closed already: nothing was written.").arg(lno));
    if (const QString why = EntryAfterClosingRefusal(db, AccountKind::LOAN, lno, c.date); !why.isEmpty())
        refuseWithNotice(session, title, why);

    const LoanClearingHeads heads = LoanHeadsOf(session, lno);
    const double principal = roundPaise(c.principal);
    const double interest = roundPaise(c.interest);
    const auto row = [&](const QString& kind, const QString& type, double cr, double dr) {
        TranRow r;
        r.Rec_No = c.recNo;
        r.Sid = c.sid;
        r.M_Type = kind;
        r.AcNo = lno;
        r.TranDate = c.date;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.RptMod = c.rptMod;
        r.Mno = c.mno;
        r.AddUser = c.addUser;
        if (!c.narration.isNull())
            r.Narration = c.narration;
        return r;
    };
    // Interest received ahead of the days (below 0) is given back to the
    // loan from the interest head, and comes off what the closing collects.
    if (interest != 0) {
        TranRow i = interest > 0 ? row(c.interestKind, c.interestType, 0, interest)
                                 : row(c.interestKind, c.interestType, -interest, 0);
        i.Cr_Ac = heads.loan.isNull() ? QStringLiteral("") : heads.loan;
        i.Dr_Ac = heads.interest.isNull() ? QStringLiteral("") : heads.interest;
        insertTranRow(db, i);
    }
    const bool withInterest = c.interestKind == AccountKind::LOAN;
    const double cleared = roundPaise(principal + (withInterest ? interest : 0));
    // A loan repaid beyond what it owes (below 0) is paid back what it was
    // paid over; one that owes nothing takes no closing row.
    if (cleared != 0) {
        TranRow close = cleared > 0 ? row(AccountKind::LOAN, c.closingType, cleared, 0)
                                    : row(AccountKind::LOAN, c.closingType, 0, -cleared);
        if (c.closingHeads) {
            const QString loanHead = heads.loan.isNull() ? QStringLiteral("") : heads.loan;
            close.Cr_Ac = cleared > 0 ? loanHead : c.closingCounterHead;
            close.Dr_Ac = cleared > 0 ? c.closingCounterHead : loanHead;
        }
        insertTranRow(db, close);
    }
    db.exec(QStringLiteral("UPDATE LoanMast SET Cl_Dt = ? WHERE Lno = ?"), {c.date, lno});
    return cleared;
}

} // namespace kovira
