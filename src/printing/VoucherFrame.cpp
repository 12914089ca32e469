#include "printing/VoucherFrame.h"

#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QFontDatabase>
#include <QMetaType>
#include <cmath>

namespace kovira {

void readVoucherMargins(const Session& session, const QString& section, Voucher& voucher)
{
    const auto margin = [&](const QString& key) {
        const double v = leadingNumber(session.ReptIni.GetValue(section, key, QStringLiteral("0")));
        return static_cast<int>(std::lround(v));
    };
    voucher.topMargin = margin(QStringLiteral("TopMargin"));
    voucher.leftMargin = margin(QStringLiteral("LeftMargin"));
}

QString gujaratiFontFamily(const Session& session, const QString& wanted)
{
    const auto installed = [](const QString& family) {
        return !family.isEmpty() && QFontDatabase::hasFamily(family);
    };
    if (installed(wanted))
        return wanted;
    const QString settingsFont = session.Font1.family();
    if (installed(settingsFont))
        return settingsFont;
    return QString();
}

void useFont1(const Session& session, Voucher& voucher, const QStringList& controls)
{
    const VoucherFont font{gujaratiFontFamily(session, session.Font1.family()),
                           session.Font1.pointSizeF() > 0 ? session.Font1.pointSizeF() : 0};
    for (const QString& c : controls)
        voucher.fonts.insert(c, font);
}

void useNamedFont(const Session& session, Voucher& voucher, const QStringList& controls,
                  const QString& family, double pointSize)
{
    const VoucherFont font{gujaratiFontFamily(session, family), pointSize};
    for (const QString& c : controls)
        voucher.fonts.insert(c, font);
}

QList<QSqlRecord> latestClosing(const QList<QSqlRecord>& rows)
{
    if (rows.isEmpty())
        return rows;
    const QSqlRecord* key = &rows.first();
    for (const QSqlRecord& r : rows) {
        const QDate d = colDate(r, QStringLiteral("TranDate"));
        const QDate kd = colDate(*key, QStringLiteral("TranDate"));
        if (d > kd || (d == kd && colNumber(r, QStringLiteral("Rno")) > colNumber(*key, QStringLiteral("Rno"))))
            key = &r;
    }
    const QDate date = colDate(*key, QStringLiteral("TranDate"));
    const double recNo = colNumber(*key, QStringLiteral("Rec_No"));
    QList<QSqlRecord> result;
    for (const QSqlRecord& r : rows)
        if (colDate(r, QStringLiteral("TranDate")) == date && colNumber(r, QStringLiteral("Rec_No")) == recNo)
            result.append(r);
    return result;
}

QString colText(const QSqlRecord& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return QString();
    return valueText(v);
}

double colNumber(const QSqlRecord& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toDouble();
    default: return leadingNumber(v.toString());
    }
}

QDate colDate(const QSqlRecord& row, const QString& column)
{
    return storedDate(row.value(column));
}

} // namespace kovira
