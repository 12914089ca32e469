#pragma once
// A list as a screen's grid shows it, on paper: its headings at the top of
// every page and its rows under them, each column as wide as on the screen,
// between margins of half an inch. The paper turns to landscape when the
// columns are wider than a portrait page. Rows print as they stand, empty
// ones included.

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
// columns first .. first + span - 1 (counted from 0), boxed.
struct GridHeadingSpan {
    QString text;
    int first = 0;
    int span = 1;
};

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

} // namespace kovira
