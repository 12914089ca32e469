// The dividend calculation keeps its fields where the clerk saw them while
// its questions and its progress bar appear: a click aimed at a field lands
// on it, and nothing is drawn over another.

#include "interest/DividendFixture.h"
#include "interest/frmDividandUtility.h"
#include "support/ScreenLayout.h"

#include <QComboBox>
#include <QLineEdit>

namespace kovira::test {
namespace {

class DividendScreenLayout : public DividendTest {
protected:
    // Where each field a clerk types into or chooses from stands, by name;
    // with `only`, just the fields it names.
    static std::string places(QWidget& screen, const QStringList& only = {})
    {
        QApplication::processEvents();
        QStringList at;
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->isVisible() && !w->objectName().isEmpty() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
                && !qobject_cast<QComboBox*>(w->parentWidget()) && (only.isEmpty() || only.contains(w->objectName()))) {
                const QRect r(w->mapTo(&screen, QPoint(0, 0)), w->size());
                at << QStringLiteral("%1 %2,%3 %4x%5").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            }
        at.sort();
        return at.join("; ").toStdString();
    }
    static QStringList names(QWidget& screen)
    {
        QStringList n;
        for (QWidget* w : screen.findChildren<QWidget*>())
            if (w->isVisible() && !w->objectName().isEmpty())
                n << w->objectName();
        return n;
    }
    static std::string faults(QWidget* screen) { return screenLayoutFaults(screen).join("\n").toStdString(); }
};

TEST_P(DividendScreenLayout, QuestionsAndProgressBarMoveNoField)
{
    auto f = open<frmDividandUtility>();
    click(*f, "cmdDCalculation");
    const QStringList entryFields = names(*f);
    const std::string entry = places(*f);
    ASSERT_NE(entry.find("txtDiv_Ac"), std::string::npos);
    EXPECT_EQ(faults(f.get()), "");

    type(*f, "mskDiv_Year", "20102011");
    focus(*f, "txtDiv_Rate");
    ASSERT_TRUE(f->findChild<QWidget*>("Combo1")->isVisible()) << "the questions appear as the year is left";
    EXPECT_EQ(places(*f, entryFields), entry);
    EXPECT_EQ(faults(f.get()), "");

    // The bar a run shows, beside the fields and over none.
    const std::string asked = places(*f);
    f->findChild<QWidget*>("ProgressBar1")->setVisible(true);
    EXPECT_EQ(places(*f), asked);
    EXPECT_EQ(faults(f.get()), "");
}

KOVIRA_INSTANTIATE_ENGINES(DividendScreenLayout);

} // namespace
} // namespace kovira::test
