#include "shell/DatabaseSchema.h"

#include "admin/schema.h"
#include "books/schema.h"
#include "finals/schema.h"
#include "core/schema.h"
#include "deposits/schema.h"
#include "fixed_deposits/schema.h"
#include "import/schema.h"
#include "interest/schema.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/schema.h"
#include "loans/schema.h"
#include "masters/schema.h"
#include "members/schema.h"
#include "platform/db/Schema.h"
#include "recovery/schema.h"
#include "registers/StoredQueries.h"
#include "registers/schema.h"
#include "savings/schema.h"
#include "shares/schema.h"
#include "shell/schema.h"
#include "stock/schema.h"

namespace kovira {

void ensureSchema(Database& db)
{
    Transaction t(db);
    // Two desks starting at once on a new PostgreSQL database: the second waits
    // here until the first has built the schema, then finds nothing to do. On
    // SQLite the transaction holds the write lock already.
    if (db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema()))"));

    SchemaBuilder b(db);
    // The heads' day totals are summed from the ledger once, when a database
    // first gets them or kept them summed by another rule (after its names
    // compare without regard to case).
    const bool hadDayTotals = b.catalog().hasTable(QStringLiteral("HeadDayTotal"));
    ensureCoreSchema(b);
    ensureLedgerSchema(b);
    ensureMastersSchema(b);
    ensureMembersSchema(b);
    ensureSharesSchema(b);
    ensureSavingsSchema(b);
    ensureBooksSchema(b);
    ensureLoansSchema(b);
    ensureDepositsSchema(b);
    ensureFixedDepositsSchema(b);
    ensureInterestSchema(b);
    ensureClosingSchema(b);
    ensureRecoverySchema(b);
    ensureRegistersSchema(b);
    ensureStockSchema(b);
    ensureImportSchema(b);
    ensureAdminSchema(b);
    ensureShellSchema(b);
    b.finish();
    const bool dayTotalsRuleChanged = headDayTotalsRuleChanged(b);
    const bool keptNumbersChanged = keptNumbersRuleChanged(b);
    const bool accountTotalsChanged = accountTotalsRuleChanged(b);
    // On PostgreSQL stored queries run as a role that reads the tables just
    // made; where the program may not make it, they are refused in words
    // when run, and the program starts all the same.
    EnsureStoredQueryRole(db);
    if (!hadDayTotals || dayTotalsRuleChanged) {
        rebuildHeadDayTotals(db);
    } else {
        if (keptNumbersChanged)
            rebuildKeptNumbers(db);
        if (accountTotalsChanged)
            rebuildAccountTotals(db);
    }
    t.commit();
}

} // namespace kovira
