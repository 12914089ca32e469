#include "core/Cp1252.h"
#include "shell/GujaratiMenus.h"
#include "core/MenuTree.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

using namespace kovira;
using namespace kovira::test;

TEST(GujaratiCaptionTable, NamesExistingItemsOnceEach)
{
    const QList<GujaratiCaption>& table = gujaratiMenuCaptions();
    EXPECT_EQ(table.size(), 236);
    QSet<QString> seen;
    QSet<QString> menuNames;
    for (const TopMenuSpec& m : topMenus())
        menuNames.insert(m.name);
    menuNames.insert("mnuWindow");
    for (const GujaratiCaption& row : table) {
        const QString id = row.target + QString::number(row.index);
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
        if (row.index == 0) {
            EXPECT_TRUE(menuNames.contains(row.target)) << row.target.toStdString();
            continue;
        }
        const MenuArraySpec* array = findMenuArray(row.target);
        ASSERT_NE(array, nullptr) << row.target.toStdString();
        const MenuItemSpec* item = array->item(row.index);
        ASSERT_NE(item, nullptr) << id.toStdString();
        // Only one separator is captioned: View-Reports 12.
        if (item->isSeparator())
            EXPECT_EQ(id, "optViewReports12");
        // Every caption is text of the 8-bit display font.
        EXPECT_EQ(fromCp1252(toCp1252(row.caption)), row.caption) << id.toStdString();
    }
}

class GujaratiMenus : public ShellTest {
protected:
    std::unique_ptr<mdiBank> start(const char* menuType)
    {
        if (menuType)
            session().LenguageIni.WriteValue("GENERAL", "MenuType", menuType);
        auto main = std::make_unique<mdiBank>(session());
        installShellMenus(*main, ScreenRegistry());
        return main;
    }
    static QString text(mdiBank& main, const char* array, int index) { return main.item(array, index)->text(); }
};

TEST_P(GujaratiMenus, GujaratiModePutsTheTableOnTheMenus)
{
    auto main = start("Gujarati");
    EXPECT_EQ(main->menu("mnuHelp")->title(), "HEoP");
    EXPECT_EQ(main->menu("mnuLockUnlock")->title(), "LOK-ANLOK");
    EXPECT_EQ(main->menu("mnuTools")->title(), "tuoS");
    EXPECT_EQ(main->menu("mnuViewReports")->title(), QString::fromUtf8("RIPOt· / P^K JOVa MatE"));
    EXPECT_EQ(text(*main, "optTools", 1), "LOG-{N");
    EXPECT_EQ(text(*main, "optTools", 2), "LOG AOF");
    EXPECT_EQ(text(*main, "optTools", 4), "BEK-AP");
    EXPECT_EQ(text(*main, "optMasters", 17), "BHaR");
    EXPECT_EQ(text(*main, "optCommonMasters", 6), "sRUAaTNI BaKI");
    EXPECT_EQ(text(*main, "optLockUnlock", 1), QString::fromUtf8("LOK REKOD·"));
    EXPECT_EQ(text(*main, "optLoanR", 12), QString::fromUtf8("LON FOM· Nm. 3 ANE 4"));
    EXPECT_EQ(text(*main, "optTransactions", 12), "ROKD BUK");
    EXPECT_EQ(text(*main, "optTransactions", 13), "BEmK BUK");
    for (const char* array : {"optDailyDepositR", "optLoanR", "optSavingR", "optFixDepositR"})
        EXPECT_EQ(text(*main, array, 1), QString::fromUtf8("™YiKTGT kaTaVHI / P¡aK")) << array;
    // The saving reports' items 8 and 9 read as in the other kinds; its hidden separator stays one.
    EXPECT_EQ(text(*main, "optSavingR", 8), text(*main, "optLoanR", 8));
    EXPECT_EQ(text(*main, "optSavingR", 9), text(*main, "optLoanR", 9));
    EXPECT_TRUE(main->item("optSavingR", 7)->isSeparator());

    // View-Reports 12 is an item now, and does nothing.
    QAction* twelve = main->item("optViewReports", 12);
    EXPECT_FALSE(twelve->isSeparator());
    EXPECT_EQ(twelve->text(), QString::fromUtf8("AOPNImG œtOK"));

    // No row: English stays.
    EXPECT_EQ(main->menu("mnuOfficeMaintenance")->title(), "Office Maintenance");
    EXPECT_EQ(text(*main, "optMemberMaster", 1), "Member Master");
    EXPECT_EQ(text(*main, "optLenguage", 2), "Gujarati");
    EXPECT_EQ(text(*main, "optShortCut", 1), "Properties");
    EXPECT_EQ(text(*main, "optCommonMasters", 10), "Cast Master");
    EXPECT_EQ(text(*main, "optLoanR", 24), "Interest Certificate");

    EXPECT_EQ(main->menuBar()->font().family(), "Own");
    EXPECT_EQ(main->menu("optLoanR")->font().pointSize(), 12);
    EXPECT_EQ(main->menu("mnuLockUnlock")->font().family(), "Own");

    // The Gujarati Login item still logs in.
    main->runItem("optTools", 1);
    EXPECT_NE(main->findChild("frmLogIn"), nullptr);
}

TEST_P(GujaratiMenus, AnyOtherMenuTypeKeepsTheEnglishMenus)
{
    for (const char* type : {static_cast<const char*>(nullptr), "gujarati", "English"}) {
        SCOPED_TRACE(type ? type : "missing");
        auto main = start(type);
        EXPECT_EQ(main->menu("mnuTools")->title(), "Tools");
        EXPECT_EQ(text(*main, "optTools", 1), "Login");
        EXPECT_TRUE(main->item("optViewReports", 12)->isSeparator());
        EXPECT_NE(main->menuBar()->font().family(), "Own");
    }
}

KOVIRA_INSTANTIATE_ENGINES(GujaratiMenus);
