#pragma once
// Setting the last interest date (LastIntDate) of accounts, up to which
// their interest counts as calculated and from which the interest runs
// start:
// - of every open account of one kind at once: the later of the day before
//   the account's opening and the chosen date, so that a date before the
//   openings unlocks the accounts again;
// - of single loans, together with their interest lock (LoanMast.IntLock
//   "Y": the loan is left out of the interest runs).
// Both are the supervisor's work, in one transaction each.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "ledger/InterestPeriods.h"


namespace kovira {

class Database;
class Session;

// The kinds of the kind list, in its order.
const QStringList& InterestDateKinds();
// Whether the kind is chosen with a loan product or a deposit scheme.
bool InterestDateKindNeedsProduct(const QString& kind);
// The loan products' names by their Code; the deposit schemes, ascending.
QStringList LoanProductNames(Database& db);
QStringList DepositSchemes(Database& db);

// Sets the date on the open accounts of `kind` (of `product` for a loan or a
// fixed deposit): each account's interest is reckoned to the later of the
// date and the day before its opening, through the record of its interest
// days (InterestPeriods.h: forward by a period of the lock, back over the
// lock's own days only). Returns the number of accounts set. The date must
// be an open day. Refusals are said through the dialogs and throw Refused
// with nothing changed: an account whose interest another writer reckoned
// past the date is named.
int SetInterestDates(Session& session, const QString& kind, const QString& product, const QDate& date);

// One open loan of a product as the lock list shows it.
struct LoanLockRow {
    QString lno;
    QString name;
    QDate secDate;
    double loanAmt = 0;
    QString storedMark;  // IntLock as stored: "Y" or empty
    QString mark;        // as the user has set it
};

// The open loans of the product whose borrower is in the member register,
// oldest sanction first, then by loan number.
QList<LoanLockRow> LoanLockList(Database& db, const QString& loanType);

// Writes the loans whose mark the user changed: their lock and `date` as
// their last interest date. Returns the number of loans written.
int SaveLoanLocks(Session& session, const QList<LoanLockRow>& rows, const QDate& date);

} // namespace kovira
