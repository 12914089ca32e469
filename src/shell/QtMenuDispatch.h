#pragma once
// Connects the dispatch table to the main window: every menu item, command
// button and toolbar button whose screen the program has runs its row; the
// others stay disabled ("Not available yet"). Also what the main window's
// load adds to its menus: the Gujarati captions, the shortcut bar and the
// message centre.

#include "forms/QtScreenHost.h"
#include "shell/MenuDispatch.h"
#include "shell/QtScreenRegistry.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kovira {

class Session;
class mdiBank;
class frmMessageCenter;

// Also the rights over the screens that screens open (ScreenRights): a
// screen goes by the items of the table that open it, and the user may open
// it when one of them is open to the user (mdiBank::mayChooseItem); a screen
// of a main window's button needs a logged-in user only.
class MenuDispatcher : public QObject, public ScreenRights {
    Q_OBJECT
public:
    MenuDispatcher(mdiBank& window, ScreenRegistry registry);
    ~MenuDispatcher() override;

    // Gives every row whose screen exists its item, button or tool, and
    // makes these the rights the screens' openers ask.
    void install();

    QString rightOf(const QString& name, const QString& from) const override;
    bool holds(const QString& name, bool say) const override;

    // Whether the program can run a row (its screen, or one of its two, exists).
    bool available(const DispatchRow& row) const;

    // Runs a row as its item's click would: the screen opened or brought to
    // the front; nullptr when it opened none (modal screens are gone once
    // they close). Failures go to the error display.
    QWidget* run(const DispatchRow& row);

    const ScreenRegistry& registry() const { return m_registry; }

private:
    QWidget* open(const DispatchRow& row, const QString& screen);
    QWidget* openNow(const DispatchRow& row, const QString& screen);
    void applyProperties(QWidget* screen, const DispatchRow& row);
    void invoke(const DispatchRow& row);
    void showText(const DispatchRow& row);

    mdiBank& m_window;
    Session& m_session;
    ScreenRegistry m_registry;
    QHash<QString, QList<const DispatchRow*>> m_rowsOf;  // screen -> the rows that open it
    QHash<QString, QPointer<QWidget>> m_windows;  // single instances outside the work area
};

// What the main window's load does for the menus beyond their items: the
// dispatch, the Gujarati captions in Gujarati menu mode, the shortcut bar and
// the message centre. The dispatcher lives as long as the window.
MenuDispatcher* installShellMenus(mdiBank& window, ScreenRegistry registry);

// In Gujarati menu mode: the Gujarati captions and the Gujarati menu font.
void ApplyGujaratiMenuCaptions(mdiBank& window);

// Builds the shortcut buttons from the rows of ShortCutBar in the shortcut
// panel of the main window's left tab strip.
void BuildShortcutBar(mdiBank& window);
// Runs the menu item of a shortcut's target text; any other text does nothing.
void OpenShortcut(mdiBank& window, const QString& target);

// The message centre, behind every screen of the work area and kept to its
// size.
frmMessageCenter* showMessageCenter(mdiBank& window);

} // namespace kovira
