#pragma once
// Creates or upgrades the whole schema of the society's database, idempotently,
// before any screen opens.

#include "platform/db/Database.h"

namespace kovira {

void ensureSchema(Database& db);

} // namespace kovira
