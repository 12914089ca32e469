#include "platform/db/Schema.h"

#include "platform/db/BoundText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

namespace kovira {

namespace {

// The definitions of a CREATE TABLE statement as SQLite keeps it, split at
// the commas between them (column definitions and table constraints).
struct TableText {
    QStringList parts;
    QString tail;          // after the closing parenthesis ("WITHOUT ROWID"...)
    bool valid = false;
};

TableText splitCreateTable(const QString& sql)
{
    TableText t;
    const qsizetype open = sql.indexOf(QLatin1Char('('));
    const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return t;
    t.tail = sql.mid(close + 1).trimmed();
    const QString body = sql.mid(open + 1, close - open - 1);
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            t.parts << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    t.parts << body.mid(start).trimmed();
    t.valid = true;
    return t;
}

// The column a definition part defines, lower case; empty for a table
// constraint.
QString definedColumn(const QString& part)
{
    static const QRegularExpression constraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("^(?:\"([^\"]+)\"|`([^`]+)`|\\[([^\\]]+)\\]|(\\S+))"));
    if (constraint.match(part).hasMatch())
        return QString();
    const QRegularExpressionMatch m = name.match(part);
    if (!m.hasMatch())
        return QString();
    for (int i = 1; i <= 4; ++i)
        if (!m.captured(i).isEmpty())
            return m.captured(i).toLower();
    return QString();
}

bool collatesNoCase(const QString& part)
{
    static const QRegularExpression nocase(QStringLiteral("\\bCOLLATE\\s+[\"'`\\[]?NOCASE\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return nocase.match(part).hasMatch();
}

QString quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

const Column* TableDef::column(const QString& name) const
{
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString columnTypeSql(Engine engine, const Column& column)
{
    const bool lite = engine == Engine::SQLite;
    switch (column.type) {
    case ColumnType::Text: {
        if (column.ignoreCase && !lite)
            return QStringLiteral("CITEXT");
        const QString type =
            column.width > 0 ? QStringLiteral("VARCHAR(%1)").arg(column.width) : QStringLiteral("TEXT");
        return column.ignoreCase ? type + QStringLiteral(" COLLATE NOCASE") : type;
    }
    case ColumnType::LongText:
        return QStringLiteral("TEXT");
    case ColumnType::Double:
        return lite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::BigInt:
        return lite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    case ColumnType::DateTime:
        return lite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
    case ColumnType::Time:
        return QStringLiteral("TIME");
    case ColumnType::Blob:
        return lite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    case ColumnType::Identity:
        return lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("BIGSERIAL PRIMARY KEY");
    }
    return QStringLiteral("TEXT");
}

QString columnSql(Engine engine, const Column& column, bool inCreate)
{
    QString sql = column.name + QLatin1Char(' ') + columnTypeSql(engine, column);
    if (column.type == ColumnType::Identity)
        return sql;
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    // SQLite adds a NOT NULL column to a filled table only with a default.
    if (column.notNull && (inCreate || !column.defaultSql.isEmpty()))
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

QString createTableSql(Engine engine, const TableDef& table)
{
    QStringList parts;
    for (const Column& c : table.columns) {
        Column col = c;
        if (table.primaryKey.contains(c.name, Qt::CaseInsensitive))
            col.notNull = true;
        parts << columnSql(engine, col, true);
    }
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    const bool withoutRowid = engine == Engine::SQLite && table.withoutRowid && !table.primaryKey.isEmpty();
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)%3")
        .arg(table.name, parts.join(QStringLiteral(", ")), withoutRowid ? QStringLiteral(" WITHOUT ROWID") : QString());
}

QString addColumnSql(Engine engine, const QString& table, const Column& column)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, columnSql(engine, column, false));
}

QString createIndexSql(Engine, const QString& table, const Index& index)
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table,
             index.columns.join(QStringLiteral(", ")));
}

SchemaCatalog::SchemaCatalog(Database& db) : m_db(db)
{
    reload();
}

void SchemaCatalog::reload()
{
    m_columns.clear();
    m_caseless.clear();
    m_indexes.clear();
    m_views.clear();
    const bool lite = m_db.engine() == Engine::SQLite;

    const QString columnsSql =
        lite ? QStringLiteral("SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                              "WHERE m.type = 'table'")
             : QStringLiteral("SELECT c.relname, a.attname FROM pg_class c "
                              "JOIN pg_attribute a ON a.attrelid = c.oid "
                              "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = ") + Database::ownSchemaSql() + QStringLiteral(") "
                              "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped");
    const QVariantList own = lite ? QVariantList() : QVariantList{m_db.ownSchemaValue()};
    QSqlQuery q = m_db.query(columnsSql, own);
    while (q.next())
        m_columns[q.value(0).toString().toLower()].insert(q.value(1).toString().toLower());

    // Which text columns ignore case: on SQLite the collation is only in the
    // table's CREATE statement, on PostgreSQL it is the column's type.
    if (lite) {
        q = m_db.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql IS NOT NULL"));
        while (q.next()) {
            const QString table = q.value(0).toString().toLower();
            for (const QString& part : splitCreateTable(q.value(1).toString()).parts) {
                const QString column = definedColumn(part);
                if (!column.isEmpty() && collatesNoCase(part))
                    m_caseless.insert(table + QLatin1Char('.') + column);
            }
        }
    } else {
        q = m_db.query(QStringLiteral("SELECT c.relname, a.attname FROM pg_class c "
                                      "JOIN pg_attribute a ON a.attrelid = c.oid "
                                      "JOIN pg_type t ON t.oid = a.atttypid "
                                      "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = ") + Database::ownSchemaSql() + QStringLiteral(") "
                                      "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
                                      "AND t.typname = 'citext'"),
                          own);
        while (q.next())
            m_caseless.insert(q.value(0).toString().toLower() + QLatin1Char('.') + q.value(1).toString().toLower());
    }

    const QString objectsSql =
        lite ? QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'view')")
             : QStringLiteral("SELECT CASE c.relkind WHEN 'i' THEN 'index' ELSE 'view' END, c.relname FROM pg_class c "
                              "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = ") + Database::ownSchemaSql() + QStringLiteral(") "
                              "AND c.relkind IN ('i', 'v')");
    q = m_db.query(objectsSql, own);
    while (q.next()) {
        const QString name = q.value(1).toString().toLower();
        if (q.value(0).toString() == QLatin1String("index"))
            m_indexes.insert(name);
        else
            m_views.insert(name);
    }
}

