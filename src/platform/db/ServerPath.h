#pragma once
// PostgreSQL: the search path a stored query is read and run with, and the
// program's own statements that set it up. An unqualified name is looked up
// along the path, and the connection's own path is the server's or the
// database's setting ("$user", public), which an owner may change: a schema
// named as the role the query runs as comes first under that role, and a
// schema listed ahead of the server's catalogue lends its functions,
// operators and tables to every name the statement leaves unqualified. Here
// the path is the server's catalogue first, then the schema the society's
// tables are in (the connection's current one), then the schemas of the
// extensions the program relies on, then the connection's temporary one
// (which, left out, would be searched first for tables).

#include "platform/db/ServerLikeBounds.h"

#include <QString>
#include <QStringList>

namespace kovira {

class Database;

struct ServerPath {
    QString schema;        // the society's schema, as the server quotes it (quote_ident)
    QString schemaName;    // the same, unquoted
    QString database;      // the current database, as the server quotes it
    QString path;          // "pg_catalog, <schema>[, <extension's schema>...], pg_temp"
    // A stored query's run: the program's bounds on LIKE, whose schema then
    // comes first in the path (withLikeBounds); empty otherwise.
    LikeBoundsMembers bounds;
};

// The path as above, learnt from the connection as it stands (its current
// schema), by statements that name only the server's own functions. Throws
// DbError, in words, when the connection has no current schema.
ServerPath serverPath(Database& db, const QStringList& extensions = {QStringLiteral("citext")});

// 16 letters and digits of the database and schema a path serves ("db.schema",
// both as the server quotes them): the program's own things on the server that
// belong to one society (its report role, its bounds on LIKE) carry them in
// their names.
QString placeDigits(const ServerPath& path);
QString placeDigits(const QString& place);

// A digest of the server's catalogue rows that the set-up of a stored
// query's run reads (the path above, the society's bounds on LIKE and their
// domains, the stored queries' role and its rights), in one statement: the
// schemas, the database, the extensions and their members, every object of
// the bounds' schema (`bounds`, its plain name), the society's tables and
// views with their rules and policies and the functions, operators and
// types those use, the connection's user and the role `role`, every
// membership of a role and the rights to set a parameter. Each row is told
// by its number and the transaction that wrote it, so that any change to it
// (a function made again, a domain's check dropped, a right granted, a view
// redefined) gives another digest. Read before the set-up that it stands
// for, so that a change made meanwhile is found at the next run. With
// `searchPath` the connection's search path now, from the same statement.
QString catalogueFingerprint(Database& db, const QString& bounds, const QString& role, QString* searchPath = nullptr);

// While it lives, the connection's search path is serverPath's; it is set
// back to what it was after. Made outside a transaction, or inside one that
// then commits.
class CatalogueFirstPath {
public:
    explicit CatalogueFirstPath(Database& db);
    ~CatalogueFirstPath();
    CatalogueFirstPath(const CatalogueFirstPath&) = delete;
    CatalogueFirstPath& operator=(const CatalogueFirstPath&) = delete;

    const ServerPath& path() const { return m_path; }

private:
    Database& m_db;
    ServerPath m_path;
    QString m_before;
};

} // namespace kovira
