#include "platform/files/WholeFile.h"

#include "platform/Errors.h"
#include "platform/files/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kovira {

namespace {

// The room a test leaves on the disk (negative: the disk's own), and the
// bytes written through WholeFile since it was set.
std::atomic<qint64> g_room{-1};
std::atomic<qint64> g_used{0};

QString noRoomText()
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

// Takes `bytes` of the room a test left; false when they do not fit.
bool takeRoom(qint64 bytes)
{
    if (g_room.load() < 0)
        return true;
    return g_used.fetch_add(bytes) + bytes <= g_room.load();
}

// The name the temporary files of a file start with; empty where a long
// name gives them a stem of their own (no leftover is told apart then).
QString temporaryStem(const QFileInfo& target)
{
    return target.fileName().size() > 200 ? QString() : target.fileName();
}

// A name beside the file that no file has yet.
QString temporaryName(const QFileInfo& target)
{
    const QString own = temporaryStem(target);
    const QString stem = own.isEmpty() ? QStringLiteral("kovira") : own;
    const QString mark = QString::number(QRandomGenerator::global()->generate() % (36u * 36 * 36 * 36 * 36 * 36), 36)
                             .rightJustified(6, QLatin1Char('0'));
    return target.absoluteDir().filePath(QStringLiteral("%1.%2.part").arg(stem, mark));
}

// Holds the temporary file for as long as it is written: a lock of its own
// open of it, which goes with the process that holds it. -1 when none.
int holdTemporary(const QString& name)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(name);
    return -1;
#endif
}

void letGo(int& held)
{
#if defined(Q_OS_UNIX)
    if (held >= 0)
        ::close(held);
#endif
    held = -1;
}

// The file's bytes on the disk; false with the system's words when not.
bool syncToDisk(QFile& file, QString* why)
{
#if defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
#endif
    return true;
}

