#include "platform/db/ServerPath.h"

#include "platform/db/Database.h"
#include "platform/db/DriverHandles.h"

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

QString catalogueFingerprint(Database& db, const QString& bounds, const QString& role, QString* searchPath)
{
    // One row for each catalogue row: its kind, its number and the
    // transaction that wrote it. Every name of the server's is written with
    // its schema: the path is the connection's own here, which an owner may
    // have changed.
    const auto row = [](const char* kind, const char* table, const QString& where) {
        return QStringLiteral("SELECT '%1', x.oid, x.xmin::pg_catalog.text FROM pg_catalog.%2 x, s WHERE %3")
            .arg(QLatin1String(kind), QLatin1String(table), where);
    };
    const auto ofBounds = [](const char* column) {
        return QStringLiteral("x.%1 OPERATOR(pg_catalog.=) s.bounds").arg(QLatin1String(column));
    };
    const QString used = QStringLiteral("x.oid OPERATOR(pg_catalog.=) ANY (ARRAY(SELECT u.refobjid FROM used u))");
    QStringList rows{
        row("n", "pg_namespace",
            QStringLiteral("NOT pg_catalog.starts_with(x.nspname::pg_catalog.text, 'pg_temp_') AND NOT "
                           "pg_catalog.starts_with(x.nspname::pg_catalog.text, 'pg_toast_temp_')")),
        row("d", "pg_database", QStringLiteral("x.datname OPERATOR(pg_catalog.=) pg_catalog.current_database()")),
        row("e", "pg_extension", QStringLiteral("true")),
        // The members of the extensions, as they are now.
        QStringLiteral("SELECT 'm', x.objid, pg_catalog.concat(x.classid, ':', x.objsubid, ':', x.xmin) FROM "
                       "pg_catalog.pg_depend x WHERE x.refclassid OPERATOR(pg_catalog.=) "
                       "'pg_catalog.pg_extension'::pg_catalog.regclass AND x.deptype OPERATOR(pg_catalog.=) 'e'"),
        row("c", "pg_class",
            QStringLiteral("x.relnamespace OPERATOR(pg_catalog.=) s.bounds OR (x.relnamespace OPERATOR(pg_catalog.=) "
                           "s.own AND x.relkind OPERATOR(pg_catalog.=) ANY ('{r,p,v,m,f}'::pg_catalog.\"char\"[]))")),
        QStringLiteral("SELECT 'r', r.oid, r.xmin::pg_catalog.text FROM ruled r"),
        row("p", "pg_proc", ofBounds("pronamespace")),
        row("q", "pg_proc",
            QStringLiteral("x.oid OPERATOR(pg_catalog.=) ANY (ARRAY(SELECT u.refobjid FROM used u UNION SELECT "
                           "o.oprcode FROM pg_catalog.pg_operator o JOIN used u ON o.oid OPERATOR(pg_catalog.=) "
                           "u.refobjid))")),
        row("t", "pg_type", ofBounds("typnamespace")),
        row("u", "pg_type", used),
        row("o", "pg_operator", ofBounds("oprnamespace")),
        row("w", "pg_operator", used),
        row("k", "pg_constraint", ofBounds("connamespace")),
        row("l", "pg_collation", ofBounds("collnamespace")),
        row("v", "pg_conversion", ofBounds("connamespace")),
        row("f", "pg_opfamily", ofBounds("opfnamespace")),
        QStringLiteral("SELECT 'a', x.member, pg_catalog.concat(x.roleid, ':', x.xmin) FROM "
                       "pg_catalog.pg_auth_members x"),
        // A role's own rights are not in a row the connection may read
        // (pg_authid): its marks are compared as they stand.
        QStringLiteral("SELECT 'z', x.oid, pg_catalog.concat(x.rolsuper, x.rolinherit, x.rolcreaterole, "
                       "x.rolcreatedb, x.rolcanlogin, x.rolbypassrls, pg_catalog.shobj_description(x.oid, "
                       "'pg_authid')) FROM pg_catalog.pg_roles x, s WHERE x.rolname OPERATOR(pg_catalog.=) "
                       "CURRENT_USER OR x.rolname OPERATOR(pg_catalog.=) s.role"),
    };
    if (PGconn* c = driver::pgConnection(db.connection()); c && PQserverVersion(c) >= 150000)
        rows << row("g", "pg_parameter_acl", QStringLiteral("true"));
    const QString sql =
        QStringLiteral(
            "WITH s AS MATERIALIZED (SELECT (SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname "
            "OPERATOR(pg_catalog.=) %1) AS own, (SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname "
            "OPERATOR(pg_catalog.=) CAST(? AS pg_catalog.name)) AS bounds, CAST(? AS pg_catalog.name) AS role), "
            // The rules and policies of the society's relations, and what
            // they use.
            "ruled AS MATERIALIZED (SELECT 'pg_catalog.pg_rewrite'::pg_catalog.regclass AS classid, w.oid, w.xmin "
            "FROM pg_catalog.pg_rewrite w, s WHERE w.ev_class OPERATOR(pg_catalog.=) ANY (ARRAY(SELECT c.oid FROM "
            "pg_catalog.pg_class c WHERE c.relnamespace OPERATOR(pg_catalog.=) s.own)) UNION ALL SELECT "
            "'pg_catalog.pg_policy'::pg_catalog.regclass, p.oid, p.xmin FROM pg_catalog.pg_policy p, s WHERE "
            "p.polrelid OPERATOR(pg_catalog.=) ANY (ARRAY(SELECT c.oid FROM pg_catalog.pg_class c WHERE "
            "c.relnamespace OPERATOR(pg_catalog.=) s.own))), "
            "used AS MATERIALIZED (SELECT DISTINCT d.refobjid FROM pg_catalog.pg_depend d JOIN ruled r ON d.classid "
            "OPERATOR(pg_catalog.=) r.classid AND d.objid OPERATOR(pg_catalog.=) r.oid), "
            "x(k, o, v) AS (%2) "
            "SELECT pg_catalog.md5(pg_catalog.string_agg(pg_catalog.concat(x.k, x.o, ':', x.v), ',' ORDER BY x.k, "
            "x.o, x.v)), pg_catalog.current_setting('search_path') FROM x")
            .arg(Database::ownSchemaSql(), rows.join(QStringLiteral(" UNION ALL ")));
    const QSqlRecord r = db.records(sql, {db.ownSchemaValue(), bounds, role}).value(0);
    if (searchPath)
        *searchPath = r.value(1).toString();
    return r.value(0).toString();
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
