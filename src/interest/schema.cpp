#include "interest/schema.h"

namespace kovira {

void ensureInterestSchema(SchemaBuilder& b)
{
    // One row per member and dividend year.
    b.table({"Dividand",
             {textCol("Mno", 6), textCol("Div_Year", 9), dateCol("Div_Date"), doubleCol("Div_Rate"),
              doubleCol("Sh_Amt"), doubleCol("Sh_Prod"), doubleCol("Div_Amt"), textCol("Div_Ac", 50),
              textCol("Div_Type", 25), dateCol("Div_OnDate"), dateCol("PDate"), doubleCol("VouNo"),
              textCol("CashbkAc", 50), doubleCol("ChqNo"), textCol("Narration", 250), textCol("Oid1", 3)},
             {"Mno", "Div_Year"},
             {{"ixDividandYear", {"Div_Year"}}, {"ixDividandVouNo", {"VouNo"}}}});
}

} // namespace kovira
