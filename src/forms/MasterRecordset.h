#pragma once
// The rows a master screen walks through: every row of its query, read once
// when the screen opens, with a position that can also stand before the first
// row (BOF) or after the last (EOF), as the navigator's button rule needs.
// Rows added while the screen is open stand at the end until it is opened
// again.
//
// Writing is split in two so that a screen can do more in the same
// transaction (carry a rename, remove dependants): the write calls run the
// statements inside the caller's transaction, and once that transaction has
// committed the accept calls bring the rows in memory up to date. A failed
// save therefore leaves the rows and the position as they were.
//
// Saves use optimistic locking: a changed row is written only where its key
// and the columns being changed still hold what was read, so another desk's
// change in between surfaces as an error instead of being overwritten.

#include "platform/db/Database.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace kovira {

class MasterRecordset {
public:
    // The table and its key columns are the screen's own fixed names.
    MasterRecordset(Database& db, const QString& table, const QStringList& keyColumns);

    // Reads every row of the screen's fixed query; the position goes to the
    // first row (BOF when there is none).
    void open(const QString& selectSql, const QVariantList& params = {});

    const QString& table() const { return m_table; }
    const QStringList& keyColumns() const { return m_keys; }
    bool hasColumn(const QString& column) const;

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // -1 before the first row, count() after the last.
    int position() const { return m_pos; }
    bool bof() const { return isEmpty() || m_pos < 0; }
    bool eof() const { return isEmpty() || m_pos >= count(); }
    bool onRow() const { return !bof() && !eof(); }

    void moveFirst() { m_pos = isEmpty() ? -1 : 0; }
    void moveLast() { m_pos = isEmpty() ? -1 : count() - 1; }
    void moveNext() { if (m_pos < count()) ++m_pos; }
    void movePrevious() { if (m_pos >= 0) --m_pos; }
    void moveTo(int index);

    // The first row whose column holds the value, or -1. Text compares as the
    // books compare names: letter case and trailing blanks aside.
    int indexOf(const QString& column, const QVariant& value) const;

    // The current row; an empty record when the position is on no row.
    QSqlRecord current() const;
    const QSqlRecord& row(int index) const { return m_rows.at(index); }
    // A row of the query's columns with every value null.
    QSqlRecord blankRow() const;

    // Statements, inside the caller's transaction. Each throws DbError when
    // the database refuses or when the row is no longer as it was read.
    // Returns the row as the table now holds it (defaults filled in), read
    // back by its key.
    QSqlRecord insertRow(const QSqlRecord& row) const;
    // Writes the columns whose values differ from the stored row. The
    // guard columns must also still hold their stored values.
    void updateRow(const QSqlRecord& stored, const QSqlRecord& row,
                   const QStringList& guardColumns = {}) const;
    // Removes the stored row; the guard columns must still hold their
    // stored values.
    void deleteRow(const QSqlRecord& stored, const QStringList& guardColumns = {}) const;

    // After the commit: the new row is appended and becomes current; the
    // current row takes the saved values; the current row is dropped and the
    // position stays on the row that followed it (EOF when it was the last).
    void acceptInsert(const QSqlRecord& row);
    void acceptUpdate(const QSqlRecord& row);
    void acceptDelete();

    // Two stored or typed values are the same (null-aware; numbers by value,
    // dates whatever form the engine returned them in).
    static bool sameValue(const QVariant& a, const QVariant& b);

private:
    void appendCondition(QStringList& where, QVariantList& params, const QString& column,
                         const QVariant& stored) const;

    Database& m_db;
    QString m_table;
    QStringList m_keys;
    QSqlRecord m_layout;
    QList<QSqlRecord> m_rows;
    int m_pos = -1;
};

} // namespace kovira
