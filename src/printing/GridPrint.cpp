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

ReportDocument gridDocument(const QList<GridPrintColumn>& columns, const QList<QStringList>& rows,
                            const GridPrintPage& page)
{
    ReportDesign design(QStringLiteral("Grid"));
    const int margin = page.margin.value_or(kMargin);
    design.topMargin = design.bottomMargin = design.leftMargin = design.rightMargin = margin;
    int total = 0;
    for (const GridPrintColumn& c : columns)
        total += c.width;
    if (page.landscape)
        design.setLandscape(*page.landscape);
    else if (total > design.paperWidth - 2 * margin)
        design.setLandscape(true);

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
    for (int r = 0; r < bands; ++r) {
        const int y = int(page.titles.size() + r) * kRowHeight;
        const QList<GridHeadingSpan>& spans = page.headingRows[r];
        for (int k = 0; k < spans.size(); ++k) {
            const int first = std::clamp(spans[k].first, 0, int(columns.size()));
            const int last = std::clamp(spans[k].first + std::max(spans[k].span, 1), first, int(columns.size()));
            if (last <= first)
                continue;
            const int x = edges[first];
            const int width = edges[last] - x;
            addBox(design.pageHeader, QStringLiteral("BandBox%1_%2").arg(r).arg(k), x, y, width, kRowHeight);
            addLabel(design.pageHeader, QStringLiteral("Band%1_%2").arg(r).arg(k), x, y, width, kRowHeight,
                     spans[k].text, arial(9, true), ReportAlign::Center);
        }
    }
    ReportRows data;
    int left = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const QString field = QStringLiteral("C%1").arg(i);
        data.addField(field);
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

} // namespace kovira
