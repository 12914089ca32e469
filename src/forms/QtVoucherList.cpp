#include "forms/QtVoucherList.h"
#include "forms/QtScreenWatch.h"

#include "core/Messages.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "forms/QtScreenCalls.h"
#include "core/ErrorDisplay.h"
#include "core/TypedInput.h"
#include "ledger/Validations.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace kovira {

void appendCommandButtons(QList<ControlSpec>& controls, CommandButtons buttons)
{
    for (const auto& b : buttons)
        controls.append({.name = QString::fromLatin1(b[0]), .kind = FieldKind::Button,
                         .caption = QString::fromLatin1(b[1])});
}

void connectCommandButtons(QtForm& form, CommandButtons buttons, QObject* receiver,
                           const std::function<void(const QString&)>& press)
{
    for (const auto& b : buttons) {
        const QString name = QString::fromLatin1(b[0]);
        auto* button = form.get<QPushButton>(name);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, receiver, [press, name] { press(name); });
    }
}

VoucherListCommands::VoucherListCommands(QtForm& form, int& pos, bool& adding, Steps steps)
    : m_form(form), m_pos(pos), m_adding(adding), m_steps(std::move(steps))
{
}

void VoucherListCommands::setButton(const QString& name, bool enabled)
{
    if (auto* b = m_form.get<QPushButton>(name))
        b->setEnabled(enabled);
}

void VoucherListCommands::updateCancel(bool on)
{
    setButton(QStringLiteral("cmdUpdate"), on);
    setButton(QStringLiteral("cmdCancel"), on);
}

void VoucherListCommands::buttonRule()
{
    m_pos = int(VoucherListButtons(m_steps.count(), m_pos,
                                   [this](const QString& name, bool on) { setButton(name, on); }));
}

