#include "shares/ShareTransactions.h"

#include "ledger/PostingChecks.h"
#include "platform/Errors.h"
#include "core/StringHelpers.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/AccountNo.h"
#include "ledger/TranMast.h"
#include "ledger/TranTypes.h"
#include "ledger/Validations.h"
#include "members/MemberRegister.h"
#include "core/Notice.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFragment.h"
#include "platform/db/StoredDate.h"

#include <functional>

namespace kovira {

namespace {

const QString kTitle = QStringLiteral("Member Transaction");

[[noreturn]] void refuse(Session& session, const QString& text)
{
    refuseWithNotice(session, kTitle, text);
}

// The amount of the certificates a refund takes back: those it took before
// and those marked now. Throws (said) when a marked one is not the member's
// or is returned already.
double certificatesTotal(Database& db, qint64 rno, const QString& mno, const QList<qint64>& marked,
                         const std::function<void(const QString&)>& refused)
{
    double total = 0;
    if (rno != 0)
        total += db.scalar(QStringLiteral("SELECT COALESCE(SUM(Sh_Amt), 0) FROM ShareReg WHERE RetuRno = ?"), {rno})
                     .toDouble();
    if (marked.isEmpty())
        return roundPaise(total);
    QVariantList params;
    for (qint64 u : marked)
        params << u;
    int found = 0;
    for (const QSqlRecord& r :
         db.records(QStringLiteral("SELECT UniqNo, Mno, Sh_Cert_No, Sh_Amt, Retu_Date FROM ShareReg WHERE UniqNo IN (%1)")
                        .arg(valueMarks(marked.size())),
                    params)) {
        ++found;
        const QString certNo = numberText(r.value(QStringLiteral("Sh_Cert_No")).toDouble());
        if (!SameName(r.value(QStringLiteral("Mno")).toString().trimmed(), mno.trimmed()))
            refused(QStringLiteral("Certificate %1 is not of member %2.").arg(certNo, mno));
        if (storedDate(r.value(QStringLiteral("Retu_Date"))).isValid())
            refused(QStringLiteral("Certificate %1 is returned already.").arg(certNo));
        total += r.value(QStringLiteral("Sh_Amt")).toDouble();
    }
    if (found != marked.size())
        refused(QStringLiteral("A certificate marked for the refund is no longer in the register."));
    return roundPaise(total);
}

} // namespace

QList<ShareType> ShareTypes(Database& db)
{
    QList<ShareType> types;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT Name, DBCR FROM CoTypMas WHERE WhichModual = 'MEMBER'")))
        types.append({r.value(0).toString(), r.value(1).toString()});
    return types;
}

QList<MemberCertificate> MemberCertificates(Database& db, const QString& mno)
{
    QList<MemberCertificate> list;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT UniqNo, Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Amt, Retu_Date "
                            "FROM ShareReg WHERE Mno = ? ORDER BY Series, Sh_Cert_No, UniqNo"),
             {mno})) {
        MemberCertificate c;
        c.uniqNo = r.value(0).toLongLong();
        c.shDate = storedDate(r.value(1));
        c.certNo = r.value(2).toDouble();
        c.firstShare = r.value(3).toDouble();
        c.lastShare = r.value(4).toDouble();
        c.quantity = r.value(5).toDouble();
        c.amount = r.value(6).toDouble();
        c.returned = storedDate(r.value(7));
        list.append(c);
    }
    return list;
}

bool HasRunningLoan(Database& db, const QString& mno)
{
    return db.query(QStringLiteral("SELECT 1 FROM LoanMast WHERE Mno = ? AND Cl_Dt IS NULL"), {mno}).next();
}

double ShareBalance(Database& db, const QString& mno, const QDate& asOf, qint64 exceptRno)
{
    return roundPaise(db.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)), 0) "
                                               "FROM TranMast WHERE M_Type = 'MEMB' AND AcNo = ? AND TranDate <= ? "
                                               "AND Rno <> ?"),
                                {mno, asOf, exceptRno})
                          .toDouble());
}

