#pragma once
// A dBase table (the .DBF files of the agents' collection machines and of
// former systems), read whole and read-only: its field names and its records
// in stored order, records marked deleted left out. Character fields come as
// the bytes the file holds (blanks at both ends trimmed), for the caller to
// decode; numbers as double, dates as QDate, logical fields as bool; an empty
// value as a null QVariant.
//
//     const DbaseTable t = DbaseTable::open(folder, "PIDATATR");
//     for (int i = 0; i < t.recordCount(); ++i)
//         t.value(i, "Num");
//
// The files are read through shapelib's dBase reader (libshp).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace kovira {

// The folder or the table cannot be read; the text says which and why.
class DbaseError : public std::runtime_error {
public:
    explicit DbaseError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

class DbaseTable {
public:
    // Reads NAME.DBF of the folder, the file name's letter case aside.
    static DbaseTable open(const QString& folder, const QString& name);
    // Reads one .DBF file.
    static DbaseTable openFile(const QString& path);

    const QString& path() const { return m_path; }
    const QStringList& fieldNames() const { return m_fields; }
    // The field's position, the letter case of its name aside; -1 when the
    // table has no such field.
    int fieldIndex(const QString& name) const;
    int recordCount() const { return int(m_records.size()); }
    // A record's value of a field (null for a field the table does not have).
    QVariant value(int record, const QString& field) const;
    QVariant value(int record, int field) const;

private:
    QString m_path;
    QStringList m_fields;
    QList<QVariantList> m_records;
};

} // namespace kovira
