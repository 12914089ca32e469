#include "platform/db/SqliteFileLocks.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kovira {

#if defined(__linux__) && defined(F_OFD_SETLK)

namespace {

using CloseCall = int (*)(int);
using FcntlCall = int (*)(int, int, ...);

CloseCall g_close = nullptr;
FcntlCall g_fcntl = nullptr;
std::atomic<bool> g_held{false};

// One open file description per locked file of the process, and the
// descriptors of SQLite's that lock through it.
struct Anchor {
    int fd = -1;
    int users = 0;
};
using FileKey = std::pair<dev_t, ino_t>;

std::mutex g_mutex;
std::map<FileKey, Anchor> g_anchors;
std::unordered_map<int, FileKey> g_lockers;

// The description through which `fd`'s locks are taken: the file's anchor,
// made from `fd` when the file has none yet. -1 with errno set on failure.
int anchorFor(int fd)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    const auto known = g_lockers.find(fd);
    if (known != g_lockers.end())
        return g_anchors[known->second].fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    const FileKey key{st.st_dev, st.st_ino};
    Anchor& anchor = g_anchors[key];
    if (anchor.fd < 0) {
        // A duplicate shares `fd`'s description, and keeps it open when
        // SQLite closes `fd` while another of its descriptors of the file
        // is open.
        anchor.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
        if (anchor.fd < 0) {
            const int e = errno;
            g_anchors.erase(key);
            errno = e;
            return -1;
        }
    }
    ++anchor.users;
    g_lockers.emplace(fd, key);
    return anchor.fd;
}

int descriptionLockCommand(int cmd)
{
    switch (cmd) {
    case F_GETLK:
        return F_OFD_GETLK;
    case F_SETLK:
        return F_OFD_SETLK;
    case F_SETLKW:
        return F_OFD_SETLKW;
    default:
        return cmd;
    }
}

int lockingFcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    int rc;
    if (cmd == F_GETLK || cmd == F_SETLK || cmd == F_SETLKW) {
        struct flock* lock = va_arg(args, struct flock*);
        va_end(args);
        const int anchor = anchorFor(fd);
        if (anchor < 0)
            return -1;
        struct flock request = *lock;
        request.l_pid = 0; // required of description locks
        rc = g_fcntl(anchor, descriptionLockCommand(cmd), &request);
        if (rc == 0 && cmd == F_GETLK)
            *lock = request;
        return rc;
    }
    switch (cmd) {
    case F_GETFD:
    case F_GETFL:
        rc = g_fcntl(fd, cmd);
        break;
    case F_SETFD:
    case F_SETFL:
    case F_DUPFD:
    case F_DUPFD_CLOEXEC:
        rc = g_fcntl(fd, cmd, va_arg(args, int));
        break;
    default:
        rc = g_fcntl(fd, cmd, va_arg(args, void*));
        break;
    }
    va_end(args);
    return rc;
}

int lockingClose(int fd)
{
    int release = -1;
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        const auto known = g_lockers.find(fd);
        if (known != g_lockers.end()) {
            const auto anchor = g_anchors.find(known->second);
            // SQLite closes its last descriptor of a file only when the
            // process holds no lock on it: the anchor goes with it.
            if (anchor != g_anchors.end() && --anchor->second.users == 0) {
                release = anchor->second.fd;
                g_anchors.erase(anchor);
            }
            g_lockers.erase(known);
        }
    }
    const int rc = g_close(fd);
    if (release >= 0)
        ::close(release);
    return rc;
}

bool install()
{
    sqlite3_initialize();
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall || !vfs->xGetSystemCall)
        return false;
    // Refuse early where the kernel lacks description locks.
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool supported = ::fcntl(fd, F_OFD_GETLK, &probe) == 0;
    ::close(fd);
    if (!supported)
        return false;
    g_close = reinterpret_cast<CloseCall>(vfs->xGetSystemCall(vfs, "close"));
    g_fcntl = reinterpret_cast<FcntlCall>(vfs->xGetSystemCall(vfs, "fcntl"));
    if (!g_close || !g_fcntl)
        return false;
    // Every unix VFS of SQLite shares one table of system calls.
    if (vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&lockingFcntl)) != SQLITE_OK)
        return false;
    if (vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&lockingClose)) != SQLITE_OK) {
        vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(g_fcntl));
        return false;
    }
    return true;
}

} // namespace

bool holdSqliteLocksAcrossCloses()
{
    static std::once_flag once;
    std::call_once(once, [] { g_held = install(); });
    return g_held;
}

bool sqliteLocksHeldAcrossCloses()
{
    return g_held;
}

#else

// Elsewhere a lock belongs to the handle that took it (Windows) or the
// system has no description locks: SQLite's locking stays as it is.
bool holdSqliteLocksAcrossCloses()
{
    return false;
}

bool sqliteLocksHeldAcrossCloses()
{
    return false;
}

#endif

} // namespace kovira
