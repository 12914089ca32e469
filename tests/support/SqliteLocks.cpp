#include "support/SqliteLocks.h"

#include <QFile>

#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kovira::test {

namespace {

// SQLite's lock bytes: the shared range of the database file (after its
// pending and reserved bytes at 1 GiB) and the -shm file's byte that each
// open connection holds shared.
constexpr off_t kSharedFirst = 0x40000000 + 2;
constexpr off_t kSharedSize = 510;
constexpr off_t kShmConnectionByte = 120 + 8;

// Asks from a child process (a process's own locks never conflict with
// themselves) whether a write lock on the bytes would be refused. Only calls
// that are safe after fork run in the child.
bool lockedByAnother(const std::string& file, off_t start, off_t length)
{
    int answer[2];
    if (pipe(answer) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        char held = 0;
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            probe.l_start = start;
            probe.l_len = length;
            if (fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
                held = 1;
        }
        (void)!write(answer[1], &held, 1);
        _exit(0);
    }
    close(answer[1]);
    char held = 0;
    if (child > 0) {
        (void)!read(answer[0], &held, 1);
        waitpid(child, nullptr, 0);
    }
    close(answer[0]);
    return held != 0;
}

} // namespace

QStringList missingSqliteLocks(const QString& databaseFile)
{
    QStringList missing;
    const std::string db = QFile::encodeName(databaseFile).toStdString();
    if (!lockedByAnother(db, kSharedFirst, kSharedSize))
        missing << QStringLiteral("the shared lock on %1").arg(databaseFile);
    if (!lockedByAnother(db + "-shm", kShmConnectionByte, 1))
        missing << QStringLiteral("the connection's lock on %1-shm").arg(databaseFile);
    return missing;
}

} // namespace kovira::test
