#pragma once
// Small calls the screens share: plain messages, closing a screen
// wherever it is shown, and the guard that runs a command.

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"

#include <QDate>
#include <QString>

#include <functional>
#include <utility>

class QAbstractItemView;
class QObject;
class QWidget;

namespace kovira {

class QtForm;
class Session;

namespace screens {

// A message with a fixed text: a notice unless the caller gives another
// icon (a refusal of what was typed warns; only the messages that report an
// error carry the error icon).
Answer tell(Session& session, const QString& text, const QString& title = QString(),
            MessageIcon icon = MessageIcon::Information, MessageButtons buttons = MessageButtons::Ok);

// Closes a screen: its child window when it sits in the main window's area,
// else the screen itself.
void closeScreen(QWidget* screen);

// Called from a screen's destructor: its children's signals no longer reach
// it (a field's last focus-out as the screen goes finds no handler).
void disconnectChildren(QWidget* screen);

// Runs one command of a screen. A rule of the program that refuses
// (KoviraError) is told to the user in a message; a database failure goes to
// the central error display with the screen's and the procedure's name;
// either way the command stops and the data stay as they were; a database
// that was busy or whose server was lost is told in words (ShowUnavailable).
// Returns true when the command ran to its end.
template <class F>
bool runCommand(Session& session, const QString& screenName, const QString& procedure, F&& command)
{
    const CommandBracket bracket(session, screenName);
    bool ended = false;
    if (!lostSaveToldFirst(session, screenName)) {
        endOfCommand(session, screenName, false);
        return false;
    }
    try {
        std::forward<F>(command)();
        ended = true;
    } catch (const Refused&) {
    } catch (const DbUnavailable& e) {
        ShowUnavailable(session, screenName, e);
    } catch (const DbError& e) {
        ShowError(session, e.number(), screenName, procedure, e.description());
    } catch (const KoviraError& e) {
        tell(session, e.description(), QString(), MessageIcon::Warning);
    } catch (const std::exception& e) {
        ShowError(session, 0, screenName, procedure, QString::fromLocal8Bit(e.what()));
    }
    endOfCommand(session, screenName, ended);
    return ended;
}

// A list of marks (a "Y" per row to act on): Space or Enter on the list
// turns the mark of its current row over through `toggle`.
void toggleMarksByKeys(QAbstractItemView* list, std::function<void(int row)> toggle);

// Runs the check of a field being left (a FocusOut of `field`) in the guard,
// with the procedure "<field's name> Validate". A check running already is
// not started again: a message it shows takes the focus from the field.
// When the check says the field may not be left (returns false), the focus
// goes back to it.
void checkFieldLeft(Session& session, const QString& screenName, QObject* field, bool& checking,
                    const std::function<bool()>& check);

// The period typed in two date fields of a form, from and to. Unless both
// are whole dates, "Type both dates as dd/mm/yyyy." is said under `title`
// and Refused is thrown.
std::pair<QDate, QDate> typedPeriod(Session& session, const QtForm& form, const QString& fromField,
                                    const QString& toField, const QString& title);

// The date typed in a date field of a form. Unless it is a whole date,
// "\"<text>\" is not a date. Type the date as dd/mm/yyyy." is said under
// `title` and Refused is thrown.
QDate typedDate(Session& session, const QtForm& form, const QString& field, const QString& title);

} // namespace screens
} // namespace kovira
