// The share ledger against the share register: the view, the list screen and
// its detail.

#include "SharesFixture.h"

#include "shares/ShareBalanceCheck.h"
#include "shares/frmShareBalanceDifferance.h"

#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

class ShareBalanceCheckTest : public SharesTest {};

TEST_P(ShareBalanceCheckTest, ListsTheMembersWhoseLedgerAndRegisterDiffer)
{
    // Ledger 1000, register 500 (a returned certificate does not count).
    shareRow("000012", 1000, 0);
    certificate("000012", 1, 1, 1, 50, 500);
    certificate("000012", 1, 2, 51, 100, 500, QDate(2024, 5, 1));
    // Agreeing books: 700 in the ledger (a deposit less a refund), 700 held.
    shareRow("000013", 1000.10, 0);
    shareRow("000013", 0, 300.10, QDate(2024, 5, 2));
    certificate("000013", 1, 3, 101, 170, 700);

    const QList<ShareBalanceDifference> list = ShareBalanceDifferences(db());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].mno, "000012");
    EXPECT_EQ(list[0].name, "Ramesh Patel");
    EXPECT_DOUBLE_EQ(list[0].ledger, 1000);
    EXPECT_DOUBLE_EQ(list[0].register_, 500);
    EXPECT_DOUBLE_EQ(list[0].difference, 500);

    auto f = open<frmShareBalanceDifferance>();
    click(*f, "cmdShow");
    auto* grid = f->findChild<QTableWidget*>("VSFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "000012");
    EXPECT_EQ(grid->item(0, 2)->text(), "500");
    EXPECT_EQ(grid->item(0, 3)->text(), "1000");
    EXPECT_EQ(grid->item(0, 4)->text(), "500");

    f->openDetail(0);
    ASSERT_NE(f->detail(), nullptr);
    auto* certificates = f->detail()->findChild<QTableWidget*>("VSFlexGrid1");
    auto* ledger = f->detail()->findChild<QTableWidget*>("VSFlexGrid2");
    ASSERT_EQ(certificates->rowCount(), 2);
    EXPECT_EQ(certificates->item(1, 6)->text(), "01/05/2024");
    EXPECT_TRUE(certificates->item(0, 6)->text().isEmpty());
    ASSERT_EQ(ledger->rowCount(), 1);
    EXPECT_EQ(ledger->item(0, 0)->text(), "10/04/2024");
    f->detail()->close();
}

KOVIRA_INSTANTIATE_ENGINES(ShareBalanceCheckTest);

} // namespace
