#include "platform/db/ServerPath.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QSqlRecord>

namespace kovira {

ServerPath serverPath(Database& db, const QStringList& extensions)
{
    // Every function and operator named with its schema: this runs before
    // the path is set. The society's schema is the one the connection
    // found when it was opened, whatever the path is now. A name the server quotes begins with a quotation mark
    // wherever it holds more than the letters a to z, digits and "_", so no
    // character of it is lost to the driver's reading.
    const QSqlRecord r =
        db.records(QStringLiteral(
                       "SELECT pg_catalog.quote_ident(s.own), s.own, "
                       "pg_catalog.quote_ident(pg_catalog.current_database()), (SELECT pg_catalog.string_agg("
                       "pg_catalog.quote_ident(n.nspname), ', ' ORDER BY n.nspname) FROM pg_catalog.pg_extension e "
                       "JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) e.extnamespace WHERE "
                       "e.extname::pg_catalog.text OPERATOR(pg_catalog.=) ANY (?::pg_catalog.text[]) AND n.nspname "
                       "OPERATOR(pg_catalog.<>) s.own AND n.nspname OPERATOR(pg_catalog.<>) "
                       "'pg_catalog') FROM (SELECT ") + Database::ownSchemaSql() + QStringLiteral(" AS own) s"),
                   {QLatin1Char('{') + extensions.join(QLatin1Char(',')) + QLatin1Char('}'), db.ownSchemaValue()})
            .first();
    if (r.value(0).isNull())
        throw DbError(QStringLiteral("The connection has no schema of its own: the society's tables cannot be found."),
                      QString());
    ServerPath p;
    p.schema = r.value(0).toString();
    p.schemaName = r.value(1).toString();
    p.database = r.value(2).toString();
    p.path = QStringLiteral("pg_catalog, ") + p.schema;
    if (!r.value(3).isNull() && !r.value(3).toString().isEmpty())
        p.path += QStringLiteral(", ") + r.value(3).toString();
    p.path += QStringLiteral(", pg_temp");
    return p;
}

QString placeDigits(const ServerPath& path)
{
    return placeDigits(path.database + QLatin1Char('.') + path.schema);
}

QString placeDigits(const QString& place)
{
    return QString::fromLatin1(QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Md5).toHex().left(16));
}

CatalogueFirstPath::CatalogueFirstPath(Database& db)
    : m_db(db)
    , m_path(serverPath(db))
{
    m_before = db.scalar(QStringLiteral("SELECT pg_catalog.current_setting('search_path')")).toString();
    db.exec(QStringLiteral("SET search_path TO %1").arg(m_path.path));
}

CatalogueFirstPath::~CatalogueFirstPath()
{
    try {
        m_db.exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', ?, false)"), {m_before});
    } catch (const DbError&) {
        // The connection is lost: its next session takes its path afresh.
    }
}

} // namespace kovira
