#include "platform/db/StoredDate.h"

#include "platform/db/Database.h"

namespace kovira {

bool isEmptyDateMarker(const QDate& date)
{
    return date == QDate(1899, 12, 30) || date == QDate(1900, 1, 1) || date == QDate(1901, 1, 1)
        || date == QDate(1947, 1, 1);
}

QDate storedDate(const QVariant& value)
{
    const QDate d = toDate(value);
    if (!d.isValid() || isEmptyDateMarker(d))
        return {};
    return d;
}

QString storedDateText(const QVariant& value)
{
    const QDate d = storedDate(value);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant dateParam(const QDate& date)
{
    if (!date.isValid() || isEmptyDateMarker(date))
        return QVariant(QMetaType(QMetaType::QDate));
    return date;
}

} // namespace kovira
