#include "shell/QtShellCalls.h"

#include "core/Session.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace kovira::shell {

namespace {

MessageIcon iconOf(int icon)
{
    switch (icon) {
    case 0: return MessageIcon::Information;
    case 1: case 3: return MessageIcon::Critical;
    case 2: case 4: return MessageIcon::Warning;
    case 5: return MessageIcon::Information;
    case 6: return MessageIcon::Question;
    default: return MessageIcon::None;
    }
}

} // namespace

int showMessage(Session& session, int number, int btn, const QString& title, int icon)
{
    MessageRequest r;
    r.number = number;
    r.text = session.LenguageIni.GetValue(QStringLiteral("ERR") + session.languageShort().toUpper(),
                                          QString::number(number));
    r.title = title.isEmpty() ? QStringLiteral("Error...") : title;
    r.icon = iconOf(icon);
    if (number == 0)
        btn = 0;
    r.buttons = btn == 1 ? MessageButtons::OkCancel : btn == 2 ? MessageButtons::YesNo : MessageButtons::Ok;
    if (btn == 2)
        r.captions = {session.LenguageIni.GetValue(session.Language, QStringLiteral("cmdYes")),
                      session.LenguageIni.GetValue(session.Language, QStringLiteral("cmdNo"))};
    const Answer a = session.dlg().message(r);
    return a == Answer::Ok || a == Answer::Yes ? 1 : 0;
}

Answer tell(Session& session, const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
{
    MessageRequest r;
    r.text = text;
    r.title = title.isEmpty() ? QApplication::applicationName() : title;
    r.icon = icon;
    r.buttons = buttons;
    return session.dlg().message(r);
}

void applyLanguage(Session& session, QWidget& screen)
{
    // The captions of the language settings come with the localisation of
    // the screens; until then the screens keep their own English captions.
    (void)session;
    (void)screen;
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

} // namespace kovira::shell
