#pragma once
// Dated reminders, the rows of the table Pending.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kovira {

class Database;

struct Reminder {
    qint64 Nos = 0;          // filled by the database
    QDateTime RemDate;       // the reminder's date (a time of day may come with it)
    QString RemTime;         // its time, as text (at most 10 characters)
    QString RemDetail;       // what to remember (at most 150 characters)
    QDateTime EntDate;       // when it was entered
    QString EntBy;           // who entered it (at most 50 characters)
};

// Stores a reminder and returns its number. A text longer than its column
// is refused (KoviraError) and nothing is stored.
qint64 addReminder(Database& db, const Reminder& reminder);

// The reminders dated from the day before `today` to the day after it, both
// days whole, in date order.
QList<Reminder> remindersAround(Database& db, const QDate& today);

} // namespace kovira
