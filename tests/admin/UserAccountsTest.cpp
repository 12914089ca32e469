#include "core/MenuRights.h"
#include "shell/ShellFixture.h"

using namespace kovira;
using namespace kovira::test;

class UserAccounts : public ShellTest {};

TEST_P(UserAccounts, APasswordIsStoredAsASaltedHash)
{
    addUser("Clerk", "pass1");
    const auto u = findUser(db(), "Clerk");
    ASSERT_TRUE(u);
    EXPECT_NE(u->Password, QStringLiteral("pass1"));
    EXPECT_TRUE(isPasswordHash(u->Password));
    EXPECT_TRUE(verifyPassword("pass1", u->Password));

    setUserPassword(db(), "Clerk", "pass2");
    const QString changed = findUser(db(), "Clerk")->Password;
    EXPECT_TRUE(verifyPassword("pass2", changed));
    EXPECT_FALSE(verifyPassword("pass1", changed));
}

TEST_P(UserAccounts, BadNamesAndPasswordsChangeNothing)
{
    EXPECT_THROW(createFirstAdministrator(db(), "Boss\n", "pw", QDate(2024, 6, 15)), KoviraError);
    EXPECT_FALSE(hasUsers(db()));
    addUser("Clerk", "pass1");
    EXPECT_THROW(addUser("Clerk", "other"), KoviraError);        // a second row of one name
    EXPECT_THROW(addUser("CLERK  ", "other"), KoviraError);      // the same name in capitals, blanks after it
    EXPECT_THROW(addUser("Cashier", ""), KoviraError);           // an empty password
    EXPECT_THROW(addUser("  ", "pass"), KoviraError);            // no name
    EXPECT_THROW(addUser("Cashier", "elevenchars"), KoviraError);
    EXPECT_THROW(addUser("Cashier\r\nBoss", "pass"), KoviraError);  // a line break
    EXPECT_THROW(addUser("Cash\tier", "pass"), KoviraError);         // a control character
    EXPECT_THROW(setUserPassword(db(), "Clerk", ""), KoviraError);
    EXPECT_EQ(userNames(db()), QStringList({"Clerk"}));
    EXPECT_TRUE(verifyPassword("pass1", findUser(db(), "Clerk")->Password));

    // A name is stored without trailing blanks and found in any case.
    addUser("Cashier ", "pass2");
    EXPECT_EQ(userNames(db()), QStringList({"Cashier", "Clerk"}));
    ASSERT_TRUE(findUser(db(), "cashier "));
    EXPECT_EQ(findUser(db(), "cashier ")->Name, "Cashier");
}

TEST_P(UserAccounts, TheLastAdministratorStays)
{
    addUser("Boss", "pw", QString(), true);
    addUser("Clerk", "pw");
    EXPECT_THROW(deleteUser(db(), "Boss"), KoviraError);
    UserRecord demoted = *findUser(db(), "Boss");
    demoted.IsAdmin = false;
    EXPECT_THROW(updateUser(db(), "Boss", demoted, std::nullopt), KoviraError);
    EXPECT_EQ(administratorCount(db()), 1);

    addUser("Deputy", "pw", QString(), true);
    deleteUser(db(), "Boss");
    EXPECT_EQ(userNames(db()), QStringList({"Clerk", "Deputy"}));
}

TEST_P(UserAccounts, TheFirstAdministratorGetsEveryRightOnceOnly)
{
    EXPECT_FALSE(hasUsers(db()));
    EXPECT_THROW(createFirstAdministrator(db(), "Boss", "", QDate(2024, 6, 15)), KoviraError);
    EXPECT_FALSE(hasUsers(db()));
    createFirstAdministrator(db(), "Boss", "pw", QDate(2024, 6, 15));
    const auto boss = findUser(db(), "Boss");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->IsAdmin);
    EXPECT_EQ(boss->Modules, fullRightsList());
    EXPECT_EQ(boss->rights, QStringLiteral("ARUV"));
    EXPECT_EQ(boss->Op_Dt, QDate(2024, 6, 15));
    EXPECT_THROW(createFirstAdministrator(db(), "Other", "pw", QDate(2024, 6, 15)), KoviraError);
    EXPECT_EQ(userNames(db()), QStringList({"Boss"}));
}

TEST_P(UserAccounts, AnUpdateKeepsThePasswordUnlessANewOneIsGiven)
{
    addUser("Clerk", "pass1", "101 00Daily Deposit,");
    UserRecord u = *findUser(db(), "Clerk");
    u.City = QStringLiteral("Anand");
    u.rights = rightsLetters(true, false, true, true);
    updateUser(db(), "Clerk", u, std::nullopt);
    const auto stored = findUser(db(), "Clerk");
    EXPECT_EQ(stored->City, QStringLiteral("Anand"));
    EXPECT_EQ(stored->rights, QStringLiteral("ARV"));
    EXPECT_TRUE(verifyPassword("pass1", stored->Password));
    updateUser(db(), "Clerk", u, QStringLiteral("pass2"));
    EXPECT_TRUE(verifyPassword("pass2", findUser(db(), "Clerk")->Password));
}

KOVIRA_INSTANTIATE_ENGINES(UserAccounts);
