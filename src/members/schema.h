#pragma once
// The member register, the share applications and the photo store.

#include "platform/db/Schema.h"

namespace kovira {

void ensureMembersSchema(SchemaBuilder& b);

} // namespace kovira
