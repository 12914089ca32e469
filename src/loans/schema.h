#pragma once
// Loan products, loan accounts and their pledged accounts, with the loan index views.

#include "platform/db/Schema.h"

namespace kovira {

void ensureLoansSchema(SchemaBuilder& b);

} // namespace kovira
