// Every screen the program registers, opened as a clerk opens it on a new
// society: Tab goes through every field with nothing typed, each box that a
// field's check shows taking the focus from the field while it shows, as a
// box of its own window does, and dismissed as it comes (by Esc in one walk,
// by Enter in the other). A field's check speaks once: no box shows while
// another is up (on a desk it would come back as often as it is dismissed),
// and the focus goes on where Tab sent it. The screen then closes by Esc (in
// the first walk) and by its Exit (in the second).

#include "shell/EveryScreenWalk.h"
#include "support/TabOrder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kovira;
using namespace kovira::test;

class EveryFieldLeft : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindow();
    }
    void TearDown() override
    {
        dialogs().boxesTakeFocus = false;
        dialogs().answerAsEnter = false;
        EveryScreenWalk::TearDown();
    }

    // Tabs once through the screen from its first stop; the faults found
    // under `name`. False when the screen went away.
    bool tabThrough(const QPointer<QWidget>& screen, const QString& name)
    {
        const QList<QWidget*> stops = tabStops(screen);
        if (stops.isEmpty())
            return true;
        stops.first()->setFocus(Qt::TabFocusReason);
        settle();
        dialogs().messages.clear();
        dialogs().errors.clear();
        dialogs().boxesTakeFocus = true;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QPointer<QWidget> at = QApplication::focusWidget();
            if (!at || !screen->isAncestorOf(at))
                break;
            const QString field = controlName(at);
            const qsizetype before = dialogs().said().size();
            QTest::keyClick(at, Qt::Key_Tab);
            settle();
            if (!screen || !screen->isVisible()) {
                faults << QStringLiteral("%1: Tab from %2 closes the screen").arg(name, field);
                return false;
            }
            const QStringList said = dialogs().said().mid(before);
            for (const QString& again : std::as_const(dialogs().boxesWithinBoxes))
                faults << QStringLiteral("%1: leaving %2, \"%3\" shows again as its box comes and goes")
                              .arg(name, field, again);
            dialogs().boxesWithinBoxes.clear();
            if (said.isEmpty())
                continue;
            if (said.size() > 1)
                faults << QStringLiteral("%1: Tab from %2 shows %3 boxes: \"%4\"")
                              .arg(name, field)
                              .arg(said.size())
                              .arg(said.join(QStringLiteral("\" \"")));
            if (at && QApplication::focusWidget() == at)
                faults << QStringLiteral("%1: after \"%2\" the focus stays in %3: Tab sent it on")
                              .arg(name, said.first(), field);
        }
        dialogs().boxesTakeFocus = false;
        return true;
    }

    void walk(bool byEnter)
    {
        dialogs().answerAsEnter = byEnter;
        openEveryScreen([&](const QString& how, QWidget* opened) {
            QPointer<QWidget> screen = opened;
            activate(screen);
            const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
            if (!tabThrough(screen, name))
                return;
            dialogs().answers.clear();
            dialogs().messages.clear();
            dialogs().errors.clear();
            // A screen that began an entry as it opened asks whether it may
            // go: it may.
            dialogs().answers.enqueue(Answer::Yes);
            if (!byEnter) {
                // The first Esc takes away the tip of an empty list the focus
                // came back to, where one shows; the next is the screen's.
                QString in;
                for (int esc = 0; esc < 2 && screen && screen->isVisible(); ++esc) {
                    QWidget* focus = QApplication::focusWidget();
                    in = focus ? controlName(focus) : QStringLiteral("nothing");
                    QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen.data(), Qt::Key_Escape);
                    QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 400);
                }
                if (screen && screen->isVisible())
                    faults << QStringLiteral("%1: after Tab through it, Esc in %2 does not close it (%3)")
                                  .arg(name, in, dialogs().said().join(QStringLiteral(" | ")));
                return;
            }
            QPushButton* exit = exitButton(screen);
            if (!exit)
                return;
            QTest::mouseClick(exit, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 400))
                faults << QStringLiteral("%1: after Tab through it, %2 does not close it")
                              .arg(name, exit->objectName());
        });
        faults.removeDuplicates();
        for (const QString& f : std::as_const(faults))
            ADD_FAILURE() << f.toStdString();
    }

    QStringList faults;
};

TEST_P(EveryFieldLeft, SpeaksOnceWithBoxesDismissedByEscAndTheScreenClosesByEsc)
{
    walk(false);
}

TEST_P(EveryFieldLeft, SpeaksOnceWithBoxesDismissedByEnterAndTheScreenClosesByExit)
{
    walk(true);
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryFieldLeft, ::testing::ValuesIn(testEngines()), engineName);

// On a society holding one row of each kind, so that a number typed finds
// its account and shows its name: a screen is as wide, as it opens, as it
// will be with its fields filled, and no field typed and left moves the
// buttons under the mouse.
class EveryScreenWidth : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindowOnOneOfEach();
    }
};

namespace {

// The width of the window the screen stands in.
int windowWidth(QWidget* screen)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        return sub->width();
    return screen->window()->width();
}

bool takesTyping(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e && !e->isReadOnly() && e->isEnabled() && e->maxLength() != 10;
}

} // namespace

