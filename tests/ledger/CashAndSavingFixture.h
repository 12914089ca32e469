#pragma once
// The society the ledger's posting tests start from: a cash head and a
// saving head, 500 each at opening (cash on the debit side), and a row of
// the saving ledger between them.

#include "support/TestSession.h"

#include "ledger/TranMast.h"

#include <QDate>

namespace kovira::test {

class CashAndSavingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash', 'CASH', 0, 500)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Saving', 'LIABILITY', 500, 0)");
    }
    Database& db() { return ts->db(); }

    // A saving account's row: a deposit into the head credited against the
    // one debited (a withdrawal: dr).
    static TranRow row(const QDate& date, double cr, double dr, const char* crAc = "Saving", const char* drAc = "Cash")
    {
        TranRow r;
        r.M_Type = r.RptMod = QStringLiteral("SAVE");
        r.AcNo = QStringLiteral("000001");
        r.TranDate = date;
        r.TranType = QStringLiteral("D");
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = QString::fromLatin1(crAc);
        r.Dr_Ac = QString::fromLatin1(drAc);
        return r;
    }
};

} // namespace kovira::test
