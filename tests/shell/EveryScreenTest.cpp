// Every screen the program registers opens on a new society and closes
// again without an error shown.

#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"

#include <QApplication>

using namespace kovira;
using namespace kovira::test;

class EveryScreen : public ShellTest {};

TEST_P(EveryScreen, OpensOnANewSocietyAndClosesWithoutAnError)
{
    session().CurrentUser = "Clerk";
    ScreenRegistry registry;
    registerProgramScreens(registry);
    installNamedScreens(session(), registry);
    QStringList names = registry.names();
    names.sort();
    for (const QString& name : names) {
        dialogs().clear();
        QWidget* screen = registry.create(name, session());
        ASSERT_NE(screen, nullptr) << name.toStdString();
        screen->show();
        QApplication::processEvents();
        for (const ErrorReport& e : dialogs().errors)
            ADD_FAILURE() << name.toStdString() << ": " << e.description.toStdString();
        screen->close();
        delete screen;
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryScreen, ::testing::ValuesIn(testEngines()), engineName);
