#pragma once
// PostgreSQL: the work of one LIKE or ILIKE of a stored query, and of one
// strpos, replace, btrim, ltrim or rtrim, bounded before it runs. The server
// matches a pattern against a text without stopping for the statement's time
// limit, and the work of one match grows with the two sizes multiplied: a
// pattern of some kilobytes over a text of some megabytes holds the server,
// and the other sessions that wait on it, for minutes. The program keeps, in
// a schema of its own for each society (owned by the owner of the society's
// schema, whoever connects; the society's report role may use it and create
// nothing in it; no other society's statements name it), one operator for
// each of the server's LIKE and ILIKE operators over text, char, name, bytea
// and citext, of the same operands, and one function of each of those names
// over text and citext. Each is SQL of one expression, which the server
// writes into the statement in the call's place: where the value's bytes
// times the pattern's pass the bound one call of a stored query may do (the
// same as on SQLite) it calls the schema's function that refuses in words,
// else the server's own function (or citext's), so that a bounded call costs
// about what the server's own does. Of a text, where the pattern or part is
// short, the call names the text once, cast to a domain of the schema whose
// check refuses it past the bound of one value (and a value ||, concat or
// concat_ws made, likewise, where it is made): the server then writes bounded
// calls taken by one another in place at any depth, each made once. The
// run reads the domains and what they call as the program made them, or
// runs nothing. A stored query is read and run with that
// schema first in its path, so that its LIKE and those calls are these, and
// is not run where the schema is not the society's; the reading of the
// statement takes each of them as the server's own only where it is as the
// program made it, name, operands and body, whoever changed it since, and
// refuses the server's own of those names (POSITION ... IN and TRIM ... FROM
// call them always).

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QSqlError;

namespace kovira {

class Database;
struct ServerPath;

// The program's operators and functions, as ServerReading knows the server's
// own: the schema's plain name, and each by the identity ServerReading reads
// ("name(typname,...)|sql|<sha-256 of the body>|" for a function of SQL,
// "name(...)|plpgsql|body|" for one of PL/pgSQL, "~~(text,text)" for an
// operator).
struct LikeBoundsMembers {
    QString schema;
    QStringList functions;
    QStringList operators;
};

// The plain name of the schema of the society `path` serves
// ("kovira_bounds_" and placeDigits).
QString likeBoundsSchema(const ServerPath& path);
// The same of a place "db.schema" (both as the server quotes them).
QString likeBoundsSchema(const QString& place);

// The members of `schema`, as made for the citext of `citextSchema` (its
// quoted name, empty where the extension is not in the database).
LikeBoundsMembers likeBoundsMembers(const QString& schema, const QString& citextSchema);

// Whether the schema holds each member as the program makes it and nothing
// else, the report role `role` using it. Under CatalogueFirstPath.
bool likeBoundsReady(Database& db, const ServerPath& path, const QString& role);

// Makes the schema and its members as the owner of the society's schema
// (anew where it holds more than those, or where the connection's user made
// it as itself); empty when done, else why not in words, naming the user a
// schema of its name belongs to. In a transaction, under CatalogueFirstPath.
QString ensureLikeBounds(Database& db, const ServerPath& path, const QString& role);

// The words where a schema of its name stands and belongs to another user
// than the society's: no stored query runs until an administrator drops it.
// Empty otherwise. Under CatalogueFirstPath.
QString likeBoundsTaken(Database& db, const ServerPath& path);

// The path a stored query is read and run with: the schema first, then
// `path`'s. Sets it on the connection (CatalogueFirstPath sets the
// connection's own back after) and gives `path` with `bounds` set to the
// schema's members. Throws DbError, in words, where the schema is not there
// or is not the society's (its owner is not the owner of the society's
// schema): no stored query runs unbounded.
ServerPath withLikeBounds(Database& db, const ServerPath& path);

// The names of the server's functions whose work grows with two values'
// sizes multiplied, which a stored query calls only as the schema makes them
// again (strpos, replace, btrim, ltrim, rtrim) and never as the server's own
// (position too, which has no other form).
QStringList boundedFunctionNames();

// The server's functions that make a value as long as their values together
// (||, concat, concat_ws), whose bounded copies the schema holds where they
// take text: a stored query's own call of the server's is refused.
QStringList growingFunctionNames();

// The refusal's words, where `failure` is one; empty otherwise.
QString likeBoundsRefusal(const QSqlError& failure);

} // namespace kovira
