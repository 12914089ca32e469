#include "core/Cp1252.h"

#include <gtest/gtest.h>

using namespace kovira;

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, HighBytesAreTheirWindowsCharacters)
{
    EXPECT_EQ(fromCp1252("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fromCp1252("\x87"), QString(QChar(0x2021)));
    EXPECT_EQ(fromCp1252("\x9F"), QString(QChar(0x0178)));
    EXPECT_EQ(fromCp1252("\xBE"), QString(QChar(0x00BE)));
    EXPECT_EQ(fromCp1252("\xCE\xC9\xCC"), QStringLiteral("\u00CE\u00C9\u00CC"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1252(QStringLiteral("a\u0A97b")), QByteArray("a?b"));
}

} // namespace
