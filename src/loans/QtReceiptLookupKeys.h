#pragma once
// The keys of the receipt screens' fields. Ctrl+Space or Page Down in a field
// that has a lookup opens it, searching from the field's text; a chosen row's
// value replaces the text, with the caret after it. Ctrl+Alt with a letter
// types the Gujarati font's character at the end of a text field (in the
// Gujarati language only; with any other key it types nothing). These keys
// type nothing of their own: the press is used up and the key acts when it
// is released.

#include <QHash>
#include <QString>

class QEvent;
class QWidget;

namespace kovira {

class QtForm;
class Session;

struct FieldLookup {
    QString table;
    QString field;
    QString returnField;
};

// Hand it every key press and release of the screen's fields. True when the
// event was one of these keys in `field` (it is then used up, whatever was
// chosen or typed).
bool receiptFieldKeys(Session& session, QtForm& form, QWidget* field, QEvent* event,
                      const QHash<QString, FieldLookup>& lookups);

} // namespace kovira
