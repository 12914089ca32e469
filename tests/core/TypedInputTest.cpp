// A date typed as a clerk writes it, day first: what it is read as; an
// amount typed, taken or refused.

#include "core/TypedInput.h"

#include <gtest/gtest.h>

using namespace kovira;

namespace {

TEST(TypedDateTest, ADateIsReadDayFirstAndTheMissingPartsAreTheHeldDates)
{
    const QDate held(2024, 12, 29);
    const struct {
        const char* typed;
        QDate held;
        QDate read;  // null: refused
    } cases[] = {
        {"5", held, {2024, 12, 5}},
        {"05", held, {2024, 12, 5}},
        {" 31 ", held, {2024, 12, 31}},
        {"5/6", held, {2024, 6, 5}},
        {"0506", held, {2024, 6, 5}},
        {"5/6/2025", held, {2025, 6, 5}},
        {"05-06-2025", held, {2025, 6, 5}},
        {"05.06.2025", held, {2025, 6, 5}},
        {"05062025", held, {2025, 6, 5}},
        {"29/02/2024", {}, {2024, 2, 29}},
        // No day of the month held, a form that is not a date, no such day.
        {"5", {}, {}},
        {"506", held, {}},
        {"5/6/25", held, {}},
        {"050625", held, {}},
        {"5x", held, {}},
        {"", held, {}},
        {"32", held, {}},
        {"31/11", held, {}},
        {"29022025", held, {}},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = completeTypedDate(QString::fromLatin1(c.typed), c.held);
        if (c.read.isNull())
            EXPECT_FALSE(read.has_value()) << c.typed;
        else
            EXPECT_EQ(read.value_or(QDate()), c.read) << c.typed;
    }
}

TEST(TypedAmountTest, AnAmountIsTakenInRupeesAndPaiseOrRefusedSayingWhy)
{
    const struct {
        const char* typed;
        const char* refusal;  // what the words say; empty: taken
    } cases[] = {
        {"500", ""},       {" 500.5 ", ""},  {"0.05", ""},        {".75", ""},  {"12.", ""},  {"", ""},
        {"-10.25", ""},    {"0.00500", "more than two decimals"}, {"1.005", "more than two decimals"},
        {"500.000", "more than two decimals"},                    {"1.2.3", "not an amount"},
        {"1,500", "not an amount"},                               {"5a", "not an amount"},
    };
    for (const auto& c : cases) {
        const QString words = typedAmountRefusal(QString::fromLatin1(c.typed));
        if (*c.refusal == 0)
            EXPECT_TRUE(words.isEmpty()) << c.typed << ": " << words.toStdString();
        else
            EXPECT_TRUE(words.contains(QLatin1String(c.refusal))) << c.typed << ": " << words.toStdString();
        // The reading takes exactly what the words take: a third decimal is
        // never rounded into an amount.
        EXPECT_EQ(parseTypedAmount(QString::fromLatin1(c.typed)).has_value(), *c.refusal == 0) << c.typed;
    }
    // A figure no clerk typed (a file's) is rounded to paise.
    EXPECT_EQ(parseRoundedAmount(QStringLiteral("1.006")), 1.01);
    EXPECT_FALSE(parseRoundedAmount(QStringLiteral("1.2.3")));
}

} // namespace
