#pragma once
// What the statement screens share on screen: cell text by row and column,
// the agents' list of an agent box, and the grid as it prints (hidden columns
// left out).

#include "printing/GridPrint.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QTableWidget;

namespace kovira {

class Session;

namespace statementgrid {

QString cell(const QTableWidget* grid, int row, int column);
// Writes a cell, making it when missing; a cell the clerk cannot type into.
void setCell(QTableWidget* grid, int row, int column, const QString& text);
// An amount: written as setCell writes, against the cell's right edge.
void setAmountCell(QTableWidget* grid, int row, int column, const QString& text);
// The same text across a row, shown as one cell.
void setRowText(QTableWidget* grid, int row, const QString& text);
void setRowBold(QTableWidget* grid, int row, bool centred);
// The grid as wide as its columns (the grid beside it takes the room left),
// with room for a few rows.
void fitToColumns(QTableWidget* grid);
// A statement's title across row 0, 675 twips high, wrapped.
void setTitleRow(QTableWidget* grid, const QString& title);
// Empties a statement to its heading rows.
void clearToHeadings(QTableWidget* grid, int headingRows);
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

// The columns that show (width above 0) with their headings and widths.
QList<GridPrintColumn> printedColumns(const QTableWidget* grid, const QList<GridPrintColumn>& designed);
// Every row from `firstRow` on, with the texts of the columns that show.
QList<QStringList> printedRows(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow);

} // namespace statementgrid

} // namespace kovira
