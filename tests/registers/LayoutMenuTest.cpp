// The layout screens open from the Set Reports menu, once each, and the
// certificate printing's Setup opens the layout of its kind.

#include "forms/QtLayoutSettings.h"
#include "forms/QtVoucherDrillDown.h"
#include "registers/layouts/frmNoticeSetting.h"
#include "shares/frmCertPrint.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QLabel>
#include <QMdiArea>

using namespace kovira;
using namespace kovira::test;

namespace {

class LayoutMenuTest : public ShellTest {};

TEST_P(LayoutMenuTest, SetReportsOpensTheSectionSettingsAndTheDesignerOnceEach)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        int index;
        const char* screen;
    } rows[] = {{1, "frmSectionSetting"}, {2, "FrmDesigner"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        const DispatchRow* row = findDispatchRow("optSetReports", r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(main.itemAvailable("optSetReports", r.index));
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(r.screen));
        EXPECT_EQ(dispatcher->run(*row), first);
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(LayoutMenuTest, TheCertificateSetupOpensOneLayoutScreenOnTheKindsSection)
{
    const VoucherScreens saved = voucherScreens();
    voucherScreens() = VoucherScreens();
    registerVoucherScreens(voucherScreens());
    {
        QMdiArea area;
        auto* printing = new frmCertPrint(session());
        area.addSubWindow(printing);
        printing->setCertType("Share");
        printing->openSetup();
        printing->setCertType("FD");
        printing->openSetup();
        const QList<frmNoticeSetting*> screens = area.findChildren<frmNoticeSetting*>();
        ASSERT_EQ(screens.size(), 1);
        EXPECT_EQ(screens[0]->SecName(), "FDCertificate");
        EXPECT_EQ(screens[0]->findChild<QLabel*>("lblSecName")->text(), "FD Certificate");
    }
    setLayoutSettingsScreen({});
    voucherScreens() = saved;
}

INSTANTIATE_TEST_SUITE_P(Engines, LayoutMenuTest, ::testing::ValuesIn(testEngines()), engineName);

} // namespace