bool SchemaCatalog::hasColumn(const QString& table, const QString& column) const
{
    const auto it = m_columns.constFind(table.toLower());
    return it != m_columns.constEnd() && it->contains(column.toLower());
}

bool SchemaCatalog::ignoresCase(const QString& table, const QString& column) const
{
    return m_caseless.contains(table.toLower() + QLatin1Char('.') + column.toLower());
}

void SchemaCatalog::noteTable(const TableDef& table)
{
    for (const Column& c : table.columns)
        noteColumn(table.name, c.name, c.type == ColumnType::Text && c.ignoreCase);
}

void SchemaCatalog::noteColumn(const QString& table, const QString& column, bool ignoreCase)
{
    m_columns[table.toLower()].insert(column.toLower());
    const QString key = table.toLower() + QLatin1Char('.') + column.toLower();
    if (ignoreCase)
        m_caseless.insert(key);
    else
        m_caseless.remove(key);
}

namespace {

// What an administrator runs once in a database for the citext extension,
// as the server's superuser: a schema of its own that every user may use and
// none but its owner may create in, and the extension in it.
QString caselessTextStatements()
{
    return QStringLiteral("CREATE SCHEMA kovira_extensions; GRANT USAGE ON SCHEMA kovira_extensions TO PUBLIC; "
                          "CREATE EXTENSION citext WITH SCHEMA kovira_extensions;");
}

// The role a schema's owner stands for: the database's owner for its
// stand-in (pg_database_owner). `role` is SQL giving the role's oid.
QString ownerRoleSql(const QString& role)
{
    return QStringLiteral("(SELECT CASE WHEN (SELECT g.rolname FROM pg_catalog.pg_roles g WHERE g.oid "
                          "OPERATOR(pg_catalog.=) x.o) OPERATOR(pg_catalog.=) 'pg_database_owner' THEN (SELECT "
                          "d.datdba FROM pg_catalog.pg_database d WHERE d.datname OPERATOR(pg_catalog.=) "
                          "pg_catalog.current_database()) ELSE x.o END FROM (SELECT %1 AS o) x)")
        .arg(role);
}

// A role that no society's desk logs in as: a superuser, or a role that may
// not log in and that no role is a member of; or the connection's own user.
// The schemas of a database are owned by its owner's stand-in
// (pg_database_owner), read as the database's owner. `role` is SQL giving
// the role's oid.
QString trustedRoleSql(const QString& role)
{
    return QStringLiteral(
               "(SELECT r.rolname OPERATOR(pg_catalog.=) CURRENT_USER OR r.rolsuper OR (NOT r.rolcanlogin AND "
               "r.rolname OPERATOR(pg_catalog.<>) 'pg_database_owner' AND NOT EXISTS (SELECT 1 FROM "
               "pg_catalog.pg_auth_members m WHERE m.roleid OPERATOR(pg_catalog.=) r.oid)) FROM pg_catalog.pg_roles "
               "r WHERE r.oid OPERATOR(pg_catalog.=) %1)")
        .arg(ownerRoleSql(role));
}

// Why the citext extension of the database cannot be relied on by this
// connection's statements, in words; empty when it can. Every function and
// operator named with its schema.
QString caselessTextRefusal(Database& db)
{
    const QString extension = QStringLiteral("citext");
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT pg_catalog.quote_ident(n.nspname), pg_catalog.has_schema_privilege(n.oid, 'USAGE'), "
                       "n.nspname OPERATOR(pg_catalog.=) ") + Database::ownSchemaSql() + QStringLiteral(", ")
            + trustedRoleSql(QStringLiteral("n.nspowner")) + QStringLiteral(", ")
            + trustedRoleSql(QStringLiteral("e.extowner")) + QStringLiteral(
                  ", (SELECT pg_catalog.string_agg(DISTINCT CASE WHEN a.grantee OPERATOR(pg_catalog.=) 0 THEN "
                  "'PUBLIC' ELSE pg_catalog.quote_ident(a.grantee::pg_catalog.regrole::pg_catalog.text) END, ', ') "
                  "FROM pg_catalog.aclexplode(n.nspacl) a WHERE a.privilege_type OPERATOR(pg_catalog.=) 'CREATE' "
                  "AND a.grantee OPERATOR(pg_catalog.<>) n.nspowner), "
                  // What the schema holds that is not the extension's.
                  "(SELECT pg_catalog.count(*) FROM (SELECT 'pg_catalog.pg_proc'::pg_catalog.regclass AS c, p.oid "
                  "AS o FROM pg_catalog.pg_proc p WHERE p.pronamespace OPERATOR(pg_catalog.=) n.oid UNION ALL "
                  "SELECT 'pg_catalog.pg_operator'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_operator p WHERE "
                  "p.oprnamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_class'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_class p WHERE "
                  "p.relnamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_collation'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_collation p WHERE "
                  "p.collnamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_conversion'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_conversion p WHERE "
                  "p.connamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_opfamily'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_opfamily p WHERE "
                  "p.opfnamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_opclass'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_opclass p WHERE "
                  "p.opcnamespace OPERATOR(pg_catalog.=) n.oid UNION ALL SELECT "
                  "'pg_catalog.pg_type'::pg_catalog.regclass, p.oid FROM pg_catalog.pg_type p WHERE "
                  "p.typnamespace OPERATOR(pg_catalog.=) n.oid AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d "
                  "WHERE d.classid OPERATOR(pg_catalog.=) 'pg_catalog.pg_type'::pg_catalog.regclass AND d.objid "
                  "OPERATOR(pg_catalog.=) p.oid AND d.deptype OPERATOR(pg_catalog.=) 'i')) x WHERE NOT EXISTS "
                  "(SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid OPERATOR(pg_catalog.=) x.c AND d.objid "
                  "OPERATOR(pg_catalog.=) x.o AND d.refclassid OPERATOR(pg_catalog.=) "
                  "'pg_catalog.pg_extension'::pg_catalog.regclass AND d.refobjid OPERATOR(pg_catalog.=) e.oid AND "
                  "d.deptype OPERATOR(pg_catalog.=) 'e')), pg_catalog.quote_ident(n.nspowner::pg_catalog.regrole::"
                  "pg_catalog.text), pg_catalog.quote_ident(e.extowner::pg_catalog.regrole::pg_catalog.text) "
                  "FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) "
                  "e.extnamespace WHERE e.extname OPERATOR(pg_catalog.=) ?"),
        {db.ownSchemaValue(), extension});
    const QString database = db.settings().database;
    const QString user = db.settings().user;
    const QString purpose = QStringLiteral("which the program needs to compare names and codes without regard to case");
    if (rows.isEmpty()) {
        if (db.scalar(QStringLiteral("SELECT pg_catalog.count(*) FROM pg_catalog.pg_available_extensions WHERE name "
                                     "OPERATOR(pg_catalog.=) ?"),
                      {extension})
                .toInt()
            == 0)
            return QStringLiteral("The PostgreSQL server has no citext extension, %1. Install the server's contrib "
                                  "package (postgresql-contrib) and start again.")
                .arg(purpose);
        // Every society of the database would run what its maker puts
        // beside it: it is made by the server's administrator.
        return QStringLiteral("The database %1 has no citext extension, %2; the program does not make it, since "
                              "every society of the database runs what its maker may put beside it. A server "
                              "administrator runs once in that database, as the server's superuser: %3")
            .arg(database, purpose, caselessTextStatements());
    }
    const QSqlRecord r = rows.first();
    const QString schema = r.value(0).toString();
    if (!r.value(1).toBool())
        return QStringLiteral("The database %1 keeps the citext extension, %2, in the schema %3, which the user %4 "
                              "may not use. A server administrator runs once in that database: GRANT USAGE ON SCHEMA "
                              "%3 TO PUBLIC;")
            .arg(database, purpose, schema, user);
    const bool own = r.value(2).toBool();
    const QString head = QStringLiteral("The database %1 keeps the citext extension, %2, in the schema %3, ")
                             .arg(database, purpose, schema);
    // The extension cannot be made again in this database: another schema
    // would not hold the type the society's columns have, and dropping it
    // takes the columns of every society. The society moves to a database
    // of its own, whose extension keeps the schema's name.
    const QString moved = db.ownSchema().isEmpty() ? QStringLiteral("<schema>") : db.ownSchema();
    const QString remedy =
        QStringLiteral(" The society's statements are not run with it. Dropping the extension in this database "
                       "(DROP EXTENSION citext CASCADE) would take the case-blind columns of every society it "
                       "serves, so the society is first moved to a database that has no citext yet: its schema is "
                       "written out with pg_dump --format=custom -n %1 --file=society.dump %2; a server "
                       "administrator makes the new database (CREATE DATABASE ... TEMPLATE template0 LC_CTYPE 'C') "
                       "and runs once in it, as the server's superuser: CREATE SCHEMA IF NOT EXISTS %3; GRANT USAGE "
                       "ON SCHEMA %3 TO PUBLIC; CREATE EXTENSION citext WITH SCHEMA %3; REVOKE CREATE ON DATABASE "
                       "<new database> FROM PUBLIC; REVOKE CREATE ON SCHEMA public FROM PUBLIC; so that no other "
                       "login may make a schema or a table there first; the schema is read in with pg_restore "
                       "--exit-on-error --single-transaction --dbname=<new database> society.dump, which stops at "
                       "the first error and leaves nothing of a restore that did not go through whole; and the data "
                       "source settings name the new database.")
            .arg(moved, database, schema);
    if (!r.value(4).toBool())
        return head + QStringLiteral("and the extension belongs to the user %1, who may change what it does for "
                                     "every user of the database.")
                          .arg(r.value(8).toString())
               + remedy;
    if (own)
        return QString();
    if (!r.value(3).toBool())
        return head + QStringLiteral("and that schema belongs to the user %1, who may put there what every user of "
                                     "the database would run.")
                          .arg(r.value(7).toString())
               + remedy;
    if (!r.value(5).toString().isEmpty())
        return head + QStringLiteral("where %1 may create what every user of the database would run. A server "
                                     "administrator runs once in that database: REVOKE CREATE ON SCHEMA %2 FROM %1;")
                          .arg(r.value(5).toString(), schema);
    if (r.value(6).toLongLong() > 0)
        return head + QStringLiteral("and that schema holds %1 thing(s) the extension did not put there, which every "
                                     "user of the database would run. A server administrator looks at them and "
                                     "removes them.")
                          .arg(r.value(6).toLongLong());
    return QString();
}

