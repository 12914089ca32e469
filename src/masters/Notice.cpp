#include "masters/Notice.h"

#include "core/Session.h"

namespace kovira {

Answer Notice(Session& session, const QString& title, const QString& text, MessageIcon icon,
              MessageButtons buttons)
{
    MessageRequest m;
    m.title = title;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    return session.dlg().message(m);
}

} // namespace kovira
