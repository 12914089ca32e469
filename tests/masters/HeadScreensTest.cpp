// The head-group and ledger-head screens: types, groups, renames carried
// through the books and the policy settings, removals refused while in use,
// the opening totals.

#include "MastersFixture.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "masters/frmAc_Group.h"
#include "masters/LedgerHeads.h"
#include "masters/frmBalanceSheetHead.h"
#include "support/LedgerChecks.h"

#include <QTemporaryDir>

using namespace kovira;
using namespace kovira::test;

namespace {

using HeadGroupTest = MastersTest;

TEST_P(HeadGroupTest, TypeIsShownFromTheStoredCodeAndStoredFromTheOption)
{
    db().exec("INSERT INTO Ac_Group (Name, AType) VALUES ('Banks', ' bank ')");
    auto f = open<frmAc_Group>();
    EXPECT_TRUE(checked(*f, "optBank")) << "the code is compared trimmed and in capitals";
    EXPECT_FALSE(enabled(*f, "Frame1")) << "the type cannot be chosen while browsing";

    click(*f, "cmdAdd");
    type(*f, "txtName", "Untyped");
    click(*f, "cmdUpdate");
    EXPECT_TRUE(value("SELECT AType FROM Ac_Group WHERE Name = 'Untyped'").isNull());
    for (const char* o : {"optAssets", "optLiability", "optIncome", "optExpance", "optCash", "optBank", "optSales",
                          "optPurchase"})
        EXPECT_FALSE(checked(*f, o)) << o;

    struct Case { const char* option; const char* code; };
    for (const Case c : {Case{"optExpance", "EXPENSE"}, Case{"optPurchase", "PURCHASE"}}) {
        click(*f, "cmdAdd");
        type(*f, "txtName", c.code);
        click(*f, c.option);
        click(*f, "cmdUpdate");
        EXPECT_EQ(value("SELECT AType FROM Ac_Group WHERE Name = ?", {c.code}).toString(), c.code);
    }

    // The name of a stored group stays; its type can change.
    click(*f, "cmdFirst");
    f->unlockRecord();
    EXPECT_TRUE(edit(*f, "txtName")->isReadOnly());
    click(*f, "optAssets");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT AType FROM Ac_Group WHERE Name = 'Banks'").toString(), "ASSETS");
}

TEST_P(HeadGroupTest, DuplicateOrEmptyNamesAndGroupsInUseAreRefused)
{
    db().exec("INSERT INTO Ac_Group (Name, AType) VALUES ('Deposits', 'LIABILITY')");
    db().exec("INSERT INTO Ac_Group (Name, AType) VALUES ('Unused', 'ASSETS')");
    db().exec("INSERT INTO Acc_Mast (Name, AliasName, AType) VALUES ('SAVING A/C', 'Deposits', 'LIABILITY')");
    auto f = open<frmAc_Group>();
    for (const char* name : {"Deposits", ""}) {
        click(*f, "cmdAdd");
        type(*f, "txtName", name);
        dialogs().clear();
        click(*f, "cmdUpdate");
        EXPECT_EQ(dialogs().messages.size(), 1) << name;
        EXPECT_EQ(f->state(), QtMasterForm::State::Add);
        click(*f, "cmdCancel");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 2);

    // A name pasted with a line break, or holding a tab, is refused.
    for (const char* name : {"NEW GROUP\r\n[GENERAL]", "Tab\tGroup"}) {
        click(*f, "cmdAdd");
        type(*f, "txtName", "NEW GROUP");
        edit(*f, "txtName")->setText(name);
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1) << name;
        EXPECT_TRUE(dialogs().messages[0].text.contains("control character")) << name;
        click(*f, "cmdCancel");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group"), 2);

    dialogs().clear();
    click(*f, "cmdFirst");
    click(*f, "cmdRemove");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("1 ledger head"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group WHERE Name = 'Deposits'"), 1);

    click(*f, "cmdNext");
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ac_Group WHERE Name = 'Unused'"), 0);
}

KOVIRA_INSTANTIATE_ENGINES(HeadGroupTest);

class HeadMasterTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) VALUES ('CASH A/C', 'CASH', '', 0, 0)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) "
                  "VALUES ('MEMBERS LOAN A/C', 'ASSETS', '', 0, 0)");
        db().exec("INSERT INTO Acc_Mast (Name, AType, AliasName, Op_Cr, Op_Dr) "
                  "VALUES ('SAVING A/C', 'LIABILITY', '', 0, 0)");
        for (int i = 0; i < 3; ++i)
            db().exec("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac) "
                      "VALUES ('SAVE', '000001', ?, 'C', 100, 0, 'SAVING A/C', 'CASH A/C')",
                      {QDate(2024, 5, 1 + i)});
            rebuildHeadDayTotals(db());
        db().exec("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac) "
                  "VALUES ('SAVE', '000001', '2024-05-09', 'W', 0, 40, 'CASH A/C', 'SAVING A/C')");
        rebuildHeadDayTotals(db());
        db().exec("INSERT INTO Lo_Multi (Code, Name, LoanPost) VALUES (1, 'Member loan', 'MEMBERS LOAN A/C')");
        session().PolicyIni.WriteValue("GENERAL", "Cash", "CASH A/C");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING A/C");
        session().PolicyIni.WriteValue("SAVE", "Narration", "SAVING A/C opening");
        session().PolicyIni.WriteValue("CSAV", "SavePosting", "saving a/c");
    }

    int rowsNaming(const QString& head)
    {
        return count("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = ?", {head})
               + count("SELECT COUNT(*) FROM TranMast WHERE Dr_Ac = ?", {head});
    }
    QString policy(const char* section, const char* key) { return session().PolicyIni.GetValue(section, key); }

    // Shows a head, unlocks it and types a new name.
    void renameOnScreen(frmBalanceSheetHead& f, const QString& from, const QString& to)
    {
        ASSERT_TRUE(f.findAndShow("Name", from));
        f.unlockRecord();
        type(f, "txtName", to);
        focus(f, "txtOp_Cr");
        click(f, "cmdUpdate");
    }
};