bool VoucherListCommands::run(const QString& word)
{
    const int count = int(m_steps.count());
    if (word == QLatin1String("Load")) {
        m_steps.showRecord();
        updateCancel(false);
    } else if (word == QLatin1String("First")) {
        m_pos = count == 0 ? -1 : 0;
        m_steps.showRecord();
        updateCancel(false);
    } else if (word == QLatin1String("Previous")) {
        if (count > 0 && m_pos >= 0 && --m_pos >= 0)
            m_steps.showRecord();
        updateCancel(false);
    } else if (word == QLatin1String("Next")) {
        if (count > 0 && m_pos < count && ++m_pos < count)
            m_steps.showRecord();
        updateCancel(false);
    } else if (word == QLatin1String("Last")) {
        m_pos = count - 1;
        m_steps.showRecord();
        updateCancel(false);
    } else if (word == QLatin1String("Add")) {
        updateCancel(true);
        for (const char* n : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdAdd", "cmdRemove"})
            setButton(QString::fromLatin1(n), false);
        m_adding = true;
        m_steps.setLocked(false);
        m_steps.clearFields();
        m_steps.startVoucher();
        return true; // the navigation stays grey while the voucher is typed
    } else if (word == QLatin1String("Update")) {
        if (!m_adding && !onVoucher())
            return true;
        try {
            m_steps.save();
        } catch (const Refused&) {
            // Said already; the voucher stays on the screen to be put right.
            return true;
        }
        saved();
        return true;
    } else if (word == QLatin1String("Cancel")) {
        updateCancel(false);
        setButton(QStringLiteral("cmdAdd"), true);
        m_adding = false;
        if (m_steps.cancelled)
            m_steps.cancelled();
        m_steps.showRecord();
        m_steps.setLocked(true);
    } else if (word == QLatin1String("Remove")) {
        if (onVoucher())
            m_steps.remove();
        return true; // the screen's step sets the buttons as it removes or not
    } else {
        return false;
    }
    buttonRule();
    return true;
}

void VoucherListCommands::saved()
{
    updateCancel(false);
    setButton(QStringLiteral("cmdAdd"), true);
    m_adding = false;
    m_steps.setLocked(true);
    buttonRule();
}

bool VoucherListCommands::press(QWidget* screen, const QString& name,
                                const std::function<void(const QString&)>& doCommand)
{
    auto* b = m_form.get<QPushButton>(name);
    if (!b || !b->isEnabled())
        return true;
    if (name == QLatin1String("cmdExit")) {
        screens::closeScreen(screen);
        return true;
    }
    if (name == QLatin1String("cmdAdd")) {
        m_adding = true;
        doCommand(QStringLiteral("Add"));
        return true;
    }
    return false;
}

void VoucherListCommands::pressChecked(Session& session, const QString& screenName, QWidget* screen,
                                       const QString& name, const QString& typedDate, const QDate& shownDate,
                                       const std::function<void(const QString&)>& doCommand)
{
    if (press(screen, name, doCommand))
        return;
    if (name == QLatin1String("cmdUpdate")) {
        bool open = false;
        guarded(session, screenName, QStringLiteral("Update"), [&] {
            const auto date = parseTypedDate(typedDate);
            open = !date || !date->isValid() || CheckDayOpen(session, *date);
        });
        if (open && (m_adding || onVoucher()))
            doCommand(QStringLiteral("Update"));
        return;
    }
    if (name == QLatin1String("cmdRemove")) {
        if (!onVoucher() || m_adding)
            return;
        bool open = false;
        guarded(session, screenName, QStringLiteral("Remove"), [&] { open = CheckDayOpen(session, shownDate); });
        if (open)
            doCommand(QStringLiteral("Remove"));
        return;
    }
    if (name.startsWith(QLatin1String("cmd")))
        doCommand(name.mid(3));
}

namespace {

class DateFieldWatch : public QObject {
public:
    DateFieldWatch(Session& session, const QString& screenName, QWidget* date, std::function<void()> changed)
        : QObject(date), m_session(session), m_screenName(screenName), m_changed(std::move(changed))
    {
        date->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* date = qobject_cast<QLineEdit*>(watched);
        if (!date)
            return false;
        if (event->type() == QEvent::KeyPress) {
            if (KeyMayChangeText(static_cast<QKeyEvent*>(event)))
                m_changed();
        } else if (event->type() == QEvent::FocusOut && date->window()->isVisible()) {
            const auto d = parseTypedDate(date->text());
            bool open = true;
            guarded(m_session, m_screenName, QStringLiteral("Date"),
                    [&] { open = !d || !d->isValid() || CheckDayOpen(m_session, *d); });
            if (!open) {
                // The click that left the date for this screen has been
                // answered.
                QWidget* next = QApplication::focusWidget();
                FinishClickAfterCheck(next, !KeepRefusedField(date, next));
            }
        }
        return false;
    }

private:
    Session& m_session;
    QString m_screenName;
    std::function<void()> m_changed;
};

} // namespace

void VoucherListCommands::watchDateField(Session& session, const QString& screenName, QWidget* date,
                                         std::function<void()> changed)
{
    new DateFieldWatch(session, screenName, date, std::move(changed));
}

void VoucherListCommands::closeOnEscAsking(Session& session, QWidget* screen)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    esc->setObjectName(QStringLiteral("escClose"));
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, screen, [screen] { screens::closeScreen(screen); });
    // Esc, Exit, the window's close: each asks while a voucher is typed.
    AskBeforeClosing(session, screen, [this] {
        const auto* update = m_form.get<QPushButton>(QStringLiteral("cmdUpdate"));
        return update && update->isEnabled();
    });
}

bool VoucherListCommands::removeShown(Session& session, const std::function<void()>& remove, AfterRemoval landing)
{
    if (ShowMessage(session, 13, MsgYesNo, QStringLiteral("Confirmation"), MsgQue) != 1)
        return false;
    remove();
    removed(landing);
    return true;
}

void VoucherListCommands::removed(AfterRemoval landing)
{
    const int count = int(m_steps.count());
    if (landing == AfterRemoval::FirstVoucher)
        m_pos = count == 0 ? -1 : 0;
    else if (m_pos >= count)
        m_pos = count - 1;
    m_steps.showRecord();
    buttonRule();
}

} // namespace kovira
