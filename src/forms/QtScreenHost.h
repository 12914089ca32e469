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

// The keys every screen answers alike, given to a screen as it is shown:
// Esc closes it (unless it has an Esc of its own), Enter presses the button
// that has the focus (else the default button), and Tab leaves every box,
// one of several lines too. While a list, a calendar or a field's
// completions stand open over any screen, Esc closes that only.
void readyScreenKeys(QWidget* screen);
// A screen shown takes the keys: when the focus does not stand in it, it
// goes to its first control that Tab stops at, so that Esc, Enter and the
// keys typed reach the screen rather than nothing.
void holdFocus(QWidget* screen);

// ---- who may open a screen
//
// Every way into a screen goes through the user's right to the screen's menu
// item: the menu and the main window's buttons check it themselves, and a
// screen that another screen opens (a button, a double-click, a hook) is
// opened by the openers below, which ask the rights the shell has set. A
// screen that no menu item opens is a part of the screen that opens it and
// goes with that screen's right.

// The logged-in user's rights over the screens, which the shell reads from
// the main window's menus.
class ScreenRights {
public:
    virtual ~ScreenRights() = default;
    // The screen whose menu item stands for `name` when it is opened from a
    // screen that stands on the right of `from` (empty: none known): `name`
    // itself when a menu item or a button of the main window opens it,
    // otherwise `from`.
    virtual QString rightOf(const QString& name, const QString& from) const = 0;
    // Whether the logged-in user holds the right of the screen `name` (a
    // name rightOf gave); when not and `say`, says so in the words of the
    // menu (the item as the menu shows it).
    virtual bool holds(const QString& name, bool say) const = 0;
};
// Without rights set (a screen tried on its own) every screen opens. The
// rights stay the caller's; setScreenRights(nullptr) forgets them.
void setScreenRights(const ScreenRights* rights);
const ScreenRights* screenRights();

// Asked before a screen of the work area closes (by its window, Esc or its
// own Exit): false keeps it open. The shell sets it (a save whose outcome is
// not known yet asks first); none set, every screen closes.
void setScreenCloseQuestion(std::function<bool(QWidget* screen)> question);

// The screen whose right stands for `name` opened from `opener`.
QString screenRightOf(QWidget* opener, const QString& name);
// Whether the logged-in user may open the screen `name` from `opener`; a
// refusal has been said in the words of the menu when `say`.
bool mayOpenScreen(QWidget* opener, const QString& name, bool say = true);

// Opens a new instance of the screen `name` beside `opener` when the user
// may open it: `create` builds it, and it is shown as a child window of the
// work area the opener stands in, at the area's top-left corner, or else as
// a window of its own. Returns the screen; nullptr when refused (nothing is
// built) or when `create` gives none.
QWidget* openScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create);

// A screen that exists once: when the user may open it and a screen of that
// name is open (in the opener's work area, or as a window of its own) it is
// brought forward; otherwise `create` builds it and it is shown as
// openScreen does. Returns the screen; nullptr when refused.
QWidget* showSingleScreen(QWidget* opener, const QString& name, const std::function<QWidget*()>& create);

// A screen opened to be read from another (a ledger from a statement or a
// list, a day book from a ledger line): it opens as openScreen does, also
// for a user without its right, who can only read it; the screens it opens
// in its turn are opened under its right.
QWidget* openScreenToRead(QWidget* opener, const QString& name, const std::function<QWidget*()>& create);

// Grows a shown screen whose content has grown (a panel it shows now) to the
// size its content asks, within the work area when it stands in one; it
// never shrinks.
void fitScreenToContent(QWidget* screen);

// Readies a screen that is about to show as a window of its own (a modal
// screen, a screen opened without a work area) to fit the display it opens
// on: when it is larger than the display's free area, its content goes into
// a scroll area and the window takes no more than that area, so that every
// button can be reached. A screen that fits is left as it is.
void fitWindowToDisplay(QWidget* window);

// Screens that a screen opens by their name, where it cannot include them
// (a screen of a higher area, or one a later version adds): the shell fills
// this from its screen registry. The opener shows the screen as
// showSingleScreen does (the user's right checked) and returns it; nullptr
// when the program has no screen of that name or the user may not open it.
using NamedScreenOpener = std::function<QWidget*(QWidget* opener, const QString& name)>;
void setNamedScreenOpener(NamedScreenOpener opener);
// Opens the screen of that name, or returns nullptr when there is none or
// the user may not open it.
QWidget* openNamedScreen(QWidget* opener, const QString& name);

} // namespace kovira
