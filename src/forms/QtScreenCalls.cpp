#include "forms/QtScreenCalls.h"

#include "core/Session.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace kovira::screens {

Answer tell(Session& session, const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
{
    MessageRequest r;
    r.text = text;
    r.title = title.isEmpty() ? QApplication::applicationName() : title;
    r.icon = icon;
    r.buttons = buttons;
    return session.dlg().message(r);
}

void closeScreen(QWidget* screen)
{
    if (!screen)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

} // namespace kovira::screens
