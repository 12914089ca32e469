#include "forms/QtStatementGrid.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace kovira::statementgrid {

void setUpGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns)
{
    grid->setColumnCount(int(columns.size()));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(true);
    int width = 0;
    for (int c = 0; c < columns.size(); ++c) {
        grid->setColumnWidth(c, columns[c].width / 12);
        width += columns[c].width / 12;
    }
    // Room for every column (a wide statement scrolls past a screen's width)
    // and for a page of rows.
    grid->setMinimumSize(std::min(width + 24, 1200), 360);
}

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text, Qt::Alignment alignment)
{
    if (row >= grid->rowCount())
        grid->setRowCount(row + 1);
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    item->setTextAlignment(alignment);
}

void mergeCells(QTableWidget* grid, int row, int first, int span)
{
    if (span > 1)
        grid->setSpan(row, first, 1, span);
}

void setRowText(QTableWidget* grid, int row, const QString& text)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        setCell(grid, row, c, text, Qt::AlignCenter);
    mergeCells(grid, row, 0, grid->columnCount());
}

void setHeadingRows(QTableWidget* grid, int first, int last)
{
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->item(r, c))
                setCell(grid, r, c, QString());
            QTableWidgetItem* item = grid->item(r, c);
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setTextAlignment(Qt::AlignCenter);
        }
    }
}

void clearFrom(QTableWidget* grid, int firstRow)
{
    grid->setRowCount(firstRow);
}

QList<QStringList> gridTexts(const QTableWidget* grid, int firstRow)
{
    QList<QStringList> rows;
    for (int r = firstRow; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << cell(grid, r, c);
        rows << cells;
    }
    return rows;
}

ReportDocument titledGridDocument(const QTableWidget* grid, const QList<GridPrintColumn>& columns, int firstRow,
                                  int margin, bool landscape)
{
    GridPrintPage page;
    page.margin = margin;
    page.landscape = landscape;
    page.headingRows = {{{cell(grid, 0, 0), 0, int(columns.size())}}};
    return gridDocument(columns, gridTexts(grid, firstRow), page);
}

} // namespace kovira::statementgrid
