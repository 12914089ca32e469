#pragma once
// Numbers and dates typed by a person: read whole or refused. "1,500" is not
// 1 and "12abc" is not 12; an empty entry is an empty value, not a guess.

#include <QDate>
#include <QString>
#include <optional>

namespace kovira {

// An amount in rupees: optional sign, digits, optional decimal point and
// digits, blanks at either end allowed. Rounded to paise. An empty text gives
// 0. Anything else (grouping commas, letters, two points) gives nothing.
std::optional<double> parseTypedAmount(const QString& text);

// A number with a fraction as typed (a rate, a margin, an age): the same
// form as an amount, kept as typed, not rounded. An empty text gives 0.
std::optional<double> parseTypedDecimal(const QString& text);

// A whole number with optional sign; empty gives 0; anything else nothing.
std::optional<qint64> parseTypedInteger(const QString& text);

// A date typed as day/month/year ("5/4/2024", "05/04/2024"). An empty text
// gives a null QDate with *empty set; text that is no valid date gives
// nothing.
std::optional<QDate> parseTypedDate(const QString& text, bool* empty = nullptr);

} // namespace kovira
