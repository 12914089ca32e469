#pragma once
// The financial year of the society runs from 1 April to 31 March and is
// written as its two years joined by a hyphen: "2010-2011".

#include <QDate>
#include <QString>
#include <optional>

namespace kovira {

// The year that a date falls in: "2010-2011" for 15/02/2011 and for 10/04/2010.
QString financialYearOf(const QDate& date);

// The first year of a year text, or nothing when the text is not two
// four-digit years, the second one year after the first.
std::optional<int> parseFinancialYear(const QString& text);

} // namespace kovira
