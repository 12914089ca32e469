#include "printing/GridPrint.h"

#include <gtest/gtest.h>

namespace kovira {
namespace {

// Merged heading rows stand over the columns they name, on every page,
// between the titles and the column headings.
TEST(GridPrint, MergedHeadingRowsSpanTheirColumnsOnEveryPage)
{
    const QList<GridPrintColumn> columns{{"No", 800}, {"Name", 3000}, {"Dr", 1200}, {"Cr", 1200}, {"Bal", 1400}};
    QList<QStringList> rows;
    for (int i = 0; i < 150; ++i)
        rows.append({QString::number(i + 1), "Member", "1.00", "", "1.00"});
    GridPrintPage page;
    page.titles = {"Society", "Statement"};
    page.headingRows = {{{"Member", 0, 2}, {"Transactions", 2, 2}},
                        {{"Out of range", 4, 5}, {"Past the end", 7, 1}}};
    const ReportDocument doc = gridDocument(columns, rows, page);
    ASSERT_GT(doc.pageCount(), 1);

    const QList<ReportItem> member = doc.all("Band0_0");
    const QList<ReportItem> tran = doc.all("Band0_1");
    ASSERT_EQ(member.size(), doc.pageCount());
    ASSERT_EQ(tran.size(), doc.pageCount());
    const ReportItem h0 = *doc.pages[0].find("Heading0");
    const ReportItem h2 = *doc.pages[0].find("Heading2");
    const ReportItem h3 = *doc.pages[0].find("Heading3");
    EXPECT_EQ(member[0].text, "Member");
    EXPECT_EQ(member[0].rect.left(), h0.rect.left());
    EXPECT_EQ(member[0].rect.width(), 3800);
    EXPECT_EQ(tran[0].rect.left(), h2.rect.left());
    EXPECT_EQ(tran[0].rect.right(), h3.rect.right());
    // Bands sit under the titles and above the column headings.
    EXPECT_GT(member[0].rect.top(), doc.pages[0].find("Title1")->rect.top());
    EXPECT_LT(doc.all("Band1_0")[0].rect.top(), h0.rect.top());
    EXPECT_GT(doc.all("Band1_0")[0].rect.top(), member[0].rect.top());
    // A span running past the last column is cut at it; one wholly past it
    // prints nothing.
    EXPECT_EQ(doc.all("Band1_0")[0].rect.width(), 1400);
    EXPECT_TRUE(doc.all("Band1_1").isEmpty());
}

// Equal neighbouring heading cells merge across a row and down a column; a
// heading that reaches the row of the column headings stands in their place.
TEST(GridPrint, EqualHeadingCellsMergeAcrossAndDown)
{
    const QList<QStringList> rows{{"No", "Land", "Land", "Wells"}, {"No", "Ha", "Are", "Wells"}};
    const QList<QList<GridHeadingSpan>> spans = mergedHeadings(rows);
    ASSERT_EQ(spans.size(), 2);
    auto same = [](const GridHeadingSpan& s, const char* text, int first, int span, int down) {
        return s.text == QLatin1String(text) && s.first == first && s.span == span && s.rows == down;
    };
    ASSERT_EQ(spans[0].size(), 3);
    EXPECT_TRUE(same(spans[0][0], "No", 0, 1, 2));
    EXPECT_TRUE(same(spans[0][1], "Land", 1, 2, 1));
    EXPECT_TRUE(same(spans[0][2], "Wells", 3, 1, 2));
    ASSERT_EQ(spans[1].size(), 2);
    EXPECT_TRUE(same(spans[1][0], "Ha", 1, 1, 1));
    EXPECT_TRUE(same(spans[1][1], "Are", 2, 1, 1));

    QList<GridPrintColumn> columns{{"", 700}, {"", 900}, {"", 900}, {"", 800}};
    GridPrintPage page;
    setMergedHeadings(columns, page, rows);
    const ReportDocument doc = gridDocument(columns, {{"1", "2", "3", "4"}}, page);
    const ReportPage& p = doc.pages[0];
    EXPECT_EQ(p.find("Heading0"), nullptr);
    EXPECT_EQ(p.find("Heading3"), nullptr);
    ASSERT_NE(p.find("Heading1"), nullptr);
    EXPECT_EQ(p.find("Heading1")->text, "Ha");
    EXPECT_EQ(p.find("Band0_0")->rect.bottom(), p.find("Heading1")->rect.bottom());
    EXPECT_EQ(p.find("Band0_1")->rect.width(), 1800);
}

} // namespace
} // namespace kovira