TEST_P(HeadMasterTest, RenameIsCarriedIntoTheBooksThePolicyAndTheLoanProducts)
{
    auto f = open<frmBalanceSheetHead>();
    renameOnScreen(*f, "SAVING A/C", "MEMBERS SAVING A/C");
    EXPECT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'MEMBERS SAVING A/C'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'SAVING A/C'"), 0);
    EXPECT_EQ(rowsNaming("SAVING A/C"), 0);
    EXPECT_EQ(rowsNaming("MEMBERS SAVING A/C"), 4);
    EXPECT_EQ(policy("SAVE", "SavePosting"), "MEMBERS SAVING A/C");
    EXPECT_EQ(policy("SAVE", "Narration"), "SAVING A/C opening") << "a value that merely contains the name stays";
    EXPECT_EQ(policy("CSAV", "SavePosting"), "saving a/c") << "letter case counts";
    EXPECT_EQ(policy("GENERAL", "Cash"), "CASH A/C");

    // Only the letter case changed: still a rename.
    renameOnScreen(*f, "MEMBERS LOAN A/C", "Members Loan A/C");
    EXPECT_EQ(value("SELECT LoanPost FROM Lo_Multi WHERE Code = 1").toString(), "Members Loan A/C");

    // Saving a head without changing its name touches neither the books nor the policy.
    ASSERT_TRUE(f->findAndShow("Name", "CASH A/C"));
    f->unlockRecord();
    type(*f, "txtOp_Dr", "250");
    click(*f, "cmdUpdate");
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'CASH A/C'").toDouble(), 250.0);
    EXPECT_EQ(rowsNaming("CASH A/C"), 4);
    EXPECT_EQ(policy("GENERAL", "Cash"), "CASH A/C");
}

