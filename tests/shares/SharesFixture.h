#pragma once
// What the share tests share: a session on either engine with the numbered
// messages of the share screens, two members, the cash and share capital
// heads, the share transaction types, and small writers of certificates and
// share rows.

#include "members/MembersFixture.h"
#include "members/MemberRegister.h"
#include "printing/VoucherFixture.h"

namespace kovira::test {

class SharesTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"16", "This member does not exist."},
                 {"17", "There is no member yet."},
                 {"19", "There is no such ledger head."}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
        addTypedMember("000012", "Ramesh Patel", RegularMember);
        addTypedMember("000013", "Sita Shah", RegularMember);
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH')");
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('SHARE CAPITAL', 'LIABILITY')");
        db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES ('Share Deposit', 'CR', 'MEMBER')");
        db().exec("INSERT INTO CoTypMas (Name, DBCR, WhichModual) VALUES ('Share Refund', 'DB', 'MEMBER')");
        session().PolicyIni.WriteValue("GENERAL", "CASH", "CASH A/C");
        session().PolicyIni.WriteValue("GENERAL", "Member", "SHARE CAPITAL");
    }

    // A certificate of the register; returns its UniqNo.
    qint64 certificate(const QString& mno, int series, double certNo, double first, double last, double amount,
                       const QDate& returned = QDate())
    {
        return db().insert("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Cert_No, Sh_F_No, Sh_T_No, Sh_Qty, Sh_Rate, "
                           "Sh_Amt, Series, Retu_Date) VALUES (?, ?, ?, ?, ?, ?, 10, ?, ?, ?)",
                           {mno, QDate(2023, 4, 1), certNo, first, last, last - first + 1, amount,
                            series == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(series), dateParam(returned)},
                           "UniqNo");
    }
    // A share row of the ledger: a deposit (credit) or a refund (debit).
    qint64 shareRow(const QString& mno, double cr, double dr, const QDate& date = QDate(2024, 4, 10))
    {
        return post(db(), {.M_Type = "MEMB", .AcNo = mno, .TranDate = date, .TranType = cr > 0 ? "Share Deposit" : "Share Refund",
                           .Cr_Amt = cr, .Dr_Amt = dr, .RptMod = "MEMB", .Dr_Ac = "CASH A/C", .Cr_Ac = "SHARE CAPITAL"});
    }
};

} // namespace kovira::test
