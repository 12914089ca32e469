#pragma once
// Daily and monthly deposit accounts, agents and the daily collection rows.

#include "platform/db/Schema.h"

namespace kovira {

void ensureDepositsSchema(SchemaBuilder& b);

} // namespace kovira
