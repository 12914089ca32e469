#pragma once
// Checks that the screens make before they accept a value or post: the day
// lock, ledger heads, guarantees and pledged deposits.

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovira {

class Database;
class Session;

// True when TranDate may be used. With Policy.ini GENERAL DateLock exactly
// "Y", the date must have a DateMast row whose OpenStatus is "Y"; otherwise
// the date is refused with the "Day Open" message (when showMessage) and the
// caller aborts its action. Any other DateLock accepts every date without
// reading DateMast.
bool CheckDayOpen(Session& session, const QDate& TranDate, bool showMessage = true);

// A posting to an account closed on or before its date is refused: says so
// under the title (the account, its closing day) and throws Refused. An open
// account, an unknown one or an invalid date passes (their own checks say
// what is wrong with them).
void CheckAccountOpenOn(Session& session, const QString& AcNo, const QString& MType, const QDate& TranDate,
                        const QString& title);

// True when a ledger head of that name exists in Acc_Mast (compared as the
// books compare names: letter case and trailing blanks aside).
bool HeadExists(Session& session, const QString& Name);
bool HeadExists(Database& db, const QString& Name);

// The number of open loans that the member (trimmed) guarantees as first or
// second guarantor; a loan counts once. The loan number does not narrow it.
qint64 CountGuarantees(Session& session, const QString& MemNo, const QString& Lno = QString());

// The clerk's Yes to the pledge warning of one account, kept by a screen that
// asks before the command opens (the daily deposit master's Close) and handed
// on to the command: the account and the open loans the warning listed.
struct PledgeConsent {
    QString MType;
    QString AcNo;
    QStringList loans;
};

// Before a deposit account is closed: when it is pledged to open loans, shows
// them in the pledge warning and returns true when the caller must stop (the
// user chose No, or left the warning by Exit or its close box), false to go
// ahead (Yes, or no open loan holds the account). On Yes, `consent` (when
// given) is set to what was agreed. A failure throws, so the closing never
// goes ahead on an error.
bool CheckPledgedAccount(Session& session, const QString& AcNo, const QString& MType,
                         PledgeConsent* consent = nullptr);

// The pledge check of every command that pays out of a deposit account or
// closes it, at the command's save and before anything is written. The open
// loans that hold the account, other than those the command itself repays
// and closes (`closedHere`), are shown in the pledge warning, and only Yes
// goes on; any other answer throws Refused, so that the command writes
// nothing (the warning has said why). A `consent` the clerk gave for the same
// account before the command opened stands for the answer while it covers
// every loan that holds the account now; a loan pledged since asks again.
void CheckPledgedPayout(Session& session, const QString& AcNo, const QString& MType,
                        const QStringList& closedHere = {}, const PledgeConsent& consent = {});

// The right to unlock records: changing or removing a stored voucher (or a
// posted row a ledger opened for viewing) is for a logged-in user who carries
// the administrator mark. Without it, says so under the title and returns
// false.
bool MayChangeStoredVoucher(Session& session, const QString& title);

} // namespace kovira
