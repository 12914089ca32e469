// An amount refused in a grid's cell, the refusal answered in a real box as
// the clerk answers it: the grid lives, the cell keeps what it held, the
// cursor stays on it with the text typed to be corrected, and the value
// corrected is taken. Each way the clerk ends the typing: Enter into the
// grid's own move, Enter into a screen's own move of the cell (a grid that
// moves down a column on Enter), Tab, and a click on another cell.

#include "forms/QtEntryGrid.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kovira;
using namespace kovira::test;

namespace {

enum class Ending { Enter, OwnEnter, Tab, Click };

// A screen's own Enter: down one line in the same column, as the opening
// balances move.
class MovesDown : public QObject {
public:
    explicit MovesDown(QTableWidget* grid) : QObject(grid), m_grid(grid) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            if (takeOpenEditor(m_grid) && m_grid->currentRow() + 1 < m_grid->rowCount())
                m_grid->setCurrentCell(m_grid->currentRow() + 1, m_grid->currentColumn());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget* m_grid;
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QString cellText(const QTableWidget& grid, int row, int column)
{
    return QtEntryGrid::cellText(&grid, row, column);
}

} // namespace

class EntryGridRefusal : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override
    {
        ts = std::make_unique<TestSession>();
        ts->dialogs.realBoxes = true;
        screen.setWindowTitle(QStringLiteral("Journal"));
        new QVBoxLayout(&screen);
        grid = new QTableWidget(3, 2, &screen);
        screen.layout()->addWidget(grid);
        grid->setHorizontalHeaderLabels({QStringLiteral("Head"), QStringLiteral("Dr. Amt")});
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                grid->setItem(r, c, new QTableWidgetItem(c == 1 ? QStringLiteral("10") : QStringLiteral("Cash")));
        if (GetParam() == Ending::OwnEnter) {
            grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
            new MovesDown(grid);
        } else {
            new QtEntryGrid(grid);
        }
        typeAmountsInPlace(ts->session, grid, {1}, &screen);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    void TearDown() override { ts.reset(); }

    // A double-click on the cell, the text typed into its editor, and the
    // typing ended as the case says.
    void typeInto(int row, const QString& text)
    {
        if (!screen.isActiveWindow()) {
            screen.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        }
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened on the cell";
        editor->selectAll();
        QTest::keyClicks(editor, text);
        switch (GetParam()) {
        case Ending::Enter:
        case Ending::OwnEnter: QTest::keyClick(editor, Qt::Key_Return); break;
        case Ending::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
        case Ending::Click:
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row + 1, 0)).center());
            break;
        }
        // The box's answer, and the key's release after it.
        for (int i = 0; i < 20; ++i) {
            settle();
            QTest::qWait(5);
        }
    }

    std::unique_ptr<TestSession> ts;
    QWidget screen;
    QPointer<QTableWidget> grid;
};

TEST_P(EntryGridRefusal, ARefusedAmountIsSaidAfterTheEditorClosesAndTheCellIsTypedAgain)
{
    for (const auto& [typed, words] : {std::pair{"1.005", "more than two decimals"}, std::pair{"12a", "is not an amount"}}) {
        SCOPED_TRACE(typed);
        ts->dialogs.clear();
        typeInto(0, QString::fromLatin1(typed));
        ASSERT_TRUE(grid);
        ASSERT_EQ(ts->dialogs.messages.size(), 1) << ts->dialogs.said().join(" | ").toStdString();
        EXPECT_TRUE(ts->dialogs.messages[0].text.contains(QString::fromLatin1(words)))
            << ts->dialogs.messages[0].text.toStdString();
        EXPECT_TRUE(ts->dialogs.messages[0].text.startsWith(QLatin1String("Line 1, Dr. Amt:")));
        EXPECT_EQ(cellText(*grid, 0, 1), QLatin1String("10"));
        // Back on the cell, its editor holding what was typed.
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), 1);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(editor->selectedText(), QString::fromLatin1(typed));
        // Corrected, and Enter takes it.
        QTest::keyClicks(editor, QStringLiteral("25.50"));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        EXPECT_EQ(cellText(*grid, 0, 1), QLatin1String("25.50"));
        // Enter moved on once: to the next line's first cell, or down.
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentColumn(), GetParam() == Ending::OwnEnter ? 1 : 0);
        EXPECT_EQ(ts->dialogs.messages.size(), 1);
        grid->item(0, 1)->setText(QStringLiteral("10"));
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, EntryGridRefusal,
                         ::testing::Values(Ending::Enter, Ending::OwnEnter, Ending::Tab, Ending::Click),
                         [](const auto& info) {
                             switch (info.param) {
                             case Ending::Enter: return "Enter";
                             case Ending::OwnEnter: return "ScreensOwnEnter";
                             case Ending::Tab: return "Tab";
                             case Ending::Click: return "Click";
                             }
                             return "";
                         });
