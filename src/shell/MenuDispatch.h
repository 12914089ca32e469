#pragma once
// What every menu item, toolbar button and command button of the main window
// does, as one table: the screen it opens, how it opens it and the public
// properties set on that screen first. The main window's click operations
// look their item up here; items whose screen the program does not have yet
// stay disabled ("Not available yet").

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovira {

class clsINI;

// How a screen is opened.
enum class OpenMode {
    // The screen's single instance, as a child window of the main window: a
    // second choice brings the open one to the front (properties set on it
    // again) instead of loading another.
    Child,
    // A new instance at each choice, as a child window beside the open ones.
    NewChild,
    // The single instance, shown modally: the main window waits for it.
    Modal,
    // The single instance as a window of its own, outside the main window.
    Window,
};

enum class DispatchKind {
    Screen,         // opens `screen`
    SettingChoice,  // a Policy.ini GENERAL setting chooses between two screens
    Message,        // shows `text` and nothing else
    Invoke,         // calls the public operation `text` of the open `screen`
    Shell,          // the main window does it itself (login, log off, exit...)
};

enum class DispatchSource {
    MenuItem,  // `array` names an item array, `index` the item
    Button,    // `array` names a command button (Command7...), index 0
    Tool,      // `array` names a toolbar picture button by key (ToolPB...), index 0
};

struct ScreenProperty {
    QString name;
    QVariant value;
};

struct DispatchRow {
    DispatchSource source = DispatchSource::MenuItem;
    QString array;
    int index = 0;
    DispatchKind kind = DispatchKind::Screen;
    QString screen;
    OpenMode mode = OpenMode::Child;
    // Set on the screen in this order before it is shown.
    QList<ScreenProperty> properties;
    // Ledger screens: the caption of the account label `lblCashAc` becomes
    // this key of the language section of Lenguage.ini (empty: unchanged),
    // and the account name box `txtAcName` is emptied.
    QString accountLabelKey;
    bool clearAccountName = false;
    // SettingChoice: Policy.ini section GENERAL, key `settingKey` (read with
    // `settingDefault` when missing); exactly `settingMatch` opens `screen`,
    // any other value `otherScreen`.
    QString settingKey;
    QString settingDefault;
    QString settingMatch;
    QString otherScreen;
    // Message: the text; Invoke: the operation's name.
    QString text;
    // Everything that reads or writes the society's data needs a logged-in user.
    bool loginRequired = true;

    // The screens the row may open.
    QStringList screens() const;
};

// Every row, in menu order, then the buttons and the toolbar.
const QList<DispatchRow>& menuDispatchTable();

// The row of a menu item, button or tool, or nullptr when it has no action.
const DispatchRow* findDispatchRow(const QString& array, int index,
                                   DispatchSource source = DispatchSource::MenuItem);

// The screen a row opens now; for a setting choice the setting is read at
// this moment.
QString dispatchScreen(const DispatchRow& row, const clsINI& policyIni);

// The item arrays whose click operation shows the hourglass while it runs.
bool showsHourglass(const QString& array);

} // namespace kovira
