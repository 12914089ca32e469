#include "support/PageChecks.h"

#include "printing/runtime/ReportRenderer.h"
#include "core/Language.h"

#include <cmath>

namespace kovira::test {

namespace {

QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// The area an item covers; a line runs from its corner by its size, either
// way.
QRect covered(const ReportItem& item)
{
    if (item.kind != ItemKind::Line)
        return item.rect;
    const QPoint from = item.rect.topLeft();
    const QPoint to = from + QPoint(item.rect.width(), item.rect.height());
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}

QString where(const ReportItem& item)
{
    const QRect r = covered(item);
    QString what = item.name.isEmpty() ? QStringLiteral("an item") : item.name;
    if (item.kind == ItemKind::Text)
        what += QStringLiteral(" \"%1\"").arg(rightTrimmed(item.text).left(60));
    return QStringLiteral("%1 at %2,%3 (%4 by %5 twips)").arg(what).arg(r.left()).arg(r.top()).arg(r.width()).arg(
        r.height());
}

// The words of a text that a cut leaves at either end, long enough to be
// known by.
bool showsPartOf(const QString& shown, const QString& whole)
{
    const QString w = whole.simplified();
    if (w.size() < 12 || shown.simplified().contains(w))
        return false;
    const QString s = shown.simplified();
    return s.contains(w.left(12)) || s.contains(w.right(12));
}

} // namespace

QStringList pageFaults(const ReportDocument& document, const QStringList& whole)
{
    QStringList faults;
    const int edge = kPrinterEdge;
    const QRect printable(edge, edge, document.paperWidth - 2 * edge, document.paperHeight - 2 * edge);
    for (int p = 0; p < document.pageCount(); ++p) {
        const QString page = QStringLiteral("page %1: ").arg(p + 1);
        for (const ReportItem& item : document.pages[p].items) {
            const QString text = rightTrimmed(item.text);
            if (item.kind == ItemKind::Text && text.trimmed().isEmpty())
                continue;
            if (!printable.contains(covered(item)))
                faults << page + where(item) + QStringLiteral(" lies outside the printable area");
            if (item.kind != ItemKind::Text)
                continue;
            if (!item.wrap) {
                const double wide = reportTextWidth(item.font, text);
                if (wide > item.rect.width() + 1)
                    faults << page + where(item)
                                  + QStringLiteral(" is %1 twips wide, wider than its box").arg(qRound(wide));
            } else if (reportWrappedHeight(item.font, text, item.rect.width()) > 1e5) {
                faults << page + where(item) + QStringLiteral(" cannot wrap within its box");
            }
            for (const QString& w : whole)
                if (showsPartOf(text, w))
                    faults << page + where(item) + QStringLiteral(" shows \"%1\" cut").arg(w.simplified());
        }
    }
    return faults;
}

namespace {

// Where the letters of a text stand: a line as wide as the text measures,
// placed in its box as the box aligns it; a wrapped text fills its box.
QRect drawnArea(const ReportItem& item)
{
    if (item.wrap)
        return item.rect;
    const QString text = rightTrimmed(item.text);
    const int wide = std::min(int(std::ceil(reportTextWidth(item.font, text))), item.rect.width());
    const int high = std::min(int(std::ceil(item.font.size * 20 * 1.15)), item.rect.height());
    int left = item.rect.left();
    if (item.alignment == ReportAlign::Right)
        left = item.rect.right() + 1 - wide;
    else if (item.alignment == ReportAlign::Center)
        left = item.rect.left() + (item.rect.width() - wide) / 2;
    return QRect(left, item.rect.top(), wide, high);
}

} // namespace

QStringList overprintedTexts(const ReportDocument& document)
{
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        QList<std::pair<const ReportItem*, QRect>> texts;
        for (const ReportItem& item : document.pages[p].items)
            if (item.kind == ItemKind::Text && !item.text.trimmed().isEmpty())
                texts.append({&item, drawnArea(item)});
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                // The same text twice in one place draws as one.
                if (texts[i].first->text == texts[j].first->text && texts[i].first->rect == texts[j].first->rect)
                    continue;
                const QRect both = texts[i].second & texts[j].second;
                // A stroke's breadth of touching is no fault.
                if (both.width() > 20 && both.height() > 20)
                    faults << QStringLiteral("page %1: %2 and %3 print over one another")
                                  .arg(p + 1)
                                  .arg(where(*texts[i].first), where(*texts[j].first));
            }
    }
    return faults;
}

QStringList legacyFontTexts(const ReportDocument& document)
{
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const ReportItem& item : document.pages[p].items)
            if (item.kind == ItemKind::Text && LooksLikeGujaratiFontText(item.text))
                faults << QStringLiteral("page %1: %2 is in the Gujarati display font's letters").arg(p + 1).arg(where(item));
    return faults;
}

QStringList emptyFields(const ReportDocument& document, const ReportDesign& design)
{
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p)
        for (const ReportControl& c : design.detail.controls) {
            if (c.kind != ControlKind::TextBox || !c.visible)
                continue;
            const ReportItem* item = document.pages[p].find(c.name);
            if (!item || item->text.trimmed().isEmpty())
                faults << QStringLiteral("page %1: %2 (%3) is empty").arg(p + 1).arg(c.name, c.dataField);
        }
    return faults;
}

} // namespace kovira::test
