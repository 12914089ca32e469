#include "ledger/LedgerIndexesAside.h"

#include "ledger/schema.h"
#include "platform/db/Database.h"
#include "platform/db/RowLocks.h"

#include <QHash>

namespace kovira {

namespace {

const QString kAsideTable = QStringLiteral("LedgerIndexAside");

// The sessions that live, by connection (the innermost of each).
QHash<const Database*, LedgerIndexesAside*>& sessions()
{
    static QHash<const Database*, LedgerIndexesAside*> live;
    return live;
}

// The index the bulk writes read: the heads' day totals are summed by day.
// The account's, the heads', the voucher's and the receipt line's indexes
// serve the screens, never an import (the server's own count of each
// index's reads says so).
bool readByBulkWrites(const Index& ix)
{
    return ix.name.compare(QLatin1String("ixTranMastDate"), Qt::CaseInsensitive) == 0;
}

// PostgreSQL: the lock a live session holds while the indexes are aside, a
// row of the society's own (takeSessionLock), which no other login may take.
bool tryLock(Database& db)
{
    return takeSessionLock(db, kAsideTable);
}

void unlock(Database& db)
{
    releaseSessionLock(db, kAsideTable);
}

} // namespace

TableDef ledgerIndexAsideTable()
{
    return {kAsideTable, {nameCol(QStringLiteral("IndexName"), 64)}, {QStringLiteral("IndexName")}, {}};
}

QSet<QString> ledgerIndexesNamedAside(Database& db)
{
    QSet<QString> names;
    QSqlQuery q = db.query(QStringLiteral("SELECT IndexName FROM %1").arg(kAsideTable));
    while (q.next())
        names.insert(q.value(0).toString().trimmed().toLower());
    return names;
}

bool buildLedgerIndexesNamedAside(Database& db, const std::function<void(int, int)>& built)
{
    const QSet<QString> aside = ledgerIndexesNamedAside(db);
    if (aside.isEmpty())
        return false;
    QList<Index> indexes;
    for (const Index& ix : tranMastTable().indexes)
        if (aside.contains(ix.name.toLower()))
            indexes << ix;
    if (built)
        built(0, int(indexes.size()));
    for (int i = 0; i < indexes.size(); ++i) {
        db.exec(createIndexSql(db.engine(), QStringLiteral("TranMast"), indexes[i]));
        if (built)
            built(i + 1, int(indexes.size()));
    }
    db.exec(QStringLiteral("DELETE FROM %1").arg(kAsideTable));
    return true;
}

LedgerIndexesAside::LedgerIndexesAside(Database& db) : m_db(db)
{
    m_outer = sessions().value(&db, nullptr);
    sessions().insert(&db, this);
}

LedgerIndexesAside::~LedgerIndexesAside()
{
    try {
        end();
    } catch (const KoviraError&) {
        // The names stay: the next start builds the indexes again.
    }
    // A lost connection took the lock with it.
    if (m_locked && !m_db.connectionLost()) {
        try {
            unlock(m_db);
        } catch (const KoviraError&) {
        }
    }
    if (m_outer)
        sessions().insert(&m_db, m_outer);
    else
        sessions().remove(&m_db);
}

LedgerIndexesAside* LedgerIndexesAside::on(Database& db)
{
    LedgerIndexesAside* s = sessions().value(&db, nullptr);
    return s && s->m_live ? s : nullptr;
}

void LedgerIndexesAside::setAside()
{
    if (!m_live || m_db.transactionDepth() == 0)
        return;
    // Another desk's session holds the indexes aside: they are its to build.
    // SQLite's database is this desk's alone.
    if (m_db.engine() == Engine::PostgreSQL) {
        // Taken again each time: a transaction that took it and was rolled
        // back left it to no one.
        m_locked = tryLock(m_db);
        if (!m_locked)
            return;
    }
    for (const Index& ix : tranMastTable().indexes) {
        if (readByBulkWrites(ix) || !m_db.indexExists(ix.name))
            continue;
        m_db.exec(QStringLiteral("DROP INDEX %1").arg(ix.name));
        m_db.exec(QStringLiteral("INSERT INTO %1 (IndexName) VALUES (?)").arg(kAsideTable), {ix.name});
    }
}

void LedgerIndexesAside::end(const std::function<void(int, int)>& built)
{
    if (!m_live)
        return;
    if (m_db.transactionDepth() > 0)
        throw DbError(QStringLiteral("The ledger's indexes are built again outside a transaction only."), QString());
    // Names left by a session that was lost are this one's to build too;
    // on PostgreSQL not those another desk's live session holds.
    if (m_db.engine() == Engine::PostgreSQL && !m_locked)
        m_locked = tryLock(m_db);
    if (m_db.engine() == Engine::SQLite || m_locked) {
        Transaction t(m_db);
        if (buildLedgerIndexesNamedAside(m_db, built) && !m_analyse.contains(QStringLiteral("TranMast")))
            m_analyse << QStringLiteral("TranMast");
        t.commit();
    }
    if (m_locked) {
        unlock(m_db);
        m_locked = false;
    }
    m_live = false;
    const QStringList tables = m_analyse;
    m_analyse.clear();
    analyseAfterBulkWrite(m_db, tables);
}

void buildLedgerIndexesLeftAside(Database& db)
{
    if (db.transactionDepth() > 0 || !db.tableExists(kAsideTable))
        return;
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(kAsideTable)).isNull())
        return;
    // On PostgreSQL another desk's session may hold them aside as it works:
    // they are its to build. SQLite's database is this desk's alone.
    const bool locked = db.engine() == Engine::PostgreSQL && tryLock(db);
    if (db.engine() == Engine::PostgreSQL && !locked)
        return;
    try {
        Transaction t(db);
        buildLedgerIndexesNamedAside(db);
        t.commit();
    } catch (const KoviraError&) {
        if (locked)
            unlock(db);
        throw;
    }
    if (locked)
        unlock(db);
    analyseAfterBulkWrite(db, {QStringLiteral("TranMast"), QStringLiteral("HeadDayTotal")});
}

void analyseAfterBulkWrite(Database& db, const QStringList& tables)
{
    if (tables.isEmpty() || db.transactionDepth() > 0)
        return;
    if (LedgerIndexesAside* s = LedgerIndexesAside::on(db)) {
        for (const QString& t : tables)
            if (!s->m_analyse.contains(t, Qt::CaseInsensitive))
                s->m_analyse << t;
        return;
    }
    try {
        db.analyze(tables);
    } catch (const DbError&) {
    }
}

} // namespace kovira
