#pragma once
// A TCP relay in front of the PostgreSQL test server, on a local port of its
// own: the connections made through it are the test's to cut, as a restart
// of the server or a broken network cuts them, and while the relay is away
// it takes none (the server cannot be reached); when it is back it relays
// again. It can also lose the answer to one COMMIT, or cut just after it
// (atNextCommit), so that a desk meets a commit whose outcome it cannot
// know.

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kovira::test {

class ServerProxy {
public:
    ServerProxy(const QString& host, int port);
    ~ServerProxy();
    ServerProxy(const ServerProxy&) = delete;
    ServerProxy& operator=(const ServerProxy&) = delete;

    // The local port to connect to instead of the server's.
    int port() const { return m_port; }
    // Cuts every connection relayed now; with `away`, refuses new ones
    // until back() is called.
    void cut(bool away);
    void back() { m_away = false; }

    // What becomes of the next COMMIT a client sends through the relay (the
    // desk's statement "COMMIT", by the simple protocol or the extended):
    // DropAnswer passes it to the server, reads the server's answer to it
    // and drops it, then cuts that connection, as a network that fails on
    // the way back does; CutAfterAnswer passes the answer on to the client
    // and then cuts the connection. With `away`, the relay then takes no
    // connection until back(). Once done, COMMITs are relayed again.
    enum class AtCommit { Relay, DropAnswer, CutAfterAnswer };
    void atNextCommit(AtCommit what, bool away = false);
    // Whether the COMMIT given to atNextCommit has been met (and the
    // connection cut).
    bool commitMet() const { return m_commitMet; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        std::thread relay;
    };
    void acceptLoop();
    void relay(int client, int server);
    // The relay's claim on the COMMIT given to atNextCommit: what to do
    // with it (Relay when none is waiting or another connection took it).
    AtCommit claimCommit();
    void commitDone();

    QString m_host;
    int m_serverPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_away{false};
    std::atomic<int> m_atCommit{0};
    std::atomic<bool> m_awayAfterCommit{false};
    std::atomic<bool> m_commitMet{false};
    std::mutex m_lock;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    std::thread m_acceptor;
};

} // namespace kovira::test
