#include "registers/layouts/LayoutLists.h"

namespace kovira {

QStringList readLayoutList(const QString& value, const QString& separator)
{
    if (value.isEmpty())
        return {};
    QStringList items = value.split(separator);
    // "a,b," splits into a, b and the empty text after the last separator,
    // which is no item; "a,b" keeps its last item.
    if (value.endsWith(separator))
        items.removeLast();
    return items;
}

QString joinLayoutList(const QStringList& items, const QString& separator)
{
    QString value;
    for (const QString& item : items)
        value += item + separator;
    return value;
}

QString layoutValueFault(const QString& value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return QStringLiteral("holds a line break, which the layout file cannot keep");
    return {};
}

QString layoutItemFault(const QString& item, const QString& separator)
{
    if (item.contains(separator))
        return QStringLiteral("holds \"%1\", which separates the items of its list").arg(separator);
    // An item whose end runs into its separator ("Arial^~" then "^~^")
    // would be read back shorter: the separator would be found too early.
    if ((item + separator).indexOf(separator) != item.size())
        return QStringLiteral("ends in \"%1\", which would run into the \"%2\" after it and be lost")
            .arg(item.right(separator.size() - 1), separator);
    return layoutValueFault(item);
}

} // namespace kovira