// What a schema holds, one row a thing, with its owner: `n` is the schema's
// row of pg_namespace. Gives the thing's words and its owner's oid.
QString heldThingsSql()
{
    // Each catalogue names its columns by a prefix of its own (relname,
    // relowner, relnamespace); a function and an operator are named with
    // their operands.
    struct Held {
        const char* words;
        const char* catalog;
        const char* prefix;
        const char* name;  // SQL of the thing's name, empty: the schema's and the thing's
    };
    static const Held held[] = {
        {"relation", "pg_class", "rel", ""},
        {"function", "pg_proc", "pro",
         "pg_catalog.quote_ident(n.nspname) OPERATOR(pg_catalog.||) '.' OPERATOR(pg_catalog.||) "
         "pg_catalog.quote_ident(t.proname) OPERATOR(pg_catalog.||) '(' OPERATOR(pg_catalog.||) "
         "pg_catalog.pg_get_function_identity_arguments(t.oid) OPERATOR(pg_catalog.||) ')'"},
        {"operator", "pg_operator", "opr", "t.oid::pg_catalog.regoperator::pg_catalog.text"},
        {"type", "pg_type", "typ", ""},
        {"collation", "pg_collation", "coll", ""},
        {"conversion", "pg_conversion", "con", ""},
        {"operator class", "pg_opclass", "opc", ""},
        {"operator family", "pg_opfamily", "opf", ""},
        {"text search configuration", "pg_ts_config", "cfg", ""},
        {"text search dictionary", "pg_ts_dict", "dict", ""},
        {"statistics", "pg_statistic_ext", "stx", ""},
    };
    QStringList parts;
    for (const Held& h : held) {
        const QString prefix = QLatin1String(h.prefix);
        const QString name = *h.name ? QLatin1String(h.name)
                                     : QStringLiteral("pg_catalog.quote_ident(n.nspname) OPERATOR(pg_catalog.||) '.' "
                                                      "OPERATOR(pg_catalog.||) pg_catalog.quote_ident(t.%1name)")
                                           .arg(prefix);
        parts << QStringLiteral("SELECT '%1 ' OPERATOR(pg_catalog.||) %2 AS what, t.%3owner AS owner FROM "
                                "pg_catalog.%4 t WHERE t.%3namespace OPERATOR(pg_catalog.=) n.oid")
                     .arg(QLatin1String(h.words), name, prefix, QLatin1String(h.catalog));
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Why the society's schema cannot be taken as the society's own, in words;
// empty when it can. The society's login is the schema's owner, or the
// connection's user where a role no desk logs in as owns it (a desk whose
// role owns nothing there works with the tables of the schema's owner).
QString societySchemaRefusal(Database& db)
{
    const QString owner = ownerRoleSql(QStringLiteral("n.nspowner"));
    const QString trustedOwner = trustedRoleSql(QStringLiteral("n.nspowner"));
    // Roles that stand for the society: its login, the connection's user and
    // the roles no desk logs in as.
    const QString society = QStringLiteral("(%1 OPERATOR(pg_catalog.=) %2 OR %3 OPERATOR(pg_catalog.=) (SELECT r.oid "
                                           "FROM pg_catalog.pg_roles r WHERE r.rolname OPERATOR(pg_catalog.=) "
                                           "CURRENT_USER) OR %4)");
    const QList<QSqlRecord> rows = db.records(
        QStringLiteral("SELECT pg_catalog.quote_ident(n.nspname), pg_catalog.quote_ident(%1::pg_catalog.regrole::"
                       "pg_catalog.text), %2, "
                       // The user holds things there, or there is nothing yet
                       // (the start would make the society's tables there).
                       "EXISTS (SELECT 1 FROM pg_catalog.pg_class c WHERE c.relnamespace OPERATOR(pg_catalog.=) "
                       "n.oid AND c.relowner OPERATOR(pg_catalog.=) (SELECT r.oid FROM pg_catalog.pg_roles r WHERE "
                       "r.rolname OPERATOR(pg_catalog.=) CURRENT_USER)), NOT EXISTS (SELECT 1 FROM "
                       "pg_catalog.pg_class c WHERE c.relnamespace OPERATOR(pg_catalog.=) n.oid AND c.relkind "
                       "OPERATOR(pg_catalog.=) ANY (ARRAY['r', 'p']::pg_catalog.\"char\"[])), n.nspname "
                       "OPERATOR(pg_catalog.=) CURRENT_USER, "
                       // Others that may create in it.
                       "(SELECT pg_catalog.string_agg(DISTINCT CASE WHEN a.grantee OPERATOR(pg_catalog.=) 0 THEN "
                       "'PUBLIC' ELSE pg_catalog.quote_ident(a.grantee::pg_catalog.regrole::pg_catalog.text) END, "
                       "', ') FROM pg_catalog.aclexplode(n.nspacl) a WHERE a.privilege_type OPERATOR(pg_catalog.=) "
                       "'CREATE' AND (a.grantee OPERATOR(pg_catalog.=) 0 OR NOT %3)), "
                       // What others made in it.
                       "(SELECT pg_catalog.count(*) FROM (%4) h WHERE NOT %5), (SELECT pg_catalog.string_agg(w, "
                       "', ') FROM (SELECT h.what OPERATOR(pg_catalog.||) ' of ' OPERATOR(pg_catalog.||) "
                       "pg_catalog.quote_ident(h.owner::pg_catalog.regrole::pg_catalog.text) AS w FROM (%4) h "
                       "WHERE NOT %5 ORDER BY pg_catalog.starts_with(h.what, 'relation') DESC, 1 LIMIT 5) l) "
                       "FROM pg_catalog.pg_namespace n WHERE n.nspname OPERATOR(pg_catalog.=) ?::pg_catalog.name")
            .arg(owner, trustedOwner, society.arg(ownerRoleSql(QStringLiteral("a.grantee")), owner, QStringLiteral("a.grantee"),
                                                  trustedRoleSql(QStringLiteral("a.grantee"))),
                 heldThingsSql(),
                 society.arg(QStringLiteral("h.owner"), owner, QStringLiteral("h.owner"),
                             trustedRoleSql(QStringLiteral("h.owner")))),
        {db.ownSchema()});
    const QString database = db.settings().database;
    const QString user = db.settings().user;
    if (rows.isEmpty())
        return QStringLiteral("The database %1 has no schema %2, which the connection took for the society's. Name "
                              "the society's schema in the data source settings (Schema=name in DataString).")
            .arg(database, db.ownSchema());
    const QSqlRecord r = rows.first();
    const QString schema = r.value(0).toString();
    const QString schemaOwner = r.value(1).toString();
    const bool trusted = r.value(2).toBool();
    const bool holdsMine = r.value(3).toBool(), empty = r.value(4).toBool(), namedAsUser = r.value(5).toBool();
    const QString head = QStringLiteral("The society's schema %1 in the database %2 ").arg(schema, database);
    const QString closing = QStringLiteral(" Nothing of the society was read or changed.");
    if (!trusted && namedAsUser && !holdsMine)
        return head + QStringLiteral("is named as the user %1 but belongs to the user %2, who may put there what "
                                     "the desk would run and read. A server administrator drops it (DROP SCHEMA "
                                     "%1 CASCADE, once what it holds has been looked at), or the desk's data source "
                                     "settings name the society's schema (Schema=name in DataString).")
                          .arg(schema, schemaOwner)
               + closing;
    if (!trusted && (holdsMine || empty))
        return head + QStringLiteral("belongs to the user %1, not to %2, whose tables it %3: %1 may put there what "
                                     "the society's statements would run, and drop its tables. A server "
                                     "administrator runs once: ALTER SCHEMA %4 OWNER TO %2; (or the data source "
                                     "settings name another schema, Schema=name in DataString).")
                          .arg(schemaOwner, user, empty ? QStringLiteral("would hold") : QStringLiteral("holds"),
                               schema)
               + closing;
    if (!r.value(6).toString().isEmpty())
        return head + QStringLiteral("belongs to the user %1, and %2 may create there what the society's statements "
                                     "would run. A server administrator runs once: REVOKE CREATE ON SCHEMA %3 FROM "
                                     "%2;")
                          .arg(schemaOwner, r.value(6).toString(), schema)
               + closing;
    if (r.value(7).toLongLong() > 0)
        return head + QStringLiteral("belongs to the user %1 and holds %2 thing(s) of other users, which the "
                                     "society's statements would run or read: %3. A server administrator looks at "
                                     "them and removes them.")
                          .arg(schemaOwner)
                          .arg(r.value(7).toLongLong())
                          .arg(r.value(8).toString())
               + closing;
    return QString();
}

} // namespace

void ensureSocietySchema(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    if (const QString refused = societySchemaRefusal(db); !refused.isEmpty())
        throw KoviraError(refused);
}

void ensureCaselessText(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    if (const QString refused = caselessTextRefusal(db); !refused.isEmpty())
        throw KoviraError(refused);
    db.useExtension(QStringLiteral("citext"));
}

SchemaBuilder::SchemaBuilder(Database& db) : m_db(db), m_catalog(db)
{
    ensureCaselessText(db);
}

void SchemaBuilder::run(const QString& sql)
{
    m_db.exec(sql);
    ++m_changes;
}

void SchemaBuilder::table(const TableDef& def)
{
    const QString key = def.name.toLower();
    if (m_tableNames.contains(key))
        throw KoviraError(QStringLiteral("Table %1 is defined twice").arg(def.name));
    m_tableNames.insert(key);
    // The widths both engines hold a text to: VARCHAR(n), not the case-blind
    // names (CITEXT on PostgreSQL).
    QHash<QString, int> widths;
    for (const Column& c : def.columns)
        if (c.type == ColumnType::Text && c.width > 0 && !c.ignoreCase)
            widths.insert(c.name, c.width);
        else if (c.type == ColumnType::LongText)
            widths.insert(c.name, kKeptWholeText);
    noteColumnWidths(def.name, widths);
    QStringList names;
    for (const Column& c : def.columns)
        names << c.name;
    noteColumnNames(def.name, names);

    if (!m_catalog.hasTable(def.name)) {
        run(createTableSql(engine(), def));
        m_catalog.noteTable(def);
    } else if (keptWithRowids(def)) {
        rebuildWithoutRowids(def);
    } else {
        for (const Column& c : def.columns) {
            if (m_catalog.hasColumn(def.name, c.name))
                continue;
            if (c.type == ColumnType::Identity || def.primaryKey.contains(c.name, Qt::CaseInsensitive))
                throw KoviraError(QStringLiteral("The key column %1 of table %2 is missing and cannot be added")
                                      .arg(c.name, def.name));
            run(addColumnSql(engine(), def.name, c));
            m_catalog.noteColumn(def.name, c.name, c.type == ColumnType::Text && c.ignoreCase);
        }
        QStringList convert;
        for (const Column& c : def.columns)
            if (c.type == ColumnType::Text && c.ignoreCase && !m_catalog.ignoresCase(def.name, c.name))
                convert << c.name;
        if (!convert.isEmpty())
            m_conversions.append({def, convert});
    }
    for (const Index& ix : def.indexes) {
        if (m_catalog.hasIndex(ix.name))
            continue;
        run(createIndexSql(engine(), def.name, ix));
        m_catalog.noteIndex(ix.name);
    }
}

bool SchemaBuilder::keepRoomForUpdates(const QString& table, int percent)
{
    if (engine() != Engine::PostgreSQL || !m_catalog.hasTable(table) || percent < 10 || percent > 100)
        return false;
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ident.match(table).hasMatch())
        throw KoviraError(QStringLiteral("Invalid table name %1").arg(table));
    const QString setting = QStringLiteral("fillfactor=%1").arg(percent);
    const QStringList options =
        m_db.scalar(QStringLiteral("SELECT COALESCE(array_to_string(reloptions, ','), '') FROM pg_class "
                                   "WHERE oid = to_regclass(?)"),
                    {table.toLower()})
            .toString()
            .split(u',');
    if (options.contains(setting))
        return false;
    run(QStringLiteral("ALTER TABLE %1 SET (%2)").arg(table, setting));
    return true;
}

