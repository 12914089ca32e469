#include "admin/Offices.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace kovira {

bool OfficeExists(Database& db, const QString& officeId)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM MMFirmms WHERE OfficeID = ?"), {officeId.trimmed()}).isNull();
}

QString OfficeReferences(Database& db, const QString& officeId)
{
    const QString id = officeId.trimmed();
    QStringList carriers;
    const int members =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM MMMember WHERE OID1 = ? OR OID2 = ?"), {id, id}).toInt();
    if (members > 0)
        carriers << QStringLiteral("%1 member(s)").arg(members);
    if (db.tableExists(QStringLiteral("MM_Vasul")) && db.columnExists(QStringLiteral("MM_Vasul"), QStringLiteral("Oid1"))) {
        const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MM_Vasul WHERE Oid1 = ?"), {id}).toInt();
        if (rows > 0)
            carriers << QStringLiteral("%1 recovery row(s)").arg(rows);
    }
    return carriers.join(QStringLiteral(" and "));
}

QList<OfficeOrderRow> OfficesInOrder(Database& db)
{
    QList<OfficeOrderRow> out;
    QSqlQuery q = db.query(QStringLiteral("SELECT OfficeID, Name, OrderID FROM MMFirmms "
                                          "ORDER BY CASE WHEN OrderID IS NULL THEN 0 ELSE 1 END, OrderID, OfficeID"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2)});
    return out;
}

bool SetOfficeOrder(Database& db, const QString& officeId, const QVariant& orderId)
{
    return db.exec(QStringLiteral("UPDATE MMFirmms SET OrderID = ? WHERE OfficeID = ?"),
                   {orderId.isNull() ? QVariant(QMetaType(QMetaType::Int)) : orderId, officeId})
           > 0;
}

} // namespace kovira
