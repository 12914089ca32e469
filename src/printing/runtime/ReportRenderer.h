#pragma once
// Renders a design with its rows into pages: the report header once, the page
// header at the top of every page, the group headers and footers around each
// run of equal group values, the detail band once per row, the page footer at
// the foot of every page and the report footer after the last row. A band
// that does not fit on the page goes to the next one.

#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

namespace kovira {

// Throws KoviraError when a visible text box names a field the rows do not
// have, or its group field is missing.
//
// Every text stays on its paper and within its box: a box that runs off the
// paper is brought back onto it (a centred one is centred on the page between
// the margins); a text wider than its box is printed smaller until it fits
// (a growing box: until its lines fit the box's height), never cut; words
// that do not fit even at the smallest size wrap within the box's width. An
// amount that does not fit even at the smallest size refuses the whole
// report (KoviraError) rather than lose a digit.
ReportDocument renderReport(const ReportDesign& design, const ReportRows& rows);

// One text item fitted as the renderer fits every text of a page: brought
// within the printer's reach on the design's paper, printed smaller until it
// fits its box, and words that do not go on one line even at the smallest
// size wrapped within the box's width. For pages built item by item.
void fitReportText(ReportItem& item, const ReportDesign& design);

// The width in twips of a text printed in a font, and the height its lines
// take when wrapped at `width` twips.
double reportTextWidth(const ReportFont& font, const QString& text);
double reportWrappedHeight(const ReportFont& font, const QString& text, int width);

// The text a bound box shows for a value of a field: the picture `format`
// applied to numbers ("0.00", "#,##0.00") and dates ("dd/mm/yyyy"); without a
// picture a number in its plain form and a date as "dd/MM/yyyy".
QString formatReportValue(const QVariant& value, FieldType type, const QString& format);

} // namespace kovira
