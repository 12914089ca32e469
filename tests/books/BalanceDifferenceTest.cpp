// Personal balances against their head, day by day.

#include "books/BooksFixture.h"

#include "books/BalanceDifference.h"
#include "books/frmBalanceDifferance.h"
#include "forms/QtFormBuilder.h"
#include "ledger/TranMast.h"

#include <QTableWidget>

namespace kovira::test {

class BalanceDifferenceTest : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        db().exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('SAVING DEPOSITS', 'LIABILITY'), "
                  "('DAILY DEPOSITS', 'LIABILITY')");
        session().PolicyIni.WriteValue("SAVE", "SavePosting", "SAVING DEPOSITS");
        session().PolicyIni.WriteValue("PIPG", "DailyPosting", "DAILY DEPOSITS");
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000001', '000001', 'A', ?), "
                  "('000002', '000002', 'B', ?)",
                  {QDate(2024, 4, 1), QDate(2024, 4, 3)});
    }
    void save(const QString& acNo, const QDate& d, double amount, const QString& head = "SAVING DEPOSITS")
    {
        TranRow r;
        r.M_Type = "SAVE";
        r.RptMod = "SAVE";
        r.AcNo = acNo;
        r.TranDate = d;
        r.Cr_Amt = amount;
        r.Cr_Ac = head;
        r.Dr_Ac = "CASH A/C";
        insertTranRow(db(), r);
    }
    static QList<double> column(const QList<DifferenceDay>& days, double DifferenceDay::*figure)
    {
        QList<double> v;
        for (const DifferenceDay& d : days)
            v << d.*figure;
        return v;
    }
};

TEST_P(BalanceDifferenceTest, AConsistentLedgerShowsNoDifferenceAndAMispostedEntryShowsFromItsDay)
{
    save("000001", QDate(2024, 3, 31), 500); // before the range
    save("000001", QDate(2024, 4, 2), 300);
    save("000002", QDate(2024, 4, 3), 1000);
    const QStringList heads = SchemeHeads(session(), "Saving Deposit", {});
    ASSERT_EQ(heads, QStringList{"SAVING DEPOSITS"});
    const auto days = PersonalGeneralDifference(session(), "Saving Deposit", {}, heads, QDate(2024, 4, 1),
                                                QDate(2024, 4, 5));
    EXPECT_EQ(column(days, &DifferenceDay::individual), (QList<double>{500, 800, 1800, 1800, 1800}));
    EXPECT_EQ(column(days, &DifferenceDay::difference), (QList<double>{0, 0, 0, 0, 0}));

    save("000002", QDate(2024, 4, 4), 250, "OFFICE RENT"); // booked to another head
    const auto wrong = PersonalGeneralDifference(session(), "Saving Deposit", {}, heads, QDate(2024, 4, 1),
                                                 QDate(2024, 4, 5));
    EXPECT_EQ(column(wrong, &DifferenceDay::difference), (QList<double>{0, 0, 0, 250, 250}));
}

// Rows of accounts that do not count yet, or never do, move the head but
// not the personal side: an account opened in the range counts from its
// opening day with the rows before it; one with no opening day, one with a
// former system's marker for a day, and a number of no saving account never
// count.
TEST_P(BalanceDifferenceTest, RowsOfAccountsNotCountingOnTheirDayAreLeftOut)
{
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('000003', '000003', 'C', ?), "
              "('000004', '000004', 'D', NULL), ('000005', '000005', 'E', '1900-01-01')",
              {QDate(2024, 4, 3)});
    save("000001", QDate(2024, 4, 1), 500);
    save("000003", QDate(2024, 3, 30), 20); // before the range and its opening
    save("000003", QDate(2024, 4, 2), 100); // in the range, before its opening
    save("000003", QDate(2024, 4, 4), 1);
    save("000004", QDate(2024, 4, 2), 40);
    save("000005", QDate(2024, 4, 2), 7);
    save("000099", QDate(2024, 4, 4), 9);
    const auto days = PersonalGeneralDifference(session(), "Saving Deposit", {}, {"SAVING DEPOSITS"},
                                                QDate(2024, 4, 1), QDate(2024, 4, 5));
    EXPECT_EQ(column(days, &DifferenceDay::individual), (QList<double>{500, 500, 620, 621, 621}));
    EXPECT_EQ(column(days, &DifferenceDay::general), (QList<double>{520, 667, 667, 677, 677}));
}