TEST_P(EveryScreenWidth, StaysAsItOpensWhenAFieldIsTypedAndLeft)
{
    QStringList faults;
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        activate(screen);
        const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
        const int opening = windowWidth(screen);
        // What each control asks for as the screen opens, to name the one
        // that asks for more.
        QHash<QWidget*, int> asked;
        for (QWidget* w : screen->findChildren<QWidget*>())
            asked.insert(w, w->sizeHint().width());
        for (QWidget* stop : tabStops(screen)) {
            if (!screen)
                return;
            if (!takesTyping(stop) || !stop->isVisible())
                continue;
            QPointer<QLineEdit> field = static_cast<QLineEdit*>(stop);
            field->setFocus(Qt::TabFocusReason);
            settle();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("1"));
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
            settle();
            if (!screen || !screen->isVisible())
                return;
            const int now = windowWidth(screen);
            if (now != opening) {
                QString grown;
                int most = 0;
                for (auto it = asked.cbegin(); it != asked.cend(); ++it)
                    if (screen->isAncestorOf(it.key()) && it.key()->isVisible()
                        && it.key()->sizeHint().width() - it.value() > most) {
                        most = it.key()->sizeHint().width() - it.value();
                        grown = controlName(it.key());
                    }
                faults << QStringLiteral("%1: %2 px wide as it opens, %3 px once %4 is typed and left (%5 asks "
                                         "for %6 px more)")
                              .arg(name)
                              .arg(opening)
                              .arg(now)
                              .arg(field ? field->objectName() : QStringLiteral("a field"), grown)
                              .arg(most);
                return;
            }
        }
    });
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryScreenWidth, ::testing::ValuesIn(testEngines()), engineName);

// Every screen of the walk beside another open screen, on an English and on
// a Gujarati desk: each field it takes typing in (after Add, where the
// screen adds), left empty and with a number no record has for a click on
// the other screen, says at most one box, and the focus stays where the
// click put it: a check run as a field is left never pulls the clerk back
// from the screen he went to.
class EveryFieldLeftForAnotherScreen : public EveryFieldLeft {
protected:
    // Another screen the clerk may click into: a box of its own window in
    // the work area.
    QLineEdit* openOtherScreen()
    {
        auto* other = new QWidget;
        other->setObjectName(QStringLiteral("otherScreen"));
        auto* box = new QLineEdit(other);
        box->setObjectName(QStringLiteral("txtOther"));
        box->setGeometry(10, 10, 120, 24);
        other->resize(160, 50);
        QMdiSubWindow* sub = main->mdiArea()->addSubWindow(other);
        sub->show();
        return box;
    }

    void walk()
    {
        QStringList faults;
        openEveryScreen([&](const QString& how, QWidget* opened) {
            QPointer<QWidget> screen = opened;
            if (!qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
                return;
            const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
            QPointer<QLineEdit> other = openOtherScreen();
            activate(screen);
            screen->parentWidget()->raise();
            if (auto* add = screen->findChild<QPushButton*>(QStringLiteral("cmdAdd")); add && add->isVisible()
                                                                                        && add->isEnabled()) {
                QTest::mouseClick(add, Qt::LeftButton);
                settle();
            }
            for (QWidget* stop : tabStops(screen)) {
                for (const QString& text : {QString(), QStringLiteral("9")}) {
                    if (!screen || !screen->isVisible() || !other)
                        return;
                    auto* field = qobject_cast<QLineEdit*>(stop);
                    if (!field || field->isReadOnly() || !field->isEnabled() || !field->isVisible())
                        break;
                    const QString before = field->text();
                    field->setFocus(Qt::MouseFocusReason);
                    settle();
                    if (QApplication::focusWidget() != field)
                        break;
                    field->selectAll();
                    if (text.isEmpty())
                        QTest::keyClick(field, Qt::Key_Delete);
                    else
                        QTest::keyClicks(field, text);
                    dialogs().messages.clear();
                    dialogs().errors.clear();
                    dialogs().boxesTakeFocus = true;
                    QTest::mouseClick(other, Qt::LeftButton);
                    settle();
                    settle();
                    dialogs().boxesTakeFocus = false;
                    const QStringList said = dialogs().said();
                    const QString left = QStringLiteral("%1 left %2").arg(field->objectName(),
                                                                          text.isEmpty() ? QStringLiteral("empty")
                                                                                         : QStringLiteral("as 9"));
                    if (said.size() > 1)
                        faults << QStringLiteral("%1: %2 for another screen shows %3 boxes: \"%4\"")
                                      .arg(name, left)
                                      .arg(said.size())
                                      .arg(said.join(QStringLiteral("\" \"")));
                    if (other && QApplication::focusWidget() != other)
                        faults << QStringLiteral("%1: %2 for another screen, the focus is in %3 (%4)")
                                      .arg(name, left,
                                           QApplication::focusWidget() ? controlName(QApplication::focusWidget())
                                                                       : QStringLiteral("nothing"),
                                           said.join(QStringLiteral(" | ")));
                    // The field as it was, for the next one.
                    if (screen && field)
                        field->setText(before);
                    dialogs().messages.clear();
                    dialogs().errors.clear();
                }
            }
        });
        faults.removeDuplicates();
        for (const QString& f : std::as_const(faults))
            ADD_FAILURE() << f.toStdString();
    }
};

TEST_P(EveryFieldLeftForAnotherScreen, SpeaksOnceAndLetsTheFocusGoThere)
{
    walk();
}

class EveryFieldLeftForAnotherScreenOnAGujaratiDesk : public EveryFieldLeftForAnotherScreen {
protected:
    QString deskLanguage() const override { return QStringLiteral("Gujarati"); }
};

TEST_P(EveryFieldLeftForAnotherScreenOnAGujaratiDesk, SpeaksOnceAndLetsTheFocusGoThere)
{
    walk();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryFieldLeftForAnotherScreen, ::testing::ValuesIn(testEngines()), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, EveryFieldLeftForAnotherScreenOnAGujaratiDesk, ::testing::ValuesIn(testEngines()),
                         engineName);
