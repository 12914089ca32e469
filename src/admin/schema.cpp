#include "admin/schema.h"

namespace kovira {

void ensureAdminSchema(SchemaBuilder& b)
{
    // Users. Password holds a salted hash, never the password; IsAdmin is the
    // mark that gives a user every right. LoginFailures counts the failed
    // logins since the last good one, and LoginWaitUntil (milliseconds since
    // 1970, UTC; empty for none) ends the wait before the next try.
    Column isAdmin = intCol("IsAdmin");
    isAdmin.defaultSql = "0";
    isAdmin.notNull = true;
    Column loginFailures = intCol("LoginFailures");
    loginFailures.defaultSql = "0";
    loginFailures.notNull = true;
    b.table({"UserMaster",
             {nameCol("Name", 50), textCol("Address", 150), textCol("City", 50), textCol("Phone1", 25),
              textCol("Phone2", 25), textCol("Email", 150), textCol("Password", 255), dateCol("Op_Dt"),
              textCol("rights", 4), longTextCol("Modules"), nameCol("UserShortName", 20), isAdmin, loginFailures,
              bigIntCol("LoginWaitUntil")},
             {"Name"},
             {}});

    // Offices (the members' employers).
    b.table({"MMFirmms",
             {nameCol("OfficeID", 3), nameCol("Name", 50), textCol("Address", 150), textCol("Phone1", 25),
              textCol("Phone2", 25), textCol("To_Whom", 50), intCol("OrderID"), textCol("AuditStatus", 10)},
             {"OfficeID"},
             {}});

    // What the society's stored queries may read.
    // The users' table, which holds their password hashes, is no report.
    b.readByReports({"MMFirmms"});
}

} // namespace kovira
