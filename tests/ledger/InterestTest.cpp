// The shared interest routines: products by mode, fixed deposits by scheme,
// loans to a date.

#include "ledger/Interest.h"
#include "platform/Errors.h"
#include "platform/db/EngineNames.h"
#include "support/SocietyRows.h"
#include "support/TestSession.h"

using namespace kovira;
using namespace kovira::test;

namespace {

constexpr ProductKind D = ProductKind::Daily;
constexpr ProductKind M = ProductKind::Monthly;

QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

struct SegmentCase {
    const char* mode;
    QDate from;
    QDate to;
    QList<ProductSegment> expected;
};

TEST(InterestSegments, EachModeCutsThePeriodByItsLetters)
{
    const QList<SegmentCase> cases = {
        {"D", day(2024, 1, 15), day(2024, 3, 20), {{day(2024, 1, 15), day(2024, 3, 20), D}}},
        {"M", day(2024, 1, 15), day(2024, 3, 20), {{day(2024, 1, 15), day(2024, 3, 20), M}}},
        // Inside one month: one piece of the first letter's kind.
        {"DMD", day(2024, 5, 5), day(2024, 5, 20), {{day(2024, 5, 5), day(2024, 5, 20), D}}},
        {"DMM", day(2024, 5, 5), day(2024, 5, 20), {{day(2024, 5, 5), day(2024, 5, 20), D}}},
        {"MMD", day(2024, 5, 5), day(2024, 5, 20), {{day(2024, 5, 5), day(2024, 5, 20), M}}},
        {"MDM", day(2024, 5, 5), day(2024, 5, 20), {{day(2024, 5, 5), day(2024, 5, 20), M}}},
        // Part month, whole months, part month.
        {"DMD", day(2024, 1, 15), day(2024, 3, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), D}, {day(2024, 2, 1), day(2024, 2, 29), M},
          {day(2024, 3, 1), day(2024, 3, 20), D}}},
        {"DMD", day(2024, 1, 1), day(2024, 3, 31),
         {{day(2024, 1, 1), day(2024, 2, 29), M}, {day(2024, 3, 1), day(2024, 3, 31), D}}},
        {"DMD", day(2024, 1, 15), day(2024, 2, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), D}, {day(2024, 2, 1), day(2024, 2, 20), D}}},
        {"DMM", day(2024, 1, 15), day(2024, 3, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), D}, {day(2024, 2, 1), day(2024, 3, 20), M}}},
        {"DMM", day(2024, 1, 1), day(2024, 3, 20), {{day(2024, 1, 1), day(2024, 3, 20), M}}},
        {"MMD", day(2024, 1, 15), day(2024, 3, 20),
         {{day(2024, 1, 15), day(2024, 2, 29), M}, {day(2024, 3, 1), day(2024, 3, 20), D}}},
        {"MDM", day(2024, 1, 15), day(2024, 2, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), M}, {day(2024, 2, 1), day(2024, 2, 20), M}}},
        {"MDM", day(2024, 1, 15), day(2024, 4, 1),
         {{day(2024, 1, 15), day(2024, 1, 31), M}, {day(2024, 2, 1), day(2024, 3, 31), D},
          {day(2024, 4, 1), day(2024, 4, 1), M}}},
        // Over a year end: the same month number keeps "DMM" whole ...
        {"DMM", day(2024, 1, 20), day(2025, 1, 10), {{day(2024, 1, 20), day(2025, 1, 10), D}}},
        {"DMD", day(2024, 1, 20), day(2025, 1, 10),
         {{day(2024, 1, 20), day(2024, 1, 31), D}, {day(2024, 2, 1), day(2024, 12, 31), M},
          {day(2025, 1, 1), day(2025, 1, 10), D}}},
        // ... and the whole months of "DMD" and "MDM" are calendar months, so
        // none is lost when the middle starts in the end date's month of the
        // year before.
        {"DMD", day(2024, 1, 15), day(2025, 2, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), D}, {day(2024, 2, 1), day(2025, 1, 31), M},
          {day(2025, 2, 1), day(2025, 2, 20), D}}},
        {"MDM", day(2024, 1, 15), day(2025, 2, 20),
         {{day(2024, 1, 15), day(2024, 1, 31), M}, {day(2024, 2, 1), day(2025, 1, 31), D},
          {day(2025, 2, 1), day(2025, 2, 20), M}}},
        // Modes are compared exactly; a reversed period bears nothing.
        {"d", day(2024, 1, 15), day(2024, 3, 20), {}},
        {"dmd", day(2024, 1, 15), day(2024, 3, 20), {}},
        {"", day(2024, 1, 15), day(2024, 3, 20), {}},
        {"D", day(2024, 3, 20), day(2024, 3, 19), {}},
        {"DMD", day(2024, 3, 15), day(2024, 2, 10), {}},
    };
    for (const SegmentCase& c : cases) {
        const QList<ProductSegment> got = interestSegments(QString::fromLatin1(c.mode), c.from, c.to);
        EXPECT_EQ(got, c.expected) << c.mode << " " << qPrintable(c.from.toString(Qt::ISODate)) << " to "
                                   << qPrintable(c.to.toString(Qt::ISODate));
    }
}

