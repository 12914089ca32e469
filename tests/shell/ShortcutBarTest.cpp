#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/ShortcutBar.h"
#include "shell/frmShortCut.h"
#include "shell/mdiBank.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

ShortcutRow row(const char* caption, const char* target, const QVariant& top = {}, const QVariant& height = {})
{
    ShortcutRow r;
    r.Caption = QString::fromLatin1(caption);
    r.OpenForm = QString::fromLatin1(target);
    r.STop = top;
    r.SHeight = height;
    return r;
}

} // namespace

TEST(ShortcutLayout, ButtonsStackDownwardsUnlessARowGivesItsTop)
{
    const ShortcutDesign design;
    const double h = design.height;
    const QList<ShortcutButton> b =
        layoutShortcutBar({row("A", "x"), row("B", "x", 500), row("C", "x"), row("D", "x", {}, 600), row("E", "x")});
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[0].top, 210);
    EXPECT_EQ(b[1].top, 500);                    // its own place
    EXPECT_EQ(b[2].top, 210 + h + 90);           // the place B would have taken
    EXPECT_EQ(b[3].top, 210 + 2 * (h + 90));
    EXPECT_EQ(b[3].height, 600);
    EXPECT_EQ(b[4].top, 210 + 2 * (h + 90) + 600 + 90);
    EXPECT_EQ(b[0].left, design.left);
    EXPECT_EQ(b[0].width, design.width);
}

TEST(ShortcutLayout, FontsAndNumbersAsTheRowsGiveThem)
{
    ShortcutRow r = row("A", "x");
    r.SFontName = QString("Verdana");
    r.SFontSize = QString("12.5 pt");
    r.SLeft = QString("abc");
    r.SWidth = 0;
    const ShortcutButton b = layoutShortcutBar({r, row("B", "x")}).value(0);
    EXPECT_EQ(b.fontName, "Verdana");
    EXPECT_EQ(b.fontSize, 12.5);
    EXPECT_EQ(b.left, ShortcutDesign().left);
    EXPECT_EQ(layoutShortcutBar({row("B", "x")}).value(0).fontSize, 10);
    EXPECT_TRUE(layoutShortcutBar({row("B", "x")}).value(0).fontName.isEmpty());
    ShortcutRow negative = row("C", "x");
    negative.SLeft = QString(" -7.25abc");
    negative.STop = QString("  300 twips");
    const ShortcutButton c = layoutShortcutBar({negative}).value(0);
    EXPECT_EQ(c.left, ShortcutDesign().left);
    EXPECT_EQ(c.top, 300);
}

TEST(ShortcutLayout, TargetsAreComparedExactly)
{
    const struct {
        const char* text;
        const char* array;
        int index;
    } cases[] = {{"Member Master", "optMemberMaster", 1},   {"Loan Master", "optLoans", 1},
                 {"Daily Deposit Master", "optMasters", 1}, {"Loan Transaction", "optLoanTransaction", 1},
                 {"Receipt Transaction", "optTransactions", 17}, {"Cash Book", "optTransactions", 12},
                 {"Master : Member Master", nullptr, 0},    {"cash book", nullptr, 0},
                 {"Cash Book ", nullptr, 0},                {"", nullptr, 0}};
    for (const auto& c : cases) {
        const auto target = shortcutTarget(QString::fromLatin1(c.text));
        if (!c.array) {
            EXPECT_FALSE(target.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(target.has_value()) << c.text;
        EXPECT_EQ(target->array, QLatin1String(c.array));
        EXPECT_EQ(target->index, c.index);
    }
}

class ShortcutBar : public ShellTest {
protected:
    void insert(int code, const QString& caption, const QString& target, const QVariant& top = QVariant())
    {
        db().exec("INSERT INTO ShortCutBar (Code, Caption, OpenForm, STop, SFontSize) VALUES (?, ?, ?, ?, ?)",
                  {code, caption, target, top.isValid() ? top : QVariant(QMetaType(QMetaType::Double)), 0});
    }
    QList<QPushButton*> buttons(mdiBank& main)
    {
        QList<QPushButton*> list;
        auto* panel = main.QObject::findChild<QWidget*>("picTab");
        for (QPushButton* b : panel->findChildren<QPushButton*>("cmdShortCut"))
            if (!b->isHidden())
                list << b;
        std::sort(list.begin(), list.end(),
                  [](QPushButton* a, QPushButton* b) { return a->property("Index").toInt() < b->property("Index").toInt(); });
        return list;
    }
};

TEST_P(ShortcutBar, TheBarIsBuiltFromTheRowsInCodeOrderAndOpensThroughTheMenus)
{
    insert(3, "Cash", "Cash Book");
    insert(1, "Loan entry", "Loan Transaction");
    insert(2, "Setup text", "Master : Member Master");
    mdiBank main(session());
    ScreenRegistry registry;
    registry.add("frmLoanTran", [](Session&, QWidget*) {
        auto* w = new QWidget;
        w->setObjectName("frmLoanTran");
        return w;
    });
    installShellMenus(main, registry);

    const QList<QPushButton*> list = buttons(main);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->text(), "Loan entry");
    EXPECT_EQ(list[1]->text(), "Setup text");
    EXPECT_EQ(list[2]->text(), "Cash");
    EXPECT_LT(list[0]->y(), list[1]->y());
    EXPECT_EQ(list[1]->y() - list[0]->y(), list[2]->y() - list[1]->y());
    EXPECT_EQ(list[0]->font().pointSizeF(), 10);

    session().CurrentUser = "Clerk";
    main.ApplyMenuRight(2, 4, "Loan", 0);
    list[1]->click();  // a text of the setup list opens nothing
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    list[0]->click();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea()->subWindowList()[0]->widget()->objectName(), "frmLoanTran");
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(ShortcutBar, AnEmptyTableLeavesTheBarAsDesigned)
{
    mdiBank main(session());
    installShellMenus(main, ScreenRegistry());
    EXPECT_TRUE(buttons(main).isEmpty());
    EXPECT_TRUE(dialogs().errors.isEmpty());
}

TEST_P(ShortcutBar, TheSetupScreenOffersTheTargetListAndKeepsNothing)
{
    frmShortCut screen(session());
    QTableWidget* grid = screen.grid();
    EXPECT_EQ(screen.windowTitle(), "Shortcut bar Setup");
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Open Form");
    QWidget* editor = grid->itemDelegateForColumn(2)->createEditor(grid->viewport(), {}, grid->model()->index(0, 2));
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 22);
    EXPECT_EQ(combo->itemText(0), "Master : Daily Deposit");
    EXPECT_EQ(combo->itemText(21), "Transaction : Receipt Transaction");
    delete editor;
    grid->setItem(0, 1, new QTableWidgetItem("Typed"));
    screen.close();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM ShortCutBar").toInt(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(ShortcutBar);
