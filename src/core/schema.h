#pragma once
// The session's own tables: the log of logins, logouts and the steps a user
// took, and the society's settings files (Policy.ini, CompInfo.ini).

#include "platform/db/Schema.h"

namespace kovira {

void ensureCoreSchema(SchemaBuilder& b);

} // namespace kovira
