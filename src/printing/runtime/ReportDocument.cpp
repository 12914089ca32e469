#include "printing/runtime/ReportDocument.h"

namespace kovira {

const ReportItem* ReportPage::find(const QString& name) const
{
    for (const ReportItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QList<ReportItem> ReportPage::all(const QString& name) const
{
    QList<ReportItem> found;
    for (const ReportItem& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            found << item;
    return found;
}

QList<ReportItem> ReportDocument::all(const QString& name) const
{
    QList<ReportItem> found;
    for (const ReportPage& page : pages)
        found << page.all(name);
    return found;
}

QStringList ReportDocument::texts(const QString& name) const
{
    QStringList list;
    for (const ReportItem& item : all(name))
        list << item.text;
    return list;
}

} // namespace kovira
