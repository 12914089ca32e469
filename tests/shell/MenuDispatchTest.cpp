#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

using namespace kovira;
using namespace kovira::test;

namespace {

// Stands in for a screen of another subsystem: it carries the account label
// and name box of the ledger screen and records the language operations.
class StubScreen : public QWidget {
    Q_OBJECT
public:
    explicit StubScreen(const QString& name)
    {
        setObjectName(name);
        setWindowTitle(name);
        auto* label = new QLabel(QStringLiteral("Cash A/c"), this);
        label->setObjectName(QStringLiteral("lblCashAc"));
        auto* box = new QLineEdit(QStringLiteral("typed before"), this);
        box->setObjectName(QStringLiteral("txtAcName"));
    }
    Q_INVOKABLE void showInEnglish() { language = QStringLiteral("English"); }
    Q_INVOKABLE void showInGujarati() { language = QStringLiteral("Gujarati"); }
    QString language;
};

QString labelOf(QWidget* w)
{
    return w->findChild<QLabel*>(QStringLiteral("lblCashAc"))->text();
}

QString nameBoxOf(QWidget* w)
{
    return w->findChild<QLineEdit*>(QStringLiteral("txtAcName"))->text();
}

} // namespace

class MenuDispatchScreens : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        main = std::make_unique<mdiBank>(session());
        dispatcher = installShellMenus(*main, stubs());
        main->show();
        dialogs().clear();
    }
    void TearDown() override
    {
        main.reset();
        ShellTest::TearDown();
    }

    // Every screen that the table names, as a stub that counts its instances.
    ScreenRegistry stubs(const QStringList& only = {})
    {
        ScreenRegistry r;
        for (const DispatchRow& row : menuDispatchTable())
            for (const QString& name : row.screens())
                if (only.isEmpty() || only.contains(name))
                    r.add(name, [this, name](Session&, QWidget* parent) {
                        ++created[name];
                        auto* s = new StubScreen(name);
                        if (parent)
                            s->setParent(parent);
                        return s;
                    });
        return r;
    }

    QWidget* run(const char* array, int index, DispatchSource source = DispatchSource::MenuItem)
    {
        const DispatchRow* row = findDispatchRow(array, index, source);
        EXPECT_NE(row, nullptr) << array << " " << index;
        return row ? dispatcher->run(*row) : nullptr;
    }

    QList<QWidget*> open(const QString& name)
    {
        QList<QWidget*> list;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                list << sub->widget();
        return list;
    }

    void logInAs(const QString& name) { session().CurrentUser = name; }

    std::unique_ptr<mdiBank> main;
    MenuDispatcher* dispatcher = nullptr;
    QHash<QString, int> created;
};

