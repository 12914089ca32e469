// Dividend warrants: the rows, the amount change and the printed warrant.

#include "interest/DividendFixture.h"
#include "interest/DividendWarrant.h"
#include "platform/Errors.h"

namespace kovira::test {
namespace {

class DividendWarrant : public DividendTest {};

TEST_P(DividendWarrant, RowsAmountsAndWarrants)
{
    member("000001", "Ramesh Patel");
    member("000002", "Sita Shah");
    dividend("000001", "2011-2012", 50);
    dividend("000002", "2011-2012", 60, "DIVIDEND PAYABLE", QDate(2012, 5, 1));
    dividend("000003", "2011-2012", 70);   // not on the register
    db().exec("UPDATE Dividand SET Div_Date = ?, Sh_Amt = 150", {QDate(2012, 2, 29)});

    QList<WarrantRow> rows = warrantRows(db(), "2011-2012");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Ramesh Patel");
    EXPECT_EQ(warrantShares(rows[0].shAmt), 1.5);
    EXPECT_EQ(warrantLastDate(QDate(2012, 2, 29)), QDate(2015, 2, 28));

    // Only an unsettled row's amount changes, and only to an amount read whole.
    EXPECT_EQ(setWarrantAmount(session(), "2011-2012", "000001", "75.50"), 75.5);
    EXPECT_EQ(column("000001", "2011-2012", "Div_Amt").toDouble(), 75.5);
    for (const auto& [mno, typed] : std::initializer_list<std::pair<const char*, const char*>>{
             {"000001", "1,500"}, {"000001", "abc"}, {"000001", "-5"}, {"000002", "10"}, {"000009", "10"}}) {
        EXPECT_THROW(setWarrantAmount(session(), "2011-2012", mno, typed), Refused) << mno << typed;
    }
    EXPECT_EQ(column("000001", "2011-2012", "Div_Amt").toDouble(), 75.5);
    EXPECT_EQ(column("000002", "2011-2012", "Div_Amt").toDouble(), 60);

    session().CompName = "Shree Sahakari Mandali";
    const ReportDocument doc = dividendWarrantDocument(session(), "2011-2012", QDate(2012, 6, 1),
                                                       warrantRows(db(), "2011-2012"));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts("Text13"), (QStringList{"28/02/2015", "28/02/2015"}));
    EXPECT_EQ(doc.texts("Text12"), (QStringList{"75.50", "60.00"}));
    EXPECT_EQ(doc.texts("Text28").value(0), "01/04/2011");
    EXPECT_EQ(doc.texts("Text32").value(0), "31/03/2012");
    EXPECT_EQ(doc.texts("Text14").value(0), "Shree Sahakari Mandali");
    EXPECT_EQ(doc.texts("Text10").value(0), "1.5");
}

KOVIRA_INSTANTIATE_ENGINES(DividendWarrant);

} // namespace
} // namespace kovira::test