class InterestTest : public EngineTest {
protected:
    Database& db() { return ts->db(); }

    // A saving account: 1000 brought forward on 31 Dec 2023, 500 paid in on
    // 5 Feb 2024 and 200 drawn on 15 Mar 2024; so 1000 to 4 Feb, 1500 from
    // 5 Feb to 14 Mar and 1300 from 15 Mar. An interest twin row and another
    // account's row stay out of its balance.
    void savingAccount()
    {
        postRow(db(), "SAVE", "000001", day(2023, 12, 31), 1000, 0, "**");
        postRow(db(), "SAVE", "000001", day(2024, 2, 5), 500, 0, "D");
        postRow(db(), "SAVE", "000001", day(2024, 3, 15), 0, 200, "W");
        postRow(db(), "SAVI", "000001", day(2024, 2, 1), 999, 0, "I");
        postRow(db(), "SAVE", "000002", day(2024, 1, 2), 7000, 0, "D");
    }

    // A loan of Lo_Multi code 3 ("Personal").
    void loan(const QString& lno, const QDate& secDate, const QDate& lastIntDate, const QVariant& roi)
    {
        if (db().scalar("SELECT COUNT(*) FROM Lo_Multi").toInt() == 0)
            db().exec("INSERT INTO Lo_Multi (Code, Name) VALUES (3, 'Personal')");
        db().exec("INSERT INTO LoanMast (Lno, Mno, LoanType, SecDate, LastIntDate, Roi) VALUES (?, '000010', "
                  "'Personal', ?, ?, ?)",
                  {lno, dateParam(secDate), dateParam(lastIntDate), roi.isValid() ? roi : QVariant(QMetaType(QMetaType::Double))});
    }
    void policy(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(ts->session.PolicyIni.WriteValue(section, key, value));
    }
};

TEST_P(InterestTest, ProductsAndInterestAgreeWithTheWorkedFigures)
{
    savingAccount();
    const QDate from = day(2024, 1, 1), to = day(2024, 3, 31);

    // Daily: 31 x 1000 + 4 x 1000 + 25 x 1500 + 14 x 1500 + 17 x 1300.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", from, to, 10, D), 115600);
    // 115600 x 10 / 36500 = 31.67
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000001", "SAVE", "D", 10, 10, from, to), 32);

    // Monthly, product day 10: the balances that 10 Jan, 10 Feb, 10 Mar open with.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", from, to, 10, M), 1000 + 1500 + 1500);
    // 4000 x 10 / 1200 = 33.33
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000001", "SAVE", "M", 10, 10, from, to), 33);
    // A deposit on the product day earns from the next month.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", from, to, 5, M), 1000 + 1000 + 1500);
    // A product day past the month's end is its last day (29 Feb); below 1 the 1st.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", from, to, 31, M), 1000 + 1500 + 1300);
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", from, to, 0, M), 1000 + 1000 + 1500);
    // A month whose product date the run does not reach has no product.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", day(2024, 1, 11), day(2024, 2, 9), 10, M), 0);

    // No rows, or a reversed run: nothing.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000099", "SAVE", from, to, 10, D), 0);
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "SAVE", to, from, 10, D), 0);
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000001", "SAVE", "D", 10, 10, to, from), 0);
}

TEST_P(InterestTest, EveryModeOnOneAccount)
{
    savingAccount();
    // 15 Jan to 20 Mar 2024 at 12 %, product day 10. Pieces and products:
    //   [15 Jan, 31 Jan] D 17 x 1000 = 17000, M 0 (10 Jan lies before it)
    //   [1 Feb, 29 Feb]  D 4 x 1000 + 25 x 1500 = 41500, M 1500 (10 Feb)
    //   [1 Mar, 20 Mar]  D 14 x 1500 + 6 x 1300 = 28800, M 1500 (10 Mar)
    struct Case {
        const char* mode;
        double interest;
    };
    const Case cases[] = {
        {"D", 29},    // 87300 x 12 / 36500 = 28.70
        {"M", 30},    // 3000 x 12 / 1200
        {"DMM", 36},  // 17000 x 12 / 36500 + 3000 x 12 / 1200 = 5.59 + 30
        {"DMD", 30},  // 45800 x 12 / 36500 + 1500 x 12 / 1200 = 15.06 + 15
        {"MMD", 24},  // 28800 x 12 / 36500 + 1500 x 12 / 1200 = 9.47 + 15
        {"MDM", 29},  // 41500 x 12 / 36500 + 1500 x 12 / 1200 = 13.64 + 15
        {"XYZ", 0},
    };
    for (const Case& c : cases) {
        const QString mode = QString::fromLatin1(c.mode);
        const double interest = CalcProductInterest(db(), "000001", "SAVE", mode, 10, 12, day(2024, 1, 15),
                                                    day(2024, 3, 20));
        EXPECT_DOUBLE_EQ(interest, c.interest) << c.mode;
        EXPECT_DOUBLE_EQ(CalcInterest(db(), "000001", "SAVE", mode, 10, 12, day(2024, 1, 15), day(2024, 3, 20)),
                         interest)
            << c.mode;
    }
}

