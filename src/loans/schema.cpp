#include "loans/schema.h"

#include "platform/db/Database.h"

namespace kovira {

void ensureLoansSchema(SchemaBuilder& b)
{
    // Loan products; Code names the product's Policy.ini section "LOAN<Code>".
    b.table({"Lo_Multi",
             {intCol("Code"), nameCol("Name", 50), nameCol("LoanPost", 50), nameCol("LinkWith", 20),
              nameCol("AuditStatus", 10)},
             {"Code"},
             {}});

    TableDef loan{"LoanMast",
                  {},
                  {"Lno"},
                  {{"ixLoanMastMno", {"Mno"}},
                   {"ixLoanMastJamin1", {"Jamin1"}},
                   {"ixLoanMastJamin2", {"Jamin2"}},
                   {"ixLoanMastSecuredOn", {"FrmType", "FrmAcNo"}}}};
    loan.columns << nameCol("Lno", 6) << nameCol("LoanType", 50) << nameCol("Mno", 6) << nameCol("Jamin1", 6)
                 << nameCol("Jamin2", 6) << doubleCol("TMno") << doubleCol("tJamin1") << doubleCol("tJamin2")
                 << nameCol("FrmType", 4) << nameCol("FrmAcNo", 6) << dateCol("SecDate") << dateCol("InstFrom")
                 << dateCol("cl_Dt") << doubleCol("Sec_Amt") << doubleCol("LoanAmt") << doubleCol("InstAmt")
                 << doubleCol("LimitMonth") << doubleCol("Roi") << doubleCol("Op_Baldue") << doubleCol("Op_Int")
                 << doubleCol("Op_IntRecd") << doubleCol("Op_InsPaid") << dateCol("LastIntDate")
                 << textCol("Ref_Name", 50) << textCol("ExtDetail", 50) << doubleCol("OInstAmt")
                 << nameCol("DailyDepoLoanNo", 6) << textCol("LicId1", 10) << textCol("LicId2", 10)
                 << doubleCol("Age") << textCol("BankName", 50)
                 // "Y": the loan is left out of the interest runs.
                 << nameCol("IntLock", 1);
    // The guarantors' names, where a converted former system held no member
    // number for them.
    loan.columns << textCol("JName1", 50) << textCol("JName2", 50);
    b.table(loan);

    // The days a receipt charged on a loan (from the day after the loan's
    // last interest date to the date it moved it to) with their interest, by
    // the receipt's serial number (loans/LoanIntPeriods.h).
    b.table({"LoanIntPeriod",
             {doubleCol("Rec_SrNo"), nameCol("Lno", 6), dateCol("FromDate"), dateCol("UpToDate"),
              amountCol("Interest")},
             {},
             {{"ixLoanIntPeriodSerial", {"Rec_SrNo"}}, {"ixLoanIntPeriodLno", {"Lno"}}}});
    // Periods kept before they named their loan: the loan of the split
    // receipt's interest leg. Written only when there is one to name, so
    // that a start on a database already brought up to date writes nothing.
    if (!b.db()
             .scalar(QStringLiteral("SELECT 1 FROM LoanIntPeriod p WHERE p.Lno IS NULL AND EXISTS (SELECT 1 FROM "
                                    "TranMast t WHERE t.RptMod = 'LMUL' AND t.M_Type = 'LONI' AND t.Rec_SrNo = "
                                    "p.Rec_SrNo) LIMIT 1"))
             .isNull())
        b.db().exec(QStringLiteral("UPDATE LoanIntPeriod SET Lno = (SELECT MIN(t.AcNo) FROM TranMast t WHERE "
                                   "t.RptMod = 'LMUL' AND t.M_Type = 'LONI' AND t.Rec_SrNo = LoanIntPeriod.Rec_SrNo) "
                                   "WHERE Lno IS NULL"));

    // The accounts pledged to a loan, in the order of the loan's list.
    b.table({"PledgeAcs",
             {doubleCol("SrNos"), nameCol("Lno", 6), nameCol("M_Type", 4), nameCol("AcNo", 6)},
             {},
             {{"ixPledgeAcsLno", {"Lno", "SrNos"}}, {"ixPledgeAcsAccount", {"M_Type", "AcNo"}}}});

    // What the charge runs debited to a loan (an overdue notice "O", a
    // penalty "P" of a transaction type, insurance "V"), one row per loan,
    // kind and period (the notice, the month), written with the debit in one
    // transaction: a period charged once is never charged again.
    b.table({"LoanCharges",
             {nameCol("Lno", 6), nameCol("Kind", 1), nameCol("TranType", 10), nameCol("Period", 40),
              bigIntCol("Rno")},
             {"Lno", "Kind", "TranType", "Period"},
             {}});

    // Every loan with its borrower's name.
    b.view("LoanIndex",
           "SELECT l.Lno, m.Name, l.Mno, l.LoanType, l.SecDate, l.LoanAmt, l.InstAmt, l.Roi, l.LimitMonth, "
           "l.Jamin1, l.Jamin2, l.FrmType, l.FrmAcNo, l.cl_Dt "
           "FROM LoanMast l LEFT JOIN MMMember m ON m.Mno = l.Mno");

    // The open loans of members, by the member's name.
    b.view("vwLoanIndex",
           "SELECT l.Lno, l.Mno, m.Name, l.SecDate, l.LoanAmt "
           "FROM LoanMast l INNER JOIN MMMember m ON l.Mno = m.Mno "
           "WHERE l.cl_Dt IS NULL ORDER BY m.Name");

    // The loans against a daily deposit, open and closed, by the name of the
    // deposit's holder.
    b.view("vwDailyLoan",
           "SELECT l.Lno, p.Name, l.FrmAcNo, l.LoanType, l.SecDate, l.LoanAmt, l.cl_Dt "
           "FROM LoanMast l LEFT JOIN PipdaMas p ON p.Num = l.FrmAcNo "
           "WHERE l.FrmType = 'PIPG'");

    // What the society's stored queries may read.
    b.readByReports({"Lo_Multi", "LoanMast", "LoanIntPeriod", "PledgeAcs", "LoanCharges", "LoanIndex", "vwLoanIndex",
                     "vwDailyLoan"});
}

} // namespace kovira
