// Every list box of every screen the program registers, on a society that
// has one row of each kind the lists read: the list offers a row, and an
// entry picked from its open list with the mouse stays chosen when the box
// is left. On a new society, a list that offers nothing says, as it is
// entered, where its rows are made.

#include "shell/EveryScreenWalk.h"

#include "core/MasterLists.h"
#include "core/MenuTree.h"
#include "support/ClerkHands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>

using namespace kovira;
using namespace kovira::test;

namespace {

// The list boxes a clerk can open on the screen as it stands.
QList<QPointer<QComboBox>> openableLists(QWidget* screen)
{
    QList<QPointer<QComboBox>> lists;
    for (QComboBox* box : screen->findChildren<QComboBox*>())
        if (box->isVisible() && box->isEnabled() && !box->objectName().isEmpty())
            lists << box;
    return lists;
}

// Opens the list of `box`, clicks its entry `at` in the open list and moves
// the focus on, as a clerk does with the mouse; what the box shows then.
QString pickWithTheMouse(QComboBox* box, int at, QWidget* next)
{
    // The clerk has filled the fields before the box as the screen wants
    // them: the field left for it raises no refusal.
    struct FilledBefore : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::FocusOut; }
    } filled;
    qApp->installEventFilter(&filled);
    box->setFocus(Qt::MouseFocusReason);
    settle();
    qApp->removeEventFilter(&filled);
    box->showPopup();
    settle();
    QAbstractItemView* view = box->view();
    if (!view || !view->isVisible())
        return QStringLiteral("<the list did not open>");
    const QModelIndex entry = view->model()->index(at, box->modelColumn(), view->rootIndex());
    view->scrollTo(entry);
    const QPoint spot = view->visualRect(entry).center();
    QTest::mouseMove(view->viewport(), spot);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, spot);
    settle();
    if (!box)
        return QStringLiteral("<the screen closed>");
    if (view->isVisible())
        box->hidePopup();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    settle();
    return box ? box->currentText() : QStringLiteral("<the screen closed>");
}

} // namespace

class EveryList : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        // A click in a list that has just opened counts as the click that
        // chose it; none waits for a double click.
        doubleClick = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(0);
        openMainWindowOnOneOfEach();
    }
    void TearDown() override
    {
        QApplication::setDoubleClickInterval(doubleClick);
        EveryScreenWalk::TearDown();
    }

    // Runs `each` on every list box of every screen as it opens; on a
    // screen that adds records, as the clerk finds them after Add.
    template <class Each>
    void walk(Each each, bool adding = false)
    {
        openEveryScreen([&](const QString& how, QWidget* opened) {
            QPointer<QWidget> screen = opened;
            screen->window()->activateWindow();
            QTest::qWaitForWindowActive(screen->window());
            settle();
            if (auto* add = screen->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
                adding && add && add->isVisible() && add->isEnabled()) {
                QTest::mouseClick(add, Qt::LeftButton);
                settle();
            }
            for (const QPointer<QComboBox>& box : openableLists(screen))
                if (box && screen && box->isVisible() && box->isEnabled())
                    each(screen->objectName(), how, screen.data(), box.data());
        });
    }

    int doubleClick = 400;
};

