#include "platform/db/RowLocks.h"

#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <QSet>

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

} // namespace

TableDef societyLockTable()
{
    Column name = textCol(QStringLiteral("Name"), 100);
    name.notNull = true;
    return {kLockTable, {name}, {QStringLiteral("Name")}, {}};
}

void holdSocietyLock(Database& db, const QString& name, bool shared)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    if (db.transactionDepth() == 0)
        throw DbError(QStringLiteral("A lock is held for a writer only inside its transaction"), QString());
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
    if (db.engine() != Engine::PostgreSQL || db.tableExists(kLockTable))
        return;
    try {
        Transaction t(db);
        db.exec(createTableSql(db.engine(), societyLockTable()));
        t.commit();
    } catch (const DbError&) {
        // Another desk made it first.
        if (!db.tableExists(kLockTable))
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
