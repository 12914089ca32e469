#pragma once
// The sign rule of every number field that the imports and converters read
// from a former system's tables: one table (AmountSigns.cpp) beside the
// fields they open, so that no field is read as a number without one.
//
// SourceTable reads every number through it: a field the table does not
// list stops the run (a fault of the program, before anything is written),
// and an amount below 0 where none can stand refuses its record, naming the
// table, the record, the field and the text.

#include <QString>

#include <optional>

namespace kovira {

enum class AmountSign {
    NotBelowZero,  // an amount no account holds below 0: a principal, an instalment, a deposit, one side of an opening
    Signed,        // an amount whose sign the import reads (a balance whose side it tells, a movement in or out)
    NotAnAmount,   // a code, a count, a number of months or days, a rate
};

// The rule of the field of a former table, the letter case of both names
// aside; nullopt when the table lists none.
std::optional<AmountSign> amountSignOf(const QString& table, const QString& field);

} // namespace kovira
