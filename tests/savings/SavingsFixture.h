#pragma once
// What the tests of the saving account masters share: the member screens'
// session and helpers, a member with the details the masters copy, and the
// screens opened as the menu opens them.

#include "ledger/HeadDayTotals.h"
#include "members/MembersFixture.h"

namespace kovira::test {

class SavingsTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"16", "Member not found."}, {"17", "No members have been entered."},
                 {"34", "This member already has an account."}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
    }

    void addMember(const QString& mno, const QString& name, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO MMMember (Mno, Name, MemType, Op_Dt, cl_Dt, RAddress, RPhone1, RPhone2, Nominee) "
                  "VALUES (?, ?, 1, ?, ?, ?, '2345', NULL, ?)",
                  {mno, name, QDate(2020, 4, 1), dateParam(closed), name + ", Station Road", name + " Nominee"});
    }
    void addLedgerRow(const QString& kind, const QString& acNo, double credit)
    {
        db().exec("INSERT INTO TranMast (Rec_No, M_Type, AcNo, TranDate, Cr_Amt, Dr_Amt) VALUES (1, ?, ?, ?, ?, 0)",
                  {kind, acNo, QDate(2024, 5, 2), credit});
        rebuildHeadDayTotals(db());
    }
    QString lastMessageText() const
    {
        return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text;
    }
};

} // namespace kovira::test
