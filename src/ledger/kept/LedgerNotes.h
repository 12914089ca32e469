#pragma once
// How the kept totals follow the ledger. Beside TranMast the program keeps
// copies of what its rows add up to, so that a balance, a ledger, a
// statement, a due, a check or a number reads a few rows instead of every
// ledger row: the heads' days and lines (HeadTotals.h), the writers'
// greatest numbers (GreatestNumbers.h), the accounts' months and years and
// the kinds' days (AccountTotals.h). This file is how a writer keeps them in
// step, inside the transaction that changes TranMast:
// - every routine that writes TranMast rows says what it wrote: a row added
//   (noteLedgerRowAdded, which insertTranRow calls), the rows changed, moved
//   or removed (noteLedgerRows: before removing or moving them, after
//   changing them), rows moved from one account to another and nothing else
//   changed (noteLedgerAccountRows), a head renamed (noteLedgerHeadRenamed),
//   the days of rows a writer does not name
//   (noteLedgerDays), every row up to a day removed
//   (noteLedgerRowsRemovedUpTo), or every row
//   (noteWholeLedger); the navigator's writes do this themselves;
// - just before that transaction commits, what was noted is summed again
//   from TranMast (the noted days' heads' totals, lines, greatest numbers
//   and kinds' days; the noted accounts' months, then years; the months of
//   every account with rows on a day noted without its rows), and the
//   added rows' amounts are added to their days, lines, months, years and
//   kinds' days, in statements of bounded size (AdditionWriter.h). On
//   PostgreSQL the totals are locked while this is done (a desk that sums
//   days or accounts' months again holds them alone, a day added to is
//   shared with other desks adding, in day order and the rows in head
//   order), so two desks posting on one day each see the other's rows and
//   never wait for each other in a circle.
// A routine that reads the totals inside a transaction that has written rows
// calls bringHeadDayTotalsUpToDate first (the readers here do).

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <utility>

namespace kovira {

// The day undated TranMast rows are kept under.
inline const QDate kUndatedDay{9999, 12, 31};

// Creates every kept table, or brings one made before up to date (see each
// table's file).
void ensureHeadDayTotalTable(SchemaBuilder& b);

// The days whose TranMast rows were added, changed or removed in the
// transaction now open (an invalid date stands for undated rows), by a
// writer that does not name the rows. Outside a transaction the days are
// summed again at once. The accounts with rows on the days are read as they
// are noted and again at commit, and their months summed again: a day is
// noted before its rows are removed or moved to another day or account, and
// after rows are added to it. Many days have every account's months of
// their months summed again.
void noteLedgerDays(Database& db, const QList<QDate>& days);
// Every dated row on or before a day is to be removed (the years carried
// forward): called before the removal, in its transaction. At commit the
// kept rows of those days, months and years go without a row of TranMast
// read (the month and year the day ends in the middle of are summed again
// whole); rows written after the note are noted as any others.
void noteLedgerRowsRemovedUpTo(Database& db, const QDate& day);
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
// The days and accounts' months of the TranMast rows a condition selects
// ("Rno = ?", "RptMod = ? AND Mno = ?"): called before the rows are removed
// or moved to another day or account, and after they are added or changed.
// The condition is the caller's own SQL with bound values.
void noteLedgerRows(Database& db, const QString& where, const QVariantList& params);
// The accounts' months alone of the TranMast rows a condition selects, for a
// writer that moves rows from one account to another of the same kind and
// changes nothing else of them (an account's number changed): called before
// the rows are moved and after. Their days' heads' totals, lines, numbers
// and kinds' days stand as they are.
void noteLedgerAccountRows(Database& db, const QString& where, const QVariantList& params);
// A head renamed in every ledger row that names it (Cr_Ac, Dr_Ac as the
// engine compares heads), nothing else of the rows changed: called just
// before the rows are renamed, in their transaction. A rename moves no
// amount and no account: the heads' kept days, years and lines of the old
// name move to the new one as a whole, and so do the other heads' lines
// that name it; no day is summed again and no account's figures are noted.
// Only a day with a row that names one head and keeps the old name as its
// narration (its line stays under the narration) is summed again at commit.
void noteLedgerHeadRenamed(Database& db, const QString& oldName, const QString& newName);
// Every day: every kept table is summed again when the transaction commits.
void noteWholeLedger(Database& db);

// Notes what one statement of another's text (the query runner's) writes
// into TranMast as it writes it, through a view, a trigger or a cascade
// too: made before the statement runs, in its transaction; note() after
// it. Each row written is seen as it was and as it is, and only the days
// and accounts' months of the rows changed in something the kept tables
// read are summed again: on SQLite as the engine hands the connection each
// row (SqliteRowWatch; a statement that sets no column the kept tables read
// but narrations has its one-head rows' narrations compared instead, and one
// that writes no ledger row is not watched), on PostgreSQL through
// statement-level triggers of the transaction's own, made before the
// statement and dropped just before its COMMIT, from the rows the server
// hands them (making them holds TranMast against other desks' writes, not
// their reads, until the transaction ends). A statement that
// wrote into a kept table itself, removed every row of TranMast at once or,
// on PostgreSQL, wrote the ledger where the login may not make triggers has
// every kept table summed again. A statement that writes none of them has
// nothing summed.
class LedgerStatementWatch {
public:
    // `sql`: the statement, as it will run.
    LedgerStatementWatch(Database& db, const QString& sql);
    ~LedgerStatementWatch();
    LedgerStatementWatch(const LedgerStatementWatch&) = delete;
    LedgerStatementWatch& operator=(const LedgerStatementWatch&) = delete;
    void note();

    struct Seen;

private:
    void stop();

    Database& m_db;
    bool m_watching = false;
    std::pair<qint64, qint64> m_writtenBefore{0, 0};  // PostgreSQL: rows written into TranMast, the kept tables
    std::unique_ptr<Seen> m_seen;                      // SQLite
};

// Sums again, now, what was noted in the open transaction.
void bringHeadDayTotalsUpToDate(Database& db);

// Sums every kept table again from the whole of TranMast (a new table, a
// database filled by a bulk writer, totals summed by a rule of before).
void rebuildHeadDayTotals(Database& db);

// The kept figures of a society that an earlier version kept by names folded
// by the case of every letter, where the database folds A to Z alone: the
// totals of an "ÄB01" and an "äB01" posted in one commit went to one of them.
// At the first start of this version (the schema's rule of the names not yet
// written), on a database that had kept figures (`hadTotals`), the days whose rows name a
// kind, account, head, type or writer with a letter beyond A to Z are summed
// again at the schema's commit (unless `summedWhole`: every kept table was
// summed again already), and the names that stand apart now that were one
// before are given back in words; nothing to say: empty.
QStringList keepNamesApartAsTheDatabase(SchemaBuilder& b, bool hadTotals, bool summedWhole);

} // namespace kovira
