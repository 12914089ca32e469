#include "shell/Reminders.h"

#include "platform/Errors.h"
#include "platform/db/Database.h"

namespace kovira {

namespace {

QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// Dates are kept to the second, in one text form on SQLite, so that stored
// values and bounds compare alike.
QVariant dateTimeParam(const QDateTime& value)
{
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QDateTime));
    QDateTime v = value;
    v.setTime(QTime(v.time().hour(), v.time().minute(), v.time().second()));
    return v;
}

void checkLength(const QString& text, int width, const QString& what)
{
    if (text.size() > width)
        throw KoviraError(QStringLiteral("The reminder's %1 is longer than %2 characters.").arg(what).arg(width));
}

} // namespace

qint64 addReminder(Database& db, const Reminder& r)
{
    checkLength(r.RemTime, 10, QStringLiteral("time"));
    checkLength(r.RemDetail, 150, QStringLiteral("text"));
    checkLength(r.EntBy, 50, QStringLiteral("author"));
    return db.insert(QStringLiteral("INSERT INTO Pending (RemDate, RemTime, RemDetail, EntDate, EntBy) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {dateTimeParam(r.RemDate), r.RemTime, r.RemDetail, dateTimeParam(r.EntDate), r.EntBy},
                     QStringLiteral("Nos"));
}

QList<Reminder> remindersAround(Database& db, const QDate& today)
{
    // Tomorrow counts whole: a reminder of tomorrow at 10:00 is tomorrow's.
    const QDateTime from = today.addDays(-1).startOfDay();
    const QDateTime until = today.addDays(2).startOfDay();
    QList<Reminder> list;
    for (const QSqlRecord& rec :
         db.records(QStringLiteral("SELECT Nos, RemDate, RemTime, RemDetail, EntDate, EntBy FROM Pending "
                                   "WHERE RemDate >= ? AND RemDate < ? ORDER BY RemDate, Nos"),
                    {dateTimeParam(from), dateTimeParam(until)})) {
        Reminder r;
        r.Nos = rec.value(0).toLongLong();
        r.RemDate = toDateTime(rec.value(1));
        r.RemTime = rec.value(2).toString();
        r.RemDetail = rec.value(3).toString();
        r.EntDate = toDateTime(rec.value(4));
        r.EntBy = rec.value(5).toString();
        list.append(r);
    }
    return list;
}

} // namespace kovira
