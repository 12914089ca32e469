#include "admin/frmUserManagement.h"
#include "core/MenuRights.h"
#include "shell/ShellFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

using namespace kovira;
using namespace kovira::test;

class UserManagement : public ShellTest {
protected:
    std::unique_ptr<frmUserManagement> open()
    {
        auto screen = std::make_unique<frmUserManagement>(session());
        screen->show();
        return screen;
    }
    bool enabled(QWidget* screen, const char* button) { return child<QPushButton>(screen, button)->isEnabled(); }
};

TEST_P(UserManagement, ANewUserIsStoredWithAHashAndTheTickedRights)
{
    addUser("Boss", "pw", fullRightsList(), true);
    auto screen = open();
    click(screen.get(), "cmdAdd");
    EXPECT_TRUE(screen->tickedKeys().isEmpty());  // a new user starts with no right until one is ticked
    type(screen.get(), "txtName", "Clerk");
    type(screen.get(), "txtCity", "Anand");
    type(screen.get(), "txtPassword", "secret");
    type(screen.get(), "txtConfirm", "secret");
    for (const char* flag : {"chkAdd", "chkView", "chkRemove"})
        click(screen.get(), flag);
    for (const QString& key : rightsTreeKeys())
        screen->setKeyTicked(key, key == QLatin1String("211 00Cash Book") || key == QLatin1String("101 00Daily Deposit"));
    click(screen.get(), "cmdUpdate");

    EXPECT_TRUE(dialogs().messages.isEmpty());
    const auto clerk = findUser(db(), "Clerk");
    ASSERT_TRUE(clerk);
    EXPECT_EQ(clerk->City, QStringLiteral("Anand"));
    EXPECT_EQ(clerk->rights, QStringLiteral("ARV"));
    EXPECT_EQ(clerk->Modules, QStringLiteral("101 00Daily Deposit,211 00Cash Book,"));
    EXPECT_FALSE(clerk->IsAdmin);
    EXPECT_NE(clerk->Password, QStringLiteral("secret"));
    EXPECT_TRUE(verifyPassword("secret", clerk->Password));
    // Update shows the last user; the password boxes stay empty.
    EXPECT_EQ(screen->currentName(), QStringLiteral("Clerk"));
    EXPECT_TRUE(child<QLineEdit>(screen.get(), "txtPassword")->text().isEmpty());
    EXPECT_FALSE(enabled(screen.get(), "cmdUpdate"));
    EXPECT_TRUE(enabled(screen.get(), "cmdAdd"));
}

TEST_P(UserManagement, APasswordThatIsNotConfirmedOrEmptySavesNothing)
{
    auto screen = open();
    // Only the confirmation that differs carries the error icon; a refusal warns.
    struct Case { const char* password; const char* confirm; const char* message; MessageIcon icon; };
    const Case cases[] = {{"secret", "secreT", "Please Re-Confirm password", MessageIcon::Critical},
                          {"", "", "The password cannot be empty.", MessageIcon::Warning}};
    for (const Case& c : cases) {
        dialogs().clear();
        click(screen.get(), "cmdAdd");
        type(screen.get(), "txtName", "Clerk");
        type(screen.get(), "txtPassword", c.password);
        type(screen.get(), "txtConfirm", c.confirm);
        click(screen.get(), "cmdUpdate");
        ASSERT_EQ(dialogs().messages.size(), 1);
        EXPECT_EQ(dialogs().messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs().messages[0].icon, c.icon) << c.message;
        EXPECT_FALSE(hasUsers(db()));
        EXPECT_TRUE(screen->addMode());
        EXPECT_TRUE(enabled(screen.get(), "cmdUpdate"));
        EXPECT_TRUE(enabled(screen.get(), "cmdCancel"));
        click(screen.get(), "cmdCancel");
    }
    // A name that another user has is refused as well.
    addUser("Clerk", "pw");
    dialogs().clear();
    click(screen.get(), "cmdAdd");
    type(screen.get(), "txtName", "Clerk");
    type(screen.get(), "txtPassword", "x");
    type(screen.get(), "txtConfirm", "x");
    click(screen.get(), "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].icon, MessageIcon::Warning) << "a refusal is no error";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM UserMaster").toInt(), 1);
}

