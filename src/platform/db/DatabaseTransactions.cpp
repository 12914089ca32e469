// Transactions: the outermost one and its savepoints, the work that lands
// with its COMMIT, the COMMIT itself and what became of one whose answer was
// lost or that the disk failed (with the marks of CommandMarks.cpp), and the
// brief wait on other desks' locks.

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/DatabaseSaid.h"
#include "platform/db/HeldAhead.h"

#include <QUuid>

#include <algorithm>

namespace kovira {

using namespace driver;

QString Database::transactionId()
{
    if (m_depth == 0)
        return {};
    if (m_transactionId.isEmpty())
        m_transactionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return m_transactionId;
}

void Database::begin()
{
    if (m_depth == 0) {
        m_transactionId.clear();
        m_mark.entryNo = 0;
        m_mark.amount = 0;
        m_mark.inserted = false;
        exec(m_settings.engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_mark.changesAtBegin = rowsChangedSoFar();
    } else {
        exec(QStringLiteral("SAVEPOINT kv_sp%1").arg(m_depth));
    }
    ++m_depth;
}

std::any& Database::transactionState(const QString& key)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for \"%1\".").arg(key), QString());
    return m_transactionState[key];
}

void Database::beforeCommit(std::function<void()> work)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for the work to commit with."), QString());
    m_beforeCommit.push_back(std::move(work));
}

void Database::onSavepointRollback(std::function<void()> work)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("No transaction is open for the work to roll back with."), QString());
    m_onSavepointRollback.push_back(std::move(work));
}

qint64 Database::rowsChangedSoFar()
{
    sqlite3* h = m_settings.engine == Engine::SQLite ? sqliteConnection(m_db) : nullptr;
    return h ? sqlite3_total_changes64(h) : 0;
}

bool Database::commitStandsAfterAll(const DbError& failure, bool marked)
{
    const QString token = transactionId();
    if (m_settings.engine == Engine::SQLite) {
        sqlite3* h = sqliteConnection(m_db);
        if (!marked || !h)
            return false;
        // The disk failed as the log was written or synced: the commit may
        // be in the log all the same, and the next open of the database
        // would find it there. Not known, as a COMMIT whose answer the
        // server lost: the database is opened again and asked for the mark.
        const int code = int(failure.number()) & 0xff;
        if (code == SQLITE_IOERR || code == SQLITE_FULL)
            return outcomeAfterLoss(failure, token, true);
        // A COMMIT that SQLite refused leaves the transaction open, and the
        // Transaction rolls it back: nothing of it stands. One that ended
        // the transaction otherwise may have made it stand: its mark tells.
        if (!sqlite3_get_autocommit(h))
            return false;
        m_transactionGone = true;
        try {
            return !scalar(QStringLiteral("SELECT Token FROM CommandMark WHERE Token = ?"), {token}).isNull();
        } catch (const DbError&) {
            return false;
        }
    }
    const auto* lost = dynamic_cast<const DbUnavailable*>(&failure);
    if (!lost || lost->why() != DbUnavailable::Why::SaveUnknown)
        return false;
    if (!marked)
        // Whether it stands cannot be told: the clerk is never asked to
        // give it again, which would book it twice where it was saved.
        throw DbUnavailable(DbUnavailable::Why::SaveUnknown,
                            QStringLiteral("The connection to the database server was lost as the entry was being "
                                           "saved, before the server's answer came, and this database keeps no marks "
                                           "that would tell whether it was saved: it may have been, so do not save "
                                           "it again from this screen; look for it in the books first."),
                            failure.sql(), failure.number());
    return outcomeAfterLoss(failure, token, false);
}

bool Database::outcomeAfterLoss(const DbError& failure, const QString& token, bool diskFailed)
{
    PendingCommit pending = pendingNow();
    pending.token = token;
    pending.told.diskFailed = diskFailed;
    m_lostCommit = pending;
    keepWait(&pending);
    // Asked at once when the database can be reached again.
    if (reopen()) {
        m_findingOut = true;
        lookForLostMark();
        m_findingOut = false;
    }
    switch (m_lostCommit->told.outcome) {
    case LostCommit::Outcome::Saved:
        m_savedThroughLoss << m_lostCommit->told;
        m_lostCommit.reset();
        m_mark.inserted = true;
        return true;
    case LostCommit::Outcome::NotSaved:
        m_lostCommit.reset();
        // The embedded database has no connection to take up again: the
        // clerk saves again once the disk works.
        if (diskFailed)
            throw DbError(QStringLiteral("The disk failed as the entry was being saved, and the database shows that "
                                         "nothing of it was saved; the entry is kept on screen: save it again. ")
                              + QStringLiteral("What the database said: ") + DatabaseSaid(failure),
                          failure.sql(), failure.number());
        throw DbUnavailable(DbUnavailable::Why::ConnectionLost,
                            QStringLiteral("The connection to the database server was lost as the entry was being "
                                           "saved, and the server shows that nothing of it was saved; the entry is "
                                           "kept on screen."),
                            failure.sql(), failure.number());
    case LostCommit::Outcome::Unknown:
        break;
    }
    if (diskFailed)
        throw DbUnavailable(DbUnavailable::Why::SaveUnknown,
                            diskFailedAtCommitWords() + QStringLiteral(" What the database said: ")
                                + DatabaseSaid(failure),
                            failure.sql(), failure.number());
    return false;
}

