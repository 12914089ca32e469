// The item master: items kept by their names, the check of a typed name
// against the items kept, figures read whole, and no removal of an item that
// bills name.

#include "stock/StockFixture.h"
#include "stock/frmItemMast.h"

namespace kovira::test {

class ItemMastTest : public StockTest {};

TEST_P(ItemMastTest, ANewItemIsSavedWithItsFiguresReadWholeAndZerosInTheKeptTotals)
{
    auto s = open<frmItemMast>();
    click(*s, "cmdAdd");
    EXPECT_EQ(text(*s, "txtOp_Stock"), "0");
    type(*s, "txtIName", "Tea's Best");
    type(*s, "txtUOM", "PKT");
    type(*s, "txtSal_Rate", "12.5kg");
    click(*s, "cmdUpdate");
    EXPECT_EQ(warnings("12.5kg"), 1);
    EXPECT_FALSE(db().query("SELECT 1 FROM ItemMast WHERE IName = 'Tea''s Best'").next());

    type(*s, "txtSal_Rate", "12.5");
    type(*s, "txtOp_Stock", "30");
    click(*s, "cmdUpdate");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    QSqlQuery q = db().query("SELECT Sal_Rate, Op_St, Cu_St, Max_Limit, Min_Limit, Tot_Sal, Tot_Pur, BarCode "
                             "FROM ItemMast WHERE IName = 'Tea''s Best'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_EQ(q.value(1).toDouble(), 30);
    for (int c = 2; c <= 6; ++c)
        EXPECT_EQ(q.value(c), QVariant(0.0)) << c;
    EXPECT_EQ(q.value(7).toString(), "");
}

TEST_P(ItemMastTest, ANameAlreadyKeptShowsThatItemWhoseSaveChangesIt)
{
    auto s = open<frmItemMast>();
    click(*s, "cmdAdd");
    type(*s, "txtIName", "sugar");
    focus(*s, "txtUOM");
    EXPECT_EQ(messagesNumbered(2), 1);
    EXPECT_EQ(text(*s, "txtIName"), "Sugar");
    EXPECT_EQ(text(*s, "txtSal_Rate"), "12.5");
    EXPECT_EQ(s->state(), QtMasterForm::State::Edit);
    type(*s, "txtSal_Rate", "13");
    click(*s, "cmdUpdate");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemMast"), 2);
    EXPECT_EQ(value("SELECT Sal_Rate FROM ItemMast WHERE IName = 'Sugar'").toDouble(), 13);
}

TEST_P(ItemMastTest, AnItemThatBillsNameIsNotRemoved)
{
    db().exec("INSERT INTO S_P_Tran (SPType, RefNo, IName, Qty) VALUES ('SAL', 1, 'Sugar', 2)");
    auto s = open<frmItemMast>();
    ASSERT_EQ(text(*s, "txtIName"), "Sugar");
    click(*s, "cmdRemove");
    EXPECT_EQ(warnings("bill line"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemMast WHERE IName = 'Sugar'"), 1);

    click(*s, "cmdNext");
    ASSERT_EQ(text(*s, "txtIName"), "Rice");
    dialogs().answers.enqueue(Answer::Yes);
    click(*s, "cmdRemove");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ItemMast"), 1);
    EXPECT_EQ(text(*s, "txtIName"), "Sugar");
}

KOVIRA_INSTANTIATE_ENGINES(ItemMastTest);

} // namespace kovira::test
