// The yearly dividend: the three methods, their rounding, the year that is
// calculated once, and the report view.

#include "interest/Dividend.h"
#include "interest/DividendFixture.h"
#include "core/NumberFormat.h"
#include "ledger/AccountBalance.h"
#include "ledger/Interest.h"
#include "platform/Errors.h"

namespace kovira::test {
namespace {

class DividendCalculation : public DividendTest {
protected:
    DividendRun run(const QString& method, double rate = 10)
    {
        DividendRun r;
        r.year = QStringLiteral("2010-2011");
        r.declared = QDate(2011, 6, 1);
        r.rate = rate;
        r.head = QStringLiteral("dividend payable");
        r.method = method;
        return r;
    }
};

TEST(DividendRules, RoundingAndYears)
{
    // The balance methods round a half to the even rupee, the certificate
    // method upward.
    EXPECT_EQ(dividendOnBalance(10, 125, 100), 12);
    EXPECT_EQ(dividendOnBalance(10, 135, 100), 14);
    EXPECT_EQ(dividendOnBalance(12, 14400, 1200), 144);
    EXPECT_EQ(dividendOnCertificates(10, 45625), 13);
    EXPECT_EQ(dividendOnCertificates(10, 1000 * 182 + 500 * 91), 62);

    const auto period = dividendPeriod("2011-2012");
    ASSERT_TRUE(period);
    EXPECT_EQ(period->start, QDate(2011, 4, 1));
    EXPECT_EQ(period->end, QDate(2012, 3, 31));
    for (const char* bad : {"2011-2013", "201a-2012", "", "2011"})
        EXPECT_FALSE(dividendPeriod(bad)) << bad;

    // Days held within the year, both ends counting.
    const DividendPeriod leap{QDate(2011, 4, 1), QDate(2012, 3, 31)};
    EXPECT_EQ(certificateProduct(leap, {{QDate(2000, 1, 1), QDate(), 1}}), 366);
    EXPECT_EQ(certificateProduct(leap, {{QDate(2000, 1, 1), QDate(2011, 4, 1), 100}}), 0);
    EXPECT_EQ(certificateProduct(leap, {{QDate(2012, 3, 31), QDate(), 100}}), 100);
    EXPECT_EQ(certificateProduct(leap, {{QDate(2012, 4, 1), QDate(), 100}}), 0);
}

TEST_P(DividendCalculation, CertificatesWeighTheDaysHeld)
{
    member("000001", "Ramesh Patel");
    certificate("000001", 1000, QDate(2010, 10, 1));
    certificate("000001", 500, QDate(2005, 5, 1), QDate(2010, 6, 30));
    shares("000001", 1500, 0, QDate(2005, 5, 1));
    shares("000001", 0, 500, QDate(2010, 6, 30));
    // Closed before the year: counted only when the questions say so.
    member("000002", "Sita Shah", QDate(2005, 1, 1), QDate(2010, 9, 1));
    certificate("000002", 1000, QDate(2005, 1, 1), QDate(2010, 9, 1));
    // Too small a holding to earn a rupee: no row.
    member("000003", "Mohan Das");
    certificate("000003", 10, QDate(2011, 3, 1));

    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::CertificateValuation)), 1);
    EXPECT_EQ(column("000001", "2010-2011", "Div_Amt").toDouble(), 62);
    EXPECT_EQ(column("000001", "2010-2011", "Sh_Prod").toDouble(), 1000 * 182 + 500 * 91);
    EXPECT_EQ(column("000001", "2010-2011", "Sh_Amt").toDouble(), 1000);
    EXPECT_EQ(column("000001", "2010-2011", "Div_Type").toString(), "Certificate Valuation");
    EXPECT_TRUE(column("000001", "2010-2011", "Div_OnDate").isNull());
    EXPECT_TRUE(column("000001", "2010-2011", "PDate").isNull());

    db().exec("DELETE FROM Dividand");
    DividendRun r = run(DividendMethod::CertificateValuation);
    r.closedDuringYear = true;
    EXPECT_EQ(CalcDividand(session(), r), 2);
    EXPECT_EQ(column("000002", "2010-2011", "Div_Amt").toDouble(), 42);   // 153 days of 1000
}

