#pragma once
// What the dividend tests share: a session on either engine, the cash, share
// capital, dividend and saving heads, members with share rows and
// certificates, and small readers of the dividend rows.

#include "core/Session.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "support/ClerkHands.h"
#include "support/TestSession.h"

#include <QSqlRecord>

namespace kovira::test {

class DividendTest : public ClerkHands<EngineTest> {
protected:
    void SetUp() override
    {
        ClerkHands::SetUp();
        session().WorkingDate = QDate(2011, 6, 30);
        session().FinYear = QStringLiteral("2011-2012");
        session().FinYearStart = QDate(2011, 4, 1);
        session().FinYearEnd = QDate(2012, 3, 31);
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('CASH A/C', 'CASH')");
        for (const char* head : {"SHARE CAPITAL", "DIVIDEND PAYABLE", "SAVING DEPOSIT",
                                 "COMPULSORY SAVING", "DIVIDEND SAVING", "MEMBER LOAN", "BANK OF BARODA"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, 'LIABILITY')", {QString::fromLatin1(head)});
        session().PolicyIni.WriteValue("GENERAL", "cash", "CASH A/C");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSIT");
        session().PolicyIni.WriteValue("CSAV", "SavePosting", "COMPULSORY SAVING");
        session().PolicyIni.WriteValue("DSAV", "SavePosting", "DIVIDEND SAVING");
        session().LenguageIni.WriteValue("ERRENG", "43", "The date cannot be after the working date.");
    }

    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }

    void member(const QString& mno, const QString& name, const QDate& opened = QDate(2005, 1, 1),
                const QDate& closed = QDate(), const QString& office = QStringLiteral("001"))
    {
        db().exec("INSERT INTO MMMember (Mno, Name, OID1, Op_Dt, cl_Dt) VALUES (?, ?, ?, ?, ?)",
                  {mno, name, office, dateParam(opened), dateParam(closed)});
    }
    void shares(const QString& mno, double cr, double dr, const QDate& date)
    {
        TranRow r;
        r.M_Type = AccountKind::MEMB;
        r.AcNo = mno;
        r.Mno = mno;
        r.TranDate = date;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = QStringLiteral("SHARE CAPITAL");
        r.Dr_Ac = QStringLiteral("CASH A/C");
        r.RptMod = AccountKind::MEMB;
        insertTranRow(db(), r);
    }
    void certificate(const QString& mno, double amount, const QDate& issued, const QDate& returned = QDate())
    {
        db().exec("INSERT INTO ShareReg (Mno, Sh_Date, Sh_Amt, Retu_Date) VALUES (?, ?, ?, ?)",
                  {mno, dateParam(issued), amount, dateParam(returned)});
    }
    // A dividend row as the calculation leaves it.
    void dividend(const QString& mno, const QString& year, double amount, const QString& head = "DIVIDEND PAYABLE",
                  const QDate& paid = QDate())
    {
        db().exec("INSERT INTO Dividand (Mno, Div_Year, Div_Date, Div_Rate, Sh_Amt, Sh_Prod, Div_Amt, Div_Ac, "
                  "Div_Type, PDate) VALUES (?, ?, ?, 10, 1000, 1000, ?, ?, 'On Date''s Balance', ?)",
                  {mno, year, QDate(2011, 5, 1), amount, head, dateParam(paid)});
    }
    void openDay(const QDate& d)
    {
        db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {d});
    }
    QVariant column(const QString& mno, const QString& year, const QString& col)
    {
        return db().scalar("SELECT " + col + " FROM Dividand WHERE Mno = ? AND Div_Year = ?", {mno, year});
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
};

} // namespace kovira::test