// A rename moves no amount and no account: the heads' kept figures move to
// the new name as they stand, and nothing is summed again. Marks left on the
// kept rows show it: one summed again would lose its mark, one not moved
// would keep it under the old name.
TEST_P(HeadMasterTest, ARenameMovesTheHeadsKeptFiguresAndSumsNothingAgain)
{
    struct Mark {
        const char* table;
        const char* before;  // the row marked, before the rename
        const char* after;   // where its mark is after it
    };
    const Mark marks[] = {
        // the renamed head's day, year and line
        {"HeadDayTotal", "Head = 'SAVING A/C' AND TranDate = '2024-05-02'",
         "Head = 'MEMBERS SAVING A/C' AND TranDate = '2024-05-02'"},
        {"HeadYearTotal", "Head = 'SAVING A/C'", "Head = 'MEMBERS SAVING A/C'"},
        {"HeadLineTotal", "Head = 'SAVING A/C' AND TranDate = '2024-05-01'",
         "Head = 'MEMBERS SAVING A/C' AND TranDate = '2024-05-01' AND Particulars = 'CASH A/C'"},
        // the other head's line that names it, and its day
        {"HeadLineTotal", "Head = 'CASH A/C' AND TranDate = '2024-05-03'",
         "Head = 'CASH A/C' AND TranDate = '2024-05-03' AND Particulars = 'MEMBERS SAVING A/C'"},
        {"HeadDayTotal", "Head = 'CASH A/C' AND TranDate = '2024-05-01'",
         "Head = 'CASH A/C' AND TranDate = '2024-05-01'"},
        // the account's and its kind's figures
        {"AccountMonthTotal", "M_Type = 'SAVE' AND TranType = 'C'", "M_Type = 'SAVE' AND TranType = 'C'"},
        {"AccountYearTotal", "M_Type = 'SAVE' AND TranType = 'C'", "M_Type = 'SAVE' AND TranType = 'C'"},
        {"KindDayTotal", "M_Type = 'SAVE' AND TranDate = '2024-05-01'", "M_Type = 'SAVE' AND TranDate = '2024-05-01'"},
    };
    const auto mark = [&](const Mark& m, const char* where, double by) {
        return db().exec(QStringLiteral("UPDATE %1 SET Credits = Credits + ? WHERE %2").arg(m.table, where), {by});
    };
    for (const Mark& m : marks)
        ASSERT_EQ(mark(m, m.before, 1000), 1) << m.table << " " << m.before;

    auto f = open<frmBalanceSheetHead>();
    renameOnScreen(*f, "SAVING A/C", "MEMBERS SAVING A/C");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(rowsNaming("MEMBERS SAVING A/C"), 4);
    for (const Mark& m : marks)
        EXPECT_EQ(mark(m, m.after, -1000), 1) << m.table << " " << m.after;
    EXPECT_EQ(count("SELECT COUNT(*) FROM HeadDayTotal WHERE Head = 'SAVING A/C'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HeadLineTotal WHERE Head = 'SAVING A/C' OR Particulars = 'SAVING A/C'"), 0);
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());
}

