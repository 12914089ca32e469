// The fixed-deposit screens open from their menu items, once each, and the
// Loan Reports button opens the supplementary day report.

#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace kovira;
using namespace kovira::test;

namespace {

class FdMenuTest : public ShellTest {};

TEST_P(FdMenuTest, TheFixedDepositScreensOpenOnceEach)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        const char* array;
        int index;
        const char* screen;
    } rows[] = {{"optFixDeposit", 1, "frmFdMaster"},       {"optFixDeposit", 2, "frmFDMember"},
                {"optCommonMasters", 11, "frmFDTypeMast"}, {"optFixDepositR", 4, "frmFDlistAcWise"},
                {"optFixDepositR", 12, "frmFDSummary"},    {"optFixDepositR", 13, "frmFDTypewiseOS"},
                {"optTransactions", 7, "frmFdTran"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        const DispatchRow* row = findDispatchRow(r.array, r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(main.itemAvailable(r.array, r.index));
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(r.screen));
        // The two masters are titled as their items name them.
        if (r.array == std::string("optFixDeposit"))
            EXPECT_EQ(first->windowTitle(), r.index == 1 ? "Fix Deposit A/c Master" : "Fix Deposit Member Master");
        EXPECT_EQ(dispatcher->run(*row), first);
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 7);

    // The button brings the one day report forward.
    ASSERT_TRUE(main.button("Command2")->isEnabled());
    const DispatchRow* button = findDispatchRow("Command2", 0, DispatchSource::Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dispatcher->run(*button)->objectName(), QLatin1String("frmFDSummary"));
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 7);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FdMenuTest, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
