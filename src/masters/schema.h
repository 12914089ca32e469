#pragma once
// The chart of accounts (ledger heads and head groups) and the common masters.

#include "platform/db/Schema.h"

namespace kovira {

void ensureMastersSchema(SchemaBuilder& b);

} // namespace kovira
