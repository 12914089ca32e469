#include "core/Notice.h"

#include "platform/Errors.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace kovira {

Answer Notice(Session& session, const QString& title, const QString& text, MessageIcon icon, MessageButtons buttons,
              int defaultButton)
{
    MessageRequest m;
    m.title = title;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    return session.dlg().message(m);
}

void refuseWithNotice(Session& session, const QString& title, const QString& text)
{
    Notice(session, title, text);
    throw Refused(text);
}

void refuseWithMessage(Session& session, int no)
{
    // The refusal carries the words the user was shown.
    const MessageRequest m = NumberedMessage(session, no, MsgOk, QString(), MsgCrit);
    if (session.dialogs)
        session.dialogs->message(m);
    throw Refused(m.text.trimmed().isEmpty() ? QStringLiteral("Refused (message %1)").arg(no) : m.text);
}

} // namespace kovira
