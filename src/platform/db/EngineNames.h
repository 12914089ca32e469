#pragma once
// Names as the engines compare them. SQLite matches a table's, a column's
// or a function's name ignoring the case of the letters A to Z alone, and
// PostgreSQL folds an unquoted name's letters A to Z to lower case and
// keeps every other character as written. So a name is compared here after
// folding those letters only: the KELVIN SIGN, a dotted capital I or any
// other letter outside them stays what it is, as it does in the engine,
// however Unicode would fold it ("BanKSlipMast" with the KELVIN SIGN is
// another table than BankSlipMast to both engines).
//
// A name the engine gives (its catalogue's bytes, in UTF-8) is read with
// engineNameText, which keeps every character the engine holds: a byte order
// mark at its start too, which QString::fromUtf8 drops ("\xEF\xBB\xBF"
// "BankSlipMast" is another table than BankSlipMast to both engines).

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kovira {

// The name with its letters A to Z in lower case, every other character as
// it is.
QString engineFoldedName(QStringView name);
// Whether the engines take the two names (of tables, columns, codes) for one.
bool sameEngineName(QStringView a, QStringView b);
// A name as the engine holds it (UTF-8 bytes, up to a NUL), every character
// kept; bytes that are no UTF-8 become U+FFFD, which no name the program
// lists holds. Null gives an empty name.
QString engineNameText(QByteArrayView utf8);

} // namespace kovira
