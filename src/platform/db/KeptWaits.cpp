// What the desk waits to learn of a save, kept in its own file across the
// program's end (see Database::keepWaitsIn): a program closed, or killed,
// while a COMMIT's outcome is not known asks the database for its mark at
// the next start instead of forgetting it, and the desk's name in the marks
// is its own, kept in the same file.

#include "platform/db/Database.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace kovira {

namespace {

// The file's lines are "key=value": values hold no line break.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QHash<QString, QString> readKeys(const QString& file)
{
    QHash<QString, QString> keys;
    QFile f(file);
    if (!f.exists())
        return keys;
    if (!f.open(QIODevice::ReadOnly))
        throw KoviraError(QStringLiteral("The desk's file %1 cannot be read: %2.")
                              .arg(QDir::toNativeSeparators(file), f.errorString()));
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('[')))
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

} // namespace

QString Database::databaseNamed() const
{
    if (m_settings.engine == Engine::SQLite)
        return QStringLiteral("sqlite:") + QFileInfo(m_settings.sqliteFile).absoluteFilePath();
    return QStringLiteral("postgresql:%1:%2/%3/%4")
        .arg(m_settings.host)
        .arg(m_settings.port)
        .arg(m_settings.database, m_ownSchema);
}

Database::PendingCommit Database::pendingNow() const
{
    PendingCommit pending;
    pending.told.entryNo = m_mark.entryNo;
    pending.told.amount = m_mark.amount;
    pending.told.screen = m_mark.screen;
    pending.token = m_transactionId;
    pending.marked = true;
    pending.backendPid = m_backendPid;
    pending.backendName = m_backendName;
    return pending;
}

void Database::keepWaitsIn(const QString& file)
{
    const QHash<QString, QString> keys = readKeys(file);
    m_waitFile = file;
    m_deskName = keys.value(QStringLiteral("Desk"));
    const bool named = !m_deskName.isEmpty();
    if (!named)
        m_deskName = QStringLiteral("Desk-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString token = keys.value(QStringLiteral("Token"));
    if (!token.isEmpty() && keys.value(QStringLiteral("Database")) == databaseNamed() && !m_lostCommit) {
        PendingCommit pending;
        pending.token = token;
        pending.marked = true;
        pending.told.entryNo = keys.value(QStringLiteral("EntryNo")).toLongLong();
        pending.told.amount = keys.value(QStringLiteral("Amount")).toDouble();
        pending.told.screen = keys.value(QStringLiteral("Screen"));
        pending.told.diskFailed = keys.value(QStringLiteral("DiskFailed")) == QLatin1String("1");
        pending.told.fromEarlierRun = true;
        pending.backendPid = keys.value(QStringLiteral("BackendPid")).toInt();
        pending.backendName = keys.value(QStringLiteral("BackendName"));
        m_lostCommit = pending;
        m_waitKept = true;
    } else if (!token.isEmpty()) {
        // Another database's: kept for it, while this one waits for none.
        for (const QString& key : {QStringLiteral("Database"), QStringLiteral("Token"), QStringLiteral("Screen"),
                                   QStringLiteral("EntryNo"), QStringLiteral("Amount"), QStringLiteral("DiskFailed"),
                                   QStringLiteral("BackendPid"), QStringLiteral("BackendName")})
            m_otherWait << key + QLatin1Char('=') + oneLine(keys.value(key));
    }
    if (!named)
        keepWait(m_lostCommit ? &*m_lostCommit : nullptr);
}

void Database::keepWait(const PendingCommit* waiting)
{
    if (m_waitFile.isEmpty() || (!waiting && !m_waitKept && m_otherWait.isEmpty()))
        return;
    QStringList lines = {QStringLiteral("[Desk]"), QStringLiteral("Desk=") + oneLine(m_deskName)};
    if (waiting) {
        lines << QStringLiteral("[Waiting]") << QStringLiteral("Database=") + oneLine(databaseNamed())
              << QStringLiteral("Token=") + oneLine(waiting->token)
              << QStringLiteral("Screen=") + oneLine(waiting->told.screen)
              << QStringLiteral("EntryNo=%1").arg(waiting->told.entryNo)
              << QStringLiteral("Amount=%1").arg(QString::number(waiting->told.amount, 'f', 2))
              << QStringLiteral("DiskFailed=%1").arg(waiting->told.diskFailed ? 1 : 0)
              << QStringLiteral("BackendPid=%1").arg(waiting->backendPid)
              << QStringLiteral("BackendName=") + oneLine(waiting->backendName);
        m_otherWait.clear();
    } else if (!m_otherWait.isEmpty()) {
        lines << QStringLiteral("[Waiting]") << m_otherWait;
    }
    try {
        writeWholeFile(m_waitFile, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                       QStringLiteral("The desk's file"), WholeFile::Whose::Program);
        m_waitKept = waiting != nullptr;
    } catch (const KoviraError&) {
        // The save goes on as it stands: what the desk could not keep it
        // still knows while the program runs.
    }
}

} // namespace kovira
