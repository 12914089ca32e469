#include "masters/schema.h"

#include <tuple>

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

    // Transaction types, identified by module and code. A new society
    // starts with the daily deposit's deposit and withdrawal, so that the
    // agent's hand-in can be booked from its first day.
    const bool newTypes = !b.catalog().hasTable(QStringLiteral("CoTypMas"));
    b.table({"CoTypMas",
             {nameCol("Name", 2), textCol("Description", 50), nameCol("DBCR", 2), nameCol("WhichModual", 17),
              nameCol("BHead", 50), textCol("BNarr", 250), nameCol("AuditStatus", 10)},
             {},
             {{"ixCoTypMasModuleCode", {"WhichModual", "Name"}, true}}});
    if (newTypes)
        for (const auto& [code, description, side] : {std::tuple{"D", "Deposit", "CR"}, std::tuple{"W", "Withdrawal", "DB"}})
            b.db().exec(QStringLiteral("INSERT INTO CoTypMas (Name, Description, DBCR, WhichModual) VALUES (?, ?, ?, ?)"),
                        {QString::fromLatin1(code), QString::fromLatin1(description), QString::fromLatin1(side),
                         QStringLiteral("DAILY DEPOSIT")});

    // The standard narrations that entry screens offer on their narration
    // fields.
    b.table({"Co_NrMas", {nameCol("Name", 50)}, {"Name"}, {}});

    // The castes that the member screens offer (MMMember.ByCast).
    b.table({"ByCastMas", {nameCol("Name", 25)}, {"Name"}, {}});

    // The references of loans (LoanMast.Ref_Name), which are also the
    // recovery categories. Code > 0 takes part in the overdue notices.
    b.table({"CoRefMas",
             {nameCol("Name", 50), textCol("RAddress", 50), textCol("RPhone1", 25), textCol("RPhone2", 25),
              doubleCol("Code")},
             {"Name"},
             {}});

    // The recovery categories linked to loans: each category at most once
    // per loan.
    b.table({"reco_cat", {nameCol("Lno", 10), nameCol("Cat_Name", 50)}, {"Lno", "Cat_Name"}, {}});

    // Loan purposes with the margins (percent) and loan amounts for small
    // (NK) and large (MK) farmers, and an insurance figure.
    b.table({"HetuMast",
             {nameCol("Name", 50), doubleCol("NKMargin"), doubleCol("MKMargin"), doubleCol("NKCashDhiran"),
              doubleCol("MKCashDhiran"), doubleCol("VimaPatra")},
             {"Name"},
             {}});

    // One row per year-end carry-forward: the books were closed up to
    // BalanceDate, so no run may close them again up to that day or before.
    b.table({"YearEndRun",
             {nameCol("FinYear", 9), dateCol("BalanceDate"), dateTimeCol("RunOn"), nameCol("RunBy", 50)},
             {"FinYear"},
             {}});

    // What the society's stored queries may read.
    // The year-end runs are a log of who closed the books, no report.
    // The columns that hold an account's number.
    b.holdsAccountNo("reco_cat", "Lno", {}, "LOAN");

    b.readByReports({"Acc_Mast", "Ac_Group", "CoTypMas", "Co_NrMas", "ByCastMas", "CoRefMas", "reco_cat", "HetuMast"});
}

} // namespace kovira
