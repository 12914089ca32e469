#pragma once
// What the tests of the shop share: a session on either engine with the
// heads a bill posts to, the posting settings, two items, three sales types
// (cash, a member's monthly deposit, and a loan, which a bill cannot be
// charged to) and two monthly deposit accounts, one of them closed.

#include "books/LedgerVouchersFixture.h"
#include "stock/frmStock.h"
#include "support/ClerkHands.h"

#include <QComboBox>

namespace kovira::test {

class StockTest : public ClerkHands<LedgerVouchersTest> {
protected:
    void SetUp() override
    {
        ClerkHands<LedgerVouchersTest>::SetUp();
        session().LenguageIni.WriteValue("ERRENG", "2", "This name already exists.");
        for (const char* head : {"Sales", "Purchase", "Monthly Deposit", "Saving Deposit"})
            db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES (?, ?)", {QString(head), QStringLiteral("INCOME")});
        session().PolicyIni.WriteValue("GENERAL", "MainAc", "Sales");
        session().PolicyIni.WriteValue("GENERAL", "cash", "Cash");
        session().PolicyIni.WriteValue("PIMA", "MonthlyPosting", "Monthly Deposit");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "Saving Deposit");
        addItem("Sugar", 12.5, 11, 100);
        addItem("Rice", 40, 35, 20);
        db().exec("INSERT INTO TranType (M_Type, Code, Name) VALUES ('PIMA', 1, 'Monthly'), ('LOAN', 1, 'Loan')");
        db().exec("INSERT INTO SalesTypeMast (code, name, SubM_Type) VALUES (1, 'Cash', ''), "
                  "(2, 'Monthly Deposit', 'PIMA1'), (3, 'Loan', 'LOAN1')");
        db().exec("INSERT INTO PimaMast (Num, Name) VALUES ('000001', 'Ravi Patel')");
        db().exec("INSERT INTO PimaMast (Num, Name, Cl_Dt) VALUES ('000002', 'Mina Shah', ?)",
                  {dateParam(QDate(2024, 1, 5))});
    }

    void addItem(const QString& name, double salRate, double purRate, double opening)
    {
        db().exec("INSERT INTO ItemMast (IName, UOM, Op_St, Sal_Rate, Pur_Rate) VALUES (?, 'KG', ?, ?, ?)",
                  {name, opening, salRate, purRate});
    }

    std::unique_ptr<frmStock> openBills(const QString& kind) { return open<frmStock>(nullptr, kind); }

    // Types a line into a grid row as the clerk does: item, then the other
    // cells given (column, text).
    static void typeLine(frmStock& s, int row, const QString& item, const QList<QPair<int, QString>>& cells = {})
    {
        setCell(s.grid(), row, 1, item);
        for (const auto& [column, text] : cells)
            setCell(s.grid(), row, column, text);
    }

    // A new bill of the type with its lines (item and quantity), saved.
    void addBill(frmStock& s, const QList<QPair<QString, QString>>& lines, const QString& salesType = "Cash",
                 const QString& account = QString())
    {
        click(s, "cmdAdd");
        choose(s, "cboCashDebit", salesType);
        if (!account.isEmpty())
            type(s, "txtTrAcNo", account);
        for (int r = 0; r < lines.size(); ++r)
            typeLine(s, r, lines[r].first, {{3, lines[r].second}});
        click(s, "cmdUpdate");
    }

    int billRows(const QString& kind, qint64 refNo, const char* table)
    {
        const QString t = QString::fromLatin1(table);
        if (t == QLatin1String("TranMast"))
            return count("SELECT COUNT(*) FROM TranMast WHERE RptMod = ? AND SalAcNo = ?", {kind, QString::number(refNo)});
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SPType = ? AND RefNo = ?").arg(t), {kind, refNo});
    }

    // The sums of the ledger rows' sides, which every bill keeps equal:
    // each head's credits and debits over the rows of the bills.
    double headNet(const QString& head)
    {
        return value("SELECT COALESCE(SUM(CASE WHEN Cr_Ac = ? THEN Cr_Amt - Dr_Amt ELSE 0 END), 0) - "
                     "COALESCE(SUM(CASE WHEN Dr_Ac = ? THEN Cr_Amt - Dr_Amt ELSE 0 END), 0) FROM TranMast",
                     {head, head})
            .toDouble();
    }
};

} // namespace kovira::test
