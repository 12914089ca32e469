#pragma once
// The grid of a statement screen: read-only text cells written by row and
// column, heading rows whose cells can be shown merged, the agents' list of
// an agent box, and the rows as gridDocument prints them
// (src/printing/GridPrint.h), hidden columns left out where asked.

#include "printing/GridPrint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <Qt>

class QComboBox;
class QTableWidget;

namespace kovira {

class Session;

namespace statementgrid {

// No row or column headers, nothing typed into it, each column as wide as
// designed (twips) and a little more, so that dates and headings are not cut,
// and the grid wide enough to show them.
void setUpGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns);
// No column headers, nothing typed into it, each column exactly as wide as
// designed (twips), as the payment and list statements show theirs.
void setUpPlainGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns);
// The designed headings across a row, bold and centred, each column at least
// as wide as its heading.
void writeHeadingRow(QTableWidget* grid, int row, const QList<GridPrintColumn>& columns);

QString cell(const QTableWidget* grid, int row, int column);
// Writes a cell, making it (and its row) when missing; a cell the clerk
// cannot type into. Without an alignment the cell keeps its own.
void setCell(QTableWidget* grid, int row, int column, const QString& text);
void setCell(QTableWidget* grid, int row, int column, const QString& text, Qt::Alignment alignment);
// An amount: written as setCell writes, against the cell's right edge.
void setAmountCell(QTableWidget* grid, int row, int column, const QString& text);
// The cells first .. first + span - 1 of a row shown as one.
void mergeCells(QTableWidget* grid, int row, int first, int span);
// The same text in every cell of a row, centred and shown as one cell.
void setRowText(QTableWidget* grid, int row, const QString& text);
// A row bold (and centred when asked), every cell made when missing.
void setRowBold(QTableWidget* grid, int row, bool centred);
// Rows first .. last bold and centred, as heading rows are, and marked as
// the grid's heading rows (gridcells::kHeadingRowsProperty).
void setHeadingRows(QTableWidget* grid, int first, int last);
// Removes every row from `firstRow` on (the headings above stay, merged as
// they were).
void clearFrom(QTableWidget* grid, int firstRow);
// Empties a statement to its heading rows, no cell merged.
void clearToHeadings(QTableWidget* grid, int headingRows);

// The grid as wide as its columns (the grid beside it takes the room left),
// with room for a few rows.
void fitToColumns(QTableWidget* grid);
// A statement's title across row 0, 675 twips high, wrapped.
void setTitleRow(QTableWidget* grid, const QString& title);
// Below the last line: one empty row, the total row (its index is returned)
// and one empty row.
int addTotalRow(QTableWidget* grid);

// The agent box: when Pipagent holds any agent, the "optAll" text of the
// screen language ("All" while the language has none) first, then every
// agent number in order.
void fillAgents(Session& session, QComboBox* box);
// Whether the agent box stands on its all-agents entry (the first, as
// fillAgents put it).
bool allAgentsChosen(const QComboBox* box);

// The texts of every row from `firstRow` on, one per column.
QList<QStringList> gridTexts(const QTableWidget* grid, int firstRow);
// The columns that show (not hidden) with their headings and widths.
QList<GridPrintColumn> printedColumns(const QTableWidget* grid, const QList<GridPrintColumn>& designed);
// Every row from `firstRow` on, with the texts of the columns that show.
QList<QStringList> printedRows(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow);
// The grid as gridDocument prints it: the columns that show, and every row
// from `firstRow` on.
ReportDocument shownGridDocument(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow,
                                 const GridPrintPage& page);

// The two heading rows of a grid whose row 0 is its title: row 0 one cell
// across every column (setRowText writes the title), row 1 the designed
// headings, both bold and centred.
void writeTitledHeadings(QTableWidget* grid, const QList<GridPrintColumn>& columns);
// A grid whose row 0 is its title across every column, on paper: the title
// boxed over the columns, the designed headings under it, then the rows from
// `firstRow` on, between the margins given (twips) on paper turned as asked.
ReportDocument titledGridDocument(const QTableWidget* grid, const QList<GridPrintColumn>& columns, int firstRow,
                                  int margin, bool landscape);

} // namespace statementgrid

} // namespace kovira
