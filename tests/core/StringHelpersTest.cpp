#include "core/StringHelpers.h"

#include <QString>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace kovira;

namespace {

// A text put together with a marker missing (a fragment with no "%1" given
// an argument) fails the test that made it, though nothing else checks it.
TEST(TextAssembly, AnArgumentWithNoMarkerForItFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE((void)QStringLiteral("0").arg(QStringLiteral("Credits")), "QString::arg: Argument missing");
}

TEST(FindNth, CountsOverlappingOccurrencesWithCase)
{
    EXPECT_EQ(FindNth(".", "12.5", 1), 3);
    EXPECT_EQ(FindNth(".", "12.5", 2), 0);
    EXPECT_EQ(FindNth("aa", "aaa", 2), 2);
    EXPECT_EQ(FindNth("A", "abc", 1), 0);
    EXPECT_EQ(FindNth(" ", "Patel Ramesh Kumar", 2), 13);
    EXPECT_EQ(FindNth("a", "abc", 0), 0);
    EXPECT_EQ(FindNth("a", "", 1), 0);
    EXPECT_EQ(FindNth("", "abc", 2), 2);
    // No limit on how many occurrences come before the wanted one.
    EXPECT_EQ(FindNth("x", QString(400, QLatin1Char('x')), 300), 300);
}

TEST(RepeatString, WritesTheTextCountTimes)
{
    EXPECT_EQ(RepeatString("0", 4), "0000");
    EXPECT_EQ(RepeatString("ab", 2), "abab");
    EXPECT_EQ(RepeatString("0", 0), QString());
    EXPECT_EQ(RepeatString("0", -1), QString());
    EXPECT_EQ(RepeatString("0", 300).size(), 300);
}

TEST(TrimBoth, RemovesOnlySpaces)
{
    EXPECT_EQ(TrimBoth("  a b  "), "a b");
    EXPECT_EQ(TrimBoth("    "), QString());
    EXPECT_EQ(TrimBoth("\ta \t"), "\ta \t");
}

TEST(ExtractNumber, ReadsTheNthRunOfDigitsAndPoints)
{
    struct Case {
        const char* text;
        int n;
        double value;
    };
    const Case cases[] = {
        {"Cheque 4521 dt", 1, 4521},
        {"12.50 paid", 1, 12.5},
        {"no digits", 1, 0},
        {"45 only", 1, 45},
        {"a1b22c", 2, 22},
        {"a1b", 2, 0},
        {"a1b2", 2, 2},
        {"a1b2c3", 4, 3},
        {"", 1, 0},
        {"dt 12.05.2010", 1, 12.05},
        {"No. 45", 1, 0}, // the point of "No." is a run of its own
        {"No. 45", 2, 45},
        {"a1b2", 0, 0},
        {"Rs .5 and 7.", 1, 0.5},
        {"Rs .5 and 7.", 2, 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ExtractNumber(c.text, c.n), c.value) << c.text << " run " << c.n;
}

TEST(MonthEndDate, GivesTheLastDayOfTheMonth)
{
    EXPECT_EQ(MonthEndDate(QDate(2012, 2, 15)), QDate(2012, 2, 29));
    EXPECT_EQ(MonthEndDate(QDate(2011, 2, 15)), QDate(2011, 2, 28));
    EXPECT_EQ(MonthEndDate(QDate(2011, 4, 3)), QDate(2011, 4, 30));
    EXPECT_EQ(MonthEndDate(QDate(2011, 12, 31)), QDate(2011, 12, 31));
    // A century year that is no leap year stays in February.
    EXPECT_EQ(MonthEndDate(QDate(2100, 2, 1)), QDate(2100, 2, 28));
    EXPECT_FALSE(MonthEndDate(QDate()).isValid());
}

TEST(SumOneToN, SumsWholePositiveNumbersOnly)
{
    EXPECT_EQ(SumOneToN(1), 1);
    EXPECT_EQ(SumOneToN(4), 10);
    EXPECT_EQ(SumOneToN(100), 5050);
    EXPECT_EQ(SumOneToN(0), 0);
    EXPECT_EQ(SumOneToN(-3), 0);
    EXPECT_EQ(SumOneToN(2.5), 0);
}

TEST(GetDepositBalance, IsZeroForEveryAccount)
{
    EXPECT_EQ(GetDepositBalance("000123"), 0);
}

// Keys compared and upper-cased as the engines fold them: A to Z alone. A
// dotless i, a long s, an a with diaeresis and the KELVIN SIGN are letters of
// their own, whatever Unicode would fold them to.
TEST(KeyFolding, OnlyTheLettersAToZMeetTheirOtherCase)
{
    const struct {
        const char* a;  // UTF-8
        const char* b;
        bool same;
    } pairs[] = {
        {"S00012", "s00012 ", true},      {"CASH A/C", "Cash a/c", true}, {"Kelvin", "KELVIN  ", true},
        {"\xc4\xb1" "00001", "I00001", false},  // dotless i
        {"\xc4\xb1" "00001", "i00001", false},
        {"\xc5\xbf" "00001", "S00001", false},  // long s
        {"\xc5\xbf" "00001", "s00001", false},
        {"\xc3\xa4" "00001", "\xc3\x84" "00001", false},  // a and A with diaeresis
        {"\xe2\x84\xaa" "00001", "K00001", false},  // KELVIN SIGN
        {"\xe2\x84\xaa" "00001", "k00001", false},
        {"\xc3\x9f", "SS", false},
        {" S00012", "S00012", false},  // blanks in front are part of the text
    };
    for (const auto& p : pairs) {
        const QString a = QString::fromUtf8(p.a), b = QString::fromUtf8(p.b);
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(SameName(a, b), p.same);
        EXPECT_EQ(SameName(b, a), p.same);
        EXPECT_EQ(NameKey(a) == NameKey(b), p.same);
        EXPECT_EQ(CompareNames(TrimTrailingBlanks(a), TrimTrailingBlanks(b)) == 0, p.same);
        EXPECT_EQ(ContainsName({QStringLiteral("OTHER"), b}, a), p.same);
    }
    EXPECT_LT(CompareNames(u"a12", u"B01"), 0);
    EXPECT_GT(CompareNames(u"Z", u"a"), 0);

    const struct {
        const char* typed;
        const char* upper;
    } upper[] = {
        {"a12", "A12"},
        {"az-AZ 09", "AZ-AZ 09"},
        {"\xc4\xb1" "12", "\xc4\xb1" "12"},
        {"\xc5\xbf" "12", "\xc5\xbf" "12"},
        {"\xc3\xa4" "12", "\xc3\xa4" "12"},
        {"\xc3\x9f" "12", "\xc3\x9f" "12"},
        {"\xe2\x84\xaa" "12", "\xe2\x84\xaa" "12"},
        {"\xc3\xa9" "save", "\xc3\xa9" "SAVE"},
    };
    for (const auto& u : upper)
        EXPECT_EQ(UpperKeyLetters(QString::fromUtf8(u.typed)), QString::fromUtf8(u.upper)) << u.typed;
}

} // namespace
