// Names, codes and keys compare as the society's books compare them: without
// regard to letter case, and with trailing blanks dropped where they are
// typed, on both engines.

#include "MastersFixture.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/ReceiptLookups.h"
#include "ledger/TranMast.h"
#include "masters/frmBalanceSheetHead.h"

using namespace kovira;
using namespace kovira::test;

namespace {

using NameComparisonTest = MastersTest;

TEST_P(NameComparisonTest, HeadScreenFindsStoredHeadsAndGroupsWhateverTheCaseAndTrailingBlanks)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES ('CASH A/C', 'CASH', '', 0, 0)");
    db().exec("INSERT INTO Ac_Group (Name, AType) VALUES ('Bank Accounts', 'BANK')");
    auto f = open<frmBalanceSheetHead>();

    // A head typed again, in another case or with blanks after it, is the
    // stored head: no second head beside it.
    for (const char* typed : {"CASH A/C ", "cash a/c", "Cash A/c  "}) {
        click(*f, "cmdAdd");
        type(*f, "txtName", typed);
        click(*f, "cmdUpdate");
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 1) << typed;
        EXPECT_EQ(value("SELECT Name FROM Acc_Mast").toString(), "CASH A/C") << typed;
        if (f->state() != QtMasterForm::State::Browse)
            click(*f, "cmdCancel");
    }

    // The group is found in any case; the new head's name loses its trailing blanks.
    click(*f, "cmdAdd");
    type(*f, "txtName", "QTV BANK A/C  ");
    type(*f, "txtAliasName", "bank accounts ");
    dialogs().clear();
    focus(*f, "txtOp_Cr");
    EXPECT_EQ(messagesNumbered(15), 0) << "\"bank accounts\" is the group \"Bank Accounts\"";
    EXPECT_TRUE(checked(*f, "optBank"));
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(15), 0);
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(value("SELECT Name FROM Acc_Mast WHERE Name = 'qtv bank a/c'").toString(), "QTV BANK A/C");
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'QTV BANK A/C'").toString(), "BANK");
}

TEST_P(NameComparisonTest, BalancesAndTheChequeBankReadHeadsWhateverTheCase)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES ('Saving', 'LIABILITY', '', 100, 0)");
    db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES ('State Bank', 'Bank', '', 0, 0)");
    auto post = [&](const QString& credit, const QString& debit, double amount, const QString& chq) {
        TranRow r;
        r.M_Type = "SAVE";
        r.AcNo = "000001";
        r.TranDate = QDate(2024, 6, 1);
        r.TranType = "D";
        r.Cr_Amt = amount;
        r.Cr_Ac = credit;
        r.Dr_Ac = debit;
        r.Chq_No = chq;
        r.RptMod = "SAVE";
        insertTranRow(db(), r);
    };
    post("SAVING", "state bank ", 50, "111");
    post("Cash", "saving", 20, "");

    // The head balance of "saving" where the head is "Saving".
    EXPECT_DOUBLE_EQ(headBalance(db(), "saving", QDate(2024, 6, 30)), 130.0);
    bool listed = false;
    for (const HeadBalance& h : headBalances(db(), QDate(2024, 6, 30))) {
        if (h.name == "Saving") {
            listed = true;
            EXPECT_DOUBLE_EQ(h.balance, 130.0);
        }
    }
    EXPECT_TRUE(listed);

    // A bank head whose type was typed "Bank" is a bank head.
    EXPECT_EQ(GetDefaultChequeBank(session()), "state bank");
}

TEST_P(NameComparisonTest, UniqueKeysRefuseTheSameNameInAnotherCase)
{
    struct Case {
        const char* table;
        const char* column;
        const char* stored;
        const char* again;
    };
    const Case cases[] = {
        {"Acc_Mast", "Name", "CASH A/C", "cash a/c"},
        {"Ac_Group", "Name", "Bank Accounts", "BANK ACCOUNTS"},
        {"UserMaster", "Name", "Admin", "admin"},
        {"SaveMast", "Sno", "S00001", "s00001"},
        {"FDMaster", "FdrNo", "F00001", "f00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {c.stored});
        EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {c.again}),
                     DbError);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(c.table, c.column), {c.again}), 1);
    }
    // Codes compare so too, and the books sort names without regard to case.
    db().exec("INSERT INTO TranMast (M_Type, AcNo, Cr_Ac, Cr_Amt) VALUES ('SAVE', 'S00001', 'b head', 1)");
    db().exec("INSERT INTO TranMast (M_Type, AcNo, Cr_Ac, Cr_Amt) VALUES ('save', 's00001', 'A HEAD', 2)");
    rebuildHeadDayTotals(db());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE M_Type = 'Save' AND AcNo = 'S00001'"), 2);
    EXPECT_EQ(value("SELECT Cr_Ac FROM TranMast ORDER BY Cr_Ac LIMIT 1").toString(), "A HEAD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac LIKE 'a h%'"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(NameComparisonTest);

} // namespace
