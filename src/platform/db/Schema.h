#pragma once
// Table definitions rendered for both engines, and the builder that creates or
// upgrades them idempotently: a missing table is created whole, a table that
// lacks columns gets them added, missing indexes are created, and views are
// (re)created when missing or when their definition changed.
//
// Identifiers are written unquoted: PostgreSQL folds them to lower case, and
// since record lookups ignore case the code keeps the original spellings.
//
// Names, codes and keys (ledger heads, groups, account types, M_Type, AcNo,
// user names...) compare as the society's books always compared them: without
// regard to letter case. Such a column is VARCHAR COLLATE NOCASE on SQLite and
// CITEXT on PostgreSQL, so equality, unique keys, joins, GROUP BY, ORDER BY
// and LIKE all ignore case on both engines without UPPER() in the queries.
// Trailing blanks are dropped where names are written (the form binding and
// the routines that write names), so they never take part in a comparison.

#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kovira {

enum class ColumnType {
    Text,      // VARCHAR(width)
    LongText,  // TEXT, no width
    Double,    // amounts in rupees, rates, counts as the society kept them
    Integer,
    BigInt,
    Date,      // a day; ISO text on SQLite, DATE on PostgreSQL
    DateTime,
    Time,      // a time of day
    Blob,
    Identity,  // a number the database assigns to each new row; the table's key
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;             // Text only
    QString defaultSql;        // a constant of our own code, e.g. "0"; empty for none
    bool notNull = false;
    bool ignoreCase = false;   // Text only: a name, code or key, compared without regard to case
};

// Shorthands that keep table definitions readable.
inline Column textCol(const QString& name, int width) { return {name, ColumnType::Text, width, {}, false}; }
// A name, code or key: text that lookups, joins and unique keys compare
// without regard to letter case.
inline Column nameCol(const QString& name, int width)
{
    return {name, ColumnType::Text, width, {}, false, true};
}
inline Column longTextCol(const QString& name) { return {name, ColumnType::LongText, 0, {}, false}; }
inline Column doubleCol(const QString& name) { return {name, ColumnType::Double, 0, {}, false}; }
inline Column amountCol(const QString& name) { return {name, ColumnType::Double, 0, QStringLiteral("0"), false}; }
inline Column intCol(const QString& name) { return {name, ColumnType::Integer, 0, {}, false}; }
inline Column bigIntCol(const QString& name) { return {name, ColumnType::BigInt, 0, {}, false}; }
inline Column dateCol(const QString& name) { return {name, ColumnType::Date, 0, {}, false}; }
inline Column dateTimeCol(const QString& name) { return {name, ColumnType::DateTime, 0, {}, false}; }
inline Column timeCol(const QString& name) { return {name, ColumnType::Time, 0, {}, false}; }
inline Column blobCol(const QString& name) { return {name, ColumnType::Blob, 0, {}, false}; }
inline Column identityCol(const QString& name) { return {name, ColumnType::Identity, 0, {}, true}; }

struct Index {
    QString name;          // unique in the database; by convention "ix" + table + what
    QStringList columns;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<Column> columns;
    QStringList primaryKey;  // empty when the table has none or an Identity column keys it
    QList<Index> indexes;
    // SQLite: the table is the b-tree of its primary key alone (WITHOUT
    // ROWID), each row stored once in key order, where a table of row
    // numbers keeps its key in an index of its own: for a table of small
    // rows found by their key and changed in place. A table made before with
    // row numbers is made again so by the builder, with its rows.
    bool withoutRowid = false;

    const Column* column(const QString& name) const;
};

// The SQL text of one engine for a definition.
QString columnTypeSql(Engine engine, const Column& column);
QString columnSql(Engine engine, const Column& column, bool inCreate);
QString createTableSql(Engine engine, const TableDef& table);
QString addColumnSql(Engine engine, const QString& table, const Column& column);
QString createIndexSql(Engine engine, const QString& table, const Index& index);

// What the database holds now: tables with their columns, indexes and views,
// all by lower-case name. Read in a few catalogue queries.
class SchemaCatalog {
public:
    explicit SchemaCatalog(Database& db);
    void reload();

    bool hasTable(const QString& table) const { return m_columns.contains(table.toLower()); }
    bool hasColumn(const QString& table, const QString& column) const;
    bool hasIndex(const QString& index) const { return m_indexes.contains(index.toLower()); }
    bool hasView(const QString& view) const { return m_views.contains(view.toLower()); }
    // The column compares without regard to case (NOCASE / CITEXT).
    bool ignoresCase(const QString& table, const QString& column) const;

    void noteTable(const TableDef& table);
    void noteColumn(const QString& table, const QString& column, bool ignoreCase = false);
    void noteIndex(const QString& index) { m_indexes.insert(index.toLower()); }
    void forgetIndex(const QString& index) { m_indexes.remove(index.toLower()); }
    void noteView(const QString& view) { m_views.insert(view.toLower()); }
    void forgetView(const QString& view) { m_views.remove(view.toLower()); }

private:
    Database& m_db;
    QHash<QString, QSet<QString>> m_columns;
    QSet<QString> m_caseless;  // "table.column", lower case
    QSet<QString> m_indexes;
    QSet<QString> m_views;
};

// A column that holds an account's number: of the accounts of `kind` (a
// member "MEMB", a loan "LOAN"...), or, where `kindColumn` is given, of the
// accounts of the kind its row names in that column (the account's kind or
// one of its ledger codes). An account number change walks every such
// column.
struct AccountNoColumn {
    QString table;
    QString column;
    QString kindColumn;
    QString kind;

