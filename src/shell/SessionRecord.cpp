#include "shell/SessionRecord.h"

#include <QTime>

namespace kovira {

namespace {

QTime toSeconds(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

qint64 shellRecordLogin(Database& db, const QString& userName, const QDateTime& now)
{
    return db.insert(QStringLiteral("INSERT INTO ProcessMonitor (UserName, loginDate, logintime) VALUES (?, ?, ?)"),
                     {userName, now.date(), toSeconds(now.time())}, QStringLiteral("Rno"));
}

void shellRecordLogout(Database& db, qint64 sessionRow, const QDateTime& now)
{
    db.exec(QStringLiteral("UPDATE ProcessMonitor SET logOutDate = ?, logoutTime = ? WHERE Rno = ?"),
            {now.date(), toSeconds(now.time()), sessionRow});
}

} // namespace kovira
