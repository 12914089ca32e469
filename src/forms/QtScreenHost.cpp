#include "forms/QtScreenHost.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kovira {

namespace {

QMdiArea* workArea(QWidget* opener)
{
    for (QWidget* w = opener; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return area;
    return nullptr;
}

} // namespace

void showScreen(QWidget* opener, QWidget* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea* area = workArea(opener)) {
        QMdiSubWindow* sub = area->addSubWindow(screen);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(0, 0);
        sub->show();
        return;
    }
    screen->setParent(nullptr);
    screen->show();
}

QWidget* showSingleScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create)
{
    if (QMdiArea* area = workArea(opener)) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == name) {
                area->setActiveSubWindow(sub);
                sub->raise();
                return sub->widget();
            }
        }
    } else {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                w->raise();
                w->activateWindow();
                return w;
            }
        }
    }
    QWidget* screen = create();
    screen->setObjectName(name);
    showScreen(opener, screen);
    return screen;
}

} // namespace kovira
