#include "shell/FinancialYear.h"

#include <QRegularExpression>

namespace kovira {

QString financialYearOf(const QDate& date)
{
    const int first = date.month() <= 3 ? date.year() - 1 : date.year();
    return QStringLiteral("%1-%2").arg(first, 4, 10, QLatin1Char('0')).arg(first + 1, 4, 10, QLatin1Char('0'));
}

std::optional<int> parseFinancialYear(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int first = m.captured(1).toInt();
    const int second = m.captured(2).toInt();
    if (first < 1900 || second != first + 1)
        return std::nullopt;
    return first;
}

} // namespace kovira
