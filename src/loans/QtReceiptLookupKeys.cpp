#include "loans/QtReceiptLookupKeys.h"

#include "core/ErrorDisplay.h"
#include "forms/Lookup.h"
#include "forms/QtFormBuilder.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kovira {

bool receiptFieldLookup(Session& session, QtForm& form, QWidget* field, QKeyEvent* key,
                        const QHash<QString, FieldLookup>& lookups)
{
    const bool ctrlSpace = key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier;
    if (!(ctrlSpace || key->key() == Qt::Key_PageDown) || !field || !lookups.contains(field->objectName()))
        return false;
    const QString name = field->objectName();
    const FieldLookup l = lookups.value(name);
    guarded(session, field->window()->objectName(), QStringLiteral("Form Up"), [&] {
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
