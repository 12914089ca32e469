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

#include <utility>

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
// fixed deposit); returns the number of accounts set. The date must be an
// open day. Refusals are said through the dialogs and throw Refused with
// nothing changed.
int SetInterestDates(Session& session, const QString& kind, const QString& product, const QDate& date);

// One master of accounts that keep a last interest date, as the lock screen,
// the interest runs and the multiple entry know it. Every name here is fixed by the list,
// never typed by a person.
struct InterestMaster {
    QString kind;           // as the lock screen's list names it
    QString code;           // the account kind (M_Type); empty for share accounts
    QString table;          // empty: the kind keeps no last interest date
    QString key;
    QString opened;         // the opening date the lock screen counts from
    QString runOpened;      // the opening date the interest runs count from
    QString productColumn;  // empty: every open account
};

// The master of an account kind by its code ("SAVE", "LOAN", "FIXD"...);
// nullptr for a kind without one (Nidhi, shares).
const InterestMaster* InterestMasterOf(const QString& code);

// Inside the caller's transaction: sets LastIntDate of the open accounts
// (Cl_Dt empty) of the master, of `product` where the master has one, to the
// later of `date` and the day before the account's opening (column
// `openedColumn`); an account without an opening date gets none.
// `leaveOut` is a fixed condition on the master's rows (with its values in
// `leaveOutParams`) that keeps the accounts it selects as they are. Returns
// the number of accounts set.
int ResetLastIntDates(Database& db, const InterestMaster& master, const QString& openedColumn,
                      const QString& product, const QDate& date, const QString& leaveOut = {},
                      const QVariantList& leaveOutParams = {});

// The reset of an account's last interest date: `date`, or the day before
// its opening (column `openedColumn`) when it was opened later, as
// ResetLastIntDates writes it, given as an expression over the master's row
// with its values: an interest run, which reads the masters anyway, starts
// each account from it without writing it first.
std::pair<QString, QVariantList> ResetLastIntDate(Database& db, const QString& openedColumn, const QDate& date);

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