    bool operator==(const AccountNoColumn&) const = default;
};

// Brings the database up to the definitions given to it. The caller holds the
// transaction (and, on PostgreSQL, the schema lock: see ensureSchema); every
// step is a no-op when the object already stands as defined.
class SchemaBuilder {
public:
    explicit SchemaBuilder(Database& db);

    Database& db() { return m_db; }
    Engine engine() const { return m_db.engine(); }
    const SchemaCatalog& catalog() const { return m_catalog; }

    // Creates the table when missing; otherwise adds the columns it lacks.
    // Then creates the indexes that are missing. Existing text columns that
    // the definition marks ignoreCase but that still compare case by case
    // are converted by finish() (their trailing blanks dropped).
    void table(const TableDef& def);

    // A view over tables defined through this builder. Views are created by
    // finish(), after every table, in the order given, so that a view may
    // read tables of any folder and views given before it.
    void view(const QString& name, const QString& selectSql);
    // Of the tables and views given to this builder, those the society's
    // stored queries may read, named one by one: its registers and books.
    // A log, the users, the settings and the program's own bookkeeping are
    // never among them, nor is anything the builder was not given (a table
    // someone copied under another name). finish() keeps the list beside
    // the views' definitions, so that a later version's tables join it when
    // the database is upgraded.
    void readByReports(const QStringList& names);
    // Of the tables given to this builder, a column that holds an account's
    // number, declared beside its table. finish() keeps the list beside the
    // views' definitions (AccountNoColumns reads it), so that a later
    // version's tables join it when the database is upgraded.
    void holdsAccountNo(const QString& table, const QString& column, const QString& kindColumn,
                        const QString& kind = {});
    // PostgreSQL: the table's pages are filled to `percent` only, the rest
    // kept for updates, so that a row's new version is written beside the
    // old one and no index is touched (a change to a column no index
    // holds). Rows written before keep their pages until they next change.
    // Nothing on SQLite, nor when the table keeps that room already. True
    // when it changed the table's setting.
    bool keepRoomForUpdates(const QString& table, int percent);

    // Drops an index that a table no longer declares (one replaced by an
    // index of another name); nothing when there is none.
    void dropIndex(const QString& name);

    // Rows derived from other tables (sums kept beside the rows they sum):
    // whether the rule they were derived by, as kept beside the views'
    // definitions, differs from `rule` (or none is kept), keeping `rule`.
    // The caller derives them again when it does.
    bool derivationChanged(const QString& name, const QString& rule);

    // Converts the columns table() found still comparing case by case:
    // SQLite rebuilds the table (rows, indexes and triggers kept), PostgreSQL
    // changes the column's type, with the views defined here dropped first
    // and created again below. Rows whose keys would then clash (the same
    // name in another case, or with trailing blanks) are refused with a
    // message naming them, and nothing changes.
    // Then creates the views that are missing or whose definition changed
    // since they were created (the definitions are kept in SchemaObjects).
    void finish();

    // The number of statements that changed the schema so far.
    int changes() const { return m_changes; }

private:
    void run(const QString& sql);
    void ensureObjectsTable();
    void convertToCaseless();
    void refuseClashingKeys(const TableDef& def, const QStringList& columns);
    void rebuildSqliteTable(const TableDef& def, const QStringList& columns);
    bool keptWithRowids(const TableDef& def);
    void rebuildWithoutRowids(const TableDef& def);

    Database& m_db;
    SchemaCatalog m_catalog;
    QList<QPair<TableDef, QStringList>> m_conversions;  // table, columns to convert
    QList<QPair<QString, QString>> m_views;
    QSet<QString> m_tableNames;
    QStringList m_reportNames;
    QList<AccountNoColumn> m_accountNoColumns;
    int m_changes = 0;
};

// The table of the marks that the commits of a connection carry
// (Database::LostCommit): one row a commit, removed by the next commit of its
// connection or after a week, so it holds about a row a desk.
TableDef commandMarkTable();

// The table of the locks by which a society's desks take turns on
// PostgreSQL (holdSocietyLock in RowLocks.h): a row a lock's name.
TableDef societyLockTable();

// The tables and views the last schema build let stored queries read
// (SchemaBuilder::readByReports), in lower case and in order; empty when the
// database has no such list yet.
QStringList reportRelations(Database& db);

// The columns that hold an account's number, as the last schema build
// declared them (SchemaBuilder::holdsAccountNo), in the order declared;
// empty when the database has no such list yet.
QList<AccountNoColumn> AccountNoColumns(Database& db);

// PostgreSQL: makes sure the society's schema, which the connection took
// (Database::ownSchema), is the society's own: it belongs to the society's
// login (the connection's user, or the owner of the tables a desk of a role
// that owns nothing works with) or to a role no desk logs in as; no other
// login may create in it, nor holds anything in it; and a schema named as
// the user belongs to that user. Refused in words naming the schema, its
// owner and what an administrator runs. SQLite needs nothing. The start
// calls it before anything else of the society runs.
void ensureSocietySchema(Database& db);

// PostgreSQL: makes sure the database has the citext extension, that this
// connection sees it, and that no user a society's desk logs in as (other
// than this connection's own) may change what it does: the extension and
// its schema belong to the server's administrator, none else may create in
// that schema, and it holds nothing beyond the extension's own. The program
// never makes it: a database that lacks it, a server without it and an
// extension that cannot be relied on are refused with what an administrator
// runs once. SQLite needs nothing. The start calls it.
void ensureCaselessText(Database& db);

} // namespace kovira
