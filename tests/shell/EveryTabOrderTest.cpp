// Every screen the program registers: Tab goes through its controls in the
// order the clerk reads them (the rule is in support/TabOrder.h), as it opens
// and, on a screen that adds records, after Add; and Add puts the focus in
// the first field Tab reaches that the clerk types in.

#include "shell/EveryScreenWalk.h"
#include "support/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace kovira;
using namespace kovira::test;

namespace {

// A stop of Tab that takes what the clerk types or chooses.
bool typedInto(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return !p->isReadOnly();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

class EveryTabOrder : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindow();
    }
};

TEST_P(EveryTabOrder, FollowsTheOrderOnTheScreen)
{
    // The steps a screen takes against its rows on purpose. The import
    // starts at the erase phrase, top right, which takes the focus whenever
    // the screen is activated, and goes on to the path left of it.
    const QHash<QString, QList<TabStep>> onPurpose{
        {QStringLiteral("frmImportData"), {{QStringLiteral("txtPassword"), QStringLiteral("txtPath")}}},
    };
    QStringList faults;
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        screen->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(screen->window());
        settle();
        const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
        const QList<TabStep> steps = onPurpose.value(screen->objectName());
        for (const QString& f : tabOrderFaults(screen, steps))
            faults << QStringLiteral("%1: %2").arg(name, f);
        // The focus it opens with is on a control Tab stops at: never on a
        // hidden, disabled or read-only box, where the first key typed goes
        // nowhere the clerk sees.
        const QList<QWidget*> stops = tabStops(screen);
        QWidget* focus = QApplication::focusWidget();
        if (focus && screen->isAncestorOf(focus) && !stops.isEmpty()
            && std::none_of(stops.cbegin(), stops.cend(),
                            [&](QWidget* w) { return w == focus || w->isAncestorOf(focus); }))
            faults << QStringLiteral("%1: opens with the focus in %2, where Tab does not stop")
                          .arg(name, controlName(focus));

        // A screen that adds records: Add begins an entry, Update saves it.
        auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
        if (!add || !add->isVisible() || !add->isEnabled()
            || !screen->findChild<QAbstractButton*>(QStringLiteral("cmdUpdate")))
            return;
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        if (!screen)
            return;
        for (const QString& f : tabOrderFaults(screen, steps))
            faults << QStringLiteral("%1 after Add: %2").arg(name, f);
        QWidget* first = nullptr;
        for (QWidget* w : tabStops(screen))
            if (!first && typedInto(w))
                first = w;
        focus = QApplication::focusWidget();
        if (first && focus != first && !first->isAncestorOf(focus))
            faults << QStringLiteral("%1: Add puts the focus in %2, the first field Tab reaches is %3")
                          .arg(name, focus ? controlName(focus) : QStringLiteral("nothing"), controlName(first));
    });
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryTabOrder, ::testing::ValuesIn(testEngines()), engineName);

