#include "loans/LoanCharges.h"

#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountNo.h"
#include "ledger/LoanProducts.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"
#include "platform/db/Database.h"

#include <QHash>

namespace kovira {

bool loanChargedFor(Session& session, const QString& lno, const QString& kind, const QString& tranType,
                    const QStringList& periods)
{
    for (const QString& period : periods)
        if (!session.db()
                 .scalar(QStringLiteral("SELECT 1 FROM LoanCharges WHERE Lno = ? AND Kind = ? AND TranType = ? "
                                        "AND Period = ?"),
                         {lno.trimmed(), kind, tranType.trimmed(), period})
                 .isNull())
            return true;
    return false;
}

LoanChargeOutcome postLoanCharges(Session& session, const LoanChargePosting& p)
{
    const QString title = p.title.isEmpty() ? QStringLiteral("Error") : p.title;
    if (!p.tranDate.isValid())
        refuseWithNotice(session, title, QStringLiteral("Type the transaction date as dd/mm/yyyy."));
    if (!CheckDayOpen(session, p.tranDate))
        throw Refused(QStringLiteral("day not open"));
    if (session.WorkingDate.isValid() && p.tranDate > session.WorkingDate)
        refuseWithNotice(session, title,
                         QStringLiteral("The transaction date %1 is after the working date %2.")
                             .arg(p.tranDate.toString(QStringLiteral("dd/MM/yyyy")),
                                  session.WorkingDate.toString(QStringLiteral("dd/MM/yyyy"))));
    const QString chargeHead = p.chargeHead.trimmed();
    if (chargeHead.isEmpty() || !HeadExists(session, chargeHead))
        refuseWithNotice(session, title,
                         QStringLiteral("The charge head %1\"%2\" is not a ledger head: nothing is posted.")
                             .arg(p.chargeHeadKey.isEmpty() ? QString() : p.chargeHeadKey + QStringLiteral(" "),
                                  chargeHead));

    Database& db = session.db();
    Transaction t(db);
    LockNumbering(db, QStringLiteral("LoanCharges:") + p.kind);
    // Each loan's product head, checked before anything is written.
    QHash<QString, QString> heads;
    QList<const LoanCharge*> due;
    LoanChargeOutcome out;
    for (const LoanCharge& c : p.charges) {
        if (!(roundPaise(c.amount) > 0))
            continue;
        if (loanChargedFor(session, c.lno, p.kind, p.tranType, c.periods)) {
            ++out.leftOut;
            continue;
        }
        const QVariant type = db.scalar(QStringLiteral("SELECT LoanType FROM LoanMast WHERE Lno = ?"), {c.lno});
        const QString head = type.isNull() ? QString() : ProductLoanHead(session, type.toString());
        if (head.isEmpty() || !HeadExists(session, head))
            refuseWithNotice(session, title,
                             QStringLiteral("The loan %1 has no ledger head: its loan type \"%2\" names %3. "
                                            "Nothing is posted.")
                                 .arg(c.lno, type.toString(),
                                      head.isEmpty() ? QStringLiteral("none") : QStringLiteral("\"%1\", which is not "
                                                                                                "a ledger head")
                                                                                    .arg(head)));
        heads.insert(c.lno, head);
        due << &c;
    }
    const QVariant user = postingUser(session);
    for (const LoanCharge* c : due) {
        TranRow r;
        r.M_Type = AccountKind::LOAN;
        r.RptMod = AccountKind::LOAN;
        r.AcNo = c->lno.trimmed();
        r.TranDate = p.tranDate;
        r.TranType = p.tranType;
        r.Dr_Amt = roundPaise(c->amount);
        r.Cr_Ac = heads.value(c->lno);
        r.Dr_Ac = chargeHead;
        r.Narration = p.narration.isNull() ? QStringLiteral("") : p.narration;
        r.Payment = QStringLiteral("");
        r.AddUser = user;
        const qint64 rno = insertTranRow(db, r);
        for (const QString& period : c->periods)
            db.exec(QStringLiteral("INSERT INTO LoanCharges (Lno, Kind, TranType, Period, Rno) VALUES (?, ?, ?, ?, ?)"),
                    {r.AcNo, p.kind, p.tranType.trimmed(), period, rno});
        ++out.posted;
        out.total = roundPaise(out.total + r.Dr_Amt);
    }
    t.commit();
    return out;
}

} // namespace kovira
