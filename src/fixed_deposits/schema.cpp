#include "fixed_deposits/schema.h"

namespace kovira {

void ensureFixedDepositsSchema(SchemaBuilder& b)
{
    // Deposit holders: the first holder and up to four joint holders.
    TableDef holder{"FDMember", {nameCol("AcNo", 6), nameCol("MemNo", 6), nameCol("Name", 50)}, {"AcNo"},
                    {{"ixFDMemberMemNo", {"MemNo"}}, {"ixFDMemberName", {"Name"}}}};
    for (int i = 1; i <= 4; ++i)
        holder.columns << nameCol(QStringLiteral("MemNo%1").arg(i), 6);
    for (int i = 1; i <= 4; ++i)
        holder.columns << nameCol(QStringLiteral("Name%1").arg(i), 50);
    holder.columns << textCol("Address", 150) << textCol("Phone1", 25) << textCol("Phone2", 25)
                   << textCol("Nominee", 50) << dateCol("Op_Dt");
    b.table(holder);

    // Deposit receipts.
    b.table({"FDMaster",
             {nameCol("FdrNo", 6), nameCol("AcNo", 6), nameCol("Scheme", 30), nameCol("FD_Type", 50),
              nameCol("AType", 20), nameCol("Operated", 20), dateCol("Fd_Date"), dateCol("AsOfDate"),
              dateCol("Cl_Dt"), doubleCol("Fd_Amt"), doubleCol("PMonth"), doubleCol("PDay"), doubleCol("Roi"),
              dateCol("Matu_Date"), doubleCol("Matu_Amt"), doubleCol("Mont_Amt"), doubleCol("Op_Baldue"),
              doubleCol("PastIntProv"), doubleCol("PastIntPaid"), nameCol("CashbkAc", 50), textCol("ExtDetail", 50),
              nameCol("TransferTo", 4), nameCol("TrAcNo", 10), dateCol("LastIntDate"), nameCol("RenewTo", 6),
              nameCol("RenewFrom", 6), textCol("Narration", 250)},
             {"FdrNo"},
             {{"ixFDMasterAcNo", {"AcNo"}}}});

    // Deposit types: a type's name is what a receipt carries (FDMaster.FD_Type),
    // so one name names one type; Code orders the list.
    b.table({"FDTypeMast", {doubleCol("Code"), nameCol("Name", 50), doubleCol("ROI")}, {"Name"}, {}});

    // One row per receipt, with its holder's name.
    b.view("vwFDList",
           "SELECT f.FdrNo, f.AcNo, h.Name, h.MemNo, f.Scheme, f.FD_Type, f.Fd_Date, f.Fd_Amt, f.Roi, "
           "f.Matu_Date, f.Matu_Amt, f.Cl_Dt "
           "FROM FDMaster f LEFT JOIN FDMember h ON h.AcNo = f.AcNo");

    // The open receipts with their holder's name, for the counter's lookup.
    b.view("vwFDBalance",
           "SELECT f.FdrNo, h.Name, f.AcNo, f.Fd_Date, f.Fd_Amt, f.Matu_Date "
           "FROM FDMaster f LEFT JOIN FDMember h ON h.AcNo = f.AcNo WHERE f.Cl_Dt IS NULL");

    // The receipts with their holders for the list of deposits opened between
    // two days: a new deposit's amount under New, a renewal's under Renew.
    b.view("FDListBetweenDate",
           "SELECT f.AcNo AS acno, f.FdrNo AS fdrno, f.Scheme AS scheme, h.Name AS name, f.Fd_Date AS fd_date, "
           "f.Matu_Date AS matu_date, CAST(CAST(COALESCE(f.PMonth, 0) AS INTEGER) AS VARCHAR(10)) || '/' || "
           "CAST(CAST(COALESCE(f.PDay, 0) AS INTEGER) AS VARCHAR(10)) AS Period, f.Roi AS roi, "
           "CASE WHEN COALESCE(f.RenewFrom, '') = '' THEN f.Fd_Amt END AS New, "
           "CASE WHEN COALESCE(f.RenewFrom, '') <> '' THEN f.Fd_Amt END AS Renew, "
           "f.RenewFrom AS renewfrom, f.RenewTo AS renewto "
           "FROM FDMaster f INNER JOIN FDMember h ON h.AcNo = f.AcNo");

    // What the society's stored queries may read.
    // The holders, and the account a receipt's interest goes to.
    b.holdsAccountNo("FDMember", "MemNo", {}, "MEMB");
    b.holdsAccountNo("FDMember", "MemNo1", {}, "MEMB");
    b.holdsAccountNo("FDMember", "MemNo2", {}, "MEMB");
    b.holdsAccountNo("FDMember", "MemNo3", {}, "MEMB");
    b.holdsAccountNo("FDMember", "MemNo4", {}, "MEMB");
    b.holdsAccountNo("FDMaster", "TrAcNo", "TransferTo");

    b.readByReports({"FDMember", "FDMaster", "FDTypeMast", "vwFDList", "vwFDBalance", "FDListBetweenDate"});
}

} // namespace kovira
