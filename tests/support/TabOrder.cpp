#include "support/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QWidget>

#include <algorithm>

namespace kovira::test {

namespace {

// A control Tab stops at, as Qt's own Tab chooses one: it takes Tab focus
// itself (not through another widget), is shown and enabled, and is of the
// screen's window. The cells of a grid are the grid's: Tab inside it is its own.
bool takesTab(QWidget* w, QWidget* screen)
{
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() || !w->isEnabled()
        || w->window() != screen->window() || !w->isVisibleTo(screen))
        return false;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;
    return true;
}

// The widget holding `w` right under `common`.
QWidget* blockUnder(QWidget* w, const QWidget* common)
{
    while (w->parentWidget() != common)
        w = w->parentWidget();
    return w;
}

QRect onScreen(const QWidget* w, const QWidget* screen)
{
    return QRect(w->mapTo(screen, QPoint(0, 0)), w->size());
}

// Whether Tab from `a` to `b` goes on along the rows: to the right on the
// same row, or lower down, the two compared as the blocks holding them.
bool alongTheRows(QWidget* a, QWidget* b)
{
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    QWidget* common = a->parentWidget();
    while (!common->isAncestorOf(b))
        common = common->parentWidget();
    const QRect ra = blockUnder(a, common)->geometry();
    const QRect rb = blockUnder(b, common)->geometry();
    const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) + 1;
    if (2 * overlap >= std::min(ra.height(), rb.height()))
        return rb.left() >= ra.left();
    return rb.center().y() > ra.center().y();
}

} // namespace

QList<QWidget*> tabStops(QWidget* screen)
{
    QList<QWidget*> stops;
    // The chain runs through the whole window: the screen's controls are
    // those in it, in its order from the screen on.
    QWidget* w = screen->nextInFocusChain();
    for (int guard = 0; w != screen && guard < 100000; ++guard, w = w->nextInFocusChain())
        if (screen->isAncestorOf(w) && takesTab(w, screen) && !stops.contains(w))
            stops << w;
    return stops;
}

QString controlName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return QStringLiteral("%1 in %2").arg(name, p->objectName());
    return name;
}

QStringList tabOrderFaults(QWidget* screen, const QList<TabStep>& onPurpose)
{
    const QList<QWidget*> stops = tabStops(screen);
    QStringList faults;
    // The column Tab is going down: the stops since it last went up or back
    // to the left.
    QList<QWidget*> column;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget* b = stops[i];
        const QRect rb = onScreen(b, screen);
        if (i == 0) {
            column = {b};
            continue;
        }
        QWidget* a = stops[i - 1];
        const QRect ra = onScreen(a, screen);
        const bool up = rb.center().y() < ra.center().y() && rb.bottom() < ra.bottom();
        // The next column stands wholly right of the column just gone down,
        // within what holds both (the column of a frame, not the rows above it).
        QWidget* common = a->parentWidget();
        while (!common->isAncestorOf(b))
            common = common->parentWidget();
        int columnRight = ra.right();
        for (QWidget* w : std::as_const(column))
            if (common->isAncestorOf(w))
                columnRight = std::max(columnRight, onScreen(w, screen).right());
        if (!alongTheRows(a, b) && !(up && rb.left() > columnRight)
            && !onPurpose.contains(TabStep{a->objectName(), b->objectName()}))
            faults << QStringLiteral("Tab goes back from %1 to %2").arg(controlName(a), controlName(b));
        if (up || rb.left() < ra.left())
            column = {b};
        else
            column << b;
    }
    // Every control Tab stops at is on the way: a chain that Tab leaves
    // early passes the fields after it by.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (takesTab(w, screen) && !stops.contains(w))
            faults << QStringLiteral("Tab never reaches %1").arg(controlName(w));
    if (!faults.isEmpty()) {
        QStringList order;
        for (const QWidget* w : stops)
            order << controlName(w);
        faults << QStringLiteral("Tab order: %1").arg(order.join(QStringLiteral(", ")));
    }
    return faults;
}

} // namespace kovira::test
