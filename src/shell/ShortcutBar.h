#pragma once
// The shortcut bar: buttons laid out from the rows of ShortCutBar, each
// opening a screen through one of the main window's menu items.

#include "core/MenuRights.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kovira {

class Database;

struct ShortcutRow {
    QVariant Code;
    QVariant Caption;
    QVariant OpenForm;
    QVariant STop, SLeft, SHeight, SWidth;
    QVariant SFontName;
    QVariant SFontSize;
};

// Every row, in ascending Code order.
QList<ShortcutRow> readShortcutRows(Database& db);

// Size and place of the design's first button, in twips.
struct ShortcutDesign {
    double left = 120;
    double width = 2415;
    double height = 375;
};

struct ShortcutButton {
    QString caption;
    QString target;        // the row's OpenForm, handed to openShortcut on a click
    double left = 0, top = 0, width = 0, height = 0;  // twips
    QString fontName;      // empty: the design's font
    double fontSize = 10;  // points
};

// The buttons of the bar, one per row in the rows' order: stacked from 210
// twips down with 90 twips between them, except where a row gives its own
// top; a row's left, width and height replace the design's when above 0. A
// column counts by the leading number of its text (none, empty or null: 0).
QList<ShortcutButton> layoutShortcutBar(const QList<ShortcutRow>& rows, const ShortcutDesign& design = {});

// The menu item a target text runs, compared exactly; none for any other text.
std::optional<MenuItemRef> shortcutTarget(const QString& openForm);

// The choices of the setup screen's "Open Form" column.
const QStringList& shortcutSetupChoices();

} // namespace kovira