TEST_P(MenuDispatchScreens, EveryRowOpensItsScreenWithItsProperties)
{
    session().LenguageIni.WriteValue("English", "lblNum", "Daily A/c No");
    session().LenguageIni.WriteValue("English", "lblSno", "Saving A/c No");
    session().LenguageIni.WriteValue("English", "lblLno", "Loan A/c No");
    for (const DispatchRow& row : menuDispatchTable()) {
        if (row.kind != DispatchKind::Screen)
            continue;
        SCOPED_TRACE((row.array + " " + QString::number(row.index)).toStdString());
        QVariantMap seen;
        QString modalName;
        if (row.mode == OpenMode::Modal)
            dialogs().modals.enqueue([&](QWidget* w) {
                modalName = w->objectName();
                for (const ScreenProperty& p : row.properties)
                    seen.insert(p.name, w->property(p.name.toLatin1().constData()));
            });
        QWidget* w = dispatcher->run(row);
        if (row.mode == OpenMode::Modal) {
            EXPECT_EQ(w, nullptr);
            EXPECT_EQ(modalName, row.screen);
            EXPECT_TRUE(open(row.screen).isEmpty()) << "a modal screen is not left open";
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), row.screen);
        EXPECT_TRUE(w->isVisible());
        for (const ScreenProperty& p : row.properties)
            EXPECT_EQ(w->property(p.name.toLatin1().constData()), p.value) << p.name.toStdString();
        if (!row.accountLabelKey.isEmpty())
            EXPECT_EQ(labelOf(w), session().LenguageIni.GetValue("English", row.accountLabelKey));
        else
            EXPECT_EQ(labelOf(w), "Cash A/c");
        EXPECT_EQ(nameBoxOf(w).isEmpty(), row.clearAccountName);
        if (row.mode == OpenMode::Window)
            EXPECT_TRUE(w->isWindow());
        else
            EXPECT_NE(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    }
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(MenuDispatchScreens, ASecondChoiceOfASingleScreenBringsTheOpenOneToTheFront)
{
    QWidget* cashBook = run("optTransactions", 12);
    QWidget* bankBook = run("optTransactions", 13);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), bankBook);
    EXPECT_EQ(run("optTransactions", 12), cashBook);
    EXPECT_EQ(open("frmCashBook").size(), 1);
    EXPECT_EQ(created.value("frmCashBook"), 1);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), cashBook);

    // The report dialog keeps its one instance and takes the new code.
    QWidget* dialog = run("optLoanR", 2);
    EXPECT_EQ(dialog->property("RTyp"), QVariant("L2"));
    EXPECT_EQ(run("optMemberR", 8), dialog);
    EXPECT_EQ(dialog->property("RTyp"), QVariant("M8"));
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), dialog);

    // A closed single screen opens afresh.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(cashBook->parentWidget()));
    main->mdiArea()->closeActiveSubWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open("frmCashBook").isEmpty());
    run("optTransactions", 12);
    EXPECT_EQ(created.value("frmCashBook"), 2);
}

TEST_P(MenuDispatchScreens, NewInstanceScreensOpenAnotherWindowEachTime)
{
    QWidget* first = run("optMemberMaster", 1);
    QWidget* second = run("optMemberMaster", 1);
    QWidget* nominal = run("optMemberMaster", 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(open("frmMemberMaster2").size(), 3);
    EXPECT_EQ(first->property("MemType"), QVariant(1));
    EXPECT_EQ(second->property("MemType"), QVariant(1));
    EXPECT_EQ(nominal->property("MemType"), QVariant(2));

    run("optStock", 3);
    run("optStock", 3);
    EXPECT_EQ(open("frmStock").size(), 2);

    for (int i = 0; i < 3; ++i)
        run("optLoanR", 1);
    const QList<QWidget*> ledgers = open("frmDaybook");
    ASSERT_EQ(ledgers.size(), 3);
    for (QWidget* l : ledgers) {
        EXPECT_EQ(l->property("Gtp"), QVariant("LOAN"));
        EXPECT_EQ(l->property("Tab_Name"), QVariant("LoanIndex"));
        // No lblLno in the language section: the screen keeps its own caption.
        EXPECT_EQ(labelOf(l), QStringLiteral("Cash A/c"));
        EXPECT_EQ(nameBoxOf(l), QString());
    }
}

TEST_P(MenuDispatchScreens, TheLoanInstalmentItemFollowsLoanTrform)
{
    logInAs("Clerk");
    main->ApplyMenuRight(2, 4, "Loan", 0);
    const struct {
        const char* value;  // nullptr: key missing
        const char* screen;
    } cases[] = {{nullptr, "frmLoanTran"}, {"1", "frmLoanTran"}, {"2", "frmTarvinLoanTran"},
                 {"0", "frmTarvinLoanTran"}, {"01", "frmTarvinLoanTran"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        if (c.value)
            session().PolicyIni.WriteValue("GENERAL", "LoanTrform", c.value);
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main->runItem("optLoanTransaction", 1);
        ASSERT_NE(main->mdiArea()->activeSubWindow(), nullptr);
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), QLatin1String(c.screen));
        EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    }
}

