// The marks that let a desk find out whether a commit whose answer was lost
// stands (see Database::LostCommit): written with each transaction that
// changes rows, looked for once the connection is back.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QUuid>

namespace kovira {

namespace {

const QString kMarkTable = QStringLiteral("CommandMark");

// How long a mark that no later commit of its connection removed is kept
// (its desk stopped before its next commit).
constexpr int kMarkKeptDays = 7;

QString numberText(qint64 entryNo)
{
    return entryNo > 0 ? QStringLiteral(" as No %1").arg(entryNo) : QString();
}

} // namespace

TableDef commandMarkTable()
{
    Column token = textCol(QStringLiteral("Token"), 40);
    token.notNull = true;
    return {kMarkTable,
            {token, textCol(QStringLiteral("Desk"), 100), textCol(QStringLiteral("UserName"), 50),
             dateTimeCol(QStringLiteral("MarkedAt")), bigIntCol(QStringLiteral("EntryNo"))},
            {QStringLiteral("Token")},
            {}};
}

QString Database::savedBeforeLossText(const LostCommit& told)
{
    if (told.diskFailed)
        return QStringLiteral("The entry was saved%1: the database holds it, although the disk reported an error as "
                              "it was being saved.")
            .arg(numberText(told.entryNo));
    // An entry no series numbers is named by its amount.
    if (told.entryNo <= 0 && told.amount != 0)
        return QStringLiteral("The entry of %1 was saved before the connection was lost.")
            .arg(QString::number(told.amount, 'f', 2));
    return QStringLiteral("The entry was saved%1 before the connection was lost.").arg(numberText(told.entryNo));
}

QString Database::notSavedAfterLossText(const LostCommit& told)
{
    if (told.outcome == LostCommit::Outcome::NotSaved)
        return told.diskFailed ? QStringLiteral("The database shows that nothing of the entry was saved when the disk "
                                                "failed; the entry is kept on screen: save it again.")
                               : QStringLiteral("The server shows that nothing of the entry was saved before the "
                                                "connection was lost; the entry is kept on screen: save it again.");
    return diskFailedAtCommitWords();
}

QString Database::diskFailedAtCommitWords()
{
    return QStringLiteral("The disk failed as the entry was being saved, so it is not yet known whether the entry was "
                          "saved. The entry is kept on screen; do not save it again: the next command finds out from "
                          "the database, once its disk works again.");
}

QString Database::lostAtCommitWords()
{
    return QStringLiteral("The connection to the database server was lost as the entry was being saved, before the "
                          "server's answer came, so it is not yet known whether the entry was saved. The entry is "
                          "kept on screen; do not save it again: the next command finds out from the server.");
}

QString Database::lostWords(bool reached) const
{
    const QString start = reached ? QStringLiteral("The connection to the database server was lost")
                                  : QStringLiteral("The database server cannot be reached");
    if (m_lostCommit && m_lostCommit->told.outcome == LostCommit::Outcome::Unknown)
        return start + QStringLiteral(", so it is not yet known whether the last entry was saved before the "
                                      "connection was lost. The entry is kept on screen; do not save it again: the "
                                      "next command finds out, once the server can be reached.");
    if (m_commandSaves > 0)
        return start + QStringLiteral(" after the entry was saved%1: it stays saved, and the rest of the command "
                                      "stopped.")
                           .arg(numberText(m_commandSavedNo));
    if (m_commandWrites || m_commandDepth == 0)
        return start
               + QStringLiteral(", so the command stopped and nothing of it was saved; the entry is kept on screen.");
    // A browse, or a save still at its reads: nothing was sent that could
    // change the books.
    return start + QStringLiteral(", so the command stopped before it changed anything; what the screen holds is kept.");
}

DbUnavailable::Why Database::lostWhy() const
{
    if (m_lostCommit && m_lostCommit->told.outcome == LostCommit::Outcome::Unknown)
        return DbUnavailable::Why::SaveUnknown;
    return m_commandSaves > 0 ? DbUnavailable::Why::LostAfterSave : DbUnavailable::Why::ConnectionLost;
}

void Database::noteEntryNumber(qint64 number, double amount)
{
    if (m_depth > 0 && m_mark.entryNo == 0 && number > 0) {
        m_mark.entryNo = number;
        m_mark.amount = amount;
    }
}

void Database::noteEntryAmount(double amount)
{
    if (m_depth > 0 && m_mark.entryNo == 0 && m_mark.amount == 0)
        m_mark.amount = amount;
}

void Database::commandStarts(const QString& user, const QString& screen)
{
    if (m_commandDepth++ == 0) {
        m_commandSaves = 0;
        m_commandSavedNo = 0;
        m_commandWrites = false;
        m_mark.screen = screen;
    }
    m_mark.user = user;
}

void Database::commandEnds()
{
    if (m_commandDepth > 0 && --m_commandDepth == 0) {
        m_commandSaves = 0;
        m_commandSavedNo = 0;
        m_commandWrites = false;
    }
}

bool Database::writeCommandMark()
{
    if (!m_mark.known) {
        m_mark.present = tableExists(kMarkTable);
        m_mark.known = true;
    }
    if (!m_mark.present)
        return false;
    // A transaction that changed nothing needs no mark: whatever became of
    // it, nothing of it was saved.
    if (m_settings.engine == Engine::SQLite && rowsChangedSoFar() == m_mark.changesAtBegin)
        return false;
    if (m_deskName.isEmpty())
        m_deskName = QStringLiteral("Desk-") + QUuid::createUuid().toString(QUuid::Id128);
    const QVariantList values = {transactionId(), m_deskName.left(100), m_mark.user.left(50), m_mark.entryNo};
    if (m_settings.engine == Engine::PostgreSQL) {
        // Sent ahead of the COMMIT, in its round trip. The server writes the
        // mark only when the transaction changed rows (it has an id then).
        const QString insert = QStringLiteral(
            "INSERT INTO CommandMark (Token, Desk, UserName, MarkedAt, EntryNo) "
            "SELECT ?, ?, ?, LOCALTIMESTAMP, ? WHERE txid_current_if_assigned() IS NOT NULL");
        execAhead(insert, values);
        if (!m_sentAhead.empty() && m_sentAhead.back().sql == insert)
            m_sentAhead.back().mark = true;
        // The last mark answered, and those left too long, by a transaction
        // that changed rows; a mark another desk is removing at this moment
        // is left to it rather than waited for.
        execAhead(QStringLiteral("DELETE FROM CommandMark WHERE Token IN (SELECT Token FROM CommandMark WHERE "
                                 "(Token = ? OR MarkedAt < LOCALTIMESTAMP - INTERVAL '%1 days') "
                                 "AND txid_current_if_assigned() IS NOT NULL FOR UPDATE SKIP LOCKED)")
                      .arg(kMarkKeptDays),
                  {m_mark.answered});
    } else {
        exec(QStringLiteral("INSERT INTO CommandMark (Token, Desk, UserName, MarkedAt, EntryNo) "
                            "VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?)"),
             values);
        exec(QStringLiteral("DELETE FROM CommandMark WHERE Token = ? OR MarkedAt < datetime('now', '-%1 days')")
                 .arg(kMarkKeptDays),
             {m_mark.answered});
        m_mark.inserted = true;
    }
    return true;
}

void Database::lookForLostMark()
{
    PendingCommit& pending = *m_lostCommit;
    try {
        if (m_settings.engine == Engine::PostgreSQL && pending.backendPid > 0) {
            // The server's session of the lost connection may still be at
            // its COMMIT (waiting for the disk, or for a standby): it is
            // ended and waited for, so that the mark is read as that session
            // left it and nothing of it can land later.
            const QString still =
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND application_name = ?");
            const QVariantList session = {pending.backendPid, pending.backendName};
            if (scalar(still, session).toInt() > 0) {
                try {
                    exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE pid = ? AND application_name = ?"),
                         session);
                } catch (const DbUnavailable&) {
                    throw;
                } catch (const DbError&) {
                    // Not this desk's to end: it is waited for.
                }
                const QDeadlineTimer wait(std::max(m_settings.lockWaitMs, 1000));
                while (scalar(still, session).toInt() > 0) {
                    if (wait.hasExpired())
                        return;
                    QThread::msleep(20);
                }
            }
        }
        const bool found =
            !scalar(QStringLiteral("SELECT Token FROM CommandMark WHERE Token = ?"), {pending.token}).isNull();
        // The embedded database: a commit that the disk failed, or that a
        // program killed inside it left, may lie in the log past what the
        // database counts while another desk holds it open; it is written
        // over before the entry is told not saved.
        const bool mayLieInTheLog =
            m_settings.engine == Engine::SQLite && (pending.told.diskFailed || pending.told.fromEarlierRun);
        if (!found && mayLieInTheLog && !settleFailedCommit())
            return;
        pending.told.outcome = found ? LostCommit::Outcome::Saved : LostCommit::Outcome::NotSaved;
        // Known now: the desk no longer waits for it.
        keepWait(nullptr);
        // A mark found is one answered now: the next commit removes it.
        if (found)
            m_mark.answered = pending.token;
    } catch (const DbError&) {
        // The server went again, or could not be asked: still not known.
    }
}

