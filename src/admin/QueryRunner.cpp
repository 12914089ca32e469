#include "admin/QueryRunner.h"

#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "registers/StoredQueries.h"

#include <QRegularExpression>

namespace kovira {

namespace {

// One statement as typed, without the blanks around it and a closing ";".
QString statementText(const QString& text)
{
    QString sql = text.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    if (sql.isEmpty())
        throw KoviraError(QStringLiteral("Type a statement to run."));
    return sql;
}

} // namespace

bool IsRowStatement(const QString& text)
{
    return text.left(6).toUpper() == QLatin1String("SELECT");
}

void RequireAdministrator(Session& session)
{
    if (!session.CurrentUserIsAdmin)
        throw KoviraError(QStringLiteral("Only a user with the administrator mark may run statements on the database."));
}

ReadOnlyRows RunRowStatement(Session& session, const QString& text)
{
    RequireAdministrator(session);
    const QString sql = statementText(text);
    if (const QString why = SelectRefusal(sql, session.db().engine()); !why.isEmpty())
        throw KoviraError(why);
    return runReadOnly(session.db(), sql, StoredQueryLimits());
}

int RunActionStatement(Session& session, const QString& text)
{
    RequireAdministrator(session);
    const QString sql = statementText(text);
    if (const QString why = SingleStatementRefusal(sql, session.db().engine()); !why.isEmpty())
        throw KoviraError(why);
    // The runner holds the transaction; the statement may not end it.
    static const QRegularExpression control(
        QStringLiteral("^(BEGIN|COMMIT|ROLLBACK|END|ABORT|START|SAVEPOINT|RELEASE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (control.match(sql).hasMatch())
        throw KoviraError(QStringLiteral("A statement that opens or ends a transaction is not run here: every "
                                         "statement runs in a transaction of its own."));
    static const QRegularExpression ledger(QStringLiteral("\\b(TranMast|HeadDayTotal|HeadLineTotal)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    Database& db = session.db();
    Transaction t(db);
    const int changed = db.exec(sql);
    if (ledger.match(sql).hasMatch())
        noteWholeLedger(db);
    t.commit();
    return changed;
}

} // namespace kovira
