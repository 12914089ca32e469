#pragma once
// A desk whose connection to the PostgreSQL test server is lost between two
// commands, each way it happens: its backend ended by the server's
// administrator, the server restarted (the relay in front of it cuts every
// connection), and the server away for a while (the relay takes no
// connection until it is back). A command that meets it must save nothing,
// say so in words and keep its entry; the next command after the server is
// back saves it, once.

#include "support/ServerProxy.h"
#include "support/TestSession.h"

#include <functional>
#include <optional>

namespace kovira::test {

class LostServer {
public:
    // The session's connection is opened again through the relay. Nothing
    // happens on SQLite (active() is false).
    explicit LostServer(TestSession& ts);
    // The session goes back to a connection straight to the server, for the
    // checks at the test's end.
    ~LostServer();
    bool active() const { return m_proxy.has_value(); }

    // For each way of losing the server: runs `prepare` (the entry typed),
    // loses the server, runs `command` (under the guard, as a screen's
    // handler runs) and expects the lost words with `rows` unchanged; while
    // the server is away a second run says it cannot be reached; then, the
    // server back, `command` runs again and `rows` grows by `saves`. `rows`
    // counts on a connection of its own, straight to the server. Each way's
    // failures name it.
    void meetEachWay(const std::function<void()>& prepare, const std::function<void()>& command,
                     const std::function<qint64(Database&)>& rows, qint64 saves);

private:
    TestSession& m_ts;
    std::optional<ServerProxy> m_proxy;
    std::unique_ptr<Database> m_direct;
};

} // namespace kovira::test
