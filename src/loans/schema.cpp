#include "loans/schema.h"

#include "core/NumberFormat.h"
#include "ledger/InterestPeriods.h"
#include "platform/db/Database.h"
#include "platform/db/StoredDate.h"

#include <QSqlRecord>

#include <algorithm>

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

    // The days the receipts charged on a loan were kept apart before every
    // kind's interest days had one record (ledger/InterestPeriods.h): each
    // loan's periods are brought in as one period of the days they and its
    // date covered, with the interest they charged, and the table goes.
    if (b.catalog().hasTable(QStringLiteral("LoanIntPeriod"))) {
        Database& db = b.db();
        const QList<QSqlRecord> loans = db.records(QStringLiteral(
            "SELECT p.Lno, MIN(p.FromDate), MAX(p.UpToDate), SUM(p.Interest), l.LastIntDate FROM LoanIntPeriod p "
            "INNER JOIN LoanMast l ON l.Lno = p.Lno WHERE p.Lno IS NOT NULL GROUP BY p.Lno, l.LastIntDate"));
        QList<QVariantList> rows;
        for (const QSqlRecord& r : loans) {
            const QDate from = storedDate(r.value(1));
            const QDate last = storedDate(r.value(4));
            const QDate upto = std::max(storedDate(r.value(2)), last);
            if (!from.isValid() || !upto.isValid() || upto < from)
                continue;
            rows << QVariantList{QStringLiteral("LOAN"), r.value(0).toString().trimmed(), dateParam(from),
                                 dateParam(upto), roundPaise(r.value(3).toDouble()), CoverBy::BroughtIn};
            if (last != upto)
                db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"),
                        {dateParam(upto), r.value(0).toString().trimmed()});
        }
        db.insertRows(QStringLiteral("InterestPeriod"),
                      {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("FromDate"),
                       QStringLiteral("UpToDate"), QStringLiteral("Interest"), QStringLiteral("WrittenBy")},
                      rows);
        db.exec(QStringLiteral("DROP TABLE LoanIntPeriod"));
    }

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
    b.readByReports({"Lo_Multi", "LoanMast", "PledgeAcs", "LoanCharges", "LoanIndex", "vwLoanIndex",
                     "vwDailyLoan"});
}

} // namespace kovira
