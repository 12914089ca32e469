#pragma once
// The shop: items, sale and purchase bills with their lines, and the sales
// types a bill is charged by.

#include "platform/db/Schema.h"

namespace kovira {

void ensureStockSchema(SchemaBuilder& b);

} // namespace kovira
