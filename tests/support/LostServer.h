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

// Whether the words ask the clerk to give the command again (the entry was
// not saved), as after a lost connection the desk says.
bool asksToSaveAgain(const QString& words);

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

    // For each way the answer to the command's COMMIT goes astray (lost on
    // its way back, the server then reachable at once; lost, and the server
    // away a while; the connection cut just after it): runs `prepare`, then
    // `command` under the guard, and then what the words ask of the clerk:
    // the next command once the server is back, the command again where
    // they say it was not saved. The words never say that nothing was
    // saved, nor blame another desk; `rows` grows by `saves` once; and the
    // kept totals agree with a recount of the ledger. The words of each
    // way are given to `told`, when given, for checks of the caller's own.
    void meetEachLostAnswer(const std::function<void()>& prepare, const std::function<void()>& command,
                            const std::function<qint64(Database&)>& rows, qint64 saves,
                            const std::function<void(const QString& way, const QStringList& words)>& told = {});

private:
    TestSession& m_ts;
    std::optional<ServerProxy> m_proxy;
    std::unique_ptr<Database> m_direct;
};

} // namespace kovira::test
