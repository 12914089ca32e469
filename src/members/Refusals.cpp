#include "members/Refusals.h"

#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace kovira {

void refuseWithNotice(Session& session, const QString& title, const QString& text)
{
    MessageRequest m;
    m.title = title;
    m.text = text;
    m.icon = MessageIcon::Warning;
    session.dlg().message(m);
    throw Refused(text);
}

void refuseWithMessage(Session& session, int no)
{
    ShowMessage(session, no, MsgOk, QString(), MsgCrit);
    throw Refused(QStringLiteral("message %1").arg(no));
}

} // namespace kovira
