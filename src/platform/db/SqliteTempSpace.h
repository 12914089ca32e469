#pragma once
// SQLite writes what a statement sorts, groups, keeps apart (DISTINCT, UNION)
// or materializes to temporary files of its own once it outgrows the page
// cache, and sets no limit of its own on their size. They are opened through
// the connection's file system layer (its VFS), so the program sets its own
// layer over the system's: files pass through it unchanged, except the
// temporary files opened while a bound is set, whose space it counts.

#include <QtGlobal>

#include <memory>

namespace kovira {

struct SqliteTempBound;

// Makes the bounding layer the process's default, so that every SQLite
// connection opened afterwards uses it. Called before the process opens its
// first SQLite database (Database::open does); later calls do nothing.
// Returns false where the system's layer cannot be found (nothing changes).
bool installSqliteTempSpace();

// While it lives, the temporary files SQLite opens on this thread hold at
// most `bytes` between them at any one time: a write past that fails as a
// full disk would, which stops the statement. The space of a file comes back
// when it is closed or cut short.
class SqliteTempSpace {
public:
    explicit SqliteTempSpace(qint64 bytes);
    ~SqliteTempSpace();
    SqliteTempSpace(const SqliteTempSpace&) = delete;
    SqliteTempSpace& operator=(const SqliteTempSpace&) = delete;

    // Whether a write was refused for passing the bound.
    bool passed() const;

private:
    std::shared_ptr<SqliteTempBound> m_bound;
    std::shared_ptr<SqliteTempBound> m_outer;  // a bound set before this one on the thread
};

} // namespace kovira
