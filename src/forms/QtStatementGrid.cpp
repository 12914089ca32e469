#include "forms/QtStatementGrid.h"
#include "core/Language.h"

#include "core/Session.h"
#include "forms/QtGridCells.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QSqlQuery>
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
    // Room for every column, and for a page of rows; a statement wider than
    // the least display's work area scrolls sideways in its grid, the
    // screen's fields and buttons in sight beside it.
    grid->setMinimumSize(std::min(width + 24, 800), 360);
}

void setUpPlainGrid(QTableWidget* grid, const QList<GridPrintColumn>& columns)
{
    grid->setColumnCount(int(columns.size()));
    grid->horizontalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnWidth(c, columns[c].width / 15);
}

void writeHeadingRow(QTableWidget* grid, int row, const QList<GridPrintColumn>& columns)
{
    for (int c = 0; c < columns.size(); ++c)
        setCell(grid, row, c, columns[c].heading);
    setHeadingRows(grid, row, row);
    // A column narrower than its heading widens to it, so that every heading
    // reads whole; the others keep their designed widths.
    // The room is what the grid's own drawing of the cell asks for.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    for (int c = 0; c < columns.size(); ++c) {
        const QModelIndex cell = grid->model()->index(row, c);
        const int need = grid->itemDelegate()->sizeHint(option, cell).width() + (grid->showGrid() ? 1 : 0);
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) < need)
            grid->setColumnWidth(c, need);
    }
}

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (row >= grid->rowCount())
        grid->setRowCount(row + 1);
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text, Qt::Alignment alignment)
{
    setCell(grid, row, column, text);
    grid->item(row, column)->setTextAlignment(alignment);
}

void setAmountCell(QTableWidget* grid, int row, int column, const QString& text)
{
    setCell(grid, row, column, text, Qt::AlignRight | Qt::AlignVCenter);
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

void setRowBold(QTableWidget* grid, int row, bool centred)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->item(row, c))
            setCell(grid, row, c, QString());
        QTableWidgetItem* item = grid->item(row, c);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        if (centred)
            item->setTextAlignment(Qt::AlignCenter);
    }
}

void setHeadingRows(QTableWidget* grid, int first, int last)
{
    for (int r = first; r <= last; ++r)
        setRowBold(grid, r, true);
    gridcells::markHeadingRows(grid, last + 1);
}

void clearFrom(QTableWidget* grid, int firstRow)
{
    grid->setRowCount(firstRow);
}

void clearToHeadings(QTableWidget* grid, int headingRows)
{
    grid->clearSpans();
    grid->setRowCount(headingRows);
}

void fitToColumns(QTableWidget* grid)
{
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + 4;
    if (!grid->verticalHeader()->isHidden())
        width += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            width += grid->columnWidth(c);
    grid->setFixedWidth(width);
    grid->setMinimumHeight(12 * grid->verticalHeader()->defaultSectionSize());
}

void setTitleRow(QTableWidget* grid, const QString& title)
{
    setRowText(grid, 0, title);
    grid->setWordWrap(true);
    grid->setRowHeight(0, 675 / 15);
}

int addTotalRow(QTableWidget* grid)
{
    const int total = grid->rowCount() + 1;
    grid->setRowCount(total + 2);
    return total;
}

void fillAgents(Session& session, QComboBox* box)
{
    box->clear();
    QStringList agents;
    QSqlQuery q = session.db().query(QStringLiteral("SELECT Ano FROM Pipagent ORDER BY Ano"));
    while (q.next())
        agents << q.value(0).toString().trimmed();
    if (agents.isEmpty())
        return;
    box->addItem(LanguageCaption(session, QStringLiteral("optAll"), QStringLiteral("All")).text);
    box->addItems(agents);
}

bool allAgentsChosen(const QComboBox* box)
{
    return box->count() > 0 && box->currentIndex() == 0 && box->currentText() == box->itemText(0);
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

QList<GridPrintColumn> printedColumns(const QTableWidget* grid, const QList<GridPrintColumn>& designed)
{
    QList<GridPrintColumn> columns;
    for (int c = 0; c < designed.size(); ++c)
        if (!grid->isColumnHidden(c))
            columns << designed[c];
    return columns;
}

QList<QStringList> printedRows(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow)
{
    QList<QStringList> rows;
    for (int r = firstRow; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < designed.size(); ++c)
            if (!grid->isColumnHidden(c))
                cells << cell(grid, r, c);
        rows << cells;
    }
    return rows;
}

ReportDocument shownGridDocument(const QTableWidget* grid, const QList<GridPrintColumn>& designed, int firstRow,
                                 const GridPrintPage& page)
{
    return gridDocument(printedColumns(grid, designed), printedRows(grid, designed, firstRow), page);
}

void writeTitledHeadings(QTableWidget* grid, const QList<GridPrintColumn>& columns)
{
    grid->setRowCount(2);
    for (int c = 0; c < columns.size(); ++c)
        setCell(grid, 1, c, columns[c].heading);
    mergeCells(grid, 0, 0, int(columns.size()));
    setHeadingRows(grid, 0, 1);
    gridcells::KeepHeadingCellsWhole(grid, 2);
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
