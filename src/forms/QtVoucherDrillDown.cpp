#include "forms/QtVoucherDrillDown.h"

#include "core/StringHelpers.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "forms/QtMasterForm.h"
#include "forms/QtScreenHost.h"
#include "platform/db/Database.h"

#include <QSqlRecord>
#include <QWidget>

namespace kovira {

void VoucherScreens::add(const QString& rptMod, VoucherScreen screen)
{
    m_screens.insert(UpperKeyLetters(rptMod.trimmed()), std::move(screen));
}

const VoucherScreen* VoucherScreens::find(const QString& rptMod) const
{
    auto it = m_screens.constFind(UpperKeyLetters(rptMod.trimmed()));
    return it == m_screens.constEnd() ? nullptr : &it.value();
}

VoucherScreens& voucherScreens()
{
    static VoucherScreens screens;
    return screens;
}

static DayBookFactory& dayBookFactory()
{
    static DayBookFactory factory;
    return factory;
}

void setDayBookScreen(DayBookFactory factory)
{
    dayBookFactory() = std::move(factory);
}

QWidget* openDayBook(Session& session, QWidget* opener, const QDate& date)
{
    if (!date.isValid() || !dayBookFactory())
        return nullptr;
    QWidget* screen = dayBookFactory()(session, nullptr, date);
    if (screen)
        openScreenToRead(opener, screen->objectName(), [screen] { return screen; });
    return screen;
}

QString unknownVoucherMessage()
{
    return QStringLiteral("Un-known Transaction ID for DIRECT MODIFICATION");
}

std::optional<VoucherRow> readVoucherRow(Session& session, qint64 rno)
{
    const QList<QSqlRecord> rows = session.db().records(
        QStringLiteral("SELECT Rno, RptMod, Rec_SrNo, Rec_No FROM TranMast WHERE Rno = ?"), {rno});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = rows.first();
    VoucherRow row;
    row.rno = r.value(0).toLongLong();
    row.rptMod = UpperKeyLetters(r.value(1).toString().trimmed());
    row.recSrNo = r.value(2).isNull() ? 0 : r.value(2).toDouble();
    row.recNo = r.value(3).isNull() ? 0 : r.value(3).toDouble();
    return row;
}

double voucherKeyValue(const VoucherRow& row, VoucherKey key)
{
    switch (key) {
    case VoucherKey::Rno: return double(row.rno);
    case VoucherKey::RecSrNo: return row.recSrNo;
    case VoucherKey::RecNo: return row.recNo;
    }
    return 0;
}

static void unknownVoucher(Session& session)
{
    Notice(session, QStringLiteral("Message"), unknownVoucherMessage());
}

QWidget* openVoucher(Session& session, QWidget* opener, const VoucherRow& row, const QSet<QString>& handled)
{
    const VoucherScreen* target = voucherScreens().find(row.rptMod);
    if (row.rptMod.isEmpty() || !target || (!handled.isEmpty() && !handled.contains(row.rptMod))) {
        unknownVoucher(session);
        return nullptr;
    }
    const bool held = mayOpenScreen(opener, target->screen, false);
    QWidget* screen = target->open(session, nullptr, voucherKeyValue(row, target->key));
    if (!screen)
        return nullptr;
    // The posted row is shown for viewing; changing it needs the right to
    // unlock records, and a user whose rights do not reach the screen's menu
    // item only reads it. A screen that has no such view opens only for a
    // user whose rights reach its item.
    auto* form = qobject_cast<QtMasterForm*>(screen);
    if (!form && !held) {
        delete screen;
        mayOpenScreen(opener, target->screen);
        return nullptr;
    }
    if (form) {
        form->setPostedRowView(true);
        if (!held)
            form->setReadOnlyView(target->screen);
    }
    return openScreenToRead(opener, target->screen, [screen] { return screen; });
}

QWidget* openVoucher(Session& session, QWidget* opener, qint64 rno, const QSet<QString>& handled)
{
    if (rno == 0)
        return nullptr;
    const std::optional<VoucherRow> row = readVoucherRow(session, rno);
    if (!row) {
        unknownVoucher(session);
        return nullptr;
    }
    return openVoucher(session, opener, *row, handled);
}

} // namespace kovira
