#pragma once
// The commands of a screen that walks a list of vouchers itself (the journal,
// the member receipt voucher, the voucher by receipt number). First,
// Previous, Next and Last move along the list and show the voucher there;
// Add clears the screen for a new voucher; Update saves what is typed and
// locks it; Cancel drops what was typed and shows the voucher again. The
// navigation buttons follow the position (VoucherListButtons); Update and
// Cancel stand only while something is typed.
//
// The screen keeps its own list, its position on it and whether it is adding
// a voucher; the commands move the position and call the screen's steps.
// Remove runs the screen's own step (its checks differ from screen to
// screen), which asks and removes through `removeShown`.

#include "forms/VoucherListButtons.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

class QDate;
class QObject;
class QWidget;

namespace kovira {

struct ControlSpec;
class QtForm;
class Session;

// A screen's command buttons: object name and caption.
using CommandButtons = std::span<const char* const[2]>;

// Appends the buttons to a screen's control list, in their order.
void appendCommandButtons(QList<ControlSpec>& controls, CommandButtons buttons);
// Wires each button of the built form to `press` (with its name); none of
// them answers Enter by itself.
void connectCommandButtons(QtForm& form, CommandButtons buttons, QObject* receiver,
                           const std::function<void(const QString&)>& press);

class VoucherListCommands {
public:
    struct Steps {
        std::function<qsizetype()> count;         // vouchers in the list
        std::function<void()> showRecord;         // the voucher at the position (cleared fields when off the list)
        std::function<void()> clearFields;        // empty fields for a new voucher
        std::function<void(bool)> setLocked;      // the fields locked (true) or open to typing
        std::function<void()> startVoucher;       // after Add has cleared the fields: numbers, focus
        std::function<void()> save;               // Update: writes the voucher or throws (a Refused has said why)
        std::function<void()> cancelled;          // Cancel, before the voucher is shown again; may be empty
        std::function<void()> remove;             // Remove, while a voucher is shown
    };
    // Where the position lands once the voucher shown has been removed: on
    // the voucher that followed it (the last when it was the last), or on
    // the first.
    enum class AfterRemoval { NextVoucher, FirstVoucher };

    VoucherListCommands(QtForm& form, int& pos, bool& adding, Steps steps);

    // Runs "Load" (shows the voucher at the position), "First", "Previous",
    // "Next", "Last", "Add", "Update", "Cancel" or "Remove"; false for any
    // other word, which it leaves alone.
    bool run(const QString& word);

    // What every such screen does with a pressed button: a grey one does
    // nothing, Exit closes `screen`, Add starts a voucher through `doCommand`.
    // False for any other button, which the screen runs itself.
    bool press(QWidget* screen, const QString& name, const std::function<void(const QString&)>& doCommand);

    // The buttons of a voucher screen with a date field: `press` first;
    // Update goes on only while a voucher is added or shown and the day of
    // `typedDate` is open (a date that cannot be read is the save's to
    // refuse); Remove only on a voucher shown, not while adding, whose day
    // `shownDate` is open; any other button runs its word ("cmdFirst":
    // "First").
    void pressChecked(Session& session, const QString& screenName, QWidget* screen, const QString& name,
                      const QString& typedDate, const QDate& shownDate,
                      const std::function<void(const QString&)>& doCommand);

    // The voucher's date field: a key typed in it runs `changed`; leaving it
    // on a day that is not open says so and brings the focus back.
    static void watchDateField(Session& session, const QString& screenName, QWidget* date,
                               std::function<void()> changed);

    // Esc closes `screen`, after asking (under its title) when a voucher is
    // being typed (Update stands) that would be lost.
    void closeOnEscAsking(Session& session, QWidget* screen);

    bool onVoucher() const { return m_pos >= 0 && m_pos < m_steps.count(); }
    // Asks whether the voucher shown goes (message 13); on Yes `remove`
    // takes it from the books and from the list, and `removed` follows.
    // False when the answer was No.
    bool removeShown(Session& session, const std::function<void()>& remove, AfterRemoval landing);
    // After a save: Update and Cancel grey, Add standing, the voucher shown
    // locked, the navigation as the position stands.
    void saved();
    // After the voucher at the position has left the list: the position
    // lands, the voucher there is shown and the buttons follow.
    void removed(AfterRemoval landing);
    // The navigation buttons as the position stands; brings the position
    // back onto the list.
    void buttonRule();
    void setButton(const QString& name, bool enabled);

private:
    void updateCancel(bool on);

    QtForm& m_form;
    int& m_pos;
    bool& m_adding;
    Steps m_steps;
};

} // namespace kovira
