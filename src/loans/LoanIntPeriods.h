#pragma once
// The days a receipt charges on a loan. A loan's interest is reckoned to
// one stored date, LoanMast.LastIntDate: the runs charge from the day after
// it, and a receipt whose interest reaches past it closes the days between
// as a period of its own (LoanIntPeriod, under the receipt's serial, with
// the interest of those days) and moves the date to the period's last day.
// So every day from the loan's first payout to its last interest date is
// charged once, by a run's row or by a receipt's period:
// - a receipt never moves the date back: interest it takes for days already
//   charged pays what is due;
// - a removed or changed receipt gives the loan back the date it had before
//   its period; when later days have been charged since (a run, a later
//   receipt), the period stays, so that its days stay charged, and its
//   interest, no longer paid by the receipt, is owed.

#include <QDate>
#include <QString>
#include <optional>

namespace kovira {

class Database;

// The days a receipt with interest up to `upto` closes on loan `lno`: from
// the day after its last interest date (with none, from its first payout,
// else its sanction) to `upto`; none when `upto` is not after the date, or
// the loan is unknown or has no start.
struct LoanPeriod {
    QDate from;
    QDate upto;
};
std::optional<LoanPeriod> LoanPeriodClosedBy(Database& db, const QString& lno, const QDate& upto);

// Inside the receipt's transaction: keeps the period under the receipt's
// serial with its interest and moves the loan's last interest date to its
// last day.
void CloseLoanPeriod(Database& db, double serial, const QString& lno, const LoanPeriod& period, double interest);

// Inside the removal's (or change's) transaction, before the receipt's rows
// go: each period of the receipt whose loan still stands at its last day
// gives the loan back the day before its first day and is deleted; one
// whose loan was charged past it since is kept (see above). Returns the
// number of periods given back.
int GiveBackLoanPeriods(Database& db, double serial);

// The interest of the loan's receipts' periods: what they charged.
double LoanPeriodsInterest(Database& db, const QString& lno);

} // namespace kovira
