#include "interest/schema.h"

#include "books/InterestDateLock.h"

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

    // The interest of the periodic runs: one row per account and run, unposted
    // while Int_PDate is empty. Int_FromDate and Int_UpToDate are the days the
    // row's interest covers, so that no run charges a day twice. A row a
    // closing, clearing or recovery paid with its own money is settled
    // (Int_SettledBy, its writer's code, Int_SettledRef its number,
    // Int_SettledDate its day): the transfer lists and posts it no more.
    b.table({"All_Inte",
             {identityCol("TnkNo"), nameCol("AcNo", 6), dateCol("Int_Date"), doubleCol("Int_Rate"),
              amountCol("Int_Amt_Cr"), amountCol("Int_Amt_Dr"), nameCol("Int_OtherAc", 50),
              nameCol("Int_InterestAc", 50), textCol("Int_Detail", 250), nameCol("Int_Type", 4),
              nameCol("Int_TrAcNo", 10), nameCol("Int_TrType", 4), dateCol("Int_PDate"), nameCol("Int_CashBkAc", 50),
              doubleCol("Int_VouNo"), doubleCol("Int_ChqNo"), textCol("Int_PDetail", 250), nameCol("Int_Year", 9),
              dateCol("Int_FromDate"), dateCol("Int_UpToDate"), nameCol("Int_SettledBy", 4), doubleCol("Int_SettledRef"),
              dateCol("Int_SettledDate")},
             {},
             {{"ixAllInteAccount", {"Int_Type", "AcNo"}}, {"ixAllInteRun", {"Int_Type", "Int_Date"}}}});

    // What a receipt (the split loan receipt, the member receipt voucher)
    // paid of a stored row, whole or in part, by writer (Paid_By, its code)
    // and number (Paid_Ref): the row is owed the rest, and a change or
    // removal of the receipt gives back exactly its own part. A row whose
    // parts come to it is settled by the writer of its last part.
    const bool partsKept = b.catalog().hasTable(QStringLiteral("All_IntePaid"));
    b.table({"All_IntePaid",
             {bigIntCol("TnkNo"), nameCol("Paid_By", 4), doubleCol("Paid_Ref"), dateCol("Paid_Date"),
              amountCol("Paid_Amt")},
             {},
             {{"ixAllIntePaidRow", {"TnkNo"}}, {"ixAllIntePaidBy", {"Paid_By", "Paid_Ref"}}}});
    // An older database's receipts settled only the rows they paid whole:
    // each such row is their part.
    if (!partsKept)
        b.db().exec(QStringLiteral(
            "INSERT INTO All_IntePaid (TnkNo, Paid_By, Paid_Ref, Paid_Date, Paid_Amt) SELECT TnkNo, Int_SettledBy, "
            "Int_SettledRef, Int_SettledDate, ROUND(CAST(COALESCE(Int_Amt_Dr, 0) - COALESCE(Int_Amt_Cr, 0) AS NUMERIC), 2) "
            "FROM All_Inte WHERE Int_Type = 'LOAN' AND Int_SettledBy IN ('LMUL', 'RCPT')"));

    // The masters whose last interest dates every run moves, all their open
    // accounts at once: on PostgreSQL their pages keep room for the new
    // versions, which then touch none of the masters' case-blind indexes.
    for (const char* code : {"SAVE", "CSAV", "OMSV", "DSAV", "PIMA", "PIPG", "FIXD", "LOAN"})
        if (const InterestMaster* m = InterestMasterOf(QString::fromLatin1(code)))
            b.keepRoomForUpdates(m->table, 70);

    // The dividend rows with their members, for the dividend reports: OID1 is
    // the member's office, by which the reports select an office's rows.
    b.view("vwDividand",
           "SELECT d.Mno, d.Div_Year, d.Div_Date, d.Div_Rate, d.Sh_Amt, d.Sh_Prod, d.Div_Amt, d.Div_Ac, d.Div_Type, "
           "d.Div_OnDate, d.PDate, d.VouNo, d.CashbkAc, d.ChqNo, d.Narration, m.Name, m.RAddress, m.ExtDetail, "
           "m.OID1 "
           "FROM Dividand d INNER JOIN MMMember m ON m.Mno = d.Mno");

    // What the society's stored queries may read.
    // A run's row names its account, and the account its interest goes to.
    b.holdsAccountNo("Dividand", "Mno", {}, "MEMB");
    b.holdsAccountNo("All_Inte", "AcNo", "Int_Type");
    b.holdsAccountNo("All_Inte", "Int_TrAcNo", "Int_TrType");

    b.readByReports({"Dividand", "All_Inte", "vwDividand"});
}

} // namespace kovira