void SchemaBuilder::dropIndex(const QString& name)
{
    if (!m_catalog.hasIndex(name))
        return;
    run(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
    m_catalog.forgetIndex(name);
}

bool SchemaBuilder::derivationChanged(const QString& name, const QString& rule)
{
    ensureObjectsTable();
    const QVariant kept =
        m_db.scalar(QStringLiteral("SELECT Definition FROM SchemaObjects WHERE Name = ?"), {name});
    if (kept.isValid() && !kept.isNull() && kept.toString() == rule)
        return false;
    m_db.exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {name});
    m_db.exec(QStringLiteral("INSERT INTO SchemaObjects (Name, Definition) VALUES (?, ?)"), {name, rule});
    return true;
}

void SchemaBuilder::view(const QString& name, const QString& selectSql)
{
    for (const auto& v : std::as_const(m_views))
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            throw KoviraError(QStringLiteral("View %1 is defined twice").arg(name));
    m_views.append({name, selectSql});
}

void SchemaBuilder::readByReports(const QStringList& names)
{
    for (const QString& name : names)
        if (!m_reportNames.contains(name.toLower()))
            m_reportNames << name.toLower();
}

void SchemaBuilder::holdsAccountNo(const QString& table, const QString& column, const QString& kindColumn,
                                   const QString& kind)
{
    const AccountNoColumn c{table, column, kindColumn, kind};
    if (!m_accountNoColumns.contains(c))
        m_accountNoColumns << c;
}

