#include "platform/db/RowLocks.h"

#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

namespace kovira {

namespace {

void checkHeld(Database& db, const QString& table)
{
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("Rows are held for a writer only inside its transaction"), QString());
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(table).hasMatch())
        throw DbError(QStringLiteral("Invalid table name"), QString());
}

const QString kLockTable = QStringLiteral("SocietyLock");

// The rows of the lock `name` held; the number held (0 where its row does
// not stand).
int holdLockRow(Database& db, const QString& name, bool shared)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE Name = ? FOR %2) held")
                         .arg(kLockTable, shared ? QStringLiteral("SHARE") : QStringLiteral("UPDATE")),
                     {name})
        .toInt();
}

// Holds the lock, its row made where it does not stand: a desk that makes
// the row holds it until its commit, and another that makes it at the same
// moment waits for that commit and then holds the row in turn.
void holdMadeLockRow(Database& db, const QString& name, bool shared)
{
    if (holdLockRow(db, name, shared) > 0)
        return;
    db.exec(QStringLiteral("INSERT INTO %1 (Name) VALUES (?) ON CONFLICT (Name) DO NOTHING").arg(kLockTable), {name});
    holdLockRow(db, name, shared);
}

// This session, as a session lock's row names it: its process and the name
// the program gives each session of its own (its application name), which
// the server shows to every login, where the time a session began is shown
// to its own login alone.
const char kThisSession[] =
    "(SELECT pg_catalog.pg_backend_pid()::text || ' ' || pg_catalog.current_setting('application_name'))";

} // namespace

TableDef societyLockTable()
{
    Column name = textCol(QStringLiteral("Name"), 100);
    name.notNull = true;
    return {kLockTable, {name, textCol(QStringLiteral("HeldBy"), 80)}, {QStringLiteral("Name")}, {}};
}

bool takeSessionLock(Database& db, const QString& name)
{
    if (db.engine() != Engine::PostgreSQL)
        return true;
    makeSocietyLocks(db);
    Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO %1 (Name) VALUES (?) ON CONFLICT (Name) DO NOTHING").arg(kLockTable), {name});
    // The holder named, unless another's transaction holds the row; a
    // holder whose process is gone, or is another session of the same
    // number since (of any login), holds nothing.
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT COALESCE(HeldBy, '') = COALESCE(%2, ''), HeldBy IS NULL OR NOT EXISTS (SELECT 1 FROM "
                       "pg_catalog.pg_stat_activity a WHERE a.pid::text || ' ' || a.application_name = HeldBy) FROM %1 "
                       "WHERE Name = ? FOR UPDATE SKIP LOCKED")
            .arg(kLockTable, QLatin1String(kThisSession)),
        {name});
    if (rows.isEmpty())
        return false;
    if (rows.first().value(0).toBool()) {
        t.commit();
        return true;
    }
    if (!rows.first().value(1).toBool())
        return false;
    db.exec(QStringLiteral("UPDATE %1 SET HeldBy = %2 WHERE Name = ?").arg(kLockTable, QLatin1String(kThisSession)),
            {name});
    t.commit();
    return true;
}

void releaseSessionLock(Database& db, const QString& name)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    db.exec(QStringLiteral("UPDATE %1 SET HeldBy = NULL WHERE Name = ? AND HeldBy = %2")
                .arg(kLockTable, QLatin1String(kThisSession)),
            {name});
}


void holdSocietyLock(Database& db, const QString& name, bool shared)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    holdMadeLockRow(db, name, shared);
}

QString sharedSocietyLockLeadIn(Database& db, const QString& name)
{
    // Its row stands before the lead-in counts on it. Once a connection has
    // found it made by another transaction (committed, then: the program
    // never removes one), it is not looked for again; one this connection
    // made may yet be rolled back.
    thread_local QSet<QString> standing;
    thread_local QSet<QString> madeHere;
    const QString key = db.connection().connectionName() + QLatin1Char('|') + name;
    if (!standing.contains(key) && db.engine() == Engine::PostgreSQL) {
        if (holdLockRow(db, name, true) > 0) {
            if (!madeHere.contains(key))
                standing.insert(key);
        } else {
            madeHere.insert(key);
            holdMadeLockRow(db, name, true);
        }
    }
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE Name = ? FOR SHARE) held").arg(kLockTable);
}

void makeSocietyLocks(Database& db)
{
    // The table as the lock statements find it, whether or not the user may
    // read it (a user that may not is told so by the first lock it takes).
    const auto stands = [&] {
        return db.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {kLockTable.toLower()}).toBool();
    };
    if (db.engine() != Engine::PostgreSQL || stands())
        return;
    try {
        Transaction t(db);
        db.exec(createTableSql(db.engine(), societyLockTable()));
        t.commit();
    } catch (const DbError&) {
        // Another desk made it first.
        if (!stands())
            throw;
    }
}

QString HeldRowsSuffix(Database& db, const QString& table)
{
    checkHeld(db, table);
    return db.engine() == Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE OF %1").arg(table) : QString();
}

int lockRows(Database& db, const QString& table, const QString& where, const QVariantList& params)
{
    checkHeld(db, table);
    const QString rows = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, where);
    const QString sql = db.engine() == Engine::PostgreSQL
                            ? QStringLiteral("SELECT COUNT(*) FROM (%1 FOR UPDATE) held").arg(rows)
                            : QStringLiteral("SELECT COUNT(*) FROM (%1) held").arg(rows);
    return db.scalar(sql, params).toInt();
}

} // namespace kovira