std::filesystem::path systemPath(const QString& path)
{
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The folder's list of names on the disk, after a rename in it.
void syncFolder(const QString& folder)
{
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace

// The temporary file as a writer of bytes sees it. A write that fails is
// remembered, whatever the writer does with its answer: QPdfWriter, for
// one, goes on as if every byte had gone.
class WholeFile::Device : public QIODevice {
public:
    explicit Device(const QString& path) : m_file(path) {}

    // Made new (never a file or a link that is there already) and opened.
    bool create()
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QString fileError() const { return m_file.errorString(); }
    const QString& failure() const { return m_failure; }
    QFile& file() { return m_file; }
    qint64 end() const { return m_end; }
    void closeBoth()
    {
        QIODevice::close();
        m_file.close();
    }

    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (!m_failure.isEmpty())
            return -1;
        if (!takeRoom(len)) {
            m_failure = noRoomText();
            setErrorString(m_failure);
            return -1;
        }
        const qint64 n = m_file.write(data, len);
        if (n != len) {
            m_failure = m_file.errorString();
            setErrorString(m_failure);
            return -1;
        }
        m_end = std::max(m_end, m_file.pos());
        return n;
    }

private:
    QFile m_file;
    QString m_failure;
    qint64 m_end = 0;  // the size of what was written
};

WholeFile::WholeFile(const QString& path, const QString& what, Whose whose) : m_path(path), m_what(what)
{
    if (path.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("No file was named for %1.").arg(what.toLower()));
    if (whose == Whose::Chosen)
        refuseOwnFile(path);
    // Through a symbolic link of that name, the file it leads to is written.
    m_target = QDir::cleanPath(fileLinkedTo(path));
    const QFileInfo target(m_target);
    if (!target.absoluteDir().exists())
        throw KoviraError(QStringLiteral("The folder %1 does not exist.")
                              .arg(QDir::toNativeSeparators(target.absolutePath())));
    if (target.isDir())
        throw KoviraError(QStringLiteral("%1 is a folder: type the name of a file in it.")
                              .arg(QDir::toNativeSeparators(m_path)));
    m_existed = target.exists();
    if (m_existed && !target.isWritable())
        throw KoviraError(failureText(QStringLiteral("the file there may not be written over")));
    clearLeftovers(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = temporaryName(target);
        auto device = std::make_unique<Device>(name);
        if (device->create()) {
            m_temporary = name;
            m_device = std::move(device);
            m_held = holdTemporary(name);
            return;
        }
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            throw KoviraError(failureText(device->fileError()));
    }
    throw KoviraError(failureText(QStringLiteral("no temporary file could be made beside it")));
}

WholeFile::~WholeFile()
{
    if (!m_placed)
        remove();
    letGo(m_held);
}

QIODevice& WholeFile::device()
{
    return *m_device;
}

QString WholeFile::temporaryPath()
{
    if (m_device->isOpen())
        m_device->closeBoth();
    return m_temporary;
}

QString WholeFile::failureText(const QString& why) const
{
    return QStringLiteral("%1 %2 could not be written: %3. %4")
        .arg(m_what, QDir::toNativeSeparators(m_path), why,
             m_existed ? QStringLiteral("The file of that name that was there before is kept as it was.")
                       : QStringLiteral("No file of that name was made."));
}

void WholeFile::remove()
{
    if (m_device && m_device->isOpen())
        m_device->closeBoth();
    if (!m_temporary.isEmpty()) {
        const QFileInfo info(m_temporary);
        if (info.exists() || info.isSymLink())
            QFile::remove(m_temporary);
    }
    letGo(m_held);
}

void WholeFile::fail(const QString& why)
{
    remove();
    throw KoviraError(failureText(why));
}

void WholeFile::finish()
{
    if (m_finished)
        return;
    QString why;
    if (m_device->isOpen()) {
        if (!m_device->failure().isEmpty())
            fail(m_device->failure());
        QFile& file = m_device->file();
        if (!file.flush())
            fail(file.errorString());
        if (!syncToDisk(file, &why))
            fail(why);
        if (file.size() != m_device->end())
            fail(QStringLiteral("the disk took %1 of its %2 bytes").arg(file.size()).arg(m_device->end()));
        m_device->closeBoth();
    } else {
        // Written by its name: the writer closed it.
        QFile file(m_temporary);
        if (!QFileInfo(m_temporary).isFile() || !file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("the writer left no file"));
        if (!takeRoom(file.size()))
            fail(noRoomText());
        if (!syncToDisk(file, &why))
            fail(why);
    }
    m_finished = true;
}

void WholeFile::commit()
{
    finish();
    if (QFileInfo::exists(m_target))
        QFile::setPermissions(m_temporary, QFile::permissions(m_target));
    std::error_code ec;
    std::filesystem::rename(systemPath(m_temporary), systemPath(m_target), ec);
    if (ec)
        fail(QString::fromLocal8Bit(ec.message().c_str()));
    m_placed = true;
    letGo(m_held);
    syncFolder(QFileInfo(m_target).absolutePath());
}

void clearLeftovers(const QString& path)
{
#if defined(Q_OS_UNIX)
    const QFileInfo target(path);
    const QString stem = temporaryStem(target);
    if (stem.isEmpty())
        return;
    static const QRegularExpression mark(QStringLiteral("^\\.[0-9a-z]{6}\\.part$"));
    const QDir folder = target.absoluteDir();
    for (const QString& name :
         folder.entryList({stem + QStringLiteral(".??????.part")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(stem) || !mark.match(name.mid(stem.size())).hasMatch())
            continue;
        // Only a file no writer holds: the lock goes with the process that
        // wrote it, so a file still being written is left alone.
        const QString leftover = folder.filePath(name);
        int held = holdTemporary(leftover);
        if (held < 0)
            continue;
        struct stat st;
        if (::fstat(held, &st) == 0 && S_ISREG(st.st_mode))
            QFile::remove(leftover);
        letGo(held);
    }
#else
    Q_UNUSED(path);
#endif
}

WholeFile& WholeFiles::add(const QString& path, const QString& what, WholeFile::Whose whose)
{
    m_files.push_back(std::make_unique<WholeFile>(path, what, whose));
    return *m_files.back();
}

void WholeFiles::commit()
{
    for (const auto& f : m_files)
        f->finish();
    for (const auto& f : m_files)
        f->commit();
}

void writeWholeFile(const QString& path, const QByteArray& bytes, const QString& what, WholeFile::Whose whose)
{
    WholeFile file(path, what, whose);
    file.device().write(bytes);
    file.commit();
}

void limitRoomOnDisk(qint64 bytes)
{
    g_used = 0;
    g_room = bytes;
}

} // namespace kovira