TEST_P(UserManagement, AStoredUserIsShownWithoutPasswordAndKeepsIt)
{
    addUser("Clerk", "pw", QString());
    db().exec("UPDATE UserMaster SET rights = 'vra' WHERE Name = 'Clerk'");
    auto screen = open();
    EXPECT_EQ(screen->currentName(), QStringLiteral("Clerk"));
    EXPECT_TRUE(child<QCheckBox>(screen.get(), "chkAdd")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(screen.get(), "chkView")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(screen.get(), "chkRemove")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(screen.get(), "chkUpdate")->isChecked());
    // No rights stored: no node ticked (what the login grants).
    EXPECT_TRUE(screen->tickedKeys().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(screen.get(), "txtName")->isReadOnly());

    // Ticking a right is an edit that can be saved; the password stays.
    EXPECT_FALSE(enabled(screen.get(), "cmdUpdate"));
    screen->setKeyTicked("206 00Saving", true);
    EXPECT_TRUE(enabled(screen.get(), "cmdUpdate"));
    click(screen.get(), "cmdUpdate");
    const auto clerk = findUser(db(), "Clerk");
    EXPECT_EQ(clerk->Modules, QStringLiteral("206 00Saving,"));
    EXPECT_EQ(clerk->rights, QStringLiteral("ARV"));
    EXPECT_TRUE(verifyPassword("pw", clerk->Password));
}

TEST_P(UserManagement, TheNavigatorWalksTheUsersByName)
{
    addUser("Cashier", "pw");
    addUser("Accountant", "pw");
    addUser("Manager", "pw", QString(), true);
    auto screen = open();
    EXPECT_EQ(screen->currentName(), QStringLiteral("Accountant"));
    click(screen.get(), "cmdPrevious");
    EXPECT_EQ(screen->currentName(), QStringLiteral("Accountant"));
    EXPECT_FALSE(enabled(screen.get(), "cmdFirst"));
    EXPECT_FALSE(enabled(screen.get(), "cmdPrevious"));
    click(screen.get(), "cmdNext");
    EXPECT_EQ(screen->currentName(), QStringLiteral("Cashier"));
    EXPECT_TRUE(enabled(screen.get(), "cmdPrevious"));
    click(screen.get(), "cmdLast");
    click(screen.get(), "cmdNext");
    EXPECT_EQ(screen->currentName(), QStringLiteral("Manager"));
    EXPECT_FALSE(enabled(screen.get(), "cmdNext"));
    EXPECT_FALSE(enabled(screen.get(), "cmdLast"));

    // The only administrator stays; another user goes after one question.
    dialogs().answers.enqueue(Answer::Yes);
    click(screen.get(), "cmdRemove");
    EXPECT_EQ(screen->rowCount(), 3);
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_EQ(dialogs().messages[0].text, QStringLiteral("Are you sure to Remove Curent Recoed ? "));
    click(screen.get(), "cmdFirst");
    dialogs().answers.enqueue(Answer::No);
    click(screen.get(), "cmdRemove");
    EXPECT_EQ(screen->rowCount(), 3);
    dialogs().answers.enqueue(Answer::Yes);
    click(screen.get(), "cmdRemove");
    EXPECT_EQ(userNames(db()), QStringList({"Cashier", "Manager"}));
    EXPECT_EQ(screen->currentName(), QStringLiteral("Cashier"));
}

TEST_P(UserManagement, AnOpeningDateAfterTheWorkingDateIsRefused)
{
    addUser("Clerk", "pw");
    auto screen = open();
    child<QDateEdit>(screen.get(), "dtpOp_Dt")->setDate(session().WorkingDate.addDays(1));
    click(screen.get(), "chkView");
    click(screen.get(), "cmdUpdate");
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].number, 43);
    EXPECT_EQ(findUser(db(), "Clerk")->Op_Dt, QDate(2024, 4, 1));
    EXPECT_TRUE(findUser(db(), "Clerk")->rights.isEmpty());
}

TEST_P(UserManagement, AnEmptyTableOffersOnlyAddAndExit)
{
    auto screen = open();
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdUpdate", "cmdCancel", "cmdRemove"})
        EXPECT_FALSE(enabled(screen.get(), b)) << b;
    EXPECT_TRUE(enabled(screen.get(), "cmdAdd"));
    EXPECT_TRUE(enabled(screen.get(), "cmdExit"));
}

KOVIRA_INSTANTIATE_ENGINES(UserManagement);