void Database::endTransaction()
{
    m_aheadFailed = false;
    m_transactionState.clear();
    m_beforeCommit.clear();
    m_onSavepointRollback.clear();
}

void Database::commit()
{
    // The depth drops only when the commit went through; a failed commit is
    // rolled back by the Transaction that still owns it.
    if (m_depth == 1) {
        // The work may register more work of its own.
        for (std::size_t i = 0; i < m_beforeCommit.size(); ++i) {
            const std::function<void()> work = m_beforeCommit[i];
            work();
        }
        // What is still held goes ahead with the COMMIT.
        held::sendAhead(*this);
        if (m_aheadFailed)
            throw DbError(QStringLiteral("A statement of this transaction failed, so nothing of it was saved."),
                          QString());
        const bool marked = writeCommandMark();
        const bool changedRows = m_settings.engine == Engine::SQLite && rowsChangedSoFar() != m_mark.changesAtBegin;
        // A save of a command: what the desk waits to learn is in its file
        // before the COMMIT goes, so that a program closed or killed before
        // the answer asks for it at its next start.
        if (marked && m_commandDepth > 0 && !m_waitFile.isEmpty()) {
            const PendingCommit pending = pendingNow();
            keepWait(&pending);
        }
        m_committing = true;
        m_aheadRefused = false;
        try {
            // What was sent ahead goes with the COMMIT, in one round trip.
            if (!m_sentAhead.empty())
                settleAhead("COMMIT");
            else
                exec(QStringLiteral("COMMIT"));
        } catch (const DbError& e) {
            m_committing = false;
            // Returns when the server shows that the transaction stands.
            bool stands = false;
            try {
                stands = commitStandsAfterAll(e, marked);
            } catch (const DbError&) {
                if (!m_lostCommit)
                    keepWait(nullptr);
                throw;
            }
            if (!stands) {
                // Nothing of it stands, unless the outcome is not known yet.
                if (!m_lostCommit)
                    keepWait(nullptr);
                throw;
            }
        }
        m_committing = false;
        if (m_waitKept)
            keepWait(nullptr);
        if (m_mark.inserted)
            m_mark.answered = transactionId();
        if (m_commandDepth > 0 && (m_mark.inserted || changedRows)) {
            ++m_commandSaves;
            m_commandSavedNo = m_mark.entryNo;
        }
        m_transactionGone = false;
        endTransaction();
    } else {
        // What is held stays held: the level's writes are its parent's now.
        std::any kept = m_transactionState.take(held::kStateKey);
        exec(QStringLiteral("RELEASE SAVEPOINT kv_sp%1").arg(m_depth - 1));
        if (kept.has_value())
            m_transactionState.insert(held::kStateKey, std::move(kept));
    }
    --m_depth;
}

void Database::rollback()
{
    --m_depth;
    // What is held was written inside the level rolled back (a savepoint's
    // beginning sends what is held before it): it is not sent.
    m_transactionState.remove(held::kStateKey);
    if (m_lost || m_transactionGone) {
        // The transaction ended with the connection: nothing to send.
        if (m_depth == 0) {
            endTransaction();
            m_sentAhead.clear();
            m_aheadHeldValues = 0;
            m_transactionGone = false;
        }
        return;
    }
    try {
        if (m_depth == 0) {
            endTransaction();
            if (m_sentAhead.empty()) {
                exec(QStringLiteral("ROLLBACK"));
            } else {
                try {
                    settleAhead("ROLLBACK");
                } catch (const DbError&) {
                    // A statement sent ahead failed, and the ROLLBACK after
                    // it was skipped.
                    exec(QStringLiteral("ROLLBACK"));
                }
            }
        } else {
            if (!m_sentAhead.empty()) {
                try {
                    settleAhead();
                } catch (const DbError&) {
                    // Noted: the transaction commits nothing.
                }
            }
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT kv_sp%1").arg(m_depth));
            for (const std::function<void()>& work : m_onSavepointRollback)
                work();
        }
    } catch (const DbError&) {
        // The engine may already have ended a failed transaction itself.
    }
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

namespace {

// The connection's wait for another desk's locks, in milliseconds.
void setLockWait(Database& db, int ms)
{
    ms = std::max(0, ms);
    if (db.engine() == Engine::SQLite) {
        if (sqlite3* h = sqliteConnection(db.connection()))
            sqlite3_busy_timeout(h, ms);
    } else if (db.transactionDepth() == 0 && !db.connectionLost()) {
        db.exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    }
}

} // namespace

BriefLockWait::BriefLockWait(Database& db, int ms) : m_db(db)
{
    setLockWait(m_db, ms);
}

BriefLockWait::~BriefLockWait()
{
    try {
        setLockWait(m_db, m_db.settings().lockWaitMs);
    } catch (const KoviraError&) {
        // A connection lost meanwhile is opened again with its own wait.
    }
}

} // namespace kovira