TEST_P(InterestTest, EveryAccountOfAKindAtOnceGivesWhatEachAccountGives)
{
    // Accounts that try the rules: rows brought forward, rows on the first
    // and last day and on the product day, several rows of one day, a
    // withdrawal that empties the account, an account whose rows all lie
    // before the period or all after it, an account number spelt in two
    // cases, rows of other kinds between them, a loan's debit balance.
    savingAccount();
    postRow(db(), "SAVE", "000005", day(2023, 3, 31), 2500.25, 0, "**");
    postRow(db(), "SAVE", "000005", day(2024, 1, 1), 100.10, 0, "D");
    postRow(db(), "SAVE", "000005", day(2024, 1, 10), 40, 0, "D");
    postRow(db(), "SAVE", "000005", day(2024, 1, 10), 0, 15.55, "W");
    postRow(db(), "SAVE", "000005", day(2024, 3, 10), 0, 2624.80, "W");
    postRow(db(), "SAVE", "000005", day(2024, 12, 31), 77, 0, "D");
    postRow(db(), "SAVE", "000005", day(2025, 1, 1), 33.33, 0, "D");
    postRow(db(), "SAVE", "000006", day(2022, 6, 30), 640, 0, "D");
    postRow(db(), "SAVE", "000007", day(2026, 1, 5), 900, 0, "D");
    postRow(db(), "SAVE", "A00008", day(2023, 11, 20), 300, 0, "D");
    postRow(db(), "SAVE", "a00008", day(2024, 2, 29), 120, 0, "D");
    postRow(db(), "SAVE", "A00008", day(2024, 4, 1), 0, 20, "W");
    postRow(db(), "SAVI", "000005", day(2024, 2, 1), 999, 0, "I");
    postRow(db(), "LOAN", "000020", day(2024, 1, 12), 0, 10000, "NL");
    postRow(db(), "LOAN", "000020", day(2024, 2, 12), 1234.5, 0, "R");
    postRow(db(), "LOAN", "000021", day(2023, 12, 1), 0, 1260, "NL");

    const QStringList modes = {"D", "M", "DMM", "DMD", "MMD", "MDM", "dmd"};
    const QList<std::pair<QDate, QDate>> periods = {
        {day(2024, 1, 1), day(2024, 3, 31)},   // from a 1st to a month's end
        {day(2024, 1, 15), day(2024, 3, 20)},  // part months at both ends
        {day(2024, 1, 10), day(2024, 1, 10)},  // one day, the product day
        {day(2024, 2, 5), day(2024, 2, 28)},   // inside one month
        {day(2024, 1, 20), day(2025, 1, 10)},  // over a year end
        {day(2023, 4, 1), day(2024, 3, 31)},   // a financial year
        {day(2024, 3, 20), day(2024, 3, 19)},  // reversed: nothing
    };
    const QStringList accounts = {"000001", "000002", "000005", "000006", "000007", "A00008", "000099"};
    for (const QString kind : {QStringLiteral("SAVE"), QStringLiteral("LOAN")}) {
        const QStringList kindAccounts = kind == "LOAN" ? QStringList{"000020", "000021", "000001"} : accounts;
        for (const auto& [from, to] : periods) {
            for (int productDay : {0, 10, 31}) {
                const QString where = QStringLiteral("%1 %2 to %3, product day %4")
                                          .arg(kind, from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                                          .arg(productDay);
                for (ProductKind kindOfProduct : {D, M}) {
                    const AccountFigures products = CalcKindProduct(db(), kind, from, to, productDay, kindOfProduct);
                    // Asked in no order (grouped by the folded number on
                    // PostgreSQL): the same figures, the same accounts.
                    const AccountFigures unordered =
                        CalcKindProduct(db(), kind, from, to, productDay, kindOfProduct, nullptr, ProductRows::Ledger,
                                        nullptr, nullptr, nullptr, KindOrder::AnyOrder);
                    EXPECT_EQ(unordered.size(), products.size()) << qPrintable(where);
                    for (const QString& acNo : kindAccounts) {
                        EXPECT_EQ(products.of(acNo), CalcProduct(db(), acNo, kind, from, to, productDay, kindOfProduct))
                            << qPrintable(where) << (kindOfProduct == D ? " D " : " M ") << qPrintable(acNo);
                        EXPECT_EQ(unordered.of(acNo), products.of(acNo)) << qPrintable(where) << " any order "
                                                                         << qPrintable(acNo);
                    }
                    // Held to some accounts (one spelt otherwise, one without
                    // rows): their figures, and no other account listed.
                    const QStringList some = {kindAccounts.first(), "a00008", "000099"};
                    const AccountFigures held = CalcKindProduct(db(), kind, from, to, productDay, kindOfProduct,
                                                                nullptr, ProductRows::Ledger, &some);
                    for (const auto& [acNo, figure] : held.accounts())
                        EXPECT_TRUE(some.contains(acNo, Qt::CaseInsensitive)) << qPrintable(where) << qPrintable(acNo);
                    for (const QString& acNo : some)
                        EXPECT_EQ(held.of(acNo), products.of(acNo)) << qPrintable(where) << " held " << qPrintable(acNo);
                }
                for (const QString& mode : modes) {
                    const AccountFigures interest = CalcKindInterest(db(), kind, mode, productDay, 7.25, from, to);
                    for (const QString& acNo : kindAccounts)
                        EXPECT_EQ(interest.of(acNo), CalcInterest(db(), acNo, kind, mode, productDay, 7.25, from, to))
                            << qPrintable(where) << " " << qPrintable(mode) << " " << qPrintable(acNo);
                }
            }
        }
    }

    // Each account once, in account order, however its number is spelt;
    // an account without rows up to the period's end is not listed.
    const AccountFigures figures = CalcKindProduct(db(), "SAVE", day(2024, 1, 1), day(2024, 3, 31), 10, D);
    QStringList listed;
    for (const auto& [acNo, figure] : figures.accounts())
        listed << acNo.toUpper();
    EXPECT_EQ(listed, QStringList({"000001", "000002", "000005", "000006", "A00008"}));
    EXPECT_DOUBLE_EQ(figures.of("000001"), 115600);
    EXPECT_DOUBLE_EQ(figures.of("a00008"), figures.of("A00008"));
    EXPECT_GT(figures.of("a00008"), 0);
    EXPECT_DOUBLE_EQ(figures.of("000007"), 0);

    // The first rows of some accounts (one spelt otherwise, one without
    // rows) are those of the whole kind's read.
    const QHash<QString, QDate> firstOfAll = KindFirstRowDates(db(), "SAVE");
    const QStringList some = {"a00008", "000005", "000099"};
    const QHash<QString, QDate> firstOfSome = KindFirstRowDates(db(), "SAVE", ProductRows::Ledger, &some);
    EXPECT_EQ(firstOfSome.size(), 2);
    EXPECT_EQ(firstOfSome.value("a00008"), day(2023, 11, 20));
    EXPECT_EQ(firstOfSome.value("a00008"), firstOfAll.value("a00008"));
    EXPECT_EQ(firstOfSome.value("000005"), day(2023, 3, 31));
    EXPECT_EQ(firstOfSome.value("000005"), firstOfAll.value("000005"));
}

TEST_P(InterestTest, ADailyDepositsProductsComeFromItsCollectionRows)
{
    // Daily deposit 000001: 1000 opening ("**") on 31 Dec 2023, 500 collected
    // on 5 Feb, 200 drawn on 15 Mar; the same figures as the saving account
    // above. Its ledger rows and another account's collection rows stay out.
    const auto collect = [&](const QString& num, const QDate& d, double cr, double dr, const QString& type) {
        db().exec("INSERT INTO PipgTran (M_Type, Num, TranDate, TranType, Cr_Amt, Dr_Amt) VALUES ('PIPG', ?, ?, ?, ?, ?)",
                  {num, dateParam(d), type, cr, dr});
    };
    collect("000001", day(2023, 12, 31), 1000, 0, "**");
    collect("000001", day(2024, 2, 5), 500, 0, "C");
    collect("000001", day(2024, 3, 15), 0, 200, "W");
    collect("000002", day(2024, 1, 2), 7000, 0, "C");
    postRow(db(), "PIPG", "000001", day(2024, 2, 20), 123456, 0, "C");

    const ProductRows P = ProductRows::DailyCollection;
    const QDate from = day(2024, 1, 1), to = day(2024, 3, 31);
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "PIPG", from, to, 10, D, P), 115600);
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "PIPG", from, to, 10, M, P), 1000 + 1500 + 1500);
    // The ledger's rows of the kind are another thing altogether.
    EXPECT_DOUBLE_EQ(CalcProduct(db(), "000001", "PIPG", from, to, 10, D), 123456.0 * 41);

    for (const QString mode : {QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("DMD")}) {
        AccountFigures balances;
        const AccountFigures products = CalcKindProduct(db(), "PIPG", from, to, 10, D, &balances, P);
        const AccountFigures interest = CalcKindInterest(db(), "PIPG", mode, 10, 9, from, to, P);
        for (const QString acNo : {QStringLiteral("000001"), QStringLiteral("000002")}) {
            EXPECT_EQ(products.of(acNo), CalcProduct(db(), acNo, "PIPG", from, to, 10, D, P)) << qPrintable(acNo);
            EXPECT_EQ(interest.of(acNo), CalcInterest(db(), acNo, "PIPG", mode, 10, 9, from, to, P))
                << qPrintable(mode) << " " << qPrintable(acNo);
        }
        EXPECT_DOUBLE_EQ(balances.of("000001"), 1300);
        EXPECT_DOUBLE_EQ(balances.of("000002"), 7000);
    }
}

