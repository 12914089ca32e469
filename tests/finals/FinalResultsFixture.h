#pragma once
// The society the final results tests share: a small chart of heads in alias
// groups, openings that agree, and a year of ledger rows (2010-2011) with an
// account's opening row and a row of the next year, whose books balance to
// the paisa. Net profit of the year: 3500.25 income less 2500.10 expense.

#include "support/TestSession.h"

#include "ledger/TranMast.h"
#include "platform/db/Database.h"

#include <QDate>

namespace kovira::test {

class FinalResultsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        session().setFinancialYear(2010);
        session().WorkingDate = QDate(2011, 3, 31);
        struct Head {
            const char* name;
            const char* type;
            const char* alias;
            int srNo;
            double opCr;
            double opDr;
        };
        // SrNo puts Commission between the two expense heads: its group
        // (Income) still stands together, where its first head stands.
        const Head heads[] = {
            {"Cash", "CASH", "", 1, 0, 10000},
            {"Share Capital", "LIABILITY", "Capital", 2, 10000, 0},
            {"Saving Deposits", "LIABILITY", "Deposits", 3, 0, 0},
            {"Loans", "ASSETS", "Advances", 4, 0, 0},
            {"Bank of Baroda", "BANK", "Bank Accounts", 5, 0, 0},
            {"Interest Received", "INCOME", "Income", 6, 0, 0},
            {"Salary", "EXPENSE", "Expenses", 7, 0, 0},
            {"Commission", "INCOME", "Income", 8, 0, 0},
            {"Rent", "EXPENSE", "Expenses", 9, 0, 0},
        };
        for (const Head& h : heads)
            db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, SrNo, Op_Cr, Op_Dr, GujName) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {h.name, h.type, h.alias, h.srNo, h.opCr, h.opDr, QString::fromLatin1(h.name).toUpper()});
        post(QDate(2010, 4, 10), "Share Capital", "Cash", 5000, 0);
        post(QDate(2010, 5, 1), "Saving Deposits", "Cash", 20000, 0);
        post(QDate(2010, 6, 1), "Loans", "Cash", 0, 15000);
        post(QDate(2010, 9, 30), "Interest Received", "Cash", 3000.25, 0);
        post(QDate(2010, 10, 1), "Commission", "Cash", 500, 0);
        post(QDate(2010, 12, 31), "Salary", "Cash", 0, 1800.10);
        post(QDate(2011, 1, 31), "Rent", "Cash", 0, 700);
        post(QDate(2011, 2, 1), "Bank of Baroda", "Cash", 0, 4000);
        // An account's opening row moves no head; a row of the next year
        // stays out of this year.
        post(QDate(2010, 4, 1), "Saving Deposits", "Cash", 999, 0, "**");
        post(QDate(2011, 4, 5), "Interest Received", "Cash", 77, 0);
    }

    qint64 post(const QDate& date, const QString& crAc, const QString& drAc, double cr, double dr,
                const QString& type = QString())
    {
        TranRow r;
        r.M_Type = QStringLiteral("JRNL");
        r.RptMod = QStringLiteral("JRNL");
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        return insertTranRowNumbered(db(), r);
    }

    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }
    ScriptedDialogs& dialogs() { return ts->dialogs; }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }

    const QDate yearStart{2010, 4, 1};
    const QDate yearEnd{2011, 3, 31};
};

} // namespace kovira::test
