#include "registers/layouts/SectionSettings.h"

#include "platform/Errors.h"
#include "registers/layouts/LayoutLists.h"
#include "registers/layouts/PrePrintedLayout.h"

namespace kovira {

QList<ReportSectionEntry> ReportSections(const clsINI& reptIni)
{
    QList<ReportSectionEntry> reports;
    for (const QString& section : reptIni.GetAllSections()) {
        const QString title = reptIni.GetValue(section, QStringLiteral("Title"));
        if (!title.isEmpty())
            reports << ReportSectionEntry{title, section};
    }
    return reports;
}

const QStringList& sectionFieldKeys()
{
    static const QStringList keys{"Fields", "Captions", "Width", "FieldFont", "Alignment", "Aggrigate"};
    return keys;
}

const QStringList& sectionFieldSeparators()
{
    static const QStringList separators{kCommaList, kTextList, kCommaList, kTextList, kCommaList, kCommaList};
    return separators;
}

const QStringList& sectionSettingKeys()
{
    static const QStringList keys{"FontName",    "FontSize",    "RptHeading",  "TitleSize", "OrderBy",
                                  "GroupBy",     "RptStat",     "HowManyLine", "FooterStyle", "DevidrStyle",
                                  "TopMargin",   "LeftMargin",  "BottomMargin"};
    return keys;
}

const QStringList& sectionSettingLabels()
{
    static const QStringList labels{"Report Font",  "Font Size",     "Report Heading", "Heading Font Size",
                                    "Order By",     "Group By",      "RptState",       "How many Line",
                                    "Footer Style", "Devider Style", "Top Margine",    "Left Margine",
                                    "Bottom Margine"};
    return labels;
}

SectionSettings ReadSectionSettings(const clsINI& reptIni, const QString& section)
{
    SectionSettings s;
    s.section = section;
    QList<QStringList> lists;
    for (int c = 0; c < SectionFieldCellCount; ++c)
        lists << readLayoutList(reptIni.GetValue(section, sectionFieldKeys()[c]), sectionFieldSeparators()[c]);
    for (qsizetype r = 0; r < lists[SfField].size(); ++r) {
        QStringList row;
        for (const QStringList& list : lists)
            row << (r < list.size() ? list[r] : QString());
        s.fields << row;
    }
    for (const QString& key : sectionSettingKeys())
        s.values << reptIni.GetValue(section, key);
    return s;
}

QString sectionSettingsFault(const SectionSettings& s)
{
    if (s.section.trimmed().isEmpty())
        return QStringLiteral("Choose a report in the list first.");
    for (qsizetype r = 0; r < s.fields.size(); ++r)
        for (int c = 0; c < SectionFieldCellCount; ++c) {
            const QString cell = c < s.fields[r].size() ? s.fields[r][c] : QString();
            const QString fault = layoutItemFault(cell, sectionFieldSeparators()[c]);
            if (!fault.isEmpty())
                return QStringLiteral("Field %1 (%2): %3 \"%4\" %5.")
                    .arg(r + 1)
                    .arg(s.fields[r].value(SfField), sectionFieldKeys()[c], cell, fault);
        }
    for (qsizetype i = 0; i < s.values.size() && i < sectionSettingKeys().size(); ++i) {
        const QString fault = layoutValueFault(s.values[i]);
        if (!fault.isEmpty())
            return QStringLiteral("%1 %2.").arg(sectionSettingLabels()[i], fault);
    }
    // The report font stands in for a field without a font of its own.
    const QString reportFont = s.values.value(0);
    if (const QString fault = layoutItemFault(reportFont, kTextList); !fault.isEmpty())
        return QStringLiteral("Report Font \"%1\" %2.").arg(reportFont, fault);
    return {};
}

void SaveSectionSettings(const clsINI& reptIni, const SectionSettings& s)
{
    const QString fault = sectionSettingsFault(s);
    if (!fault.isEmpty())
        throw KoviraError(fault);
    const QString reportFont = s.values.value(0);
    for (int c = 0; c < SectionFieldCellCount; ++c) {
        QStringList items;
        for (const QStringList& row : s.fields) {
            QString cell = row.value(c);
            if (c == SfFont && cell.isEmpty())
                cell = reportFont;
            items << cell;
        }
        writeLayoutValue(reptIni, s.section, sectionFieldKeys()[c],
                         joinLayoutList(items, sectionFieldSeparators()[c]));
    }
    for (qsizetype i = 0; i < sectionSettingKeys().size(); ++i)
        writeLayoutValue(reptIni, s.section, sectionSettingKeys()[i], s.values.value(i));
}

} // namespace kovira