void SchemaBuilder::ensureObjectsTable()
{
    TableDef objects{QStringLiteral("SchemaObjects"),
                     {textCol(QStringLiteral("Name"), 64), longTextCol(QStringLiteral("Definition"))},
                     {QStringLiteral("Name")},
                     {}};
    if (!m_tableNames.contains(objects.name.toLower()))
        table(objects);
}

void SchemaBuilder::refuseClashingKeys(const TableDef& def, const QStringList& columns)
{
    QList<QStringList> keys;
    if (!def.primaryKey.isEmpty())
        keys << def.primaryKey;
    for (const Index& ix : def.indexes)
        if (ix.unique)
            keys << ix.columns;
    for (const QStringList& key : keys) {
        QStringList groups, shown;
        bool touched = false;
        for (const QString& k : key) {
            const bool converted = columns.contains(k, Qt::CaseInsensitive);
            touched = touched || converted;
            groups << (converted ? QStringLiteral("UPPER(RTRIM(%1))").arg(k) : k);
            shown << QStringLiteral("MIN(%1), MAX(%1)").arg(k);
        }
        if (!touched)
            continue;
        QSqlQuery q = m_db.query(QStringLiteral("SELECT %1 FROM %2 GROUP BY %3 HAVING COUNT(*) > 1")
                                     .arg(shown.join(QStringLiteral(", ")), def.name, groups.join(QStringLiteral(", "))));
        QStringList clashes;
        while (q.next() && clashes.size() < 5) {
            QStringList values;
            for (int i = 0; i < key.size(); ++i) {
                const QString low = q.value(2 * i).toString(), high = q.value(2 * i + 1).toString();
                values << (low == high ? QStringLiteral("%1 \"%2\"").arg(key[i], low)
                                       : QStringLiteral("%1 \"%2\" / \"%3\"").arg(key[i], low, high));
            }
            clashes << values.join(QStringLiteral(", "));
        }
        if (!clashes.isEmpty())
            throw KoviraError(QStringLiteral("%1 holds records that differ only in letter case or trailing blanks, "
                                             "which the books take for one and the same: %2. Give them names that "
                                             "differ, then open the database again.")
                                  .arg(def.name, clashes.join(QStringLiteral("; "))));
    }
}

