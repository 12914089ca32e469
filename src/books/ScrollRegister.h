#pragma once
// The cashier's counter scroll: one ScrollMast row per receipt or payment at
// the counter, numbered from 1 within its scroll type ("Receive", "Payment",
// "Exchange") and date, pending until the day control authorises it into the
// ledger. Here: the day's list, the next number, the day's totals per account
// kind, and the save and removal of a line with their checks. Database
// failures throw DbError; a refused line is said through the dialogs and
// throws Refused, with nothing written.

#include "ledger/NumberSeries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

class Database;
class Session;

struct ScrollLine {
    qint64 rno = 0;            // 0 for a line not stored yet
    QDate tranDate;
    QString scrollType;
    qint64 scrollNo = 0;       // 0: take the next number of the type and date at save
    double recNo = 0;
    QString mType;
    QString acNo;
    QString ano;
    double crAmt = 0;          // received at the counter
    double drAmt = 0;          // paid out at the counter
    QString crAc;
    QString drAc;
    QString narration;
    QString authorisedStat;    // "Y" once the day control has authorised it
    // A payment that the caller's own ledger legs make (an account's
    // closing): the account's balance before them is not the limit.
    bool paidByLedger = false;
    bool authorised() const { return authorisedStat.trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }
};

// The account kinds the scroll offers, in the order of the kind list, and in
// the order of the totals panel.
const QStringList& ScrollKindList();
const QStringList& ScrollTotalKinds();

// What an account number of a kind means on the scroll.
struct ScrollKind {
    QString kind;
    int balanceKind = -1;      // GetMemberBalances kind; -1: no balance shown
    QString lookupTable, lookupField, lookupReturn;  // empty: no lookup
    QString masterTable, masterKey;                  // empty: no account number
};
// The kind's entry; an empty kind or one outside the list is a head line
// (as "BANK").
const ScrollKind& scrollKind(const QString& kind);

// The series of scroll numbers of one type on one date.
NumberSeriesDef scrollSeries(const QString& scrollType, const QDate& date);
qint64 NextScrollNo(Database& db, const QString& scrollType, const QDate& date);

// The cash head: the first head whose AType is "CASH"; empty when there is none.
QString ScrollCashHead(Database& db);

// A line of the day list with its name: the agent's when the line has an
// agent, else the account holder's, else its credit head (its narration when
// it has none).
struct ScrollListRow {
    ScrollLine line;
    QString name;
};
// The lines of a date, "Exchange" first, then "Payment", then "Receive",
// each type in the order of its numbers.
QList<ScrollListRow> ScrollDayList(Session& session, const QDate& date);

std::optional<ScrollLine> ReadScrollLine(Database& db, qint64 rno);

// The day's sums of received and paid amounts per account kind, in no order.
struct ScrollKindTotal {
    QString kind;
    double received = 0;
    double paid = 0;
};
QList<ScrollKindTotal> ScrollDayTotals(Database& db, const QDate& date);

// An account number typed on the scroll: the AutoChar prefix of Policy.ini
// put in front of a number that does not begin with a letter of its own,
// then padded to six characters (PadAccountNo). An empty text stays empty.
QString CompleteScrollAccountNo(Session& session, const QString& typed);
// Whether the master of the kind holds the number. An empty number passes
// (a head line, an agent's hand-in); kinds without an account number accept
// no other.
bool ScrollAccountExists(Database& db, const QString& kind, const QString& acNo);
// The balance shown for an account at the end of a date; false in `shown`
// for the kinds that show none.
double ScrollAccountBalance(Session& session, const QString& kind, const QString& acNo, const QDate& date,
                            bool* shown);
// The instalment of a loan; nothing when the loan is not in LoanMast.
std::optional<double> ScrollLoanInstalment(Database& db, const QString& lno);

// Stores a line: a new one when line.rno is 0, else over the stored line of
// that number. The day must be open; an authorised line is not changed; the
// credit head must exist; the account must exist for its kind; a saving
// payment may not exceed the balance; a new line always carries the cash head
// as its debit head. A number of 0, or the number that was proposed
// (`proposedNo`) when another line took it meanwhile, takes the next free one;
// any other number already in use is refused. Returns the line as stored.
ScrollLine SaveScrollLine(Session& session, ScrollLine line, qint64 proposedNo);

// Removes a pending line; an authorised line is refused.
void RemoveScrollLine(Session& session, qint64 rno);

} // namespace kovira
