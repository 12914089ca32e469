#include "support/ScreenLayout.h"
#include "forms/QtFormControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace kovira::test {

namespace {

// A control made of widgets of its own (a combo's text box, a grid's cells
// and headings): its inner widgets are not controls of the screen.
bool isCompound(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollBar*>(w);
}

bool isContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w);
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QSlider*>(w)
           || qobject_cast<const QCalendarWidget*>(w) || isContainer(w);
}

bool isInput(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || (qobject_cast<const QTextEdit*>(w) && !static_cast<const QTextEdit*>(w)->isReadOnly());
}

bool isSingleLine(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPushButton*>(w);
}

QString plain(QString text)
{
    if (Qt::mightBeRichText(text)) {
        QTextDocument d;
        d.setHtml(text);
        text = d.toPlainText();
    }
    return text;
}

// A button's or buddy label's text as it is drawn: "&&" is one ampersand,
// a single one marks the next letter.
QString drawnText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

QString textOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return plain(l->text()).simplified();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return drawnText(b->text()).simplified();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return drawnText(g->title()).simplified();
    return QString();
}

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
        name = QString::fromLatin1(w->metaObject()->className());
        const QString text = textOf(w);
        if (!text.isEmpty())
            name += QStringLiteral(" \"%1\"").arg(text.left(40));
    }
    return name;
}

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

struct Control {
    QWidget* w = nullptr;
    QRect rect;      // in the screen's coordinates
    QRect shown;     // the part its parents leave visible
    bool scrolled;   // inside a scroll area's view
};

