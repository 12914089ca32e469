#include "admin/DataRemoval.h"

#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace kovira {

namespace {

QString quotedName(const QString& table)
{
    return QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool isLedgerTable(const QString& table)
{
    return table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("HeadDayTotal"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("HeadLineTotal"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("HeadYearTotal"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("VoucherNoDay"), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList UserTables(Database& db)
{
    QStringList tables;
    QSqlQuery q = db.engine() == Engine::SQLite
                      ? db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))
                      : db.query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ")
                                     + Database::ownSchemaSql() + QStringLiteral(" AND table_type = 'BASE TABLE'"),
                                 {db.ownSchemaValue()});
    while (q.next())
        tables << q.value(0).toString();
    std::sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return tables;
}

bool MarkedForRemoval(const QString& table)
{
    for (const char* kept : {"UserMaster", "SocietySettings", "NumberSeries", "LedgerIndexAside", "dtproperties"})
        if (table.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

void RemoveTableRows(Session& session, const QStringList& tables)
{
    if (!session.CurrentUserIsAdmin)
        throw KoviraError(QStringLiteral("Only a user with the administrator mark may remove the society's data."));
    Database& db = session.db();
    // Only names the catalogue gives reach the statements.
    const QStringList known = UserTables(db);
    QStringList pending;
    for (const QString& t : tables) {
        if (!known.contains(t))
            throw KoviraError(QStringLiteral("The database has no table %1; nothing was removed.").arg(t));
        if (!pending.contains(t))
            pending << t;
    }
    Transaction all(db);
    const bool ledger = std::any_of(pending.begin(), pending.end(), isLedgerTable);
    // A table that another still refers to refuses until that one is empty:
    // it is tried again after the others, as long as a round empties one.
    while (!pending.isEmpty()) {
        QStringList refused;
        QStringList reasons;
        for (const QString& table : pending) {
            try {
                Transaction one(db);
                db.exec(QStringLiteral("DELETE FROM %1").arg(quotedName(table)));
                one.commit();
            } catch (const DbError& e) {
                refused << table;
                reasons << QStringLiteral("%1: %2").arg(table, e.description());
            }
        }
        if (refused.size() == pending.size())
            throw KoviraError(QStringLiteral("These tables could not be emptied, so nothing was removed:\n%1")
                                  .arg(reasons.join(QLatin1Char('\n'))));
        pending = refused;
    }
    if (ledger)
        noteWholeLedger(db);
    all.commit();
}

} // namespace kovira
