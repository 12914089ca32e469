#pragma once

#include <QDate>
#include <QString>

namespace kovira {

// The ordinary text form of a number: at most 15 significant digits, no
// exponent, no grouping, "." as the decimal point, no trailing zeros and
// no point for a whole number ("1234.56", "12.5", "100", "-3", "0.3" for
// 0.1 + 0.2). Negative zero gives "0".
QString numberText(double value);

// An amount as the screens and printouts show it where no other format is
// given: rounded to paise, always two decimals ("379.50", "0.00", "-75.00").
QString moneyText(double amount);

// Rounds an amount to whole paise, half away from zero. The rounding reads
// the amount at 15 significant digits first, so binary noise does not move
// a half: 2.675 gives 2.68 and 1.005 gives 1.01. Every amount is rounded
// with this before it is written, and every sum before it is shown,
// compared or posted; two amounts rounded with it are equal exactly when
// they are the same number of paise. A result of zero is always +0.
double roundPaise(double amount);

// The amount as rupees, Separator and two-digit paise ("1234.50" with ".",
// "20/30" with "/", "-75.00"), rounded to paise with a half going to the
// even neighbour (2.125 gives 2.12). With an empty Separator, the amount's
// numberText. An amount of 0 gives an empty text either way.
QString FormatRupeesPaise(double Amount, const QString& Separator);

// A value without a fraction comes back unchanged. Step 0: to a whole
// number, a fraction of one half or more going up (2.5 gives 3, -2.5
// gives -2). Another step: to the nearest whole number n (a half to the
// even neighbour), then to a multiple of Step by the remainder of n
// (with step 10: 123.4 gives 120, 125.6 gives 130).
double RoundToStep(double Value, int Step);

// Number of days of the month of D: 28 to 31 (0 for an invalid date).
int DaysInMonth(const QDate& D);

} // namespace kovira
