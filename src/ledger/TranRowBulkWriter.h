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

#include "ledger/TranMast.h"

namespace kovira {

class TranRowBulkWriter {
public:
    explicit TranRowBulkWriter(Database& db);
    void add(const QList<TranRow>& rows);
    // Removes the rows that the condition (the caller's SQL with bound
    // values) selects; returns how many.
    int remove(const QString& where, const QVariantList& params);

private:
    Database& m_db;
};

} // namespace kovira
