#pragma once
// Slows down the guessing of passwords: after a few failed tries for a user
// name, the next try is refused until a waiting time has passed, and the time
// doubles with every further failure. The count belongs to the running
// program and to the name (without regard to case and trailing blanks, as the
// login finds the user); a successful login clears it.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

namespace kovira {

class LoginThrottle {
public:
    using Clock = std::function<QDateTime()>;

    // Failed tries that cost no waiting.
    static constexpr int FreeTries = 3;
    // The longest wait, in seconds.
    static constexpr int MaxWaitSeconds = 300;

    explicit LoginThrottle(Clock clock = {});
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Seconds before a try of this name is accepted; 0 when it may be tried now.
    int secondsToWait(const QString& userName) const;
    void recordFailure(const QString& userName);
    void recordSuccess(const QString& userName);

private:
    struct Entry {
        int failures = 0;
        QDateTime lockedUntil;
    };
    QDateTime now() const;
    Clock m_clock;
    QHash<QString, Entry> m_entries;
};

} // namespace kovira