TEST_P(InterestTest, InterestRoundsHalvesUpAndKeepsTheLoanSign)
{
    // A balance of 500 for 73 days at 10 % = 10.
    postRow(db(), "SAVE", "000003", day(2024, 1, 1), 500, 0, "D");
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000003", "SAVE", "D", 10, 10, day(2024, 1, 1), day(2024, 3, 13)), 10);
    // A monthly product of 1260 at 10 % is 10.5, which goes up.
    postRow(db(), "SAVE", "000004", day(2023, 12, 1), 1260, 0, "D");
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000004", "SAVE", "M", 1, 10, day(2024, 1, 1), day(2024, 1, 31)), 11);
    // A loan owes: -10000 over 30 days at 12 % = -98.63; -1260 for a month at
    // 10 % = -10.5, which goes up to -10.
    postRow(db(), "LOAN", "000020", day(2024, 3, 1), 0, 10000, "NL");
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000020", "LOAN", "D", 10, 12, day(2024, 4, 1), day(2024, 4, 30)), -99);
    postRow(db(), "LOAN", "000021", day(2024, 3, 1), 0, 1260, "NL");
    EXPECT_DOUBLE_EQ(CalcInterest(db(), "000021", "LOAN", "M", 1, 10, day(2024, 4, 1), day(2024, 4, 30)), -10);
}

