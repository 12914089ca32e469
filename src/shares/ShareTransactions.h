#pragma once
// Share deposits and refunds: one TranMast row of the kind "MEMB" per entry
// (the member number as account number, screen code "MEMB"), the cash or bank
// head in Dr_Ac and the share capital head in Cr_Ac, the direction in which
// amount column holds the amount. A refund (the society buying shares back)
// takes back certificates of the register: each gets the refund's date as
// its return date and the refund's row as RetuRno, in the same transaction
// as the row, so removing the refund gives them back.

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Database;
class Session;

// A transaction type of the shares (CoTypMas, WhichModual "MEMBER"): "CR" as
// side makes it a deposit, any other side a refund.
struct ShareType {
    QString name;
    QString side;
    bool isDeposit() const { return side.trimmed().compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0; }
};
QList<ShareType> ShareTypes(Database& db);

// A certificate of a member as the refund's list shows it.
struct MemberCertificate {
    qint64 uniqNo = 0;
    QDate shDate;
    double certNo = 0;
    double firstShare = 0;
    double lastShare = 0;
    double quantity = 0;
    double amount = 0;
    QDate returned;  // invalid while the member holds it
};
// Every certificate of the member, returned ones included, by series and
// certificate number.
QList<MemberCertificate> MemberCertificates(Database& db, const QString& mno);

// The member has a loan without a closing date.
bool HasRunningLoan(Database& db, const QString& mno);

// The member's share balance at the end of the date, without the row
// `exceptRno` (0 for none).
double ShareBalance(Database& db, const QString& mno, const QDate& asOf, qint64 exceptRno = 0);

// One entry of the share transaction screen.
struct ShareEntry {
    double recNo = 0;
    QString acNo;       // the member number
    QDate tranDate;
    QString tranType;
    double drAmt = 0;   // refund
    double crAmt = 0;   // deposit
    QString drAc;       // cash or bank head
    QString crAc;       // share capital head
    QString narration;
    QString chqNo;
    QString bankName;
    QString branchNm;
};

// The checks of a save, each said before Refused is thrown. `rno` is the row
// being changed (0 for a new entry); `marked` the certificates chosen for a
// refund. A type is chosen and the amount of its side is above 0 (the other
// side empty); the date is given, its day open and not after the working
// date (message 43); the member is in the register (messages 17, 16); both
// heads are ledger heads (message 19); a refund does not exceed the member's
// share balance on its date, and the certificates it takes back (those it
// took before and those marked now, none of them returned by another)
// add up to its amount; a stored refund changed without a new amount or new
// marks keeps its certificates as they are.
void CheckShareEntry(Session& session, const ShareEntry& entry, const QList<qint64>& marked, qint64 rno);

// Inside the caller's transaction: writes a new entry's row and stamps the
// certificates marked for it; returns the row's Rno. The certificates are
// checked again under the lock: one returned meanwhile refuses the save.
qint64 InsertShareEntry(Session& session, const ShareEntry& entry, const QList<qint64>& marked);

// Inside the caller's transaction: stamps the certificates marked for a
// stored refund (the row `rno`).
void StampCertificates(Session& session, qint64 rno, const QDate& date, const QString& mno,
                       const QList<qint64>& marked);

// Inside the caller's transaction, with the removal of a share row: gives
// back the certificates that the refund took.
void ReleaseCertificates(Database& db, qint64 rno);

} // namespace kovira
