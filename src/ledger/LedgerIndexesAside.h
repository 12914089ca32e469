#pragma once
// Several bulk writes of the ledger, each its own transaction and commit,
// taken as one for the ledger's indexes: the import screen's presses, one
// run after another into a new society.
//
// A TranRowBulkWriter alone sets the ledger's indexes aside for its own
// transaction, and builds them again over the whole ledger before it
// commits, only where that costs less than their upkeep for its rows (on
// PostgreSQL into an empty ledger, on SQLite where its rows are half the
// ledger or more). While a LedgerIndexesAside lives on the connection, a
// writer told of many rows sets aside for good the indexes that the bulk
// writes never read (every one but the day's, which the heads' day totals
// are summed by), and each run commits without them; the statistics of the
// tables the runs wrote are brought up to date once, at the end, not after
// each run. end() (or the destructor) builds them again and analyses the
// tables.
//
//     LedgerIndexesAside aside(db);     // the import screen opens
//     ImportLoans(session, folder);     // each press commits on its own
//     ImportSaving(session, folder);
//     aside.end();                      // the screen closes
//
// The indexes set aside are named in the table LedgerIndexAside, dropped and
// named in the same transaction: a run that fails or is killed leaves them
// as they were. A session that ends without building them (the program
// killed, the connection or the server lost) leaves their names there, and
// the next start builds them again before anything else
// (buildLedgerIndexesLeftAside, which ensureSchema calls); on PostgreSQL
// the session holds a lock of the society's own while it lives
// (takeSessionLock), so that another desk starting meanwhile leaves them to
// it. A removal of ledger
// rows (a converter that replaces its kind) builds them again first, since
// it finds its rows by them. Meanwhile the ledger reads without them:
// slower, never otherwise.

#include "platform/db/Schema.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace kovira {

class Database;

class LedgerIndexesAside {
public:
    explicit LedgerIndexesAside(Database& db);
    ~LedgerIndexesAside();
    LedgerIndexesAside(const LedgerIndexesAside&) = delete;
    LedgerIndexesAside& operator=(const LedgerIndexesAside&) = delete;

    // Outside a transaction: the indexes set aside built again (`built` told
    // 0 before the first and then each index as it stands), their names
    // removed, the tables the runs wrote analysed. Throws DbError when the
    // indexes cannot be built: their names stay, for the next start. Once
    // ended, the session sets nothing aside any more.
    void end(const std::function<void(int done, int of)>& built = {});

    // The session that lives on the connection; null when none.
    static LedgerIndexesAside* on(Database& db);

    // For TranRowBulkWriter, inside its transaction: sets aside the indexes
    // the bulk writes do not read, when the session may (PostgreSQL, and no
    // other desk's session holds them).
    void setAside();

private:
    Database& m_db;
    LedgerIndexesAside* m_outer = nullptr;
    bool m_live = true;
    bool m_locked = false;  // PostgreSQL: the session's advisory lock held
    QStringList m_analyse;

    friend void analyseAfterBulkWrite(Database& db, const QStringList& tables);
};

// The table that names the ledger's indexes set aside.
TableDef ledgerIndexAsideTable();

// The indexes the table names (lower case), when it exists.
QSet<QString> ledgerIndexesNamedAside(Database& db);

// Inside a transaction: the ledger's indexes named aside built again, in the
// schema's order, and their names removed. True when there were any.
bool buildLedgerIndexesNamedAside(Database& db, const std::function<void(int done, int of)>& built = {});

// At the program's start, before anything reads the ledger: the indexes a
// session left aside (it was killed or lost) built again and the ledger's
// tables analysed, unless another desk's live session holds them.
void buildLedgerIndexesLeftAside(Database& db);

// After a bulk write has committed: the statistics of the tables it wrote
// brought up to date (Database::analyze), or, while a session lives on the
// connection, at its end. A failure is swallowed: the rows stand, the reads
// are only slower until the engine's own upkeep catches up.
void analyseAfterBulkWrite(Database& db, const QStringList& tables);

} // namespace kovira
