#include "loans/schema.h"

#include "core/NumberFormat.h"
#include "ledger/InterestPeriods.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QHash>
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
    // What was paid out of the sanction before the loan's rows in the ledger
    // (LoanPaidOut): kept by the year end as it carries the balance forward,
    // and by the import from the former files. Empty on a loan an earlier
    // version kept.
    loan.columns << doubleCol("Op_PaidOut");
    b.table(loan);

    // The days the receipts charged on a loan were kept apart before every
    // kind's interest days had one record (ledger/InterestPeriods.h): each
    // loan's periods are brought in as one period of the days they and its
    // date covered, with the interest they charged, and the table goes. The
    // days of the loan's stored interest runs are the runs' own periods
    // (brought in with the record): the receipts' days before them are one
    // period, and the interest of those after them goes to the period
    // brought in after the runs.
    if (b.catalog().hasTable(QStringLiteral("LoanIntPeriod"))) {
        Database& db = b.db();
        QHash<QString, std::pair<QDate, QDate>> runs;  // by loan, folded: the first and last day of its runs
        for (const QSqlRecord& r : db.records(QStringLiteral(
                 "SELECT AcNo, MIN(FromDate), MAX(UpToDate) FROM InterestPeriod WHERE M_Type = 'LOAN' AND "
                 "WrittenBy = ? GROUP BY AcNo"),
                 {CoverBy::Run}))
            runs.insert(engineFoldedName(r.value(0).toString().trimmed()),
                        {storedDate(r.value(1)), storedDate(r.value(2))});
        struct Loan {
            QString lno;
            QDate from, upto, last;
            double before = 0, after = 0;
        };
        QList<Loan> loans;
        for (const QSqlRecord& r : db.records(QStringLiteral(
                 "SELECT p.Lno, p.FromDate, p.UpToDate, p.Interest, l.LastIntDate FROM LoanIntPeriod p "
                 "INNER JOIN LoanMast l ON l.Lno = p.Lno WHERE p.Lno IS NOT NULL ORDER BY p.Lno, p.FromDate"))) {
            const QString lno = r.value(0).toString().trimmed();
            if (loans.isEmpty() || !sameEngineName(loans.last().lno, lno))
                loans << Loan{lno, {}, {}, storedDate(r.value(4))};
            Loan& l = loans.last();
            const QDate from = storedDate(r.value(1)), upto = storedDate(r.value(2));
            const auto run = runs.constFind(engineFoldedName(lno));
            if (run != runs.cend() && from.isValid() && from >= run->first) {
                l.after += r.value(3).toDouble();
                continue;
            }
            if (from.isValid() && (!l.from.isValid() || from < l.from))
                l.from = from;
            if (upto.isValid() && (!l.upto.isValid() || upto > l.upto))
                l.upto = upto;
            l.before += r.value(3).toDouble();
        }
        QList<QVariantList> rows;
        for (const Loan& l : loans) {
            const auto run = runs.constFind(engineFoldedName(l.lno));
            const bool ran = run != runs.cend();
            // What the receipts charged stays charged: without a period
            // brought in after the runs, the one before them carries it, and
            // without that the loan's opening interest.
            double before = l.before;
            if (ran && l.after != 0
                && db.exec(QStringLiteral("UPDATE InterestPeriod SET Interest = Interest + ? WHERE M_Type = 'LOAN' AND "
                                          "AcNo = ? AND WrittenBy = ? AND FromDate > ?"),
                           {roundPaise(l.after), l.lno, CoverBy::BroughtIn, dateParam(run->second)})
                       == 0)
                before += l.after;
            const QDate upto = ran ? run->first.addDays(-1) : std::max(l.upto, l.last);
            if (!l.from.isValid() || !upto.isValid() || upto < l.from) {
                if (before != 0)
                    db.exec(QStringLiteral("UPDATE LoanMast SET Op_Int = COALESCE(Op_Int, 0) + ? WHERE Lno = ?"),
                            {roundPaise(before), l.lno});
                continue;
            }
            rows << QVariantList{QStringLiteral("LOAN"), l.lno, dateParam(l.from), dateParam(upto),
                                 roundPaise(before), CoverBy::BroughtIn};
            if (!ran && l.last != upto)
                db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"), {dateParam(upto), l.lno});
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
    // The loan, its borrower and guarantors, the deposit it is secured on and
    // the accounts pledged to it.
    b.holdsAccountNo("LoanMast", "Lno", {}, "LOAN");
    b.holdsAccountNo("LoanMast", "Mno", {}, "MEMB");
    b.holdsAccountNo("LoanMast", "Jamin1", {}, "MEMB");
    b.holdsAccountNo("LoanMast", "Jamin2", {}, "MEMB");
    b.holdsAccountNo("LoanMast", "FrmAcNo", "FrmType");
    b.holdsAccountNo("PledgeAcs", "Lno", {}, "LOAN");
    b.holdsAccountNo("PledgeAcs", "AcNo", "M_Type");
    b.holdsAccountNo("LoanCharges", "Lno", {}, "LOAN");

    b.readByReports({"Lo_Multi", "LoanMast", "PledgeAcs", "LoanCharges", "LoanIndex", "vwLoanIndex",
                     "vwDailyLoan"});
}

} // namespace kovira
