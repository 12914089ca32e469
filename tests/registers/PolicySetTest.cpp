// The transaction types of each account kind as the policy setup lists them,
// and the bank slip number screen.

#include "registers/PrintoutsFixture.h"
#include "registers/TransactionTypes.h"
#include "registers/layouts/frmBankSlipNoSetting.h"
#include "registers/layouts/frmPolicySet.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kovira::test {
namespace {

class PolicySetTest : public PrintoutsTest {};

TEST_P(PolicySetTest, EveryTypeIsListedWithItsPolicyCode)
{
    {
        // No types: the list keeps its rows as laid out.
        auto empty = open<frmPolicySet>();
        EXPECT_EQ(empty->grid()->rowCount(), 50);
        EXPECT_EQ(cell(empty->grid(), 0, 0), "");
    }
    db().exec("INSERT INTO TranType (M_Type, Code, Name) VALUES ('SAVE', 2, 'Saving Withdrawal')");
    db().exec("INSERT INTO TranType (M_Type, Code, Name) VALUES ('SAVE', 1, 'Saving Deposit')");
    db().exec("INSERT INTO TranType (M_Type, Code, Name) VALUES ('MEMB', 1, NULL)");

    const QList<TransactionType> types = LoadTransactionTypes(db());
    ASSERT_EQ(types.size(), 3);
    EXPECT_EQ(types[2].policyCode, "SAVE2");
    EXPECT_EQ(PolicyCode(" SAVE ", 12), "SAVE12");

    auto s = open<frmPolicySet>();
    QTableWidget* grid = s->grid();
    // The first type too, then one empty row.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(cell(grid, 0, 0), "");
    EXPECT_EQ(cell(grid, 0, 1), "MEMB1");
    EXPECT_EQ(cell(grid, 1, 0), "Saving Deposit");
    EXPECT_EQ(cell(grid, 2, 0), "Saving Withdrawal");
    EXPECT_EQ(cell(grid, 2, 1), "SAVE2");
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(cell(grid, 3, 0), "");

    // Each double-click shows one more head-group master inside the screen.
    emit grid->cellDoubleClicked(1, 0);
    emit grid->cellDoubleClicked(2, 0);
    EXPECT_EQ(s->picture()->subWindowList().size(), 2);
    EXPECT_EQ(s->picture()->subWindowList()[0]->widget()->objectName(), "frmAc_Group");
}

TEST_P(PolicySetTest, TheBankSlipScreenShowsTheWorkingDay)
{
    session().WorkingDate = QDate(2024, 7, 9);
    auto s = open<frmBankSlipNoSetting>();
    EXPECT_EQ(text(*s, "dtpFrom"), "09/07/2024");
    EXPECT_EQ(text(*s, "dtpTo"), "09/07/2024");
    EXPECT_EQ(s->findChild<QTableWidget*>("VSFlexGrid1")->columnCount(), 10);
    EXPECT_FALSE(s->findChild<QPushButton*>("cmdOK")->isEnabled());
}

KOVIRA_INSTANTIATE_ENGINES(PolicySetTest);

} // namespace
} // namespace kovira::test
