// The share screens open from their menu items, once each.

#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QMdiArea>

using namespace kovira;
using namespace kovira::test;

namespace {

class ShareMenuTest : public ShellTest {};

TEST_P(ShareMenuTest, TheShareScreensOpenOnceEach)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        const char* array;
        int index;
        const char* screen;
    } rows[] = {{"optTransactions", 3, "frmMembTran"},
                {"optViewReports", 14, "frmShareReg"},
                {"optMemberR", 11, "frmShareBalanceDifferance"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        const DispatchRow* row = findDispatchRow(r.array, r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(main.itemAvailable(r.array, r.index));
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(r.screen));
        EXPECT_EQ(dispatcher->run(*row), first);
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 3);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(ShareMenuTest, TheBulkCertificateScreenOpensEmptyAndCloses)
{
    ScreenRegistry registry;
    registerProgramScreens(registry);
    std::unique_ptr<QWidget> screen(registry.create("frmAutoShareCerti", session()));
    ASSERT_NE(screen, nullptr);
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Auto Generate Share Certificate"));
    ASSERT_NE(child<QWidget>(screen.get(), "VSFlexGrid1"), nullptr);
    EXPECT_FALSE(child<QAbstractButton>(screen.get(), "cmdUpdate")->isEnabled()) << "no command stands behind it";
    click(screen.get(), "cmdExit");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ShareMenuTest, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
