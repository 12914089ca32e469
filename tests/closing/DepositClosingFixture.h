#pragma once
// What the tests of the deposit closing share: the heads and settings a
// closing posts with, a daily deposit account 000045 of agent A001 and a
// monthly deposit account 000046, the product of loans against deposits, and
// helpers to add collection rows, loans and saving accounts and to read the
// legs a closing wrote.

#include "deposits/DepositsFixture.h"

#include "closing/DepositClosing.h"
#include "ledger/AccountBalance.h"

#include <QSqlQuery>
#include <tuple>

namespace kovira::test {

// One leg as the tests compare it: M_Type, AcNo, TranType, Cr_Amt, Dr_Amt.
using DepositLeg = std::tuple<QString, QString, QString, double, double>;

inline std::ostream& operator<<(std::ostream& os, const DepositLeg& l)
{
    return os << "(" << std::get<0>(l).toStdString() << ", " << std::get<1>(l).toStdString() << ", "
              << std::get<2>(l).toStdString() << ", " << std::get<3>(l) << ", " << std::get<4>(l) << ")";
}

class DepositClosingTest : public DepositsTest {
protected:
    const QDate closing{2024, 6, 10};

    void SetUp() override
    {
        DepositsTest::SetUp();
        session().LenguageIni.WriteValue("ERRENG", "8", "This account is closed.");
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"STATE BANK", "BANK"}, {"DEPOSIT INTEREST", "EXPENSES"}, {"COMMISSION", "INCOME"},
                 {"STATIONERY", "INCOME"}, {"LOAN ON DEPOSIT", "ASSETS"}, {"LOAN INTEREST", "INCOME"},
                 {"SAVING DEPOSITS", "LIABILITY"}, {"SPECIAL SAVING", "LIABILITY"}, {"DIVIDEND SAVING", "LIABILITY"}})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
        auto& p = session().PolicyIni;
        for (const char* kind : {"PIPG", "PIMA", "SAVE", "OMSV", "DSAV"}) {
            p.WriteValue(kind, "Inte_Posting", "DEPOSIT INTEREST");
            p.WriteValue(kind, "Comm_Posting", "COMMISSION");
            p.WriteValue(kind, "Stat_Posting", "STATIONERY");
        }
        p.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        p.WriteValue("OMSV", "SavePosting", "SPECIAL SAVING");
        p.WriteValue("DSAV", "SavePosting", "DIVIDEND SAVING");
        p.WriteValue("CSAV", "SavePosting", "SAVING DEPOSITS");
        p.WriteValue("LOAN1", "Inte_Posting", "LOAN INTEREST");
        p.WriteValue("LOAN1", "Int_Type", "D");
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Deposit Loan', 'LOAN ON DEPOSIT')");
        addAgent("A001", "Ramesh Agent");
        addDaily("000045", "A001", QDate(2023, 6, 1), "Asha Patel");
        addMonthly("000046", "A001", QDate(2023, 6, 1), "Mohan Shah");
    }

    // A row of the daily deposit's collection ledger.
    void collect(const QString& num, const QDate& date, double credit, double debit = 0, const QString& type = "D",
                 const QString& mType = QString(), const QString& rptMod = "PENT")
    {
        db().exec("INSERT INTO PipgTran (Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, RptMod) VALUES "
                  "(0, ?, ?, 'A001', ?, ?, ?, ?, ?)",
                  {mType.isEmpty() ? QVariant() : QVariant(mType), num, date, type, credit, debit, rptMod});
    }
    // A ledger row of an account, against the cash head.
    void ledger(const QString& kind, const QString& acNo, const QDate& date, double credit, double debit,
                const QString& head, const QString& type = "D")
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) "
                  "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'CASH A/C', ?)",
                  {kind, acNo, date, type, credit, debit, head, kind});
        rebuildHeadDayTotals(db());
    }
    // A loan of `amount` secured on a deposit, paid out on its sanction date.
    void addLoan(const QString& lno, const QString& kind, const QString& acNo, double amount,
                 const QDate& sanctioned = QDate(2024, 4, 1), const QDate& lastInt = QDate(2024, 3, 31),
                 const QVariant& roi = 12.0)
    {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, FrmType, FrmAcNo, SecDate, LoanAmt, Roi, LastIntDate) "
                  "VALUES (?, '000001', 'Deposit Loan', ?, ?, ?, ?, ?, ?)",
                  {lno, kind, acNo, sanctioned, amount, roi, lastInt});
        ledger("LOAN", lno, sanctioned, 0, amount, "LOAN ON DEPOSIT");
    }
    void addSaving(const QString& table, const QString& sno, double deposit, const QString& kind)
    {
        db().exec(QStringLiteral("INSERT INTO %1 (Sno, MemNo, Name, Op_Dt, Op_Baldue) VALUES (?, '000012', 'Saver', ?, 0)")
                      .arg(table),
                  {sno, QDate(2023, 4, 1)});
        ledger(kind, sno, QDate(2024, 4, 5), deposit, 0, session().PolicyIni.GetValue(kind, "SavePosting"));
    }

    // The entry of a closing on `closing` as the screen hands it over.
    DepositClosingEntry entry(const QString& kind, const QString& acNo, double deposit, double interest,
                              double commission, double stationery)
    {
        DepositClosingEntry e;
        e.kind = kind;
        e.acNo = acNo;
        e.agentNo = kind == "PIPG" ? "A001" : "";
        e.closingDate = e.figuresDate = closing;
        e.depositHead = kind == "PIPG"   ? "DAILY DEPOSITS"
                        : kind == "PIMA" ? "MONTHLY DEPOSITS"
                                         : session().PolicyIni.GetValue(kind, "SavePosting");
        e.cashHead = "CASH A/C";
        e.interestHead = "DEPOSIT INTEREST";
        e.commissionHead = "COMMISSION";
        e.stationeryHead = "STATIONERY";
        e.totalDeposit = deposit;
        e.interest = interest;
        e.commission = commission;
        e.stationery = stationery;
        e.scrollNo = 1;
        e.proposedScrollNo = 1;
        return e;
    }

    QList<DepositLeg> legs(const QString& rptMod = "PCLO")
    {
        QList<DepositLeg> out;
        QSqlQuery q = db().query("SELECT M_Type, AcNo, TranType, Cr_Amt, Dr_Amt FROM TranMast WHERE RptMod = ? ORDER BY "
                                 "Rno",
                                 {rptMod});
        while (q.next())
            out << DepositLeg{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toDouble(), q.value(4).toDouble()};
        return out;
    }
    QList<DepositLeg> collectionLegs()
    {
        QList<DepositLeg> out;
        QSqlQuery q = db().query("SELECT M_Type, Num, TranType, Cr_Amt, Dr_Amt FROM PipgTran WHERE RptMod = 'PCLO' "
                                 "ORDER BY Rno");
        while (q.next())
            out << DepositLeg{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toDouble(), q.value(4).toDouble()};
        return out;
    }
    double dailyBalance(const QString& num) { return ClosingBalanceOn(db(), "PIPG", num, QDate(2030, 1, 1)); }
    double balance(const QString& kind, const QString& acNo) { return accountBalance(db(), kind, acNo, QDate()); }
    QDate closedOn(const QString& table, const QString& key, const QString& no)
    {
        return storedDate(value(QStringLiteral("SELECT Cl_Dt FROM %1 WHERE %2 = ?").arg(table, key), {no}));
    }
};

} // namespace kovira::test
