#include "core/TypedInput.h"

#include "core/NumberFormat.h"

#include <QRegularExpression>

namespace kovira {

std::optional<double> parseTypedDecimal(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parseTypedAmount(const QString& text)
{
    const auto value = parseTypedDecimal(text);
    if (!value)
        return std::nullopt;
    return roundPaise(*value);
}

std::optional<qint64> parseTypedInteger(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> parseTypedDate(const QString& text, bool* empty)
{
    const QString t = text.trimmed();
    if (empty)
        *empty = t.isEmpty();
    if (t.isEmpty())
        return QDate();
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = dmy.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace kovira
