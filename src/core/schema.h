#pragma once
// The session's own table: the log of logins, logouts and the steps a user took.

#include "platform/db/Schema.h"

namespace kovira {

void ensureCoreSchema(SchemaBuilder& b);

} // namespace kovira
