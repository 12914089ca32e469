#include "shell/MenuDetail.h"
#include "core/MenuRights.h"
#include "shell/ShellFixture.h"
#include "shell/frmMenuDisplay.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace kovira;
using namespace kovira::test;

class MenuSetup : public ShellTest {
protected:
    QVariant storedList() { return db().scalar("SELECT Name FROM MenuDetail"); }
    int rows() { return db().scalar("SELECT COUNT(*) FROM MenuDetail").toInt(); }
};

TEST_P(MenuSetup, TheTreeHoldsEveryKeyCheckedWhenNothingIsStored)
{
    frmMenuDisplay screen(session());
    auto* tree = screen.findChild<QTreeWidget*>("tvwAdmin");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(screen.windowTitle(), "Menu Show/ Hide");
    EXPECT_EQ(tree->topLevelItemCount(), 4);
    for (const QString& key : rightsTreeKeys()) {
        QTreeWidgetItem* node = screen.node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        EXPECT_EQ(node->checkState(0), Qt::Checked);
    }
    EXPECT_EQ(screen.node("104 01Member's Loan")->parent(), screen.node("104 00Loans"));
    EXPECT_EQ(screen.node("104 01Member's Loan")->text(0), "Member's Loan");
    EXPECT_TRUE(screen.uncheckedKeys().isEmpty());
}

TEST_P(MenuSetup, SaveStoresTheUncheckedKeysInOneRow)
{
    {
        frmMenuDisplay screen(session());
        // A root alone: its items stay checked.
        screen.node("100 00Master")->setCheckState(0, Qt::Unchecked);
        screen.node("201 02Agent wise Deposit")->setCheckState(0, Qt::Unchecked);
        screen.node("104 01Member's Loan")->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(screen.node("101 00Daily Deposit")->checkState(0), Qt::Checked);
        click(&screen, "cmdSave");
    }
    EXPECT_EQ(rows(), 1);
    // The order the keys were added to the tree in.
    EXPECT_EQ(storedList().toString(), "100 00Master,104 01Member's Loan,201 02Agent wise Deposit,");

    frmMenuDisplay again(session());
    EXPECT_EQ(again.node("104 01Member's Loan")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(again.node("104 00Loans")->checkState(0), Qt::Checked);
    for (const QString& key : {"100 00Master", "104 01Member's Loan", "201 02Agent wise Deposit"})
        again.node(key)->setCheckState(0, Qt::Checked);
    again.cmdSave_Click();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(storedList(), QVariant(QString("")));
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_P(MenuSetup, EveryKeyUncheckedMakesTheLongestList)
{
    frmMenuDisplay screen(session());
    for (const QString& key : rightsTreeKeys())
        screen.node(key)->setCheckState(0, Qt::Unchecked);
    screen.cmdSave_Click();
    EXPECT_EQ(storedList().toString(), fullRightsList());
    EXPECT_EQ(storedList().toString().size(), 1566);
}

TEST_P(MenuSetup, AStoredKeyThatTheTreeDoesNotHaveIsDroppedAtTheNextSave)
{
    db().exec("INSERT INTO MenuDetail (Name) VALUES (?)", {QString("999 00Gone,102 00Monthly Deposit,,tail")});
    frmMenuDisplay screen(session());
    EXPECT_EQ(screen.uncheckedKeys(), QStringList{"102 00Monthly Deposit"});
    screen.cmdSave_Click();
    EXPECT_EQ(storedList().toString(), "102 00Monthly Deposit,");
}

TEST_P(MenuSetup, AFailedSaveKeepsThePreviousList)
{
    saveHiddenMenuList(db(), {"106 00Saving"});
    if (GetParam() == Engine::SQLite)
        db().exec("CREATE TRIGGER RefuseMenuDetail BEFORE INSERT ON MenuDetail BEGIN "
                  "SELECT RAISE(ABORT, 'refused'); END");
    else
        db().exec("ALTER TABLE MenuDetail ADD CONSTRAINT RefuseMenuDetail CHECK (Name <> '107 00Fix Deposit,')");
    frmMenuDisplay screen(session());
    screen.node("106 00Saving")->setCheckState(0, Qt::Checked);
    screen.node("107 00Fix Deposit")->setCheckState(0, Qt::Unchecked);
    screen.cmdSave_Click();
    ASSERT_EQ(dialogs().errors.size(), 1);
    EXPECT_EQ(dialogs().errors[0].procedure, "cmdSave_Click");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(storedList().toString(), "106 00Saving,");
}

KOVIRA_INSTANTIATE_ENGINES(MenuSetup);
