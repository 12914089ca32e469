#pragma once
// The imports of a former system's data: the record of each run.

#include "platform/db/Schema.h"

namespace kovira {

void ensureImportSchema(SchemaBuilder& b);

} // namespace kovira
