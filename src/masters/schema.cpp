#include "masters/schema.h"

namespace kovira {

void ensureMastersSchema(SchemaBuilder& b)
{
    // One row per ledger head; every other store names a head by Name.
    b.table({"Acc_Mast",
             {textCol("Name", 50), textCol("AliasName", 50), textCol("AType", 10), doubleCol("Op_Cr"),
              doubleCol("Op_Dr"), intCol("SrNo"), textCol("GujName", 100)},
             {"Name"},
             {{"ixAcc_MastAType", {"AType"}}}});

    // The groups under which heads stand on the balance sheet.
    b.table({"Ac_Group", {textCol("Name", 50), textCol("AType", 10), textCol("AuditStatus", 10)}, {"Name"}, {}});

    // Transaction types, identified by module and code.
    b.table({"CoTypMas",
             {textCol("Name", 2), textCol("Description", 50), textCol("DBCR", 2), textCol("WhichModual", 17),
              textCol("BHead", 50), textCol("BNarr", 250), textCol("AuditStatus", 10)},
             {},
             {{"ixCoTypMasModuleCode", {"WhichModual", "Name"}, true}}});

    // The castes a member's caste is chosen from.
    b.table({"ByCastMas", {textCol("Name", 25)}, {}, {}});

    // One row per year-end carry-forward: the books were closed up to
    // BalanceDate, so no run may close them again up to that day or before.
    b.table({"YearEndRun",
             {textCol("FinYear", 9), dateCol("BalanceDate"), dateTimeCol("RunOn"), textCol("RunBy", 50)},
             {"FinYear"},
             {}});
}

} // namespace kovira
