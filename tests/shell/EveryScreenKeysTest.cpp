// Every screen the program registers, opened as a clerk opens it, answers
// the keys as every other does: Enter presses the button that has the
// focus, Esc closes the screen (an open list, calendar or completion first,
// and that only), Tab leaves every box (one of several lines too), a field
// left by a click does what leaving it by Tab does, and every date box takes
// a date typed as it is written.

#include "shell/EveryScreenWalk.h"
#include "core/TypedInput.h"
#include "support/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QRegularExpression>

using namespace kovira;
using namespace kovira::test;

namespace {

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

// A box of a date that may be left empty: a line of "dd/MM/yyyy" text, named
// for a date.
bool isDateLine(const QWidget* w)
{
    static const QRegularExpression named(QStringLiteral("^(dtp|DTP)|Date"));
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return e && typedInto(e) && e->isVisible() && e->maxLength() == 10 && named.match(e->objectName()).hasMatch();
}

// The digits of the day of a date box: where a click on the day lands.
QPoint dayOf(const QLineEdit* text)
{
    return QPoint(text->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 3, text->height() / 2);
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
    // The screen opened (`how`) made active, with an entry begun: its name
    // and how it was opened, for the faults found; empty when it closed.
    QString readyForEntry(const QPointer<QWidget>& screen, const QString& how)
    {
        activate(screen);
        beginEntry(screen);
        return screen ? QStringLiteral("%1 (%2)").arg(screen->objectName(), how) : QString();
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
            // An empty list the screen opens in shows its tip: the first Esc
            // takes that away, the next is the screen's.
            for (int esc = listTipShown().isEmpty() ? 1 : 2; esc > 0 && screen && screen->isVisible(); --esc) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen.data(), Qt::Key_Escape);
                // A button's own key presses it as a click that takes a moment.
                QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 400);
            }
            if (screen && screen->isVisible())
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
        const QString name = readyForEntry(screen, how);
        if (name.isEmpty())
            return;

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

TEST_P(EveryScreenKeys, AnOpenListTakesEscAndTheScreenStaysWithWhatWasTyped)
{
    int lists = 0;
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const QString name = readyForEntry(screen, how);
        if (name.isEmpty())
            return;
        // Something typed, that a screen closing would lose: into its first
        // box of words.
        for (QWidget* stop : tabStops(screen))
            if (typedInto(stop) && !takesFigures(stop) && !isDateLine(stop)) {
                stop->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(stop, QStringLiteral("RAVI"));
                break;
            }
        settle();

        // Each list as the clerk opens it: a list box's, a date box's
        // calendar, a field's completions.
        QList<std::pair<QString, std::function<void()>>> openers;
        for (QComboBox* box : screen->findChildren<QComboBox*>())
            if (box->isVisible() && box->isEnabled() && box->count() > 0)
                openers.append({box->objectName(), [box] {
                                    box->setFocus(Qt::MouseFocusReason);
                                    box->showPopup();
                                }});
        for (QDateEdit* box : screen->findChildren<QDateEdit*>())
            if (box->isVisible() && box->isEnabled() && box->calendarPopup())
                openers.append({box->objectName() + QStringLiteral(" calendar"), [box] {
                                    QTest::mouseClick(box, Qt::LeftButton, {},
                                                      QPoint(box->width() - 4, box->height() / 2));
                                }});
        for (QLineEdit* field : screen->findChildren<QLineEdit*>())
            if (QCompleter* c = field->completer();
                c && c->completionMode() != QCompleter::InlineCompletion && field->isVisible() && field->isEnabled())
                openers.append({field->objectName() + QStringLiteral(" completions"), [field, c] {
                                    field->setFocus(Qt::MouseFocusReason);
                                    c->complete();
                                }});
        for (const auto& [list, open] : std::as_const(openers)) {
            if (!screen)
                return;
            QPointer<QWidget> shown = QApplication::activePopupWidget();
            open();
            settle();
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup || popup == shown || !screen)
                continue;
            ++lists;
            // What the screen holds once the list stands open (leaving a
            // field for it has run that field's checks).
            const QHash<QString, QString> held = boxTexts(screen, nullptr);
            dialogs().clear();
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            QTest::qWait(120);
            if (!screen || !screen->isVisible()) {
                faults << QStringLiteral("%1: Esc on the open %2 closes the screen").arg(name, list);
                return;
            }
            if (QApplication::activePopupWidget())
                faults << QStringLiteral("%1: Esc leaves the %2 open").arg(name, list);
            for (const QString& said : dialogs().said())
                faults << QStringLiteral("%1: Esc on the open %2 says \"%3\"").arg(name, list, said);
            if (boxTexts(screen, nullptr) != held)
                faults << QStringLiteral("%1: Esc on the open %2 changes what the screen holds").arg(name, list);
            // The list closes for good: nothing stands open for the next key.
            while (QWidget* left = QApplication::activePopupWidget())
                left->close();
        }
        if (!screen)
            return;
        // The next Esc is the screen's (after the tip of an empty list the
        // focus stands in, which the first takes away).
        dialogs().answers.enqueue(Answer::Yes);
        for (int esc = listTipShown().isEmpty() ? 1 : 2; esc > 0 && screen && screen->isVisible(); --esc) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && screen->isAncestorOf(focus) ? focus : screen.data(), Qt::Key_Escape);
            QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 400);
        }
        if (screen && screen->isVisible())
            faults << QStringLiteral("%1: Esc after a list closed does not close the screen").arg(name);
    });
    EXPECT_GT(lists, 0);
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

