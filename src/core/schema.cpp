#include "core/schema.h"

namespace kovira {

void ensureCoreSchema(SchemaBuilder& b)
{
    // One row per session: login and logout, and the steps a user took.
    b.table({"ProcessMonitor",
             {identityCol("Rno"), nameCol("UserName", 50), dateCol("loginDate"), timeCol("logintime"),
              dateCol("logOutDate"), timeCol("logoutTime"), longTextCol("Process")},
             {},
             {}});
}

} // namespace kovira