void SchemaBuilder::rebuildSqliteTable(const TableDef& def, const QStringList& columns)
{
    // SQLite cannot change a column's collation: the table is made again
    // under its own name, so that the views over it stay valid, with its
    // rows, indexes, triggers and identity counter.
    const QList<QSqlRecord> master =
        m_db.records(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                     {def.name});
    if (master.isEmpty())
        throw KoviraError(QStringLiteral("Table %1 is missing").arg(def.name));
    const QString table = master.first().value(0).toString();
    TableText text = splitCreateTable(master.first().value(1).toString());
    if (!text.valid)
        throw KoviraError(QStringLiteral("The definition of table %1 cannot be read").arg(table));
    for (const QString& c : columns) {
        bool found = false;
        for (QString& part : text.parts) {
            if (definedColumn(part) == c.toLower()) {
                part += QStringLiteral(" COLLATE NOCASE");
                found = true;
            }
        }
        if (!found)
            throw KoviraError(QStringLiteral("The definition of column %1 of table %2 cannot be read").arg(c, table));
    }

    QStringList names, values;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next()) {
        const QString name = q.value(0).toString();
        names << quoted(name);
        values << (columns.contains(name, Qt::CaseInsensitive) ? QStringLiteral("RTRIM(%1)").arg(quoted(name))
                                                               : quoted(name));
    }
    QStringList dependants;
    q = m_db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                  "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"),
                   {table});
    while (q.next())
        dependants << q.value(0).toString();
    QVariant sequence;
    if (m_db.tableExists(QStringLiteral("sqlite_sequence")))
        sequence = m_db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});

    const QString copy = QStringLiteral("temp.kv_rebuild");
    run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy));
    run(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM main.%2").arg(copy, quoted(table)));
    run(QStringLiteral("DROP TABLE main.%1").arg(quoted(table)));
    QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), text.parts.join(QStringLiteral(", ")));
    if (!text.tail.isEmpty())
        create += QLatin1Char(' ') + text.tail;
    run(create);
    run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4")
            .arg(quoted(table), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), copy));
    run(QStringLiteral("DROP TABLE %1").arg(copy));
    for (const QString& sql : std::as_const(dependants))
        run(sql);
    if (!sequence.isNull()) {
        m_db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        m_db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, sequence});
    }
}

