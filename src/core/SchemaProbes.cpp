#include "core/SchemaProbes.h"

#include "platform/db/Database.h"

#include <QSqlQuery>

namespace kovira {

bool ColumnExists(Database& db, const QString& table, const QString& column)
{
    return db.columnExists(table, column);
}

bool ObjectExists(Database& db, const QString& name)
{
    return db.tableExists(name) || db.viewExists(name) || db.indexExists(name);
}

void CloseRecordset(QSqlQuery& query) noexcept
{
    query.finish();
    query.clear();
}

} // namespace kovira
