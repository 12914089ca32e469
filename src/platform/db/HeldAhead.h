#pragma once
// Rows held back on their way to the server, so that the statement after
// them may carry them in its own text: on PostgreSQL a posting's ledger rows
// travel in the statement of their additions to the kept totals, one
// statement for the server where there were two.
//
// What is held belongs to the transaction now open. Whatever the connection
// runs next (any statement, through Database's one way into the connection)
// sends it first, ahead of itself (Database::execAhead), so that every
// statement after it sees what it wrote, exactly as after execAhead; unless
// the writer that comes next takes it (takeHeldStatement) and sends it
// inside its own statement. A savepoint made sends what is held first; one
// released keeps it held (its writes are its parent's); one rolled back to
// drops it, with everything written inside it. The transaction's rollback
// drops it; its commit sends what is left ahead of the COMMIT.

#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace kovira {

struct HeldStatement {
    QString sql;
    QVariantList params;
};

// Holds one row of an INSERT (`into`: "INSERT INTO T (columns) VALUES ",
// `row`: its values' list, "(?, ?)") whose outcome nothing reads: on
// PostgreSQL inside a transaction. The rows held one after another with the
// same `into` go as one INSERT of many rows, in their order (so that the
// table's serial numbers them in the order written); a row of another
// `into` sends those held first. SQLite, a call outside a transaction, and
// a row of many values run at once as execAhead runs them. A text the
// engines would cut or refuse is refused now, as execAhead refuses it.
void holdRowAhead(Database& db, const QString& into, const QString& row, const QVariantList& params);

// What is held, as one statement with its values, handed to a writer that
// sends it in its next statement (a statement of its WITH); nothing held:
// none.
std::optional<HeldStatement> takeHeldStatement(Database& db);

namespace held {

// For the database layer: the transaction's state that keeps them
// (Database::transactionState), and their sending ahead of the statement
// about to run.
inline const QString kStateKey = QStringLiteral("HeldStatements");
void sendAhead(Database& db);

} // namespace held

} // namespace kovira
