#include "forms/QtStatementGrid.h"

#include "core/Session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>

namespace kovira::statementgrid {

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

void setAmountCell(QTableWidget* grid, int row, int column, const QString& text)
{
    setCell(grid, row, column, text);
    grid->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void setRowText(QTableWidget* grid, int row, const QString& text)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        setCell(grid, row, c, text);
    if (grid->columnCount() > 1)
        grid->setSpan(row, 0, 1, grid->columnCount());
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

void clearToHeadings(QTableWidget* grid, int headingRows)
{
    grid->clearSpans();
    grid->setRowCount(headingRows);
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
    const QString all = session.LenguageIni.GetValue(session.Language, QStringLiteral("optAll"));
    box->addItem(all.isEmpty() ? QStringLiteral("All") : all);
    box->addItems(agents);
}

bool allAgentsChosen(const QComboBox* box)
{
    return box->count() > 0 && box->currentIndex() == 0 && box->currentText() == box->itemText(0);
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

} // namespace kovira::statementgrid
