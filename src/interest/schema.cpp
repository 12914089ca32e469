#include "interest/schema.h"

namespace kovira {

void ensureInterestSchema(SchemaBuilder& b)
{
    // One row per member and dividend year.
    b.table({"Dividand",
             {nameCol("Mno", 6), nameCol("Div_Year", 9), dateCol("Div_Date"), doubleCol("Div_Rate"),
              doubleCol("Sh_Amt"), doubleCol("Sh_Prod"), doubleCol("Div_Amt"), nameCol("Div_Ac", 50),
              nameCol("Div_Type", 25), dateCol("Div_OnDate"), dateCol("PDate"), doubleCol("VouNo"),
              nameCol("CashbkAc", 50), doubleCol("ChqNo"), textCol("Narration", 250), nameCol("Oid1", 3)},
             {"Mno", "Div_Year"},
             {{"ixDividandYear", {"Div_Year"}}, {"ixDividandVouNo", {"VouNo"}}}});
}

} // namespace kovira
