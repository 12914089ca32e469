#pragma once
// The lookup keys of the receipt screens' fields: Ctrl+Space or Page Down in
// a field that has a lookup opens it, searching from the field's text; a
// chosen row's value replaces the text, with the caret after it.

#include <QHash>
#include <QString>

class QKeyEvent;
class QWidget;

namespace kovira {

class QtForm;
class Session;

struct FieldLookup {
    QString table;
    QString field;
    QString returnField;
};

// True when the key was a lookup key in one of the fields (the key is then
// used up, whatever was chosen).
bool receiptFieldLookup(Session& session, QtForm& form, QWidget* field, QKeyEvent* key,
                        const QHash<QString, FieldLookup>& lookups);

} // namespace kovira
