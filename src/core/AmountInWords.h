#pragma once

#include <QString>

namespace kovira {

// A rupee amount in words in the Indian grouping (crore, lakh, thousand,
// hundred), with the paise after it: "One Thousand Two Hundred  Thirty Four
// and Fifty Six Paisa Only.", "Five only.". Gujarati words (Language
// "Gujarati" in any case) are text of the legacy Gujarati display font;
// any other Language, and an empty one, gives English. The result is
// Prefix, one space and the words, trimmed of spaces at both ends.
// Paise are the first two decimals of the amount's text form, further
// decimals dropped. A negative amount gives "Invalid input" (empty in
// Gujarati); an amount whose text form is longer than 14 characters gives
// "You have entered some wrong value" (empty in Gujarati).
QString AmountInWords(double Amount, const QString& Prefix, const QString& Language);

} // namespace kovira
