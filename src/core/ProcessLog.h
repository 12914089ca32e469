#pragma once
// The session log: one ProcessMonitor row per working session of a user, from
// login to logout, with the steps taken on the screens that record them. The
// row of the current session is held in Session::ProcessLogRow by its key, so
// several desks logging in at once each write into their own row.

#include <QList>
#include <QString>

namespace kovira {

class Session;

// Adds the session row for the user (the name stored as typed) with today's
// date and the time of day, and makes it the session's row. Returns its Rno.
// A login waits only a moment for another desk's write: while a long one
// holds the database (a run, an import), the row is kept by the session
// (ProcessLogPending), gathers the steps taken meanwhile, and is written by
// WritePendingSessionRow as soon as it can be, at the latest at the logout;
// RecordLogin then returns 0.
qint64 RecordLogin(Session& session, const QString& UserName);

// Writes the session's row kept since its login, when there is one, outside
// any transaction; true when there is none left to write. `brief`: a
// moment's wait for another desk's write, after which it stays kept;
// otherwise the database's whole wait, past which it throws the busy words.
bool WritePendingSessionRow(Session& session, bool brief);

// Ends the session. Unless Mode is exactly "A", asks "Are you sure to Logout
// from the Application ?" first; on No nothing is written and it returns
// false. Otherwise writes the logout date and time into the session row (when
// there is one), forgets the row and returns true: the main window then
// switches off the menu items of MenusSwitchedAtLogout() and enables Login.
bool RecordLogout(Session& session, const QString& Mode);

// Appends a step line to the session row's Process text: a line break, then
// "-form :<screen>-->Control :<control>--time :<time>-" (the three-letter
// prefixes frm/cmd dropped), then a line break. Without a control the line
// reads "-form :<screen>---entered --time :<time>-". Steps taken while no
// user is logged in are not recorded (returns false).
bool LogProcessStep(Session& session, const QString& FormName, const QString& ControlName, const QString& Text);

// The main window's menu items that a logout switches off, by control array,
// index and caption, in the order they are switched.
struct LogoutMenuItem {
    QString array;
    int index;
    QString caption;
};
const QList<LogoutMenuItem>& MenusSwitchedAtLogout();

} // namespace kovira