void CheckShareEntry(Session& session, const ShareEntry& e, const QList<qint64>& marked, qint64 rno)
{
    Database& db = session.db();
    const QList<ShareType> types = ShareTypes(db);
    const ShareType* type = nullptr;
    for (const ShareType& t : types)
        if (t.name == e.tranType)
            type = &t;
    if (e.tranType.trimmed().isEmpty() || !type)
        refuse(session, ChooseTranTypeText(QStringLiteral("MEMBER"), !types.isEmpty()));
    if (type->isDeposit() ? e.crAmt <= 0 : e.drAmt <= 0)
        refuse(session, type->isDeposit() ? QStringLiteral("Type the credit amount of the deposit.")
                                          : QStringLiteral("Type the debit amount of the refund."));
    if (e.crAmt != 0 && e.drAmt != 0)
        refuse(session, QStringLiteral("An entry is a deposit or a refund: type one amount only."));

    if (!e.tranDate.isValid())
        refuse(session, QStringLiteral("Type the transaction date."));
    if (!CheckDayOpen(session, e.tranDate))
        throw Refused(QStringLiteral("day not open"));
    if (e.tranDate > session.WorkingDate)
        refuseWithMessage(session, 43);

    if (!db.query(QStringLiteral("SELECT 1 FROM MMMember")).next())
        refuseWithMessage(session, 17);
    if (e.acNo.trimmed().isEmpty() || !MemberExists(db, e.acNo))
        refuseWithMessage(session, 16);

    RequireHead(session, e.drAc, QStringLiteral("Dr A/c"));
    RequireHead(session, e.crAc, QStringLiteral("Cr A/c"));

    if (e.drAmt <= 0) {
        if (!marked.isEmpty())
            refuse(session, QStringLiteral("Certificates are taken back only with a refund."));
        return;
    }
    const double balance = ShareBalance(db, e.acNo, e.tranDate, rno);
    if (roundPaise(e.drAmt) > balance)
        refuse(session, QStringLiteral("The refund of %1 is more than the member's share balance of %2 on %3.")
                            .arg(FormatRupeesPaise(e.drAmt, QStringLiteral(".")),
                                 FormatRupeesPaise(balance, QStringLiteral(".")),
                                 e.tranDate.toString(QStringLiteral("dd/MM/yyyy"))));
    // A stored refund whose amount stays and that takes back no more
    // certificates keeps what it took (rows of other screens and of former
    // systems name no certificates).
    if (rno != 0 && marked.isEmpty()
        && roundPaise(db.scalar(QStringLiteral("SELECT Dr_Amt FROM TranMast WHERE Rno = ?"), {rno}).toDouble())
               == roundPaise(e.drAmt))
        return;
    const double total = certificatesTotal(db, rno, e.acNo, marked, [&](const QString& why) { refuse(session, why); });
    if (total != roundPaise(e.drAmt))
        refuse(session, QStringLiteral("The certificates taken back come to %1, not to the refund of %2. Mark the "
                                       "certificates the member hands in.")
                            .arg(FormatRupeesPaise(total, QStringLiteral(".")),
                                 FormatRupeesPaise(e.drAmt, QStringLiteral("."))));
}

qint64 InsertShareEntry(Session& session, const ShareEntry& e, const QList<qint64>& marked)
{
    Database& db = session.db();
    if (e.drAmt > 0) {
        // Two desks refunding one member's shares at once: the second waits
        // here for the first to commit, then finds the balance the first
        // left (on SQLite the posting transaction already holds the lock).
        LockNumbering(db, QStringLiteral("ShareBalance:") + e.acNo.trimmed());
        const double balance = ShareBalance(db, e.acNo, e.tranDate, 0);
        if (roundPaise(e.drAmt) > balance)
            throw KoviraError(QStringLiteral("The refund of %1 is more than the member's share balance of %2 on %3, "
                                             "which changed at another desk; nothing was saved.")
                                  .arg(FormatRupeesPaise(e.drAmt, QStringLiteral(".")),
                                       FormatRupeesPaise(balance, QStringLiteral(".")),
                                       e.tranDate.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    TranRow row;
    row.Rec_No = e.recNo;
    row.AcNo = e.acNo;
    row.TranDate = e.tranDate;
    row.TranType = e.tranType;
    row.Dr_Amt = e.drAmt;
    row.Cr_Amt = e.crAmt;
    row.Dr_Ac = e.drAc;
    row.Cr_Ac = e.crAc;
    row.Narration = e.narration;
    row.Chq_No = e.chqNo;
    row.BankName = e.bankName;
    row.BranchNm = e.branchNm;
    row.Sid = 0;
    row.M_Type = AccountKind::MEMB;
    row.RptMod = AccountKind::MEMB;
    row.Payment = QStringLiteral("");
    row.AddUser = postingUser(session);
    const qint64 rno = insertTranRowNumbered(db, row);
    if (e.drAmt > 0)
        StampCertificates(session, rno, e.tranDate, e.acNo, marked);
    return rno;
}

void StampCertificates(Session& session, qint64 rno, const QDate& date, const QString& mno,
                       const QList<qint64>& marked)
{
    Database& db = session.db();
    for (qint64 uniqNo : marked) {
        // Only a certificate the member still holds: one returned at another
        // desk since the list was read stops the whole save.
        const int n = db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = ?, RetuRno = ? WHERE UniqNo = ? "
                                             "AND Mno = ? AND Retu_Date IS NULL"),
                              {date, rno, uniqNo, mno});
        if (n != 1)
            throw KoviraError(QStringLiteral("A certificate marked for the refund was returned at another desk; "
                                             "nothing was saved."));
    }
}

void ReleaseCertificates(Database& db, qint64 rno)
{
    db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = NULL, RetuRno = NULL WHERE RetuRno = ?"), {rno});
}

} // namespace kovira