TEST_P(DividendCalculation, BalanceMethodsWriteEveryMember)
{
    member("000001", "Ramesh Patel");
    shares("000001", 1200, 0, QDate(2010, 4, 1));
    member("000002", "Sita Shah", QDate(2005, 1, 1), QDate(2009, 1, 1));   // closed, no rows
    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::MonthlyProduct, 12)), 2);
    EXPECT_EQ(column("000001", "2010-2011", "Sh_Prod").toDouble(), 14400);
    EXPECT_EQ(column("000001", "2010-2011", "Div_Amt").toDouble(), 144);
    EXPECT_EQ(column("000001", "2010-2011", "Sh_Amt").toDouble(), 1200);
    EXPECT_EQ(column("000002", "2010-2011", "Sh_Amt").toDouble(), 0);
    EXPECT_FALSE(column("000002", "2010-2011", "Sh_Amt").isNull());

    // On a date's balance: 125 gives 12.5, stored 12; 135 gives 14.
    member("000003", "Mohan Das");
    shares("000003", 125, 0, QDate(2010, 5, 1));
    member("000004", "Gita Rao");
    shares("000004", 135, 0, QDate(2010, 5, 1));
    shares("000004", 1000, 0, QDate(2010, 12, 1));   // after the balance date
    DividendRun r = run(DividendMethod::OnDateBalance);
    r.year = "2011-2012";
    r.onDate = QDate(2010, 9, 30);
    EXPECT_EQ(CalcDividand(session(), r), 4);
    EXPECT_EQ(column("000003", "2011-2012", "Div_Amt").toDouble(), 12);
    EXPECT_EQ(column("000004", "2011-2012", "Div_Amt").toDouble(), 14);
    EXPECT_EQ(storedDate(column("000004", "2011-2012", "Div_OnDate")), QDate(2010, 9, 30));
    EXPECT_EQ(column("000004", "2011-2012", "Sh_Amt").toDouble(), 1135);
}

TEST_P(DividendCalculation, ShareRowsFindTheirMemberWhateverTheCase)
{
    member("A00001", "Ramesh Patel");
    shares("a00001", 1200, 0, QDate(2010, 4, 1));
    member("B00002", "Sita Shah");
    shares("B00002", 1000, 0, QDate(2010, 4, 1));
    shares("b00002", 200, 0, QDate(2010, 4, 1));
    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::MonthlyProduct, 12)), 2);
    for (const char* mno : {"A00001", "B00002"}) {
        EXPECT_EQ(column(mno, "2010-2011", "Sh_Prod").toDouble(), 14400) << mno;
        EXPECT_EQ(column(mno, "2010-2011", "Sh_Amt").toDouble(), 1200) << mno;
        EXPECT_EQ(column(mno, "2010-2011", "Div_Amt").toDouble(), 144) << mno;
    }
}

TEST_P(DividendCalculation, EveryMemberOfALargeSocietyGetsHisOwnRow)
{
    // More members than one statement of rows holds.
    const auto mno = [](int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); };
    for (int i = 1; i <= 601; ++i)
        member(mno(i), QStringLiteral("Member %1").arg(i));
    const QList<std::pair<int, double>> holders{{1, 100}, {250, 1200}, {251, 2400}, {601, 3600}};
    for (const auto& [i, amount] : holders)
        shares(mno(i), amount, 0, QDate(2010, 4, 1));
    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::MonthlyProduct, 12)), 601);
    for (const auto& [i, amount] : holders) {
        EXPECT_EQ(column(mno(i), "2010-2011", "Sh_Amt").toDouble(), amount) << i;
        EXPECT_EQ(column(mno(i), "2010-2011", "Div_Amt").toDouble(), amount * 12 / 100) << i;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Div_Amt > 0"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand WHERE Div_Year = '2010-2011' AND Div_Date = ? AND Div_Rate = 12 "
                    "AND Div_Ac = 'dividend payable' AND Div_Type = 'Monthly Product' AND Div_OnDate IS NULL",
                    {QDate(2011, 6, 1)}),
              601);
}

TEST_P(DividendCalculation, MonthlyProductsOfAllMembersAgreeWithTheAccountProduct)
{
    const QDate from(2010, 4, 1);
    const QDate to(2011, 3, 31);
    shares("000001", 1000, 0, QDate(2009, 5, 1));
    shares("000001", 250.25, 0, QDate(2010, 4, 9));
    shares("000001", 300, 0, QDate(2010, 4, 10));
    shares("000001", 0, 100.1, QDate(2010, 11, 30));
    shares("000001", 500, 0, QDate(2011, 3, 10));
    shares("000001", 700, 0, QDate(2011, 4, 5));   // after the year
    shares("000002", 400, 0, QDate(2011, 2, 9));
    shares("000002", 0, 400, QDate(2011, 3, 9));
    shares("000003", 100, 0, QDate(2010, 4, 10));
    shares("000003", 50, 0, QDate(2010, 4, 10));
    QHash<QString, double> balances;
    const QHash<QString, double> all = monthlyProductsOfKind(db(), AccountKind::MEMB, from, to, 10, &balances);
    for (const char* mno : {"000001", "000002", "000003"}) {
        EXPECT_EQ(all.value(mno),
                  roundPaise(CalcProduct(db(), mno, AccountKind::MEMB, from, to, 10, ProductKind::Monthly)))
            << mno;
        EXPECT_DOUBLE_EQ(balances.value(mno), accountBalance(db(), AccountKind::MEMB, mno, to)) << mno;
    }
    EXPECT_FALSE(all.contains("000004"));
}

