#include "shell/LoginThrottle.h"

#include "core/StringHelpers.h"

#include <algorithm>

namespace kovira {

namespace {

// One count per user as the login finds the user: letter case and trailing
// blanks aside.
QString entryKey(const QString& userName)
{
    return TrimTrailingBlanks(userName).toLower();
}

} // namespace

LoginThrottle::LoginThrottle(Clock clock) : m_clock(std::move(clock)) {}

QDateTime LoginThrottle::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

int LoginThrottle::secondsToWait(const QString& userName) const
{
    const auto it = m_entries.constFind(entryKey(userName));
    if (it == m_entries.constEnd() || !it->lockedUntil.isValid())
        return 0;
    const qint64 ms = now().msecsTo(it->lockedUntil);
    return ms > 0 ? static_cast<int>((ms + 999) / 1000) : 0;
}

void LoginThrottle::recordFailure(const QString& userName)
{
    Entry& e = m_entries[entryKey(userName)];
    ++e.failures;
    if (e.failures > FreeTries) {
        const int extra = std::min(e.failures - FreeTries - 1, 16);
        const int wait = std::min(MaxWaitSeconds, 2 << extra);  // 2, 4, 8 ... seconds
        e.lockedUntil = now().addSecs(wait);
    }
}

void LoginThrottle::recordSuccess(const QString& userName)
{
    m_entries.remove(entryKey(userName));
}

} // namespace kovira
