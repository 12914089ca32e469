#pragma once
// The look of the column reports, report by report: the per-column and the
// report-wide keys of a report's section of the report-layout file of the
// screen language (Rept_INIEng.ini / Rept_INIGuj.ini), as the report section
// settings screen shows and writes them. The field list itself (Fields) and
// the Title are read, never changed; the other keys of a section
// (FieldFontSize, DefaultPrinter, GrandTotalSUM...) are left as they stand.

#include "core/clsINI.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

// A report of the list: its Title and its section.
struct ReportSectionEntry {
    QString title;
    QString section;
};
// Every section with a non-empty Title, in the file's order.
QList<ReportSectionEntry> ReportSections(const clsINI& reptIni);

// One column of a report: the item of Fields and the texts of its cells.
enum SectionFieldCell { SfField, SfCaption, SfWidth, SfFont, SfAlignment, SfAggregate, SectionFieldCellCount };
// The keys of the cells and the separator after each of their items.
const QStringList& sectionFieldKeys();       // Fields, Captions, Width, FieldFont, Alignment, Aggrigate
const QStringList& sectionFieldSeparators(); // ",", "^~^", ",", "^~^", ",", ","

// The thirteen report-wide keys, in the settings grid's order:
// FontName, FontSize, RptHeading, TitleSize, OrderBy, GroupBy, RptStat,
// HowManyLine, FooterStyle, DevidrStyle, TopMargin, LeftMargin, BottomMargin.
const QStringList& sectionSettingKeys();
const QStringList& sectionSettingLabels();

struct SectionSettings {
    QString section;
    // One row of SectionFieldCellCount cells per item of Fields; a list
    // shorter than Fields leaves its cells empty.
    QList<QStringList> fields;
    // The thirteen values, in sectionSettingKeys() order.
    QStringList values;
};

// Reads a report's settings; every list is read whole (an item without its
// closing separator is kept).
SectionSettings ReadSectionSettings(const clsINI& reptIni, const QString& section);

// Why the settings cannot be saved, naming the field or the setting: no
// report chosen, a cell holding its list's separator or a line break, a
// setting holding a line break; empty when they can.
QString sectionSettingsFault(const SectionSettings& settings);

// Writes the six lists and the thirteen settings into the section. A field
// without a font takes the report font (FontName). Throws KoviraError naming
// the key when a write fails.
void SaveSectionSettings(const clsINI& reptIni, const SectionSettings& settings);

} // namespace kovira
