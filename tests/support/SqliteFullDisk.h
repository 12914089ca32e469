#pragma once
// A full disk for the embedded database's own writes: while the object
// lives, SQLite's writes to a file newly opened whose name ends as given go
// no further than a number of bytes, past which the disk is full
// (SQLITE_FULL, as SQLite answers when the system says ENOSPC). Files opened
// before, and every other file, are written as ever.

#include <QString>

struct sqlite3_vfs;

namespace kovira::test {

class SqliteFullDisk {
public:
    SqliteFullDisk(const QString& nameEnd, long long room);
    ~SqliteFullDisk();
    SqliteFullDisk(const SqliteFullDisk&) = delete;
    SqliteFullDisk& operator=(const SqliteFullDisk&) = delete;

private:
    sqlite3_vfs* m_vfs = nullptr;
};

} // namespace kovira::test
