#pragma once
// The books' common tables: the ledger of every movement of money, TranMast,
// and the number series that voucher, receipt and account numbers are taken
// from.

#include "platform/db/Schema.h"

namespace kovira {

TableDef tranMastTable();
void ensureLedgerSchema(SchemaBuilder& b);

} // namespace kovira
