#pragma once
// Two watches every screen is given, whatever it is built of.
//
// A field is left, or entered, only as the focus moves between the fields of
// a window: a box, a dialog, another program, an open list or a menu that
// takes the focus for a while and gives it back to the field reaches the
// field (its cursor, its selection) and runs no screen's check of it, so a
// check that speaks as a field is left or entered speaks once.
//
// A screen holding an entry typed and not saved asks before it closes, on
// every way out: its Exit, Esc, its window's close button, the main window
// closing.

#include <functional>

class QWidget;

namespace kovira {

class Session;

// The focus watch, one for the program; given to every form built and to
// every screen shown.
void keepFocusAwayFromFieldChecks();

// Every way `screen` closes asks, under its title, whether what was typed may
// be lost while `typed` says it holds an entry not saved; No leaves the
// screen open as it is.
void AskBeforeClosing(Session& session, QWidget* screen, std::function<bool()> typed);

// The clerk has already agreed to close `screen` and lose what it holds (the
// shell asked first, about a save whose outcome is not known): its own
// question about typed work is not asked a second time for this close.
void CloseAgreed(QWidget* screen);

} // namespace kovira
