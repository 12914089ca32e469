#pragma once
// Empty dates. A date nobody entered (a closing date of an open account, an
// unpaid dividend's payment date) is stored as NULL, and queries test "is
// empty" as IS NULL. Data taken over from former systems may still carry the
// marker dates those systems wrote for "no date" (30 December 1899, 1 January
// 1900, 1 January 1901, 1 January 1947): they are read as empty, and written
// as NULL.

#include <QDate>
#include <QString>
#include <QVariant>

namespace kovira {

// True for one of the marker dates that stood for "no date".
bool isEmptyDateMarker(const QDate& date);

// A stored date as the program uses it: an invalid QDate for NULL, for text
// that is no date, and for a marker date.
QDate storedDate(const QVariant& value);

// A stored date as the screens show it, "dd/MM/yyyy"; the empty text for
// NULL, for text that is no date, and for a marker date.
QString storedDateText(const QVariant& value);

// The value to bind for a date: NULL when the date is empty or a marker.
QVariant dateParam(const QDate& date);

} // namespace kovira
