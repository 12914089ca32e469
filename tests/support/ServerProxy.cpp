#include "support/ServerProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kovira::test {

namespace {

int connectTo(const QString& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const bool ok = fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    freeaddrinfo(found);
    if (!ok && fd >= 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Copies both ways until either end closes or is shut down.
void copyBothWays(int a, int b)
{
    char buffer[16384];
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, 200) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t w = ::write(fds[1 - i].fd, buffer + sent, size_t(n - sent));
                if (w <= 0)
                    return;
                sent += w;
            }
        }
    }
}

// An end that closes closes the other: each side sees what the other saw.
void relay(int a, int b)
{
    copyBothWays(a, b);
    shutdown(a, SHUT_RDWR);
    shutdown(b, SHUT_RDWR);
}

} // namespace

ServerProxy::ServerProxy(const QString& host, int port) : m_host(host), m_serverPort(port)
{
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_listen, 16);
    socklen_t size = sizeof address;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
}

ServerProxy::~ServerProxy()
{
    m_stop = true;
    m_acceptor.join();
    cut(false);
    ::close(m_listen);
}

void ServerProxy::acceptLoop()
{
    pollfd fd{m_listen, POLLIN, 0};
    while (!m_stop) {
        if (poll(&fd, 1, 100) <= 0)
            continue;
        const int client = accept(m_listen, nullptr, nullptr);
        if (client < 0)
            continue;
        const int server = m_away ? -1 : connectTo(m_host, m_serverPort);
        if (server < 0) {
            // Away: the connection is closed as soon as it is made.
            ::close(client);
            continue;
        }
        auto pair = std::make_unique<Pair>();
        pair->client = client;
        pair->server = server;
        pair->relay = std::thread(relay, client, server);
        std::lock_guard<std::mutex> guard(m_lock);
        m_pairs.push_back(std::move(pair));
    }
}

void ServerProxy::cut(bool away)
{
    m_away = away;
    std::vector<std::unique_ptr<Pair>> pairs;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        pairs.swap(m_pairs);
    }
    for (auto& p : pairs) {
        shutdown(p->client, SHUT_RDWR);
        shutdown(p->server, SHUT_RDWR);
        p->relay.join();
        ::close(p->client);
        ::close(p->server);
    }
}

} // namespace kovira::test
