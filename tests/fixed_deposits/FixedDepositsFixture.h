#pragma once
// What the tests of the fixed-deposit screens share: the member screens'
// session and helpers, the numbered messages these screens show, the heads a
// deposit is received through, and holders and receipts written directly.

#include "ledger/HeadDayTotals.h"
#include "members/MembersFixture.h"

namespace kovira::test {

class FixedDepositsTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"16", "Member not found."}, {"19", "No such head."}, {"45", "Work out the maturity amount again ?"}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
        session().PolicyIni.WriteValue("GENERAL", "OnlineReceiptPrint", "N");
        session().PolicyIni.WriteValue("FIXD", "Simple", "Fixed Deposit");
        session().PolicyIni.WriteValue("FIXD", "Monthly Pension Scheme", "Pension Deposit");
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Cash', 'CASH'), ('State Bank', 'BANK'), "
                  "('Fixed Deposit', 'LIABILITY'), ('Pension Deposit', 'LIABILITY')");
    }

    void addMember(const QString& mno, const QString& name)
    {
        db().exec("INSERT INTO MMMember (Mno, Name, MemType, Op_Dt, RAddress, RPhone1) VALUES (?, ?, 1, ?, ?, '2345')",
                  {mno, name, QDate(2020, 4, 1), name + ", Station Road"});
    }
    void addHolder(const QString& acNo, const QString& name, const QString& mno = QString())
    {
        db().exec("INSERT INTO FDMember (AcNo, MemNo, Name, Address, Phone1, Nominee, Op_Dt) VALUES (?, ?, ?, ?, "
                  "'2345', ?, ?)",
                  {acNo, mno, name, name + ", Station Road", name + " Nominee", QDate(2024, 4, 1)});
    }
    void addReceipt(const QString& fdrNo, const QString& acNo, double amount, const QDate& opened,
                    const QDate& closed = QDate(), const QString& type = QString())
    {
        db().exec("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, FD_Type, AType, Operated, Fd_Date, AsOfDate, Fd_Amt, "
                  "PMonth, PDay, Roi, Matu_Date, Matu_Amt, Mont_Amt, Cl_Dt) VALUES (?, ?, 'Simple', ?, 'Individual', "
                  "'Self', ?, ?, ?, 12, 0, 8, ?, ?, 0, ?)",
                  {fdrNo, acNo, type, opened, opened, amount, opened.addMonths(12), amount * 1.08, dateParam(closed)});
    }
    void addLedgerRow(const QString& kind, const QString& acNo, const QDate& day, double credit, double debit,
                      const QString& crAc, const QString& rptMod = "FIXD", double recNo = 1)
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, 'Cash', ?)",
                  {recNo, kind, acNo, day, credit, debit, crAc, rptMod});
        rebuildHeadDayTotals(db());
    }
    QString lastMessageText() const
    {
        return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text;
    }
};

} // namespace kovira::test
