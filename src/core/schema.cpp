#include "core/schema.h"

namespace kovira {

void ensureSchema(Database& db)
{
    (void)db;
}

} // namespace kovira