TEST_P(DividendCalculation, AYearIsCalculatedOnce)
{
    member("000001", "Ramesh Patel");
    shares("000001", 1000, 0, QDate(2010, 4, 1));
    member("000002", "Sita Shah");
    shares("000002", 500, 0, QDate(2010, 4, 1));

    // A run that fails part-way leaves no row.
    EXPECT_THROW(CalcDividand(session(), run(DividendMethod::MonthlyProduct),
                              [](int done, int) {
                                  if (done == 2)
                                      throw KoviraError(QStringLiteral("the connection went away"));
                              }),
                 KoviraError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 0);

    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::MonthlyProduct)), 2);
    // A second run, also with only settled rows left, or from another desk.
    db().exec("UPDATE Dividand SET PDate = ?", {QDate(2011, 6, 1)});
    ts->dialogs.messages.clear();
    EXPECT_THROW(CalcDividand(session(), run(DividendMethod::CertificateValuation)), Refused);
    ASSERT_EQ(ts->dialogs.messages.size(), 1);
    EXPECT_EQ(ts->dialogs.messages[0].text, "Dividand already calculated, Please Remove first");
    EXPECT_EQ(ts->dialogs.messages[0].icon, MessageIcon::Critical);

    std::unique_ptr<Database> other = ts->openAnother();
    std::swap(session().DbConnection, other);
    EXPECT_THROW(CalcDividand(session(), run(DividendMethod::MonthlyProduct)), Refused);
    std::swap(session().DbConnection, other);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 2);
}

TEST_P(DividendCalculation, RefusalsWriteNothing)
{
    member("000001", "Ramesh Patel");
    shares("000001", 1000, 0, QDate(2010, 4, 1));
    DividendRun unknownHead = run(DividendMethod::MonthlyProduct);
    unknownHead.head = "NO SUCH HEAD";
    DividendRun noRate = run(DividendMethod::MonthlyProduct, 0);
    DividendRun badYear = run(DividendMethod::MonthlyProduct);
    badYear.year = "2010-2012";
    DividendRun noMethod = run(QString());
    DividendRun future = run(DividendMethod::MonthlyProduct);
    future.declared = QDate(2011, 7, 1);
    DividendRun noOnDate = run(DividendMethod::OnDateBalance);
    DividendRun noHead = run(DividendMethod::MonthlyProduct);
    noHead.head.clear();
    for (const DividendRun& r : {unknownHead, noRate, badYear, noMethod, future, noOnDate, noHead}) {
        ts->dialogs.messages.clear();
        EXPECT_THROW(CalcDividand(session(), r), Refused) << r.head.toStdString() << r.year.toStdString();
        EXPECT_EQ(ts->dialogs.messages.size(), 1);
    }
    // The head left empty is asked for, not looked up.
    EXPECT_TRUE(ts->dialogs.messages.last().text.startsWith("Type the Dividand A/c"))
        << ts->dialogs.messages.last().text.toStdString();
    // A day that is not open, with the day lock on.
    session().PolicyIni.WriteValue("GENERAL", "DateLock", "Y");
    EXPECT_THROW(CalcDividand(session(), run(DividendMethod::MonthlyProduct)), Refused);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dividand"), 0);
    openDay(QDate(2011, 6, 1));
    EXPECT_EQ(CalcDividand(session(), run(DividendMethod::MonthlyProduct)), 1);
}

TEST_P(DividendCalculation, TheReportViewTakesTheMembersOffice)
{
    member("000001", "Ramesh Patel", QDate(2005, 1, 1), QDate(), "002");
    dividend("000001", "2010-2011", 50);
    dividend("000009", "2010-2011", 70);   // not on the register
    db().exec("UPDATE Dividand SET Oid1 = '001'");
    const QList<QSqlRecord> rows =
        db().records("SELECT Mno, Name, OID1, Div_Amt, PDate FROM vwDividand WHERE Div_Year = ? AND OID1 = ?",
                     {"2010-2011", "002"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(1).toString(), "Ramesh Patel");
    EXPECT_EQ(rows[0].value(3).toDouble(), 50);
    EXPECT_EQ(dividendYears(db()), QStringList{"2010-2011"});
    const auto stored = storedDividendRun(db(), "2010-2011");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->method, "On Date's Balance");
    EXPECT_FALSE(storedDividendRun(db(), "2011-2012"));
}

KOVIRA_INSTANTIATE_ENGINES(DividendCalculation);

} // namespace
} // namespace kovira::test