bool Database::settleFailedCommit()
{
    // The log's frames of the failed commit may be on the disk past the
    // frames the database counts, where an open after a crash would find
    // them. A commit of its own is written from the same place: once it is
    // on the disk, they are gone for good and the entry was not saved.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    try {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        exec(QStringLiteral("INSERT INTO CommandMark (Token, Desk, UserName, MarkedAt, EntryNo) "
                            "VALUES (?, '', '', CURRENT_TIMESTAMP, 0)"),
             {token});
        exec(QStringLiteral("DELETE FROM CommandMark WHERE Token = ?"), {token});
        exec(QStringLiteral("COMMIT"));
        return true;
    } catch (const DbError&) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        return false;
    }
}

void Database::findOutLostCommit()
{
    if (!m_lostCommit || m_lostCommit->told.outcome != LostCommit::Outcome::Unknown || m_findingOut)
        return;
    if (m_lost && (m_depth > 0 || !reopen()))
        return;
    m_findingOut = true;
    lookForLostMark();
    m_findingOut = false;
}

std::optional<Database::LostCommit> Database::takeLostCommit()
{
    if (!m_lostCommit)
        return std::nullopt;
    const LostCommit told = m_lostCommit->told;
    if (told.outcome != LostCommit::Outcome::Unknown)
        m_lostCommit.reset();
    return told;
}

} // namespace kovira
