#include "forms/Lookup.h"

#include "core/Dialogs.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QSqlField>
#include <algorithm>

namespace kovira {

namespace {

int compareValues(const QVariant& a, const QVariant& b, LookupTable::Kind kind)
{
    // Empty values come first, as the database sorts them ascending.
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (kind) {
    case LookupTable::Kind::Number: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case LookupTable::Kind::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case LookupTable::Kind::Text:
    case LookupTable::Kind::Other:
        break;
    }
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

LookupTable::Kind kindOfType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return LookupTable::Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return LookupTable::Kind::Date;
    case QMetaType::QString:
        return LookupTable::Kind::Text;
    default:
        return LookupTable::Kind::Other;
    }
}

// SQLite reports dates and declared widths only through the declared types.
struct DeclaredType {
    QString type;
    int size = 0;
};

QHash<QString, DeclaredType> sqliteDeclaredTypes(Database& db, const QString& source)
{
    QHash<QString, DeclaredType> types;
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    QSqlQuery q = db.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {source});
    while (q.next()) {
        DeclaredType t;
        t.type = q.value(1).toString().toUpper();
        const auto m = width.match(t.type);
        if (m.hasMatch())
            t.size = m.captured(1).toInt();
        types.insert(q.value(0).toString().toLower(), t);
    }
    return types;
}

QVariant sqliteValue(const QVariant& value, LookupTable::Kind kind)
{
    if (value.isNull() || kind != LookupTable::Kind::Date)
        return value;
    const QString text = value.toString().trimmed();
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

const QStringList& LookupSources()
{
    static const QStringList sources{
        QStringLiteral("Acc_Mast"),   QStringLiteral("MMMember"),    QStringLiteral("Co_NrMas"),
        QStringLiteral("Pipagent"),   QStringLiteral("SaveMast"),    QStringLiteral("CsavMast"),
        QStringLiteral("OMSaveMast"), QStringLiteral("DSaveMast"),   QStringLiteral("PipdaMas"),
        QStringLiteral("PimaMast"),   QStringLiteral("FDMember"),    QStringLiteral("MMFirmms"),
        QStringLiteral("Ac_Group"),   QStringLiteral("CoRefMas"),    QStringLiteral("CoTypMas"),
        QStringLiteral("Lo_Multi"),   QStringLiteral("ItemMast"),    QStringLiteral("LoanIndex"),
        QStringLiteral("vwLoanIndex"), QStringLiteral("vwFDList"),   QStringLiteral("vwFDBalance"),
        QStringLiteral("vwCsDetail"), QStringLiteral("vwDailyLoan"), QStringLiteral("ShareIndex"),
        QStringLiteral("vwParty"),
    };
    return sources;
}

QString lookupSource(const QString& name)
{
    for (const QString& s : LookupSources())
        if (s.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return s;
    return QString();
}

LookupTable::LookupTable(QList<Field> fields, QList<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
    m_order.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_order.append(i);
    m_current = m_rows.isEmpty() ? -1 : 0;
}

LookupTable LookupTable::read(Database& db, const QString& source)
{
    const QString name = lookupSource(source);
    if (name.isEmpty())
        throw KoviraError(QStringLiteral("\"%1\" is not a table that can be looked up").arg(source));

    const bool sqlite = db.engine() == Engine::SQLite;
    const QHash<QString, DeclaredType> declared = sqlite ? sqliteDeclaredTypes(db, name)
                                                         : QHash<QString, DeclaredType>();
    QSqlQuery q = db.query(QStringLiteral("SELECT * FROM %1").arg(name));
    const QSqlRecord rec = q.record();
    QList<Field> fields;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        Field field;
        field.name = f.name();
        field.kind = kindOfType(f.metaType().id());
        field.size = f.length() > 0 ? f.length() : 0;
        if (sqlite) {
            const DeclaredType t = declared.value(field.name.toLower());
            if (t.type.startsWith(QLatin1String("DATE")))
                field.kind = Kind::Date;
            else if (t.type.contains(QLatin1String("INT")) || t.type.contains(QLatin1String("REAL"))
                     || t.type.contains(QLatin1String("DOUBLE")) || t.type.contains(QLatin1String("FLOAT"))
                     || t.type.contains(QLatin1String("NUMERIC")))
                field.kind = Kind::Number;
            else if (t.type.contains(QLatin1String("CHAR")) || t.type.contains(QLatin1String("TEXT")))
                field.kind = Kind::Text;
            else if (t.type.contains(QLatin1String("BLOB")))
                field.kind = Kind::Other;
            field.size = t.size;
        }
        // Pictures and yes/no marks have no text to search by.
        field.searchable = field.kind != Kind::Other;
        fields.append(field);
    }
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row.append(sqlite ? sqliteValue(q.value(i), fields[i].kind) : q.value(i));
        rows.append(row);
    }
    return LookupTable(std::move(fields), std::move(rows));
}

