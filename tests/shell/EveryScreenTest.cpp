// Every screen the program registers: it opens on a new society and closes
// again without an error shown, and it is whole at its opening size in the
// main window as its menu opens it, within the work area of a desk's least
// display without scrolling inside its window.

#include "deposits/DepositAccounts.h"
#include "savings/SavingAccounts.h"
#include "shell/DefaultSettings.h"
#include "shell/Main.h"
#include "shell/MenuDispatch.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/EveryScreenWalk.h"
#include "shell/mdiBank.h"

#include "forms/QtScreenHost.h"
#include "forms/QtVoucherDrillDown.h"
#include "support/ScreenLayout.h"
#include "core/Language.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>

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

namespace {

// A panel (a frame of controls) or a progress bar that a command shows;
// the inner widgets of a grid, list or tab strip are not.
bool isShownLater(QWidget* w, QWidget* screen)
{
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)
            || qobject_cast<QTabBar*>(p) || (qobject_cast<QAbstractScrollArea*>(p) && !qobject_cast<QScrollArea*>(p)))
            return false;
    return qobject_cast<QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject
           || qobject_cast<QProgressBar*>(w);
}

// Where the boxes a clerk types into stand on the screen now.
QHash<QWidget*, QPoint> boxPlaces(QWidget* screen)
{
    QHash<QWidget*, QPoint> places;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && !w->objectName().isEmpty()
            && !qobject_cast<QComboBox*>(w->parentWidget()))
            places.insert(w, w->mapTo(screen, QPoint(0, 0)));
    return places;
}

} // namespace

// The main window at the size it opens at, on a society as its first start
// leaves it, with every screen opened as a clerk opens it.
class EveryScreenAtItsSize : public EveryScreenWalk {
protected:
    void SetUp() override
    {
        EveryScreenWalk::SetUp();
        if (!IsSkipped())
            openMainWindow();
    }

    // The room a window of its own has: the main window's, frame and all.
    QRect room() const { return main->frameGeometry(); }

    // The main window is as large as the least display a desk has leaves
    // it: a screen is laid out to fit its work area, every field and button
    // in sight without scrolling inside its window, with any panel a
    // command shows as well.
    QStringList scrollFaults(QWidget* screen) const
    {
        auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("windowScroll"), Qt::FindDirectChildrenOnly);
        if (!scroll || !scroll->widget())
            return {};
        const QSize need = scroll->widget()->minimumSizeHint();
        const QSize area = screen->isWindow() ? room().size() : main->mdiArea()->viewport()->size();
        return {QStringLiteral("it scrolls inside its window: its controls need %1x%2, the work area is %3x%4")
                    .arg(need.width())
                    .arg(need.height())
                    .arg(area.width())
                    .arg(area.height())};
    }

    // Records the faults of a shown screen under its name: as it opens, and
    // with each panel or progress bar it keeps hidden until a command shows
    // it; a progress bar must find its room without moving a box.
    void check(const QString& how, QWidget* screen)
    {
        // A window of its own that opens maximized fills a desktop of the
        // main window's size.
        if (screen->isWindow() && screen->isMaximized()) {
            screen->showNormal();
            screen->setGeometry(main->geometry());
        }
        settle();
        QStringList faults = screenLayoutFaults(screen, room()) + scrollFaults(screen);
        QList<QWidget*> hidden;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isHidden() && !w->isWindow() && w->parentWidget()->isVisible() && isShownLater(w, screen))
                hidden << w;
        for (QWidget* w : std::as_const(hidden)) {
            const QHash<QWidget*, QPoint> before = boxPlaces(screen);
            // As a screen that shows a panel does: it grows to take it,
            // within its work area.
            w->show();
            fitScreenToContent(screen);
            settle();
            for (const QString& f : screenLayoutFaults(screen, room()) + scrollFaults(screen))
                if (!faults.contains(f))
                    faults << QStringLiteral("with %1 shown: %2").arg(w->objectName(), f);
            // A progress bar that shows while a run goes moves no box: the
            // click meant for one would land on another.
            const QHash<QWidget*, QPoint> after = boxPlaces(screen);
            for (auto it = before.cbegin(); qobject_cast<QProgressBar*>(w) && it != before.cend(); ++it)
                if ((after.value(it.key()) - it.value()).manhattanLength() > 2)
                    faults << QStringLiteral("showing %1 moves %2").arg(w->objectName(), it.key()->objectName());
            w->hide();
            settle();
        }
        // KOVIRA_SCREEN_PICTURES names a folder that takes a picture of each
        // screen as it opens, for a person to look at.
        if (const QString folder = qEnvironmentVariable("KOVIRA_SCREEN_PICTURES"); !folder.isEmpty())
            (screen->isWindow() ? screen : static_cast<QWidget*>(main.get()))
                ->grab()
                .save(QStringLiteral("%1/%2 %3.png").arg(folder, screen->objectName(), how));
        if (!faults.isEmpty())
            found.insert(screen->objectName() + " (" + how + ")", faults.join("\n    "));
    }

    // The closing a deposit or saving master's Close opens, of every kind it
    // closes, on an account of that kind: it is a window of its own and no
    // menu opens it.
    void checkTheClosingsTheMastersOpen()
    {
        const QDate opened(2024, 4, 1);
        session().db().exec(QStringLiteral("INSERT INTO PipdaMas (Num, Ano, Name, Op_Dt) VALUES ('000001', '0001', "
                                           "'Ramesh Patel', ?)"),
                            {opened});
        session().db().exec(QStringLiteral("INSERT INTO PimaMast (Num, Name, Op_Dt) VALUES ('000001', 'Ramesh Patel', ?)"),
                            {opened});
        for (const char* table : {"SaveMast", "OMSaveMast", "DSaveMast"})
            session().db().exec(QStringLiteral("INSERT INTO %1 (Sno, MemNo, Name, Op_Dt) VALUES ('000001', '000001', "
                                               "'Ramesh Patel', ?)")
                                    .arg(QLatin1String(table)),
                                {opened});
        for (const char* kind : {"PIPG", "PIMA", "SAVE", "OMSV", "DSAV"}) {
            const QString how = QStringLiteral("%1's Close").arg(QLatin1String(kind));
            bool shown = false;
            dialogs().modals.enqueue([&](QWidget* w) {
                shown = w->objectName() == QLatin1String("frmDailyMonthlyClose");
                check(how, w);
            });
            const QString ClType = QString::fromLatin1(kind);
            if (ClType == QLatin1String("PIPG") || ClType == QLatin1String("PIMA"))
                depositClosingScreen()(session(), main.get(),
                                       {ClType, QStringLiteral("000001"), ClType == QLatin1String("PIPG")
                                                                              ? QStringLiteral("0001") : QString(),
                                        QDate(2025, 4, 1), QDate(), {}});
            else
                savingClosingScreen()(session(), main.get(), {ClType, QStringLiteral("000001")});
            EXPECT_TRUE(shown) << how.toStdString();
            closeAll();
            dialogs().clear();
        }
        reportFound();
    }

    // Opens every screen and reports the faults of each.
    void checkEveryScreen()
    {
        openEveryScreen([&](const QString& how, QWidget* w) { check(how, w); });
        reportFound();
    }

    void reportFound()
    {
        QStringList faulty = found.keys();
        faulty.sort();
        for (const QString& name : std::as_const(faulty))
            ADD_FAILURE() << name.toStdString() << ":\n    " << found.value(name).toStdString();
    }

    QHash<QString, QString> found;   // screen (how it was opened) -> its faults
};

