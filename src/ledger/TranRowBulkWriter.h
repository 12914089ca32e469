#pragma once
// The one way to write many ledger rows at once (an import of a former
// system's data, a converter): the whole ledger is noted once
// (noteWholeLedger), so that the heads' day totals are summed again a single
// time, as the caller's transaction commits, instead of row by row; each row
// goes through one prepared statement and is not noted by itself. Lives
// inside the caller's transaction (throws DbError outside one).
//
//     Transaction t(db);
//     TranRowBulkWriter ledger(db);
//     for (const TranRow& r : rows)
//         ledger.add(r);
//     t.commit();   // the day totals are summed here
//
// Rows are removed the same way (a converter that replaces its kind, a
// re-posting of totals): remove(where, params) deletes the TranMast rows a
// condition selects, which the whole ledger, noted once, already covers.

#include "ledger/TranMast.h"

namespace kovira {

class TranRowBulkWriter {
public:
    explicit TranRowBulkWriter(Database& db);
    void add(const TranRow& row);
    // Removes the rows that the condition (the caller's SQL with bound
    // values) selects; returns how many.
    int remove(const QString& where, const QVariantList& params);

private:
    Database& m_db;
};

} // namespace kovira
