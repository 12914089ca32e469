#pragma once
// The posting of a month's recovery list as receipts: every listed member
// whose row is still unposted and brings money gets one receipt of the common
// receipt series and one receipt serial, with one "RCPT" leg per item
// (compulsory saving, the principal and interest of each loan slot, saving,
// nidhi), each crediting the item's head and debiting the cash or bank head.
// A loan slot's interest is received apart ("LONI") when the slot's
// ClosingHawalaType is 1, or 2 while the list carries loan interest
// (VasuLoanInt "0"); otherwise it is capitalised: the cash leg credits the
// loan with principal and the interest of the days the list reckoned, and
// the interest leg debits the loan account and the loan head with that
// interest and credits the interest head, so a loan moves by its principal
// alone; what the list asked beyond those days (interest a receipt paid
// short of before) is received apart. The loans whose interest is posted
// are charged those days in their interest record (the period keeps what
// the days charged, so that what was received beyond it or short of it
// stays carried). The interest a line takes is held, inside the posting
// and its loan held, to what the loan owes then (the days and what it
// carries now): what another entry paid since the list was made is
// received on the loan's principal instead, as far as the loan owes
// principal (a list of an older version, which asked the days alone, is
// taken as it stands). The row is marked posted with the date and the
// receipt number. All in one transaction: it lands whole or not at all.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

struct RecoveryPostingRequest {
    QString month;           // MM/YYYY
    QStringList members;     // the statement's members, in its order
    QDate tranDate;
    QString drAc;            // the cash or bank head
    QString chqNo;
    QString bankName;
    QString branchName;
    QString narration;
};

struct RecoveryPostingResult {
    QList<qint64> receipts;     // the receipt numbers given, in order
    QStringList leftUnposted;   // members whose rows bring no money
    // In words, each loan line whose interest asked more than the loan owed
    // at the posting (paid since the list was made), the rest received as
    // its principal.
    QStringList interestToPrincipal;
};

// The leg's number in the Vasulat.ini Sid list: the place (from 1) of the
// first name, each closed by a comma, equal to `leg`; 0 when none is.
int RecoveryLegSid(const QString& sidList, const QString& leg);

// Refuses before writing (the message names the row or the setting): an
// empty or unknown cash/bank head or posting head, a leg without its account,
// a ClosingHawalaType other than 0, 1 or 2, a closed day.
RecoveryPostingResult PostRecovery(Session& session, const RecoveryPostingRequest& request);

// What the statement's OK does: saves the lines the clerk corrected
// (SaveStatement) and posts them, in one transaction, so that a refused
// posting leaves the list as it was too.
RecoveryPostingResult SaveAndPostRecovery(Session& session, const QList<QStringList>& lines,
                                          const RecoveryPostingRequest& request);

} // namespace kovira
