#pragma once
// The salary-deduction recovery: the monthly recovery list of the members of
// the employer offices (MM_Vasul) and the receipts the bank register lists.

#include "platform/db/Schema.h"

namespace kovira {

void ensureRecoverySchema(SchemaBuilder& b);

} // namespace kovira
