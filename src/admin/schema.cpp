#include "admin/schema.h"

namespace kovira {

void ensureAdminSchema(SchemaBuilder& b)
{
    // Users. Password holds a salted hash, never the password; IsAdmin is the
    // mark that gives a user every right.
    Column isAdmin = intCol("IsAdmin");
    isAdmin.defaultSql = "0";
    isAdmin.notNull = true;
    b.table({"UserMaster",
             {nameCol("Name", 50), textCol("Address", 150), textCol("City", 50), textCol("Phone1", 25),
              textCol("Phone2", 25), textCol("Email", 150), textCol("Password", 255), dateCol("Op_Dt"),
              textCol("rights", 4), longTextCol("Modules"), nameCol("UserShortName", 20), isAdmin},
             {"Name"},
             {}});

    // Offices (the members' employers).
    b.table({"MMFirmms",
             {nameCol("OfficeID", 3), nameCol("Name", 50), textCol("Address", 150), textCol("Phone1", 25),
              textCol("Phone2", 25), textCol("To_Whom", 50), intCol("OrderID"), textCol("AuditStatus", 10)},
             {"OfficeID"},
             {}});
}

} // namespace kovira
