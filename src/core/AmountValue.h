#pragma once
// The range of an amount the program keeps: every amount typed by a person
// (parseTypedAmount) or read from a file passes here, so that an infinite
// amount, one that is not a number, or one too large for its paise to be
// kept exactly never reaches a sheet, a total or the ledger.

#include <optional>

namespace kovira {

// The largest amount, in rupees, that the program takes either way: up to
// it a stored double holds every paisa exactly.
constexpr double kLargestAmount = 9999999999999.99;

// The amount rounded to paise; nothing when it is not finite or lies beyond
// kLargestAmount.
std::optional<double> amountValue(double value);

} // namespace kovira
