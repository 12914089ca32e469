#include "core/TypedInput.h"

#include "core/AmountValue.h"
#include "core/NumberFormat.h"

#include <QRegularExpression>

#include <cmath>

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

std::optional<double> amountValue(double value)
{
    if (!std::isfinite(value) || std::abs(value) > kLargestAmount)
        return std::nullopt;
    return roundPaise(value);
}

std::optional<double> parseRoundedAmount(const QString& text)
{
    const auto value = parseTypedDecimal(text);
    if (!value)
        return std::nullopt;
    return amountValue(*value);
}

namespace {

// More than two figures after the point: no paise.
bool beyondPaise(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    return point >= 0 && t.size() - point - 1 > 2;
}

} // namespace

std::optional<double> parseTypedAmount(const QString& text, TypedSign sign)
{
    if (beyondPaise(text))
        return std::nullopt;
    const std::optional<double> v = parseRoundedAmount(text);
    if (v && sign == TypedSign::NoSign && *v < 0)
        return std::nullopt;
    return v;
}

QString typedAmountRefusal(const QString& text, TypedSign sign)
{
    if (const std::optional<double> v = parseRoundedAmount(text);
        v && sign == TypedSign::NoSign && *v < 0 && !beyondPaise(text))
        return QStringLiteral("is below 0. The amount here takes no sign: type it without the minus.");
    if (!parseRoundedAmount(text))
        return QStringLiteral("is not an amount. Type digits with at most one decimal point, without commas or "
                              "letters.");
    if (beyondPaise(text))
        return QStringLiteral("has more than two decimals. An amount is in rupees and paise: type at most two "
                              "figures after the point.");
    return QString();
}

std::optional<double> parseGroupedAmount(const QString& text)
{
    if (!text.contains(QLatin1Char(',')))
        return parseRoundedAmount(text);
    static const QRegularExpression grouped(QStringLiteral("^\\s*[+-]?\\d+(,\\d+)*(\\.\\d*)?\\s*$"));
    if (!grouped.match(text).hasMatch())
        return std::nullopt;
    return parseRoundedAmount(QString(text).remove(QLatin1Char(',')));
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

std::optional<QDate> completeTypedDate(const QString& text, const QDate& held)
{
    const QString t = text.trimmed();
    static const QRegularExpression parted(QStringLiteral("^(\\d{1,2})(?:[/.-](\\d{1,2})(?:[/.-](\\d{4}))?)?$"));
    static const QRegularExpression run(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})?$"));
    auto m = parted.match(t);
    if (!m.hasMatch())
        m = run.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const auto part = [&](int n, int given) { return m.hasCaptured(n) ? m.captured(n).toInt() : given; };
    if ((!m.hasCaptured(2) || !m.hasCaptured(3)) && !held.isValid())
        return std::nullopt;
    const QDate d(part(3, held.year()), part(2, held.month()), part(1, held.day()));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

namespace {

// A character that cannot stand in a one-line name. The five code points that
// carry the bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) are letters of the Gujarati display font, not controls.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        return false;
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

} // namespace

QString typedNameRefusal(const QString& name, const QString& what)
{
    for (QChar c : name)
        if (isControl(c))
            return QStringLiteral("The %1 may not hold a line break, a tab or another control character. Type it "
                                  "on one line; nothing was saved.")
                .arg(what);
    return QString();
}

} // namespace kovira
