#include "shell/MonthCalendar.h"

namespace kovira {

MonthGrid monthGrid(const QDate& date)
{
    MonthGrid grid;
    static const char* const headings[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int c = 0; c < 7; ++c)
        grid[0][c] = QString::fromLatin1(headings[c]);
    if (!date.isValid())
        return grid;
    const QDate first(date.year(), date.month(), 1);
    const int days = static_cast<int>(first.daysTo(first.addMonths(1)));
    int column = first.dayOfWeek() % 7 - 1;  // Qt counts Monday 1 .. Sunday 7
    int row = 1;
    for (int day = 1; day <= days; ++day) {
        if (++column == 7) {
            column = 0;
            ++row;
        }
        grid[row][column] = QStringLiteral(" %1").arg(day);
    }
    return grid;
}

} // namespace kovira