TEST_P(MenuDispatchScreens, ModalScreensAndMessagesLeaveNothingOpen)
{
    run("optTools", 15);
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmDayOpenClose"});
    run("Command4", 0, DispatchSource::Button);
    EXPECT_EQ(dialogs().modalScreens.last(), "frmScrollDate");

    run("optInterestUtility", 2);
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "Updation going on way.............");
    EXPECT_TRUE(dialogs().messages[0].hasFont);
    EXPECT_EQ(dialogs().messages[0].font.pointSize(), 13);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

TEST_P(MenuDispatchScreens, TheFinalResultsLanguageItemsSwitchTheOpenScreen)
{
    main->runItem("optLenguage", 2);  // nothing open: nothing happens
    auto* results = qobject_cast<StubScreen*>(run("optGeneralAccounting", 7));
    ASSERT_NE(results, nullptr);
    main->runItem("optLenguage", 2);
    EXPECT_EQ(results->language, "Gujarati");
    main->runItem("optLenguage", 1);
    EXPECT_EQ(results->language, "English");
}

TEST_P(MenuDispatchScreens, ItemsNeedALoggedInUserExceptHelp)
{
    main->runItem("optLoanTransaction", 2);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_EQ(dialogs().messages[0].text, "for Loan Cheque Return you need to Log in first");

    main->runItem("optHelp", 1);
    EXPECT_EQ(created.value("frmHelpTopic"), 1);

    logInAs("Clerk");
    main->ApplyMenuRight(2, 4, "Loan", 0);
    main->runItem("optLoanTransaction", 2);
    EXPECT_EQ(open("frmLoanChqReturn").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuDispatchScreens, ::testing::ValuesIn(testEngines()), engineName);

// The program as it stands: items of screens that it does not have yet.
class MenuDispatchAvailability : public ShellTest {};

TEST_P(MenuDispatchAvailability, ItemsOfMissingScreensStayDisabledWithATooltip)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    registry.add("frmLoanTran", [](Session&, QWidget*) { return new StubScreen("frmLoanTran"); });
    installShellMenus(main, registry);

    // Created enabled, but no screen to open.
    EXPECT_FALSE(main.item("optGeneralAccounting", 16)->isEnabled());
    EXPECT_EQ(main.item("optGeneralAccounting", 16)->toolTip(), "Not available yet");
    // Screens that exist.
    EXPECT_TRUE(main.itemAvailable("optStock", 3));
    EXPECT_TRUE(main.item("optHelp", 1)->isEnabled());
    EXPECT_TRUE(main.itemAvailable("optShortCut", 1));
    EXPECT_TRUE(main.button("Command7")->isEnabled());
    EXPECT_TRUE(main.button("cmdTransactions")->isEnabled());
    EXPECT_TRUE(main.item("optLoanTransaction", 1)->isEnabled());

    // The split loan receipt, which the loan instalment item opens by the setting, stands.
    session().CurrentUser = "Clerk";
    main.ApplyMenuRight(2, 4, "Loan", 0);
    session().PolicyIni.WriteValue("GENERAL", "LoanTrform", "2");
    main.runItem("optLoanTransaction", 1);
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea()->subWindowList().first()->widget()->objectName(), "frmTarvinLoanTran");
}

