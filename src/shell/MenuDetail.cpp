#include "shell/MenuDetail.h"

#include "platform/db/Database.h"
#include "core/MenuRights.h"

namespace kovira {

QString readHiddenMenuList(Database& db)
{
    const QList<QSqlRecord> rows = db.records(QStringLiteral("SELECT Name FROM MenuDetail"));
    if (rows.isEmpty())
        return QString();
    return rows.first().value(0).toString();
}

void saveHiddenMenuList(Database& db, const QStringList& keys)
{
    QString list = joinRightsList(keys);
    if (list.isNull())
        list = QStringLiteral("");  // an empty list is stored as empty text, not NULL
    Transaction t(db);
    db.exec(QStringLiteral("DELETE FROM MenuDetail"));
    db.exec(QStringLiteral("INSERT INTO MenuDetail (Name) VALUES (?)"), {list});
    t.commit();
}

} // namespace kovira
