// Screens in the work area: the child window lives exactly as long as its
// screen, and shows the screen at the size the screen gave itself.

#include "forms/QtScreenHost.h"
#include "forms/QtDateBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QScrollArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

// A screen with an Exit button and Esc that close it, and a close that can
// be refused (unsaved work, say).
class Screen : public QWidget {
public:
    Screen()
    {
        setWindowTitle(QStringLiteral("Auto Create Balance Sheet Head"));
        auto* layout = new QVBoxLayout(this);
        auto* exit = new QPushButton(QStringLiteral("Exit"), this);
        exit->setObjectName(QStringLiteral("cmdExit"));
        layout->addWidget(exit);
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    }
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Closes the screen on Esc in a field, as the master forms' fields do.
class EscInFieldCloses : public QObject {
public:
    EscInFieldCloses(QWidget* field, QWidget* screen) : QObject(field), m_screen(screen)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        m_screen->close();
        return true;
    }

private:
    QWidget* m_screen;
};

class ScreenHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    }
    int windows() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return static_cast<int>(area.subWindowList().size());
    }
    QMdiArea area;
};

TEST_F(ScreenHostTest, EveryWayOfClosingTheScreenTakesItsWindow)
{
    const struct {
        const char* how;
        std::function<void(Screen*, QMdiSubWindow*)> close;
    } ways[] = {
        {"Exit", [](Screen* s, QMdiSubWindow*) { QTest::mouseClick(s->findChild<QPushButton*>("cmdExit"), Qt::LeftButton); }},
        {"Esc", [](Screen* s, QMdiSubWindow*) { QTest::keyClick(s->findChild<QPushButton*>("cmdExit"), Qt::Key_Escape); }},
        {"the window's close box", [](Screen*, QMdiSubWindow* sub) { sub->close(); }},
        {"deleting the screen", [](Screen* s, QMdiSubWindow*) { delete s; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        auto* screen = new Screen;
        QPointer<QMdiSubWindow> sub = hostScreen(&area, screen);
        ASSERT_EQ(windows(), 1);
        screen->findChild<QPushButton*>("cmdExit")->setFocus();
        way.close(screen, sub);
        EXPECT_EQ(windows(), 0);
        EXPECT_TRUE(sub.isNull());
    }
}

TEST_F(ScreenHostTest, AScreenWithoutAnEscOfItsOwnClosesOnEscToo)
{
    auto* screen = new QWidget;
    auto* field = new QLineEdit(screen);
    (new QVBoxLayout(screen))->addWidget(field);
    QPointer<QMdiSubWindow> sub = hostScreen(&area, screen);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(windows(), 0);
    EXPECT_TRUE(sub.isNull());

    // A screen with its own Esc keeps it: one shortcut, not two that block
    // each other.
    auto* own = new Screen;
    sub = hostScreen(&area, own);
    EXPECT_EQ(own->findChildren<QShortcut*>().size(), 1);
    QTest::keyClick(own->findChild<QPushButton*>("cmdExit"), Qt::Key_Escape);
    EXPECT_EQ(windows(), 0);

    // So does one whose Exit button answers Esc.
    auto* withButton = new QWidget;
    auto* exit = new QPushButton(QStringLiteral("Exit"), withButton);
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    QObject::connect(exit, &QPushButton::clicked, withButton, &QWidget::close);
    auto* other = new QLineEdit(withButton);
    auto* layout = new QVBoxLayout(withButton);
    layout->addWidget(other);
    layout->addWidget(exit);
    area.setActiveSubWindow(hostScreen(&area, withButton));
    EXPECT_TRUE(withButton->findChildren<QShortcut*>().isEmpty());
    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Escape);
    // A button's shortcut clicks it after a moment, as a click looks.
    QTest::qWait(300);
    EXPECT_EQ(windows(), 0);
}

TEST_F(ScreenHostTest, AnOpenListTakesEscAndTheScreenStaysWithWhatWasTyped)
{
    auto* screen = new QWidget;
    screen->setWindowTitle(QStringLiteral("Multiple Loan Master"));
    auto* name = new QLineEdit(screen);
    auto* type = new QComboBox(screen);
    type->addItems({QStringLiteral("CASH CREDIT"), QStringLiteral("GOLD LOAN")});
    auto* date = new DatePicker(QDate(2024, 6, 15), screen);
    auto* acNo = new QLineEdit(screen);
    auto* accounts = new QCompleter(QStringList{QStringLiteral("S00001"), QStringLiteral("S00002")}, acNo);
    accounts->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    acNo->setCompleter(accounts);
    new EscInFieldCloses(acNo, screen);
    new EscInFieldCloses(type, screen);
    auto* layout = new QVBoxLayout(screen);
    for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(type), static_cast<QWidget*>(date),
                       static_cast<QWidget*>(acNo)})
        layout->addWidget(w);
    QPointer<QMdiSubWindow> sub = hostScreen(&area, screen);
    name->setFocus();
    QTest::keyClicks(name, "RAVI");

    const struct {
        const char* list;
        std::function<void()> open;
    } lists[] = {
        {"list box", [&] { type->setFocus(); type->showPopup(); }},
        {"calendar", [&] {
             date->setFocus();
             QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
         }},
        {"completions", [&] { acNo->setFocus(); accounts->complete(); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        l.open();
        QApplication::processEvents();
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_NE(open, nullptr);
        // As the keyboard gives it: to the window, which passes it on.
        QTest::keyClick(open->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_FALSE(sub.isNull());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(name->text(), "RAVI");
        EXPECT_EQ(date->date(), QDate(2024, 6, 15));
    }
    // The next Esc is the screen's.
    QTest::keyClick(acNo->window()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(windows(), 0);
}

TEST_F(ScreenHostTest, AWindowNeverRunsPastTheWorkArea)
{
    auto* wide = new Screen;
    wide->resize(1800, 1200);
    QMdiSubWindow* sub = hostScreen(&area, wide);
    const QRect inside = area.viewport()->rect();
    EXPECT_TRUE(inside.contains(sub->geometry()));
    sub->close();
}

TEST_F(ScreenHostTest, AScreenThatRefusesToCloseKeepsItsWindow)
{
    auto* screen = new Screen;
    screen->refuse = true;
    QPointer<QMdiSubWindow> sub = hostScreen(&area, screen);
    screen->close();
    EXPECT_EQ(windows(), 1);
    sub->close();
    EXPECT_EQ(windows(), 1);
    EXPECT_TRUE(screen->isVisible());
    // Minimised and restored, it stays as it was.
    sub->showMinimized();
    sub->showNormal();
    EXPECT_EQ(windows(), 1);
    EXPECT_TRUE(screen->isVisible());

    screen->refuse = false;
    screen->close();
    EXPECT_EQ(windows(), 0);
}

TEST_F(ScreenHostTest, TheWindowShowsTheScreenAtItsOwnSizeWithItsWholeTitle)
{
    auto* sized = new Screen;
    sized->resize(580, 600);
    QMdiSubWindow* sub = hostScreen(&area, sized);
    EXPECT_GE(sized->width(), 580);
    EXPECT_GE(sized->height(), 600);
    EXPECT_GE(sub->width(), sub->fontMetrics().horizontalAdvance(sized->windowTitle()));

    // A screen that gave itself no size gets its natural one, still wide
    // enough for its title.
    auto* natural = new Screen;
    natural->setWindowTitle(QStringLiteral("Current Balance to Opening Balance, a long title"));
    sub = hostScreen(&area, natural);
    EXPECT_GE(natural->width(), natural->sizeHint().width());
    EXPECT_GT(sub->width(), sub->fontMetrics().horizontalAdvance(natural->windowTitle()));
}

TEST_F(ScreenHostTest, AScreenThatShowsAPanelGrowsToShowItWithinTheWorkArea)
{
    auto* screen = new Screen;
    auto* panel = new QWidget(screen);
    panel->setMinimumSize(600, 400);
    screen->layout()->addWidget(panel);
    panel->hide();
    QMdiSubWindow* sub = hostScreen(&area, screen);
    const QSize before = screen->size();
    panel->show();
    fitScreenToContent(screen);
    EXPECT_GE(screen->height(), screen->sizeHint().height()) << "not squashed";
    EXPECT_GE(panel->height(), 400);
    EXPECT_GE(screen->width(), before.width()) << "never shrinks";
    EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()));

    // A panel larger than the work area: the window stays inside the area
    // and the screen scrolls in it to the panel, kept whole; the work area
    // itself shows no scroll bar.
    panel->setMinimumSize(1600, 1200);
    fitScreenToContent(screen);
    QApplication::processEvents();
    EXPECT_GE(panel->width(), 1600);
    EXPECT_GE(panel->height(), 1200);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()));
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible() || area.verticalScrollBar()->isVisible());
    auto* scroll = screen->findChild<QScrollArea*>("windowScroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isAncestorOf(panel));
    sub->close();
}

} // namespace