TEST_P(EveryScreenKeys, EveryDateBoxTakesADateAsItIsWritten)
{
    int boxes = 0;
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        const QString name = readyForEntry(screen, how);
        if (name.isEmpty())
            return;
        QList<QPointer<QWidget>> dates;
        for (QDateEdit* box : screen->findChildren<QDateEdit*>())
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly())
                dates << box;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>())
            if (isDateLine(box))
                dates << box;
        for (const QPointer<QWidget>& box : std::as_const(dates)) {
            auto* picker = qobject_cast<QDateEdit*>(box.data());
            QLineEdit* text = picker ? picker->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(box.data());
            if (!text)
                continue;
            ++boxes;
            // A click that enters the box, and one on a box the focus stands
            // in already.
            for (const bool alreadyIn : {false, true}) {
                for (const char* typed : {"5", "05", "05/06/2024", "5/6/2024", "05062024"}) {
                    if (!screen || !box || !box->isVisible() || !box->isEnabled())
                        return;
                    QDate shown = picker ? picker->date() : parseTypedDate(text->text()).value_or(QDate());
                    if (!shown.isValid())
                        shown = session().workingDay();
                    const QDate wanted = QString::fromLatin1(typed).size() <= 2
                                             ? QDate(shown.year(), shown.month(), 5)
                                             : QDate(2024, 6, 5);
                    if (alreadyIn) {
                        box->setFocus(Qt::OtherFocusReason);
                        settle();
                    }
                    QTest::mouseClick(text, Qt::LeftButton, {}, dayOf(text));
                    settle();
                    if (!box || !box->hasFocus())
                        break;
                    QTest::keyClicks(box, typed);
                    QTest::keyClick(box, Qt::Key_Tab);
                    settle();
                    if (!screen || !box)
                        return;
                    const QDate read = picker ? picker->date() : parseTypedDate(text->text()).value_or(QDate());
                    if (read != wanted)
                        faults << QStringLiteral("%1: %2 showing %3, \"%4\" typed%5 gives %6, not %7")
                                      .arg(name, box->objectName(), shown.toString(QStringLiteral("dd/MM/yyyy")),
                                           QString::fromLatin1(typed),
                                           alreadyIn ? QStringLiteral(" after a click in it") : QString(),
                                           picker ? read.toString(QStringLiteral("dd/MM/yyyy")) : text->text(),
                                           wanted.toString(QStringLiteral("dd/MM/yyyy")));
                }
            }
        }
    });
    EXPECT_GT(boxes, 0);
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryScreenKeys, ::testing::ValuesIn(testEngines()), engineName);
