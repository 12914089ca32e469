#pragma once
// The printed day book: the day-book grid (books/DayBook.h) turned into
// print lines with both sides side by side, long particulars wrapped to the
// printed column, pages ended by blank lines, a page total or a carried and
// brought forward line (report settings, section DayBook), and printed on
// one of the three day-book layouts in the modal preview.
//
// Settings of the report-layout file of the language, section DayBook:
//   Type          "1" cash and transfer columns on both sides, "2" one amount
//                 column with the transfers marked "T"
//   FontName, FontSize      the font the particulars are measured in
//   HowManyLine   data lines per page (the first page holds three more)
//   FooterStyle   "0" two blank lines, "1" the page total, "2" carried and
//                 brought forward; anything else ends no page
//   FontName1, FontSize1    headings, head lines, numbers and totals
//   FontName2, FontSize2    particulars
//   TopMargin, LeftMargin, BottomMargin   twips
//   Degi          the designations line
// and of section General: TOT, BCF, BBF, the captions of the page-end lines.

#include "books/DayBook.h"
#include "printing/runtime/ReportDesign.h"
#include "printing/runtime/ReportDocument.h"
#include "printing/runtime/ReportRows.h"

#include <QFont>
#include <functional>

namespace kovira {

class Session;

// The printed width of one line of particulars, in twips, by layout type:
// 3400 for "1", 4425 for "2", 0 for any other.
double dayBookDetailWidth(const QString& layoutType);

// The width of a text printed in a font, in twips.
double printedWidthTwips(const QFont& font, const QString& text);

// The 26 text fields of the print lines, empty.
ReportRows PrintBuffer();

// What shapes the print lines.
struct DayBookPrintSettings {
    QString layoutType = QStringLiteral("1");
    double detailWidth = 3400;                // twips; see dayBookDetailWidth
    QFont measureFont;                        // the particulars are measured in it
    QString howManyLine;                      // as the settings hold it
    QString footerStyle;
    QString totalCaption, carriedCaption, broughtCaption;   // TOT, BCF, BBF
    // The measure of a text in twips; printedWidthTwips in measureFont when
    // not given.
    std::function<double(const QString&)> measure;

    static DayBookPrintSettings fromSession(Session& session, const QString& layoutType);
};

// Fills the print lines from the grid (its rows 1 to the row before the
// totals row), emptying them first.
void FillPrintBuffer(ReportRows& buffer, const DayBookGrid& grid, const DayBookPrintSettings& settings);

// The three layouts: "rptTType" (type 1), "dtpTTypeDayBook" (type 1 with a
// font above 12 points), "rptTType1" (type 2).
ReportDesign dayBookDesign(const QString& layoutName);

// The layout the settings choose: "rptTType1" for type "2", otherwise
// "dtpTTypeDayBook" when DayBook FontSize is above 12, else "rptTType".
QString dayBookLayoutName(Session& session, const QString& layoutType);

// The day book of the grid for the day `from`, on the layout of `layoutType`,
// with its fonts, captions, totals and headings from the settings, ready to
// preview on the printer "DayBook" (or the default printer when there is no
// such printer). A layout type other than "1" or "2" is refused.
ReportDocument dayBookDocument(Session& session, const DayBookGrid& grid, const QDate& from,
                               const QString& layoutType);

// The Print button: the document in the modal preview.
void PrintDayBook(Session& session, const DayBookGrid& grid, const QDate& from, const QString& layoutType);

} // namespace kovira
