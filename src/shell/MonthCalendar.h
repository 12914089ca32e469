#pragma once
// The month shown by the message centre: a grid of 7 columns (Sunday first)
// and 7 rows, the weekday headings in row 0 and the weeks in rows 1 to 6.

#include <QDate>
#include <QString>
#include <array>

namespace kovira {

using MonthGrid = std::array<std::array<QString, 7>, 7>;  // [row][column]

// The grid of the month of `date`: "SUN" .. "SAT" in row 0, each day's number
// after one blank (" 1" .. " 31") in its weekday's column, the first week in
// row 1; other cells empty.
MonthGrid monthGrid(const QDate& date);

} // namespace kovira
