#pragma once
// A part of a statement with its bound values, to be placed inside a caller's
// statement (typically as a derived table: "SELECT ... FROM (" + f.sql + ") x").
// The caller puts f.params at the place of the fragment in its own list of
// bound values.

#include <QString>
#include <QVariantList>

namespace kovira {

struct SqlFragment {
    QString sql;
    QVariantList params;
};

} // namespace kovira
