#pragma once
// The main window: the menu bar with every item array of the program, the
// toolbar with its command buttons, the status bar, and the area where the
// screens open as child windows. Its load completes the start-up (settings,
// society details, fonts, switches); its Tools menu logs users in and off and
// its items follow the logged-in user's rights.

#include "shell/LoginThrottle.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace kovira {

class Session;
struct UserRecord;

class mdiBank : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its load. The session holds the settings and
    // an open database.
    explicit mdiBank(Session& session, QWidget* parent = nullptr);
    ~mdiBank() override;

    Session& session() const { return m_session; }
    QMdiArea* mdiArea() const { return m_area; }

    // ---- menu items, by array and index (from 1) ----
    QAction* item(const QString& array, int index) const;
    QMenu* menu(const QString& name) const;     // a top-level menu (mnuTools) or an array's menu (optLoans)
    int itemCount(const QString& array) const;
    // The state that the load, the rights and the log off set. An item whose
    // screen does not exist yet shows disabled whatever this says.
    bool itemEnabled(const QString& array, int index) const;
    bool itemVisible(const QString& array, int index) const;
    bool itemAvailable(const QString& array, int index) const;
    bool menuVisible(const QString& menuName) const;

    // Gives an item its action. An item without one shows disabled with the
    // tooltip "Not available yet". An action that reads or writes the
    // society's data needs a logged-in user; without one, choosing the item
    // says so and does nothing.
    enum class Gate { LoginRequired, Open };
    void setItemAction(const QString& array, int index, std::function<void()> action,
                       Gate gate = Gate::LoginRequired);
    // The click operation of an item array: runs the item's action, when the
    // user may choose the item (mayChooseItem, which says why not).
    void runItem(const QString& array, int index);
    // Whether the logged-in user may choose the item: a user logged in when
    // it reads or writes the society's data, and rights that reach it (the
    // item and every sub-menu above it enabled); an administrator may choose
    // every item. When not and `say`, says so in the words of the menu.
    bool mayChooseItem(const QString& array, int index, bool say = true);
    // Whether a user is logged in; when not, says that `what` (a caption)
    // needs a login first.
    bool requireLogin(const QString& what);
    // The item and every sub-menu above it are enabled.
    bool itemGranted(const QString& array, int index) const;
    // The item as the menu shows it, from its menu down:
    // "Transactions > Daily Deposit > A/c wise Daily Deposit".
    QString itemPath(const QString& array, int index) const;
    // Gives an item another caption; a caption on a separator makes it an item.
    void setItemCaption(const QString& array, int index, const QString& caption);

    // ---- command buttons of the toolbar and the window ----
    QPushButton* button(const QString& name) const;
    bool buttonVisible(const QString& name) const;
    void setButtonAction(const QString& name, std::function<void()> action);
    // The toolbar's two picture buttons, "ToolPB" and "InstFind".
    QAction* toolButton(const QString& key) const;
    void setToolAction(const QString& key, std::function<void()> action);

    // ---- child windows ----
    // Shows a screen as a child window; the window takes ownership of it.
    QMdiSubWindow* addChild(QWidget* screen);
    // The open child screen of that object name, or nullptr.
    QWidget* findChild(const QString& objectName) const;

    // ---- the session ----
    // One right of the logged-in user: enables the items that the key of
    // these parts grants (MenuRights.h). Rights only ever enable.
    void ApplyMenuRight(int Group, int SubMenu, const QString& Caption, int SubItem);
    // What a successful login does: the session row, the user's rights, Log
    // off in place of Login, the current user, the administrator's items, the
    // installation's menu captions.
    void completeLogin(const UserRecord& user, const QString& typedName);
    // Tools "Log off": asks first when `ask`; records the logout, closes the
    // open screens, returns the menus to their state after the load and
    // clears the user. Returns false when the user said No or a screen
    // refused to close.
    bool logOff(bool ask = true);
    LoginThrottle& loginThrottle() { return m_throttle; }

    // ---- the record menu of the master screens ----
    QPointer<QWidget> PopupForm;
    void popupLockUnlock(QWidget* form, const QPoint& globalPos);
    // Closes the shared connection.
    void closeCN();

    // The status bar's panels, 1 to 8.
    QLabel* statusPanel(int panel) const;
    // Starts the calculator (panel 2) or the character map (panel 3) where
    // such a program exists; returns whether one was started.
    bool startPanelProgram(int panel);

signals:
    // The user logged in or off.
    void userChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ItemState {
        QAction* action = nullptr;
        QString caption;
        bool visible = true;
        bool enabled = true;
        bool available = false;
        bool hasSubMenu = false;
        bool separator = false;
        Gate gate = Gate::LoginRequired;
        std::function<void()> run;
    };
    struct SavedState {
        bool visible;
        bool enabled;
    };

    void load();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTabStrip();
    void bindShellActions();
    void applySocietyKind(const QString& softType);
    void applyScrollSetting();
    void readTrMainAc();
    void loadFonts();
    void updateCaption();
    void updateStatus();
    void saveAfterLoadState();
    void restoreAfterLoadState();
    void applyMenuCaptions();
    void SetMenusEnabled(bool loggedIn);
    void setAdministratorItems(bool granted);
    void openLogin();
    void openYearChoice();
    void openUserManagement();
    void openDataSource();
    void lockPopupForm(bool locked);
    void rebuildWindowMenu();

    ItemState* state(const QString& array, int index);
    const ItemState* state(const QString& array, int index) const;
    void refresh(ItemState& s);
    void setItemVisible(const QString& array, int index, bool visible);
    void setItemEnabled(const QString& array, int index, bool enabled);
    void setMenuVisible(const QString& menuName, bool visible);

    Session& m_session;
    QMdiArea* m_area = nullptr;
    QTabWidget* m_tabLeft = nullptr;
    QHash<QString, QVector<ItemState>> m_items;     // array -> items (index - 1)
    QHash<QString, QMenu*> m_menus;                 // mnu* and opt* -> menu
    QHash<QString, QPair<QString, int>> m_parentItem;  // sub-menu array -> the item that opens it
    QHash<QString, QString> m_topMenuOf;            // first-level array -> its mnu* menu
    QHash<QString, bool> m_menuVisible;             // mnu* -> visible
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QAction*> m_buttonActions;       // the toolbar's hold on each button
    QHash<QString, std::function<void()>> m_buttonRuns;
    QHash<QString, QAction*> m_toolActions;
    QHash<QString, std::function<void()>> m_toolRuns;
    QVector<QLabel*> m_panels;
    QHash<QString, QVector<SavedState>> m_afterLoad;
    QHash<QString, bool> m_menuAfterLoad;
    QString m_softType;
    LoginThrottle m_throttle;
    bool m_closing = false;
    bool m_closeAsked = false;  // the program's close was asked: its screens do not ask again
    // Tries every few seconds to write a session row kept since the login.
    void writeSessionRowLater();
    QTimer* m_sessionRowTimer = nullptr;
};

} // namespace kovira
