#pragma once
// The one way to write many ledger rows at once (an import of a former
// system's data, a converter): the rows go in many to a statement
// (Database::insertRows), and the days they fall on are noted
// (noteLedgerDays), so that the heads' day totals of those days, and of no
// others, are summed again a single time, as the caller's transaction
// commits, instead of row by row. Lives inside the caller's transaction
// (throws DbError outside one).
//
//     Transaction t(db);
//     TranRowBulkWriter ledger(db);
//     ledger.add(rows);
//     t.commit();   // the days of the rows are summed here
//
// Rows are removed the same way (a converter that replaces its kind, a
// re-posting of totals): remove(where, params) notes the days of the
// TranMast rows a condition selects and deletes them.
//
// The days the rows fall on are summed again from the ledger when the
// ledger was empty as the writer began; into a ledger that held rows the
// rows' own amounts are added to their days' totals, as a posting's are.
//
// A writer told that many rows are to come into an empty ledger (an import
// on a new society), or on SQLite into a ledger that holds fewer than twice
// as many (the next import of that society), writes them with the ledger's
// indexes set aside, and builds them again once the rows stand (finish(),
// or at the latest as the transaction commits): keeping a case-blind index
// of that many rows up to date row by row costs the engine several times
// what building it in one sort does (PostgreSQL's sort costs about half its
// upkeep, so there only an empty ledger gains). The indexes are the
// schema's, in the same transaction: a run that fails or is killed leaves
// them as they were.
// On SQLite such a writer lets the connection keep more of the database's
// pages in memory while it lives: rows that come in another order than the
// ledger's indexes (a former saving ledger, account after account in turn)
// change pages all over each index, and with the engine's small default
// cache the pages changed are written out and read back again many times
// within the one transaction.

#include "ledger/TranMast.h"

#include <functional>

namespace kovira {

class TranRowBulkWriter {
public:
    // rowsToCome: the rows the caller means to add, when it knows them.
    explicit TranRowBulkWriter(Database& db, qsizetype rowsToCome = 0);
    ~TranRowBulkWriter();
    TranRowBulkWriter(const TranRowBulkWriter&) = delete;
    TranRowBulkWriter& operator=(const TranRowBulkWriter&) = delete;
    void add(const QList<TranRow>& rows);
    // The ledger's indexes built again when they were set aside, so that
    // what follows in the transaction reads through them; `built` is told
    // 0 before the first and then each index as it stands (a screen shows
    // it and repaints).
    void finish(const std::function<void(int done, int of)>& built = {});
    // Removes the rows that the condition (the caller's SQL with bound
    // values) selects; returns how many.
    int remove(const QString& where, const QVariantList& params);

private:
    Database& m_db;
    bool m_indexesAside = false;
    bool m_ledgerHeldRows = false;  // when the writer began
    QVariant m_cacheBefore;  // SQLite: the connection's cache size to give back
};

} // namespace kovira
