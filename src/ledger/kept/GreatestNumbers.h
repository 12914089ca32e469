#pragma once
// VoucherNoDay holds, for one writer (RptMod) and one day, the greatest
// Rec_No of that day's rows of the writer, opening rows too, so that the
// greatest number of a year's series is read from a row a writer and day
// (greatestKeptNumberSql) rather than from the year's rows. It follows the
// ledger as LedgerNotes.h says; a writer that changes a row's number or
// writer notes its rows as for any other change.

#include "ledger/kept/LedgerNotes.h"
#include "platform/db/SqlFragment.h"

#include <QStringList>

namespace kovira {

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
// BETWEEN ..." gives. On PostgreSQL a whole year of the society (from the
// 1st of April to the 31st of March) is read a writer at a time from the
// greatest of its year in an index. The caller brings the totals up to date first
// (bringHeadDayTotalsUpToDate) inside a transaction that wrote rows.
SqlFragment greatestKeptNumberSql(const Database& db, const QStringList& writers, const QDate& from, const QDate& to);
// The greatest Rec_No of every row of the ledger, whatever its writer, day
// or year (NULL when none), read from the kept numbers in one descent of an
// index, however large the ledger: what "SELECT MAX(Rec_No) FROM TranMast"
// gives. The caller brings the totals up to date first, as above.
QString greatestLedgerNumberSql();
// Where the kept numbers and TranMast disagree: one line per writer and day,
// as "RCPT dd/MM/yyyy kept 12, ledger 14". Empty when they agree.
QStringList keptNumberDifferences(Database& db);

} // namespace kovira
