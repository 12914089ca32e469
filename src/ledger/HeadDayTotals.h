#pragma once
// Each head's credits and debits of each day, kept beside TranMast so that a
// head's balance, the trial balance and the year end read a few rows per head
// and day instead of every ledger row.
//
// A row of HeadDayTotal holds, for one head and one day, the credits and the
// debits of that day's TranMast rows: each row by its larger amount less the
// other, on that amount's side (amountOver, HeadBalance.h: Cr_Amt over Dr_Amt
// credits the row's Cr_Ac head and debits its Dr_Ac head, Dr_Amt over Cr_Amt
// the reverse, a row of equal amounts neither), so that credits less debits
// is what the head's balance moved by. Accounts' opening rows ("**") are left
// out as the head balance leaves them out. Rows
// without a date are kept under the day kUndatedDay, so that a balance taken
// without a date limit still counts them. Heads compare without regard to
// case, as everywhere: "Cash" and "CASH" share one row.
//
// The totals are a copy of what TranMast says, brought up to date inside the
// transaction that changes TranMast:
// - every routine that writes TranMast rows says what it wrote: a row added
//   (noteLedgerRowAdded, which insertTranRow calls), the days of rows changed
//   or removed (noteLedgerDays / noteLedgerRows, before removing rows, after
//   changing them), or every day (noteWholeLedger: the year's rows removed);
//   the navigator's writes do this themselves;
// - just before that transaction commits, the days of changed rows are summed
//   again from TranMast and the added rows' amounts are added to their days.
//   On PostgreSQL the totals are locked while this is done (a desk that sums
//   days or accounts' months again holds them alone, a day added to is
//   shared with other desks adding, in day order and the rows in head
//   order), so two desks posting on one day each see the other's rows and
//   never wait for each other in a circle.
// A routine that reads the totals inside a transaction that has written rows
// calls bringHeadDayTotalsUpToDate first (the readers here do).
//
// Beside them, and kept in the same steps, HeadLineTotal holds the lines of
// the heads' ledgers: for one head, one day and one particulars (the other
// head the rows name, as spelt, or a row's narration when it names none),
// the credits and debits of that day's rows counted as above, so that a
// head's ledger reads one row a line however many rows the head has. Heads
// compare without regard to case; particulars keep their spellings apart.
//
// And VoucherNoDay holds, for one writer (RptMod) and one day, the greatest
// Rec_No of that day's rows of the writer, opening rows too, so that the
// greatest number of a year's series is read from a row a writer and day
// (greatestKeptNumberSql) rather than from the year's rows. A writer that
// changes a row's number or writer notes its rows as for any other change.
//
// And the accounts keep theirs: AccountMonthTotal holds, for one account
// (M_Type, AcNo), one month (its first day; undated rows under kUndatedDay)
// and one type (TranType, empty for none), the credits and the debits of its
// rows, every row counting, its opening row ("**") too, as an account's
// balance counts them; AccountYearTotal the same by the society's year (1
// April to 31 March, under its first day), summed from the months;
// KindDayTotal the same for every account of a kind and one day. So a sum
// of an account's rows up to a day is its kept years before that day's
// year, its kept months of that year before the day's month and its rows of
// that month (accountTotalsSql), and a kind's movement of a day one row.
// They are kept in the same steps: a row added adds to its account's month
// and year and its kind's day; a row changed or removed has its account's
// month, then year, summed again (the writer notes the rows before it moves
// them to another account or day, as for the heads, and after it changes
// them); a day noted has the months of every account with rows on it summed
// again; many days, or the whole ledger, have their months summed again
// whole.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlFragment.h"

#include <QDate>
#include <QSqlQuery>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira {

// The day undated TranMast rows are kept under.
inline const QDate kUndatedDay{9999, 12, 31};

// The table as each engine keeps it (see ensureHeadDayTotalTable).
TableDef headDayTotalTable(Engine engine);
// Creates the table, or brings one made before up to date. On PostgreSQL a
// posting's addition to a day's row is an update in place (no index carries
// the amounts, and each page keeps room for the new version of its rows): a
// table made before loses the day index that carried them and is written
// again once with that room.
void ensureHeadDayTotalTable(SchemaBuilder& b);
// The lines' totals as each engine keeps them (ensureHeadDayTotalTable
// creates them too; on PostgreSQL their one key is folded, as the day
// totals' key of additions is).
TableDef headLineTotalTable(Engine engine);

// The days whose TranMast rows were added, changed or removed in the
// transaction now open (an invalid date stands for undated rows). Outside a
// transaction the days are summed again at once. The accounts with rows on
// the days are read as they are noted and again at commit, and their months
// summed again: a day is noted before its rows are removed or moved to
// another day or account, and after rows are added to it.
void noteLedgerDays(Database& db, const QList<QDate>& days);
// One row added by its writer (insertTranRow): what its amounts move its
// heads by is added to their totals of its day, and to their lines, when the
// transaction commits, without summing the day again. Null heads move
// nothing; an opening row ("**") moves no head. The narration names the line
// of a head whose row names no other head. Its number (Rec_No) raises its
// writer's (RptMod's) greatest number of the day; a null writer keeps none.
// Its amounts are added to its account's month (M_Type, AcNo; neither null)
// and its kind's day.
void noteLedgerRowAdded(Database& db, const QDate& day, const QVariant& mType, const QVariant& acNo,
                        const QVariant& crAc, const QVariant& drAc, const QVariant& tranType, double crAmt,
                        double drAmt, const QVariant& narration, const QVariant& rptMod, const QVariant& recNo);