// A day on an account's wrong side counts as nothing: a deposit in debit
// earns nothing for it, a loan in credit (overpaid) is charged nothing for
// it, and a balance that crosses 0 within the period counts day by day.
// 36,500 at 10 % is 10 a day; 1 April to 30 September is 183 days, of which
// 91 fall before 1 July. Each routine gives the figure, account by account
// and over the kind at once (among enough other accounts for one pass).
TEST_P(InterestTest, DaysOnTheWrongSideOfABalanceCountAsNothing)
{
    const QDate from = day(2024, 4, 1), to = day(2024, 9, 30), jul1 = day(2024, 7, 1);
    struct Case {
        const char* kind;
        const char* acNo;
        double opening;  // credit less debit, brought forward on 31 March
        double onJul1;   // credit less debit on 1 July
        double daily;    // at 10 %, "D"
        double monthly;  // at 12 %, "M", product day 10 (10 April to 10 September)
    };
    const QList<Case> cases{
        {"SAVE", "S00001", 36500, 0, 1830, 2190},          // in credit throughout
        {"SAVE", "S00002", -36500, 0, 0, 0},               // in debit throughout
        {"SAVE", "S00003", 36500, -73000, 910, 1095},      // in credit to 30 June, then in debit
        {"SAVE", "S00004", -36500, 73000, 920, 1095},      // in debit to 30 June, then in credit
        {"LOAN", "L00001", -36500, 0, -1830, -2190},       // owed throughout
        {"LOAN", "L00002", 36500, 0, 0, 0},                // overpaid throughout
        {"LOAN", "L00003", -36500, 73000, -910, -1095},    // owed to 30 June, then overpaid
        {"LOAN", "L00004", 36500, -73000, -920, -1095},    // overpaid to 30 June, then owed
    };
    for (const Case& c : cases) {
        postRow(db(), c.kind, c.acNo, day(2024, 3, 31), std::max(c.opening, 0.0), std::max(-c.opening, 0.0), "**");
        if (c.onJul1 != 0)
            postRow(db(), c.kind, c.acNo, jul1, std::max(c.onJul1, 0.0), std::max(-c.onJul1, 0.0), "D");
    }
    // Other accounts of each kind, in credit and owed, so that the kind's
    // pass reads the cases among many.
    for (int i = 0; i < 10; ++i) {
        postRow(db(), "SAVE", QStringLiteral("T%1").arg(i, 5, 10, QChar('0')), day(2024, 1, 1), 1000, 0, "D");
        postRow(db(), "LOAN", QStringLiteral("M%1").arg(i, 5, 10, QChar('0')), day(2024, 1, 1), 0, 1000, "NL");
    }
    for (const QString kind : {QStringLiteral("SAVE"), QStringLiteral("LOAN")}) {
        const AccountFigures daily = CalcKindInterest(db(), kind, "D", 10, 10, from, to);
        const AccountFigures monthly = CalcKindInterest(db(), kind, "M", 10, 12, from, to);
        const AccountFigures products = CalcKindProduct(db(), kind, from, to, 10, D);
        QHash<QString, double> rates;
        for (const Case& c : cases)
            if (kind == QLatin1String(c.kind))
                rates.insert(QString::fromLatin1(c.acNo), 10);
        const AccountFigures some = CalcKindInterest(db(), kind, "D", 10, rates, from, to);
        for (const Case& c : cases) {
            if (kind != QLatin1String(c.kind))
                continue;
            SCOPED_TRACE(c.acNo);
            EXPECT_EQ(CalcInterest(db(), c.acNo, kind, "D", 10, 10, from, to), c.daily);
            EXPECT_EQ(CalcInterest(db(), c.acNo, kind, "M", 10, 12, from, to), c.monthly);
            EXPECT_EQ(daily.of(c.acNo), c.daily);
            EXPECT_EQ(monthly.of(c.acNo), c.monthly);
            EXPECT_EQ(some.of(c.acNo), c.daily);
            EXPECT_EQ(products.of(c.acNo), CalcProduct(db(), c.acNo, kind, from, to, 10, D));
            EXPECT_EQ(products.of(c.acNo), c.daily * 3650);
        }
    }
}