bool SchemaBuilder::keptWithRowids(const TableDef& def)
{
    if (engine() != Engine::SQLite || !def.withoutRowid || def.primaryKey.isEmpty())
        return false;
    const QVariant sql = m_db.scalar(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"), {def.name});
    static const QRegularExpression withoutRowid(QStringLiteral("\\bWITHOUT\\s+ROWID\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return !withoutRowid.match(splitCreateTable(sql.toString()).tail).hasMatch();
}

void SchemaBuilder::rebuildWithoutRowids(const TableDef& def)
{
    // The table is made again as defined, under its own name, with the rows
    // of the columns it keeps, in key order; its former indexes go with it
    // (the caller makes the defined ones).
    QStringList kept;
    for (const Column& c : def.columns)
        if (m_catalog.hasColumn(def.name, c.name))
            kept << c.name;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                            "AND lower(tbl_name) = lower(?)"),
                             {def.name});
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    const QString copy = QStringLiteral("temp.kv_rebuild");
    const QString columns = kept.join(QStringLiteral(", "));
    run(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy));
    run(QStringLiteral("CREATE TABLE %1 AS SELECT %2 FROM main.%3").arg(copy, columns, def.name));
    run(QStringLiteral("DROP TABLE main.%1").arg(def.name));
    run(createTableSql(engine(), def));
    run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3 ORDER BY %4")
            .arg(def.name, columns, copy, def.primaryKey.join(QStringLiteral(", "))));
    run(QStringLiteral("DROP TABLE %1").arg(copy));
    for (const QString& ix : std::as_const(indexes))
        m_catalog.forgetIndex(ix);
    m_catalog.noteTable(def);
}

