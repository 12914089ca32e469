#pragma once
// What the closing and renewal tests share: the heads and settings a closing
// posts with, a receipt of 10000 opened on 15/08/2023 for twelve months, the
// loan product of loans against deposits, and the legs a posting wrote.

#include "FixedDepositsFixture.h"

#include "fixed_deposits/FdClosing.h"
#include "interest/InterestPosting.h"

#include <QSqlQuery>
#include <tuple>

namespace kovira::test {

// One leg as the tests compare it: TranType, M_Type, AcNo, Dr_Amt, Cr_Amt.
using Leg = std::tuple<QString, QString, QString, double, double>;

inline std::ostream& operator<<(std::ostream& os, const Leg& l)
{
    return os << "(" << std::get<0>(l).toStdString() << ", " << std::get<1>(l).toStdString() << ", "
              << std::get<2>(l).toStdString() << ", " << std::get<3>(l) << ", " << std::get<4>(l) << ")";
}

class FdClosingTest : public FixedDepositsTest {
protected:
    const QDate opened{2023, 8, 15};
    const QDate matured{2024, 8, 15};

    void SetUp() override
    {
        FixedDepositsTest::SetUp();
        // The receipts close on their maturity: the books have reached it.
        session().WorkingDate = matured;
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('FD Interest', 'EXPENSES'), ('FD Provision', "
                  "'LIABILITY'), ('Loan Against FD', 'ASSETS'), ('Loan Interest', 'INCOME'), ('Saving Deposits', "
                  "'LIABILITY'), ('Reinvest Deposit', 'LIABILITY')");
        session().PolicyIni.WriteValue("FIXD", "Inte_Posting", "FD Interest");
        session().PolicyIni.WriteValue("FIXD", "ProvisionAc", "FD Provision");
        session().PolicyIni.WriteValue("FIXD", "Re-Invest - 3", "Reinvest Deposit");
        session().PolicyIni.WriteValue("LOAN1", "LoanPosting", "Loan Against FD");
        session().PolicyIni.WriteValue("LOAN1", "Inte_Posting", "Loan Interest");
        session().PolicyIni.WriteValue("LOAN1", "Int_Type", "D");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving Deposits");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'FD Loan', 'Loan Against FD')");
        addHolder("000001", "Asha Patel");
        addReceipt("000001", "000001", 10000, opened);
        db().exec("UPDATE FDMaster SET Matu_Date = ?, AType = 'Co-Op.Soc.Ltd.', Operated = 'Jointly'", {matured});
    }

    void addLoan(const QString& lno, double balance, const QDate& lastInt = QDate(2024, 7, 31))
    {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, FrmType, FrmAcNo, SecDate, LoanAmt, Roi, LastIntDate) "
                  "VALUES (?, '000001', 'FD Loan', 'FIXD', '000001', ?, ?, 12, ?)",
                  {lno, QDate(2024, 1, 10), balance, lastInt});
        if (balance > 0)
            addLedgerRow("LOAN", lno, QDate(2024, 1, 10), 0, balance, "Loan Against FD", "LOAN");
    }

    // A closing on the maturity date as the screen would hand it over.
    FdClosingEntry entry(double provision, double interest)
    {
        FdClosingEntry e;
        e.fdrNo = "000001";
        e.closingDate = e.figuresDate = e.interestDate = matured;
        e.amount = 10000;
        e.presentBalance = 10000;
        e.interest = interest;
        e.provision = provision;
        e.provisionAc = "FD Provision";
        e.cashBank = "Cash";
        return e;
    }

    // The new receipt a renewal on the maturity date makes of 10000 for twelve
    // months at 7 %, its number the one proposed.
    FdNewReceipt renewedAs(const QString& scheme, const QString& fdrNo = QString())
    {
        FdNewReceipt n;
        n.fdrNo = fdrNo;
        n.proposed = true;
        n.scheme = scheme;
        n.fdDate = n.asOfDate = matured;
        n.matuDate = QDate(2025, 8, 15);
        n.amount = 10000;
        n.pMonth = 12;
        n.roi = 7;
        return n;
    }

    // The receipt made a "Re-Invest - 3" one: 199 of its runs posted to the
    // provision head on 31/03/2024, 305 stored on 30/06/2024 and not posted.
    // Returns the posting of the stored run onto the receipt, made ready.
    InterestPosting storedAndProvidedRuns()
    {
        db().exec("UPDATE FDMaster SET Scheme = 'Re-Invest - 3'");
        addLedgerRow("FIXD", "000001", opened, 10000, 0, "Reinvest Deposit");
        const QDate posted(2024, 3, 31), stored(2024, 6, 30);
        for (const auto& [intDate, amount] : {std::pair{posted, 199.0}, std::pair{stored, 305.0}})
            db().exec("INSERT INTO All_Inte (AcNo, Int_Type, Int_Date, Int_Amt_Cr, Int_Amt_Dr, Int_InterestAc, "
                      "Int_OtherAc) VALUES ('000001', 'FIXD', ?, ?, 0, 'FD Interest', 'FD Provision')",
                      {intDate, amount});
        const auto ready = [&](const QDate& intDate, const QString& destination) {
            const QList<InterestListRow> rows = UnpostedInterest(session(), "FIXD", {}, intDate);
            InterestPosting p{"FIXD", intDate, "Interest", "Cash", "FD Provision", {}};
            for (const InterestListRow& r : rows)
                p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, {}, {}, destination};
            return p;
        };
        PostInterest(session(), ready(posted, "OTHER"));
        return ready(stored, "SAME");
    }

    QList<Leg> legs()
    {
        QList<Leg> out;
        QSqlQuery q = db().query("SELECT TranType, M_Type, AcNo, Dr_Amt, Cr_Amt FROM TranMast WHERE RptMod = 'FCLO' "
                                 "ORDER BY Rno");
        while (q.next())
            out << Leg{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                       q.value(4).toDouble()};
        return out;
    }
    int fcloRows() { return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'FCLO'"); }
    QDate closedOn(const QString& fdrNo)
    {
        return storedDate(value("SELECT Cl_Dt FROM FDMaster WHERE FdrNo = ?", {fdrNo}));
    }
};

} // namespace kovira::test
