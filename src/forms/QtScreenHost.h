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

// Screens that a screen opens by their name, where it cannot include them
// (a screen of a higher area, or one a later version adds): the shell fills
// this from its screen registry. The opener shows the screen as
// showSingleScreen does and returns it; nullptr when the program has no
// screen of that name.
using NamedScreenOpener = std::function<QWidget*(QWidget* opener, const QString& name)>;
void setNamedScreenOpener(NamedScreenOpener opener);
// Opens the screen of that name, or returns nullptr when there is none.
QWidget* openNamedScreen(QWidget* opener, const QString& name);

} // namespace kovira
