#include "printing/VoucherRecord.h"
#include "platform/db/EngineNames.h"

#include "platform/Errors.h"
#include "core/NumberFormat.h"

#include <QMetaType>

namespace kovira {

void VoucherRecord::add(const QString& name, VoucherFieldType type)
{
    if (indexOf(name) >= 0)
        throw KoviraError(QStringLiteral("The voucher field %1 is declared twice.").arg(name));
    m_index.insert(engineFoldedName(name), int(m_fields.size()));
    m_fields.append({name, type, QVariant()});
}

int VoucherRecord::indexOf(const QString& name) const
{
    return m_index.value(engineFoldedName(name), -1);
}

VoucherField& VoucherRecord::field(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0)
        throw KoviraError(QStringLiteral("The voucher has no field %1.").arg(name));
    return m_fields[i];
}

void VoucherRecord::setText(const QString& name, const QString& text)
{
    VoucherField& f = field(name);
    if (f.type != VoucherFieldType::Text)
        throw KoviraError(QStringLiteral("The voucher field %1 does not hold text.").arg(name));
    f.value = text;
}

void VoucherRecord::setNumber(const QString& name, double value)
{
    VoucherField& f = field(name);
    if (f.type == VoucherFieldType::Text)
        f.value = amountText(value);
    else if (f.type == VoucherFieldType::Number)
        f.value = roundPaise(value);
    else
        throw KoviraError(QStringLiteral("The voucher field %1 holds a date.").arg(name));
}

void VoucherRecord::setDate(const QString& name, const QDate& date)
{
    VoucherField& f = field(name);
    if (f.type == VoucherFieldType::Date)
        f.value = date.isValid() ? QVariant(date) : QVariant();
    else if (f.type == VoucherFieldType::Text)
        f.value = dateText(date);
    else
        throw KoviraError(QStringLiteral("The voucher field %1 holds a number.").arg(name));
}

bool VoucherRecord::isEmpty(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return true;
    const QVariant& v = m_fields[i].value;
    return v.isNull() || (m_fields[i].type == VoucherFieldType::Text && v.toString().isEmpty());
}

QVariant VoucherRecord::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_fields[i].value;
}

QString VoucherRecord::text(const QString& name) const
{
    return valueText(value(name));
}

double VoucherRecord::number(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    return leadingNumber(v.toString());
}

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const int start = i;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    bool point = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

QString amountText(double amount)
{
    return numberText(roundPaise(amount));
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString valueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate: return dateText(value.toDate());
    case QMetaType::QDateTime: return dateText(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float: return numberText(value.toDouble());
    default: return value.toString();
    }
}

} // namespace kovira
