#pragma once
// What the recovery tests share: the loan screens' session with two offices,
// the heads the recovery posts to and helpers for members, compulsory saving,
// loans and recovery rows.

#include "loans/LoansFixture.h"
#include "support/SocietyRows.h"

namespace kovira::test {

class RecoveryTest : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        session().setFinancialYear(2024);
        session().WorkingDate = QDate(2024, 6, 15);
        for (const auto& [id, name, order] : {std::tuple{"001", "Water Works", 1}, {"002", "Post Office", 2}})
            db().exec("INSERT INTO MMFirmms (OfficeID, Name, OrderID) VALUES (?, ?, ?)", {id, name, order});
        for (const char* head : {"Cash", "Bank A", "CSAV Head", "SAVE Head", "Nidhi Head", "Loan One", "Loan Two",
                                 "Interest One", "Interest Two"})
            addHead(QString::fromLatin1(head));
        addProduct(1, "Salary Loan", "Loan One");
        addProduct(2, "Housing Loan", "Loan Two");
        set("CSAV", "SavePosting", "CSAV Head");
        set("SAVE", "SavePosting", "SAVE Head");
        set("GENERAL", "Nidhi", "Nidhi Head");
        set("LOAN1", "Inte_Posting", "Interest One");
        set("LOAN2", "Inte_Posting", "Interest Two");
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        session().PolicyIni.WriteValue(section, key, value);
    }
    void member(const QString& mno, const QString& oid1, const QVariant& order1 = {}, const QString& oid2 = {},
                const QVariant& order2 = {})
    {
        db().exec("INSERT INTO MMMember (Mno, Name, OID1, OID2, OrderID1, OrderID2) VALUES (?, ?, ?, ?, ?, ?)",
                  {mno, QStringLiteral("Member ") + mno, oid1, oid2, order1.isValid() ? order1 : QVariant(QMetaType(QMetaType::Int)),
                   order2.isValid() ? order2 : QVariant(QMetaType(QMetaType::Int))});
    }
    void csav(const QString& csNo, const QString& mno, double monthly, double balance = 0)
    {
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, MonthlyAmt) VALUES (?, ?, ?)", {csNo, mno, monthly});
        if (balance != 0)
            postRow(db(), "CSAV", csNo, QDate(2024, 4, 2), balance, 0);
    }
    // An open loan of a product, owing `owed` since 1 April 2024.
    void loan(const QString& lno, const QString& mno, const QString& product, double instalment, double owed,
              const QDate& lastInt = QDate(2024, 5, 31))
    {
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, InstAmt, Roi, LastIntDate) VALUES (?, ?, ?, ?, 12, ?)",
                  {lno, mno, product, instalment, dateParam(lastInt)});
        if (owed != 0)
            postRow(db(), "LOAN", lno, QDate(2024, 4, 1), 0, owed);
    }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }
};

} // namespace kovira::test
