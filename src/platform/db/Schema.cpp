#include "platform/db/Schema.h"

#include <QHash>
#include <algorithm>

namespace kovira {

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
    case ColumnType::Text:
        return column.width > 0 ? QStringLiteral("VARCHAR(%1)").arg(column.width) : QStringLiteral("TEXT");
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
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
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
    m_indexes.clear();
    m_views.clear();
    const bool lite = m_db.engine() == Engine::SQLite;

    const QString columnsSql =
        lite ? QStringLiteral("SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                              "WHERE m.type = 'table'")
             : QStringLiteral("SELECT c.relname, a.attname FROM pg_class c "
                              "JOIN pg_attribute a ON a.attrelid = c.oid "
                              "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
                              "AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped");
    QSqlQuery q = m_db.query(columnsSql);
    while (q.next())
        m_columns[q.value(0).toString().toLower()].insert(q.value(1).toString().toLower());

    const QString objectsSql =
        lite ? QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'view')")
             : QStringLiteral("SELECT CASE c.relkind WHEN 'i' THEN 'index' ELSE 'view' END, c.relname FROM pg_class c "
                              "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) "
                              "AND c.relkind IN ('i', 'v')");
    q = m_db.query(objectsSql);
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

void SchemaCatalog::noteTable(const TableDef& table)
{
    QSet<QString>& cols = m_columns[table.name.toLower()];
    for (const Column& c : table.columns)
        cols.insert(c.name.toLower());
}

void SchemaCatalog::noteColumn(const QString& table, const QString& column)
{
    m_columns[table.toLower()].insert(column.toLower());
}

SchemaBuilder::SchemaBuilder(Database& db) : m_db(db), m_catalog(db) {}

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

    if (!m_catalog.hasTable(def.name)) {
        run(createTableSql(engine(), def));
        m_catalog.noteTable(def);
    } else {
        for (const Column& c : def.columns) {
            if (m_catalog.hasColumn(def.name, c.name))
                continue;
            if (c.type == ColumnType::Identity || def.primaryKey.contains(c.name, Qt::CaseInsensitive))
                throw KoviraError(QStringLiteral("The key column %1 of table %2 is missing and cannot be added")
                                      .arg(c.name, def.name));
            run(addColumnSql(engine(), def.name, c));
            m_catalog.noteColumn(def.name, c.name);
        }
    }
    for (const Index& ix : def.indexes) {
        if (m_catalog.hasIndex(ix.name))
            continue;
        run(createIndexSql(engine(), def.name, ix));
        m_catalog.noteIndex(ix.name);
    }
}

void SchemaBuilder::view(const QString& name, const QString& selectSql)
{
    for (const auto& v : std::as_const(m_views))
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            throw KoviraError(QStringLiteral("View %1 is defined twice").arg(name));
    m_views.append({name, selectSql});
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

void SchemaBuilder::finish()
{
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
