#pragma once
// The saving accounts (ordinary, compulsory, special, dividend), the
// death-benefit register, and the ledger of every movement of money, TranMast.

#include "platform/db/Schema.h"

namespace kovira {

TableDef tranMastTable();
void ensureSavingsSchema(SchemaBuilder& b);

} // namespace kovira
