#include "ledger/Validations.h"

#include "core/Dialogs.h"
#include "core/Session.h"
#include "core/Messages.h"
#include "core/Notice.h"
#include "ledger/AccountLookups.h"
#include "ledger/PledgeWarning.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"

#include <algorithm>

namespace kovira {

void CheckAccountOpenOn(Session& session, const QString& AcNo, const QString& MType, const QDate& TranDate,
                        const QString& title)
{
    if (!TranDate.isValid() || AcNo.trimmed().isEmpty())
        return;
    const QDate closed = AccountClosingDate(session, AcNo, MType);
    if (closed.isValid() && closed <= TranDate)
        refuseWithNotice(session, title,
                         QStringLiteral("Account %1 was closed on %2: nothing can be posted to it on %3. Nothing was "
                                        "saved.")
                             .arg(AcNo.trimmed(), closed.toString(QStringLiteral("dd/MM/yyyy")),
                                  TranDate.toString(QStringLiteral("dd/MM/yyyy"))));
}

bool CheckDayOpen(Session& session, const QDate& TranDate, bool showMessage)
{
    // Nothing is posted after the working date, whatever the day lock says.
    if (TranDate.isValid() && session.WorkingDate.isValid() && TranDate > session.WorkingDate) {
        if (showMessage)
            ShowMessage(session, 43, MsgOk, QString(), MsgCrit);
        return false;
    }
    const QString lock = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("DateLock"),
                                                    QStringLiteral("N"));
    if (lock != QLatin1String("Y"))
        return true;
    bool open = false;
    if (TranDate.isValid()) {
        QSqlQuery q = session.db().query(QStringLiteral("SELECT OpenStatus FROM DateMast WHERE OpenDate = ?"),
                                         {TranDate});
        open = q.next() && q.value(0).toString() == QLatin1String("Y");
    }
    if (open)
        return true;
    if (showMessage) {
        Notice(session, QStringLiteral("Day Open"),
               QStringLiteral("You need to ask your SUPERVISOR to Open transaction date, which is\r\n>>>>>  %1"
                              "\r\n\r\n action aborted")
                   .arg(TranDate.toString(QStringLiteral("dd/MM/yyyy"))),
               MessageIcon::Critical);
    }
    return false;
}

bool HeadExists(Session& session, const QString& Name)
{
    return HeadExists(session.db(), Name);
}

bool HeadExists(Database& db, const QString& Name)
{
    // Kept prepared: a posting asks it of each head its legs name.
    return !db.scalar(QStringLiteral("SELECT 1 FROM Acc_Mast WHERE Name = ?"), {Name}).isNull();
}

qint64 CountGuarantees(Session& session, const QString& MemNo, const QString& Lno)
{
    Q_UNUSED(Lno);
    const QString member = MemNo.trimmed();
    return session.db()
        .scalar(QStringLiteral("SELECT COUNT(*) AS TotJamin FROM LoanMast WHERE cl_Dt IS NULL "
                               "AND (Jamin1 = ? OR Jamin2 = ?)"),
                {member, member})
        .toLongLong();
}

namespace {

// The pledges of the account to open loans, as the warning lists them; the
// loans in `leaveOut` aside.
QList<QSqlRecord> openPledges(Session& session, const QString& AcNo, const QString& MType,
                              const QStringList& leaveOut)
{
    QList<QSqlRecord> pledges = session.db().records(
        QStringLiteral("SELECT p.Lno, p.M_Type, p.AcNo AS AccNo, l.Mno, l.SecDate, l.LoanAmt, l.InstAmt, l.Roi, "
                       "l.LimitMonth FROM PledgeAcs p INNER JOIN LoanMast l ON l.Lno = p.Lno "
                       "WHERE p.AcNo = ? AND p.M_Type = ? AND l.cl_Dt IS NULL ORDER BY p.Lno, p.SrNos"),
        {AcNo.trimmed(), MType});
    pledges.removeIf([&](const QSqlRecord& p) {
        const QString lno = p.value(QStringLiteral("Lno")).toString().trimmed();
        return std::ranges::any_of(leaveOut, [&](const QString& l) { return sameEngineName(l, lno); });
    });
    return pledges;
}

QStringList loansOf(const QList<QSqlRecord>& pledges)
{
    QStringList loans;
    for (const QSqlRecord& p : pledges)
        loans << p.value(QStringLiteral("Lno")).toString().trimmed();
    return loans;
}

bool agreedToGoAhead(Session& session, const QList<QSqlRecord>& pledges)
{
    const PledgeWarningRequest warning = MakePledgeWarning(session, pledges, session.workingDay());
    return session.dlg().pledgeWarning(warning) == Answer::Yes;
}

} // namespace

bool CheckPledgedAccount(Session& session, const QString& AcNo, const QString& MType, PledgeConsent* consent)
{
    const QList<QSqlRecord> pledges = openPledges(session, AcNo, MType, {});
    if (pledges.isEmpty())
        return false;
    if (!agreedToGoAhead(session, pledges))
        return true;
    if (consent)
        *consent = PledgeConsent{MType, AcNo.trimmed(), loansOf(pledges)};
    return false;
}

void CheckPledgedPayout(Session& session, const QString& AcNo, const QString& MType, const QStringList& closedHere,
                        const PledgeConsent& consent)
{
    QStringList repaid;
    for (const QString& lno : closedHere)
        if (!lno.trimmed().isEmpty())
            repaid << lno.trimmed();
    const QList<QSqlRecord> pledges = openPledges(session, AcNo, MType, repaid);
    if (pledges.isEmpty())
        return;
    const bool agreedBefore = consent.MType == MType
                              && sameEngineName(consent.AcNo, AcNo.trimmed())
                              && std::ranges::all_of(loansOf(pledges), [&](const QString& lno) {
                                     return std::ranges::any_of(consent.loans, [&](const QString& l) {
                                         return sameEngineName(l, lno);
                                     });
                                 });
    if (agreedBefore || agreedToGoAhead(session, pledges))
        return;
    throw Refused(QStringLiteral("pledged to an open loan"));
}

bool MayChangeStoredVoucher(Session& session, const QString& title)
{
    if (!session.CurrentUser.isEmpty() && session.CurrentUserIsAdmin)
        return true;
    Notice(session, title,
           session.CurrentUser.isEmpty()
               ? QStringLiteral("A stored voucher is changed or removed only by a logged-in user with the right "
                                "to unlock records. Log in first.")
               : QStringLiteral("%1 has not the right to unlock records: a stored voucher is changed or removed "
                                "only by an administrator.")
                     .arg(session.CurrentUser));
    return false;
}

} // namespace kovira
