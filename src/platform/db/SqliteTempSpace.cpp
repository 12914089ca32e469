#include "platform/db/SqliteTempSpace.h"

#include <sqlite3.h>

#include <cstddef>
#include <mutex>
#include <new>

namespace kovira {

namespace {

using Bound = SqliteTempSpace::Bound;

thread_local std::shared_ptr<Bound> t_bound;

sqlite3_vfs* g_system = nullptr;  // the layer the files go through
sqlite3_vfs g_layer{};

// A temporary file opened under a bound: the bound, the space the file
// holds, and the system's file after them.
struct TempFile {
    sqlite3_file base;
    std::shared_ptr<Bound> bound;
    sqlite3_int64 size = 0;
};

constexpr std::size_t kHeader =
    (sizeof(TempFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

TempFile* tempOf(sqlite3_file* f)
{
    return reinterpret_cast<TempFile*>(f);
}

sqlite3_file* systemOf(sqlite3_file* f)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kHeader);
}

// The space a file holds now, as the system's layer reports it.
void recount(sqlite3_file* f)
{
    TempFile* t = tempOf(f);
    sqlite3_int64 size = 0;
    sqlite3_file* s = systemOf(f);
    if (s->pMethods->xFileSize(s, &size) == SQLITE_OK) {
        t->bound->used += size - t->size;
        t->size = size;
    }
}

int tempClose(sqlite3_file* f)
{
    sqlite3_file* s = systemOf(f);
    const int rc = s->pMethods->xClose(s);
    TempFile* t = tempOf(f);
    t->bound->used -= t->size;
    t->~TempFile();
    return rc;
}

int tempRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xRead(s, buffer, amount, offset);
}

int tempWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    TempFile* t = tempOf(f);
    const sqlite3_int64 end = offset + amount;
    const sqlite3_int64 growth = end > t->size ? end - t->size : 0;
    if (growth > 0 && t->bound->used + growth > t->bound->limit) {
        t->bound->passed = true;
        return SQLITE_FULL;
    }
    sqlite3_file* s = systemOf(f);
    const int rc = s->pMethods->xWrite(s, buffer, amount, offset);
    if (rc == SQLITE_OK && growth > 0) {
        t->bound->used += growth;
        t->size = end;
    }
    return rc;
}

int tempTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    sqlite3_file* s = systemOf(f);
    const int rc = s->pMethods->xTruncate(s, size);
    if (rc == SQLITE_OK)
        recount(f);
    return rc;
}

int tempSync(sqlite3_file* f, int flags)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xSync(s, flags);
}

int tempFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xFileSize(s, size);
}

int tempLock(sqlite3_file* f, int level)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xLock(s, level);
}

int tempUnlock(sqlite3_file* f, int level)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xUnlock(s, level);
}

int tempCheckReservedLock(sqlite3_file* f, int* out)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xCheckReservedLock(s, out);
}

int tempFileControl(sqlite3_file* f, int op, void* argument)
{
    TempFile* t = tempOf(f);
    // A size asked for ahead of the writes counts as they would.
    if (op == SQLITE_FCNTL_SIZE_HINT) {
        const sqlite3_int64 wanted = *static_cast<sqlite3_int64*>(argument);
        if (wanted > t->size && t->bound->used + (wanted - t->size) > t->bound->limit) {
            t->bound->passed = true;
            return SQLITE_FULL;
        }
    }
    sqlite3_file* s = systemOf(f);
    const int rc = s->pMethods->xFileControl(s, op, argument);
    if (op == SQLITE_FCNTL_SIZE_HINT && rc == SQLITE_OK)
        recount(f);
    return rc;
}

int tempSectorSize(sqlite3_file* f)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xSectorSize(s);
}

int tempDeviceCharacteristics(sqlite3_file* f)
{
    sqlite3_file* s = systemOf(f);
    return s->pMethods->xDeviceCharacteristics(s);
}

