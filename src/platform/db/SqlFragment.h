#pragma once
// A part of a statement with its bound values, to be placed inside a caller's
// statement (typically as a derived table: "SELECT ... FROM (" + f.sql + ") x").
// The caller puts f.params at the place of the fragment in its own list of
// bound values.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kovira {

struct SqlFragment {
    QString sql;
    QVariantList params;
};

// The marks of n bound values, "?, ?, ?", as in "x IN (" + valueMarks(n) + ")".
inline QString valueMarks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The values of an IN list, bound beside its marks.
inline QVariantList boundValues(const QStringList& values)
{
    QVariantList v;
    v.reserve(values.size());
    for (const QString& s : values)
        v << s;
    return v;
}

} // namespace kovira