bool isAncestor(const QWidget* a, const QWidget* b)
{
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

int overlap(int a0, int a1, int b0, int b1)
{
    return std::min(a1, b1) - std::max(a0, b0);
}

// The texts that caption a box beside or above it: a label with text, or a
// check box or option with text.
bool isCaption(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !textOf(l).isEmpty();
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return !textOf(w).isEmpty();
    return false;
}

bool hasPlaceholder(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->placeholderText().isEmpty();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return !c->placeholderText().isEmpty() || (c->lineEdit() && !c->lineEdit()->placeholderText().isEmpty());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->placeholderText().isEmpty();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->placeholderText().isEmpty();
    return false;
}

class Checker {
public:
    Checker(QWidget* screen) : m_screen(screen) { collect(); }

    QStringList run(const QRect& room)
    {
        overlaps();
        sizes();
        texts();
        dates();
        captions();
        fits(room);
        return m_faults;
    }

private:
    void collect()
    {
        const QList<QWidget*> all = m_screen->findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (!w->isVisible() || w->isWindow() || !isControl(w))
                continue;
            bool inner = false;
            bool scrolled = false;
            QRect shown(w->mapTo(m_screen, QPoint(0, 0)), w->size());
            const QRect rect = shown;
            for (QWidget* p = w->parentWidget(); p && p != m_screen; p = p->parentWidget()) {
                if (p->isWindow()) {
                    inner = true;
                    break;
                }
                inner = inner || isCompound(p);
                if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
                    scrolled = scrolled || isAncestor(area->viewport(), w);
                shown &= QRect(p->mapTo(m_screen, QPoint(0, 0)), p->size());
            }
            shown &= m_screen->rect();
            if (inner)
                continue;
            m_controls.append({w, rect, shown, scrolled});
        }
    }

    void fault(const QString& text) { m_faults << text; }

    void overlaps()
    {
        for (qsizetype i = 0; i < m_controls.size(); ++i) {
            const Control& a = m_controls[i];
            if (a.shown.isEmpty())
                continue;
            for (qsizetype j = i + 1; j < m_controls.size(); ++j) {
                const Control& b = m_controls[j];
                if (b.shown.isEmpty() || isAncestor(a.w, b.w) || isAncestor(b.w, a.w))
                    continue;
                const QRect both = a.shown & b.shown;
                if (both.width() > 1 && both.height() > 1)
                    fault(QStringLiteral("%1 and %2 lie over one another (%3 at %4,%5)")
                              .arg(nameOf(a.w), nameOf(b.w), sizeText(both.size()))
                              .arg(both.x())
                              .arg(both.y()));
            }
        }
    }

    // A grid shows its rows and columns whole, or scrolls to them; it has
    // room for one row at least.
    void gridSize(QAbstractItemView* view)
    {
        const QSize room = view->viewport()->size();
        auto* table = qobject_cast<QTableView*>(view);
        if (!table) {
            const int row = view->model() && view->model()->rowCount() > 0 ? view->sizeHintForRow(0) : 0;
            if (room.height() < row || room.width() <= 0)
                fault(QStringLiteral("%1 is %2, without room for one line").arg(nameOf(view), sizeText(view->size())));
            return;
        }
        const int rows = table->verticalHeader()->length();
        const int columns = table->horizontalHeader()->length();
        const int firstRow = table->model() && table->model()->rowCount() > 0 ? table->rowHeight(0) : 0;
        if (room.height() < std::min(firstRow, 20) || room.width() <= 0)
            fault(QStringLiteral("%1 is %2, without room for one row").arg(nameOf(view), sizeText(view->size())));
        else if (!table->verticalScrollBar()->isVisible() && rows > room.height() + 1)
            fault(QStringLiteral("%1 shows %2 of the %3 pixels of its rows and cannot scroll to the rest")
                      .arg(nameOf(view))
                      .arg(room.height())
                      .arg(rows));
        else if (!table->horizontalScrollBar()->isVisible() && columns > room.width() + 1)
            fault(QStringLiteral("%1 shows %2 of the %3 pixels of its columns and cannot scroll to the rest")
                      .arg(nameOf(view))
                      .arg(room.width())
                      .arg(columns));
        headings(table->horizontalHeader(), view);
    }

    // Each column heading a grid shows reads whole in its column.
    void headings(QHeaderView* header, QAbstractItemView* view)
    {
        if (!header || header->isHidden() || !header->model())
            return;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                continue;
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            if (text.trimmed().isEmpty())
                continue;
            const int need = HeadingWidth(header, i);
            if (header->sectionSize(i) < need)
                fault(QStringLiteral("%1 shows its heading \"%2\" cut: %3 wide for the %4 it needs")
                          .arg(nameOf(view), text.left(40))
                          .arg(header->sectionSize(i))
                          .arg(need));
        }
    }

    void sizes()
    {
        for (const Control& c : std::as_const(m_controls)) {
            if (isContainer(c.w) || qobject_cast<const QLabel*>(c.w))
                continue;   // a frame's or a label's room is its content's
            if (auto* view = qobject_cast<QAbstractItemView*>(c.w)) {
                gridSize(view);
                continue;
            }
            // A button's width is its text's (the style's least width aside).
            QSize need = c.w->minimumSizeHint();
            if (qobject_cast<QAbstractButton*>(c.w))
                need.setWidth(0);
            if (isSingleLine(c.w))
                need.setHeight(std::max(need.height(), c.w->sizeHint().height()));
            if (c.w->width() < need.width() || c.w->height() < need.height())
                fault(QStringLiteral("%1 is %2, smaller than the %3 it needs")
                          .arg(nameOf(c.w), sizeText(c.w->size()), sizeText(need.expandedTo(QSize(0, 0)))));
        }
    }

    // A box for a date shows a whole date: "dd/MM/yyyy", its digits the
    // widest the font has. A date box is one the screen calls so (the
    // original's date pickers' names, dtp...) or one that holds a date.
    void dates()
    {
        static const QRegularExpression dateText(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
        for (const Control& c : std::as_const(m_controls)) {
            auto* e = qobject_cast<QLineEdit*>(c.w);
            if (!e || e->echoMode() != QLineEdit::Normal
                || !(e->objectName().startsWith(QLatin1String("dtp")) || dateText.match(e->text()).hasMatch()))
                continue;
            QStyleOptionFrame option;
            option.initFrom(e);
            option.rect = e->rect();
            option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
            const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e)
                                     .marginsRemoved(e->textMargins());
            // The box keeps two pixels each side of its text, and one for the
            // cursor after it.
            const int room = inside.width() - 2 * 2 - 1;
            const int need = e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
            if (room < need)
                fault(QStringLiteral("%1 shows a date cut: %2 wide inside for the %3 \"00/00/0000\" needs")
                          .arg(nameOf(e))
                          .arg(room)
                          .arg(need));
        }
    }

    void texts()
    {
        for (const Control& c : std::as_const(m_controls)) {
            const QString text = textOf(c.w);
            if (text.isEmpty())
                continue;
            if (auto* l = qobject_cast<QLabel*>(c.w)) {
                if (l->wordWrap()) {
                    if (l->heightForWidth(l->width()) > l->height())
                        fault(QStringLiteral("%1 is %2 high, its wrapped text needs %3")
                                  .arg(nameOf(l))
                                  .arg(l->height())
                                  .arg(l->heightForWidth(l->width())));
                } else if (l->sizeHint().width() > l->width() || l->fontMetrics().height() > l->height() + 1) {
                    fault(QStringLiteral("%1 shows its text \"%2\" cut: %3 for the %4 it needs")
                              .arg(nameOf(l), text.left(40), sizeText(l->size()), sizeText(l->sizeHint())));
                }
            } else if (qobject_cast<QCheckBox*>(c.w) || qobject_cast<QRadioButton*>(c.w)) {
                if (c.w->sizeHint().width() > c.w->width())
                    fault(QStringLiteral("%1 shows its text cut: %2 wide for the %3 it needs")
                              .arg(nameOf(c.w))
                              .arg(c.w->width())
                              .arg(c.w->sizeHint().width()));
            } else if (auto* b = qobject_cast<QAbstractButton*>(c.w)) {
                int need = b->fontMetrics().horizontalAdvance(text) + 8;
                if (!b->icon().isNull())
                    need += b->iconSize().width() + 4;
                if (need > b->width())
                    fault(QStringLiteral("%1 shows its text cut: %2 wide for the %3 it needs")
                              .arg(nameOf(b))
                              .arg(b->width())
                              .arg(need));
            } else if (auto* g = qobject_cast<QGroupBox*>(c.w)) {
                const int need = g->fontMetrics().horizontalAdvance(text) + 16;
                if (need > g->width())
                    fault(QStringLiteral("%1 shows its title cut: %2 wide for the %3 it needs")
                              .arg(nameOf(g))
                              .arg(g->width())
                              .arg(need));
            }
        }
    }

    // The control nearest to the box on the side `towards` whose span
    // across meets the box's; null when none.
    const Control* neighbour(const Control& box, bool left) const
    {
        const Control* best = nullptr;
        int bestGap = 0;
        for (const Control& c : m_controls) {
            if (c.w == box.w || c.shown.isEmpty() || isAncestor(c.w, box.w) || isContainer(c.w))
                continue;
            const QRect& r = c.rect;
            const QRect& b = box.rect;
            int gap;
            if (left) {
                if (r.right() > b.left() + 2 || overlap(r.top(), r.bottom(), b.top(), b.bottom())
                                                    < std::min(r.height(), b.height()) / 2)
                    continue;
                gap = b.left() - r.right();
            } else {
                if (r.bottom() > b.top() + 2 || overlap(r.left(), r.right(), b.left(), b.right()) <= 0)
                    continue;
                gap = b.top() - r.bottom();
            }
            if (!best || gap < bestGap) {
                best = &c;
                bestGap = gap;
            }
        }
        if (best && bestGap > (left ? 200 : 40))
            return nullptr;
        return best;
    }

    // A box of a column whose heading stands above its first box.
    bool headedColumn(const Control& box, int depth = 0) const
    {
        const Control* above = neighbour(box, false);
        if (!above || depth > 40)
            return false;
        if (isCaption(above->w))
            return true;
        return isInput(above->w) && std::abs(above->rect.left() - box.rect.left()) <= 4
               && headedColumn(*above, depth + 1);
    }

    bool captioned(const Control& box, bool orContinued = true) const
    {
        if (hasPlaceholder(box.w))
            return true;
        for (const Control& c : m_controls)
            if (auto* l = qobject_cast<QLabel*>(c.w))
                if (l->buddy() == box.w && !textOf(l).isEmpty())
                    return true;
        // A titled frame around it alone.
        for (QWidget* p = box.w->parentWidget(); p && p != m_screen; p = p->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(p)) {
                if (g->title().isEmpty())
                    continue;
                int inputs = 0;
                for (const Control& c : m_controls)
                    if (isInput(c.w) && isAncestor(g, c.w))
                        ++inputs;
                if (inputs == 1)
                    return true;
                break;
            }
        for (bool left : {true, false}) {
            const Control* n = neighbour(box, left);
            if (!n)
                continue;
            if (isCaption(n->w))
                return true;
            // The heading of the grid column above it.
            if (auto* t = qobject_cast<QTableView*>(n->w); t && !left)
                return true;
            // The second box of a captioned pair ("Phone [..] [..]", a
            // number and the name it finds).
            if (left && orContinued && isInput(n->w) && box.rect.left() - n->rect.right() <= 12
                && captioned(*n, false))
                return true;
        }
        if (headedColumn(box))
            return true;
        // Totals under a grid's columns.
        for (const Control& c : m_controls)
            if (qobject_cast<QTableView*>(c.w) && c.rect.bottom() <= box.rect.top() + 2
                && box.rect.top() - c.rect.bottom() <= 40
                && overlap(c.rect.left(), c.rect.right(), box.rect.left(), box.rect.right()) > 0)
                return true;
        return false;
    }

    void captions()
    {
        for (const Control& c : std::as_const(m_controls))
            if (isInput(c.w) && !c.shown.isEmpty() && !captioned(c))
                fault(QStringLiteral("%1 has no caption beside it or in it").arg(nameOf(c.w)));
    }

    void fits(const QRect& room)
    {
        const QSize least = m_screen->minimumSizeHint();
        if (least.isValid() && (m_screen->width() < least.width() || m_screen->height() < least.height()))
            fault(QStringLiteral("the screen is %1, squashed below the %2 its controls need")
                      .arg(sizeText(m_screen->size()), sizeText(least)));
        for (const Control& c : std::as_const(m_controls))
            if (!c.scrolled && c.shown != c.rect && !c.rect.isEmpty())
                fault(QStringLiteral("%1 is cut by the edge of the screen or of its frame (%2 of %3 shown)")
                          .arg(nameOf(c.w), sizeText(c.shown.size()), sizeText(c.rect.size())));
        if (room.isEmpty())
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_screen->parentWidget())) {
            QMdiArea* area = sub->mdiArea();
            const QRect view = area->viewport()->rect();
            // The screen scrolls inside its own window where it cannot fit:
            // the main window never scrolls to it.
            if (!view.contains(sub->geometry()))
                fault(QStringLiteral("its window (%1 at %2,%3) lies outside the work area (%4)")
                          .arg(sizeText(sub->size()))
                          .arg(sub->x())
                          .arg(sub->y())
                          .arg(sizeText(view.size())));
            if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                fault(QStringLiteral("the main window's work area shows a scroll bar"));
        } else if (m_screen->isWindow()) {
            const QSize size = m_screen->frameGeometry().size();
            if (size.width() > room.width() || size.height() > room.height())
                fault(QStringLiteral("its window is %1, larger than the %2 of the main window")
                          .arg(sizeText(size), sizeText(room.size())));
        }
    }

    QWidget* m_screen;
    QList<Control> m_controls;
    QStringList m_faults;
};

} // namespace

