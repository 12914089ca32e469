#include "printing/runtime/ReportRows.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"

#include <QDateTime>

namespace kovira {

void ReportRows::addField(const QString& name, FieldType type, int size)
{
    if (name.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("A report field needs a name."));
    if (indexOf(name) >= 0)
        throw KoviraError(QStringLiteral("The report rows already have a field named %1.").arg(name));
    m_fields.append({name, type, size});
    for (QVariantList& row : m_rows)
        row.append(QVariant());
}

QStringList ReportRows::fieldNames() const
{
    QStringList names;
    for (const ReportField& f : m_fields)
        names << f.name;
    return names;
}

int ReportRows::indexOf(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportRows::requireField(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw KoviraError(QStringLiteral("The report rows have no field named %1.").arg(name));
    return i;
}

int ReportRows::addRow()
{
    QVariantList row;
    row.reserve(m_fields.size());
    for (const ReportField& f : m_fields) {
        switch (f.type) {
        case FieldType::Text: row.append(QString()); break;
        case FieldType::Number: row.append(0.0); break;
        case FieldType::Date: row.append(QDate()); break;
        }
    }
    m_rows.append(row);
    m_breakAfter.append(false);
    m_ownLine.append(false);
    return int(m_rows.size()) - 1;
}

void ReportRows::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        throw KoviraError(QStringLiteral("Report row %1, column %2 does not exist.").arg(row).arg(column));
    m_rows[row][column] = value;
}

void ReportRows::setValue(int row, const QString& fieldName, const QVariant& value)
{
    setValue(row, requireField(fieldName), value);
}

QVariant ReportRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[row][column];
}

QVariant ReportRows::value(int row, const QString& fieldName) const
{
    return value(row, requireField(fieldName));
}

QString ReportRows::text(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return numberText(v.toDouble());
    default: return v.toString();
    }
}

QString ReportRows::text(int row, const QString& fieldName) const
{
    return text(row, requireField(fieldName));
}

QStringList ReportRows::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < m_fields.size(); ++c)
        texts << text(row, c);
    return texts;
}

void ReportRows::setPageBreakAfter(int row, bool on)
{
    if (row >= 0 && row < m_breakAfter.size())
        m_breakAfter[row] = on;
}

bool ReportRows::pageBreakAfter(int row) const
{
    return row >= 0 && row < m_breakAfter.size() && m_breakAfter[row];
}

void ReportRows::setOwnLine(int row, bool on)
{
    if (row >= 0 && row < m_ownLine.size())
        m_ownLine[row] = on;
}

bool ReportRows::ownLine(int row) const
{
    return row >= 0 && row < m_ownLine.size() && m_ownLine[row];
}

} // namespace kovira