// Balances that cross 0 within a month, cross it on the product day and
// stand exactly at 0, worked day by day: the kind's pass counts each day
// (and each product date) on the account's own side only, as the account's
// own routine does. April 2024 has 30 days; its product date is the 10th,
// which takes the balance of the rows before it.
TEST_P(InterestTest, BalancesCrossingZeroCountTheirDaysOnTheirOwnSide)
{
    const QDate from = day(2024, 4, 1), to = day(2024, 5, 31);
    struct Move {
        int month, dayOfMonth;
        double amount;  // credit less debit
    };
    struct Case {
        const char* kind;
        const char* acNo;
        double opening;  // brought forward on 31 March
        QList<Move> moves;
        double daily;    // rupees x days, 1 April to 31 May
        double monthly;  // the balances before 10 April and 10 May
    };
    const QList<Case> cases{
        // Four crossings in April: 1000 (1-4), -500 (5-7), 500 (8-11),
        // -500 (12-14), exactly 0 (15-19), then 100 (20 April to 31 May).
        {"SAVE", "S00010", 1000, {{4, 5, -1500}, {4, 8, 1000}, {4, 12, -1000}, {4, 15, 500}, {4, 20, 100}},
         4000 + 2000 + 100 * (11 + 31), 500 + 100},
        // In debit from the product day itself, back in credit on the next
        // product day: 1000 (1-9 April), -500 (10 April to 9 May), 1000
        // from 10 May; each product date takes the balance before it.
        {"SAVE", "S00011", 1000, {{4, 10, -1500}, {5, 10, 1500}}, 1000 * 9 + 1000 * 22, 1000},
        // A loan repaid to exactly 0 on 10 April, overpaid on the 20th, owed
        // again from the 25th: -1000 (1-9), 0 (10-19), 500 (20-24), -300
        // from 25 April.
        {"LOAN", "L00010", -1000, {{4, 10, 1000}, {4, 20, 500}, {4, 25, -800}}, -9000 - 300 * (6 + 31),
         -1000 - 300},
        // Opened in the period, at 0 before its first row.
        {"LOAN", "L00011", 0, {{4, 16, -2000}, {5, 16, 2500}}, -2000 * 30, -2000},
    };
    for (const Case& c : cases) {
        if (c.opening != 0)
            postRow(db(), c.kind, c.acNo, day(2024, 3, 31), std::max(c.opening, 0.0), std::max(-c.opening, 0.0), "**");
        for (const Move& m : c.moves) {
            // Two rows of a day, to be summed as one change.
            postRow(db(), c.kind, c.acNo, day(2024, m.month, m.dayOfMonth), std::max(m.amount, 0.0) + 1, 0, "D");
            postRow(db(), c.kind, c.acNo, day(2024, m.month, m.dayOfMonth), 0, std::max(-m.amount, 0.0) + 1, "W");
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acNo);
        for (const KindOrder order : {KindOrder::ByAccount, KindOrder::AnyOrder}) {
            AccountFigures balances;
            const AccountFigures daily = CalcKindProduct(db(), c.kind, from, to, 10, D, &balances, ProductRows::Ledger,
                                                         nullptr, nullptr, nullptr, order);
            const AccountFigures monthly = CalcKindProduct(db(), c.kind, from, to, 10, M, nullptr, ProductRows::Ledger,
                                                           nullptr, nullptr, nullptr, order);
            EXPECT_EQ(daily.of(c.acNo), c.daily);
            EXPECT_EQ(monthly.of(c.acNo), c.monthly);
            double closing = c.opening;
            for (const Move& m : c.moves)
                closing += m.amount;
            EXPECT_EQ(balances.of(c.acNo), closing);
        }
        EXPECT_EQ(CalcProduct(db(), c.acNo, c.kind, from, to, 10, D), c.daily);
        EXPECT_EQ(CalcProduct(db(), c.acNo, c.kind, from, to, 10, M), c.monthly);
    }
}

// Many accounts whose balances wander about 0, read by the kind's pass in
// every mode and over periods starting before, at and after their first
// rows: each figure is the account's own.
TEST_P(InterestTest, TheKindsPassGivesEachWanderingAccountItsOwnFigures)
{
    quint32 seed = 108;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
    QStringList accounts;
    for (const QString kind : {QStringLiteral("SAVE"), QStringLiteral("LOAN")}) {
        for (int a = 0; a < 24; ++a) {
            const QString acNo = QStringLiteral("%1%2").arg(kind.left(1)).arg(a, 4, 10, QChar('0'));
            QDate d = day(2023, 10, 1).addDays(next(200));
            for (int r = next(12); r >= 0; --r) {
                const double amount = (next(41) - 20) * 50.25;
                // Some numbers spelt in other letters on some rows.
                const QString spelt = next(5) == 0 ? acNo.toLower() : acNo;
                postRow(db(), kind, spelt, d, std::max(amount, 0.0), std::max(-amount, 0.0), "D");
                d = d.addDays(next(3) == 0 ? 0 : next(40));
            }
            if (kind == QLatin1String("SAVE"))
                accounts << acNo;
        }
    }
    const QList<std::pair<QDate, QDate>> periods = {
        {day(2024, 1, 1), day(2024, 3, 31)}, {day(2024, 1, 15), day(2024, 6, 20)}, {day(2023, 9, 1), day(2024, 12, 31)}};
    for (const QString kind : {QStringLiteral("SAVE"), QStringLiteral("LOAN")}) {
        for (const auto& [from, to] : periods) {
            for (const QString mode : {QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("DMD"), QStringLiteral("MDM")}) {
                SCOPED_TRACE(qPrintable(QStringLiteral("%1 %2 %3 to %4").arg(kind, mode, from.toString(Qt::ISODate),
                                                                              to.toString(Qt::ISODate))));
                const AccountFigures interest = CalcKindInterest(db(), kind, mode, 10, 9.5, from, to);
                for (int a = 0; a < 24; ++a) {
                    const QString acNo = QStringLiteral("%1%2").arg(kind.left(1)).arg(a, 4, 10, QChar('0'));
                    EXPECT_EQ(interest.of(acNo), CalcInterest(db(), acNo, kind, mode, 10, 9.5, from, to)) << qPrintable(acNo);
                }
            }
            QHash<QString, QDate> first;
            const AccountFigures some = CalcKindProduct(db(), kind, from, to, 10, D, nullptr, ProductRows::Ledger,
                                                        kind == QLatin1String("SAVE") ? &accounts : nullptr, &first);
            const QHash<QString, QDate> firstAlone = KindFirstRowDates(db(), kind);
            for (const auto& [acNo, product] : some.accounts()) {
                EXPECT_EQ(product, CalcProduct(db(), acNo, kind, from, to, 10, D)) << qPrintable(acNo);
                const QString key = engineFoldedName(acNo.trimmed());
                const QDate firstRow = firstAlone.value(key);
                EXPECT_EQ(first.value(key), firstRow <= to ? firstRow : QDate()) << qPrintable(acNo);
            }
        }
    }
}

