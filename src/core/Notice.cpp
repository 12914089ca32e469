#include "core/Notice.h"

#include "platform/Errors.h"
#include "core/Messages.h"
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

void refuseWithNotice(Session& session, const QString& title, const QString& text)
{
    Notice(session, title, text);
    throw Refused(text);
}

void refuseWithMessage(Session& session, int no)
{
    ShowMessage(session, no, MsgOk, QString(), MsgCrit);
    throw Refused(QStringLiteral("message %1").arg(no));
}

} // namespace kovira
