#pragma once
// The tables of the printouts and their settings: the stored report queries
// and the transaction types of each account kind.

#include "platform/db/Schema.h"

namespace kovira {

void ensureRegistersSchema(SchemaBuilder& b);

} // namespace kovira
