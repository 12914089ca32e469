#pragma once
// A list as a screen's grid shows it, on paper: its headings at the top of
// every page and its rows under them, each column as wide as on the screen,
// between margins of half an inch. The paper turns to landscape when the
// columns are wider than a portrait page, and columns wider than a landscape
// page too share its width in their proportions. Rows print as they stand,
// empty ones included.

#include "printing/runtime/ReportDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovira {

struct GridPrintColumn {
    QString heading;
    int width = 0;   // twips
};

// Each row holds one text per column (missing texts print empty). The
// headings are labels "Heading<n>", the cells text boxes "Cell<n>", n counted
// from 0.
ReportDocument gridDocument(const QList<GridPrintColumn>& columns, const QList<QStringList>& rows);

// A heading that stands over several columns: its text is centred over the
// columns first .. first + span - 1 (counted from 0), boxed. It may reach
// down over `rows` heading rows, its own first; reaching the row of the
// column headings, it stands in place of their headings.
struct GridHeadingSpan {
    QString text;
    int first = 0;
    int span = 1;
    int rows = 1;
};

// The heading rows of a register, each a text per column, as the grid shows
// them with equal neighbouring cells merged: a run of equal texts across a
// row makes one span, which reaches down as far as the rows below hold the
// same text in every column of the run. One list of spans per row, left to
// right; a cell that a span from above covers starts none.
QList<QList<GridHeadingSpan>> mergedHeadings(const QList<QStringList>& rows);

// Where a screen sets its own page: the margins (twips, on every side), the
// orientation (unset keeps the rules above), and title lines (the society,
// the report and its period) printed across the page above the headings of
// every page, as labels "Title<n>".
// Heading rows of merged cells stand between the titles and the column
// headings on every page, top row first, as labels "Band<r>_<k>" (row r, its
// k-th span); columns a row leaves uncovered print nothing in it.
struct GridPrintPage {
    std::optional<int> margin;
    std::optional<bool> landscape;
    QStringList titles;
    QList<QList<GridHeadingSpan>> headingRows;
};
ReportDocument gridDocument(const QList<GridPrintColumn>& columns, const QList<QStringList>& rows,
                            const GridPrintPage& page);

// A text on paper (the report of a run): its lines one under another across
// a portrait page, under the title lines and the heading on every page, as
// gridDocument prints one column; a line wider than the page is broken at
// its blanks and goes on, indented as it began, in the lines below it. The
// document's title is the heading.
ReportDocument textDocument(const QStringList& titles, const QString& heading, const QStringList& lines);

// The page of a register whose heading rows merge as mergedHeadings merges
// them: the last heading row gives the column headings (into `columns`), the
// rows above it the heading rows of `page`.
void setMergedHeadings(QList<GridPrintColumn>& columns, GridPrintPage& page, const QList<QStringList>& headingRows);

} // namespace kovira
