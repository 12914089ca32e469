#include "platform/db/SqliteTempSpace.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace kovira {

// A bound and the space the files opened under it hold now.
struct SqliteTempBound {
    qint64 limit = 0;
    std::atomic<qint64> used{0};
    std::atomic<bool> passed{false};
};

namespace {

using Bound = SqliteTempBound;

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

// A method of a temporary file that the system's file serves as it is.
template <auto Method, typename... Args>
int toSystemFile(sqlite3_file* f, Args... args)
{
    sqlite3_file* s = systemOf(f);
    return (s->pMethods->*Method)(s, args...);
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

// The first version of a file's methods: no shared memory (a temporary file
// has none) and no mapping into memory, so that every byte goes by a write.
const sqlite3_io_methods g_tempMethods = {
    1,
    &tempClose,
    &toSystemFile<&sqlite3_io_methods::xRead>,
    &tempWrite,
    &tempTruncate,
    &toSystemFile<&sqlite3_io_methods::xSync>,
    &toSystemFile<&sqlite3_io_methods::xFileSize>,
    &toSystemFile<&sqlite3_io_methods::xLock>,
    &toSystemFile<&sqlite3_io_methods::xUnlock>,
    &toSystemFile<&sqlite3_io_methods::xCheckReservedLock>,
    &tempFileControl,
    &toSystemFile<&sqlite3_io_methods::xSectorSize>,
    &toSystemFile<&sqlite3_io_methods::xDeviceCharacteristics>,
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

// A call on the layer that the system's layer answers as it is.
template <auto Method, typename Result, typename... Args>
Result toSystem(sqlite3_vfs*, Args... args)
{
    return (g_system->*Method)(g_system, args...);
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
    g_layer.xDelete = &toSystem<&sqlite3_vfs::xDelete>;
    g_layer.xAccess = &toSystem<&sqlite3_vfs::xAccess>;
    g_layer.xFullPathname = &toSystem<&sqlite3_vfs::xFullPathname>;
    g_layer.xDlOpen = &toSystem<&sqlite3_vfs::xDlOpen>;
    g_layer.xDlError = &toSystem<&sqlite3_vfs::xDlError>;
    g_layer.xDlSym = &toSystem<&sqlite3_vfs::xDlSym>;
    g_layer.xDlClose = &toSystem<&sqlite3_vfs::xDlClose>;
    g_layer.xRandomness = &toSystem<&sqlite3_vfs::xRandomness>;
    g_layer.xSleep = &toSystem<&sqlite3_vfs::xSleep>;
    g_layer.xCurrentTime = &toSystem<&sqlite3_vfs::xCurrentTime>;
    g_layer.xCurrentTimeInt64 = &toSystem<&sqlite3_vfs::xCurrentTimeInt64>;
    // What the system's layer leaves out, this one does too.
    if (g_system->xGetLastError)
        g_layer.xGetLastError = &toSystem<&sqlite3_vfs::xGetLastError>;
    if (g_system->xSetSystemCall)
        g_layer.xSetSystemCall = &toSystem<&sqlite3_vfs::xSetSystemCall>;
    if (g_system->xGetSystemCall)
        g_layer.xGetSystemCall = &toSystem<&sqlite3_vfs::xGetSystemCall>;
    if (g_system->xNextSystemCall)
        g_layer.xNextSystemCall = &toSystem<&sqlite3_vfs::xNextSystemCall>;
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
