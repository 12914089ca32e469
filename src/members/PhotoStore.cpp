#include "members/PhotoStore.h"

#include "platform/db/Database.h"

#include <QImage>

namespace kovira {

namespace {

QString sideColumn(int side)
{
    return side == 2 ? QStringLiteral("Side2") : QStringLiteral("Side1");
}

} // namespace

void SaveSideImage(Database& db, const QString& AcNo, const QString& MType, int side, const QByteArray& bytes)
{
    const QString acNo = AcNo.trimmed();
    const QString kind = MType.trimmed();
    if (acNo.isEmpty() || kind.isEmpty())
        throw KoviraError(QStringLiteral("The picture needs an account number and its kind before it can be saved."));
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull())
        throw KoviraError(QStringLiteral("The chosen file is not a picture that can be read; nothing was saved."));
    const QString column = sideColumn(side);
    Transaction t(db);
    const int changed =
        db.exec(QStringLiteral("UPDATE PhotoMas SET %1 = ? WHERE AcNo = ? AND M_Type = ?").arg(column), {bytes, acNo, kind});
    if (changed == 0)
        db.exec(QStringLiteral("INSERT INTO PhotoMas (AcNo, M_Type, %1) VALUES (?, ?, ?)").arg(column), {acNo, kind, bytes});
    t.commit();
}

bool RemoveSideImage(Database& db, const QString& AcNo, const QString& MType, int side)
{
    return db.exec(QStringLiteral("UPDATE PhotoMas SET %1 = NULL WHERE AcNo = ? AND M_Type = ?").arg(sideColumn(side)),
                   {AcNo.trimmed(), MType.trimmed()})
           > 0;
}

} // namespace kovira
