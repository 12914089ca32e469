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

    // The dividend rows with their members, for the dividend reports: OID1 is
    // the member's office, by which the reports select an office's rows.
    b.view("vwDividand",
           "SELECT d.Mno, d.Div_Year, d.Div_Date, d.Div_Rate, d.Sh_Amt, d.Sh_Prod, d.Div_Amt, d.Div_Ac, d.Div_Type, "
           "d.Div_OnDate, d.PDate, d.VouNo, d.CashbkAc, d.ChqNo, d.Narration, m.Name, m.RAddress, m.ExtDetail, "
           "m.OID1 "
           "FROM Dividand d INNER JOIN MMMember m ON m.Mno = d.Mno");
}

} // namespace kovira