// The first version of a file's methods: no shared memory (a temporary file
// has none) and no mapping into memory, so that every byte goes by a write.
const sqlite3_io_methods g_tempMethods = {
    1,
    &tempClose,
    &tempRead,
    &tempWrite,
    &tempTruncate,
    &tempSync,
    &tempFileSize,
    &tempLock,
    &tempUnlock,
    &tempCheckReservedLock,
    &tempFileControl,
    &tempSectorSize,
    &tempDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int layerOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    constexpr int temporary =
        SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
    if (!(flags & temporary) || !t_bound)
        return g_system->xOpen(g_system, name, f, flags, outFlags);
    sqlite3_file* s = systemOf(f);
    s->pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, s, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The system's file is closed here: SQLite sees none.
        if (s->pMethods)
            s->pMethods->xClose(s);
        f->pMethods = nullptr;
        return rc;
    }
    TempFile* t = new (f) TempFile;
    t->base.pMethods = &g_tempMethods;
    t->bound = t_bound;
    return SQLITE_OK;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    return g_system->xDelete(g_system, name, syncDir);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_system->xAccess(g_system, name, flags, out);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}

void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    return g_system->xDlOpen(g_system, name);
}

void layerDlError(sqlite3_vfs*, int size, char* out)
{
    g_system->xDlError(g_system, size, out);
}

void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_system->xDlSym(g_system, handle, symbol);
}

void layerDlClose(sqlite3_vfs*, void* handle)
{
    g_system->xDlClose(g_system, handle);
}

int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_system->xRandomness(g_system, size, out);
}

int layerSleep(sqlite3_vfs*, int microseconds)
{
    return g_system->xSleep(g_system, microseconds);
}

int layerCurrentTime(sqlite3_vfs*, double* out)
{
    return g_system->xCurrentTime(g_system, out);
}

int layerGetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_system->xGetLastError ? g_system->xGetLastError(g_system, size, out) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_system->xCurrentTimeInt64(g_system, out);
}

int layerSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return g_system->xSetSystemCall(g_system, name, call);
}

sqlite3_syscall_ptr layerGetSystemCall(sqlite3_vfs*, const char* name)
{
    return g_system->xGetSystemCall(g_system, name);
}

const char* layerNextSystemCall(sqlite3_vfs*, const char* name)
{
    return g_system->xNextSystemCall(g_system, name);
}

bool install()
{
    sqlite3_initialize();
    g_system = sqlite3_vfs_find(nullptr);
    if (!g_system || g_system->iVersion < 3)
        return false;
    g_layer.iVersion = 3;
    g_layer.szOsFile = int(kHeader) + g_system->szOsFile;
    g_layer.mxPathname = g_system->mxPathname;
    g_layer.zName = "kovira";
    g_layer.xOpen = &layerOpen;
    g_layer.xDelete = &layerDelete;
    g_layer.xAccess = &layerAccess;
    g_layer.xFullPathname = &layerFullPathname;
    g_layer.xDlOpen = &layerDlOpen;
    g_layer.xDlError = &layerDlError;
    g_layer.xDlSym = &layerDlSym;
    g_layer.xDlClose = &layerDlClose;
    g_layer.xRandomness = &layerRandomness;
    g_layer.xSleep = &layerSleep;
    g_layer.xCurrentTime = &layerCurrentTime;
    g_layer.xGetLastError = &layerGetLastError;
    g_layer.xCurrentTimeInt64 = &layerCurrentTimeInt64;
    g_layer.xSetSystemCall = g_system->xSetSystemCall ? &layerSetSystemCall : nullptr;
    g_layer.xGetSystemCall = g_system->xGetSystemCall ? &layerGetSystemCall : nullptr;
    g_layer.xNextSystemCall = g_system->xNextSystemCall ? &layerNextSystemCall : nullptr;
    return sqlite3_vfs_register(&g_layer, 1) == SQLITE_OK;
}

bool g_installed = false;

} // namespace

bool installSqliteTempSpace()
{
    static std::once_flag once;
    std::call_once(once, [] { g_installed = install(); });
    return g_installed;
}

SqliteTempSpace::SqliteTempSpace(qint64 bytes) : m_bound(std::make_shared<Bound>()), m_outer(t_bound)
{
    m_bound->limit = bytes;
    t_bound = m_bound;
}

SqliteTempSpace::~SqliteTempSpace()
{
    t_bound = m_outer;
}

bool SqliteTempSpace::passed() const
{
    return m_bound->passed;
}

} // namespace kovira
