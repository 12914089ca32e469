#pragma once
// The interest rows of a run on the transfer screen: listed, corrected,
// removed and posted to the accounts.
//
// Posting is one transaction: a row is marked posted only while it is still
// unposted, so a second OK, a second desk or a list that was not reloaded
// never posts it twice. Rows for "SAME" are booked to their account; the
// "CASH" and "OTHER" rows are booked as one row per destination total
// against the cash head and the other head of the panel.

#include "ledger/InterestOwed.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kovira {

class Session;

// An unposted row as the transfer posts it: its account, amounts and heads,
// and the account a transfer goes to.
struct InterestRowPosting {
    qint64 tnkNo = 0;
    QString acNo;
    double cr = 0;
    double dr = 0;
    QString interestAc;
    QString otherAc;
    QString trAcNo;
    QString trType;
};

// One unposted row as the transfer list shows it.
struct InterestListRow : InterestRowPosting {
    QString name;
    double rate = 0;
};

// The unposted rows of a kind and interest date, in account order; for
// "LOAN" those of the loan type when one is given (every type otherwise).
QList<InterestListRow> UnpostedInterest(Session& session, const QString& kind, const QString& loanType,
                                        const QDate& intDate);

// Every row of a kind and interest date, posted or not, for correcting the
// amounts of the unposted ones.
struct InterestAmountRow {
    qint64 tnkNo = 0;
    QString acNo;
    double cr = 0;
    double dr = 0;
    bool posted = false;
};
QList<InterestAmountRow> InterestAmounts(Session& session, const QString& kind, const QDate& intDate);

// Sets the amounts of one unposted row; a posted row is refused with a
// message and nothing changes.
void SetInterestAmount(Session& session, qint64 tnkNo, double cr, double dr);

// Removes the unposted rows of a kind and interest date (of every loan type)
// and gives each removed row's account back the LastIntDate it had before
// the row's period, where it still holds the period's end. The interest date
// must be an open day. A loan charged past a removed row's period since (by
// a later run or receipt) refuses the removal (its days would be charged by
// nothing), with a message and nothing changed. Returns the rows removed.
int RemoveUnpostedInterest(Session& session, const QString& kind, const QDate& intDate);

// One marked row of the list, with its destination.
struct InterestPostLine : InterestRowPosting {
    QString destination;
};

struct InterestPosting {
    QString kind;        // M_Type and RptMod of the rows booked to the account itself
    QDate date;          // TranDate, Int_PDate
    QString narration;
    QString cashHead;    // the panel's Cash A/c: the "CASH" total's head
    QString otherHead;   // the panel's Other Head: the "OTHER" total's head
    QList<InterestPostLine> lines;
};

struct InterestPostOutcome {
    int posted = 0;          // rows marked posted
    int alreadyPosted = 0;   // rows another posting had marked first
    int ledgerRows = 0;      // TranMast rows written
    double total = 0;        // the interest of the rows posted, in rupees
};

// What a posting did, for the clerk: opens with "Process Over", then the
// rows posted and their total, and those left out with why.
QString InterestPostSummary(const InterestPostOutcome& outcome);

// Posts the marked rows in one transaction. Refused with a message, nothing
// written: a day that is not open, a marked row without a destination, a
// transfer ("FI") to an account that is not open, a "CASH" or "OTHER" total
// without its head in the chart of accounts, a row of a closed account that
// its closing (or a clearing, a recovery) settled, and a "SAME" row booked
// onto a closed account. A closed account's row that nothing settled (an
// older program's closing left it) is paid through "CASH" or "OTHER", or to
// the open account its interest goes to.
InterestPostOutcome PostInterest(Session& session, const InterestPosting& posting);

} // namespace kovira