TEST_P(EveryList, OffersTheSocietysRows)
{
    QStringList faults;
    // The lists that offer the rows of what the clerk chooses before them
    // (the loans of the member entered, the types of the module chosen), and
    // the list of the income tax report, which prints nothing, that stands
    // empty.
    const QSet<QString> emptyAtFirst{QStringLiteral("frmNewLoanReceipt cboLno"),
                                     QStringLiteral("frmMultiEntry cboTranType"),
                                     QStringLiteral("frmRptPrint cboLoanType optGeneralAccounting 10")};
    walk([&](const QString& name, const QString& how, QWidget*, QComboBox* box) {
        const QString list = name + QLatin1Char(' ') + box->objectName();
        if (box->count() == 0 && !emptyAtFirst.contains(list) && !emptyAtFirst.contains(list + QLatin1Char(' ') + how))
            faults << QStringLiteral("%1 %2 offers nothing").arg(name, box->objectName());
    });
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

TEST_P(EveryList, KeepsTheEntryPickedWithTheMouse)
{
    QStringList faults;
    walk([&](const QString& name, const QString&, QWidget* screen, QComboBox* box) {
        if (box->count() == 0)
            return;
        // Another entry than the one shown, where there is one.
        const int at = box->count() > 1 && box->currentIndex() == 0 ? 1 : 0;
        const QString entry = box->itemText(at);
        const QString list = box->objectName();
        QWidget* next = box->nextInFocusChain();
        while (next && next != box && (!next->isVisible() || next->focusPolicy() == Qt::NoFocus
                                       || box->isAncestorOf(next)))
            next = next->nextInFocusChain();
        const QString shown = pickWithTheMouse(box, at, next == box ? nullptr : next);
        if (shown != entry)
            faults << QStringLiteral("%1 %2: \"%3\" clicked, \"%4\" shown")
                          .arg(name, list, entry, shown);
        Q_UNUSED(screen);
    }, true);
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryList, ::testing::ValuesIn(testEngines()), engineName);

namespace {

// The menu paths of every item that opens a screen.
QStringList menuPaths()
{
    QStringList paths;
    for (const MenuArraySpec& array : menuArrays())
        for (const MenuItemSpec& item : array.items)
            if (!item.isSeparator() && item.subArray.isEmpty())
                if (const QString path = MenuPath(item.caption); !path.isEmpty())
                    paths << path;
    return paths;
}

} // namespace

class EveryListOnANewSociety : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (IsSkipped())
            return;
        openMainWindow();
    }
};

TEST_P(EveryListOnANewSociety, SaysWhereItIsFilledWhenEnteredEmptyAndEscTakesTheTipAway)
{
    const QStringList paths = menuPaths();
    // The list of the income tax report, which prints nothing; the stock
    // bills' types, which no screen of the program makes.
    const QSet<QString> nothingToSay{QStringLiteral("frmRptPrint cboLoanType optGeneralAccounting 10"),
                                     QStringLiteral("frmStock cboCashDebit")};
    QStringList faults;
    openEveryScreen([&](const QString& how, QWidget* opened) {
        QPointer<QWidget> screen = opened;
        screen->window()->activateWindow();
        QTest::qWaitForWindowActive(screen->window());
        settle();
        for (const QPointer<QComboBox>& box : openableLists(screen)) {
            if (!box || !screen || box->count() > 0)
                continue;
            const QString list = screen->objectName() + QLatin1Char(' ') + box->objectName();
            if (nothingToSay.contains(list) || nothingToSay.contains(list + QLatin1Char(' ') + how))
                continue;
            // The fields before the list are left as the clerk filled them:
            // only a list's leaving is let through, so that its tip goes.
            struct FilledBefore : QObject {
                bool eventFilter(QObject* o, QEvent* e) override
                {
                    return e->type() == QEvent::FocusOut && !qobject_cast<QComboBox*>(o);
                }
            } filled;
            qApp->installEventFilter(&filled);
            box->setFocus(Qt::TabFocusReason);
            settle();
            qApp->removeEventFilter(&filled);
            if (!box || !box->hasFocus())
                continue;
            const QString words = listTipShown();
            const bool named = std::any_of(paths.cbegin(), paths.cend(),
                                           [&](const QString& path) { return words.contains(path); });
            if (!named)
                faults << QStringLiteral("%1 (%2) offers nothing and says \"%3\"").arg(list, how, words);
            // Esc takes the tip away, the innermost thing open, and that only.
            if (words.isEmpty())
                continue;
            QTest::keyClick(box, Qt::Key_Escape);
            settle();
            if (!screen || !screen->isVisible()) {
                faults << QStringLiteral("%1 (%2): Esc on the list's tip closes the screen").arg(list, how);
                return;
            }
            if (!listTipShown().isEmpty())
                faults << QStringLiteral("%1 (%2): Esc leaves the list's tip shown").arg(list, how);
        }
    });
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryListOnANewSociety, ::testing::ValuesIn(testEngines()), engineName);