TEST_P(InterestTest, SavingKindsCountMonthlyProductsUnlessTheirSectionSaysOtherwise)
{
    // Without a product day the month's balance is taken on the rules' own
    // day, the 10th: never on no day at all.
    InterestPolicy p = savingInterestPolicy(ts->session, "CSAV");
    EXPECT_EQ(p.mode, "M");
    EXPECT_EQ(p.productDay, 10);
    EXPECT_DOUBLE_EQ(p.rate, 0);
    policy("CSAV", "Int_Type", "");
    policy("CSAV", "ProductDay", "");
    policy("CSAV", "ROI", "6.5");
    p = savingInterestPolicy(ts->session, "CSAV");
    EXPECT_EQ(p.mode, "M");
    EXPECT_EQ(p.productDay, 10);
    EXPECT_DOUBLE_EQ(p.rate, 6.5);
    policy("CSAV", "ProductDay", "1");
    EXPECT_EQ(savingInterestPolicy(ts->session, "CSAV").productDay, 1);
    // A day that is no whole number stops the caller, naming the key and
    // where it is set.
    policy("SAVE", "Int_Type", "DMD");
    for (const char* day : {"ten", "10.5"}) {
        policy("SAVE", "ProductDay", day);
        try {
            savingInterestPolicy(ts->session, "SAVE");
            ADD_FAILURE() << day << " was taken as a product day";
        } catch (const KoviraError& e) {
            EXPECT_TRUE(e.description().contains("[SAVE] ProductDay")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("Tools > Database Utility > Set Data Source")) << e.description().toStdString();
        }
    }
}

TEST_P(InterestTest, FixedDepositBySchemeOnWorkedCases)
{
    struct Case {
        const char* scheme;
        const char* intType;   // nullptr: the key is missing ("D")
        double amount;
        QDate from;
        QDate to;
        double rate;
        double result;
    };
    const Case cases[] = {
        // 365 days of 10000 at 10 %, closed at 31 March.
        {"Simple", nullptr, 10000, day(2022, 4, 1), day(2023, 3, 31), 10, 11000},
        // 90 days to 31 March (246.58 -> 247), then 91 days (249.32 -> 249).
        {"Simple", "D", 10000, day(2023, 1, 1), day(2023, 6, 30), 10, 10496},
        // One day, or one month.
        {"Simple", "D", 10000, day(2023, 5, 4), day(2023, 5, 4), 10, 10003},
        {"Simple", "X", 10000, day(2023, 5, 4), day(2023, 5, 4), 10, 10083},
        // Type "M": a deposit on the product day (10) starts a month later.
        {"Simple", "M", 10000, day(2024, 5, 10), day(2024, 5, 10), 12, 10000},
        {"Simple", "M", 10000, day(2024, 1, 10), day(2024, 4, 9), 12, 10200},
        {"Simple", "M", 10000, day(2024, 1, 11), day(2024, 4, 9), 12, 10300},
        // Compounding: 30 after the third month, 30.90 after the sixth.
        {"Re-Invest - 3", nullptr, 1000, day(2024, 1, 1), day(2024, 6, 30), 12, 1061},
        {"Re-Invest - 12", nullptr, 1000, day(2024, 1, 1), day(2024, 6, 30), 12, 1060},
        {"Some Other Scheme", nullptr, 1000, day(2024, 1, 1), day(2024, 6, 30), 12, 1060},
        // A last broken month of two days does not count; of three it does.
        {"Re-Invest - 1", nullptr, 1000, day(2024, 1, 1), day(2024, 2, 2), 12, 1010},
        {"Re-Invest - 1", nullptr, 1000, day(2024, 1, 1), day(2024, 2, 3), 12, 1020},
    };
    for (const Case& c : cases) {
        if (c.intType)
            policy("FIXD", "Int_Type", c.intType);
        else
            ts->session.PolicyIni.DeleteKey("FIXD", "Int_Type");
        QString payout = "untouched";
        EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, c.scheme, c.amount, c.from, c.to, c.rate, &payout),
                         c.result)
            << c.scheme << " " << qPrintable(c.from.toString(Qt::ISODate));
        EXPECT_EQ(payout, "untouched");
    }
    EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, "Simple", 10000, day(2022, 4, 1), day(2023, 3, 31), 10), 11000);
}

