#pragma once
// Menu rights. A menu key is the text form of one menu item: a group digit
// (1 Masters, 2 Transactions, 3 View Reports, 4 Tools, 6 Help), a two-digit
// module number, a blank, a two-digit sub-item number ("00" for a first-level
// item) and the item's English caption: "104 01Member's Loan". A user's
// rights (UserMaster.Modules) are a list of such keys, each followed by a
// comma. The rights tree of the user screen holds the 72 keys below.
//
// A key grants the menu items it names, found once from the English captions
// the main window creates its items with; the grant therefore follows the
// key, not the caption an item shows at the moment, so it holds alike in the
// Gujarati menus and after an installation renames an item.

#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

struct MenuKey {
    QString text;      // the whole key
    int group = 0;     // character 1
    int module = 0;    // characters 2-3
    int subItem = 0;   // characters 5-6
    QString caption;   // characters 7 to the end
};

struct MenuItemRef {
    QString array;
    int index = 0;
    bool operator==(const MenuItemRef&) const = default;
};

// Cuts a key into its parts; a part that is not a number reads as 0.
MenuKey parseMenuKey(const QString& key);

// The 72 keys of the rights tree, in tree order (the order of a stored list).
const QStringList& rightsTreeKeys();
// The parent of a key in the rights tree; empty for the four roots.
QString rightsParentKey(const QString& key);

// The keys of a stored list: every piece that a comma ends, empty pieces
// skipped (text after the last comma is no key).
QStringList splitRightsList(const QString& modules);
// The stored form of a list of keys: each key followed by a comma.
QString joinRightsList(const QStringList& keys);
// Every key of the rights tree, as a stored list (a full grant).
QString fullRightsList();

// The item array a key selects by its group, module and sub-item; empty when
// the key selects none.
QString arrayForRight(int group, int module, int subItem);

// The main-window items a key grants: the items of its array whose English
// caption, as created, equals the key's caption exactly.
QList<MenuItemRef> itemsForRight(const QString& key);
// The same, from the parts of a key.
QList<MenuItemRef> itemsForRight(int group, int module, const QString& caption, int subItem);

} // namespace kovira
