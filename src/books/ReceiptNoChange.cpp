#include "books/ReceiptNoChange.h"

#include "platform/Errors.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "platform/db/Database.h"

namespace kovira {

namespace {

const QString kVoucher = QStringLiteral("Rec_No = ? AND TranDate >= ? AND TranDate <= ? AND RptMod IN ('NEWL', 'RCPT')");

qint64 legs(Session& session, double no)
{
    return session.db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE ") + kVoucher,
                {no, session.FinYearStart, session.FinYearEnd})
        .toLongLong();
}

void refuse(Session& session, const QString& text)
{
    Notice(session, QStringLiteral("Error"), text, MessageIcon::Critical);
}

} // namespace

QString OldReceiptRefusal(Session& session, double oldNo)
{
    if (oldNo <= 0 || legs(session, oldNo) == 0)
        return QStringLiteral("Invalid Receipt No");
    return {};
}

QString NewReceiptRefusal(Session& session, double newNo)
{
    if (newNo <= 0)
        return QStringLiteral("Give the new receipt number: a whole number above 0.");
    if (NumberSeries::inUse(session.db(), receiptSeries(session), qint64(newNo)))
        return QStringLiteral("Receipt with this no already exist, please give some another");
    return {};
}

int ChangeReceiptNo(Session& session, double oldNo, double newNo)
{
    Database& db = session.db();
    QString oldRefusal, newRefusal;
    {
        Transaction t(db);
        // Both checks again under the transaction that moves the legs.
        oldRefusal = OldReceiptRefusal(session, oldNo);
        newRefusal = NewReceiptRefusal(session, newNo);
        if (oldRefusal.isEmpty() && newRefusal.isEmpty()) {
            const int moved = db.exec(QStringLiteral("UPDATE TranMast SET Rec_No = ? WHERE ") + kVoucher,
                                      {newNo, oldNo, session.FinYearStart, session.FinYearEnd});
            noteLedgerRows(db, kVoucher, {newNo, session.FinYearStart, session.FinYearEnd});
            t.commit();
            return moved;
        }
    }
    if (!oldRefusal.isEmpty())
        refuse(session, oldRefusal);
    if (!newRefusal.isEmpty())
        refuse(session, newRefusal);
    throw Refused(oldRefusal.isEmpty() ? newRefusal : oldRefusal);
}

} // namespace kovira
