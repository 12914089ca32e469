#pragma once
// What the files of Database share among themselves: the drivers' own
// connections behind Qt SQL (libpq's and SQLite's), for the statements the
// layer runs on them itself, and the reading of the engines' answers. Callers
// outside src/platform/db include Database.h.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace kovira::driver {

// The engine's own words of a failure, and its number (0 when it has none).
QString describe(const QSqlError& error);
long errorNumber(const QSqlError& error);

// PostgreSQL: the driver's own connection, for the statements sent ahead.
PGconn* pgConnection(QSqlDatabase& db);
// SQLite: the driver's own connection, for the guards of a read-only run
// and the statements run directly.
sqlite3* sqliteConnection(QSqlDatabase& db);

// The statement with its ? (outside quoted text) numbered $1, $2...
QByteArray numberedPlaceholders(const QString& sql);
// A name of its own for a statement prepared through libpq.
QByteArray nextStatementName();
// A date as SQLite keeps it, "yyyy-MM-dd", written without a format into
// `out` (10 characters); -1 for a year outside 0..9999.
int isoDate(const QDate& d, char* out);
// A value as PostgreSQL reads it in text form, the text the driver would
// write into its statement; nothing for NULL. `known` is set false for a
// type not written this way.
std::optional<QByteArray> pgText(const QVariant& v, bool& known);
// The values of a statement in text form; false when one is of a type not
// written so.
bool pgTexts(const QVariantList& params, std::vector<std::optional<QByteArray>>& texts,
             std::vector<const char*>& values);
// A failed statement as the driver reports one: the server's message with
// its error code after it.
QSqlError pgError(PGconn* c, PGresult* r);
// A value of a result in PostgreSQL's text form, as the driver would read it.
QVariant pgValue(PGresult* r, int row, int column);

// The engine's answer that what the statement needed was held by another
// connection past the wait: SQLite's busy and locked answers (their
// extended codes too), PostgreSQL's lock timeout.
bool busyAnswer(Engine engine, const QSqlError& error);
// PostgreSQL's answers that the server ended the session or is going away:
// the connection errors (class 08) and the shutdowns.
bool connectionAnswer(const QSqlError& error);

} // namespace kovira::driver
