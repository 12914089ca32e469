// Every screen the program registers, opened as a clerk opens it, answers
// the keys as every other does: Enter presses the button that has the
// focus, Esc closes the screen, Tab leaves every box (one of several lines
// too), and a field left by a click does what leaving it by Tab does.

#include "shell/EveryScreenWalk.h"
#include "support/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace kovira;
using namespace kovira::test;

namespace {

// The button that leaves the screen: pressing it changes nothing of the
// society's.
QPushButton* exitButton(QWidget* screen)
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

void activate(QWidget* screen)
{
    screen->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(screen->window());
    settle();
}

// The texts of the boxes of the screen, by name.
QHash<QString, QString> boxTexts(QWidget* screen, const QWidget* leaveOut)
{
    QHash<QString, QString> texts;
    for (QLineEdit* e : screen->findChildren<QLineEdit*>())
        if (e != leaveOut && e->isVisible() && !e->objectName().isEmpty() && !e->objectName().startsWith("qt_"))
            texts.insert(e->objectName(), e->text());
    return texts;
}

bool typedInto(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly() && e->isEnabled();
    return false;
}

// A box of an amount, a rate or a number: the builder sets its figures to
// the right.
bool takesFigures(const QWidget* w)
{
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e && typedInto(e) && (e->alignment() & Qt::AlignRight) && !e->objectName().startsWith(QLatin1String("dtp"));
}

} // namespace

class EveryScreenKeys : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindow();
    }

    // Begins an entry where the screen adds records, so its fields take
    // what is typed.
    void beginEntry(QWidget* screen)
    {
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        if (add && add->isVisible() && add->isEnabled() && screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate")))
            QTest::mouseClick(add, Qt::LeftButton);
        settle();
    }

    QStringList faults;
};

TEST_P(EveryScreenKeys, EnterPressesTheFocusedButtonAndEscClosesTheScreen)
{
    // Enter on the focused Exit button, then Esc on a screen opened afresh:
    // each closes the screen.
    for (const bool enter : {true, false}) {
        openEveryScreen([&](const QString& how, QWidget* opened) {
            QPointer<QWidget> screen = opened;
            activate(screen);
            const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
            QPushButton* exit = exitButton(screen);
            if (enter) {
                if (!exit)
                    return;
                exit->setFocus(Qt::TabFocusReason);
                settle();
                if (QApplication::focusWidget() != exit)
                    return;
                QSignalSpy pressed(exit, &QAbstractButton::clicked);
                QTest::keyClick(exit, Qt::Key_Return);
                settle();
                if (pressed.isEmpty())
                    faults << QStringLiteral("%1: Enter on the focused %2 does not press it").arg(name, exit->objectName());
                return;
            }
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen.data(), Qt::Key_Escape);
            // A button's own key presses it as a click that takes a moment.
            if (!QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 400))
                faults << QStringLiteral("%1: Esc does not close it").arg(name);
        });
    }
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

TEST_P(EveryScreenKeys, TabLeavesEveryBoxAndAClickDoesWhatTabDoes)
{
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        activate(screen);
        beginEntry(screen);
        if (!screen)
            return;
        const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);

        // A box of several lines gives the focus on at Tab; no tab is typed.
        QList<QWidget*> boxes;
        for (QPlainTextEdit* p : screen->findChildren<QPlainTextEdit*>())
            if (p->isVisible() && p->isEnabled() && !p->isReadOnly())
                boxes << p;
        for (QTextEdit* t : screen->findChildren<QTextEdit*>())
            if (t->isVisible() && t->isEnabled() && !t->isReadOnly())
                boxes << t;
        for (QWidget* box : std::as_const(boxes)) {
            box->setFocus(Qt::MouseFocusReason);
            settle();
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
            if (!screen)
                return;
            const QString text = qobject_cast<QPlainTextEdit*>(box) ? static_cast<QPlainTextEdit*>(box)->toPlainText()
                                                                  : static_cast<QTextEdit*>(box)->toPlainText();
            if (box->hasFocus() || text.contains(QLatin1Char('\t')))
                faults << QStringLiteral("%1: Tab in %2 does not leave it").arg(name, box->objectName());
        }

        // A figure typed into a box and left by a click on a field further
        // on works out what leaving it by Tab through the field between
        // works out from it: what follows the figure typed (it differs for
        // 12 and 7) is the same either way.
        const QList<QWidget*> stops = tabStops(screen);
        for (qsizetype i = 0; i + 2 < stops.size(); ++i) {
            QPointer<QWidget> field = stops[i];
            QPointer<QWidget> between = stops[i + 1];
            QPointer<QWidget> further = stops[i + 2];
            if (!takesFigures(field) || !typedInto(further) || !qobject_cast<QLineEdit*>(between.data()))
                continue;
            const auto leave = [&](bool byTab, const QString& figure) -> std::optional<QHash<QString, QString>> {
                if (!screen || !field || !further)
                    return std::nullopt;
                dialogs().clear();
                field->setFocus(Qt::MouseFocusReason);
                settle();
                static_cast<QLineEdit*>(field.data())->selectAll();
                QTest::keyClicks(field, figure);
                if (byTab) {
                    QTest::keyClick(field, Qt::Key_Tab);
                    settle();
                    if (between && QApplication::focusWidget() == between)
                        QTest::keyClick(between, Qt::Key_Tab);
                } else {
                    QTest::mouseClick(further, Qt::LeftButton);
                }
                settle();
                // A field whose check spoke or kept the focus is the
                // screen's own business, not this check's.
                if (!screen || !further || QApplication::focusWidget() != further || !dialogs().messages.isEmpty()
                    || !dialogs().errors.isEmpty())
                    return std::nullopt;
                return boxTexts(screen, between);
            };
            const auto clicked = leave(false, QStringLiteral("12"));
            const auto other = leave(true, QStringLiteral("7"));
            const auto tabbed = leave(true, QStringLiteral("12"));
            if (!clicked || !other || !tabbed || !field)
                continue;
            for (auto it = tabbed->cbegin(); it != tabbed->cend(); ++it)
                if (other->value(it.key()) != it.value() && clicked->value(it.key()) != it.value())
                    faults << QStringLiteral("%1: %2 left by Tab sets %3 to \"%4\", left by a click \"%5\"")
                                  .arg(name, field->objectName(), it.key(), it.value(), clicked->value(it.key()));
        }
    });
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryScreenKeys, ::testing::ValuesIn(testEngines()), engineName);
