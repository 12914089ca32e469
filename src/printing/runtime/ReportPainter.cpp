#include "printing/runtime/ReportPainter.h"

#include "platform/Errors.h"
#include "platform/files/WholeFile.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace kovira {

namespace {

Qt::Alignment toQt(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Right: return Qt::AlignRight;
    case ReportAlign::Center: return Qt::AlignHCenter;
    case ReportAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QPageSize pageSizeOf(const ReportDocument& document)
{
    // Portrait dimensions; the orientation turns the page.
    const int shortSide = std::min(document.paperWidth, document.paperHeight);
    const int longSide = std::max(document.paperWidth, document.paperHeight);
    const QSizeF inches(double(shortSide) / kTwipsPerInch, double(longSide) / kTwipsPerInch);
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
}

} // namespace

QPageLayout reportPageLayout(const ReportDocument& document)
{
    return QPageLayout(pageSizeOf(document),
                       document.paperWidth > document.paperHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void paintReportPage(QPainter& painter, const ReportPage& page, double dotsPerInch)
{
    const double scale = dotsPerInch / kTwipsPerInch;
    const int logicalDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const double fontScale = logicalDpi > 0 ? dotsPerInch / logicalDpi : 1.0;
    auto map = [scale](const QRect& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const ReportItem& item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case ItemKind::Text: {
            if (item.text.isEmpty())
                break;
            QFont font = item.font.toQFont(fontScale);
            painter.setFont(font);
            painter.setPen(Qt::black);
            if (item.wrap) {
                // A growing box wraps at its width and may run below its height.
                QRectF grown = r;
                grown.setHeight(std::max(r.height(), 1e6));
                painter.drawText(grown, toQt(item.alignment) | Qt::AlignTop | Qt::TextWordWrap, item.text);
            } else {
                // Text stays within the box's width, as the box would show it.
                // The page model sized it to the box; a device whose glyphs
                // come out wider (a screen's hinting at a small zoom) prints
                // it smaller still rather than cut it.
                // Blanks at the end take no room: the letters stand where
                // the alignment puts them.
                QString drawn = item.text;
                while (!drawn.isEmpty() && drawn.back().isSpace())
                    drawn.chop(1);
                const QString shown = drawn.trimmed();
                for (int step = 0; step < 8 && r.width() > 0 && font.pointSizeF() > 1; ++step) {
                    const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(shown);
                    if (wide <= r.width() * 0.97)
                        break;
                    font.setPointSizeF(std::max(1.0, font.pointSizeF() * r.width() * 0.97 / wide - 0.1));
                    painter.setFont(font);
                }
                painter.save();
                painter.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3 + 1e4));
                QRectF line = r;
                line.setHeight(std::max(r.height(), 1.0));
                painter.drawText(line, toQt(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                                 drawn);
                painter.restore();
            }
            break;
        }
        case ItemKind::Line: {
            QPen pen(Qt::black);
            pen.setWidthF(item.lineWidth * scale);
            painter.setPen(pen);
            painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
            break;
        }
        case ItemKind::Box: {
            QPen pen(Qt::black);
            pen.setWidthF(item.lineWidth * scale);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        }
        case ItemKind::Image:
            if (!item.image.isNull())
                painter.drawImage(r, item.image);
            break;
        }
    }
    painter.restore();
}

void paintReportPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& document, int first,
                      int last)
{
    first = std::max(first, 0);
    last = std::min(last, document.pageCount() - 1);
    const double dpi = device.logicalDpiY();
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        paintReportPage(painter, document.pages[i], dpi);
    }
}

void writeReportPdf(const ReportDocument& document, const QString& path)
{
    if (path.trimmed().isEmpty())
        throw KoviraError(QStringLiteral("No file was named for the PDF."));
    // Written beside its name and put in its place only when whole: the
    // PDF writer empties the file it is given before it writes.
    WholeFile file(path, QStringLiteral("The PDF file"));
    {
        QPdfWriter writer(&file.device());
        writer.setResolution(600);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Kovira"));
        writer.setPageLayout(reportPageLayout(document));
        QPainter painter;
        if (!painter.begin(&writer))
            throw KoviraError(file.failureText(QStringLiteral("the PDF writer could not begin it")));
        if (document.pageCount() > 0)
            paintReportPages(painter, writer, document, 0, document.pageCount() - 1);
        if (!painter.end())
            throw KoviraError(file.failureText(QStringLiteral("the PDF writer could not complete it")));
    }
    const qint64 written = file.device().size();
    file.finish();
    if (written == 0)
        throw KoviraError(file.failureText(QStringLiteral("the PDF writer wrote nothing")));
    file.commit();
}

} // namespace kovira
