// A command the database could not run, in the words the clerk is told: a
// wait on another desk's lock run out (busy), a deadlock, a refusal with the
// database's own words after the program's, and a connection to the server
// found lost, which is taken up again at the next command outside a
// transaction (see Database::connectionLost).

#include "platform/db/Database.h"
#include "platform/db/HeldAhead.h"
#include "platform/db/DriverHandles.h"
#include "platform/db/DatabaseSaid.h"

#include <any>

namespace kovira {

using namespace driver;

QString Database::busyText()
{
    return QStringLiteral("The database is busy: another desk is saving and held it for longer than the wait. "
                          "Nothing of this command was saved, and the entry is kept on screen: save it again in a "
                          "moment.");
}

namespace {

// What precedes the database's own words in a refusal of a command.
const QString kDatabaseSaid = QStringLiteral("What the database said: ");

} // namespace

QString DatabaseSaid(const KoviraError& e)
{
    if (!dynamic_cast<const DbError*>(&e))
        return QString();
    const qsizetype at = e.description().indexOf(kDatabaseSaid);
    return at < 0 ? QString() : e.description().mid(at + kDatabaseSaid.size());
}

void Database::throwFailed(const QSqlError& error, const QString& sql)
{
    // Two desks whose savings took the same days in opposite order: the
    // server stopped one of them. Nothing of it was written.
    if (error.nativeErrorCode() == QLatin1String("40P01"))
        throw DbError(QStringLiteral("Another desk was saving on the same days at the same moment, so this save "
                                     "was stopped and nothing of it was saved. Save it again."),
                      sql, errorNumber(error));
    if (busyAnswer(m_settings.engine, error))
        throw DbUnavailable(DbUnavailable::Why::Busy, busyText(), sql, errorNumber(error));
    if (m_settings.engine == Engine::PostgreSQL) {
        PGconn* c = pgConnection(m_db);
        if (m_lost || !m_db.isOpen() || !c || PQstatus(c) == CONNECTION_BAD || connectionAnswer(error)) {
            m_lost = true;
            const QString said = QStringLiteral(" What the server said: %1").arg(describe(error));
            // The COMMIT went out and no answer came: the server may have
            // made it stand. Unless it refused a statement of the
            // transaction before, which ended it.
            if (m_committing && !m_aheadRefused)
                throw DbUnavailable(DbUnavailable::Why::SaveUnknown, lostAtCommitWords() + said, sql,
                                    errorNumber(error));
            throw DbUnavailable(lostWhy(), lostWords(true) + said, sql, errorNumber(error));
        }
    }
    // A transaction the server ended at a refusal refuses every statement
    // after it in words of its own ("current transaction is aborted"): the
    // refusal that ended it is the one told, the last of the transaction.
    if (m_depth > 0) {
        std::any& refused = transactionState(QStringLiteral("kovira.refused"));
        if (error.nativeErrorCode() == QLatin1String("25P02") && refused.has_value())
            throw DbError(QStringLiteral("The database refused the command, and nothing of it was saved. ")
                              + kDatabaseSaid + std::any_cast<QString>(refused),
                          sql, errorNumber(error));
        refused = describe(error);
    }
    throw DbError(QStringLiteral("The database refused the command, and nothing of it was saved. ") + kDatabaseSaid
                      + describe(error),
                  sql, errorNumber(error));
}

void Database::ensureOpen()
{
    if (m_lost) {
        if (m_depth > 0)
            throw DbUnavailable(lostWhy(), lostWords(true), QString());
        if (!takeUpAgain())
            throw DbUnavailable(lostWhy(), lostWords(false), QString());
    }
    // Every statement the connection runs passes here: what is held back
    // (holdRowAhead) goes ahead of it, so that it sees what that wrote.
    if (m_depth > 0) {
        const auto kept = m_transactionState.constFind(held::kStateKey);
        if (kept != m_transactionState.constEnd() && kept->has_value())
            held::sendAhead(*this);
    }
}

bool Database::takeUpAgain()
{
    if (m_lost && (m_depth > 0 || !reopen()))
        return false;
    findOutLostCommit();
    return true;
}

bool Database::reopen()
{
    std::unique_ptr<Database> fresh;
    try {
        // A connection as the first was opened, with its session settings,
        // in the schema the first one took.
        fresh = openIn(m_settings, m_ownSchema);
    } catch (const DbError&) {
        return false;
    }
    // What belonged to the lost connection goes with it: the statements
    // kept prepared on it and the state of its last transaction.
    letKeptStatementsGo();
    releaseSqliteStatements();
    m_aheadNames.clear();
    m_sentAhead.clear();
    m_aheadHeldValues = 0;
    endTransaction();
    std::swap(m_db, fresh->m_db);
    std::swap(m_name, fresh->m_name);
    std::swap(m_backendPid, fresh->m_backendPid);
    std::swap(m_backendName, fresh->m_backendName);
    m_lost = false;
    // A transaction open on the lost connection went with it: its end
    // sends nothing.
    m_transactionGone = m_depth > 0;
    // `fresh` now holds the lost connection and closes it.
    return true;
}

} // namespace kovira