QStringList LookupTable::fieldNames() const
{
    QStringList names;
    for (const Field& f : m_fields)
        names << f.name;
    return names;
}

int LookupTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant LookupTable::value(int row, int column) const
{
    if (row < 0 || row >= m_order.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[m_order[row]].value(column);
}

QString LookupTable::text(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return QString();
    switch (m_fields[column].kind) {
    case Kind::Date: {
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case Kind::Number:
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return numberText(v.toDouble());
        return v.toString();
    case Kind::Other:
        if (v.typeId() == QMetaType::QByteArray)
            return QString();
        break;
    case Kind::Text:
        break;
    }
    return v.toString();
}

void LookupTable::sortBy(int column, bool descending)
{
    if (column < 0 || column >= m_fields.size())
        return;
    const Kind kind = m_fields[column].kind;
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const int c = compareValues(m_rows[a].value(column), m_rows[b].value(column), kind);
        return descending ? c > 0 : c < 0;
    });
    m_sortColumn = column;
    m_descending = descending;
    m_current = m_order.isEmpty() ? -1 : 0;
}

int LookupTable::search(int column, const QString& typed)
{
    if (typed.isEmpty() || column < 0 || column >= m_fields.size() || !m_fields[column].searchable)
        return m_current;
    m_current = -1;
    for (int row = 0; row < m_order.size(); ++row) {
        if (text(row, column).startsWith(typed, Qt::CaseInsensitive)) {
            m_current = row;
            break;
        }
    }
    return m_current;
}

void LookupTable::setCurrentRow(int row)
{
    m_current = row >= 0 && row < m_order.size() ? row : -1;
}

QVariant LookupTable::currentValue(const QString& fieldName) const
{
    const int column = fieldIndex(fieldName);
    if (m_current < 0 || column < 0)
        return QVariant();
    return value(m_current, column);
}


QString ShowLookup(Session& session, const QString& table, const QString& field, const QString& searchText,
                   const QString& returnField)
{
    return LoadHelp(session, table, field, searchText, returnField);
}

QString LoadHelp(Session& session, const QString& table, const QString& field, const QString& searchText,
                 const QString& returnField)
{
    LookupTable rows = LookupTable::read(session.db(), table);
    if (rows.rowCount() == 0) {
        ShowMessage(session, 31, MsgOk, QStringLiteral("Caution"), MsgEx2);
        return QString();
    }
    const int returnColumn = rows.fieldIndex(returnField);
    if (returnColumn < 0)
        throw KoviraError(QStringLiteral("The lookup of %1 has no column %2").arg(lookupSource(table), returnField));
    rows.sortBy(rows.fieldIndex(field), false);
    rows.setCurrentRow(0);

    LookupRequest request;
    request.table = lookupSource(table);
    request.field = field;
    request.searchText = searchText;
    request.returnField = returnField;
    request.rows = &rows;
    request.session = &session;
    if (session.dlg().lookup(request) != Answer::Ok)
        return searchText;
    if (rows.currentRow() < 0)
        return QString();
    return rows.text(rows.currentRow(), returnColumn);
}

} // namespace kovira
