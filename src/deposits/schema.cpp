#include "deposits/schema.h"

namespace kovira {

void ensureDepositsSchema(SchemaBuilder& b)
{
    // Daily deposit accounts, collected by agents.
    b.table({"PipdaMas",
             {textCol("Num", 6), textCol("Ano", 4), textCol("MemNo", 6), textCol("Name", 50),
              textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"),
              dateCol("LastIntDate"), dateCol("cl_Dt"), doubleCol("DailyAmt"), doubleCol("Roi"),
              doubleCol("Period"), doubleCol("Op_Depo"), doubleCol("Op_Prod"), textCol("AreaName", 50),
              textCol("ExtDetail", 50), textCol("LoanNo", 6), doubleCol("Op_DailyProd")},
             {"Num"},
             {{"ixPipdaMasAno", {"Ano"}}, {"ixPipdaMasMemNo", {"MemNo"}}}});

    // Monthly deposit accounts.
    b.table({"PimaMast",
             {textCol("Num", 6), textCol("Ano", 4), textCol("MemNo", 6), textCol("LoanNo", 6), textCol("Name", 50),
              textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"),
              dateCol("Cl_Dt"), doubleCol("MonthlyAmt"), doubleCol("Roi"), doubleCol("Period"),
              doubleCol("Op_Depo"), doubleCol("Op_Prod"), textCol("AreaName", 25), textCol("ExtDetail", 50),
              textCol("AuditStatus", 10), dateCol("LastIntDate")},
             {"Num"},
             {{"ixPimaMastAno", {"Ano"}}, {"ixPimaMastMemNo", {"MemNo"}}}});

    // Agents.
    b.table({"Pipagent",
             {textCol("Ano", 4), textCol("MemNo", 6), textCol("AName", 50), textCol("Address", 150),
              textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"), dateCol("Cl_Dt"),
              textCol("SavNo", 6), textCol("SecuAcNo", 6), doubleCol("TDSPer")},
             {"Ano"},
             {}});

    // One row per movement of a daily deposit account.
    b.table({"PipgTran",
             {identityCol("Rno"), doubleCol("Rec_No"), textCol("M_Type", 4), textCol("Num", 6), textCol("Ano", 4),
              dateCol("TranDate"), timeCol("TranTime"), textCol("TranType", 2), amountCol("Cr_Amt"),
              amountCol("Dr_Amt"), textCol("Cr_Ac", 50), textCol("Dr_Ac", 50), textCol("Chq_No", 50),
              textCol("Narration", 250), textCol("RptMod", 4), textCol("AddUser", 50)},
             {},
             {{"ixPipgTranAccount", {"Num", "TranDate"}},
              {"ixPipgTranAgent", {"Ano", "TranDate"}},
              {"ixPipgTranDate", {"TranDate"}}}});
}

} // namespace kovira
