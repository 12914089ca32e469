#include "forms/QtScreenHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kovira {

void showScreen(QWidget* opener, QWidget* screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    for (QWidget* w = opener; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QMdiArea*>(w)) {
            QMdiSubWindow* sub = area->addSubWindow(screen);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->move(0, 0);
            sub->show();
            return;
        }
    }
    screen->setParent(nullptr);
    screen->show();
}

} // namespace kovira
