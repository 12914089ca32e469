#include "platform/db/StoredDate.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace kovira;

namespace {

// How a stored date reads on a screen, for each form the engines hand back:
// PostgreSQL a date or a time stamp (NULL typed as a date), SQLite ISO text
// with or without a time. A former system's "no date" marker shows empty.
TEST(StoredDateTest, AStoredDateShowsAsDayMonthYearAndNoDateShowsEmpty)
{
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {
        {QVariant(), QString()},
        {QVariant(QMetaType(QMetaType::QDate)), QString()},
        {QVariant(QDate()), QString()},
        {QStringLiteral(""), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("not a date"), QString()},
        {QStringLiteral("2024-02-30"), QString()},
        {QStringLiteral("2024-13-05"), QString()},
        {QStringLiteral("2024-1a-05"), QString()},
        {QStringLiteral("2024-03-05x"), QStringLiteral("05/03/2024")},
        {QDate(2024, 3, 5), QStringLiteral("05/03/2024")},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)), QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05"), QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05 00:00:00"), QStringLiteral("05/03/2024")},
        {QStringLiteral("2024-03-05T10:20:30.000"), QStringLiteral("05/03/2024")},
        {QStringLiteral(" 2024-03-05 "), QStringLiteral("05/03/2024")},
        {QDate(1899, 12, 30), QString()},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QString()},
        {QStringLiteral("1901-01-01 00:00:00"), QString()},
        {QStringLiteral("1947-01-01"), QString()},
        {QDate(1947, 1, 2), QStringLiteral("02/01/1947")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedDateText(c.stored), c.shown) << c.stored.toString().toStdString();
}

} // namespace
