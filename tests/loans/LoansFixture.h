#pragma once
// What the tests of the loan screens share: the member screens' session and
// helpers, the numbered messages the loan screens show, a ledger head, loan
// products and members.

#include "members/MembersFixture.h"

namespace kovira::test {

class LoansTest : public MembersTest {
protected:
    void SetUp() override
    {
        MembersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"16", "Member not found."},
                 {"17", "No members have been entered."},
                 {"18", "No account heads have been entered."},
                 {"19", "This account head does not exist."},
                 {"20", "The two guarantors are the same member."},
                 {"21", "The guarantor is the borrower."},
                 {"30", "This reference is not in the list. Add it?"},
                 {"44", "The member has another open loan of this product. Go on?"}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
        session().WorkingDate = QDate(2024, 6, 15);
        session().PolicyIni.WriteValue("GENERAL", "OnLineAddChangeonLoan", "N");
    }

    void addHead(const QString& name, const QString& type = QStringLiteral("ASSETS"))
    {
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {name, type});
    }
    void addProduct(int code, const QString& name, const QString& loanPost = QStringLiteral("Loan Head"),
                    const QString& linkWith = QString())
    {
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (?, ?, ?, ?)",
                  {code, name, loanPost, linkWith});
    }
    void addMember(const QString& mno, const QString& name, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO MMMember (Mno, Name, MemType, Op_Dt, cl_Dt, OID1, OID2, EmpNo) "
                  "VALUES (?, ?, 1, ?, ?, 'A1', 'B2', 77)",
                  {mno, name, QDate(2020, 4, 1), dateParam(closed)});
    }
    QString lastMessageText() const
    {
        return ts->dialogs.messages.isEmpty() ? QString() : ts->dialogs.messages.last().text;
    }
};

} // namespace kovira::test
