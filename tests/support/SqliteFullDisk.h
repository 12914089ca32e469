#pragma once
// A full disk for the embedded database's own writes: while the object
// lives, SQLite's writes to a file newly opened whose name ends as given go
// no further than a number of bytes, past which the disk is full
// (SQLITE_FULL, as SQLite answers when the system says ENOSPC). Or the disk
// takes their writes and fails the next syncs of them (SQLITE_IOERR_FSYNC,
// as when the system says EIO): the log of a COMMIT written and not known to
// be on the disk. Files opened before, and every other file, are written as
// ever.

#include <QString>

#include <functional>

struct sqlite3_vfs;

namespace kovira::test {

class SqliteFullDisk {
public:
    SqliteFullDisk(const QString& nameEnd, long long room);
    struct FailingSyncs {
        int count = 1;
    };
    SqliteFullDisk(const QString& nameEnd, FailingSyncs syncs);
    // From now on the next `count` syncs of such files fail.
    void failSyncs(int count);
    // `then` runs once, at the next sync of such a file, before it (the
    // log of a COMMIT written, not yet on the disk).
    void atNextSync(std::function<void()> then);
    ~SqliteFullDisk();
    SqliteFullDisk(const SqliteFullDisk&) = delete;
    SqliteFullDisk& operator=(const SqliteFullDisk&) = delete;

private:
    sqlite3_vfs* m_vfs = nullptr;
};

} // namespace kovira::test