TEST_P(EveryScreenAtItsSize, ShowsEveryControlWholeAndCaptioned)
{
    checkEveryScreen();
}

TEST_P(EveryScreenAtItsSize, TheClosingAMastersCloseOpensFitsTheDisplayWithoutScrolling)
{
    checkTheClosingsTheMastersOpen();
}

// The same walk on a Gujarati desk of a new society: its display font's
// letters are larger than the English font's, and until the society writes
// its Gujarati captions the English ones stand in; every screen still fits
// as it does on an English desk.
class EveryScreenAtItsSizeOnAGujaratiDesk : public EveryScreenAtItsSize {
protected:
    QString deskLanguage() const override { return QStringLiteral("Gujarati"); }
};

TEST_P(EveryScreenAtItsSizeOnAGujaratiDesk, ShowsEveryControlWholeAndCaptioned)
{
    checkEveryScreen();
}

// The one-page member master at its fullest, on an employees' society of a
// Gujarati desk: a new member shows the birth and pension dates and the
// accounts to open with him, and the page still fits the desk's work area.
TEST_P(EveryScreenAtItsSizeOnAGujaratiDesk, FitsTheOnePageMemberMasterWithANewMembersChoices)
{
    session().LenguageIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("SoftType"), QStringLiteral("EMPL"));
    QWidget* screen = openNamedScreen(main->mdiArea(), QStringLiteral("frmMemberMaster1"));
    ASSERT_NE(screen, nullptr);
    settle();
    auto* add = screen->findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    ASSERT_NE(add, nullptr);
    add->click();
    settle();
    for (const char* shown : {"dtpBirthDate", "txtAge", "dtpPDate", "chkCSAV", "txtCSNO", "chkSAVE", "txtSAVE"}) {
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(shown));
        ASSERT_NE(w, nullptr) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
    }
    fitScreenToContent(screen);
    settle();
    check(QStringLiteral("Add"), screen);
    reportFound();
}

TEST_P(EveryScreenAtItsSizeOnAGujaratiDesk, TheClosingAMastersCloseOpensFitsTheDisplayWithoutScrolling)
{
    checkTheClosingsTheMastersOpen();
}

// Every screen says what it is in its title, in English words on an English
// desk, and no grid heads a column in the Gujarati display font's letters.
TEST_P(EveryScreenAtItsSize, ShowsATitleAndGridHeadingsInEnglish)
{
    QStringList faults;
    openEveryScreen([&](const QString& how, QWidget* screen) {
        settle();
        const QString name = QStringLiteral("%1 (%2)").arg(screen->objectName(), how);
        const QString title = screen->windowTitle().trimmed();
        if (title.isEmpty())
            faults << name + QStringLiteral(": its window has no title");
        // Not the name of a table ("Ac_Group").
        else if (LooksLikeGujaratiFontText(title) || (title == screen->objectName().mid(3) && title.contains('_')))
            faults << QStringLiteral("%1: its window is titled \"%2\"").arg(name, title);
        for (QHeaderView* header : screen->findChildren<QHeaderView*>()) {
            if (header->orientation() != Qt::Horizontal || !header->isVisible() || !header->model())
                continue;
            QWidget* grid = header->parentWidget();
            for (int i = 0; i < header->count(); ++i) {
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString().trimmed();
                if (!header->isSectionHidden(i) && LooksLikeGujaratiFontText(text))
                    faults << QStringLiteral("%1: %2 heads a column \"%3\"").arg(name, grid->objectName(), text);
            }
        }
    });
    faults.removeDuplicates();
    for (const QString& f : std::as_const(faults))
        ADD_FAILURE() << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryScreen, ::testing::ValuesIn(testEngines()), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, EveryScreenAtItsSize, ::testing::ValuesIn(testEngines()), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, EveryScreenAtItsSizeOnAGujaratiDesk, ::testing::ValuesIn(testEngines()),
                         engineName);