// The same in the other cases a rename meets: only the letter case changed;
// a name that rows of the ledger name already (their figures add up); a
// row naming one head whose narration is the old name (its line stays, and
// only its day is summed again). The accounts' figures are never summed
// again (the mark on one stays); every kept table equals a recount after.
TEST_P(HeadMasterTest, ARenameKeepsEveryKeptTableInStepWhateverTheNewNameMeets)
{
    const auto row = [](const QDate& day, double amount, const QString& crAc, const QString& drAc,
                        const QString& narration) {
        TranRow r;
        r.M_Type = "JRNL";
        r.TranDate = day;
        r.TranType = "C";
        r.Cr_Amt = amount;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.Narration = narration;
        return r;
    };
    const struct {
        const char* what;
        const char* to;
        QList<TranRow> before;  // written, with their totals, before the rename
    } cases[] = {
        {"the letter case only", "Saving A/c", {row(QDate(2024, 5, 2), 7, "saving a/c", "CASH A/C", "spelt apart")}},
        {"a name the ledger names already", "members deposit",
         {row(QDate(2024, 5, 1), 11, "MEMBERS DEPOSIT", "CASH A/C", "deposit"),
          row(QDate(2024, 5, 9), 13, "CASH A/C", "Members Deposit", "paid"),
          row(QDate(2024, 5, 2), 5, "members deposit", "SAVING A/C", "between the two")}},
        {"a narration that is the old name", "MEMBERS SAVING A/C",
         {row(QDate(2024, 5, 3), 3, "CASH A/C", QString(), "Saving A/C"),
          row(QDate(2024, 5, 4), 4, QString(), "CASH A/C", "SAVING A/C")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Transaction t(db());
        for (const TranRow& r : c.before)
            insertTranRow(db(), r);
        bringHeadDayTotalsUpToDate(db());
        ASSERT_EQ(db().exec("UPDATE AccountMonthTotal SET Credits = Credits + 1000 WHERE M_Type = 'SAVE' AND TranType = 'C'"), 1);
        renameHeadReferences(db(), "SAVING A/C", c.to);
        EXPECT_EQ(rowsNaming("SAVING A/C"), c.to == QLatin1String("Saving A/c") ? 5 : 0);
        EXPECT_EQ(db().exec("UPDATE AccountMonthTotal SET Credits = Credits - 1000 WHERE M_Type = 'SAVE' AND TranType = 'C'"), 1);
        EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    }
}

TEST_P(HeadMasterTest, RenameThatFailsHalfWayChangesNothing)
{
    auto f = open<frmBalanceSheetHead>();
    refuseUpdatesOf("TranMast");
    renameOnScreen(*f, "SAVING A/C", "MEMBERS SAVING A/C");
    EXPECT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'SAVING A/C'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'MEMBERS SAVING A/C'"), 0);
    EXPECT_EQ(rowsNaming("SAVING A/C"), 4);
    EXPECT_EQ(policy("SAVE", "SavePosting"), "SAVING A/C") << "the policy key written before the failure is put back";
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(edit(*f, "txtName")->text(), "MEMBERS SAVING A/C") << "the typed name stays on screen";

    // Once the database lets it through, the same Update completes.
    allowUpdatesOf("TranMast");
    click(*f, "cmdUpdate");
    EXPECT_EQ(rowsNaming("MEMBERS SAVING A/C"), 4);
    EXPECT_EQ(policy("SAVE", "SavePosting"), "MEMBERS SAVING A/C");
}

TEST_P(HeadMasterTest, ARenameNotCommittedLeavesTheBooksAndThePolicyAsBefore)
{
    auto f = open<frmBalanceSheetHead>();
    {
        // The desk stops before the commit (killed, power cut): the rename's
        // rows and policy keys go together.
        Transaction desk(db());
        renameOnScreen(*f, "SAVING A/C", "MEMBERS SAVING A/C");
        ASSERT_TRUE(dialogs().errors.isEmpty());
        EXPECT_EQ(policy("SAVE", "SavePosting"), "MEMBERS SAVING A/C");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'SAVING A/C'"), 1);
    EXPECT_EQ(rowsNaming("SAVING A/C"), 4);
    EXPECT_EQ(policy("SAVE", "SavePosting"), "SAVING A/C");
}

TEST_P(HeadMasterTest, ARenameIsSeenAtOnceByEveryDesk)
{
    // A second desk: its own data folder and connection, the same database.
    QTemporaryDir otherFolder;
    Session otherDesk;
    otherDesk.dialogs = &dialogs();
    otherDesk.DataFolder = otherFolder.path();
    otherDesk.DbConnection = ts->openAnother();
    otherDesk.openSettings();
    EXPECT_EQ(otherDesk.PolicyIni.GetValue("SAVE", "SavePosting"), "SAVING A/C");

    auto f = open<frmBalanceSheetHead>();
    renameOnScreen(*f, "SAVING A/C", "MEMBERS SAVING A/C");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    EXPECT_EQ(otherDesk.PolicyIni.GetValue("SAVE", "SavePosting"), "MEMBERS SAVING A/C");
    EXPECT_EQ(otherDesk.db().scalar("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'MEMBERS SAVING A/C'").toInt(), 3);
}

TEST_P(HeadMasterTest, ANameWithALineBreakOrAControlCharacterIsRefused)
{
    const QString pasted = "NEW HEAD\r\n[GENERAL]\r\nYearEndPassword=x";
    auto f = open<frmBalanceSheetHead>();
    // As a new head...
    click(*f, "cmdAdd");
    type(*f, "txtName", "NEW HEAD");
    edit(*f, "txtName")->setText(pasted);  // pasted, line breaks and all
    focus(*f, "txtOp_Cr");
    click(*f, "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].text.contains("line break"));
    click(*f, "cmdCancel");
    // ...and as a rename.
    for (const QString& name : {pasted, QStringLiteral("SAVING\tA/C")}) {
        dialogs().clear();
        ASSERT_TRUE(f->findAndShow("Name", "SAVING A/C"));
        f->unlockRecord();
        type(*f, "txtName", "SAVINGS");
        edit(*f, "txtName")->setText(name);
        focus(*f, "txtOp_Cr");
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_TRUE(dialogs().messages[0].text.contains("control character"));
        click(*f, "cmdCancel");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast"), 3);
    EXPECT_EQ(rowsNaming("SAVING A/C"), 4);
    EXPECT_EQ(policy("SAVE", "SavePosting"), "SAVING A/C");
    EXPECT_FALSE(session().PolicyIni.HasKey("GENERAL", "YearEndPassword"));
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(HeadMasterTest, HeadInUseIsNotRemoved)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('UNUSED A/C', 'EXPENSE', 0, 0)");
    auto f = open<frmBalanceSheetHead>();
    // The message says in words which records name the head.
    const struct {
        const char* head;
        QStringList uses;
    } heads[] = {{"SAVING A/C", {"4 ledger entries", "the posting setting SAVE SavePosting"}},
                 {"MEMBERS LOAN A/C", {"1 loan product"}}};
    for (const auto& h : heads) {
        ASSERT_TRUE(f->findAndShow("Name", h.head));
        dialogs().clear();
        click(*f, "cmdRemove");
        ASSERT_EQ(dialogs().messages.size(), 1) << h.head;
        const QString text = dialogs().messages[0].text;
        EXPECT_TRUE(text.contains(h.head));
        for (const QString& use : h.uses)
            EXPECT_TRUE(text.contains(use)) << text.toStdString();
        EXPECT_FALSE(text.contains("rows)") || text.contains("Lo_Multi") || text.contains("TranMast"))
            << text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?", {h.head}), 1);
    }

    ASSERT_TRUE(f->findAndShow("Name", "UNUSED A/C"));
    dialogs().answers.enqueue(Answer::Yes);
    click(*f, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'UNUSED A/C'"), 0);
}

TEST_P(HeadMasterTest, AddTakesTheTypeFromTheGroupOrTheOptionsWhenThereIsNone)
{
    db().exec("INSERT INTO Ac_Group (Name, AType) VALUES ('Bank accounts', 'BANK')");
    auto f = open<frmBalanceSheetHead>();

    // The name of a stored head brings that head up: no second head of the name.
    click(*f, "cmdAdd");
    type(*f, "txtName", "CASH A/C");
    focus(*f, "txtAliasName");
    EXPECT_FALSE(f->addMode());
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(edit(*f, "txtName")->text(), "CASH A/C");

    click(*f, "cmdCancel");
    click(*f, "cmdAdd");
    type(*f, "txtName", "QTV BANK A/C");
    type(*f, "txtAliasName", "No such group");
    dialogs().clear();
    focus(*f, "txtOp_Cr");
    EXPECT_EQ(messagesNumbered(15), 1);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit(*f, "txtAliasName")) << "the focus stays in the group field";

    type(*f, "txtAliasName", "Bank accounts");
    focus(*f, "txtOp_Cr");
    EXPECT_TRUE(checked(*f, "optBank"));
    EXPECT_FALSE(enabled(*f, "Frame1")) << "a head with a group takes the group's type";
    type(*f, "txtOp_Cr", "1500.5");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'QTV BANK A/C'").toString(), "BANK");
    EXPECT_EQ(value("SELECT AliasName FROM Acc_Mast WHERE Name = 'QTV BANK A/C'").toString(), "Bank accounts");

    click(*f, "cmdAdd");
    type(*f, "txtName", "PETTY CASH");
    focus(*f, "txtAliasName");
    focus(*f, "txtOp_Cr");
    EXPECT_TRUE(enabled(*f, "Frame1")) << "with no group the type is chosen directly";
    click(*f, "optCash");
    click(*f, "cmdUpdate");
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'PETTY CASH'").toString(), "CASH");
    EXPECT_EQ(value("SELECT AliasName FROM Acc_Mast WHERE Name = 'PETTY CASH'").toString(), "");

    // A group typed and saved at once, without leaving the field, is checked all the same.
    ASSERT_TRUE(f->findAndShow("Name", "PETTY CASH"));
    f->unlockRecord();
    type(*f, "txtAliasName", "Nowhere");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_EQ(messagesNumbered(15), 1);
    EXPECT_EQ(f->state(), QtMasterForm::State::Edit);
    EXPECT_EQ(value("SELECT AliasName FROM Acc_Mast WHERE Name = 'PETTY CASH'").toString(), "");
}

// A head with no group is saved with its type, even when the group box was
// never left; an opening side below 0 is refused in words.
TEST_P(HeadMasterTest, AHeadIsNeverSavedWithNoTypeOrANegativeOpening)
{
    auto f = open<frmBalanceSheetHead>();
    click(*f, "cmdAdd");
    type(*f, "txtName", "STAFF ADVANCES");
    type(*f, "txtOp_Cr", "5");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_EQ(dialogs().said(), QStringList{"Choose the type of the head under A/c Type, or give it a group."});
    EXPECT_TRUE(enabled(*f, "Frame1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'STAFF ADVANCES'"), 0);

    click(*f, "optAssets");
    for (const char* field : {"txtOp_Cr", "txtOp_Dr"}) {
        edit(*f, "txtOp_Cr")->clear();
        edit(*f, "txtOp_Dr")->clear();
        type(*f, field, "-5");
        dialogs().clear();
        click(*f, "cmdUpdate");
        ASSERT_EQ(dialogs().said().size(), 1) << field;
        EXPECT_TRUE(dialogs().said().first().contains("\"-5\" is below 0")) << dialogs().said().first().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM Acc_Mast WHERE Name = 'STAFF ADVANCES'"), 0);
        // The clerk reads the refusal: the click it stopped is over.
        QApplication::processEvents();
    }
    edit(*f, "txtOp_Cr")->clear();
    type(*f, "txtOp_Dr", "5");
    dialogs().clear();
    click(*f, "cmdUpdate");
    EXPECT_TRUE(dialogs().said().isEmpty()) << dialogs().said().join(" | ").toStdString();
    EXPECT_EQ(value("SELECT AType FROM Acc_Mast WHERE Name = 'STAFF ADVANCES'").toString(), "ASSETS");
    EXPECT_DOUBLE_EQ(value("SELECT Op_Dr FROM Acc_Mast WHERE Name = 'STAFF ADVANCES'").toDouble(), 5);
}

TEST_P(HeadMasterTest, OpeningTotalsShowSumsAndDifference)
{
    auto f = open<frmBalanceSheetHead>();
    EXPECT_EQ(edit(*f, "txtSumCr")->text(), "");
    EXPECT_EQ(edit(*f, "txtSumDiff")->text(), "");

    struct Case { const char* head; const char* field; const char* amount; const char* cr; const char* dr;
                  const char* diff; };
    const Case cases[] = {
        {"SAVING A/C", "txtOp_Cr", "1500.5", "1500.50", "", "1500.50"},
        {"CASH A/C", "txtOp_Dr", "1200", "1500.50", "1200.00", "300.50"},
        {"MEMBERS LOAN A/C", "txtOp_Dr", "300.5", "1500.50", "1500.50", ""},
        {"MEMBERS LOAN A/C", "txtOp_Dr", "500", "1500.50", "1700.00", "-199.50"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f->findAndShow("Name", c.head));
        f->unlockRecord();
        type(*f, c.field, c.amount);
        click(*f, "cmdUpdate");
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(edit(*f, "txtSumCr")->text(), c.cr);
        EXPECT_EQ(edit(*f, "txtSumDr")->text(), c.dr);
        EXPECT_EQ(edit(*f, "txtSumDiff")->text(), c.diff);
    }
}

TEST_P(HeadMasterTest, FindShowsTheChosenHead)
{
    auto f = open<frmBalanceSheetHead>();
    dialogs().lookups.enqueue({.button = Answer::Ok, .typed = "SAV"});
    click(*f, "cmdFind");
    EXPECT_EQ(edit(*f, "txtName")->text(), "SAVING A/C");
    ASSERT_EQ(dialogs().lookupRequests.size(), 1);
    EXPECT_EQ(dialogs().lookupRequests[0].request.table, "Acc_Mast");

    click(*f, "cmdAdd");
    click(*f, "cmdFind");
    EXPECT_EQ(dialogs().lookupRequests.size(), 1) << "Find does nothing while adding";

    click(*f, "cmdCancel");
    click(*f, "cmdSetup");
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmArrangeBalanceSheet"});
}

KOVIRA_INSTANTIATE_ENGINES(HeadMasterTest);

} // namespace
