#pragma once
// The list values of the layout files, as the layout screens read and write
// them. A list is its items, each followed by its separator ("," for names
// and numbers, "^~^" for captions and fonts). The printing routines take only
// what stands before a separator; these screens read a value whole, so that
// an item a person or another program wrote without its closing separator is
// shown and saved again with it, never dropped.

#include <QString>
#include <QStringList>

namespace kovira {

const QString kCommaList = QStringLiteral(",");
const QString kTextList = QStringLiteral("^~^");

// The items of a list value; text after the last separator is an item too.
// An empty value is no item.
QStringList readLayoutList(const QString& value, const QString& separator);

// The value of a list: every item followed by its separator ("" for none).
QString joinLayoutList(const QStringList& items, const QString& separator);

// Why `item` cannot be an item of a list of `separator` (it holds the
// separator, which would split it, or ends in its beginning, "a^~" before
// "^~^", which would be read back as "a"; or a line break, which the file's
// one-line values cannot hold); empty when it can.
QString layoutItemFault(const QString& item, const QString& separator);

// The same for a single value (a line break only).
QString layoutValueFault(const QString& value);

} // namespace kovira
