#pragma once
// Numbers, dates and names typed by a person: read whole or refused. "1,500"
// is not 1 and "12abc" is not 12; an empty entry is an empty value, not a
// guess; a name is one line of printable characters.

#include <QDate>
#include <QString>
#include <optional>

namespace kovira {

// An amount in rupees as a clerk types it into a box or a cell, the one
// reading of every such amount: optional sign, digits, optional decimal
// point and at most two digits of paise, blanks at either end allowed. An
// empty text gives 0. Anything else (grouping commas, letters, two points,
// a third decimal, which would be rounded away unseen) gives nothing.
// An amount with no sign (a deposit, a loan's sanction, an instalment, one
// side of an opening) takes no minus: a negative gives nothing.
enum class TypedSign { Signed, NoSign };
std::optional<double> parseTypedAmount(const QString& text, TypedSign sign = TypedSign::Signed);

// Why an amount typed by a clerk is not taken, in words that end a sentence
// about it ("is not an amount. ..."): text that parseTypedAmount does not
// read, saying which rule it breaks. Empty when it is taken.
QString typedAmountRefusal(const QString& text, TypedSign sign = TypedSign::Signed);

// A figure of rupees that no clerk typed (a field of a file brought in): the
// same form as a typed amount with any number of decimals, rounded to paise.
std::optional<double> parseRoundedAmount(const QString& text);

// An amount that may carry grouping commas between the digits of its rupees
// ("1,500", "1,50,000.75"), read as parseRoundedAmount reads it without them.
// A comma anywhere else (",5", "1,,5", "1.5,0") gives nothing.
std::optional<double> parseGroupedAmount(const QString& text);

// A number with a fraction as typed (a rate, a margin, an age): the same
// form as an amount, kept as typed, not rounded. An empty text gives 0.
std::optional<double> parseTypedDecimal(const QString& text);

// A whole number with optional sign; empty gives 0; anything else nothing.
std::optional<qint64> parseTypedInteger(const QString& text);

// A date typed as day/month/year ("5/4/2024", "05/04/2024"). An empty text
// gives a null QDate with *empty set; text that is no valid date gives
// nothing.
std::optional<QDate> parseTypedDate(const QString& text, bool* empty = nullptr);

// A date typed into a date box as it is written, day first: the day alone
// ("5", "05"), the day and the month ("5/6", "0506"), or the whole date
// with or without the strokes between its parts ("5/6/2024", "05-06-2024",
// "05062024"). The parts left out are those of `held`, the date the box
// showed. Nothing for text of another form (a year of two digits, three
// digits run together) or for a day that does not exist.
std::optional<QDate> completeTypedDate(const QString& text, const QDate& held);

// Why a name typed by a person (a ledger head, a head group, a user) is
// refused: it holds a line break, a tab or another control character, which
// would break the lines of the settings, lists and printouts that carry it.
// `what` names the name in the message ("head name"). Empty when the name may
// be stored. The save paths of heads, groups and users all ask here.
QString typedNameRefusal(const QString& name, const QString& what);

} // namespace kovira
