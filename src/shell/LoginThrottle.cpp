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

int secondsUntil(qint64 waitUntil, const QDateTime& now)
{
    return waitUntil > 0 ? secondsUntil(QVariant(waitUntil), now) : 0;
}

// A name as the user's row matches it: without case or trailing blanks.
QString carriedKey(const QString& name)
{
    return name.toLower();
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
    const QString name = TrimTrailingBlanks(userName);
    const QString key = carriedKey(name);
    Carried carried = m_carried.value(key);
    const QDateTime at = now(db);
    if (const int wait = secondsUntil(carried.waitUntil, at); wait > 0)
        return wait;
    try {
        const BriefLockWait brief(db);
        Transaction t(db);
        // Counting first takes the row's lock: another desk trying the same
        // name waits here until this try is counted, and then sees its wait.
        // The tries counted at this desk meanwhile are counted with it.
        const int counted =
            carried.cleared
                ? db.exec(QStringLiteral("UPDATE UserMaster SET LoginFailures = ?, LoginWaitUntil = NULL WHERE Name = ?"),
                          {1 + carried.failures, name})
                : db.exec(QStringLiteral("UPDATE UserMaster SET LoginFailures = COALESCE(LoginFailures, 0) + ? "
                                         "WHERE Name = ?"),
                          {1 + carried.failures, name});
        if (counted == 0) {
            m_carried.remove(key);
            return 0;  // no such user: nothing to guess, nothing counted
        }
        QSqlQuery q = db.query(QStringLiteral("SELECT LoginFailures, LoginWaitUntil FROM UserMaster WHERE Name = ?"),
                               {name});
        if (!q.next())
            return 0;
        const int failures = q.value(0).toInt();
        const int wait = secondsUntil(q.value(1), at);
        if (wait > 0)
            return wait;  // rolled back: a refused try is not counted
        const int nextWait = waitSecondsAfter(failures);
        if (nextWait > 0)
            db.exec(QStringLiteral("UPDATE UserMaster SET LoginWaitUntil = ? WHERE Name = ?"),
                    {at.addSecs(nextWait).toMSecsSinceEpoch(), name});
        t.commit();
        m_carried.remove(key);
        return 0;
    } catch (const DbUnavailable& e) {
        if (e.connectionLost())
            throw;
    }
    // Another desk's write holds the database: the try is counted here, on
    // the row's count as it stands, and written with a later try.
    QSqlQuery q = db.query(QStringLiteral("SELECT LoginFailures, LoginWaitUntil FROM UserMaster WHERE Name = ?"),
                           {name});
    if (!q.next())
        return 0;
    if (!carried.cleared)
        if (const int wait = secondsUntil(q.value(1), at); wait > 0)
            return wait;
    ++carried.failures;
    const int nextWait = waitSecondsAfter((carried.cleared ? 0 : q.value(0).toInt()) + carried.failures);
    if (nextWait > 0)
        carried.waitUntil = at.addSecs(nextWait).toMSecsSinceEpoch();
    m_carried.insert(key, carried);
    return 0;
}

void LoginThrottle::recordSuccess(Database& db, const QString& userName)
{
    const QString name = TrimTrailingBlanks(userName);
    const QString key = carriedKey(name);
    // Nothing on the row to clear (its try was counted at this desk only):
    // nothing is written.
    QSqlQuery q = db.query(QStringLiteral("SELECT LoginFailures, LoginWaitUntil FROM UserMaster WHERE Name = ?"),
                           {name});
    if (q.next() && q.value(0).toInt() == 0 && q.value(1).isNull()) {
        m_carried.remove(key);
        return;
    }
    try {
        const BriefLockWait brief(db);
        db.exec(QStringLiteral("UPDATE UserMaster SET LoginFailures = 0, LoginWaitUntil = NULL WHERE Name = ?"), {name});
        m_carried.remove(key);
    } catch (const DbUnavailable& e) {
        if (e.connectionLost())
            throw;
        // Cleared on the row with this desk's next try that can be written.
        m_carried.insert(key, Carried{0, 0, true});
    }
}

} // namespace kovira
