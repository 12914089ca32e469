#include "recovery/schema.h"

namespace kovira {

void ensureRecoverySchema(SchemaBuilder& b)
{
    // One row per member and recovery month (MM/YYYY): what the member's
    // office is asked to deduct from the salary that month. The key keeps a
    // member to one row a month, also when two desks generate at once. A row
    // is unposted while PDate is NULL; the posting sets PDate and Rec_No.
    TableDef t{"MM_Vasul", {}, {"AcNo", "MonthName"}, {{"ixMM_VasulMonthOffice", {"MonthName", "OID1"}}}};
    t.columns << nameCol("AcNo", 6) << textCol("Name", 50) << nameCol("CsNo", 6) << doubleCol("CsAmt");
    for (int k = 1; k <= 5; ++k)
        t.columns << nameCol(QStringLiteral("Lno%1").arg(k), 6) << doubleCol(QStringLiteral("Lno%1_Amt").arg(k))
                  << doubleCol(QStringLiteral("Lno%1_Int").arg(k));
    t.columns << nameCol("Sno", 6) << doubleCol("Sno_Amt") << doubleCol("Nidhi") << doubleCol("TotalAmt")
              << dateCol("VasulDate") << nameCol("MonthName", 7) << nameCol("OID1", 3) << nameCol("OID2", 3)
              << intCol("OrderID1") << intCol("OrderID2") << intCol("VasuID") << dateCol("PDate")
              << doubleCol("Rec_No");
    // The days each loan's interest of the row covers: from the first day
    // its record had not covered when the list was made (Lno<k>_IntFrom) to
    // the list's interest-upto date (IntUpTo). A list of an older version
    // has neither.
    t.columns << dateCol("IntUpTo");
    for (int k = 1; k <= 5; ++k)
        t.columns << dateCol(QStringLiteral("Lno%1_IntFrom").arg(k));
    // What the interest of those days came to (Lno<k>_IntDays): the list
    // asks for it and for what the loan carries from the days its record
    // covered already (paid short before, or received ahead), so the
    // posting charges the days this and leaves any difference from what is
    // received carried. A list of an older version has none: its interest
    // was the days' alone.
    for (int k = 1; k <= 5; ++k)
        t.columns << doubleCol(QStringLiteral("Lno%1_IntDays").arg(k));
    b.table(t);

    // The receipts the bank register sets beside a month's list: every
    // multi-line receipt leg, named by the office of the member who paid
    // (the office that sent the cheque), else by the member.
    b.view("vwBankR",
           "SELECT t.TranDate, t.Cr_Amt, t.Dr_Ac, t.Chq_No, "
           "COALESCE(f.Name, m.Name, t.Mno) AS Name "
           "FROM TranMast t LEFT JOIN MMFirmms f ON f.OfficeID = t.Oid "
           "LEFT JOIN MMMember m ON m.Mno = t.Mno WHERE t.RptMod = 'RCPT'");

    // What the society's stored queries may read.
    // A month's list names the member, its compulsory saving, loans and saving.
    b.holdsAccountNo("MM_Vasul", "AcNo", {}, "MEMB");
    b.holdsAccountNo("MM_Vasul", "CsNo", {}, "CSAV");
    b.holdsAccountNo("MM_Vasul", "Lno1", {}, "LOAN");
    b.holdsAccountNo("MM_Vasul", "Lno2", {}, "LOAN");
    b.holdsAccountNo("MM_Vasul", "Lno3", {}, "LOAN");
    b.holdsAccountNo("MM_Vasul", "Lno4", {}, "LOAN");
    b.holdsAccountNo("MM_Vasul", "Lno5", {}, "LOAN");
    b.holdsAccountNo("MM_Vasul", "Sno", {}, "SAVE");

    b.readByReports({"MM_Vasul", "vwBankR"});
}

} // namespace kovira
