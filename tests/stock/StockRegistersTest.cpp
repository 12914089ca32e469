// The shop's registers: bills of a period in number order, each item's stock
// at the end of the period counted from its opening stock and every kind of
// bill, the items' sales and purchases of the period, the items and parties.

#include "stock/StockFixture.h"
#include "stock/StockRegisters.h"
#include "stock/frmStockRegisters.h"

namespace kovira::test {

class StockRegistersTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // Sugar opens with 100 and Rice with 20; Rice has no bill.
        bill("SAL", 2, QDate(2024, 4, 10), "Asha", {{"Sugar", 5}});
        bill("SAL", 9, QDate(2024, 5, 1), "Kirit", {{"Sugar", 3}});
        bill("SAL", 10, QDate(2024, 6, 20), "Asha", {{"Sugar", 4}});
        bill("PUR", 2, QDate(2024, 4, 20), "Mills", {{"Sugar", 50}});
        bill("SALR", 1, QDate(2024, 5, 2), "Kirit", {{"Sugar", 1}});
        bill("PURR", 1, QDate(2024, 5, 3), "Mills", {{"Sugar", 2}});
    }

    void bill(const QString& kind, int refNo, const QDate& date, const QString& party,
              const QList<QPair<QString, double>>& lines)
    {
        db().exec("INSERT INTO S_P_Mast (SPType, RefNo, RefDate, PartyName, billAmt) VALUES (?, ?, ?, ?, ?)",
                  {kind, refNo, dateParam(date), party, refNo * 100.0});
        for (const auto& [item, qty] : lines)
            db().exec("INSERT INTO S_P_Tran (SPType, RefNo, IName, Qty) VALUES (?, ?, ?, ?)", {kind, refNo, item, qty});
    }
};

TEST_P(StockRegistersTest, StockCountsEveryKindUpToTheEndAndTheTotalsThePeriodOnly)
{
    const StockRegister st = RunStockRegister(db(), "ST", QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(st.headings, QStringList({"Item Name", "Stock", "Op.Stock", "Total Sales", "Total Purchase"}));
    // 100 + 50 bought + 1 returned by a customer - 8 sold - 2 returned to the mill.
    EXPECT_EQ(st.rows, QList<QStringList>({{"Rice", "20", "20", "0", "0"}, {"Sugar", "141", "100", "3", "0"}}));

    const StockRegister ir = RunStockRegister(db(), "IR", QDate(2024, 4, 1), QDate(2024, 6, 30));
    EXPECT_EQ(ir.rows, QList<QStringList>({{"Rice", "0", "0"}, {"Sugar", "12", "50"}}));

    // A period that ends before it begins: no sales or purchases, the stock
    // still that of its end.
    const StockRegister back = RunStockRegister(db(), "ST", QDate(2024, 6, 1), QDate(2024, 4, 30));
    EXPECT_EQ(back.rows.at(1), QStringList({"Sugar", "145", "100", "0", "0"}));

    EXPECT_EQ(RunStockRegister(db(), "IL", QDate(), QDate()).rows,
              QList<QStringList>({{"Rice", "40.00", "35.00"}, {"Sugar", "12.50", "11.00"}}));
    EXPECT_EQ(RunStockRegister(db(), "PL", QDate(), QDate()).rows,
              QList<QStringList>({{"Asha"}, {"Kirit"}, {"Mills"}}));
}

TEST_P(StockRegistersTest, TheSalesRegisterListsThePeriodsBillsByNumberAndPrintsTheGrid)
{
    auto s = open<frmStockRegisters>();
    s->setRepType("SR");
    EXPECT_EQ(text(*s, "dtpFrom"), "15/06/2024");
    type(*s, "dtpFrom", "01/04/2024");
    type(*s, "dtpTo", "30/06/2024");
    click(*s, "cmdShow");
    ASSERT_TRUE(dialogs().errors.isEmpty());
    ASSERT_EQ(s->grid()->rowCount(), 3);
    EXPECT_EQ(cell(s->grid(), 0, 0), "2");
    EXPECT_EQ(cell(s->grid(), 1, 0), "9");
    EXPECT_EQ(cell(s->grid(), 2, 0), "10");
    EXPECT_EQ(cell(s->grid(), 2, 1), "20/06/2024");
    EXPECT_EQ(cell(s->grid(), 2, 3), "1000.00");

    // A period without bills of the kind: the headings alone.
    type(*s, "dtpTo", "05/04/2024");
    click(*s, "cmdShow");
    EXPECT_EQ(s->grid()->rowCount(), 0);
    EXPECT_EQ(s->grid()->horizontalHeaderItem(0)->text(), "Bill No");

    type(*s, "dtpTo", "30/06/2024");
    click(*s, "cmdShow");
    click(*s, "cmdPrint");
    ASSERT_EQ(dialogs().previews.size(), 1);
    EXPECT_EQ(dialogs().previews.first().texts("Cell0"), QStringList({"2", "9", "10"}));
    EXPECT_EQ(dialogs().previews.first().texts("Heading2").first(), "Party Name");

    // A date that cannot be read is refused with a word.
    type(*s, "dtpFrom", "31/02/2024");
    click(*s, "cmdShow");
    EXPECT_EQ(warnings("31/02/2024"), 1);
}

KOVIRA_INSTANTIATE_ENGINES(StockRegistersTest);

} // namespace kovira::test
