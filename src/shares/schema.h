#pragma once
// The share register (ShareReg) and the check of the share ledger against it.

#include "platform/db/Schema.h"

namespace kovira {

void ensureSharesSchema(SchemaBuilder& b);

} // namespace kovira
