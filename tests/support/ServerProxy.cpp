#include "support/ServerProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QHash>

#include <utility>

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

bool writeAll(int fd, const char* data, qsizetype size)
{
    for (qsizetype sent = 0; sent < size;) {
        const ssize_t w = ::write(fd, data + sent, size_t(size - sent));
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}

quint32 bigEndian(const QByteArray& bytes, qsizetype at)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The text that ends at the next NUL from `at`, moving `at` past it.
QByteArray cString(const QByteArray& body, qsizetype& at)
{
    const qsizetype end = body.indexOf('\0', at);
    const QByteArray text = body.mid(at, end < 0 ? -1 : end - at);
    at = end < 0 ? body.size() : end + 1;
    return text;
}

bool isCommit(QByteArray text)
{
    text = text.trimmed();
    if (text.endsWith(';'))
        text.chop(1);
    return text.trimmed().compare("COMMIT", Qt::CaseInsensitive) == 0;
}

// The client's messages, as the protocol frames them: the start-up ones
// without a type, then a type and a length. Each simple query and each Sync
// ends in one ReadyForQuery of the server: the groups are counted so that
// the server's answer to the one that carries a COMMIT is known.
struct ClientStream {
    QByteArray pending;
    bool startup = true;
    qint64 groups = 0;
    QHash<QByteArray, bool> commitStatements;  // prepared statements, by name: whether each is a COMMIT
    bool commitInGroup = false;
    qint64 commitGroup = 0;  // the last group found to carry a COMMIT
};

struct ServerStream {
    QByteArray pending;
    qint64 ready = 0;  // ReadyForQuery messages seen
};

} // namespace

void ServerProxy::relay(int client, int server)
{
    ClientStream fromClient;
    ServerStream fromServer;
    AtCommit action = AtCommit::Relay;
    qint64 target = 0;  // the group whose answer the action waits for
    char buffer[16384];
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    // What the messages read let through, written at once: a write for
    // each message would wait on the other end's acknowledgement.
    QByteArray toServer, toClient;
    const auto flush = [&] {
        const bool ok = writeAll(server, toServer.constData(), toServer.size())
                        && writeAll(client, toClient.constData(), toClient.size());
        toServer.clear();
        toClient.clear();
        return ok;
    };
    // False once the connection is to be cut.
    const auto clientMessages = [&]() -> bool {
        for (;;) {
            QByteArray& p = fromClient.pending;
            if (fromClient.startup) {
                if (p.size() < 8 || p.size() < qsizetype(bigEndian(p, 0)))
                    return true;
                const qsizetype length = bigEndian(p, 0);
                const quint32 code = bigEndian(p, 4);
                // A request for an encrypted connection is answered "no"
                // here, so that what follows can be read.
                if (code == 80877103u || code == 80877104u) {
                    p.remove(0, length);
                    toClient.append('N');
                    continue;
                }
                toServer.append(p.constData(), length);
                p.remove(0, length);
                // The server ends the start-up with a ReadyForQuery of its own.
                fromClient.startup = false;
                fromClient.groups = 1;
                continue;
            }
            if (p.size() < 5 || p.size() < 1 + qsizetype(bigEndian(p, 1)))
                return true;
            const qsizetype total = 1 + qsizetype(bigEndian(p, 1));
            const char type = p[0];
            const QByteArray body = p.mid(5, total - 5);
            qsizetype at = 0;
            const qint64 before = fromClient.commitGroup;
            if (type == 'Q') {
                ++fromClient.groups;
                if (isCommit(cString(body, at)))
                    fromClient.commitGroup = fromClient.groups;
            } else if (type == 'P') {
                const QByteArray name = cString(body, at);
                fromClient.commitStatements.insert(name, isCommit(cString(body, at)));
            } else if (type == 'B') {
                cString(body, at);
                if (fromClient.commitStatements.value(cString(body, at)))
                    fromClient.commitInGroup = true;
            } else if (type == 'S') {
                ++fromClient.groups;
                if (std::exchange(fromClient.commitInGroup, false))
                    fromClient.commitGroup = fromClient.groups;
            }
            if (fromClient.commitGroup != before && target == 0) {
                action = claimCommit();
                if (action != AtCommit::Relay)
                    target = fromClient.commitGroup;
            }
            toServer.append(p.constData(), total);
            p.remove(0, total);
        }
    };
    // False once the connection is to be cut.
    const auto serverMessages = [&]() -> bool {
        for (;;) {
            QByteArray& p = fromServer.pending;
            if (p.size() < 5 || p.size() < 1 + qsizetype(bigEndian(p, 1)))
                return true;
            const qsizetype total = 1 + qsizetype(bigEndian(p, 1));
            const bool ready = p[0] == 'Z';
            // The answer to the group that carries the COMMIT: everything
            // after the ReadyForQuery of the group before it.
            const bool answer = target > 0 && fromServer.ready >= target - 1;
            if (!(answer && action == AtCommit::DropAnswer))
                toClient.append(p.constData(), total);
            p.remove(0, total);
            if (ready && ++fromServer.ready == target) {
                commitDone();
                return false;
            }
        }
    };
    for (;;) {
        if (poll(fds, 2, 200) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        bool open = true;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
                break;
            }
            if (i == 0) {
                fromClient.pending.append(buffer, n);
                open = clientMessages();
            } else {
                fromServer.pending.append(buffer, n);
                open = serverMessages();
            }
            open = flush() && open;
        }
        if (!open)
            break;
    }
    // An end that closes closes the other: each side sees what the other saw.
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
}

ServerProxy::AtCommit ServerProxy::claimCommit()
{
    return AtCommit(m_atCommit.exchange(int(AtCommit::Relay)));
}

void ServerProxy::commitDone()
{
    if (m_awayAfterCommit)
        m_away = true;
    m_commitMet = true;
}

void ServerProxy::atNextCommit(AtCommit what, bool away)
{
    m_commitMet = false;
    m_awayAfterCommit = away;
    m_atCommit = int(what);
}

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
        const int yes = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto pair = std::make_unique<Pair>();
        pair->client = client;
        pair->server = server;
        pair->relay = std::thread([this, client, server] { relay(client, server); });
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
