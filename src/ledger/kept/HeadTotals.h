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
// out as the head balance leaves them out. Rows without a date are kept
// under the day kUndatedDay, so that a balance taken without a date limit
// still counts them. Heads compare without regard to case, as everywhere:
// "Cash" and "CASH" share one row.
//
// Beside them, and kept in the same steps, HeadLineTotal holds the lines of
// the heads' ledgers: for one head, one day and one particulars (the other
// head the rows name, as spelt, or a row's narration when it names none),
// the credits and debits of that day's rows counted as above, so that a
// head's ledger reads one row a line however many rows the head has. Heads
// compare without regard to case; particulars keep their spellings apart.
//
// HeadYearTotal holds the day totals summed by head and the society's year
// (1 April to 31 March, under its first day; the undated rows' day falls
// in the year from 1 April 9999), so that a statement's heads read a row a
// head for each year before its own, and the days of its year only. It is
// kept in the same steps as the day totals: what is added to a day is added
// to its year, a day summed again takes off from its year what it held and
// adds what it holds.
//
// They follow the ledger as LedgerNotes.h says.

#include "ledger/kept/LedgerNotes.h"
#include "platform/db/SqlFragment.h"

#include <QPair>
#include <QSqlQuery>
#include <QStringList>

namespace kovira {

// The table as each engine keeps it. On PostgreSQL a posting's addition to
// a day's row is an update in place (no index carries the amounts, and each
// page keeps room for the new version of its rows): a table made before
// loses the day index that carried them and is written again once with that
// room.
TableDef headDayTotalTable(Engine engine);
// The lines' totals as each engine keeps them (on PostgreSQL their one key
// is folded, as the day totals' key of additions is).
TableDef headLineTotalTable(Engine engine);

// The heads' years as each engine keeps them.
TableDef headYearTotalTable(Engine engine);

// A derived table of each head's movement (Mov: credits less debits of its
// dated rows up to `to`) and of its credits and debits from `from` to `to`
// (PCr, PDr; nothing when `from` is after `to`), by head folded without
// regard to case: the whole years up to `to` from the heads' years (a whole
// year's statement reads no day), the days after them, and a period's days
// of a year it starts inside of, from their days. Brings the totals up to
// date first.
SqlFragment headMovementsSql(Database& db, const QDate& from, const QDate& to);

// A derived table of the kept totals summed by head: Head and one column per
// sum, each given as (column, aggregate over HeadDayTotal, e.g.
// "SUM(Credits) - SUM(Debits)"), of the rows a condition selects (empty for
// all). Heads are folded without regard to case. Brings the totals up to date
// first.
SqlFragment headTotalsSql(Database& db, const QList<QPair<QString, QString>>& sums, const QString& where,
                          const QVariantList& params);

// Whether the database's day or lines' totals were summed by another rule
// than the present one (or by none the schema kept, or the lines' table is
// new), keeping the present ones: the schema's start then sums them again,
// once.
bool headDayTotalsRuleChanged(SchemaBuilder& b);

// Whether the heads' years were summed by another rule, or by none (the
// table made now): the schema's start then sums them from the day totals,
// once, by rebuildHeadYearTotals.
bool headYearTotalsRuleChanged(SchemaBuilder& b);
void rebuildHeadYearTotals(Database& db);

// The lines of a head's ledger between two days, both included, from the
// lines' totals: day, particulars, credits, debits; in day order, then the
// particulars as the engine orders text. Brings the totals up to date first.
QSqlQuery headLinesQuery(Database& db, const QString& head, const QDate& from, const QDate& to);

// Where the kept totals and TranMast disagree: one line per head and day, as
// "head dd/MM/yyyy kept cr/dr, ledger cr/dr". Empty when they agree to the
// paisa.
QStringList headDayTotalDifferences(Database& db);
// The same for the heads' years: one line per head and year, as "head year
// from 01/04/2023 kept cr/dr, ledger cr/dr".
QStringList headYearTotalDifferences(Database& db);
// The same for the lines' totals: one line per head, day and particulars, as
// "head dd/MM/yyyy "particulars" kept cr/dr, ledger cr/dr".
QStringList headLineTotalDifferences(Database& db);

} // namespace kovira
