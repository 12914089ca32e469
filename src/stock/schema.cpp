#include "stock/schema.h"

namespace kovira {

void ensureStockSchema(SchemaBuilder& b)
{
    // The shop's items, known by their names. The stock and total columns
    // are kept as the item screen reads them; no bill changes them (a stock
    // is counted from Op_St and the bill lines).
    b.table({"ItemMast",
             {nameCol("IName", 50), nameCol("UOM", 3), doubleCol("Op_St"), doubleCol("Cu_St"), doubleCol("Max_Limit"),
              doubleCol("Min_Limit"), doubleCol("Sal_Rate"), doubleCol("Pur_Rate"), doubleCol("Tot_Sal"),
              doubleCol("Tot_Pur"), textCol("BarCode", 50)},
             {"IName"},
             {}});

    // Bills: SPType is the kind ("SAL", "PUR", "SALR", "PURR"), RefNo the
    // bill's number within its kind. TrAcNo is the member's account a bill is
    // charged to, kept so that a bill saved again posts to the same account.
    b.table({"S_P_Mast",
             {nameCol("SPType", 4), bigIntCol("RefNo"), dateCol("RefDate"), nameCol("CashDebit", 50),
              nameCol("Pur_Bill_No", 50), dateCol("Pur_Bill_Dt"), nameCol("MainAc", 50), nameCol("OtherAc", 50),
              nameCol("PartyName", 50), textCol("Address", 150), amountCol("billAmt"), amountCol("RoundUp"),
              amountCol("FinalAmt"), nameCol("TrAcNo", 6)},
             {"SPType", "RefNo"},
             {{"ixS_P_MastDate", {"SPType", "RefDate"}}}});

    // The lines of a bill, in the order they were entered (LineNo).
    b.table({"S_P_Tran",
             {nameCol("SPType", 4), bigIntCol("RefNo"), intCol("LineNo"), nameCol("IName", 50), doubleCol("Rate"),
              doubleCol("Qty"), amountCol("Amount"), doubleCol("Disc_Per"), amountCol("Discount"),
              doubleCol("Tax_Per"), amountCol("Tax"), amountCol("ItemAmount"), doubleCol("MRP")},
             {},
             {{"ixS_P_TranBill", {"SPType", "RefNo"}}, {"ixS_P_TranItem", {"IName", "SPType"}}}});

    // The sales types: the list a bill's type is chosen from (in the order
    // of code); SubM_Type names the transaction type (its policy code, as
    // "PIMA1") whose kind decides the member account a bill is charged to.
    // The rows come with the society's database.
    b.table({"SalesTypeMast", {doubleCol("code"), nameCol("name", 50), nameCol("SubM_Type", 20)}, {}, {}});

    // The parties that stand on bills, for the party name's lookup.
    b.view("vwParty",
           "SELECT DISTINCT PartyName AS Name FROM S_P_Mast WHERE PartyName IS NOT NULL AND PartyName <> ''");

    // What the society's stored queries may read.
    b.readByReports({"ItemMast", "S_P_Mast", "S_P_Tran", "SalesTypeMast", "vwParty"});
}

} // namespace kovira
