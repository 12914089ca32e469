#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <cstdlib>
#include <string>

using namespace kovira;

namespace {

TEST(NumberText, FifteenSignificantDigitsWithoutExponent)
{
    EXPECT_EQ(numberText(1234.56), "1234.56");
    EXPECT_EQ(numberText(12.5), "12.5");
    EXPECT_EQ(numberText(100), "100");
    EXPECT_EQ(numberText(-3), "-3");
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(-0.0), "0");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(0.00001), "0.00001");
    EXPECT_EQ(numberText(1e15), "1000000000000000");
    EXPECT_EQ(numberText(999999999999999), "999999999999999");
    EXPECT_EQ(numberText(-4096), "-4096");
    EXPECT_EQ(numberText(99999999999.99), "99999999999.99");
}

TEST(RoundPaise, HalvesGoAwayFromZeroWhateverTheBinaryFraction)
{
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {2.675, 2.68},   {1.005, 1.01},     {-2.675, -2.68}, {0.125, 0.13},
        {2.674, 2.67},   {0.1 + 0.2, 0.3},  {1234.5, 1234.5}, {99.995, 100},
        {0.004, 0},      {-0.005, -0.01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundPaise(c.in), c.out) << c.in;

    // Sums of paise amounts compare equal once rounded.
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    EXPECT_NE(sum, 1.0);
    EXPECT_EQ(roundPaise(sum), 1.0);

    // A sum that rounds to nothing is plain zero, never "-0".
    EXPECT_FALSE(std::signbit(roundPaise(-0.004)));
    EXPECT_FALSE(std::signbit(roundPaise(-0.0)));
}

TEST(RoundPaise, AnAmountNearWholePaiseIsTheDoubleItsDecimalTextReadsAs)
{
    // Whole paise, with and without the error a sum leaves in the last bits,
    // come back as the decimal text "rupees.paise" reads.
    for (long long paise : {1LL, 5LL, 10LL, 99LL, 12345LL, 100001LL, 7300757104799LL, 9999999999999LL}) {
        for (long long sign : {1LL, -1LL}) {
            const long long n = sign * paise;
            const std::string text = (n < 0 ? "-" : "") + std::to_string(paise / 100) + "." +
                                     (paise % 100 < 10 ? "0" : "") + std::to_string(paise % 100);
            const double decimal = std::strtod(text.c_str(), nullptr);
            const double amount = double(n) / 100.0;
            EXPECT_EQ(roundPaise(amount), decimal) << text;
            EXPECT_EQ(roundPaise(std::nextafter(amount, 1.0e300)), decimal) << text;
            EXPECT_EQ(roundPaise(std::nextafter(amount, -1.0e300)), decimal) << text;
            EXPECT_EQ(roundPaise(amount + 1.0e-9), decimal) << text;
        }
    }
}

TEST(FormatRupeesPaise, RupeesSeparatorAndTwoPaiseDigits)
{
    struct Case {
        double amount;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, ".", "1234.50"},
        {1234.567, ".", "1234.57"},
        {0.05, ".", "0.05"},
        {-75, ".", "-75.00"},
        {20.3, "/", "20/30"},
        {2500, ".", "2500.00"},        // no leading blank before a whole amount
        {2.125, ".", "2.12"},          // an exact half goes to the even neighbour
        {2.135, ".", "2.14"},
        {2.675, ".", "2.68"},          // read as the decimal it shows, not as its binary value
        {0.1 + 0.2, ".", "0.30"},
        {0.07, ".", "0.07"},           // whole paise are written from their number
        {-1234.5, ".", "-1234.50"},
        {99999999999.99, ".", "99999999999.99"},
        {100000000000.5, ".", "100000000000.50"},
        {99.999, ".", "100.00"},
        {-0.004, ".", "-0.00"},
        {0.004, ".", "0.00"},
        {1234.5, "", "1234.5"},
        {12.5, "", "12.5"},
        {-3, "", "-3"},
        {0, ".", ""},
        {0, "", ""},
        {-0.0, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRupeesPaise(c.amount, QString::fromLatin1(c.separator)), QString::fromLatin1(c.text))
            << c.amount << " with '" << c.separator << "'";
}

TEST(RoundToStep, StepZeroRoundsHalvesUp)
{
    EXPECT_EQ(RoundToStep(2.5, 0), 3);
    EXPECT_EQ(RoundToStep(2.49, 0), 2);
    EXPECT_EQ(RoundToStep(-2.5, 0), -2);
    EXPECT_EQ(RoundToStep(-2.7, 0), -3);
    EXPECT_EQ(RoundToStep(7.5, 0), 8);
    EXPECT_EQ(RoundToStep(-7.5, 0), -7);
    EXPECT_EQ(RoundToStep(-100.5, 0), -100);
    EXPECT_EQ(RoundToStep(100, 0), 100);
    // A computed half that carries binary noise still counts as a half.
    EXPECT_EQ(RoundToStep(20.499999999999996, 0), 21);
    EXPECT_EQ(RoundToStep(101 * 0.5, 0), 51);
    // Close to a half or a whole number, at any size, a value is judged by
    // its 15-digit text; elsewhere by its fraction.
    const struct {
        double value;
        double result;
    } edges[] = {{1234567.4999999, 1234567}, {1234567.5000001, 1234568}, {99999999.4999999, 99999999},
                 {99999999.49999, 99999999}, {12.4999996, 12},           {12.9999999, 13},
                 {-12.0000004, -12},         {-0.4, 0},                  {-0.6, -1},
                 {3.0000000000000004, 3},    {2.9999999999999996, 3},    {1.0e9 + 0.5, 1.0e9 + 1}};
    for (const auto& e : edges)
        EXPECT_EQ(RoundToStep(e.value, 0), e.result) << std::setprecision(17) << e.value;
}

TEST(RoundToStep, OtherStepsRoundToAMultipleByTheRemainder)
{
    struct Case {
        double value;
        int step;
        double result;
    };
    const Case cases[] = {
        {123.4, 10, 120},  {125.6, 10, 130}, {124.5, 10, 120}, {-123.4, 10, -120},
        {-127.6, 10, -120}, {123, 10, 123},  {100, 7, 100},    {14.2, 5, 15},
        {3.2, 2, 4},       {4.2, 2, 4},      {124.5, 1, 124},  {125.5, 1, 126},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToStep(c.value, c.step), c.result) << c.value << " step " << c.step;
}

TEST(DaysInMonth, FollowsTheCalendar)
{
    EXPECT_EQ(DaysInMonth(QDate(2012, 2, 10)), 29);
    EXPECT_EQ(DaysInMonth(QDate(2011, 2, 28)), 28);
    EXPECT_EQ(DaysInMonth(QDate(2000, 2, 1)), 29);
    EXPECT_EQ(DaysInMonth(QDate(2100, 2, 1)), 28);
    EXPECT_EQ(DaysInMonth(QDate(2011, 1, 5)), 31);
    EXPECT_EQ(DaysInMonth(QDate(2011, 4, 5)), 30);
    EXPECT_EQ(DaysInMonth(QDate(2011, 12, 31)), 31);
}

} // namespace
