#pragma once
// The menus of the main window as data: every top-level menu, every item
// array with its items (numbered from 1 in display order), each item's
// caption and the state the main window creates it in. The main window builds
// its menu bar from this table; the rights, the shortcut bar and the dispatch
// address items by array name and index.

#include <QList>
#include <QString>

namespace kovira {

struct MenuItemSpec {
    int index = 0;
    QString caption;      // "-" for a separator
    bool hidden = false;  // created invisible
    bool disabled = false;
    QString subArray;     // the array of the item's sub-menu, empty when none
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

struct MenuArraySpec {
    QString name;         // optMasters, optLoans ...
    QList<MenuItemSpec> items;
    const MenuItemSpec* item(int index) const;
    int count() const { return static_cast<int>(items.size()); }
};

struct TopMenuSpec {
    QString name;         // mnuMasters ...
    QString caption;
    QString array;        // the item array it shows; empty for the Window menu
    bool hidden = false;  // hidden at creation
    bool popupOnly = false;  // never on the menu bar, only popped up
};

// Left to right, then the three popup menus.
const QList<TopMenuSpec>& topMenus();
// Every item array, parents before their sub-menus.
const QList<MenuArraySpec>& menuArrays();
// The array of that name, or nullptr.
const MenuArraySpec* findMenuArray(const QString& name);

} // namespace kovira