TEST_P(MenuDispatchAvailability, TheProgramsOwnScreensOpenAsTheirItemsSay)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installShellMenus(main, registry);

    // The help centre: a window of its own, once, with or without a user.
    main.runItem("optHelp", 1);
    main.runItem("optHelp", 1);
    QList<QWidget*> help;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmHelpTopic")
            help << w;
    ASSERT_EQ(help.size(), 1);
    EXPECT_TRUE(help[0]->isVisible());
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());

    // The shortcut bar setup, modal.
    main.runItem("optShortCut", 1);
    EXPECT_EQ(dialogs().modalScreens, QStringList{"frmShortCut"});
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(MenuDispatchAvailability, TheChartOfAccountsScreensOpenOnceEach)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        const char* array;
        int index;
        const char* screen;
    } rows[] = {{"optMasters", 11, "frmBalanceSheetHead"},
                {"optMasters", 12, "frmAc_Group"},
                {"optCommonMasters", 6, "frmOp_Balance"},
                {"optTools", 14, "frmOptoCl"}};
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
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 4);
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(MenuDispatchAvailability, TheCommonMastersOpenOnceEachAndShareTheCategoryScreen)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    const struct {
        int index;
        const char* screen;
    } rows[] = {{3, "frmCoTypMas"}, {4, "frmCo_NrMas"},     {5, "frmVima_Mas"}, {7, "frmRef_Mast"},
                {8, "frmRecoCat"},  {10, "frmByCastMaster"}, {12, "frmHetuMast"}};
    QHash<QString, QWidget*> opened;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screen);
        const DispatchRow* row = findDispatchRow("optCommonMasters", r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(main.itemAvailable("optCommonMasters", r.index));
        QWidget* first = dispatcher->run(*row);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(r.screen));
        EXPECT_EQ(dispatcher->run(*row), first);
        opened.insert(r.screen, first);
    }
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 7);

    // "Set ID" of the reference master brings the same category screen forward.
    opened.value("frmRef_Mast")->findChild<QPushButton*>("cmdSet")->click();
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 7) << "no second category screen";
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(MenuDispatchAvailability, ExitOrEscOnAChartScreenLeavesNoEmptyWindow)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    MenuDispatcher* dispatcher = installShellMenus(main, registry);
    session().CurrentUser = "Admin";
    session().CurrentUserIsAdmin = true;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const auto windows = [&main] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return static_cast<int>(main.mdiArea()->subWindowList().size());
    };
    const auto windowMenuEntries = [&main] {
        QMenu* menu = main.menu("mnuWindow");
        emit menu->aboutToShow();
        // With no screen open the menu holds one greyed line saying so.
        int entries = 0;
        for (const QAction* a : menu->actions())
            entries += a->isEnabled() ? 1 : 0;
        return entries;
    };

    // The opening balances, from the menu, twice over.
    const DispatchRow* row = findDispatchRow("optCommonMasters", 6);
    ASSERT_NE(row, nullptr);
    for (const char* key : {"exit", "esc"}) {
        SCOPED_TRACE(key);
        QWidget* screen = dispatcher->run(*row);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(windows(), 1);
        auto* exit = screen->findChild<QPushButton*>("cmdExit");
        if (QLatin1String(key) == QLatin1String("exit")) {
            QTest::mouseClick(exit, Qt::LeftButton);
        } else {
            exit->setFocus();
            QTest::keyClick(exit, Qt::Key_Escape);
        }
        EXPECT_EQ(windows(), 0);
        EXPECT_EQ(windowMenuEntries(), 0);
    }

    // The default chart, opened by the head master's Auto Create button.
    QWidget* heads = dispatcher->run(*findDispatchRow("optMasters", 11));
    ASSERT_NE(heads, nullptr);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(heads->findChild<QPushButton*>("cmdAutoCreate"), Qt::LeftButton);
        QWidget* chart = main.findChild("frmAutoCreateHead");
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(windows(), 2);
        auto* exit = chart->findChild<QPushButton*>("cmdExit");
        if (i == 0) {
            QTest::mouseClick(exit, Qt::LeftButton);
        } else {
            exit->setFocus();
            QTest::keyClick(exit, Qt::Key_Escape);
        }
        EXPECT_EQ(windows(), 1) << "only the head master stays";
        EXPECT_EQ(windowMenuEntries(), 1);
    }
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(MenuDispatchAvailability, TheMenuButtonOpensTheMenuSetupOnce)
{
    mdiBank main(session());
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installShellMenus(main, registry);
    session().CurrentUser = "Admin";
    main.button("Command7")->click();
    main.button("Command7")->click();
    int count = 0;
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        count += sub->widget()->objectName() == "frmMenuDisplay";
    EXPECT_EQ(count, 1);
}

KOVIRA_INSTANTIATE_ENGINES(MenuDispatchAvailability);

#include "MenuDispatchTest.moc"
