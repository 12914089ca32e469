#include "core/QtServiceShims.h"

#include "core/Dialogs.h"
#include "core/Session.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace kovira::shim {

namespace {

LookupHandler& lookupHandler()
{
    static LookupHandler handler;
    return handler;
}

MessageIcon toIcon(int icon)
{
    switch (icon) {
    case 0: return MessageIcon::Information;
    case 3: return MessageIcon::Critical;
    case 6: return MessageIcon::Question;
    default: return MessageIcon::Warning;
    }
}

QColor colourSetting(const Session& session, const QString& which)
{
    const QStringList parts = session.LenguageIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Colo") + which)
                                  .split(',');
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        rgb[i] = qBound(0, parts[i].trimmed().toInt(), 255);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

int ShowMessage(Session& session, int no, int buttons, const QString& title, int icon)
{
    MessageRequest m;
    m.number = no;
    m.text = session.LenguageIni.GetValue(QStringLiteral("ERR") + session.languageShort().toUpper(),
                                          QString::number(no));
    if (no == 0)
        buttons = 0;
    m.buttons = buttons == 2 ? MessageButtons::YesNo : buttons == 1 ? MessageButtons::OkCancel : MessageButtons::Ok;
    if (buttons == 2)
        m.captions = {session.LenguageIni.GetValue(session.Language, QStringLiteral("cmdYes")),
                      session.LenguageIni.GetValue(session.Language, QStringLiteral("cmdNo"))};
    m.title = title.isEmpty() ? QStringLiteral("Error...") : title;
    m.icon = toIcon(icon);
    if (!session.dialogs)
        return 0;
    const Answer a = session.dialogs->message(m);
    return (a == Answer::Ok || a == Answer::Yes) ? 1 : 0;
}

QString ShowLookup(Session& session, const QString& table, const QString& field, const QString& search,
                   const QString& returnField)
{
    if (lookupHandler())
        return lookupHandler()(session, table, field, search, returnField);
    return search;
}

void setLookupHandler(LookupHandler handler)
{
    lookupHandler() = std::move(handler);
}

void ApplyLanguage(Session& session, QWidget* screen)
{
    if (!screen || session.LenguageIni.FileName().isEmpty())
        return;
    const QList<QWidget*> children = screen->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("Text")) || name.startsWith(QLatin1String("Label")))
            continue;
        const QString caption = session.LenguageIni.GetValue(session.Language, name);
        if (caption.isEmpty())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(caption);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(caption);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(caption);
    }
}

void SetFocusColours(Session& session, int mode, QWidget* control)
{
    if (!control)
        return;
    QFont f = control->font();
    if (mode == 0) {
        QPalette p = control->palette();
        p.setColor(QPalette::Base, colourSetting(session, QStringLiteral("Back")));
        p.setColor(QPalette::Text, colourSetting(session, QStringLiteral("Fore")));
        control->setPalette(p);
        f.setBold(true);
    } else {
        control->setPalette(QPalette());
        f.setBold(false);
    }
    control->setFont(f);
}

QString AddGujaratiKey(const Session& session, const QString& text, int keyCode)
{
    if (!session.isGujarati())
        return text;
    if (keyCode >= 65 && keyCode <= 90)
        return text + QChar(keyCode + 128);
    return QString();
}

} // namespace kovira::shim
