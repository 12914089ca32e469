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
#include "ledger/LedgerIndexesAside.h"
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
#include "platform/db/RowLocks.h"

namespace kovira {

namespace {

// Brings every folder's tables, indexes and views up to their definitions,
// and sums the kept figures again where their rule changed; inside the
// caller's transaction. Gives back what the start has to say of the
// society's data.
QStringList buildSchema(Database& db)
{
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
    const bool headYearsChanged = headYearTotalsRuleChanged(b);
    const bool summedWhole = !hadDayTotals || dayTotalsRuleChanged;
    if (summedWhole) {
        rebuildHeadDayTotals(db);
    } else {
        if (keptNumbersChanged)
            rebuildKeptNumbers(db);
        if (accountTotalsChanged)
            rebuildAccountTotals(db);
        if (headYearsChanged)
            rebuildHeadYearTotals(db);
    }
    return keepNamesApartAsTheDatabase(b, hadDayTotals, summedWhole);
}

// The upgrade could not have the database to itself: another desk's write
// held it past the wait (SQLite's busy and locked answers).
bool anotherDeskWriting(Database& db, const DbError& e)
{
    const long code = e.number() & 0xff;
    return db.engine() == Engine::SQLite && (code == 5 || code == 6);
}

} // namespace

bool schemaIsCurrent(Database& db)
{
    if (db.transactionDepth() > 0)
        return false;
    // The build runs as the upgrade runs it, in a transaction that may read
    // only: the first statement that would change anything fails, and the
    // schema is not current. Nothing of it stays: it is rolled back.
    if (db.engine() == Engine::PostgreSQL) {
        try {
            Transaction t(db);
            db.exec(QStringLiteral("SET TRANSACTION READ ONLY"));
            buildSchema(db);
            return true;
        } catch (const KoviraError&) {
            return false;
        }
    }
    // SQLite: a deferred transaction reads without the write lock another
    // desk's writer holds (a transaction begun inside it fails, and the
    // schema is then taken for not current).
    bool current = false;
    try {
        db.exec(QStringLiteral("BEGIN"));
        db.exec(QStringLiteral("PRAGMA query_only = ON"));
        buildSchema(db);
        current = true;
    } catch (const KoviraError&) {
    }
    // Each step whatever became of the one before (the engine may have ended
    // the failed transaction itself).
    for (const char* end : {"ROLLBACK", "PRAGMA query_only = OFF"}) {
        try {
            db.exec(QString::fromLatin1(end));
        } catch (const DbError&) {
        }
    }
    return current;
}

namespace {

// What the start says, with what it found of the stored queries that only
// a server administrator can mend (`role`: the words of the stored queries'
// role made ready, all that the administrator runs for it at once).
QStringList toldAtStart(Database& db, QStringList said, const QString& role)
{
    if (!role.isEmpty())
        said << role;
    else if (const QString words = StoredQueriesToldAtStart(db); !words.isEmpty())
        said << words;
    return said;
}

} // namespace

QStringList ensureSchema(Database& db)
{
    // Nothing of the society is read or written in a schema, or with a
    // citext, whose owner or contents another society's user could change.
    ensureSocietySchema(db);
    ensureCaselessText(db);
    // Before anything reads the ledger: the indexes that a run of imports
    // set aside and was stopped before it built them again.
    buildLedgerIndexesLeftAside(db);
    // A start on a database whose schema stands as this version defines it
    // writes nothing and waits for no other desk.
    if (schemaIsCurrent(db)) {
        // On PostgreSQL stored queries run as a role that reads the tables;
        // it changes only when it lacks something.
        return toldAtStart(db, {}, EnsureStoredQueryRole(db));
    }
    try {
        Transaction t(db);
        // Two desks starting at once on a new PostgreSQL database: the second
        // waits here until the first has built the schema (its table of
        // locks the first thing), then finds nothing to do. On SQLite the
        // transaction holds the write lock already.
        makeSocietyLocks(db);
        holdSocietyLock(db, QStringLiteral("start"));
        const QStringList said = buildSchema(db);
        // On PostgreSQL stored queries run as a role that reads the tables
        // just made; where the program may not make it, they are refused in
        // words when run, and the program starts all the same.
        const QString role = EnsureStoredQueryRole(db);
        t.commit();
        return toldAtStart(db, said, role);
    } catch (const DbError& e) {
        if (!anotherDeskWriting(db, e))
            throw;
        throw DbError(QStringLiteral("This version of the program brings the database up to date at its first start, "
                                     "and another desk is working on the database at this moment (%1). Nothing was "
                                     "changed. Try again when that desk has finished its work.")
                          .arg(e.description()),
                      e.sql(), e.number());
    }
}

} // namespace kovira
