#include "ledger/ReceiptLookups.h"

#include "core/Dialogs.h"
#include "ledger/ReceiptPolicy.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"

namespace kovira {

qint64 NextReceiptNo(Session& session)
{
    if (OnlineReceiptPrintEnabled(session) != QLatin1String("Y"))
        return 0;
    return NumberSeries::propose(session.db(), receiptSeries(session));
}

QString GetDefaultChequeBank(Session& session)
{
    const QVariant head = session.db().scalar(
        QStringLiteral("SELECT t.Dr_Ac FROM TranMast t INNER JOIN Acc_Mast a ON a.Name = t.Dr_Ac "
                       "WHERE t.Chq_No IS NOT NULL AND t.Chq_No <> '' "
                       "AND (t.TranType IS NULL OR t.TranType <> '**') AND a.AType = 'BANK' "
                       "ORDER BY CASE WHEN t.TranDate IS NULL THEN 0 ELSE 1 END DESC, t.TranDate DESC, t.Rno DESC "
                       "LIMIT 1"));
    return head.isNull() ? QString() : head.toString();
}

QString GetAccountAgent(Session& session, const QString& AcNo, const QString& MType)
{
    if (MType != AccountKind::PIPG && MType != AccountKind::PIMA)
        return QString();
    return accountAgent(session.db(), MType, AcNo);
}

PictureRead ReadAccountPicture(Session& session, const QString& AcNo, const QString& MType, int side,
                               QImage* picture)
{
    if (picture)
        *picture = QImage();
    const QString column = side == 2 ? QStringLiteral("Side2") : QStringLiteral("Side1");
    QSqlQuery q = session.db().query(
        QStringLiteral("SELECT %1 FROM PhotoMas WHERE AcNo = ? AND M_Type = ?").arg(column), {AcNo, MType});
    if (!q.next())
        return PictureRead::NoRow;
    const QByteArray bytes = q.value(0).toByteArray();
    if (q.value(0).isNull() || bytes.isEmpty())
        return PictureRead::EmptySide;
    QImage image;
    if (!image.loadFromData(bytes))
        return PictureRead::Unreadable;
    if (picture)
        *picture = image;
    return PictureRead::Loaded;
}

bool ExtractMemberPhoto(Session& session, const QString& AcNo, const QString& MType, QImage* picture)
{
    const PictureRead read = ReadAccountPicture(session, AcNo, MType, 1, picture);
    if (read == PictureRead::Unreadable) {
        Notice(session, QString(), QStringLiteral("Some error has been occure at the time of load picture"),
               MessageIcon::None);
    }
    return read == PictureRead::Loaded;
}

} // namespace kovira
