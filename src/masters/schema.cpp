#include "masters/schema.h"

namespace kovira {

void ensureMastersSchema(SchemaBuilder& b)
{
    // One row per ledger head; every other store names a head by Name.
    b.table({"Acc_Mast",
             {nameCol("Name", 50), nameCol("AliasName", 50), nameCol("AType", 10), doubleCol("Op_Cr"),
              doubleCol("Op_Dr"), intCol("SrNo"), textCol("GujName", 100)},
             {"Name"},
             {{"ixAcc_MastAType", {"AType"}}}});

    // The groups under which heads stand on the balance sheet.
    b.table({"Ac_Group", {nameCol("Name", 50), nameCol("AType", 10), nameCol("AuditStatus", 10)}, {"Name"}, {}});

    // Transaction types, identified by module and code.
    b.table({"CoTypMas",
             {nameCol("Name", 2), textCol("Description", 50), nameCol("DBCR", 2), nameCol("WhichModual", 17),
              nameCol("BHead", 50), textCol("BNarr", 250), nameCol("AuditStatus", 10)},
             {},
             {{"ixCoTypMasModuleCode", {"WhichModual", "Name"}, true}}});

    // One row per year-end carry-forward: the books were closed up to
    // BalanceDate, so no run may close them again up to that day or before.
    b.table({"YearEndRun",
             {nameCol("FinYear", 9), dateCol("BalanceDate"), dateTimeCol("RunOn"), nameCol("RunBy", 50)},
             {"FinYear"},
             {}});
}

} // namespace kovira
