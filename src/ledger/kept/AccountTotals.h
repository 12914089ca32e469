#pragma once
// The accounts' kept figures. AccountMonthTotal holds, for one account
// (M_Type, AcNo), one month (its first day; undated rows under kUndatedDay)
// and one type (TranType, empty for none), the credits and the debits of its
// rows, every row counting, its opening row ("**") too, as an account's
// balance counts them; AccountYearTotal the same by the society's year (1
// April to 31 March, under its first day), summed from the months;
// KindDayTotal the same for every account of a kind and one day. So a sum
// of an account's rows up to a day is its kept years before that day's
// year, its kept months of that year before the day's month and its rows of
// that month up to the day, or as well its kept years to that year's end
// less the months after and the rows after the day (accountTotalsSql), and
// a kind's movement of a day one row.
// They follow the ledger as LedgerNotes.h says: a row added adds to its
// account's month and year and its kind's day; a row changed, moved or
// removed has its account's month, then year, summed again (the writer
// notes the rows before it moves them to another account or day and after
// it changes them); a day noted without its rows has the months of every
// account with rows on it summed again; many such days have their months
// summed again whole.

#include "ledger/kept/LedgerNotes.h"
#include "platform/db/SqlFragment.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>

namespace kovira {

// The accounts' totals as the schema keeps them (ensureHeadDayTotalTable
// creates them).
TableDef accountMonthTotalTable(Engine engine);
TableDef accountYearTotalTable(Engine engine);
TableDef kindDayTotalTable();
// A condition on a name column of the accounts' months and years (M_Type,
// AcNo; "k.AcNo" with its table's name) equal to a bound value, or to one of
// `count` bound values, without regard to case, as their key finds it: on
// PostgreSQL the key is folded and the condition names it so, so that the
// key's index serves it.
QString keptKeyIs(const Database& db, const QString& column, qsizetype count = 1);
// The unique key of the accounts' months ("Month") or years ("Year") as an
// addition names it in its ON CONFLICT.
QString accountTotalsKey(const Database& db, const QString& period);
// Whether the accounts' totals were kept by another rule than the present
// one, or by none (tables made now): the schema's start then sums them once,
// by rebuildAccountTotals.
bool accountTotalsRuleChanged(SchemaBuilder& b);
// Sums the accounts' totals again from the whole of TranMast.
void rebuildAccountTotals(Database& db);
// A derived table of what the rows of a kind's accounts dated on or before
// a day add up to (every row, undated rows too, when the day is invalid):
// columns AcNo, TranType (empty for none), Credits, Debits, several rows an
// account (its kept years and months and the rows of the day's month, some
// of them taken off, as negative figures, when that reads less: the kept
// years to the year's end less its months after the day's month, the kept
// month less its rows after the day), for the caller to sum by AcNo. An
// account with no rows up to the day may then come too, its figures
// summing to nothing. `accounts`, when given, is a SELECT of the account
// numbers wanted (with its values): only their rows of the day's month are
// read, account by account; the kept figures come for every account of the
// kind (a few rows each), so the caller keeps the accounts it wants.
// Example: "SELECT a.AcNo, SUM(a.Credits - a.Debits) FROM (" + f.sql + ") a
//           GROUP BY a.AcNo". Brings the totals up to date first.
SqlFragment accountTotalsSql(Database& db, const QString& kind, const QDate& asOf, const QString& accounts = QString(),
                             const QVariantList& accountParams = {});
// What every row of a kind's accounts adds up to, undated rows too, from
// their kept years alone (a few rows an account, whatever the number of its
// rows): a derived table of columns AcNo, TranType, Credits, Debits for the
// caller to sum by AcNo. `keptAnd` narrows the accounts (" AND ..." on
// k.AcNo, with its values: keptKeyIs for a few by their numbers). Brings
// the totals up to date first.
SqlFragment accountKeptSumsSql(Database& db, const QString& kind, const QString& keptAnd,
                               const QVariantList& keptParams = {});
// Each of a few accounts named by their numbers with its balance as on a
// day (credits less debits of its rows dated on or before it), to `take`:
// their kept figures and rows alone are read, each account's through the
// indexes, at most 500 accounts to a statement. An account of no rows up to
// the day may come with nothing.
void readAccountBalances(Database& db, const QString& kind, const QDate& asOf, const QStringList& numbers,
                         const std::function<void(const QString& acNo, double balance)>& take);
// The sides of a day a sum up to it is read from (accountTotalsSql): the
// kept years to the day's year's end less its months after the day's month
// (else the years before and the months before), and the day's month kept
// less its rows after the day (else its rows up to the day), whichever
// reads less: a kept month read at all costs about half a month of rows.
struct AccountSumSides {
    bool fromYearEnd = false;
    bool monthKept = false;
};
AccountSumSides accountSumSides(const QDate& asOf);
// The days of a kind from one day to another, both included, with the
// credits and debits of its accounts' rows of each (days without rows
// left out), in day order. Brings the totals up to date first.
QSqlQuery kindDayTotalsQuery(Database& db, const QString& kind, const QDate& from, const QDate& to);
// What the rows of every account of a kind dated on or before a day add up
// to, credits less debits, from the kind's day totals.
double kindBalance(Database& db, const QString& kind, const QDate& asOf);
// Where the accounts' totals and TranMast disagree: one line per account,
// month and type ("account SAVE S00001 01/04/2023 CR kept 10.00/0.00, ledger
// 12.00/0.00"), per account, year and type ("year SAVE S00001 01/04/2023 CR
// ...") and per kind and day ("kind SAVE 03/04/2023 ..."). Empty when they
// agree to the paisa.
QStringList accountTotalDifferences(Database& db);

} // namespace kovira
