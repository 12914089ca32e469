#pragma once
// The Gujarati captions of the main window's menus. When the menu language
// (Lenguage.ini GENERAL MenuType) is exactly "Gujarati", the main window's
// load puts these captions on the menus and items they name and draws its
// menus in the Gujarati display font. Captions are 8-bit text of that font,
// held as the QString decoded from their Windows-1252 bytes.

#include <QList>
#include <QString>

namespace kovira {

class Session;

struct GujaratiCaption {
    QString target;   // a menu (mnuTools) or an item array (optTools)
    int index = 0;    // the item's index; 0 for a menu's own title
    QString caption;
};

// The table, in the order it is applied.
const QList<GujaratiCaption>& gujaratiMenuCaptions();

// The menus are Gujarati only for exactly "Gujarati" (same letters, same case).
bool isGujaratiMenuMode(const Session& session);

// The font of the Gujarati menus.
inline constexpr const char* kGujaratiMenuFontName = "Own";
inline constexpr int kGujaratiMenuFontSize = 12;

} // namespace kovira
