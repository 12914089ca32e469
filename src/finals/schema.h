#pragma once
// The tables of the final results and year-end closing: the heads of the
// profit distribution.

#include "platform/db/Schema.h"

namespace kovira {

void ensureClosingSchema(SchemaBuilder& b);

} // namespace kovira
