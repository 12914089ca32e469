#pragma once
// Fixed-deposit holders and receipts, with the receipt list view.

#include "platform/db/Schema.h"

namespace kovira {

void ensureFixedDepositsSchema(SchemaBuilder& b);

} // namespace kovira
