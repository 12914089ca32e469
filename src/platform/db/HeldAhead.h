#pragma once
// A statement held back on its way to the server, so that the statement
// after it may carry it in its own text: on PostgreSQL a posting's ledger
// row travels in the statement of its additions to the kept totals, one
// statement for the server where there were two.
//
// What is held belongs to the transaction now open. Whatever the connection
// runs next (any statement, through Database's one way into the connection)
// sends it first, ahead of itself (Database::execAhead), so that every
// statement after it sees what it wrote, exactly as after execAhead; unless
// the writer that comes next takes it (takeHeldStatements) and sends it
// inside its own statement. A savepoint made sends what is held first; one
// released keeps it held (its writes are its parent's); one rolled back to
// drops it, with everything written inside it. The transaction's rollback
// drops it; its commit sends what is left ahead of the COMMIT.

#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace kovira {

struct HeldStatement {
    QString sql;
    QVariantList params;
};

// Holds a writing statement (an INSERT, UPDATE or DELETE, which a WITH can
// carry) whose outcome nothing reads: on PostgreSQL inside a transaction.
// SQLite, a call outside a transaction, and a statement of many values (a
// run's rows) run as execAhead runs them. A text the engines would cut or
// refuse is refused now, as execAhead refuses it.
void holdAhead(Database& db, const QString& sql, const QVariantList& params);

// The statements held, in their order, handed to a writer that sends them
// in its next statement, each a statement of its WITH; none held: empty.
std::vector<HeldStatement> takeHeldStatements(Database& db);

namespace held {

// For the database layer: the transaction's state that keeps them
// (Database::transactionState), and their sending ahead of the statement
// about to run.
inline const QString kStateKey = QStringLiteral("HeldStatements");
void sendAhead(Database& db);

} // namespace held

} // namespace kovira
