#include "support/PageChecks.h"

#include "printing/runtime/ReportRenderer.h"
#include "core/Language.h"

#include <QLine>

#include <algorithm>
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

namespace {

// The least room between a text's letters and a rule or another text that
// reads as apart: a point (20 twips), a hair over a printer's dot.
constexpr int kApart = 20;

// Where a text's letters stand: across as drawnArea gives, and down from
// the top of the capitals (a text stands at its box's top with the font's
// leading above them) to the foot of the descenders, within the box.
QRect lettersOf(const ReportItem& item)
{
    QRect r = drawnArea(item);
    const double em = item.font.size * 20;
    const int top = item.rect.top() + int(em * 0.15);
    const int bottom = std::min(item.rect.top() + int(std::ceil(em * 1.1)), item.rect.bottom());
    r.setTop(top);
    r.setBottom(std::max(top, bottom));
    return r;
}

// The rules an item draws: a line, or the four sides of a box.
QList<QLine> rulesOf(const ReportItem& item)
{
    if (item.kind == ItemKind::Line)
        return {QLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), item.rect.height()))};
    if (item.kind == ItemKind::Box) {
        const QRect& r = item.rect;
        const QPoint tl = r.topLeft(), tr(r.left() + r.width(), r.top()), bl(r.left(), r.top() + r.height()),
                     br(r.left() + r.width(), r.top() + r.height());
        return {QLine(tl, tr), QLine(bl, br), QLine(tl, bl), QLine(tr, br)};
    }
    return {};
}

// A rule up and down beside or across the letters, closer than kApart; a
// rule across crossing them.
bool ruleTouches(const QLine& rule, const QRect& letters, int halfWidth)
{
    const int top = letters.top(), bottom = letters.top() + letters.height();
    const int left = letters.left(), right = letters.left() + letters.width();
    if (rule.x1() == rule.x2()) {
        const int y0 = std::min(rule.y1(), rule.y2()), y1 = std::max(rule.y1(), rule.y2());
        return std::min(y1, bottom) - std::max(y0, top) > kApart && rule.x1() + halfWidth > left - kApart
               && rule.x1() - halfWidth < right + kApart;
    }
    if (rule.y1() == rule.y2()) {
        const int x0 = std::min(rule.x1(), rule.x2()), x1 = std::max(rule.x1(), rule.x2());
        return std::min(x1, right) - std::max(x0, left) > kApart && rule.y1() + halfWidth > top
               && rule.y1() - halfWidth < bottom;
    }
    return false;
}

} // namespace

QStringList textsOnRules(const ReportDocument& document)
{
    QStringList faults;
    for (int p = 0; p < document.pageCount(); ++p) {
        QList<std::pair<const ReportItem*, QRect>> texts;
        for (const ReportItem& item : document.pages[p].items)
            if (item.kind == ItemKind::Text && !item.wrap && !item.text.trimmed().isEmpty())
                texts.append({&item, lettersOf(item)});
        for (const ReportItem& item : document.pages[p].items)
            for (const QLine& rule : rulesOf(item))
                for (const auto& [text, letters] : std::as_const(texts))
                    if (ruleTouches(rule, letters, std::max(item.lineWidth, 15) / 2))
                        faults << QStringLiteral("page %1: %2 touches the rule %3").arg(p + 1).arg(where(*text), where(item));
        // Two texts on one line with no room between them read as one.
        for (qsizetype i = 0; i < texts.size(); ++i)
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRect& a = texts[i].second;
                const QRect& b = texts[j].second;
                const int down = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                const int between = std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
                if (down > std::min(a.height(), b.height()) / 2 && between >= 0 && between < kApart / 2)
                    faults << QStringLiteral("page %1: %2 and %3 touch").arg(p + 1).arg(where(*texts[i].first),
                                                                                       where(*texts[j].first));
            }
    }
    return faults;
}

namespace {

// The nearest text above (`above`) or below an item, across the same part
// of the page; null when there is none within `reach` twips.
const ReportItem* nextText(const ReportPage& page, const ReportItem& item, bool above, int reach)
{
    const ReportItem* best = nullptr;
    for (const ReportItem& other : page.items) {
        if (&other == &item || other.kind != ItemKind::Text || other.text.trimmed().isEmpty())
            continue;
        const int across = std::min(other.rect.right(), item.rect.right()) - std::max(other.rect.left(), item.rect.left());
        const int gap = above ? item.rect.top() - other.rect.bottom() : other.rect.top() - item.rect.bottom();
        if (across <= 0 || gap < -kApart || gap > reach)
            continue;
        if (!best || (above ? other.rect.bottom() > best->rect.bottom() : other.rect.top() < best->rect.top()))
            best = &other;
    }
    return best;
}

} // namespace

QStringList headingFaults(const ReportDocument& document, const QString& heading)
{
    QStringList faults;
    QList<int> pagesWith;
    for (int p = 0; p < document.pageCount(); ++p) {
        const ReportPage& page = document.pages[p];
        QList<const ReportItem*> carrying;
        for (const ReportItem& item : page.items)
            if (item.kind == ItemKind::Text && item.text.contains(heading))
                carrying << &item;
        if (!carrying.isEmpty())
            pagesWith << p;
        // Beyond the first, the name stands as a copy's heading (the text
        // under it as under the first: a receipt's two halves) or signed
        // for, under a designation.
        for (qsizetype i = 1; i < carrying.size(); ++i) {
            const ReportItem* under = nextText(page, *carrying[i], false, 600);
            const ReportItem* firstUnder = nextText(page, *carrying[0], false, 600);
            const bool copy = under && firstUnder && under->text.trimmed() == firstUnder->text.trimmed();
            const bool signedFor = nextText(page, *carrying[i], true, 150) != nullptr;
            if (!copy && !signedFor)
                faults << QStringLiteral("page %1: %2 carries the society's name a second time, alone (%3 heads the page)")
                              .arg(p + 1)
                              .arg(where(*carrying[i]), carrying[0]->name);
        }
    }
    // A name that heads a later page than the first heads every page.
    if (pagesWith.size() > 1 || (pagesWith.size() == 1 && pagesWith.first() > 0))
        for (int p = 0; p < document.pageCount(); ++p)
            if (!pagesWith.contains(p))
                faults << QStringLiteral("page %1 does not carry the society's name, which other pages head").arg(p + 1);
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
