#pragma once
// Opens every screen the program registers as a clerk opens it, in a main
// window on a society as its first start leaves it: by its menu item, button
// or toolbar picture (with the properties the menu sets), and the screens
// that only other screens open, as they open them, by name.

#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/mdiBank.h"

#include "forms/QtScreenHost.h"
#include "forms/QtVoucherDrillDown.h"
#include "support/ClerkHands.h"
#include "support/OneOfEach.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QSet>

#include <functional>
#include <memory>

namespace kovira::test {

// Lets the layouts and the windows take a change.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Makes the screen's window the active one, as a clerk's click does.
inline void activate(QWidget* screen)
{
    screen->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(screen->window());
    settle();
}

// The button that leaves the screen: pressing it changes nothing of the
// society's.
inline QPushButton* exitButton(QWidget* screen)
{
    for (const char* name : {"cmdExit", "cmdClose", "CmdExit", "cmdCancel"})
        if (auto* b = screen->findChild<QPushButton*>(QLatin1String(name)); b && b->isVisible() && b->isEnabled())
            return b;
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        const QString text = b->text().remove(QLatin1Char('&')).trimmed();
        if (b->isVisible() && b->isEnabled() && (text == QLatin1String("Exit") || text == QLatin1String("Close")))
            return b;
    }
    return nullptr;
}

class EveryScreenWalk : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (IsSkipped())
            return;
        QFile::remove(ts->path("Lenguage.ini"));
        prepareSettingsFiles(session().DataFolder);
        session().openSettings();
        session().setFinancialYear(2024);
        session().WorkingDate = QDate(2024, 6, 15);
        prepareSocietySettings(session());
        session().CurrentUser = "Admin";
        session().CurrentUserIsAdmin = true;
        // The desk's language as a clerk sets it (Lenguage.ini, GENERAL
        // LengType), before the main window opens.
        if (const QString language = deskLanguage(); language != QLatin1String("English")) {
            ts->setLanguage(language);
            ASSERT_EQ(session().Language, language);
        }
    }
    // The language of the desk the walk runs on.
    virtual QString deskLanguage() const { return QStringLiteral("English"); }
    // The main window with the program's screens; `society` puts rows into
    // the society before it opens.
    void openMainWindow()
    {
        main = std::make_unique<mdiBank>(session());
        ScreenRegistry screens;
        registerProgramScreens(screens);
        registerVoucherScreens(voucherScreens());
        installNamedScreens(session(), screens);
        names = screens.names();
        dispatcher = installShellMenus(*main, std::move(screens));
        // The size the main window opens at, not the whole desktop.
        main->setWindowState(Qt::WindowNoState);
        main->resize(1024, 720);
        main->show();
        QApplication::processEvents();
        dialogs().clear();
    }
    // The main window on a society that has one row of each kind its lists
    // read.
    void openMainWindowOnOneOfEach()
    {
        addOneOfEach(session());
        openMainWindow();
    }
    void TearDown() override
    {
        main.reset();
        ShellTest::TearDown();
    }

    // Opens every screen and runs `each` on it as it shows (`how`: the menu
    // item that opened it, or "opened by name"); returns the names of the
    // screens opened.
    QSet<QString> openEveryScreen(const std::function<void(const QString& how, QWidget* screen)>& each)
    {
        QSet<QString> opened;
        const auto run = [&](const QString& how, QWidget* w) {
            opened.insert(w->objectName());
            each(how, w);
        };
        for (const DispatchRow& row : menuDispatchTable()) {
            if (row.kind != DispatchKind::Screen && row.kind != DispatchKind::SettingChoice)
                continue;
            const QString how = QStringLiteral("%1 %2").arg(row.array).arg(row.index);
            for (const QString& screen : row.screens()) {
                if (row.kind == DispatchKind::SettingChoice)
                    session().PolicyIni.WriteValue("GENERAL", row.settingKey,
                                                   screen == row.screen ? row.settingMatch : QStringLiteral("~"));
                if (row.mode == OpenMode::Modal)
                    dialogs().modals.enqueue([&](QWidget* w) { run(how, w); });
                if (QWidget* w = dispatcher->run(row))
                    run(how, w);
                closeAll();
                dialogs().clear();
            }
        }
        QStringList sorted = names;
        sorted.sort();
        for (const QString& name : std::as_const(sorted)) {
            if (opened.contains(name))
                continue;
            if (QWidget* w = openNamedScreen(main->mdiArea(), name))
                run(QStringLiteral("opened by name"), w);
            EXPECT_TRUE(opened.contains(name)) << name.toStdString() << " did not open";
            closeAll();
            dialogs().clear();
        }
        return opened;
    }

    void closeAll()
    {
        // A screen left holding an entry asks before it closes: it may.
        for (int i = 0; i < 8; ++i)
            dialogs().answers.enqueue(Answer::Yes);
        main->mdiArea()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible() && w->objectName().startsWith("frm"))
                w->close();
        QApplication::processEvents();
        dialogs().answers.clear();
    }

    std::unique_ptr<mdiBank> main;
    MenuDispatcher* dispatcher = nullptr;
    QStringList names;
};

} // namespace kovira::test
