#pragma once
// Day control (DateMast), the cashier's counter scroll (ScrollMast) and the
// bank deposit slips (BankSlipMast, BankSlipTran).

#include "platform/db/Schema.h"

namespace kovira {

void ensureBooksSchema(SchemaBuilder& b);

} // namespace kovira