// The days and accounts of the TranMast rows a condition selects ("Rno = ?",
// "RptMod = ? AND Mno = ?"): called before the rows are removed or moved to
// another day or account, and after they are added or changed. The condition is the caller's own SQL
// with bound values.
void noteLedgerRows(Database& db, const QString& where, const QVariantList& params);
// Removes the TranMast rows a condition selects, their days noted first.
// Returns the number of rows removed.
int removeLedgerRows(Database& db, const QString& where, const QVariantList& params);
// Every day: the whole table is summed again when the transaction commits.
void noteWholeLedger(Database& db);

// Sums again, now, the days noted in the open transaction.
void bringHeadDayTotalsUpToDate(Database& db);

// A derived table of the kept totals summed by head: Head and one column per
// sum, each given as (column, aggregate over HeadDayTotal, e.g.
// "SUM(Credits) - SUM(Debits)"), of the rows a condition selects (empty for
// all). Heads are folded without regard to case. Brings the totals up to date
// first.
SqlFragment headTotalsSql(Database& db, const QList<QPair<QString, QString>>& sums, const QString& where,
                          const QVariantList& params);

// Sums the whole of TranMast again, into the day totals and the lines' (a
// new table, a database filled by a bulk writer, totals summed by a rule of
// before).
void rebuildHeadDayTotals(Database& db);
// Whether the database's day or lines' totals were summed by another rule
// than the present one (or by none the schema kept, or the lines' table is
// new), keeping the present ones: the schema's start then sums them again,
// once.
bool headDayTotalsRuleChanged(SchemaBuilder& b);

// The greatest numbers' table (ensureHeadDayTotalTable creates it).
TableDef voucherNoDayTable(Engine engine);
// Whether the greatest numbers were kept by another rule than the present
// one, or by none (a table made now): the schema's start then fills them,
// once, by rebuildKeptNumbers.
bool keptNumbersRuleChanged(SchemaBuilder& b);
// Fills the greatest numbers again from the whole of TranMast.
void rebuildKeptNumbers(Database& db);
// The greatest Rec_No of the rows of the writers from one day to another,
// both included (NULL when none), from the kept numbers: what
// "SELECT MAX(Rec_No) FROM TranMast WHERE RptMod IN (...) AND TranDate
// BETWEEN ..." gives. The caller brings the totals up to date first
// (bringHeadDayTotalsUpToDate) inside a transaction that wrote rows.
SqlFragment greatestKeptNumberSql(const QStringList& writers, const QDate& from, const QDate& to);
// Where the kept numbers and TranMast disagree: one line per writer and day,
// as "RCPT dd/MM/yyyy kept 12, ledger 14". Empty when they agree.
QStringList keptNumberDifferences(Database& db);

// The accounts' totals as the schema keeps them (ensureHeadDayTotalTable
// creates them).
TableDef accountMonthTotalTable();
TableDef accountYearTotalTable();
TableDef kindDayTotalTable();
// Whether the accounts' totals were kept by another rule than the present
// one, or by none (tables made now): the schema's start then sums them once,
// by rebuildAccountTotals.
bool accountTotalsRuleChanged(SchemaBuilder& b);
// Sums the accounts' totals again from the whole of TranMast.
void rebuildAccountTotals(Database& db);
// A derived table of what the rows of a kind's accounts dated on or before
// a day add up to (every row, undated rows too, when the day is invalid):
// columns AcNo, TranType (empty for none), Credits, Debits, several rows an
// account (its years and months kept, then the rows of the day's month), for the
// caller to sum by AcNo. `accounts`, when given, is a SELECT of the account
// numbers wanted (with its values): only their rows of the day's month are
// read, account by account; the kept figures come for every account of the
// kind (a few rows each), so the caller keeps the accounts it wants.
// Example: "SELECT a.AcNo, SUM(a.Credits - a.Debits) FROM (" + f.sql + ") a
//           GROUP BY a.AcNo". Brings the totals up to date first.
SqlFragment accountTotalsSql(Database& db, const QString& kind, const QDate& asOf, const QString& accounts = QString(),
                             const QVariantList& accountParams = {});
// The days of a kind from one day to another, both included, with the
// credits and debits of its accounts' rows of each (days without rows
// left out), in day order. Brings the totals up to date first.
QSqlQuery kindDayTotalsQuery(Database& db, const QString& kind, const QDate& from, const QDate& to);
// Where the accounts' totals and TranMast disagree: one line per account,
// month and type ("account SAVE S00001 01/04/2023 CR kept 10.00/0.00, ledger
// 12.00/0.00"), per account, year and type ("year SAVE S00001 01/04/2023 CR
// ...") and per kind and day ("kind SAVE 03/04/2023 ..."). Empty when they
// agree to the paisa.
QStringList accountTotalDifferences(Database& db);

// The lines of a head's ledger between two days, both included, from the
// lines' totals: day, particulars, credits, debits; in day order, then the
// particulars as the engine orders text. Brings the totals up to date first.
QSqlQuery headLinesQuery(Database& db, const QString& head, const QDate& from, const QDate& to);

// Where the kept totals and TranMast disagree: one line per head and day, as
// "head dd/MM/yyyy kept cr/dr, ledger cr/dr". Empty when they agree to the
// paisa.
QStringList headDayTotalDifferences(Database& db);
// The same for the lines' totals: one line per head, day and particulars, as
// "head dd/MM/yyyy "particulars" kept cr/dr, ledger cr/dr".
QStringList headLineTotalDifferences(Database& db);

} // namespace kovira
