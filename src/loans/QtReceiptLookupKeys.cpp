#include "loans/QtReceiptLookupKeys.h"

#include "core/ErrorDisplay.h"
#include "core/Language.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kovira {

namespace {

bool isLookupKey(const QKeyEvent* k)
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown;
}

// Ctrl+Alt with a key that types: a letter gives the Gujarati character, any
// other key nothing.
bool isGujaratiKey(const QKeyEvent* k)
{
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return k->key() >= Qt::Key_Space && k->key() <= Qt::Key_AsciiTilde;
}

// The Gujarati character goes at the end of a field that may be typed in; a
// locked field keeps its text.
void typeGujarati(Session& session, QWidget* field, int keyCode)
{
    if (auto* e = qobject_cast<QLineEdit*>(field)) {
        if (!e->isReadOnly())
            ApplyGujaratiKey(session, *e, keyCode);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(field); memo && !memo->isReadOnly()) {
        const QString text = AddGujaratiKey(session, memo->toPlainText(), keyCode);
        if (text.isEmpty())
            return;
        if (text != memo->toPlainText())
            memo->setPlainText(text);
        memo->moveCursor(QTextCursor::End);
    }
}

} // namespace

bool receiptFieldKeys(Session& session, QtForm& form, QWidget* field, QEvent* event,
                      const QHash<QString, FieldLookup>& lookups)
{
    if (!field || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString name = field->objectName();
    const bool lookup = isLookupKey(key) && lookups.contains(name);
    const bool gujarati = isGujaratiKey(key)
                          && (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field));
    if (!lookup && !gujarati)
        return false;
    if (event->type() == QEvent::KeyPress || key->isAutoRepeat())
        return true;
    guarded(session, field->window()->objectName(), QStringLiteral("Form Up"), [&] {
        if (gujarati) {
            typeGujarati(session, field, key->key());
            return;
        }
        const FieldLookup l = lookups.value(name);
        const QString text = form.text(name);
        const QString chosen = ShowLookup(session, l.table, l.field, text, l.returnField);
        if (chosen.isEmpty() || chosen == text)
            return;
        form.setText(name, chosen);
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->setCursorPosition(int(chosen.size()));
    });
    return true;
}

} // namespace kovira
