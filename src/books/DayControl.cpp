#include "books/DayControl.h"

#include "core/Notice.h"
#include "core/Session.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

namespace kovira {

bool SupervisorMay(Session& session, const QString& title)
{
    if (!session.CurrentUser.isEmpty() && session.CurrentUserIsAdmin)
        return true;
    Notice(session, title,
           session.CurrentUser.isEmpty()
               ? QStringLiteral("This is the supervisor's work: log in first.")
               : QStringLiteral("%1 has not the right to do this: it is the supervisor's (an administrator's) "
                                "work.")
                     .arg(session.CurrentUser),
           MessageIcon::Critical);
    return false;
}

int OpenDays(Database& db, const QDate& from, const QDate& upto, bool closePrevious)
{
    Transaction t(db);
    if (closePrevious)
        db.exec(QStringLiteral("DELETE FROM DateMast"));
    int opened = 0;
    for (QDate d = from; d.isValid() && upto.isValid() && d <= upto; d = d.addDays(1)) {
        if (db.exec(QStringLiteral("UPDATE DateMast SET OpenStatus = 'Y' WHERE OpenDate = ?"), {d}) == 0)
            db.exec(QStringLiteral("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')"), {d});
        ++opened;
    }
    t.commit();
    return opened;
}

bool CloseDay(Database& db, const QDate& date)
{
    if (!date.isValid())
        return false;
    Transaction t(db);
    const int changed = db.exec(QStringLiteral("UPDATE DateMast SET OpenStatus = 'N' WHERE OpenDate = ?"), {date});
    t.commit();
    return changed > 0;
}

QList<QDate> OpenDayList(Database& db)
{
    QList<QDate> days;
    QSqlQuery q = db.query(QStringLiteral("SELECT OpenDate FROM DateMast WHERE OpenStatus = 'Y' ORDER BY OpenDate"));
    while (q.next())
        days << storedDate(q.value(0));
    return days;
}

} // namespace kovira
