#pragma once
// Users and offices.

#include "platform/db/Schema.h"

namespace kovira {

void ensureAdminSchema(SchemaBuilder& b);

} // namespace kovira