void SchemaBuilder::convertToCaseless()
{
    if (m_conversions.isEmpty())
        return;
    for (const auto& [def, columns] : std::as_const(m_conversions))
        refuseClashingKeys(def, columns);

    if (engine() == Engine::PostgreSQL) {
        // A column that a view reads cannot change its type: the views
        // defined here go first and are made again by finish().
        for (auto it = m_views.crbegin(); it != m_views.crend(); ++it) {
            if (m_catalog.hasView(it->first)) {
                run(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(it->first));
                m_catalog.forgetView(it->first);
            }
        }
    }
    for (const auto& [def, columns] : std::as_const(m_conversions)) {
        try {
            if (engine() == Engine::SQLite) {
                rebuildSqliteTable(def, columns);
            } else {
                QStringList changes;
                for (const QString& c : columns)
                    changes << QStringLiteral("ALTER COLUMN %1 TYPE CITEXT USING RTRIM(%1)").arg(c);
                run(QStringLiteral("ALTER TABLE %1 %2").arg(def.name, changes.join(QStringLiteral(", "))));
            }
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("The names and codes of table %1 could not be made to compare without "
                                         "regard to case: %2")
                              .arg(def.name, e.description()),
                          e.sql(), e.number());
        }
        for (const QString& c : columns)
            m_catalog.noteColumn(def.name, c, true);
    }
    m_conversions.clear();
}

namespace {

// The row of SchemaObjects that keeps the report list: a name no table or
// view can have.
const QString kReportRelations = QStringLiteral("report relations");
// The row that keeps the columns holding account numbers: one line a
// column, "table column kindColumn kind" apart by tabs.
const QString kAccountNoColumns = QStringLiteral("account number columns");

} // namespace

QStringList reportRelations(Database& db)
{
    if (!db.tableExists(QStringLiteral("SchemaObjects")))
        return {};
    const QString kept =
        db.scalar(QStringLiteral("SELECT Definition FROM SchemaObjects WHERE Name = ?"), {kReportRelations}).toString();
    return kept.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QList<AccountNoColumn> AccountNoColumns(Database& db)
{
    QList<AccountNoColumn> list;
    if (!db.tableExists(QStringLiteral("SchemaObjects")))
        return list;
    const QString kept =
        db.scalar(QStringLiteral("SELECT Definition FROM SchemaObjects WHERE Name = ?"), {kAccountNoColumns}).toString();
    for (const QString& line : kept.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() == 4)
            list << AccountNoColumn{f[0], f[1], f[2], f[3]};
    }
    return list;
}

void SchemaBuilder::finish()
{
    convertToCaseless();
    if (!m_accountNoColumns.isEmpty()) {
        QStringList lines;
        for (const AccountNoColumn& c : std::as_const(m_accountNoColumns)) {
            if (!m_tableNames.contains(c.table.toLower()))
                throw KoviraError(QStringLiteral("%1.%2 is said to hold account numbers, but the schema does not "
                                                 "define its table")
                                      .arg(c.table, c.column));
            if (c.kindColumn.isEmpty() == c.kind.isEmpty())
                throw KoviraError(QStringLiteral("%1.%2 holds account numbers of a kind or of its rows' kinds, one "
                                                 "of the two")
                                      .arg(c.table, c.column));
            lines << QStringList{c.table, c.column, c.kindColumn, c.kind}.join(QLatin1Char('\t'));
        }
        ensureObjectsTable();
        if (derivationChanged(kAccountNoColumns, lines.join(QLatin1Char('\n'))))
            ++m_changes;
    }
    if (!m_reportNames.isEmpty()) {
        QStringList names;
        for (const QString& name : std::as_const(m_reportNames)) {
            const bool isView = std::any_of(m_views.cbegin(), m_views.cend(),
                                            [&](const auto& v) { return v.first.toLower() == name; });
            if (!m_tableNames.contains(name) && !isView && !m_catalog.hasTable(name) && !m_catalog.hasView(name))
                throw KoviraError(QStringLiteral("Reports are to read %1, which the schema does not define").arg(name));
            names << name;
        }
        names.sort();
        ensureObjectsTable();
        if (derivationChanged(kReportRelations, names.join(QLatin1Char(','))))
            ++m_changes;
    }
    if (m_views.isEmpty())
        return;
    ensureObjectsTable();

    QHash<QString, QString> stored;
    QSqlQuery q = m_db.query(QStringLiteral("SELECT Name, Definition FROM SchemaObjects"));
    while (q.next())
        stored.insert(q.value(0).toString().toLower(), q.value(1).toString());

    bool stale = false;
    for (const auto& v : std::as_const(m_views)) {
        const QString key = v.first.toLower();
        if (!m_catalog.hasView(key) || stored.value(key) != v.second)
            stale = true;
    }
    if (!stale)
        return;

    // One view may read another: drop them all, latest first, and create them
    // again in order, so that none is left defined over an older one.
    const QString cascade = engine() == Engine::PostgreSQL ? QStringLiteral(" CASCADE") : QString();
    for (auto it = m_views.crbegin(); it != m_views.crend(); ++it) {
        if (m_catalog.hasView(it->first)) {
            run(QStringLiteral("DROP VIEW IF EXISTS %1%2").arg(it->first, cascade));
            m_catalog.forgetView(it->first);
        }
    }
    for (const auto& v : std::as_const(m_views)) {
        run(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.first, v.second));
        m_catalog.noteView(v.first);
        m_db.exec(QStringLiteral("DELETE FROM SchemaObjects WHERE Name = ?"), {v.first});
        m_db.exec(QStringLiteral("INSERT INTO SchemaObjects (Name, Definition) VALUES (?, ?)"), {v.first, v.second});
    }
}

} // namespace kovira
