#pragma once
// Fixed-deposit holders, receipts and types, with the receipt list view.

#include "platform/db/Schema.h"

namespace kovira {

void ensureFixedDepositsSchema(SchemaBuilder& b);

} // namespace kovira
