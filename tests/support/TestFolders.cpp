#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace kovira::test {

namespace {

// Beside each process's folder NAME lies NAME.lock, held by that process for
// as long as it runs: it is taken before the folder is made and given up after
// the folder is removed, so a folder whose lock can be taken is a leftover.
QString lockPath(const QString& folder)
{
    return folder + QStringLiteral(".lock");
}

void pointTemporaryPathAt(const QString& folder)
{
#ifdef Q_OS_WIN
    qputenv("TMP", QDir::toNativeSeparators(folder).toLocal8Bit());
    qputenv("TEMP", QDir::toNativeSeparators(folder).toLocal8Bit());
#else
    qputenv("TMPDIR", QFile::encodeName(folder));
#endif
}

} // namespace

void ProcessTempFolder::removeLeftovers(const QString& root)
{
    const QDir dir(root);
    for (const QFileInfo& lock : dir.entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        QLockFile owner(lock.filePath());
        owner.setStaleLockTime(0);  // stale only when its process is gone
        if (!owner.tryLock(0))
            continue;
        QDir(dir.filePath(lock.completeBaseName())).removeRecursively();
        owner.unlock();
    }
}

ProcessTempFolder::ProcessTempFolder()
{
    const QString root = QDir(QDir::tempPath()).filePath(QStringLiteral("kovira-tests"));
    QDir().mkpath(root);
    removeLeftovers(root);

    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QCoreApplication::applicationName())
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    m_path = QDir(root).filePath(name);
    m_lock = std::make_unique<QLockFile>(lockPath(m_path));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0) || !QDir().mkpath(m_path))
        qFatal("cannot make the temporary folder %s", qPrintable(m_path));
    pointTemporaryPathAt(m_path);
}

ProcessTempFolder::~ProcessTempFolder()
{
    QDir(m_path).removeRecursively();
    m_lock->unlock();
}

QString fixturePath(const QString& name)
{
    return QStringLiteral(KOVIRA_FIXTURES "/") + name;
}

} // namespace kovira::test
