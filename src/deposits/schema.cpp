#include "deposits/schema.h"

namespace kovira {

void ensureDepositsSchema(SchemaBuilder& b)
{
    // Daily deposit accounts, collected by agents.
    b.table({"PipdaMas",
             {nameCol("Num", 6), nameCol("Ano", 4), nameCol("MemNo", 6), nameCol("Name", 50),
              textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"),
              dateCol("LastIntDate"), dateCol("cl_Dt"), doubleCol("DailyAmt"), doubleCol("Roi"),
              doubleCol("Period"), doubleCol("Op_Depo"), doubleCol("Op_Prod"), nameCol("AreaName", 50),
              textCol("ExtDetail", 50), nameCol("LoanNo", 6), doubleCol("Op_DailyProd")},
             {"Num"},
             {{"ixPipdaMasAno", {"Ano"}}, {"ixPipdaMasMemNo", {"MemNo"}}}});

    // Monthly deposit accounts.
    b.table({"PimaMast",
             {nameCol("Num", 6), nameCol("Ano", 4), nameCol("MemNo", 6), nameCol("LoanNo", 6), nameCol("Name", 50),
              textCol("Address", 150), textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"),
              dateCol("Cl_Dt"), doubleCol("MonthlyAmt"), doubleCol("Roi"), doubleCol("Period"),
              doubleCol("Op_Depo"), doubleCol("Op_Prod"), nameCol("AreaName", 25), textCol("ExtDetail", 50),
              nameCol("AuditStatus", 10), dateCol("LastIntDate")},
             {"Num"},
             {{"ixPimaMastAno", {"Ano"}}, {"ixPimaMastMemNo", {"MemNo"}}}});

    // Agents.
    b.table({"Pipagent",
             {nameCol("Ano", 4), nameCol("MemNo", 6), nameCol("AName", 50), textCol("Address", 150),
              textCol("Phone1", 25), textCol("Phone2", 25), dateCol("Op_Dt"), dateCol("Cl_Dt"),
              nameCol("SavNo", 6), nameCol("SecuAcNo", 6), doubleCol("TDSPer")},
             {"Ano"},
             {}});

    // One row per movement of a daily deposit account.
    b.table({"PipgTran",
             {identityCol("Rno"), doubleCol("Rec_No"), nameCol("M_Type", 4), nameCol("Num", 6), nameCol("Ano", 4),
              dateCol("TranDate"), timeCol("TranTime"), nameCol("TranType", 2), amountCol("Cr_Amt"),
              amountCol("Dr_Amt"), nameCol("Cr_Ac", 50), nameCol("Dr_Ac", 50), nameCol("Chq_No", 50),
              textCol("Narration", 250), nameCol("RptMod", 4), nameCol("AddUser", 50)},
             {},
             {{"ixPipgTranAccount", {"Num", "TranDate"}},
              {"ixPipgTranAgent", {"Ano", "TranDate"}},
              {"ixPipgTranDate", {"TranDate"}}}});

    // The periods whose agents' commission was transferred to the ledger, one
    // row per agent and run: a period overlapping one posted is not posted
    // again for that agent.
    b.table({"AgentCommPosted",
             {nameCol("Ano", 4), dateCol("FromDate"), dateCol("ToDate"), dateCol("TranDate"), doubleCol("Rec_No"),
              nameCol("AddUser", 50)},
             {"Ano", "FromDate"},
             {}});

    // The differences a clerk found between a daily deposit account's
    // passbook and its postings: one row per account and week, the week as
    // its text "dd/mm/yyyy - dd/mm/yyyy".
    b.table({"BookPostingDifferance",
             {nameCol("Num", 6), nameCol("Period", 30), doubleCol("CompPosting"), doubleCol("CompBalance"),
              doubleCol("BookPosting"), doubleCol("Differance")},
             {"Num", "Period"},
             {}});

    // The closed daily and monthly deposit accounts, for the lists of
    // accounts closed between two days: Amount is what the account took in.
    b.view("vwPigmiClosing",
           "SELECT p.Num, p.Ano, p.MemNo, p.Name, p.Op_Dt, p.cl_Dt AS Cl_Dt, p.DailyAmt, "
           "CAST(ROUND(CAST(COALESCE(t.Amount, 0) AS NUMERIC), 2) AS DOUBLE PRECISION) AS Amount "
           "FROM PipdaMas p LEFT JOIN (SELECT Num, SUM(Cr_Amt) AS Amount FROM PipgTran GROUP BY Num) t "
           "ON t.Num = p.Num WHERE p.cl_Dt IS NOT NULL");
    b.view("vwPigmiMClosing",
           "SELECT p.Num, p.Ano, p.MemNo, p.Name, p.Op_Dt, p.Cl_Dt, p.MonthlyAmt, "
           "CAST(ROUND(CAST(COALESCE(t.Amount, 0) AS NUMERIC), 2) AS DOUBLE PRECISION) AS Amount "
           "FROM PimaMast p LEFT JOIN (SELECT AcNo, SUM(Cr_Amt) AS Amount FROM TranMast WHERE M_Type = 'PIMA' "
           "GROUP BY AcNo) t ON t.AcNo = p.Num WHERE p.Cl_Dt IS NOT NULL");

    // What the society's stored queries may read.
    // The columns that hold an account's number.
    b.holdsAccountNo("PipdaMas", "MemNo", {}, "MEMB");
    b.holdsAccountNo("PipdaMas", "LoanNo", {}, "LOAN");
    b.holdsAccountNo("PimaMast", "Num", {}, "PIMA");
    b.holdsAccountNo("PimaMast", "MemNo", {}, "MEMB");
    b.holdsAccountNo("PimaMast", "LoanNo", {}, "LOAN");
    b.holdsAccountNo("Pipagent", "MemNo", {}, "MEMB");
    b.holdsAccountNo("Pipagent", "SavNo", {}, "SAVE");

    b.readByReports({"PipdaMas", "PimaMast", "Pipagent", "PipgTran", "AgentCommPosted", "BookPostingDifferance",
                     "vwPigmiClosing", "vwPigmiMClosing"});
}

} // namespace kovira