QStringList windowFitFaults(QWidget* window, const QSize& display)
{
    if (!window)
        return {QStringLiteral("no window")};
    QStringList faults;
    // A window system without frames (the tests' own) still has the title
    // bar of a desk's to count.
    QSize size = window->frameGeometry().size();
    if (size == window->size())
        size += QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (size.width() > display.width() || size.height() > display.height())
        faults << QStringLiteral("%1 is %2 with its title bar, larger than the %3 display")
                      .arg(nameOf(window), sizeText(size), sizeText(display));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != window)
            continue;
        bool scrolled = false;
        bool inner = false;
        QRect shown(b->mapTo(window, QPoint(0, 0)), b->size());
        const QRect whole = shown;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget()) {
            inner = inner || isCompound(p);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
                scrolled = scrolled || isAncestor(area->viewport(), b);
            shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        }
        shown &= window->rect();
        // The part of the window the display shows.
        shown &= QRect(QPoint(0, 0), display - (size - window->size()));
        if (!inner && !scrolled && shown != whole)
            faults << QStringLiteral("%1 of %2 is out of reach (%3 of %4 shown)")
                          .arg(nameOf(b), nameOf(window), sizeText(shown.size()), sizeText(whole.size()));
    }
    return faults;
}

QStringList screenLayoutFaults(QWidget* screen, const QRect& room)
{
    if (!screen)
        return {QStringLiteral("no screen")};
    return Checker(screen).run(room);
}

} // namespace kovira::test
