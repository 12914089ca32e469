#include "shares/schema.h"

namespace kovira {

void ensureSharesSchema(SchemaBuilder& b)
{
    // One row per share certificate. Each series counts its own certificate
    // numbers, so a number stands once within a series; rows taken over from
    // a former system carry no series and are not held to it. RetuRno is the
    // TranMast row (Rno) of the share refund that took the certificate back,
    // so that removing the refund gives the certificate back to the member;
    // a return stamped by a member closing has none.
    b.table({"ShareReg",
             {identityCol("UniqNo"), nameCol("Mno", 6), dateCol("Sh_Date"), doubleCol("Sh_Cert_No"),
              doubleCol("Sh_F_No"), doubleCol("Sh_T_No"), doubleCol("Sh_Qty"), doubleCol("Sh_Rate"),
              doubleCol("Sh_Amt"), nameCol("Lno", 6), textCol("RegPNo", 10), intCol("Series"), dateCol("Retu_Date"),
              bigIntCol("RetuRno")},
             {},
             {{"ixShareRegMno", {"Mno"}},
              {"ixShareRegSeriesCert", {"Series", "Sh_Cert_No"}, true},
              {"ixShareRegRetuRno", {"RetuRno"}}}});

    // Every member's share balance by the ledger (the "MEMB" rows, opening
    // rows included) beside the amount of the certificates the member still
    // holds by the register; DiffAmt is the ledger's less the register's.
    // Sums are rounded to paise so that equal books compare equal.
    b.view("vwShBalDiff",
           "SELECT m.Mno AS Mno, m.Name AS Name, "
           "CAST(ROUND(CAST(COALESCE(l.ShAmt, 0) AS NUMERIC), 2) AS DOUBLE PRECISION) AS ShAmt, "
           "CAST(ROUND(CAST(COALESCE(r.RegAmt, 0) AS NUMERIC), 2) AS DOUBLE PRECISION) AS RegAmt, "
           "CAST(ROUND(CAST(COALESCE(l.ShAmt, 0) - COALESCE(r.RegAmt, 0) AS NUMERIC), 2) AS DOUBLE PRECISION) "
           "AS DiffAmt "
           "FROM MMMember m "
           "LEFT JOIN (SELECT AcNo, SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)) AS ShAmt FROM TranMast "
           "WHERE M_Type = 'MEMB' GROUP BY AcNo) l ON l.AcNo = m.Mno "
           "LEFT JOIN (SELECT Mno, SUM(COALESCE(Sh_Amt, 0)) AS RegAmt FROM ShareReg WHERE Retu_Date IS NULL "
           "GROUP BY Mno) r ON r.Mno = m.Mno");

    // The share register with the members' names, for the register report.
    b.view("ShareRegster",
           "SELECT r.Mno, m.Name, r.Sh_Date, r.Sh_Cert_No, r.Sh_F_No, r.Sh_T_No, r.Sh_Qty, r.Sh_Rate, r.Sh_Amt, "
           "r.Retu_Date FROM ShareReg r LEFT JOIN MMMember m ON m.Mno = r.Mno");

    // What the society's stored queries may read.
    // The columns that hold an account's number.
    b.holdsAccountNo("ShareReg", "Mno", {}, "MEMB");
    b.holdsAccountNo("ShareReg", "Lno", {}, "LOAN");

    b.readByReports({"ShareReg", "vwShBalDiff", "ShareRegster"});
}

} // namespace kovira
