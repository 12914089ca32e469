#include "platform/files/OwnFiles.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace kovira {

namespace {

using Identity = std::pair<quint64, quint64>;  // device, inode

// The file a path leads to, where the system tells it.
std::optional<Identity> identityOf(const QString& path)
{
#if defined(Q_OS_UNIX)
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return Identity{quint64(st.st_dev), quint64(st.st_ino)};
#else
    Q_UNUSED(path);
#endif
    return std::nullopt;
}

// The folder's path with every symbolic link and ".." resolved as the
// system resolves them; empty when the folder does not exist.
QString canonicalFolder(const QString& folder)
{
#if defined(Q_OS_UNIX)
    char resolved[PATH_MAX];
    if (::realpath(QFile::encodeName(folder).constData(), resolved))
        return QFile::decodeName(resolved);
    return QString();
#else
    return QFileInfo(folder).canonicalFilePath();
#endif
}

// The canonical path of the file `path` names, whether or not it exists:
// symbolic links followed (a dangling one to where it points), its folder
// resolved, in lower case so that names differing in case compare equal.
QString canonicalName(const QString& path)
{
    const QString p = fileLinkedTo(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : p.left(slash);
    const QString name = p.mid(slash + 1);
    QString resolved = canonicalFolder(folder);
    if (resolved.isEmpty())
        resolved = QDir::cleanPath(folder);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QDir::cleanPath(resolved + QLatin1Char('/') + name).toLower();
    return (resolved.endsWith(QLatin1Char('/')) ? resolved + name : resolved + QLatin1Char('/') + name).toLower();
}

// A file held is known by what its path leads to when a path is asked
// about, never by the file it led to once: a settings file written anew takes
// its name as another file, and the system gives the number of the one it
// replaced to the next file made, anywhere on the disk.
struct Held {
    QString path;
    QString what;
    QString canonical;  // when it was held
};

std::mutex g_mutex;
std::map<int, Held> g_held;
int g_nextId = 1;

} // namespace

OwnFiles::OwnFiles(const QList<File>& files)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    for (const File& f : files) {
        if (f.path.trimmed().isEmpty())
            continue;
        const QString path = QDir::cleanPath(QDir::isAbsolutePath(f.path) ? f.path : QDir::current().filePath(f.path));
        const int id = g_nextId++;
        g_held[id] = Held{path, f.what, canonicalName(path)};
        m_ids << id;
    }
}

OwnFiles::~OwnFiles()
{
    release();
}

OwnFiles::OwnFiles(OwnFiles&& other) noexcept : m_ids(std::move(other.m_ids))
{
    other.m_ids.clear();
}

OwnFiles& OwnFiles::operator=(OwnFiles&& other) noexcept
{
    if (this != &other) {
        release();
        m_ids = std::move(other.m_ids);
        other.m_ids.clear();
    }
    return *this;
}

void OwnFiles::release()
{
    if (m_ids.isEmpty())
        return;
    std::lock_guard<std::mutex> hold(g_mutex);
    for (int id : m_ids)
        g_held.erase(id);
    m_ids.clear();
}

QList<OwnFiles::File> OwnFiles::databaseFiles(const QString& databaseFile)
{
    const QString name = QFileInfo(databaseFile).fileName();
    return {
        {databaseFile, QStringLiteral("the society's database")},
        {databaseFile + QStringLiteral("-wal"), QStringLiteral("the write-ahead log of the society's database %1").arg(name)},
        {databaseFile + QStringLiteral("-shm"),
         QStringLiteral("the shared-memory file of the society's database %1").arg(name)},
        {databaseFile + QStringLiteral("-journal"), QStringLiteral("the journal of the society's database %1").arg(name)},
    };
}

QString fileLinkedTo(const QString& path)
{
    QString p = QDir::isAbsolutePath(path) ? path : QDir::current().filePath(path);
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo link(p);
        if (!link.isSymLink())
            break;
        const QString target = link.symLinkTarget();
        if (target.isEmpty())
            break;
        p = target;
    }
    return p;
}

QString ownFileRefusal(const QString& path)
{
    if (path.trimmed().isEmpty())
        return QString();
    const QString shown = QDir::toNativeSeparators(path);
    const std::optional<Identity> identity = identityOf(path);
    const QString canonical = canonicalName(path);
    std::lock_guard<std::mutex> hold(g_mutex);
    for (const auto& [id, held] : g_held) {
        const std::optional<Identity> now = identityOf(held.path);
        const bool same = (identity && now && *identity == *now) || canonical == held.canonical
                          || canonical == canonicalName(held.path);
        if (!same)
            continue;
        const QString heldShown = QDir::toNativeSeparators(held.path);
        if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == held.path)
            return QStringLiteral("%1 is %2: the program does not write over it. Choose another name or folder.")
                .arg(shown, held.what);
        return QStringLiteral("%1 leads to %2, %3: the program does not write over it. Choose another name or "
                              "folder.")
            .arg(shown, heldShown, held.what);
    }
    return QString();
}

void refuseOwnFile(const QString& path)
{
    const QString why = ownFileRefusal(path);
    if (!why.isEmpty())
        throw KoviraError(why);
}

} // namespace kovira
