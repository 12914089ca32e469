#pragma once
// Where screens are shown: as child windows of the main window's work area,
// or as windows of their own when no work area is at hand.
//
// A child window lives exactly as long as its screen. Closing the window
// closes the screen first (and stays open when the screen refuses); a screen
// that closes itself (its Exit button, Esc) or is deleted takes its window
// with it, so that no empty frame is left in the work area or in the Window
// menu.

#include <QString>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace kovira {

class Session;

// Puts a screen into the work area as a child window and shows it. The
// window owns the screen.
QMdiSubWindow* hostScreen(QMdiArea* area, QWidget* screen);

// Shows a screen that another screen opens: as a child window of the work
// area the opener stands in, at the area's top-left corner, or else as a
// window of its own.
void showScreen(QWidget* opener, QWidget* screen);

// A screen that exists once: when a screen of that name is open (in the
// opener's work area, or as a window of its own) it is brought forward;
// otherwise `create` builds it and it is shown as showScreen does. Returns
// the screen.
QWidget* showSingleScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create);

// Grows a shown screen whose content has grown (a panel it shows now) to the
// size its content asks, within the work area when it stands in one; it
// never shrinks.
void fitScreenToContent(QWidget* screen);

// A screen of another area opened by its name (the photo identity viewer
// from an enquiry): the shell tells how to make the screens it registers.
using NamedScreenFactory = std::function<QWidget*(Session& session, const QString& name, QWidget* parent)>;
void setNamedScreens(NamedScreenFactory factory);
// The one screen of that name, brought forward when it is open, else made
// and shown beside `opener`; nullptr (nothing shown) when the program has no
// screen of that name.
QWidget* showNamedScreen(Session& session, QWidget* opener, const QString& name);

} // namespace kovira
