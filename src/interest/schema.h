#pragma once
// The share dividend register.

#include "platform/db/Schema.h"

namespace kovira {

void ensureInterestSchema(SchemaBuilder& b);

} // namespace kovira
