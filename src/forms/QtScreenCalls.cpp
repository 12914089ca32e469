#include "forms/QtScreenCalls.h"

#include "core/MessageWatch.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace kovira::screens {

Answer tell(Session& session, const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons)
{
    MessageRequest r;
    r.text = text;
    r.title = title.isEmpty() ? QApplication::applicationName() : title;
    r.icon = icon;
    r.buttons = buttons;
    return session.dlg().message(r);
}

void disconnectChildren(QWidget* screen)
{
    for (QObject* child : screen->findChildren<QObject*>())
        child->disconnect(screen);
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

namespace {

class MarkKeys : public QObject {
public:
    MarkKeys(QAbstractItemView* list, std::function<void(int)> toggle)
        : QObject(list), m_list(list), m_toggle(std::move(toggle))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_list && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_toggle(m_list->currentIndex().row());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_list;
    std::function<void(int)> m_toggle;
};

} // namespace

void toggleMarksByKeys(QAbstractItemView* list, std::function<void(int row)> toggle)
{
    new MarkKeys(list, std::move(toggle));
}

void checkFieldLeft(Session& session, const QString& screenName, QObject* field, bool& checking,
                    const std::function<bool()>& check)
{
    if (checking || waitingToLearnSave(session))
        return;
    checking = true;
    bool keep = false;
    QWidget* next = QApplication::focusWidget();
    MessageWatch watch(session);
    guarded(session, screenName, field->objectName() + QStringLiteral(" Validate"), [&] { keep = !check(); });
    checking = false;
    // A message of the check took the release of the click that moved the
    // focus: the button acts now, or is let up.
    auto* w = qobject_cast<QWidget*>(field);
    const bool kept = keep && w && KeepRefusedField(w, next);
    if (watch.spoke() && next && next != field)
        FinishClickAfterCheck(next, !kept);
}

std::pair<QDate, QDate> typedPeriod(Session& session, const QtForm& form, const QString& fromField,
                                    const QString& toField, const QString& title)
{
    const std::optional<QDate> from = parseTypedDate(form.text(fromField));
    const std::optional<QDate> to = parseTypedDate(form.text(toField));
    if (!from || !to || !from->isValid() || !to->isValid())
        refuseWithNotice(session, title, QStringLiteral("Type both dates as dd/mm/yyyy."));
    return {*from, *to};
}

QDate typedDate(Session& session, const QtForm& form, const QString& field, const QString& title)
{
    const QString typed = form.text(field);
    const std::optional<QDate> date = parseTypedDate(typed);
    if (!date || !date->isValid())
        refuseWithNotice(session, title, QStringLiteral("\"%1\" is not a date. Type the date as dd/mm/yyyy.").arg(typed));
    return *date;
}

} // namespace kovira::screens
