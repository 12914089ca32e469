#pragma once
// An in-memory set of rows that belongs to no database connection: the rows a
// report shows. Its fields are added one by one, each with a name, a type and
// a defined size; rows are then added and their values set. A voucher printer
// builds one with a single row, the column-report engine one of text rows.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovira {

enum class FieldType { Text, Number, Date };

struct ReportField {
    QString name;
    FieldType type = FieldType::Text;
    // Characters for text fields (0: unbounded); for numbers and dates the
    // storage size the source gave (0 when unknown).
    int size = 0;
};

class ReportRows {
public:
    // Adds a field; throws KoviraError when the name is empty or already used.
    void addField(const QString& name, FieldType type = FieldType::Text, int size = 0);
    int fieldCount() const { return int(m_fields.size()); }
    const ReportField& field(int index) const { return m_fields.at(index); }
    const QList<ReportField>& fields() const { return m_fields; }
    QStringList fieldNames() const;
    // The index of a field found without regard to case, or -1.
    int indexOf(const QString& name) const;
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // Adds a row, every text empty, every number 0, every date without a date;
    // returns its index.
    int addRow();
    int rowCount() const { return int(m_rows.size()); }

    // Sets a value; throws KoviraError for a field the rows do not have.
    void setValue(int row, int column, const QVariant& value);
    void setValue(int row, const QString& fieldName, const QVariant& value);
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& fieldName) const;
    // The value as text: a date as "dd/MM/yyyy", a number in its plain form.
    QString text(int row, int column) const;
    QString text(int row, const QString& fieldName) const;
    // Every value of a row as text (handy for tests and lists).
    QStringList rowTexts(int row) const;

    // The report starts a new page after this row (when more rows follow).
    void setPageBreakAfter(int row, bool on = true);
    bool pageBreakAfter(int row) const;

    // A line the caller wrote itself (a group's heading, its total, a blank
    // line between groups): the column report prints it as it stands, with no
    // serial number, and leaves it out of its sums and its count of records.
    void setOwnLine(int row, bool on = true);
    bool ownLine(int row) const;

private:
    int requireField(const QString& name) const;

    QList<ReportField> m_fields;
    QList<QVariantList> m_rows;
    QList<bool> m_breakAfter;
    QList<bool> m_ownLine;
};

} // namespace kovira
