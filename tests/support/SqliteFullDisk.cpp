#include "support/SqliteFullDisk.h"

#include <sqlite3.h>

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kovira::test {

namespace {

sqlite3_vfs* g_real = nullptr;
QByteArray g_nameEnd;
sqlite3_int64 g_room = 0;
// The syncs still to fail, when the disk fails its syncs rather than fills.
int g_failingSyncs = 0;
std::function<void()> g_atNextSync;

// A file of the shim: the real file's handle follows it.
struct ShimFile {
    sqlite3_file base;
    bool limited;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }

int shimClose(sqlite3_file* f)
{
    sqlite3_file* real = shim(f)->real();
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 at)
{
    return shim(f)->real()->pMethods->xRead(shim(f)->real(), buf, amt, at);
}
int shimWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 at)
{
    if (shim(f)->limited && g_room >= 0 && at + amt > g_room) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    return shim(f)->real()->pMethods->xWrite(shim(f)->real(), buf, amt, at);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return shim(f)->real()->pMethods->xTruncate(shim(f)->real(), size); }
int shimSync(sqlite3_file* f, int flags)
{
    if (shim(f)->limited && g_atNextSync)
        std::exchange(g_atNextSync, {})();
    if (shim(f)->limited && g_failingSyncs > 0) {
        --g_failingSyncs;
        errno = EIO;
        return SQLITE_IOERR_FSYNC;
    }
    return shim(f)->real()->pMethods->xSync(shim(f)->real(), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return shim(f)->real()->pMethods->xFileSize(shim(f)->real(), size);
}
int shimLock(sqlite3_file* f, int level) { return shim(f)->real()->pMethods->xLock(shim(f)->real(), level); }
int shimUnlock(sqlite3_file* f, int level) { return shim(f)->real()->pMethods->xUnlock(shim(f)->real(), level); }
int shimReserved(sqlite3_file* f, int* out)
{
    return shim(f)->real()->pMethods->xCheckReservedLock(shim(f)->real(), out);
}
int shimControl(sqlite3_file* f, int op, void* arg)
{
    return shim(f)->real()->pMethods->xFileControl(shim(f)->real(), op, arg);
}
int shimSectorSize(sqlite3_file* f) { return shim(f)->real()->pMethods->xSectorSize(shim(f)->real()); }
int shimCharacteristics(sqlite3_file* f)
{
    return shim(f)->real()->pMethods->xDeviceCharacteristics(shim(f)->real());
}

// The log's index in shared memory and the mapped reads, as the real file
// has them (the embedded database's log needs them).
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return shim(f)->real()->pMethods->xShmMap(shim(f)->real(), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return shim(f)->real()->pMethods->xShmLock(shim(f)->real(), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { shim(f)->real()->pMethods->xShmBarrier(shim(f)->real()); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return shim(f)->real()->pMethods->xShmUnmap(shim(f)->real(), deleteFlag);
}
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out)
{
    // No mapped reads: every read goes through xRead.
    *out = nullptr;
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p)
{
    return p ? shim(f)->real()->pMethods->xUnfetch(shim(f)->real(), at, p) : SQLITE_OK;
}

const sqlite3_io_methods kShimMethods = {
    3,          shimClose,    shimRead,   shimWrite,     shimTruncate,  shimSync,          shimFileSize,
    shimLock,   shimUnlock,   shimReserved, shimControl, shimSectorSize, shimCharacteristics,
    shimShmMap, shimShmLock,  shimShmBarrier, shimShmUnmap, shimFetch,  shimUnfetch};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    ShimFile* s = shim(f);
    s->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, s->real(), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    s->limited = name && QByteArray(name).endsWith(g_nameEnd);
    s->base.pMethods = &kShimMethods;
    return SQLITE_OK;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int shimFullPath(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* shimDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void shimDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* name))(void) { return g_real->xDlSym(g_real, h, name); }
void shimDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int shimCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int shimLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }

} // namespace

SqliteFullDisk::SqliteFullDisk(const QString& nameEnd, FailingSyncs syncs) : SqliteFullDisk(nameEnd, -1)
{
    g_failingSyncs = syncs.count;
}

SqliteFullDisk::SqliteFullDisk(const QString& nameEnd, long long room)
{
    g_real = sqlite3_vfs_find(nullptr);
    g_nameEnd = nameEnd.toUtf8();
    g_room = room;
    g_failingSyncs = 0;
    static sqlite3_vfs vfs;
    std::memset(&vfs, 0, sizeof vfs);
    vfs.iVersion = 1;
    vfs.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    vfs.mxPathname = g_real->mxPathname;
    vfs.zName = "kovira-full-disk";
    vfs.xOpen = shimOpen;
    vfs.xDelete = shimDelete;
    vfs.xAccess = shimAccess;
    vfs.xFullPathname = shimFullPath;
    vfs.xDlOpen = shimDlOpen;
    vfs.xDlError = shimDlError;
    vfs.xDlSym = shimDlSym;
    vfs.xDlClose = shimDlClose;
    vfs.xRandomness = shimRandomness;
    vfs.xSleep = shimSleep;
    vfs.xCurrentTime = shimCurrentTime;
    vfs.xGetLastError = shimLastError;
    m_vfs = &vfs;
    sqlite3_vfs_register(m_vfs, 1);
}

void SqliteFullDisk::atNextSync(std::function<void()> then)
{
    g_atNextSync = std::move(then);
}

void SqliteFullDisk::failSyncs(int count)
{
    g_failingSyncs = count;
}

SqliteFullDisk::~SqliteFullDisk()
{
    g_failingSyncs = 0;
    g_atNextSync = {};
    sqlite3_vfs_unregister(m_vfs);
    sqlite3_vfs_register(g_real, 1);
}

} // namespace kovira::test
