// The instalment dues of the open loans into the desk's due table: the due
// rule's figures, which loans and whose names the rows carry, a failed run,
// and the table being one desk's own.

#include "LoansFixture.h"

#include "loans/InstalmentDues.h"
#include "loans/QtUCProgressBar.h"
#include "loans/frmInstallmentDueForm.h"
#include "support/SocietyRows.h"

#include <QLabel>

using namespace kovira;
using namespace kovira::test;

namespace {

class InstalmentDues : public LoansTest {
protected:
    void SetUp() override
    {
        LoansTest::SetUp();
        addProduct(1, "Member Loan");
        member("000010", "Kanu Patel", "Station Road", "2345", "9876");
    }
    void member(const QString& mno, const QString& name, const QString& address = {}, const QString& phone1 = {},
                const QString& phone2 = {})
    {
        db().exec("INSERT INTO MMMember (Mno, Name, RAddress, RPhone1, RPhone2) VALUES (?, ?, ?, ?, ?)",
                  {mno, name, address, phone1.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(phone1),
                   phone2});
    }
    // A loan of InstAmt 1000 from April 2010 for 24 months, paid out 9,000
    // less what the case says, with 2,600 credited and 100 returned.
    void workedExample(const QString& lno, double balance = 9000, double limitMonth = 24)
    {
        addLoan(db(), {.lno = lno, .mno = "000010", .secDate = QDate(2010, 3, 20), .loanAmt = 12000,
                       .instAmt = 1000, .instFrom = QDate(2010, 4, 1), .limitMonth = limitMonth,
                       .opInsPaid = 0, .loanType = "Member Loan"});
        postRow(db(), "LOAN", lno, QDate(2010, 3, 20), 0, balance + 2500, "NL");
        postRow(db(), "LOAN", lno, QDate(2010, 5, 10), 1600, 0, "D");
        postRow(db(), "LOAN", lno, QDate(2010, 6, 10), 1000, 0, "D");
        postRow(db(), "LOAN", lno, QDate(2010, 6, 12), 0, 100, "CR");
    }
    QVariant due(const QString& lno, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM TmpDueIns WHERE LNO = ?").arg(column), {lno});
    }
    bool run(const QDate& date, bool option1 = true, bool option2 = false)
    {
        return CalcInstDue(session(), {.InterestDate = date, .Option1 = option1, .Option2 = option2});
    }
};

TEST_P(InstalmentDues, TheDueRuleOnTheWorkedExample)
{
    struct Case {
        const char* what;
        double balance;
        double limitMonth;
        QDate asOn;
        double receivable, dueAmt, dueIns;
    };
    const Case cases[] = {
        {"on the 15th July's instalment is due", 9000, 24, QDate(2010, 7, 15), 4000, 1500, 2},
        {"on the 5th it is not yet", 9000, 24, QDate(2010, 7, 5), 3000, 500, 1},
        {"no more than the balance", 300, 24, QDate(2010, 7, 15), 4000, 300, 1},
        {"after the term the balance: 2.5 gives 2", 2500, 2, QDate(2010, 7, 15), 4000, 2500, 2},
        {"3.5 gives 4", 3500, 2, QDate(2010, 7, 15), 4000, 3500, 4},
        {"on the term's last day the rule waits", 9000, 3, QDate(2010, 7, 1), 3000, 500, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString lno = QStringLiteral("%1").arg(++n, 6, 10, QChar('0'));
        workedExample(lno, c.balance, c.limitMonth);
        ASSERT_TRUE(run(c.asOn)) << c.what;
        EXPECT_DOUBLE_EQ(due(lno, "TOTRECBLE").toDouble(), c.receivable) << c.what;
        EXPECT_DOUBLE_EQ(due(lno, "TOTREC").toDouble(), 2500) << c.what;
        EXPECT_DOUBLE_EQ(due(lno, "DUEAMT").toDouble(), c.dueAmt) << c.what;
        EXPECT_DOUBLE_EQ(due(lno, "DUEINS").toDouble(), c.dueIns) << c.what;
        EXPECT_DOUBLE_EQ(due(lno, "LASTDUE").toDouble(), c.balance) << c.what;
        EXPECT_EQ(due(lno, "TMONTH").toString(), c.asOn.toString("MM-yyyy")) << c.what;
        EXPECT_EQ(due(lno, "FMONTH").toString(), "03-2010") << c.what;
        db().exec("DELETE FROM LoanMast");
    }
    EXPECT_TRUE(ts->dialogs.errors.isEmpty());
}

TEST_P(InstalmentDues, OfficeInstalmentAndNoInstalment)
{
    workedExample("000001");
    db().exec("UPDATE LoanMast SET OInstAmt = 500");
    ASSERT_TRUE(run(QDate(2010, 7, 15), false, true));
    EXPECT_DOUBLE_EQ(due("000001", "INS_AMT").toDouble(), 500);
    EXPECT_DOUBLE_EQ(due("000001", "TOTRECBLE").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(due("000001", "DUEINS").toDouble(), -1);   // -1 rounded up
    db().exec("UPDATE LoanMast SET OInstAmt = NULL");
    ASSERT_TRUE(run(QDate(2010, 7, 15), false, true));
    EXPECT_TRUE(due("000001", "INS_AMT").isNull());
    EXPECT_TRUE(due("000001", "DUEAMT").isNull());
    EXPECT_TRUE(due("000001", "DUEINS").isNull());
}

TEST_P(InstalmentDues, WhichLoansAndWhoseNames)
{
    member("000020", "Guarantor One", QString(150, QChar('A')), "1234", "5678");
    member("000030", "Guarantor Two");
    db().exec("INSERT INTO GujaratiName (AcNo, M_Type, Name, RAddress) VALUES ('000010', 'MEMB', ?, 'Gam'), "
              "('000010', 'SAVE', 'Other kind', 'x'), ('000020', 'MEMB', 'Jamin Gujarati', 'Gam 2')",
              {QStringLiteral("K\u00AAnu")});
    const QDate d(2025, 6, 15);
    const auto loan = [&](const char* lno, const char* mno, QDate sanctioned, double inst, QDate closed = {},
                          const char* frm = "") {
        addLoan(db(), {.lno = lno, .mno = mno, .secDate = sanctioned, .instAmt = inst, .instFrom = QDate(2025, 1, 1),
                       .closed = closed, .frmType = *frm ? "FIXD" : "", .frmAcNo = frm, .loanType = "Member Loan",
                       .jamin1 = "000020", .jamin2 = "000030"});
    };
    loan("000001", "000010", QDate(2025, 1, 1), 500);          // Op_InsPaid empty: counts 0
    loan("000002", "000010", QDate(2025, 6, 16), 500);         // sanctioned after the day
    loan("000003", "000010", QDate(2025, 1, 1), 500, d);       // closed on the day
    loan("000004", "000010", QDate(2025, 1, 1), 500, d.addDays(1));  // closed after it: taken
    loan("000005", "000010", QDate(2025, 1, 1), 500, {}, "000001");  // secured on a deposit
    loan("000006", "000404", QDate(2025, 1, 1), 500);          // no such member
    loan("000007", "000010", QDate(2025, 1, 1), 0);            // no instalment
    loan("000008", "000020", QDate(2025, 2, 1), 500);          // the guarantor's own
    loan("000009", "000020", QDate(2025, 2, 1), 500, QDate(2025, 3, 1));
    postRow(db(), "LOAN", "000001", QDate(2025, 1, 1), 0, 5000, "NL");
    postRow(db(), "LOAN", "000001", QDate(2025, 2, 1), 700, 0, "D");

    ASSERT_TRUE(run(d));
    QStringList taken;
    for (const QSqlRecord& r : db().records("SELECT LNO FROM TmpDueIns ORDER BY LNO"))
        taken << r.value(0).toString();
    EXPECT_EQ(taken, QStringList({"000001", "000004", "000008"}));
    EXPECT_DOUBLE_EQ(due("000001", "TOTREC").toDouble(), 700);
    EXPECT_DOUBLE_EQ(due("000001", "DUEAMT").toDouble(), 2300);
    EXPECT_EQ(due("000001", "ADDRESS").toString(), "Station Road,2345,9876");
    EXPECT_EQ(due("000001", "ExtDetail").toString(), "  2345");
    EXPECT_EQ(due("000001", "GMNAME").toString(), QStringLiteral("K\u00AAnu"));
    EXPECT_EQ(due("000001", "GMNAME1").toString(), "Jamin Gujarati");
    EXPECT_EQ(due("000001", "GMNAME2").toString(), "");
    EXPECT_EQ(due("000001", "J1LNO").toString(), "000008");
    EXPECT_EQ(due("000001", "J2LNO").toString(), "");
    EXPECT_EQ(due("000001", "ADDRESS1").toString(), QString(150, QChar('A')));
    EXPECT_EQ(due("000008", "ADDRESS").toString(), QString(150, QChar('A')) + ",1234,5678");  // kept whole
}

TEST_P(InstalmentDues, AFailedRunSaysWhyAndKeepsTheTable)
{
    workedExample("000001");
    ASSERT_TRUE(run(QDate(2010, 7, 15)));
    EXPECT_EQ(db().exec("UPDATE TmpDueIns SET NotDt = '15/07/2010'"), 1);
    const bool done = CalcInstDue(session(), {.InterestDate = QDate(2010, 8, 15)},
                                  [](const QString&, int value, int) {
                                      if (value > 0)
                                          throw DbError(QStringLiteral("disk full"), QString());
                                  });
    EXPECT_FALSE(done);
    ASSERT_EQ(ts->dialogs.errors.size(), 1);
    EXPECT_EQ(ts->dialogs.errors.first().procedure, "CalcInstDue");
    EXPECT_EQ(due("000001", "TMONTH").toString(), "07-2010");
    EXPECT_EQ(due("000001", "NotDt").toString(), "15/07/2010");
}

TEST_P(InstalmentDues, EachDeskKeepsItsOwnRowsAndMarks)
{
    workedExample("000001");
    ASSERT_TRUE(run(QDate(2010, 7, 15)));
    db().exec("UPDATE TmpDueIns SET NotDt = '15/07/2010'");

    // Another desk runs as on another day and marks nothing.
    std::unique_ptr<Database> other = ts->openAnother();
    ensureInstalmentDueTable(*other);
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM TmpDueIns").toInt(), 0);
    const InstDueRequest later{.InterestDate = QDate(2010, 9, 15)};
    const QList<InstalmentDueRow> rows = readInstalmentDues(*other, later, {});
    ASSERT_EQ(rows.size(), 1);
    other->exec("INSERT INTO TmpDueIns (LNO, TMONTH) VALUES (?, ?)", {rows.first().LNO, rows.first().TMONTH});

    EXPECT_EQ(due("000001", "TMONTH").toString(), "07-2010");
    EXPECT_EQ(due("000001", "NotDt").toString(), "15/07/2010");
    EXPECT_EQ(other->scalar("SELECT TMONTH FROM TmpDueIns").toString(), "09-2010");
}

TEST_P(InstalmentDues, TheWindowShowsTheRunAndCloses)
{
    workedExample("000001");
    workedExample("000002");
    frmInstallmentDueForm window(session());
    ASSERT_TRUE(window.CalcInstDue({.InterestDate = QDate(2010, 7, 15)}));
    EXPECT_FALSE(window.isVisible());
    auto* bar = window.findChild<UCProgressBar*>("ProgressBar1");
    EXPECT_EQ(bar->Max(), 2);
    EXPECT_EQ(bar->Value(), 2);
    EXPECT_EQ(window.findChild<QLabel*>("lblName")->text(), "000010 - Kanu Patel");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM TmpDueIns").toInt(), 2);

    // RunInstDue goes through the window the program registers.
    int shown = 0;
    setInstalmentDueWindow([&shown](Session& s, const InstDueRequest& r) {
        ++shown;
        return runInstalmentDueWindow(s, r);
    });
    EXPECT_TRUE(RunInstDue(session(), {.InterestDate = QDate(2010, 7, 15)}));
    setInstalmentDueWindow({});
    EXPECT_EQ(shown, 1);
}

TEST(UCProgressBarTest, EmptyFullAndNoRange)
{
    UCProgressBar bar;
    bar.setMax(10);
    bar.setValue(-3);
    EXPECT_DOUBLE_EQ(bar.Percent(), 0);
    bar.setValue(12);
    EXPECT_DOUBLE_EQ(bar.Percent(), 100);
    EXPECT_EQ(bar.QProgressBar::value(), bar.maximum());
    bar.setMax(0);   // Max equal to Min: an empty bar, not a busy one
    EXPECT_DOUBLE_EQ(bar.Percent(), 0);
    EXPECT_EQ(bar.QProgressBar::value(), 0);
    EXPECT_GT(bar.maximum(), bar.minimum());
    bar.setMax(2.5);  // halves to the even neighbour
    EXPECT_EQ(bar.Max(), 2);
}

KOVIRA_INSTANTIATE_ENGINES(InstalmentDues);

} // namespace
