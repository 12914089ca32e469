#pragma once
// What the four payment reports of the daily and monthly deposits share on
// screen: cell text by row and column, the agents' list of their agent box,
// and the grid as it prints (hidden columns left out).

#include "printing/GridPrint.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QTableWidget;

namespace kovira {

class Session;

namespace paymentgrid {

QString cell(const QTableWidget* grid, int row, int column);
// Writes a cell, making it when missing; a cell the clerk cannot type into.
void setCell(QTableWidget* grid, int row, int column, const QString& text);
// The same text across a row, shown as one cell.
void setRowText(QTableWidget* grid, int row, const QString& text);
void setRowBold(QTableWidget* grid, int row, bool centred);

// The agent box: when Pipagent holds any agent, the "optAll" text of the
// screen language first, then every agent number in order.
void fillAgents(Session& session, QComboBox* box);

// The columns that show (width above 0) with their headings and widths.
QList<GridPrintColumn> printedColumns(const QTableWidget* grid, const QList<GridPrintColumn>& designed);
// Every row from `firstRow` on, with the texts of the columns that show.
QList<QStringList> printedRows(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow);

} // namespace paymentgrid

} // namespace kovira
