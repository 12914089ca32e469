#pragma once
// The saving accounts (ordinary, compulsory, special, dividend) and the
// death-benefit register.

#include "platform/db/Schema.h"

namespace kovira {

void ensureSavingsSchema(SchemaBuilder& b);

} // namespace kovira
