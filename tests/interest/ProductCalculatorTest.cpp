// The daily-deposit product calculator: the opening product, the balance on
// the 10th of every month of the period, and their total.

#include "interest/InterestToolsFixture.h"
#include "interest/ProductCalculator.h"
#include "interest/frmProductCalculator.h"

namespace kovira::test {
namespace {

class ProductCalculatorTest : public InterestToolsTest {
protected:
    void collect(const QDate& date, double cr, double dr = 0, const QString& type = QStringLiteral("D"))
    {
        db().exec("INSERT INTO PipgTran (M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt) "
                  "VALUES ('PIPG', 'P00001', 'A001', ?, ?, ?, ?)",
                  {dateParam(date), type, cr, dr});
    }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 0; r < calculator->grid()->rowCount(); ++r)
            texts << cell(calculator->grid(), r, c);
        return texts;
    }
    std::unique_ptr<frmProductCalculator> calculator;
};

TEST_P(ProductCalculatorTest, MonthlyBalancesOnTheTenthAddUpWithTheOpeningProduct)
{
    db().exec("INSERT INTO PipdaMas (Num, Name, Op_Dt, Op_Prod) VALUES ('P00001', 'Mohan Das', ?, 2500)",
              {QDate(2023, 1, 1)});
    collect(QDate(2023, 12, 31), 100, 0, "**");   // the opening balance counts as a row
    collect(QDate(2024, 3, 10), 50);              // on the 10th: in March's balance
    collect(QDate(2024, 3, 11), 30);              // after it: from April
    collect(QDate(2024, 6, 5), 0, 40);
    collect(QDate(2024, 9, 12), 500);             // after the last 10th

    calculator = open<frmProductCalculator>();
    calculator->preset("P00001", QDate(2024, 3, 16), QDate(2024, 9, 20));
    click(*calculator, "cmdOK");
    EXPECT_EQ(text(*calculator, "lblMName"), "Mohan Das");
    const QStringList texts{"Opening Product", "",
                            "Balance On Date :  10/03/2024", "Balance On Date :  10/04/2024",
                            "Balance On Date :  10/05/2024", "Balance On Date :  10/06/2024",
                            "Balance On Date :  10/07/2024", "Balance On Date :  10/08/2024",
                            "Balance On Date :  10/09/2024", "", "Total Product"};
    EXPECT_EQ(column(0), texts);
    const QStringList figures{"2500", "", "150", "180", "180", "140", "140", "140", "140", "", "3570"};
    EXPECT_EQ(column(1), figures);
    // The from date stays as typed: a second OK gives the same figures.
    click(*calculator, "cmdOK");
    EXPECT_EQ(column(1), figures);

    // An end date before the 10th of its month stops a month earlier.
    const std::optional<DailyProductTable> t =
        DailyDepositProducts(db(), "P00001", QDate(2024, 3, 16), QDate(2024, 9, 5));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->months.size(), 6);
    EXPECT_EQ(t->months.last().balanceDate, QDate(2024, 8, 10));
    // A from date after the end date gives the opening product alone.
    EXPECT_EQ(DailyDepositProducts(db(), "P00001", QDate(2024, 9, 21), QDate(2024, 9, 20))->total, 2500);

    // An unknown account is said so.
    type(*calculator, "txtAcNo", "P00009");
    click(*calculator, "cmdOK");
    EXPECT_TRUE(shown("No daily deposit account has the number \"P00009\"."));
    EXPECT_EQ(calculator->grid()->rowCount(), 0);
}

KOVIRA_INSTANTIATE_ENGINES(ProductCalculatorTest);

} // namespace
} // namespace kovira::test
