#pragma once
// The grid of a statement screen: read-only text cells written by row and
// column, heading rows whose cells can be shown merged, and the rows as
// gridDocument prints them (src/printing/GridPrint.h).

#include "printing/GridPrint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

class QTableWidget;

namespace kovira::statementgrid {

// No row or column headers, nothing typed into it, each column as wide as
// designed (twips) and a little more, so that dates and headings are not cut,
// and the grid wide enough to show them.
void setUpGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns);

QString cell(const QTableWidget* grid, int row, int column);
// Writes a cell, making it when missing.
void setCell(QTableWidget* grid, int row, int column, const QString& text,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// The cells first .. first + span - 1 of a row shown as one.
void mergeCells(QTableWidget* grid, int row, int first, int span);
// The same text in every cell of a row, shown as one cell.
void setRowText(QTableWidget* grid, int row, const QString& text);
// Rows first .. last bold and centred, as heading rows are.
void setHeadingRows(QTableWidget* grid, int first, int last);
// Removes every row from `firstRow` on (the headings above stay).
void clearFrom(QTableWidget* grid, int firstRow);

// The texts of every row from `firstRow` on, one per column.
QList<QStringList> gridTexts(const QTableWidget* grid, int firstRow);

// A grid whose row 0 is its title across every column, on paper: the title
// boxed over the columns, the designed headings under it, then the rows from
// `firstRow` on, between the margins given (twips) on paper turned as asked.
ReportDocument titledGridDocument(const QTableWidget* grid, const QList<GridPrintColumn>& columns, int firstRow,
                                  int margin, bool landscape);

} // namespace kovira::statementgrid