TEST_P(InterestTest, PensionSchemesPayOutWholeRupeesAndKeepTheAmount)
{
    QString payout;
    EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, "Quaterly Pension Scheme", 100000, day(2024, 1, 1),
                                        day(2024, 12, 31), 9, &payout),
                     100000);
    EXPECT_EQ(payout, "2250");
    EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, "Monthly Pension Scheme", 50000, QDate(), QDate(), 8.5, &payout),
                     50000);
    EXPECT_EQ(payout, "354");  // 354.17
    EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, "Yearly Pension Scheme", 50000, QDate(), QDate(), 8.5), 50000);

    // A product day that is not a number stops every scheme.
    policy("FIXD", "ProductDay", "tenth");
    EXPECT_THROW(FdInterestByScheme(ts->session, "Monthly Pension Scheme", 50000, QDate(), QDate(), 8.5, &payout),
                 KoviraError);
    EXPECT_THROW(FdInterestByScheme(ts->session, "Simple", 1000, day(2024, 1, 1), day(2024, 2, 1), 8.5),
                 KoviraError);

    // One left empty (as a society's settings may hold it) is the tenth,
    // as a missing one is: monthly products from 10 January start a month
    // later, one month of 1,000 at 12 % to 9 March.
    policy("FIXD", "Int_Type", "M");
    for (const char* empty : {"", " "}) {
        policy("FIXD", "ProductDay", empty);
        EXPECT_DOUBLE_EQ(FdInterestByScheme(ts->session, "Simple", 1000, day(2024, 1, 10), day(2024, 3, 9), 12), 1010);
    }
}

TEST_P(InterestTest, LoanInterestToADate)
{
    // Daily products from the day after the last interest date to the day
    // before the as-on date: -50000 for 30 days at 12 % = -493.15.
    loan("000031", day(2024, 3, 1), day(2024, 3, 31), 12.0);
    postRow(db(), "LOAN", "000031", day(2024, 3, 1), 0, 50000, "NL");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000031", day(2024, 5, 1)), 493);
    // As on the day after the last interest date: nothing yet.
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000031", day(2024, 4, 1)), 0);

    // No rate of its own, empty or 0: the product's ROI (11 %: 452.05), as
    // the runs charge the same days.
    loan("000032", day(2024, 3, 1), day(2024, 3, 31), QVariant());
    postRow(db(), "LOAN", "000032", day(2024, 3, 1), 0, 50000, "NL");
    policy("LOAN3", "ROI", "11");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000032", day(2024, 5, 1)), 452);
    loan("000033", day(2024, 3, 1), day(2024, 3, 31), 0.0);
    postRow(db(), "LOAN", "000033", day(2024, 3, 1), 0, 50000, "NL");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000033", day(2024, 5, 1)), 452);

    // Monthly products: the sanction month is charged apart, one month's
    // interest (500) times Dayup15 or Dayup30; July and August follow on
    // their 10th (2 x 500).
    policy("LOAN3", "Int_Type", "M");
    loan("000034", day(2024, 6, 10), day(2024, 6, 1), 12.0);
    postRow(db(), "LOAN", "000034", day(2024, 6, 10), 0, 50000, "NL");
    loan("000035", day(2024, 6, 20), day(2024, 6, 1), 12.0);
    postRow(db(), "LOAN", "000035", day(2024, 6, 20), 0, 50000, "NL");
    // With no factor set, the month would be charged nothing without a word:
    // refused by name.
    EXPECT_THROW(LoanInterestToDate(ts->session, "000034", day(2024, 9, 1)), KoviraError);
    policy("LOAN3", "Dayup15", "1");
    policy("LOAN3", "Dayup30", "0.5");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000034", day(2024, 9, 1)), 1500);
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000035", day(2024, 9, 1)), 1250);
    // Sanctioned on its last interest date: no month apart.
    loan("000036", day(2024, 6, 10), day(2024, 6, 10), 12.0);
    postRow(db(), "LOAN", "000036", day(2024, 6, 10), 0, 50000, "NL");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000036", day(2024, 9, 1)), 1000);
    // The month apart only under "M": under "D" the period starts the day
    // after the last interest date (2 June to 31 August; -50000 from 10 June,
    // 83 days at 12 % = 1364.38).
    policy("LOAN3", "Int_Type", "D");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000034", day(2024, 9, 1)), 1364);

    // A loan that is not there is refused; a loan never charged runs from
    // its first payout (10 June, the same 83 days as above).
    EXPECT_THROW(LoanInterestToDate(ts->session, "000099", day(2024, 9, 1)), KoviraError);
    loan("000037", day(2024, 6, 10), QDate(), 12.0);
    postRow(db(), "LOAN", "000037", day(2024, 6, 10), 0, 50000, "NL");
    EXPECT_DOUBLE_EQ(LoanInterestToDate(ts->session, "000037", day(2024, 9, 1)), 1364);
}

KOVIRA_INSTANTIATE_ENGINES(InterestTest);

} // namespace
