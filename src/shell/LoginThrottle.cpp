#include "shell/LoginThrottle.h"

#include "core/StringHelpers.h"
#include "platform/db/Database.h"

#include <QTimeZone>
#include <algorithm>

namespace kovira {

namespace {

// The wait after this many failures: none for the free tries, then 2, 4, 8
// ... seconds up to the longest wait.
int waitSecondsAfter(int failures)
{
    if (failures <= LoginThrottle::FreeTries)
        return 0;
    const int extra = std::min(failures - LoginThrottle::FreeTries - 1, 16);
    return std::min(LoginThrottle::MaxWaitSeconds, 2 << extra);
}

int secondsUntil(const QVariant& waitUntil, const QDateTime& now)
{
    if (waitUntil.isNull())
        return 0;
    const qint64 ms = waitUntil.toLongLong() - now.toMSecsSinceEpoch();
    return ms > 0 ? int((ms + 999) / 1000) : 0;
}

} // namespace

LoginThrottle::LoginThrottle(Clock clock) : m_clock(std::move(clock)) {}

QDateTime LoginThrottle::now(Database& db) const
{
    if (m_clock)
        return m_clock();
    const QVariant ms = db.scalar(
        db.engine() == Engine::SQLite
            ? QStringLiteral("SELECT CAST(ROUND((julianday('now') - 2440587.5) * 86400000.0) AS INTEGER)")
            : QStringLiteral("SELECT CAST(ROUND(EXTRACT(EPOCH FROM clock_timestamp()) * 1000) AS BIGINT)"));
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), QTimeZone::utc());
}

int LoginThrottle::secondsToWait(Database& db, const QString& userName) const
{
    const QVariant waitUntil =
        db.scalar(QStringLiteral("SELECT LoginWaitUntil FROM UserMaster WHERE Name = ?"), {TrimTrailingBlanks(userName)});
    return secondsUntil(waitUntil, now(db));
}

int LoginThrottle::beginTry(Database& db, const QString& userName)
{
    Transaction t(db);
    // Counting first takes the row's lock: another desk trying the same name
    // waits here until this try is counted, and then sees its wait.
    if (db.exec(QStringLiteral("UPDATE UserMaster SET LoginFailures = COALESCE(LoginFailures, 0) + 1 WHERE Name = ?"),
                {TrimTrailingBlanks(userName)})
        == 0)
        return 0;  // no such user: nothing to guess, nothing counted
    QSqlQuery q = db.query(QStringLiteral("SELECT LoginFailures, LoginWaitUntil FROM UserMaster WHERE Name = ?"),
                           {TrimTrailingBlanks(userName)});
    if (!q.next())
        return 0;
    const int failures = q.value(0).toInt();
    const QDateTime at = now(db);
    const int wait = secondsUntil(q.value(1), at);
    if (wait > 0)
        return wait;  // rolled back: a refused try is not counted
    const int nextWait = waitSecondsAfter(failures);
    if (nextWait > 0)
        db.exec(QStringLiteral("UPDATE UserMaster SET LoginWaitUntil = ? WHERE Name = ?"),
                {at.addSecs(nextWait).toMSecsSinceEpoch(), TrimTrailingBlanks(userName)});
    t.commit();
    return 0;
}

void LoginThrottle::recordSuccess(Database& db, const QString& userName)
{
    db.exec(QStringLiteral("UPDATE UserMaster SET LoginFailures = 0, LoginWaitUntil = NULL WHERE Name = ?"),
            {TrimTrailingBlanks(userName)});
}

} // namespace kovira