// The personal side on every day is what the rows up to that day of the
// accounts counting on it add up to, whatever the first day (the 1st, the
// middle of a month, a month's last day) and whether most of the kind's
// accounts count or most do not: checked against that sum, day by day.
TEST_P(BalanceDifferenceTest, EachDayIsTheSumOfTheRowsOfTheAccountsCountingOnIt)
{
    db().exec("DELETE FROM SaveMast");
    struct Opening {
        const char* sno;
        QDate opened;  // invalid: none stored
    };
    const QList<Opening> masters{{"C00001", QDate(2023, 1, 1)}, {"C00002", QDate(2023, 1, 1)},
                                 {"C00003", QDate(2023, 6, 1)}, {"C00004", QDate(2024, 5, 1)},
                                 {"C00005", QDate(2023, 1, 1)}, {"C00006", QDate(2023, 1, 1)},
                                 {"L00001", QDate(2024, 9, 20)}, {"N00001", QDate()}};
    for (const Opening& m : masters)
        db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES (?, '000001', 'A', ?)",
                  {m.sno, m.opened.isValid() ? QVariant(m.opened) : QVariant()});
    db().exec("INSERT INTO SaveMast (Sno, MemNo, Name, Op_Dt) VALUES ('M00001', '000001', 'A', '1900-01-01')");
    struct Row {
        const char* acNo;
        QDate day;
        double amount;
    };
    QList<Row> rows;
    for (const char* c : {"C00001", "C00002", "C00003", "C00004", "C00005", "C00006"})
        rows << Row{c, QDate(2024, 5, 10), 100} << Row{c, QDate(2024, 9, 5), 10} << Row{c, QDate(2024, 9, 18), 1};
    rows << Row{"C00001", QDate(2023, 2, 1), 1000} << Row{"C00003", QDate(2024, 3, 31), 2000}
         << Row{"L00001", QDate(2024, 9, 5), 40} << Row{"L00001", QDate(2024, 9, 22), 4}
         << Row{"N00001", QDate(2024, 5, 10), 50} << Row{"M00001", QDate(2023, 2, 1), 60}
         << Row{"000099", QDate(2023, 3, 1), 70} << Row{"000099", QDate(2024, 9, 10), 7}
         << Row{"000099", QDate(2024, 9, 21), 8};
    for (const Row& r : rows)
        save(QString::fromLatin1(r.acNo), r.day, r.amount);
    const auto opened = [&](const QString& acNo) {
        const QVariant v = db().scalar("SELECT Op_Dt FROM SaveMast WHERE Sno = ?", {acNo});
        const QDate d = v.isNull() ? QDate() : v.toDate();
        return d.isValid() && d.year() > 1900 ? d : QDate();
    };
    const auto expected = [&](const QDate& day, double DifferenceDay::*figure) {
        double sum = 0;
        for (const Row& r : rows) {
            const QDate o = opened(QString::fromLatin1(r.acNo));
            if (r.day <= day && (figure == &DifferenceDay::general || (o.isValid() && o <= day)))
                sum += r.amount;
        }
        return sum;
    };
    // Six of the nine accounts count, then, their masters gone, two.
    for (const bool mostCount : {true, false}) {
        if (!mostCount)
            db().exec("DELETE FROM SaveMast WHERE Sno IN ('C00003', 'C00004', 'C00005', 'C00006')");
        for (const QDate& from : {QDate(2024, 9, 16), QDate(2024, 9, 1), QDate(2024, 8, 31), QDate(2024, 4, 15)}) {
            const QDate to(2024, 9, 25);
            const auto days = PersonalGeneralDifference(session(), "Saving Deposit", {}, {"SAVING DEPOSITS"}, from, to);
            ASSERT_EQ(days.size(), from.daysTo(to) + 1);
            for (const DifferenceDay& d : days) {
                SCOPED_TRACE(QStringLiteral("%1 counting, from %2, day %3")
                                 .arg(mostCount ? "most" : "few", from.toString(Qt::ISODate), d.day.toString(Qt::ISODate))
                                 .toStdString());
                EXPECT_DOUBLE_EQ(d.individual, expected(d.day, &DifferenceDay::individual));
                EXPECT_DOUBLE_EQ(d.general, expected(d.day, &DifferenceDay::general));
            }
        }
    }
}

TEST_P(BalanceDifferenceTest, ADailyDepositCountsUntilItsClosingDay)
{
    db().exec("INSERT INTO PipdaMas (Num, Ano, MemNo, Name, Op_Dt, cl_Dt) VALUES ('000040', '0001', '000001', 'A', ?, ?)",
              {QDate(2024, 4, 1), QDate(2024, 4, 3)});
    db().exec("INSERT INTO PipgTran (Num, Ano, TranDate, Cr_Amt, Dr_Amt, M_Type, RptMod) "
              "VALUES ('000040', '0001', ?, 700, 0, 'PIPG', 'PIPG')",
              {QDate(2024, 4, 1)});
    const auto days = PersonalGeneralDifference(session(), "Daily Deposit", {}, {}, QDate(2024, 4, 1),
                                                QDate(2024, 4, 4));
    EXPECT_EQ(column(days, &DifferenceDay::individual), (QList<double>{700, 700, 0, 0}));
}

TEST_P(BalanceDifferenceTest, TheScreenFillsTheHeadAndRefusesARangeTheWrongWayRound)
{
    save("000001", QDate(2024, 4, 2), 300);
    auto s = open<frmBalanceDifferance>();
    choose(*s, "Combo1", "Saving Deposit");
    s->Combo1_Click();
    EXPECT_EQ(shownText(*s, "txtName"), "SAVING DEPOSITS");
    EXPECT_FALSE(s->findChild<QWidget*>("cboLoanType")->isVisible());
    s->form().setText("dtpFrom", "01/04/2024");
    s->form().setText("dtpTo", "02/04/2024");
    s->cmdShow_Click();
    ASSERT_EQ(s->grid()->rowCount(), 2);
    EXPECT_EQ(s->grid()->item(1, 1)->text(), "300");
    EXPECT_EQ(s->grid()->item(1, 3)->text(), "0");

    s->form().setText("dtpFrom", "03/04/2024");
    s->cmdShow_Click();
    EXPECT_TRUE(ts->dialogs.messages.last().text.contains("after the last date"));
    EXPECT_EQ(s->grid()->rowCount(), 2);
}

KOVIRA_INSTANTIATE_ENGINES(BalanceDifferenceTest);

} // namespace kovira::test
