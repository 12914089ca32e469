// The fixed-deposit screens open from their menu items, once each, and the
// Loan Reports button opens the supplementary day report.

#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

// A holder number with no holder is refused once as it is left; the holder
// screen then opened from the menu, as the words say, and a click there
// keep the focus on the holder screen with no second word.
TEST_P(FdMenuTest, AHolderRefusedIsToldOnceAndTheHolderScreenOpenedFromTheMenuKeepsTheFocus)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget* deposits = dispatcher->run(*findDispatchRow("optFixDeposit", 1));
    ASSERT_NE(deposits, nullptr);
    child<QPushButton>(deposits, "cmdAdd")->click();
    QApplication::processEvents();
    auto* holder = child<QLineEdit>(deposits, "txtAcNo");
    holder->setFocus();
    holder->selectAll();
    QTest::keyClicks(holder, "1");
    QTest::keyClick(holder, Qt::Key_Tab);
    QApplication::processEvents();
    const auto refusals = [&] {
        int n = 0;
        for (const MessageRequest& m : dialogs().messages)
            n += m.text.startsWith("There is no fixed-deposit holder 000001") ? 1 : 0;
        return n;
    };
    ASSERT_EQ(refusals(), 1);
    EXPECT_EQ(QApplication::focusWidget(), holder);

    QWidget* holders = dispatcher->run(*findDispatchRow("optFixDeposit", 2));
    QTest::qWait(20);
    ASSERT_NE(holders, nullptr);
    auto* name = child<QLineEdit>(holders, "txtName");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(refusals(), 1);
    EXPECT_TRUE(holders->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, FdMenuTest, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
