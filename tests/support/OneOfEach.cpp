#include "support/OneOfEach.h"

#include "core/Session.h"
#include "support/SocietyRows.h"

namespace kovira::test {

void addOneOfEach(Session& session)
{
    Database& db = session.db();
    const QDate day = session.WorkingDate.isValid() ? session.WorkingDate : QDate(2024, 6, 15);
    addMember(db, QStringLiteral("000001"), QStringLiteral("Ramesh Patel"));
    // A receipt and a payment type of every area.
    for (const char* area : {"MEMBER", "SAVING", "COMPULSORY SAVING", "DAILY DEPOSIT", "MONTHLY DEPOSIT", "FIX DEPOSIT",
                             "LOAN"})
        for (const auto& [name, side] : {std::pair{"R", "CR"}, std::pair{"P", "DB"}})
            db.exec(QStringLiteral("INSERT INTO CoTypMas (Name, Description, DBCR, WhichModual) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(name), QStringLiteral("Receipt"), QString::fromLatin1(side),
                     QString::fromLatin1(area)});
    for (const auto& [name, type] : {std::pair{"Cash", "CASH"}, std::pair{"State Bank", "BANK"},
                                     std::pair{"Share Capital", "SHARE"}})
        db.exec(QStringLiteral("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES (?, ?, ?, 0, 0)"),
                {QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(name)});
    db.exec(QStringLiteral("INSERT INTO Pipagent (Ano, AName) VALUES ('0001', 'Suresh Agent')"));
    // A loan product of its own and one secured by each kind of deposit.
    db.exec(QStringLiteral("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member Loan', 'Loan Head')"));
    db.exec(QStringLiteral("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (2, 'Daily Deposit Loan', "
                           "'Loan Head', 'Daily Deposit')"));
    db.exec(QStringLiteral("INSERT INTO Lo_Multi (Code, Name, LoanPost, LinkWith) VALUES (3, 'FD Loan', 'Loan Head', "
                           "'Fix Deposit')"));
    db.exec(QStringLiteral("INSERT INTO FDMaster (FdrNo, AcNo, Scheme, FD_Type, Fd_Date, Fd_Amt) "
                           "VALUES ('000001', '000001', 'Regular', 'One Year', ?, 10000)"),
            {dateParam(QDate(2024, 4, 1))});
    db.exec(QStringLiteral("INSERT INTO FDTypeMast (Code, Name, ROI) VALUES (1, 'One Year', 7.5)"));
    db.exec(QStringLiteral("INSERT INTO ByCastMas (Name) VALUES ('Patel')"));
    db.exec(QStringLiteral("INSERT INTO CoRefMas (Name, Code) VALUES ('Salary', 1)"));
    db.exec(QStringLiteral("INSERT INTO SalesTypeMast (code, name, SubM_Type) VALUES (1, 'Cash Sale', 'CASH')"));
    db.exec(QStringLiteral("INSERT INTO Dividand (Mno, Div_Year, Div_Date, Div_Amt, Div_Ac) VALUES (?, ?, ?, 120, ?)"),
            {QStringLiteral("000001"), QStringLiteral("2023-2024"), dateParam(QDate(2024, 3, 31)),
             QStringLiteral("Dividend Payable")});
    db.exec(QStringLiteral("INSERT INTO All_Inte (AcNo, Int_Year, Int_Type, Int_Amt_Cr) VALUES (?, ?, 'CSAV', 80)"),
            {QStringLiteral("000001"), QStringLiteral("2023-2024")});
    db.exec(QStringLiteral("INSERT INTO MM_Vasul (AcNo, Name, MonthName, TotalAmt) VALUES (?, ?, ?, 100)"),
            {QStringLiteral("000001"), QStringLiteral("Ramesh Patel"), QStringLiteral("06-2024")});
    // A bank receipt, whose bank the receipt screens offer.
    TranRow r;
    r.M_Type = QStringLiteral("MEMB");
    r.AcNo = QStringLiteral("000001");
    r.TranDate = day;
    r.TranType = QStringLiteral("R");
    r.Cr_Amt = 100;
    r.Cr_Ac = QStringLiteral("Share Capital");
    r.Dr_Ac = QStringLiteral("State Bank");
    r.BankName = QStringLiteral("State Bank");
    r.RptMod = QStringLiteral("MEMB");
    r.Rec_No = 1;
    insertTranRow(db, r);
}

} // namespace kovira::test
