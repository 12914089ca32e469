#include "registers/layouts/QtRuler.h"
#include "registers/layouts/RulerScale.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

QList<double> unitLines(const QList<RulerTick>& ticks, QStringList* labels = nullptr)
{
    QList<double> at;
    for (const RulerTick& t : ticks)
        if (t.kind == RulerTick::Unit) {
            at << t.at;
            if (labels)
                *labels << t.label;
        }
    return at;
}

TEST(LayoutRulerTest, TheScaleLabelsEachUnitAtItsLineAndDrawsAStartedUnitWhole)
{
    QStringList labels;
    const QList<RulerTick> ticks = rulerTicks(570, 1200);
    EXPECT_EQ(unitLines(ticks, &labels), QList<double>({570, 1140, 1710}));
    EXPECT_EQ(labels, QStringList({"1", "2", "3"}));
    EXPECT_DOUBLE_EQ(ticks[0].at, 57);
    EXPECT_EQ(ticks[4].kind, RulerTick::Half);
    EXPECT_EQ(ticks[3].kind, RulerTick::Small);
    // Nothing at 0; a ruler no longer than one step shows no scale.
    EXPECT_TRUE(rulerTicks(570, 57).isEmpty());
    EXPECT_EQ(rulerTicks(570, 58).size(), 10);

    EXPECT_EQ(rulerUnitTwips(0, 15), 570);
    EXPECT_EQ(rulerUnitTwips(1, 15), 1440);
    EXPECT_EQ(rulerUnitTwips(2, 15), 1500);
    EXPECT_EQ(rulerUnitTwips(3, 15), 1000);
    EXPECT_EQ(rulerUnitTwips(7, 15), 0);
}

TEST(LayoutRulerTest, TheMenuSwitchesToInchesAndTheMarkFollowsThePointer)
{
    asRuler ruler;
    ruler.resize(200, 17);  // 3000 twips
    QStringList labels;
    EXPECT_EQ(unitLines(ruler.ticks(), &labels).mid(0, 2), QList<double>({570, 1140}));

    auto* inch = ruler.menu()->findChild<QAction*>("mnuMode1");
    ASSERT_NE(inch, nullptr);
    emit ruler.menu()->aboutToShow();
    EXPECT_TRUE(ruler.menu()->findChild<QAction*>("mnuMode0")->isChecked());
    inch->trigger();
    EXPECT_EQ(ruler.RulerMode(), 1);
    labels.clear();
    EXPECT_EQ(unitLines(ruler.ticks(), &labels), QList<double>({1440, 2880}));
    EXPECT_EQ(labels, QStringList({"1", "2"}));
    ruler.setRulerMode(9);  // no such unit: the inch stays
    EXPECT_EQ(ruler.unitTwips(), 1440);

    ruler.MouseMoved(300);
    ruler.MouseMoved(450);
    EXPECT_EQ(ruler.marks(), QList<double>({450}));
    // The pointer resting: the mark stays where it is.
    ruler.MouseMoved(450);
    EXPECT_EQ(ruler.marks(), QList<double>({450}));
    // A mark at 0 counts as none: the next move does not take it away.
    ruler.setRulerMode(1);
    ruler.MouseMoved(0);
    ruler.MouseMoved(200);
    EXPECT_EQ(ruler.marks(), QList<double>({0, 200}));
    ruler.setOrientation(1);
    EXPECT_TRUE(ruler.marks().isEmpty());
}

} // namespace
