// Every screen that adds records, on a society that has one row of each
// kind: after Add (by its key, Alt+A), a value the screen proposes into the field the clerk
// starts in (the next number, a date) is selected, so that the first key
// typed replaces it rather than runs on beside it.

#include "shell/EveryScreenWalk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

class EveryProposal : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        openMainWindowOnOneOfEach();
    }
};

TEST_P(EveryProposal, IsSelectedInTheFieldAddStartsIn)
{
    QStringList faults;
    int checked = 0;
    openEveryScreen([&](const QString&, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        screen->window()->activateWindow();
        QTest::qWaitForWindowActive(screen->window());
        QApplication::processEvents();
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        if (!add || !add->isVisible() || !add->isEnabled())
            return;
        // Add by its key, Alt+A, where the focus is: the field takes the
        // Alt, the button its click, and the focus stays.
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : screen.data();
        QTest::keyPress(at, Qt::Key_Alt);
        add->click();
        if (QWidget* now = QApplication::focusWidget())
            QTest::keyRelease(now, Qt::Key_Alt);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        if (!screen)
            return;
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!field || !screen->isAncestorOf(field) || field->text().isEmpty() || field->isReadOnly())
            return;
        ++checked;
        if (field->selectedText() != field->text())
            faults << QStringLiteral("%1 %2: \"%3\" proposed, \"%4\" selected")
                          .arg(screen->objectName(), field->objectName(), field->text(), field->selectedText());
    });
    EXPECT_GT(checked, 0) << "no screen proposed a value into the field Add starts in";
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryProposal, ::testing::ValuesIn(testEngines()), engineName);
