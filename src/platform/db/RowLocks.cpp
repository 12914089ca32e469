#include "platform/db/RowLocks.h"

#include <QRegularExpression>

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

} // namespace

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
