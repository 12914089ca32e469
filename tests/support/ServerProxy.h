#pragma once
// A TCP relay in front of the PostgreSQL test server, on a local port of its
// own: the connections made through it are the test's to cut, as a restart
// of the server or a broken network cuts them, and while the relay is away
// it takes none (the server cannot be reached); when it is back it relays
// again.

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

private:
    struct Pair {
        int client = -1;
        int server = -1;
        std::thread relay;
    };
    void acceptLoop();

    QString m_host;
    int m_serverPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_away{false};
    std::mutex m_lock;
    std::vector<std::unique_ptr<Pair>> m_pairs;
    std::thread m_acceptor;
};

} // namespace kovira::test
