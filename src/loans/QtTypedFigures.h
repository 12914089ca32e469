#pragma once
// A figure typed on the charge screens (a range of instalments, a notice
// number, a charge, a rate): read whole, an empty field counting 0, or
// refused with a message naming the field under the screen's title (then
// Refused is thrown).

#include <QString>

namespace kovira {

class QtForm;
class Session;

double typedFigure(Session& session, const QtForm& form, const QString& field, const QString& what,
                   const QString& title);
// The same for an amount in rupees (rounded to paise).
double typedCharge(Session& session, const QtForm& form, const QString& field, const QString& what,
                   const QString& title);

} // namespace kovira
