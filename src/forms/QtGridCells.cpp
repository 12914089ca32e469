#include "forms/QtGridCells.h"

#include "core/NumberFormat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace kovira::gridcells {

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

QString valueText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return numberText(value.toDouble());
    return value.toString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    item->setText(text);
}

void setRowText(QTableWidget* grid, int row, const QString& text)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        setCell(grid, row, c, text);
    if (grid->columnCount() > 1 && grid->columnSpan(row, 0) != grid->columnCount())
        grid->setSpan(row, 0, 1, grid->columnCount());
}

void styleHeadingRow(QTableWidget* grid, int row, const HeadingStyle& style)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->item(row, c))
            setCell(grid, row, c, QString());
        QTableWidgetItem* item = grid->item(row, c);
        item->setFont(style.font);
        item->setForeground(style.colour);
        item->setTextAlignment(Qt::AlignCenter);
    }
    if (style.height > 0)
        grid->setRowHeight(row, twipsToPixels(style.height));
    markHeadingRows(grid, row + 1);
}

namespace {

QFont cellFont(const QTableWidget* grid, const QTableWidgetItem* item)
{
    const QVariant own = item->data(Qt::FontRole);
    return own.canConvert<QFont>() ? own.value<QFont>() : grid->font();
}

// The item's text margins on both sides, and the grid line.
int cellMargins(const QTableWidget* grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
}

// The width the cell's text takes on one line (each of its own lines).
int oneLineWidth(const QTableWidget* grid, const QTableWidgetItem* item)
{
    const QFontMetrics metrics(cellFont(grid, item));
    int need = 0;
    for (const QString& line : item->text().split(QLatin1Char('\n')))
        need = std::max(need, metrics.horizontalAdvance(line.trimmed()));
    return need == 0 ? 0 : need + cellMargins(grid);
}

} // namespace

bool HeadingCellWhole(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item || item->text().trimmed().isEmpty())
        return true;
    const int width = grid->columnWidth(column);
    if (oneLineWidth(grid, item) <= width)
        return true;
    if (!grid->wordWrap())
        return false;
    const QFontMetrics metrics(cellFont(grid, item));
    const int room = width - cellMargins(grid);
    for (const QString& word : item->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room)
            return false;
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, item->text().trimmed());
    return wrapped.height() <= grid->rowHeight(row);
}

void KeepHeadingCellsWhole(QTableWidget* grid, int rows)
{
    for (int r = 0; r < std::min(rows, grid->rowCount()); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && grid->columnSpan(r, c) == 1 && grid->columnWidth(c) > 0
                && !HeadingCellWhole(grid, r, c))
                grid->setColumnWidth(c, oneLineWidth(grid, grid->item(r, c)));
}

void markHeadingRows(QTableWidget* grid, int rows)
{
    grid->setProperty(kHeadingRowsProperty, std::max(rows, grid->property(kHeadingRowsProperty).toInt()));
}

void showHeadingRows(QTableWidget* grid, const QList<QStringList>& rows, const HeadingStyle& style, bool merge)
{
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c)
            setCell(grid, r, c, c < rows[r].size() ? rows[r][c] : QString());
        styleHeadingRow(grid, r, style);
    }
    if (merge) {
        const QList<QList<GridHeadingSpan>> spans = mergedHeadings(rows);
        for (int r = 0; r < spans.size(); ++r)
            for (const GridHeadingSpan& s : spans[r])
                if (s.span > 1 || s.rows > 1)
                    grid->setSpan(r, s.first, s.rows, s.span);
    }
    KeepHeadingCellsWhole(grid, int(rows.size()));
}

void sortRows(QTableWidget* grid, int first, int count, int column, Qt::SortOrder order)
{
    QList<QStringList> rows;
    for (int r = first; r < first + count; ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << cell(grid, r, c);
        rows << cells;
    }
    auto before = [column](const QStringList& a, const QStringList& b) {
        bool x = false, y = false;
        const double m = a[column].trimmed().toDouble(&x);
        const double n = b[column].trimmed().toDouble(&y);
        if (x && y)
            return m < n;
        return QString::compare(a[column], b[column], Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        return order == Qt::AscendingOrder ? before(a, b) : before(b, a);
    });
    // Moving texts is no edit of the clerk's.
    const QSignalBlocker quiet(grid);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(first + i, c))
                item->setText(rows[i][c]);
}

void sortByHeadingClick(QTableWidget* grid, std::function<int()> count)
{
    QHeaderView* heading = grid->horizontalHeader();
    heading->setSectionsClickable(true);
    heading->setSortIndicatorShown(true);
    heading->setSortIndicator(-1, Qt::AscendingOrder);
    QObject::connect(heading, &QHeaderView::sectionClicked, grid, [grid, heading, count](int column) {
        const Qt::SortOrder order = heading->sortIndicatorSection() == column
                                            && heading->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        heading->setSortIndicator(column, order);
        sortRows(grid, 0, count(), column, order);
    });
}

QList<QStringList> printedRows(const QTableWidget* grid, int firstRow, int columns)
{
    QList<QStringList> rows;
    for (int r = firstRow; r < grid->rowCount(); ++r) {
        if (grid->isRowHidden(r) || grid->rowHeight(r) == 0)
            continue;
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << cell(grid, r, c);
        rows << cells;
    }
    return rows;
}

int twipsToPixels(int twips)
{
    return twips / 15;
}

} // namespace kovira::gridcells
