#include "admin/QueryRunner.h"

#include "core/ProcessLog.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/Errors.h"

#include <QRegularExpression>
#include <QTime>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRunQuery");

// The statement without the blanks, line breaks and comments in front of it.
QStringView withoutLeadingComments(QStringView sql)
{
    for (;;) {
        sql = sql.trimmed();
        if (sql.startsWith(u"--")) {
            const qsizetype end = sql.indexOf(u'\n');
            sql = end < 0 ? QStringView() : sql.mid(end + 1);
        } else if (sql.startsWith(u"/*")) {
            const qsizetype end = sql.indexOf(u"*/", 2);
            sql = end < 0 ? QStringView() : sql.mid(end + 2);
        } else {
            return sql;
        }
    }
}

// Writes the statement to the session log with the user before it runs; a
// statement that cannot be logged is not run.
void logStatement(Session& session, const QString& sql)
{
    const QString step = QStringLiteral("%1 %2 ran the statement: %3")
                             .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), session.CurrentUser, sql);
    if (!LogProcessStep(session, kScreen, QStringLiteral("cmdRun"), step))
        throw KoviraError(QStringLiteral("The statement was not run: this session has no row in the session log to "
                                         "write it to. Log off and log in again, then run it."));
}

// PostgreSQL: whether the transaction now open has changed the ledger or the
// heads' day totals (a row statement may call a function that writes).
bool ledgerChangedHere(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(n_tup_ins + n_tup_upd + n_tup_del), 0) "
                                    "FROM pg_stat_xact_user_tables WHERE lower(relname) IN ('tranmast', 'headdaytotal')"))
               .toLongLong()
           > 0;
}

} // namespace

bool IsRowStatement(const QString& text)
{
    return text.left(6).toUpper() == QLatin1String("SELECT");
}

void RequireAdministrator(Session& session)
{
    if (session.CurrentUser.isEmpty() || !session.CurrentUserIsAdmin)
        throw KoviraError(QStringLiteral("Only a user with the administrator mark may run statements on the database."));
}

StatementRows RunRowStatement(Session& session, const QString& text)
{
    RequireAdministrator(session);
    Database& db = session.db();
    logStatement(session, text);
    Transaction t(db);
    const Database::TypedResult result = db.runTyped(text);
    refuseLedgerRowsOutsideTheBooks(db);
    if (db.engine() == Engine::PostgreSQL && ledgerChangedHere(db))
        noteWholeLedger(db);
    t.commit();
    return {result.fields, result.rows};
}

int RunActionStatement(Session& session, const QString& text)
{
    RequireAdministrator(session);
    const QString sql = text.trimmed();
    if (sql.isEmpty())
        throw KoviraError(QStringLiteral("Type a statement to run."));
    // The runner holds the transaction; the statement may not end it.
    static const QRegularExpression control(
        QStringLiteral("^(BEGIN|COMMIT|ROLLBACK|END|ABORT|START|SAVEPOINT|RELEASE|PREPARE\\s+TRANSACTION)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (control.match(withoutLeadingComments(sql).toString()).hasMatch())
        throw KoviraError(QStringLiteral("A statement that opens or ends a transaction is not run here: every "
                                         "statement runs in a transaction of its own."));
    Database& db = session.db();
    logStatement(session, sql);
    Transaction t(db);
    // Any statement may reach the ledger (through a view, a trigger, a
    // function, a removal that cascades): what it wrote there is summed
    // again.
    LedgerStatementWatch watch(db, sql);
    const int changed = db.runTyped(sql).changed;
    refuseLedgerRowsOutsideTheBooks(db);
    watch.note();
    t.commit();
    return changed;
}

} // namespace kovira
