#include "ledger/TranTypes.h"

#include "core/MasterLists.h"
#include "platform/db/Database.h"

#include <QSqlRecord>

namespace kovira {

QStringList TranTypeNames(Database& db, const QString& module, TranTypeSide side)
{
    QStringList names;
    const QString sides = side == TranTypeSide::Credit ? QStringLiteral(" AND COALESCE(DBCR, '') <> 'DB'") : QString();
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT Name FROM CoTypMas WHERE WhichModual = ?%1 ORDER BY Name").arg(sides), {module}))
        names << r.value(0).toString().trimmed();
    return names;
}

QString ChooseTranTypeText(const QString& module, bool typesExist)
{
    const QString where = MasterListPath(MasterList::TranTypes);
    if (!typesExist)
        return QStringLiteral("Choose the transaction type. No type of the module %1 is set yet: set them in %2.")
            .arg(module, where);
    return QStringLiteral("Choose the transaction type. The types of the module %1 are set in %2.").arg(module, where);
}

} // namespace kovira
