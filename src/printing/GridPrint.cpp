#include "printing/GridPrint.h"

#include "printing/runtime/ReportRenderer.h"
#include "printing/VoucherReport.h"

#include <algorithm>

namespace kovira {

namespace {

constexpr int kMargin = 720;     // half an inch
constexpr int kRowHeight = 285;

} // namespace

ReportDocument gridDocument(const QList<GridPrintColumn>& columns, const QList<QStringList>& rows)
{
    return gridDocument(columns, rows, GridPrintPage{});
}

ReportDocument gridDocument(const QList<GridPrintColumn>& gridColumns, const QList<QStringList>& rows,
                            const GridPrintPage& page)
{
    ReportDesign design(QStringLiteral("Grid"));
    const int margin = page.margin.value_or(kMargin);
    design.topMargin = design.bottomMargin = design.leftMargin = design.rightMargin = margin;
    QList<GridPrintColumn> columns = gridColumns;
    int total = 0;
    for (const GridPrintColumn& c : columns)
        total += c.width;
    if (page.landscape)
        design.setLandscape(*page.landscape);
    else if (total > design.paperWidth - 2 * margin)
        design.setLandscape(true);
    // Columns wider than the page together share its width in their
    // proportions; their texts print smaller to fit.
    const int room = design.paperWidth - 2 * std::max(margin, kPrinterEdge);
    if (total > room && total > 0) {
        const double scale = double(room) / total;
        total = 0;
        for (GridPrintColumn& c : columns) {
            c.width = int(c.width * scale);
            total += c.width;
        }
    }

    const int bands = int(page.headingRows.size());
    const int top = int(page.titles.size() + bands) * kRowHeight;
    design.pageHeader.height = top + kRowHeight + 60;
    design.detail.height = kRowHeight;
    for (int i = 0; i < page.titles.size(); ++i)
        addLabel(design.pageHeader, QStringLiteral("Title%1").arg(i), 0, i * kRowHeight, total, kRowHeight,
                 page.titles[i], arial(10, true), ReportAlign::Center);
    // Each column's left edge, and the right edge of the last, for the spans.
    QList<int> edges{0};
    for (const GridPrintColumn& c : columns)
        edges.append(edges.last() + c.width);
    // The columns whose heading a span reaching down stands in place of.
    QList<bool> covered(columns.size(), false);
    for (int r = 0; r < bands; ++r) {
        const int y = int(page.titles.size() + r) * kRowHeight;
        const QList<GridHeadingSpan>& spans = page.headingRows[r];
        for (int k = 0; k < spans.size(); ++k) {
            const int first = std::clamp(spans[k].first, 0, int(columns.size()));
            const int last = std::clamp(spans[k].first + std::max(spans[k].span, 1), first, int(columns.size()));
            if (last <= first)
                continue;
            const int down = std::clamp(spans[k].rows, 1, bands - r + 1);
            if (r + down > bands)
                for (int c = first; c < last; ++c)
                    covered[c] = true;
            const int x = edges[first];
            const int width = edges[last] - x;
            addBox(design.pageHeader, QStringLiteral("BandBox%1_%2").arg(r).arg(k), x, y, width, down * kRowHeight);
            addLabel(design.pageHeader, QStringLiteral("Band%1_%2").arg(r).arg(k), x, y, width, down * kRowHeight,
                     spans[k].text, arial(9, true), ReportAlign::Center);
        }
    }
    ReportRows data;
    int left = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const QString field = QStringLiteral("C%1").arg(i);
        data.addField(field);
        if (!covered[i])
            addLabel(design.pageHeader, QStringLiteral("Heading%1").arg(i), left, top, columns[i].width, kRowHeight,
                     columns[i].heading, arial(9, true));
        addText(design.detail, QStringLiteral("Cell%1").arg(i), left, 0, columns[i].width, kRowHeight, field,
                arial(9));
        left += columns[i].width;
    }
    addLine(design.pageHeader, QStringLiteral("HeadingRule"), 0, top + kRowHeight + 30, total, 0);
    for (const QStringList& cells : rows) {
        const int r = data.addRow();
        for (int i = 0; i < columns.size() && i < cells.size(); ++i)
            data.setValue(r, i, cells[i]);
    }
    return renderReport(design, data);
}

namespace {

// A line broken into lines that fit the width, at its blanks; a word wider
// than the width stands alone on its line (the renderer prints it smaller).
QStringList linesToWidth(const QString& line, int width, const ReportFont& font)
{
    if (reportTextWidth(font, line) <= width)
        return {line};
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
        ++indent;
    const QString lead = line.left(indent);
    const QStringList words = line.mid(indent).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList out;
    QString current;
    for (const QString& word : words) {
        const QString longer = current.isEmpty() ? lead + word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && reportTextWidth(font, longer) > width) {
            out << current;
            current = lead + QStringLiteral("  ") + word;
        } else {
            current = longer;
        }
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

} // namespace

ReportDocument textDocument(const QStringList& titles, const QString& heading, const QStringList& lines)
{
    ReportDesign portrait(QStringLiteral("Text"));
    const int width = portrait.paperWidth - 2 * kMargin;
    QList<QStringList> rows;
    for (const QString& line : lines)
        for (const QString& part : linesToWidth(line, width, arial(9)))
            rows << QStringList{part};
    GridPrintPage page;
    page.landscape = false;
    page.titles = titles;
    ReportDocument doc = gridDocument({{heading, width}}, rows, page);
    doc.title = heading;
    return doc;
}

QList<QList<GridHeadingSpan>> mergedHeadings(const QList<QStringList>& rows)
{
    int width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, int(row.size()));
    auto text = [&](int r, int c) { return c < rows[r].size() ? rows[r][c] : QString(); };
    QList<QList<bool>> taken(rows.size(), QList<bool>(width, false));
    QList<QList<GridHeadingSpan>> spans(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < width;) {
            if (taken[r][c]) {
                ++c;
                continue;
            }
            int last = c + 1;
            while (last < width && !taken[r][last] && text(r, last) == text(r, c))
                ++last;
            int down = 1;
            for (int below = r + 1; below < rows.size(); ++below, ++down) {
                bool same = true;
                for (int k = c; k < last && same; ++k)
                    same = !taken[below][k] && text(below, k) == text(r, c);
                // A run that goes on past the block in the row below is a span of its own there.
                same = same && (c == 0 || text(below, c - 1) != text(r, c) || taken[below][c - 1])
                       && (last == width || text(below, last) != text(r, c));
                if (!same)
                    break;
            }
            for (int rr = r; rr < r + down; ++rr)
                for (int k = c; k < last; ++k)
                    taken[rr][k] = true;
            spans[r].append({text(r, c), c, last - c, down});
            c = last;
        }
    }
    return spans;
}

void setMergedHeadings(QList<GridPrintColumn>& columns, GridPrintPage& page, const QList<QStringList>& headingRows)
{
    if (headingRows.isEmpty())
        return;
    const QList<QList<GridHeadingSpan>> spans = mergedHeadings(headingRows);
    for (int c = 0; c < columns.size(); ++c)
        columns[c].heading = c < headingRows.last().size() ? headingRows.last()[c] : QString();
    page.headingRows = spans.mid(0, spans.size() - 1);
}

} // namespace kovira
