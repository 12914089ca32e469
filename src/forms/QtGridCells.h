#pragma once
// The cells of a list grid (a QTableWidget whose first rows are its headings)
// by row and column, its heading rows with equal neighbouring cells merged,
// and the rows as they print: what the register and list screens share.

#include "printing/GridPrint.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QTableWidget;

namespace kovira::gridcells {

QString cell(const QTableWidget* grid, int row, int column);
// A stored value as a cell shows it: a null empty, a figure as numberText,
// anything else as its text.
QString valueText(const QVariant& value);
// Writes a cell, making it when missing; a cell the clerk cannot type into
// unless `editable`.
void setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable = false);
// The same text across a row, shown as one cell.
void setRowText(QTableWidget* grid, int row, const QString& text);

// The look of heading rows: font, text colour, centred.
struct HeadingStyle {
    QFont font;
    QColor colour = Qt::blue;
    int height = 0;  // twips; 0 keeps the row's height
};
// Writes the heading rows from the grid's top row down and styles them; with
// `merge`, equal neighbouring cells show as one (mergedHeadings).
void showHeadingRows(QTableWidget* grid, const QList<QStringList>& rows, const HeadingStyle& style, bool merge);
// Styles one row of the grid as a heading row (its texts as they stand).
void styleHeadingRow(QTableWidget* grid, int row, const HeadingStyle& style);
// A grid without a header of its own heads its columns in its top rows: the
// number of them it holds (kHeadingRowsProperty), as the heading helpers mark them,
// which the checks of the screens read.
inline constexpr char kHeadingRowsProperty[] = "headingRows";
void markHeadingRows(QTableWidget* grid, int rows);
// Whether a heading cell shows its text whole in its column: on one line,
// or, in a grid that wraps, in as many lines as its row's height holds with
// no word wider than the column (the cell's font, the grid's margins).
bool HeadingCellWhole(const QTableWidget* grid, int row, int column);
// Each column wide enough for the heading cells over it alone in the top
// `rows` rows to show whole, on one line where one is cut (a cell across
// several columns is left as it is).
void KeepHeadingCellsWhole(QTableWidget* grid, int rows);

// Orders `count` rows from `first` by the texts of a column (numbers as
// numbers), the other rows staying where they are. Only the texts move.
void sortRows(QTableWidget* grid, int first, int count, int column, Qt::SortOrder order);
// A click on a column heading orders the rows that `count` gives by that
// column, a second click on it the other way, the heading showing which.
void sortByHeadingClick(QTableWidget* grid, std::function<int()> count);

// Every row from `firstRow` on that is not hidden, `columns` texts each.
QList<QStringList> printedRows(const QTableWidget* grid, int firstRow, int columns);

// Twips as the grid's pixels, and back.
int twipsToPixels(int twips);

} // namespace kovira::gridcells
