#pragma once
// The field lookup: wherever a clerk has to type a key (an account, a member,
// a ledger head, an agent...), the screen can open a searchable, sortable list
// of a table or view instead and take one column of the chosen row.
//
// The tables and views a lookup may show are a fixed list of this program
// (LookupSources); a name outside it is refused, so nothing a person types
// ever reaches the SQL text. The rows are read whole and sorted and searched
// in memory, as the dialog needs them.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovira {

class Database;
class Session;

// The tables and views that lookups show, spelled as the database names them.
const QStringList& LookupSources();
// The name of the list that matches `name` without regard to case, or an
// empty text when the list does not hold it.
QString lookupSource(const QString& name);

// The rows of one lookup, with the order they are shown in and the current
// row. Row numbers given to and taken from it are positions in the present
// order.
class LookupTable {
public:
    enum class Kind { Text, Number, Date, Other };

    struct Field {
        QString name;
        Kind kind = Kind::Text;
        int size = 0;          // the defined width of a text column, 0 when unknown
        bool searchable = true;
    };

    LookupTable() = default;
    LookupTable(QList<Field> fields, QList<QVariantList> rows);

    // Reads every column of every row of a source of the fixed list; throws
    // KoviraError for a name outside it and DbError when the read fails.
    static LookupTable read(Database& db, const QString& source);

    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int column) const { return m_fields[column]; }
    QStringList fieldNames() const;
    // The column of a field name, matched without regard to case; -1 when none.
    int fieldIndex(const QString& name) const;

    int rowCount() const { return int(m_order.size()); }
    QVariant value(int row, int column) const;
    // The value as the list shows it and the search compares it: dates as
    // dd/MM/yyyy, numbers in their plain form, an empty value as "".
    QString text(int row, int column) const;

    // Sorts by a column, ascending or descending; rows with equal values keep
    // their order. The first row becomes the current row. A column outside the
    // table leaves the order as it is.
    void sortBy(int column, bool descending);
    int sortColumn() const { return m_sortColumn; }
    bool descending() const { return m_descending; }

    // Makes current the first row, in the present order, whose value of the
    // column as text begins with `typed` (letter case aside; the text is taken
    // literally). No match leaves no current row. An empty text, or a column
    // that cannot be searched, changes nothing. Returns the current row.
    int search(int column, const QString& typed);

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The value of a field in the current row; a null QVariant when there is
    // no current row or no such field.
    QVariant currentValue(const QString& fieldName) const;

private:
    QList<Field> m_fields;
    QList<QVariantList> m_rows;
    QList<int> m_order;  // present order: positions in m_rows
    int m_sortColumn = -1;
    bool m_descending = false;
    int m_current = -1;
};

// Opens the lookup dialog over `table` (a name of LookupSources()) with
// `field` preselected for searching and sorting (ascending) and `searchText`
// in the search box. Returns, on OK, the `returnField` value of the chosen row
// as text ("" when no row is current); on Cancel, `searchText` as it was
// given, so an answer equal to the text passed in means nothing was chosen.
// A table without rows shows message 31 and returns "" without opening the
// dialog. A name outside the list throws KoviraError; a failed read throws
// DbError.
QString ShowLookup(Session& session, const QString& table, const QString& field, const QString& searchText,
                   const QString& returnField);
// What ShowLookup runs: fills the dialog with the table's rows, shows it and
// answers as ShowLookup says.
QString LoadHelp(Session& session, const QString& table, const QString& field, const QString& searchText,
                 const QString& returnField);

} // namespace kovira
