#include "shell/MonthCalendar.h"
#include "shell/QtMenuDispatch.h"
#include "shell/QtScreenRegistry.h"
#include "shell/ShellFixture.h"
#include "shell/frmMessageCenter.h"
#include "shell/mdiBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

using namespace kovira;
using namespace kovira::test;

namespace {

// Rows that hold at least one day.
int weeks(const MonthGrid& g)
{
    int n = 0;
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (!g[r][c].isEmpty()) {
                n = r;
                break;
            }
    return n;
}

} // namespace

TEST(MonthCalendar, DaysStandUnderTheirWeekdays)
{
    const struct {
        QDate month;
        int firstColumn;
        int days;
        int weeks;
    } cases[] = {
        {QDate(2024, 9, 17), 0, 30, 5},   // begins on a Sunday
        {QDate(2024, 6, 1), 6, 30, 6},    // a 30-day month from a Saturday
        {QDate(2024, 3, 31), 5, 31, 6},   // a 31-day month from a Friday
        {QDate(2015, 2, 10), 0, 28, 4},   // February of 28 days from a Sunday
        {QDate(2024, 2, 29), 4, 29, 5},   // a leap February
        {QDate(2024, 12, 25), 0, 31, 5},  // December runs to the 31st
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        const MonthGrid g = monthGrid(c.month);
        EXPECT_EQ(g[0][0], "SUN");
        EXPECT_EQ(g[0][6], "SAT");
        EXPECT_EQ(g[1][c.firstColumn], " 1");
        for (int col = 0; col < c.firstColumn; ++col)
            EXPECT_TRUE(g[1][col].isEmpty());
        EXPECT_EQ(weeks(g), c.weeks);
        int last = 0;
        for (int r = 1; r < 7; ++r)
            for (int col = 0; col < 7; ++col)
                if (!g[r][col].isEmpty())
                    last = g[r][col].mid(1).toInt();
        EXPECT_EQ(last, c.days);
    }
    const MonthGrid june = monthGrid(QDate(2024, 6, 1));  // Saturday the 1st
    EXPECT_EQ(june[2][0], " 2");
}

class MessageCenter : public ShellTest {};

TEST_P(MessageCenter, ShowsTheMonthBehindTheScreensOfTheWorkArea)
{
    mdiBank main(session());
    main.show();
    session().CompName = "  Sahakari Mandali  ";
    session().FinYear = "2024-2025";
    frmMessageCenter* centre = showMessageCenter(main);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(showMessageCenter(main), centre);  // one instance
    EXPECT_EQ(centre->windowTitle(), "Sahakari Mandali : 2024-2025");
    EXPECT_EQ(centre->geometry(), main.mdiArea()->viewport()->rect());

    QTableWidget* cal = centre->calendar();
    // The working date's month (15/06/2024), not the computer's.
    const MonthGrid today = monthGrid(session().WorkingDate);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) {
            QTableWidgetItem* item = cal->item(r, c);
            EXPECT_EQ(item ? item->text() : QString(), today[r][c]);
            if (item)
                EXPECT_EQ(item->textAlignment(),
                          r == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignTop));
        }

    // A screen opened later stands in front of it, and the calendar follows the area's size.
    auto* screen = new QWidget;
    screen->setObjectName("frmSomething");
    QMdiSubWindow* sub = main.addChild(screen);
    const QObjectList order = main.mdiArea()->viewport()->children();
    EXPECT_LT(order.indexOf(centre), order.indexOf(sub));
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 1);
    main.resize(main.width() + 50, main.height() + 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(centre->size(), main.mdiArea()->viewport()->size());
}

KOVIRA_INSTANTIATE_ENGINES(MessageCenter);
