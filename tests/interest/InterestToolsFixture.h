#pragma once
// What the tests of the interest payment and tools share: a session on either
// engine with the cash, bank and interest heads, compulsory saving accounts,
// interest rows as the runs leave them, and the helpers that drive a screen.

#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "support/ClerkHands.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

#include <QSqlRecord>

namespace kovira::test {

class InterestToolsTest : public ClerkHands<EngineTest> {
protected:
    void SetUp() override
    {
        ClerkHands::SetUp();
        session().WorkingDate = QDate(2024, 6, 29);
        session().FinYear = QStringLiteral("2024-2025");
        session().FinYearStart = QDate(2024, 4, 1);
        session().FinYearEnd = QDate(2025, 3, 31);
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH')");
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('BANK OF BARODA', 'BANK')");
        for (const char* head : {"COMPULSORY SAVING", "CSAV INTEREST 2022", "CSAV INTEREST 2023", "SAVING DEPOSIT",
                                 "SAVING INTEREST", "LOAN A/C", "LOAN INTEREST", "SERVICE CHARGE"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {QString::fromLatin1(head)});
        session().LenguageIni.WriteValue("ERRENG", "13", "Are you sure to remove this record ?");
        session().LenguageIni.WriteValue("ERRENG", "43", "The date cannot be after the working date.");
    }

    bool shown(const QString& text) const
    {
        for (const MessageRequest& m : ts->dialogs.messages)
            if (m.text.contains(text))
                return true;
        return false;
    }

    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }

    void csavAccount(const QString& csNo, const QString& name, const QDate& opened = QDate(2010, 4, 1),
                     const QDate& closed = QDate())
    {
        addMember(db(), csNo, name);
        db().exec("INSERT INTO CsavMast (CsNo, MemNo, MName, Op_Dt, Cl_Dt) VALUES (?, ?, ?, ?, ?)",
                  {csNo, csNo, name, dateParam(opened), dateParam(closed)});
    }
    // An interest row as the runs leave it.
    void interest(const QString& kind, const QString& acNo, const QDate& date, double amount,
                  const QString& year = QString(), const QString& head = QString(), const QDate& paid = QDate())
    {
        db().exec("INSERT INTO All_Inte (AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, Int_InterestAc, Int_Type, "
                  "Int_Year, Int_PDate) VALUES (?, ?, 6, ?, 0, ?, ?, ?, ?)",
                  {acNo, dateParam(date), amount, head.isEmpty() ? QVariant() : QVariant(head), kind,
                   year.isEmpty() ? QVariant() : QVariant(year), dateParam(paid)});
    }
    void openDay(const QDate& d)
    {
        db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {d});
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
};

} // namespace kovira::test
