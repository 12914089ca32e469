#pragma once
// Slows down the guessing of passwords: after a few failed tries of a user's
// password, the next try is refused until a waiting time has passed, and the
// time doubles with every further failure. The count and the end of the wait
// are kept on the user's row (UserMaster.LoginFailures, LoginWaitUntil), so
// that restarting the program clears nothing and every desk sees the same
// wait; a successful login clears them.
//
// A try is counted before the password is checked, in one short transaction
// on the user's row: desks trying one name at once wait for each other there,
// so no more than the free tries ever run before the wait begins. A name that
// is no user has no password to guess, and nothing is counted for it.
//
// A login waits no longer than a moment for another desk's write: while a
// long one holds the database (an interest run, an import), the desk counts
// its tries itself, with the same waits, and writes them to the user's row
// with its next try that can be written; a success with nothing to clear
// writes nothing.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace kovira {

class Database;

class LoginThrottle {
public:
    using Clock = std::function<QDateTime()>;

    // Failed tries that cost no waiting.
    static constexpr int FreeTries = 3;
    // The longest wait, in seconds.
    static constexpr int MaxWaitSeconds = 300;

    // Without a clock the waits are measured by the database's clock, which
    // all desks share.
    explicit LoginThrottle(Clock clock = {});
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Seconds before a try of this user's password is accepted; 0 when it may
    // be tried now.
    int secondsToWait(Database& db, const QString& userName) const;

    // Starts a try of the user's password: when the user must still wait,
    // gives the seconds and counts nothing; otherwise gives 0 and counts the
    // try as failed until recordSuccess() clears the count.
    int beginTry(Database& db, const QString& userName);

    // The password was right: the count and the wait are cleared.
    void recordSuccess(Database& db, const QString& userName);

private:
    QDateTime now(Database& db) const;
    Clock m_clock;

    // Of a name, what this desk counted while another desk's write held the
    // database, not on the user's row yet.
    struct Carried {
        int failures = 0;
        qint64 waitUntil = 0;  // ms since the epoch, 0 for none
        bool cleared = false;  // a success cleared the row's count and wait
    };
    QHash<QString, Carried> m_carried;
};

} // namespace kovira
