#include "core/StringTockenizer.h"

#include <gtest/gtest.h>

using kovira::StringTockenizer;

namespace {

QStringList walk(StringTockenizer& tk)
{
    QStringList tokens;
    for (tk.MoveFirst(); !tk.EOT(); tk.MoveNext())
        tokens << tk.GetTocken();
    return tokens;
}

QStringList split(const QString& text, const QString& separator)
{
    StringTockenizer tk;
    tk.StringTockenize(text, separator);
    return walk(tk);
}

TEST(StringTockenizer, OnlyItemsFollowedByTheSeparatorAreTokens)
{
    const QString sep = QStringLiteral("^~^");
    EXPECT_EQ(split(QStringLiteral("a^~^b^~^"), sep), (QStringList{"a", "b"}));
    EXPECT_EQ(split(QStringLiteral("a^~^b"), sep), (QStringList{"a"}));
    EXPECT_EQ(split(QStringLiteral("a^~^^~^b^~^"), sep), (QStringList{"a", "", "b"}));
    EXPECT_EQ(split(QStringLiteral("^~^a^~^"), sep), (QStringList{"", "a"}));
    EXPECT_EQ(split(QString(), sep), QStringList());
    EXPECT_EQ(split(QStringLiteral("abc"), sep), QStringList());
    EXPECT_EQ(split(QStringLiteral("Name,Mno,"), QStringLiteral(",")), (QStringList{"Name", "Mno"}));
    // Matches never overlap, and case counts.
    EXPECT_EQ(split(QStringLiteral("a^~^~^b^~^"), sep), (QStringList{"a", "~^b"}));
    EXPECT_EQ(split(QStringLiteral("axb"), QStringLiteral("X")), QStringList());
}

TEST(StringTockenizer, CursorStopsOnePastTheLastToken)
{
    StringTockenizer tk;
    tk.StringTockenize(QStringLiteral("a^~^b^~^"), QStringLiteral("^~^"));
    EXPECT_FALSE(tk.EOT());
    EXPECT_EQ(tk.GetTocken(), "a");
    tk.MoveNext();
    EXPECT_EQ(tk.GetTocken(), "b");
    tk.MoveNext();
    EXPECT_TRUE(tk.EOT());
    EXPECT_EQ(tk.GetTocken(), QString()); // past the end reads as empty
    tk.MoveNext();
    EXPECT_EQ(tk.TockenNo(), 3);
    tk.MoveLast();
    EXPECT_EQ(tk.TockenNo(), 2);
}

TEST(StringTockenizer, CursorStopsTwoPlacesBeforeTheFirstToken)
{
    StringTockenizer tk;
    EXPECT_FALSE(tk.BOT());
    tk.StringTockenize(QStringLiteral("a,b,"), QStringLiteral(","));
    EXPECT_FALSE(tk.BOT());
    tk.MovePrevious();
    EXPECT_EQ(tk.TockenNo(), 0);
    EXPECT_TRUE(tk.BOT());
    EXPECT_EQ(tk.GetTocken(), QString());
    tk.MovePrevious();
    tk.MovePrevious();
    EXPECT_EQ(tk.TockenNo(), -1);
    EXPECT_TRUE(tk.BOT());
    tk.MoveNext();
    EXPECT_EQ(tk.GetTocken(), QString());
    tk.MoveNext();
    EXPECT_EQ(tk.GetTocken(), "a");
}

TEST(StringTockenizer, NoTokensLeavesTheCursorAlone)
{
    StringTockenizer tk;
    EXPECT_TRUE(tk.EOT()); // before any split there is nothing to read
    EXPECT_EQ(tk.GetTocken(), QString());
    tk.StringTockenize(QStringLiteral("no separator"), QStringLiteral(","));
    tk.MoveFirst();
    EXPECT_EQ(tk.TockenNo(), 1);
    EXPECT_TRUE(tk.EOT());
    EXPECT_EQ(tk.GetTocken(), QString());
    tk.MoveNext();
    tk.MovePrevious();
    tk.MoveLast();
    EXPECT_EQ(tk.TockenNo(), 1);
}

TEST(StringTockenizer, SplittingAgainKeepsTheCursorUntilMoveFirst)
{
    StringTockenizer tk;
    tk.StringTockenize(QStringLiteral("a,b,c,"), QStringLiteral(","));
    EXPECT_EQ(walk(tk).size(), 3);
    EXPECT_EQ(tk.TockenNo(), 4);
    tk.StringTockenize(QStringLiteral("x,y,z,w,v,"), QStringLiteral(","));
    EXPECT_EQ(tk.TockenNo(), 4);
    EXPECT_EQ(tk.GetTocken(), "w");
    tk.MoveFirst();
    EXPECT_EQ(tk.GetTocken(), "x");
    tk.setTockenNo(5);
    EXPECT_EQ(tk.GetTocken(), "v");
}

TEST(StringTockenizer, LongTextsAndEmptySeparatorAreSafe)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("ab^~^");
    EXPECT_EQ(split(text, QStringLiteral("^~^")).size(), 20000);
    // An empty separator would match everywhere without moving on.
    EXPECT_EQ(split(QStringLiteral("a,b,"), QString()), QStringList());
}

} // namespace
