#include "core/MenuRights.h"
#include "core/MenuTree.h"

#include <gtest/gtest.h>

using namespace kovira;

TEST(MenuTree, ItemsStandAtTheirIndexes)
{
    struct Case { const char* array; int index; const char* caption; bool hidden; bool disabled; };
    const Case cases[] = {
        {"optMasters", 17, "Exit", false, false},
        {"optMasters", 15, "Common Masters", false, true},
        {"optLoans", 3, "Loan Against Fix Deposit", true, true},
        {"optTransactions", 17, "Receipt Transaction", false, true},
        {"optViewReports", 16, "Personal Ledger", false, false},
        {"optLoanR", 12, "Loan Form No 3 && 4", false, false},
        {"optTools", 2, "Log off", false, true},
        {"optTools", 10, "User Utility", true, true},
        {"optTools", 15, "Day Open/ Close", true, true},
        {"optTools", 19, "KCC Management", true, false},
        {"optImportData", 6, "Set Data Source", false, false},
        {"optHelp", 1, "Help Topic", false, false},
    };
    for (const Case& c : cases) {
        const MenuArraySpec* array = findMenuArray(c.array);
        ASSERT_NE(array, nullptr) << c.array;
        const MenuItemSpec* item = array->item(c.index);
        ASSERT_NE(item, nullptr) << c.array << " " << c.index;
        EXPECT_EQ(item->caption, QString::fromLatin1(c.caption)) << c.array << " " << c.index;
        EXPECT_EQ(item->hidden, c.hidden) << c.caption;
        EXPECT_EQ(item->disabled, c.disabled) << c.caption;
    }
    EXPECT_EQ(findMenuArray("optTools")->count(), 19);
    EXPECT_EQ(findMenuArray("optMemberR")->count(), 22);
    EXPECT_EQ(findMenuArray("optLoanR")->count(), 24);
}

TEST(MenuRights, TreeHoldsSeventyFourKeysWithTheirParents)
{
    const QStringList& keys = rightsTreeKeys();
    EXPECT_EQ(keys.size(), 74);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 74);
    EXPECT_EQ(fullRightsList().size(), 1566);
    EXPECT_EQ(rightsParentKey("100 00Master"), QString());
    EXPECT_EQ(rightsParentKey("104 00Loans"), QStringLiteral("100 00Master"));
    EXPECT_EQ(rightsParentKey("104 01Member's Loan"), QStringLiteral("104 00Loans"));
    EXPECT_EQ(rightsParentKey("201 02Agent wise Deposit"), QStringLiteral("201 00Daily Deposit"));
    EXPECT_EQ(rightsParentKey("411 00Policy Setups"), QStringLiteral("400 00Tools"));
    // The death-benefit register and the contra entries are opened under
    // rights of their own.
    EXPECT_EQ(itemsForRight("216 00Contra Entry"), (QList<MenuItemRef>{{"optTransactions", 18}}));
    EXPECT_EQ(rightsParentKey("115 13Deth Benifit"), QStringLiteral("115 00Common Masters"));
    ASSERT_EQ(itemsForRight("115 13Deth Benifit").size(), 1);
}

TEST(MenuRights, KeysAreCutIntoTheirParts)
{
    const MenuKey k = parseMenuKey("104 01Member's Loan");
    EXPECT_EQ(k.group, 1);
    EXPECT_EQ(k.module, 4);
    EXPECT_EQ(k.subItem, 1);
    EXPECT_EQ(k.caption, QStringLiteral("Member's Loan"));
    const MenuKey bad = parseMenuKey("x1y zzCaption");
    EXPECT_EQ(bad.group, 0);
    EXPECT_EQ(bad.module, 0);
    EXPECT_EQ(bad.subItem, 0);
}

TEST(MenuRights, ListsEndEveryKeyWithAComma)
{
    EXPECT_EQ(splitRightsList("101 00Daily Deposit,211 00Cash Book,"),
              QStringList({"101 00Daily Deposit", "211 00Cash Book"}));
    EXPECT_EQ(splitRightsList("101 00Daily Deposit,211 00Cash Book"), QStringList({"101 00Daily Deposit"}));
    EXPECT_EQ(splitRightsList("101 00Daily Deposit,,211 00Cash Book,"),
              QStringList({"101 00Daily Deposit", "211 00Cash Book"}));
    EXPECT_TRUE(splitRightsList(QString()).isEmpty());
    EXPECT_EQ(joinRightsList({"a", "b"}), QStringLiteral("a,b,"));
}

TEST(MenuRights, TheGroupAndSubItemChooseTheArray)
{
    struct Case { int group, module, sub; const char* array; };
    const Case cases[] = {
        {1, 1, 0, "optMasters"}, {1, 4, 1, "optLoans"}, {1, 7, 2, "optFixDeposit"}, {1, 15, 3, "optCommonMasters"},
        {1, 9, 1, "optMasters"}, {2, 1, 0, "optTransactions"}, {2, 1, 2, "optDailyDepositTR"}, {2, 4, 1, ""},
        {3, 4, 1, "optLoanR"}, {3, 9, 3, "optGeneralAccounting"}, {3, 12, 1, "optViewReports"},
        {4, 7, 1, "optInterestUtility"}, {4, 16, 6, "optImportData"}, {4, 3, 1, "optTools"}, {6, 1, 0, "optHelp"},
        {5, 1, 0, ""}, {0, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrayForRight(c.group, c.module, c.sub), QString::fromLatin1(c.array))
            << c.group << " " << c.module << " " << c.sub;
}

TEST(MenuRights, AKeyGrantsTheItemsOfItsCaption)
{
    using Refs = QList<MenuItemRef>;
    EXPECT_EQ(itemsForRight("101 00Daily Deposit"), (Refs{{"optMasters", 1}}));
    EXPECT_EQ(itemsForRight("104 01Member's Loan"), (Refs{{"optLoans", 1}}));
    EXPECT_EQ(itemsForRight("211 00Cash Book"), (Refs{{"optTransactions", 12}}));
    EXPECT_EQ(itemsForRight("409 00Database Utility"), (Refs{{"optTools", 16}}));
    // Keys that name no item of their menu grant nothing.
    for (const char* key : {"100 00Master", "400 00Tools", "402 00Logoff", "411 00Policy Setups",
                            "101 00daily deposit", "501 00Daily Deposit", "204 01Loan Installment"})
        EXPECT_TRUE(itemsForRight(key).isEmpty()) << key;
}

TEST(MenuRights, EveryKeyOfTheTreeButTheNamedOnesReachesAnItem)
{
    const QStringList none = {"100 00Master", "200 00Transaction", "300 00View Reports", "400 00Tools",
                              "402 00Logoff", "411 00Policy Setups"};
    for (const QString& key : rightsTreeKeys())
        EXPECT_EQ(itemsForRight(key).isEmpty(), none.contains(key)) << key.toStdString();
}
