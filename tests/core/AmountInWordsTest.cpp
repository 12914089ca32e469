#include "core/AmountInWords.h"
#include "core/Cp1252.h"

#include <gtest/gtest.h>

using kovira::AmountInWords;
using kovira::fromCp1252;

namespace {

struct WordsCase {
    double amount;
    const char* language;
    const char* words; // Windows-1252 bytes for Gujarati
};

class AmountInWordsTable : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWordsTable, WritesTheAmount)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(AmountInWords(c.amount, QString(), QString::fromLatin1(c.language)), fromCp1252(c.words))
        << "amount " << c.amount;
}

// Two spaces in a row are part of the result: after a hundred, and after a
// thousand followed directly by units.
INSTANTIATE_TEST_SUITE_P(English, AmountInWordsTable, ::testing::Values(
    WordsCase{0, "English", "Zero only."},
    WordsCase{5, "English", "Five only."},
    WordsCase{100, "English", "One Hundred only."},
    WordsCase{101, "English", "One Hundred  One only."},
    WordsCase{1005, "English", "One Thousand  Five only."},
    WordsCase{44, "English", "Fourty Four only."},
    WordsCase{1234.56, "English", "One Thousand Two Hundred  Thirty Four and Fifty Six Paisa Only."},
    WordsCase{12.5, "English", "Twelve and Fifty Paisa Only."},
    WordsCase{250.05, "English", "Two Hundred  Fifty and Five Paisa Only."},
    WordsCase{0.50, "English", "Zero and Fifty Paisa Only."},
    WordsCase{0.75, "English", "Zero and Seventy Five Paisa Only."},
    WordsCase{10.999, "English", "Ten and Ninety Nine Paisa Only."},
    WordsCase{0.1 + 0.2, "English", "Zero and Thirty Paisa Only."},
    WordsCase{100000, "English", "One Lakh only."},
    WordsCase{1100000, "English", "Eleven Lakh only."},
    WordsCase{1234567, "English", "Twelve Lakh Thirty Four Thousand Five Hundred  Sixty Seven only."},
    WordsCase{10000000, "English", "One Core  only."},
    WordsCase{10000001, "English", "One Core One only."},
    WordsCase{10000000.5, "English", "One Core  and Fifty Paisa Only."},
    WordsCase{123456789, "English",
              "Twelve Core Thirty Four Lakh Fifty Six Thousand Seven Hundred  Eighty Nine only."},
    WordsCase{99999999999.99, "English",
              "Nine Thousand Nine Hundred  Ninety Nine Core Ninety Nine Lakh Ninety Nine Thousand "
              "Nine Hundred  Ninety Nine and Ninety Nine Paisa Only."},
    WordsCase{123456789012345, "English", "You have entered some wrong value"},
    WordsCase{1e15, "English", "You have entered some wrong value"},
    WordsCase{-1, "English", "Invalid input"},
    WordsCase{-0.01, "English", "Invalid input"},
    WordsCase{1, "", "One only."},
    WordsCase{1, "Marathi", "One only."}));

INSTANTIATE_TEST_SUITE_P(Gujarati, AmountInWordsTable, ::testing::Values(
    WordsCase{0, "Gujarati", "jIRO PURa."},
    WordsCase{1, "Gujarati", "AEK PURa."},
    WordsCase{200, "Gujarati", "BSO PURa."},
    WordsCase{202, "Gujarati", "BSO BE PURa."},
    WordsCase{101, "Gujarati", "AEKSO AEK PURa."},
    WordsCase{1000, "Gujarati", "AEK H}R PURa."},
    WordsCase{100000, "Gujarati", "AEK Lak PURa."},
    WordsCase{10000000, "Gujarati", "AEK KROD  PURa."},
    WordsCase{0.50, "Gujarati", "jIRO ANE PCaS PeSa PURa."},
    WordsCase{1234.56, "Gujarati", "AEK H}R BSO CO^IS ANE cpPN PeSa PURa."},
    // words holding bytes above 127
    WordsCase{25, "Gujarati", "P\x87" "CIS PURa."},
    WordsCase{58.96, "Gujarati", "A\x82" "aVN ANE c\x8BNU PeSa PURa."},
    WordsCase{44445, "Gujarati", "CU\xBEMaLIS H}R CaRSO PI\x9CTaLIS PURa."},
    WordsCase{92, "GUJARATI", "Banu PURa."},
    WordsCase{92, "gujarati", "Banu PURa."},
    WordsCase{-1, "Gujarati", ""},
    WordsCase{123456789012345, "Gujarati", ""}));

TEST(AmountInWords, PrefixStandsBeforeTheWordsWithOneSpace)
{
    EXPECT_EQ(AmountInWords(5, QStringLiteral("Rs"), QStringLiteral("English")), QStringLiteral("Rs Five only."));
    EXPECT_EQ(AmountInWords(5, QStringLiteral("Rs. "), QString()), QStringLiteral("Rs.  Five only."));
    // The bad-amount texts carry no prefix.
    EXPECT_EQ(AmountInWords(-5, QStringLiteral("Rs"), QString()), QStringLiteral("Invalid input"));
}

TEST(AmountInWords, GujaratiWordsDecodeToTheirFontCharacters)
{
    // 26 holds byte 0x99, the trade-mark sign in Windows-1252.
    const QString words = AmountInWords(26, QString(), QStringLiteral("Gujarati"));
    EXPECT_EQ(words.at(1), QChar(0x2122));
    EXPECT_EQ(kovira::toCp1252(words), QByteArray("c\x99VIS PURa."));
}

} // namespace
