#include "books/ContraVoucher.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/TranMast.h"
#include "ledger/Validations.h"
#include "platform/db/Database.h"

namespace kovira {

namespace {

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, QStringLiteral("Contra Entry"), text);
}

[[noreturn]] void refuseNumbered(Session& session, int no)
{
    ShowMessage(session, no, MsgOk, QString(), MsgCrit);
    throw Refused(QStringLiteral("message %1").arg(no));
}

} // namespace

NumberSeriesDef contraSeries(const Session& session)
{
    NumberSeriesDef s = voucherSeries(session, AccountKind::CONT, false);
    // The screen's rows are those of the kind "CONT".
    s.where = QStringLiteral("M_Type = ?");
    return s;
}

void CheckContra(Session& session, const ContraEntry& entry, bool adding, bool numberProposed)
{
    if (!entry.date.isValid())
        refuse(session, QStringLiteral("Type the date of the contra."));
    if (!CheckDayOpen(session, entry.date))
        throw Refused(QStringLiteral("day not open"));
    if (session.WorkingDate.isValid() && entry.date > session.WorkingDate)
        refuseNumbered(session, 43);
    if (adding) {
        if (entry.recNo <= 0)
            refuse(session, QStringLiteral("Type the contra number, a whole number above 0."));
        if (!numberProposed && NumberSeries::inUse(session.db(), contraSeries(session), entry.recNo))
            refuseNumbered(session, 7);
    }
    if (roundPaise(entry.amount) <= 0)
        refuse(session, QStringLiteral("Type the amount of the contra, above 0."));
    const QString cr = TrimTrailingBlanks(entry.crAc.trimmed());
    const QString dr = TrimTrailingBlanks(entry.drAc.trimmed());
    if (cr.isEmpty())
        refuse(session, QStringLiteral("Type the head to credit (Cr. Ac)."));
    if (dr.isEmpty())
        refuse(session, QStringLiteral("Type the head to debit (Dr. A/C)."));
    for (const QString& head : {cr, dr})
        if (!HeadExists(session, head))
            refuseNumbered(session, 19);
    if (SameName(cr, dr))
        refuse(session, QStringLiteral("The credited and the debited head are the same head; a contra moves an "
                                       "amount between two heads."));
}

qint64 InsertContra(Session& session, const ContraEntry& entry, bool numberProposed)
{
    Database& db = session.db();
    Transaction t(db);
    qint64 recNo = entry.recNo;
    if (numberProposed)
        recNo = takeProposedNumber(session, contraSeries(session), entry.recNo);
    else if (NumberSeries::inUse(db, contraSeries(session), recNo))
        throw KoviraError(QStringLiteral("The contra number %1 was given at another desk; nothing was saved.")
                              .arg(recNo));
    TranRow row;
    row.Rec_No = double(recNo);
    row.TranDate = entry.date;
    row.Chq_No = entry.chqNo;
    row.BankName = entry.bankName;
    row.BranchNm = entry.branchNm;
    row.Dr_Amt = 0;
    row.Cr_Amt = entry.amount;
    row.Dr_Ac = entry.drAc.trimmed();
    row.Cr_Ac = entry.crAc.trimmed();
    row.Narration = entry.narration;
    row.M_Type = AccountKind::CONT;
    row.RptMod = AccountKind::CONT;
    row.AddUser = postingUser(session);
    const qint64 rno = insertTranRowNumbered(db, row);
    t.commit();
    return rno;
}

} // namespace kovira
