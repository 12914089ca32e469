#include "platform/input/KeySimulator.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kovira {

namespace {

struct Stroke {
    int key = 0;
    bool shift = false;
    Qt::KeyboardModifiers extra;
    QString text;
};

const QString kShiftedSymbols = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");

bool strokeForCharacter(QChar ch, Stroke& s)
{
    const char16_t c = ch.unicode();
    s.text = QString(ch);
    if (c >= u'a' && c <= u'z') {
        s.key = Qt::Key_A + (c - u'a');
    } else if (c >= u'A' && c <= u'Z') {
        s.key = Qt::Key_A + (c - u'A');
        s.shift = true;
    } else if (c >= u'0' && c <= u'9') {
        s.key = Qt::Key_0 + (c - u'0');
    } else if (c == u' ') {
        s.key = Qt::Key_Space;
    } else if (c == u'\r' || c == u'\n') {
        s.key = Qt::Key_Return;
        s.text = QStringLiteral("\r");
    } else if (c == u'\t') {
        s.key = Qt::Key_Tab;
    } else if (c == u'\b') {
        s.key = Qt::Key_Backspace;
    } else if (c == 0x1b) {
        s.key = Qt::Key_Escape;
    } else if (c > 0x20 && c < 0x7f) {
        // Qt names the key of a printable symbol by the symbol's own code.
        s.key = c;
        s.shift = kShiftedSymbols.contains(ch);
    } else if (c == 0) {
        return false;
    } else {
        // A character no key of the layout types (the Gujarati font's upper
        // half): sent as text alone.
        s.key = Qt::Key_unknown;
    }
    return true;
}

bool strokeForVirtualKey(int vk, Stroke& s)
{
    if (vk >= 0x30 && vk <= 0x39) {
        s.key = Qt::Key_0 + (vk - 0x30);
        s.text = QString(QChar(vk));
        return true;
    }
    if (vk >= 0x41 && vk <= 0x5A) {
        s.key = Qt::Key_A + (vk - 0x41);
        s.text = QString(QChar(vk + 0x20));
        return true;
    }
    if (vk >= 0x60 && vk <= 0x69) {
        s.key = Qt::Key_0 + (vk - 0x60);
        s.text = QString(QChar(u'0' + (vk - 0x60)));
        s.extra = Qt::KeypadModifier;
        return true;
    }
    if (vk >= 0x70 && vk <= 0x87) {
        s.key = Qt::Key_F1 + (vk - 0x70);
        return true;
    }
    struct Named {
        int vk;
        int key;
        const char* text;
    };
    static const Named named[] = {
        {0x08, Qt::Key_Backspace, "\b"}, {0x09, Qt::Key_Tab, "\t"},     {0x0D, Qt::Key_Return, "\r"},
        {0x10, Qt::Key_Shift, ""},       {0x11, Qt::Key_Control, ""},   {0x12, Qt::Key_Alt, ""},
        {0x13, Qt::Key_Pause, ""},       {0x14, Qt::Key_CapsLock, ""},  {0x1B, Qt::Key_Escape, "\x1b"},
        {0x20, Qt::Key_Space, " "},      {0x21, Qt::Key_PageUp, ""},    {0x22, Qt::Key_PageDown, ""},
        {0x23, Qt::Key_End, ""},         {0x24, Qt::Key_Home, ""},      {0x25, Qt::Key_Left, ""},
        {0x26, Qt::Key_Up, ""},          {0x27, Qt::Key_Right, ""},     {0x28, Qt::Key_Down, ""},
        {0x2C, Qt::Key_Print, ""},       {0x2D, Qt::Key_Insert, ""},    {0x2E, Qt::Key_Delete, "\x7f"},
        {0x6A, Qt::Key_Asterisk, "*"},   {0x6B, Qt::Key_Plus, "+"},     {0x6D, Qt::Key_Minus, "-"},
        {0x6E, Qt::Key_Period, "."},     {0x6F, Qt::Key_Slash, "/"},    {0x90, Qt::Key_NumLock, ""},
        {0x91, Qt::Key_ScrollLock, ""},
    };
    for (const Named& n : named) {
        if (n.vk == vk) {
            s.key = n.key;
            s.text = QString::fromLatin1(n.text);
            if (vk >= 0x6A && vk <= 0x6F)
                s.extra = Qt::KeypadModifier;
            return true;
        }
    }
    return false;
}

void post(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QObject* target = QGuiApplication::focusObject();
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(type, key, modifiers, text));
}

void send(const Stroke& s, bool hold, bool release)
{
    const Qt::KeyboardModifiers shifted = s.shift ? Qt::ShiftModifier : Qt::NoModifier;
    // A key event of Shift itself carries the state from before the event
    // (QKeyEvent turns it into the state after): none on press, Shift on release.
    if (!release) {
        if (s.shift)
            post(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, QString());
        post(QEvent::KeyPress, s.key, shifted | s.extra, s.text);
    }
    if (!hold) {
        post(QEvent::KeyRelease, s.key, shifted | s.extra, s.text);
        if (s.shift)
            post(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, QString());
    }
}

} // namespace

void clsKeyboard::PressKey(const QString& sKey, bool bHold, bool bRelease)
{
    if (sKey.isEmpty())
        return;
    Stroke s;
    if (strokeForCharacter(sKey.front(), s))
        send(s, bHold, bRelease);
}

void clsKeyboard::PressString(const QString& sString, bool bDoEvents)
{
    for (const QChar ch : sString) {
        PressKey(QString(ch));
        if (bDoEvents)
            QCoreApplication::processEvents();
    }
}

void clsKeyboard::PressKeyVK(int keyPress, bool bHold, bool bRelease, bool bCompatible)
{
    Q_UNUSED(bCompatible);
    if (keyPress < 0 || keyPress > 255)
        throw KoviraError(QStringLiteral("%1 is not a key code (0 to 255).").arg(keyPress));
    Stroke s;
    if (strokeForVirtualKey(keyPress, s))
        send(s, bHold, bRelease);
}

void clsKeyboard::GetLockStatus(bool& bCapsLock, bool& bNumLock, bool& bScrollLock) const
{
    bCapsLock = false;
    bNumLock = false;
    bScrollLock = false;
}

} // namespace kovira
