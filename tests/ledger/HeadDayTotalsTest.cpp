#include "support/TestSession.h"
#include "platform/db/EngineNames.h"
#include "support/LedgerChecks.h"
#include "ledger/CashAndSavingFixture.h"

#include "ledger/AccountBalance.h"
#include "ledger/AccountNo.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerRows.h"
#include "ledger/TranRowBulkWriter.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "shell/DatabaseSchema.h"

#include <QMap>
#include <QSet>

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

using namespace kovira;
using namespace kovira::test;

namespace {

class HeadDayTotalsTest : public CashAndSavingTest {
protected:
    // The balance summed from the ledger rows themselves, as the books define it.
    double fromRows(const QString& head, const QDate& asOf)
    {
        QString dated = asOf.isValid() ? QStringLiteral(" AND TranDate <= ?") : QString();
        QVariantList p{head, head};
        QString sql = QStringLiteral("SELECT COALESCE((SELECT Op_Cr - Op_Dr FROM Acc_Mast WHERE Name = ?), 0) + "
                                     "COALESCE((SELECT SUM(CASE WHEN Cr_Ac = ? THEN Cr_Amt - Dr_Amt ELSE 0 END) - "
                                     "SUM(CASE WHEN Dr_Ac = ? THEN Cr_Amt - Dr_Amt ELSE 0 END) FROM TranMast "
                                     "WHERE (TranType IS NULL OR TranType <> '**')") + dated + QStringLiteral("), 0)");
        p << head;
        if (asOf.isValid())
            p << asOf;
        return roundPaiseOf(db().scalar(sql, p).toDouble());
    }
    static double roundPaiseOf(double v) { return std::round(v * 100) / 100; }

    void expectInStep(const char* after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(headDayTotalDifferences(db()), QStringList());
        EXPECT_EQ(headLineTotalDifferences(db()), QStringList());
        EXPECT_EQ(headYearTotalDifferences(db()), QStringList());
        for (const char* head : {"Cash", "Saving"})
            for (const QDate& d : {QDate(2024, 4, 1), QDate(2024, 4, 2), QDate()})
                EXPECT_DOUBLE_EQ(headBalance(db(), head, d), fromRows(head, d))
                    << head << " " << d.toString(Qt::ISODate).toStdString();
    }
};

TEST_P(HeadDayTotalsTest, TheTotalsFollowEveryRowWrittenAndNoneRolledBack)
{
    insertTranRow(db(), row(QDate(2024, 4, 1), 100, 0));
    expectInStep("a row written outside a transaction");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 1)), 600);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Cash", QDate(2024, 4, 1)), -600);

    {
        Transaction t(db());
        insertTranRow(db(), row(QDate(2024, 4, 1), 40, 0));
        // Read inside the transaction that wrote it, the row counts.
        EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 1)), 640);
        insertTranRow(db(), row(QDate(2024, 4, 2), 0, 15));
    }
    expectInStep("a transaction rolled back");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 2)), 600);

    {
        // A level inside the transaction rolls back; the transaction goes on.
        Transaction t(db());
        insertTranRow(db(), row(QDate(2024, 4, 1), 1, 0));
        {
            Transaction inner(db());
            insertTranRow(db(), row(QDate(2024, 4, 2), 40, 0));
        }
        t.commit();
    }
    expectInStep("a level rolled back inside a transaction that commits");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 2)), 601);

    {
        Transaction t(db());
        insertTranRow(db(), row(QDate(2024, 4, 2), 0, 15, "SAVING", "cash"));  // the heads in another case
        insertTranRow(db(), row(QDate(), 7, 0));                                // no date
        TranRow opening = row(QDate(2024, 4, 1), 999, 0);
        opening.TranType = QStringLiteral("**");
        insertTranRow(db(), opening);
        t.commit();
    }
    expectInStep("rows in another case, undated and an opening");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 2)), 586);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate()), 593);  // the undated row counts without a date limit

    {
        Transaction t(db());
        noteLedgerRows(db(), QStringLiteral("TranDate = ?"), {QDate(2024, 4, 1)});
        db().exec("UPDATE TranMast SET TranDate = ?, Cr_Amt = 120 WHERE TranDate = ? AND TranType = 'D'",
                  {QDate(2024, 4, 2), QDate(2024, 4, 1)});
        noteLedgerDays(db(), {QDate(2024, 4, 2)});
        t.commit();
    }
    expectInStep("a row moved to another day and changed");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 1)), 500);

    {
        Transaction t(db());
        noteLedgerRows(db(), QStringLiteral("TranDate IS NULL"), {});
        db().exec("DELETE FROM TranMast WHERE TranDate IS NULL");
        t.commit();
    }
    expectInStep("the undated row removed");
}

// A row moves each of its heads by its larger amount less the other, on the
// larger amount's side: an equal row counts for neither, and a head's
// balance moves by the row's two amounts netted. The rows added, the day
// summed again and a database whose totals were summed before by each
// amount on its own side agree; such a database is summed again once.
TEST_P(HeadDayTotalsTest, ARowCountsItsDifferenceOnItsLargerSide)
{
    const QDate day(2024, 4, 1);
    {
        Transaction t(db());
        insertTranRow(db(), row(day, 70, 70));
        insertTranRow(db(), row(day, 100, 30));
        insertTranRow(db(), row(day, 0, 40));
        insertTranRow(db(), row(day, 25, 0));
        insertTranRow(db(), row(day.addDays(1), 10.10, 10.05));
        t.commit();
    }
    auto kept = [this] {
        QStringList out;
        QSqlQuery q = db().query("SELECT Head, TranDate, Credits, Debits FROM HeadDayTotal ORDER BY Head, TranDate");
        while (q.next())
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(q.value(0).toString(), storedDate(q.value(1)).toString("dd/MM"))
                       .arg(q.value(2).toDouble(), 0, 'f', 2)
                       .arg(q.value(3).toDouble(), 0, 'f', 2);
        return out.join("; ").toStdString();
    };
    const std::string expected = "Cash 01/04 40.00/95.00; Cash 02/04 0.00/0.05; "
                                 "Saving 01/04 95.00/40.00; Saving 02/04 0.05/0.00";
    EXPECT_EQ(kept(), expected);
    expectInStep("rows added");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", day.addDays(1)), 555.05);

    noteLedgerDays(db(), {day, day.addDays(1)});
    EXPECT_EQ(kept(), expected);

    // Totals summed by each amount on its own side.
    db().exec("UPDATE HeadDayTotal SET Credits = Credits + 100, Debits = Debits + 100 WHERE TranDate = ?", {day});
    db().exec("DELETE FROM SchemaObjects WHERE Name = 'HeadDayTotal'");
    startInTurn(db());
    EXPECT_EQ(kept(), expected);
    // Once: a later start leaves the totals as it finds them.
    db().exec("UPDATE HeadDayTotal SET Credits = Credits + 1 WHERE TranDate = ?", {day});
    startInTurn(db());
    EXPECT_NE(kept(), expected);
    rebuildHeadDayTotals(db());
    expectInStep("summed again");
}

TEST_P(HeadDayTotalsTest, ADatabaseWithoutTheTotalsSumsThemFromItsLedgerOnce)
{
    for (int day = 1; day <= 3; ++day)
        insertTranRow(db(), row(QDate(2024, 4, day), 10.25 * day, 0));
    // A row written past the ledger's writers shows as a difference.
    db().exec("INSERT INTO TranMast (TranDate, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac) VALUES (?, 0, 4, 'Saving', 'Cash')",
              {QDate(2024, 4, 2)});
    EXPECT_EQ(headDayTotalDifferences(db()),
              QStringList({"Cash 02/04/2024 kept 0.00/20.50, ledger 4.00/20.50",
                           "Saving 02/04/2024 kept 20.50/0.00, ledger 20.50/4.00"}));
    db().exec("DROP TABLE HeadDayTotal");
    startInTurn(db());
    expectInStep("the table made again");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 3)), 557.5);
}

// The lines of the heads' ledgers are kept as the day totals are: a line
// per head, day and other head as spelt (a row without one under its
// narration), brought up to date by the rows added, the days noted, a bulk
// writer, and summed from the ledger once for a database that had none.
TEST_P(HeadDayTotalsTest, TheLedgerLinesAreKeptByEveryWriterAndSummedOnceForADatabaseWithout)
{
    const QDate day(2024, 4, 1);
    auto lines = [this, day](const QString& head) {
        QStringList out;
        for (const LedgerEntry& e : headLedgerEntries(db(), head, day, day.addDays(2)))
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(e.date.toString("dd/MM"), e.particulars)
                       .arg(e.cr, 0, 'f', 2)
                       .arg(e.dr, 0, 'f', 2);
        return out.join("; ").toStdString();
    };
    {
        Transaction t(db());
        // One head and line spelt two ways in one transaction, rows without
        // an other head under their narrations, and an equal row.
        insertTranRow(db(), row(day, 10, 0));
        insertTranRow(db(), row(day, 5, 0, "SAVING", "Cash"));
        insertTranRow(db(), row(day, 0, 2, "Saving", "cash"));
        TranRow fee = row(day, 3, 0, "Saving", "");
        fee.Narration = QStringLiteral("Fee by transfer");
        insertTranRow(db(), fee);
        fee.Dr_Ac = QString();
        insertTranRow(db(), fee);
        fee.Narration = QString();
        insertTranRow(db(), fee);
        // The fees' other leg: the transfer's own head, on a row of its own.
        insertTranRow(db(), row(day, 0, 9, "Transfer", ""));
        insertTranRow(db(), row(day, 4, 4));
        // Read inside the transaction that wrote them, the rows count.
        EXPECT_EQ(lines("saving"), "01/04  3.00/0.00; 01/04 Cash 15.00/0.00; 01/04 Fee by transfer 6.00/0.00; "
                                   "01/04 cash 0.00/2.00");
        t.commit();
    }
    expectInStep("rows added");
    EXPECT_EQ(lines("CASH"), "01/04 SAVING 0.00/5.00; 01/04 Saving 2.00/10.00");

    // A row changed and another removed, their days noted.
    {
        Transaction t(db());
        db().exec("UPDATE TranMast SET Narration = 'Fee', TranDate = ? WHERE Narration = 'Fee by transfer'",
                  {day.addDays(1)});
        noteLedgerDays(db(), {day, day.addDays(1)});
        removeLedgerRows(db(), QStringLiteral("Dr_Amt = 2"), {});
        t.commit();
    }
    expectInStep("rows changed and removed");
    EXPECT_EQ(lines("Saving"), "01/04  3.00/0.00; 01/04 Cash 15.00/0.00; 02/04 Fee 6.00/0.00");

    // A bulk writer's rows.
    {
        Transaction t(db());
        TranRowBulkWriter bulk(db());
        bulk.add({row(day.addDays(2), 7, 0, "Saving", "Bank")});
        t.commit();
    }
    expectInStep("a bulk writer");

    // A database without the lines' totals, or whose rule the schema does
    // not know, gets them summed once.
    db().exec("DROP TABLE HeadLineTotal");
    startInTurn(db());
    expectInStep("the table made again");
    EXPECT_EQ(lines("Saving"), "01/04  3.00/0.00; 01/04 Cash 15.00/0.00; 02/04 Fee 6.00/0.00; 03/04 Bank 7.00/0.00");
    db().exec("UPDATE HeadLineTotal SET Credits = Credits + 1");
    db().exec("DELETE FROM SchemaObjects WHERE Name = 'HeadLineTotal'");
    startInTurn(db());
    expectInStep("a rule the schema did not know");
    db().exec("UPDATE HeadLineTotal SET Credits = Credits + 1 WHERE Particulars = 'Bank'");
    EXPECT_EQ(headLineTotalDifferences(db()), QStringList{"Saving 03/04/2024 \"Bank\" kept 8.00/0.00, ledger 7.00/0.00"});
    startInTurn(db());  // once: a later start leaves the totals as it finds them
    EXPECT_EQ(headLineTotalDifferences(db()).size(), 1);
    rebuildHeadDayTotals(db());
    expectInStep("summed again");
}

// A database made before the head indexes carried the other head, or
// before they carried it right after the day: its head indexes give way to
// the present ones at the next start.
TEST_P(HeadDayTotalsTest, ADatabaseWithFormerHeadIndexesGetsThePresentOnes)
{
    insertTranRow(db(), row(QDate(2024, 4, 1), 10, 0));
    const QStringList present{"ixTranMastCrHeadOther", "ixTranMastDrHeadOther"};
    const QList<QStringList> formers{
        {"CREATE INDEX ixTranMastCrHead ON TranMast (Cr_Ac, TranDate, TranType, Cr_Amt, Dr_Amt)",
         "CREATE INDEX ixTranMastDrHead ON TranMast (Dr_Ac, TranDate, TranType, Cr_Amt, Dr_Amt)"},
        {"CREATE INDEX ixTranMastCrHeadPair ON TranMast (Cr_Ac, TranDate, TranType, Dr_Ac, Cr_Amt, Dr_Amt, Rno)",
         "CREATE INDEX ixTranMastDrHeadPair ON TranMast (Dr_Ac, TranDate, TranType, Cr_Ac, Cr_Amt, Dr_Amt, Rno)"},
    };
    for (const QStringList& former : formers) {
        for (const QString& ix : present)
            db().exec(QStringLiteral("DROP INDEX ") + ix);
        for (const QString& create : former)
            db().exec(create);
        startInTurn(db());
        for (const QString& create : former) {
            const QString gone = create.section(QLatin1Char(' '), 2, 2);
            EXPECT_FALSE(db().indexExists(gone)) << gone.toStdString();
        }
        for (const QString& ix : present)
            EXPECT_TRUE(db().indexExists(ix)) << ix.toStdString();
        startInTurn(db());  // and nothing more at the start after
        EXPECT_TRUE(db().indexExists(present[0]));
    }
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 1)), 510);
}

// On PostgreSQL a database made before kept the amounts in the day index,
// filled its pages whole and had no folded key but a unique case-blind one: at the next start it gets
// the day index without them, the room for additions and the key, its totals
// as they were. SQLite keeps the
// index that carries the amounts.
TEST_P(HeadDayTotalsTest, ADatabaseWithTheFormerDayIndexKeepsItsTotals)
{
    for (int day = 1; day <= 2; ++day)
        insertTranRow(db(), row(QDate(2024, 4, day), 10 * day, 0));
    const bool pg = db().engine() == Engine::PostgreSQL;
    if (pg) {
        db().exec("DROP INDEX ixHeadDayTotalDate");
        db().exec("CREATE INDEX ixHeadDayTotalDay ON HeadDayTotal (TranDate, Head, Credits, Debits)");
        db().exec("ALTER TABLE HeadDayTotal RESET (fillfactor)");
        db().exec("DROP INDEX ixHeadDayTotalFold");
        // and its case-blind key was unique too, a second key that an
        // addition, which names the folded one, would clash on.
        db().exec("DROP INDEX ixHeadDayTotalKey");
        db().exec("CREATE UNIQUE INDEX ixHeadDayTotalKey ON HeadDayTotal (Head, TranDate)");
    }
    for (int start = 0; start < 2; ++start) {
        startInTurn(db());
        EXPECT_EQ(db().indexExists("ixHeadDayTotalDay"), !pg);
        EXPECT_EQ(db().indexExists("ixHeadDayTotalDate"), pg);
        EXPECT_EQ(db().indexExists("ixHeadDayTotalFold"), pg);
        if (pg)
            EXPECT_EQ(db().scalar("SELECT array_to_string(reloptions, ',') FROM pg_class "
                                  "WHERE oid = to_regclass('headdaytotal')")
                          .toString(),
                      "fillfactor=90");
        if (pg)
            EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_index WHERE indrelid = to_regclass('headdaytotal') "
                                  "AND indisunique")
                          .toInt(),
                      1);
    }
    insertTranRow(db(), row(QDate(2024, 4, 2), 5, 0));
    expectInStep("the table brought up to date");
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2024, 4, 2)), 535);
}

// Two desks post on one day, each by adding its row or by summing the day
// again: whichever commits first, the day's totals hold both rows.
TEST_P(HeadDayTotalsTest, TwoDesksPostingOnOneDayBothCount)
{
    const QDate day(2024, 4, 1);
    auto post = [day](Database& desk, double amount, bool sumsTheDay) {
        insertTranRow(desk, row(day, amount, 0));
        if (sumsTheDay)
            noteLedgerDays(desk, {day});
    };
    double expected = 500;
    for (const auto& [firstSums, secondSums] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(firstSums ? "sums" : "adds") + " then " + (secondSums ? "sums" : "adds"));
        std::exception_ptr failed;
        std::exception_ptr committed;
        {
            std::optional<Transaction> t(std::in_place, db());
            post(db(), 100, firstSums);
            // This desk has brought the day up to date and holds it until it commits.
            bringHeadDayTotalsUpToDate(db());
            std::thread other([&, secondSums = secondSums] {
                try {
                    std::unique_ptr<Database> desk = ts->openAnother();
                    Transaction t2(*desk);
                    post(*desk, 30, secondSums);
                    t2.commit();
                } catch (...) {
                    failed = std::current_exception();
                }
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            try {
                t->commit();
            } catch (...) {
                committed = std::current_exception();
            }
            t.reset();   // a failed commit rolls back here and frees the other desk
            other.join();
        }
        if (committed)
            std::rethrow_exception(committed);
        if (failed)
            std::rethrow_exception(failed);
        expected += 130;
        expectInStep("two desks");
        EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", day), expected);
    }
}

// Two societies kept in two schemas of one server are two sets of books: a
// desk of one that sums a day again, or takes an account number, keeps no
// desk of the other waiting.
TEST_P(HeadDayTotalsTest, TwoSocietiesOnOneServerNeverWaitForEachOther)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "each society on the embedded database is a file of its own";
    const QDate day(2024, 4, 1);
    TestSession other(TestSessionOptions{Engine::PostgreSQL});
    other.db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash', 'CASH', 0, 500)");
    other.db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Saving', 'LIABILITY', 500, 0)");
    ConnectionSettings brief = other.db().settings();
    brief.lockWaitMs = 500;
    std::unique_ptr<Database> desk = Database::open(brief);

    // This society holds its day's figures alone, and an account number.
    Transaction held(db());
    insertTranRow(db(), row(day, 100, 0));
    noteLedgerDays(db(), {day});
    bringHeadDayTotalsUpToDate(db());
    LockNumbering(db(), QStringLiteral("SaveMast"));

    // The other society posts on the same day and numbers an account.
    {
        Transaction t(*desk);
        insertTranRow(*desk, row(day, 40, 0));
        noteLedgerDays(*desk, {day});
        bringHeadDayTotalsUpToDate(*desk);
        LockNumbering(*desk, QStringLiteral("SaveMast"));
        t.commit();
    }
    {
        Transaction t(*desk);
        insertTranRow(*desk, row(day, 2, 0));
        t.commit();
    }
    held.commit();
    EXPECT_DOUBLE_EQ(headBalance(other.db(), "Saving", day), 542);
    EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", day), 600);
    EXPECT_EQ(headDayTotalDifferences(other.db()), QStringList());
}

// The accounts keep their figures by month and type, and a kind its by day,
// in step with every writer: rows added (opening, undated, another case),
// a level rolled back, a row moved to another account and changed, rows
// removed, a bulk write of a few days and of many, and a repair of figures
// that went wrong. A sum up to any day is the sum of the rows themselves,
// whichever side of the day it is read from (the months before or the year
// less the months after; the month's rows up to the day or the month less
// its rows after).
TEST_P(HeadDayTotalsTest, TheAccountsFiguresFollowEveryWriterAndAgreeWithTheirRowsOnAnyDay)
{
    const auto at = [](int month, int day) { return QDate(2024, month, day); };
    const auto of = [&](const char* acNo, const QDate& date, double cr, double dr, const char* type = "D") {
        TranRow r = row(date, cr, dr);
        r.AcNo = QString::fromLatin1(acNo);
        r.TranType = QString::fromLatin1(type);
        return r;
    };
    // The kept figures of every SAVE account up to a day, against its rows.
    const auto expectBalances = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(accountTotalDifferences(db()), QStringList());
        for (const QDate& d : {QDate(2023, 3, 31), QDate(2024, 3, 5), QDate(2024, 3, 20), QDate(2024, 3, 31), at(4, 1),
                               at(4, 15), at(4, 30), at(5, 1), at(6, 30), at(9, 15), at(9, 30), at(10, 31), at(11, 20),
                               QDate(2025, 2, 10), QDate(2025, 2, 20), QDate(2025, 3, 16), QDate(2025, 3, 31), QDate()}) {
            const SqlFragment f = accountTotalsSql(db(), AccountKind::SAVE, d);
            QSqlQuery q = db().query(QStringLiteral("SELECT a.AcNo, SUM(a.Credits) - SUM(a.Debits), "
                                                    "SUM(CASE WHEN a.TranType = 'W' THEN a.Debits END) FROM (%1) a "
                                                    "GROUP BY a.AcNo").arg(f.sql),
                                     f.params);
            QSet<QString> accounts;
            while (q.next()) {
                const QString acNo = q.value(0).toString();
                accounts.insert(acNo);
                EXPECT_DOUBLE_EQ(roundPaiseOf(q.value(1).toDouble()), accountBalance(db(), AccountKind::SAVE, acNo, d))
                    << acNo.toStdString() << " " << d.toString(Qt::ISODate).toStdString();
                const QString dated = d.isValid() ? QStringLiteral(" AND TranDate <= ?") : QString();
                QVariantList p{acNo};
                if (d.isValid())
                    p << d;
                EXPECT_DOUBLE_EQ(roundPaiseOf(q.value(2).toDouble()),
                                 roundPaiseOf(db().scalar(QStringLiteral("SELECT COALESCE(SUM(Dr_Amt), 0) FROM TranMast "
                                                                         "WHERE M_Type = 'SAVE' AND AcNo = ? AND TranType = 'W'")
                                                              + dated,
                                                          p)
                                                  .toDouble()));
            }
            // Every account with rows up to the day comes (others may, summing
            // to nothing, as checked above).
            QSqlQuery withRows = db().query(QStringLiteral("SELECT DISTINCT AcNo FROM TranMast WHERE M_Type = 'SAVE'")
                                                + (d.isValid() ? QStringLiteral(" AND TranDate <= ?") : QString()),
                                            d.isValid() ? QVariantList{d} : QVariantList{});
            while (withRows.next())
                EXPECT_TRUE(accounts.contains(withRows.value(0).toString()))
                    << withRows.value(0).toString().toStdString() << " " << d.toString(Qt::ISODate).toStdString();
        }
    };

    insertTranRow(db(), of("000001", at(4, 1), 100, 0));
    {
        Transaction t(db());
        insertTranRows(db(), {of("000001", at(4, 15), 0, 30, "W"), of("000001", at(4, 30), 5, 0), of("000002", at(4, 15), 50, 0),
                              of("000001", at(5, 1), 12.5, 0), of("000002", QDate(), 7, 0),
                              of("000001", QDate(2024, 3, 15), 20, 0), of("000002", QDate(2023, 3, 31), 9, 0),
                              of("000002", QDate(2024, 3, 31), 0, 4, "W"), of("000001", at(11, 25), 8, 0),
                              of("000001", at(11, 20), 0, 1.5, "W"), of("000002", QDate(2025, 2, 20), 0, 3, "W"),
                              of("000003", QDate(2025, 3, 20), 6.25, 0), of("000002", at(10, 31), 2, 0)});
        TranRow opening = of("000003", at(4, 1), 999, 0, "**");
        insertTranRow(db(), opening);
        TranRow otherCase = of("000001", at(4, 15), 1, 0, "w");
        otherCase.M_Type = QStringLiteral("save");
        insertTranRow(db(), otherCase);
        {
            Transaction inner(db());
            insertTranRow(db(), of("000002", at(4, 30), 40, 0));
            EXPECT_DOUBLE_EQ(accountBalance(db(), AccountKind::SAVE, "000002", at(4, 30)), 95);
        }
        t.commit();
    }
    expectBalances("rows added, a level rolled back");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AccountMonthTotal WHERE AcNo = '000001' AND Month = ?", {at(4, 1)}).toInt(),
              2);  // "D" and "W", the latter spelt both ways

    {
        // A row moved to another account and another month, and changed.
        Transaction t(db());
        const QString moved = QStringLiteral("AcNo = '000002' AND TranDate = ?");
        noteLedgerRows(db(), moved, {at(4, 15)});
        db().exec("UPDATE TranMast SET AcNo = '000003', TranDate = ?, Cr_Amt = 60 WHERE AcNo = '000002' AND TranDate = ?",
                  {at(6, 30), at(4, 15)});
        noteLedgerRows(db(), QStringLiteral("AcNo = '000003' AND TranDate = ?"), {at(6, 30)});
        t.commit();
    }
    expectBalances("a row moved to another account and changed");

    removeLedgerRows(db(), QStringLiteral("AcNo = '000001' AND TranType = 'W'"), {});
    expectBalances("rows removed");

    {
        // A bulk writer of a few days, then of more days than are summed again
        // one by one: their months are summed again whole.
        Transaction t(db());
        TranRowBulkWriter bulk(db());
        bulk.add({of("000004", at(9, 30), 3, 0), of("000001", at(9, 30), 0, 2, "W")});
        QList<TranRow> many;
        for (int i = 0; i < 100; ++i)
            many << of(i % 2 ? "000004" : "000005", at(6, 1).addDays(i), 1.25, 0);
        bulk.add(many);
        t.commit();
    }
    expectBalances("bulk writes");

    // Figures gone wrong show, and a repair sums them again from the rows.
    db().exec("UPDATE AccountMonthTotal SET Credits = Credits + 1 WHERE AcNo = '000004'");
    db().exec("UPDATE KindDayTotal SET Debits = 3 WHERE TranDate = ?", {at(4, 1)});
    EXPECT_EQ(accountTotalDifferences(db()).size(), 5);
    EXPECT_TRUE(accountTotalDifferences(db()).contains("kind SAVE 01/04/2024 kept 1099.00/3.00, ledger 1099.00/0.00"));
    rebuildAccountTotals(db());
    expectBalances("a repair");
    db().exec("DROP TABLE AccountMonthTotal");
    startInTurn(db());
    expectBalances("the table made again");

    // A kind's days, each with its accounts' credits and debits.
    QSqlQuery q = kindDayTotalsQuery(db(), AccountKind::SAVE, at(4, 1), at(4, 30));
    QStringList days;
    while (q.next())
        days << QStringLiteral("%1 %2/%3").arg(storedDate(q.value(0)).toString(Qt::ISODate)).arg(q.value(1).toDouble()).arg(q.value(2).toDouble());
    EXPECT_EQ(days, QStringList({"2024-04-01 1099/0", "2024-04-30 5/0"}));
}

TEST_P(HeadDayTotalsTest, OneTransactionOfFiftyThousandAccountsMonthsAddsInStatementsEitherEngineTakes)
{
    // A saving interest posting or an import over every account of a large
    // society adds to tens of thousands of accounts' months, years and
    // kinds' days in one commit, on hundreds of days. An engine takes a
    // bounded number of values a statement (PostgreSQL 65,535): the commit
    // adds them in statements of bounded size. (Special saving accounts: the
    // fixture's end reads no personal ledger of theirs, account by account.)
    insertTranRow(db(), row(QDate(2023, 4, 1), 10, 0));
    constexpr int kAccounts = 50001;
    constexpr int kDays = 700;
    {
        Transaction t(db());
        TranRowBulkWriter bulk(db(), kAccounts);
        QList<TranRow> rows;
        rows.reserve(kAccounts);
        for (int i = 0; i < kAccounts; ++i) {
            TranRow r = row(QDate(2023, 4, 1).addDays(i % kDays), 1 + i % 7, 0);
            r.M_Type = QStringLiteral("OMSV");
            r.AcNo = QString::number(i + 1).rightJustified(6, QLatin1Char('0'));
            r.Rec_No = i + 1;
            rows << r;
        }
        bulk.add(rows);
        t.commit();
    }
    EXPECT_GE(db().scalar("SELECT COUNT(*) FROM AccountMonthTotal").toInt(), kAccounts);
    EXPECT_GE(db().scalar("SELECT COUNT(*) FROM AccountYearTotal").toInt(), kAccounts);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM KindDayTotal WHERE M_Type = 'OMSV'").toInt(), kDays);
    EXPECT_DOUBLE_EQ(accountBalance(db(), QStringLiteral("OMSV"), "050001", QDate()), 1 + 50000 % 7);
    EXPECT_EQ(accountTotalDifferences(db()), QStringList());
    expectInStep("fifty thousand accounts' months in one transaction");
}

// An account number with letters, spelt two ways by its postings (and its
// kind and type too), is one account: one kept row a month and type, in
// one commit or in several. A database whose accounts' months and years
// were kept as an earlier version kept them (SQLite: a table of row
// numbers with its key an index of its own; PostgreSQL: the case-blind key
// unique, no folded one) gets the present tables at its next start with
// its figures as they were, and later postings add to them.
TEST_P(HeadDayTotalsTest, AnAccountSpeltTwoWaysKeepsOneRowAMonthBeforeAndAfterItsTablesAreUpgraded)
{
    const bool pg = db().engine() == Engine::PostgreSQL;
    const auto of = [&](const char* kind, const char* acNo, int day, double cr, const char* type) {
        TranRow r = row(QDate(2024, 5, day), cr, 0);
        r.M_Type = QString::fromLatin1(kind);
        r.AcNo = QString::fromLatin1(acNo);
        r.TranType = QString::fromLatin1(type);
        return r;
    };
    insertTranRow(db(), of("SAVE", "sb01", 2, 10, "D"));
    insertTranRow(db(), of("save", "SB01", 3, 20, "d"));
    {
        Transaction t(db());
        insertTranRows(db(), {of("SAVE", "Sb01", 4, 5, "D"), of("Save", "sB01", 4, 7, "d"), of("SAVE", "SB02", 4, 1, "D")});
        t.commit();
    }
    // The kept row of (SAVE, SB01, May, D) and its year's, as the first
    // posting spelt them; 10 + 20 + 5 + 7 = 42.
    const auto kept = [&](const char* table, const char* period, const QDate& start) {
        return db().records(QStringLiteral("SELECT Credits, Debits FROM %1 WHERE M_Type = 'SAVE' AND AcNo = 'SB01' "
                                           "AND %2 = ? AND TranType = 'D'")
                                .arg(QLatin1String(table), QLatin1String(period)),
                            {start});
    };
    const auto expectFigures = [&](const char* after, double credits) {
        SCOPED_TRACE(after);
        for (const auto& [table, period, start] :
             {std::tuple{"AccountMonthTotal", "Month", QDate(2024, 5, 1)}, std::tuple{"AccountYearTotal", "Year", QDate(2024, 4, 1)}}) {
            const QList<QSqlRecord> rows = kept(table, period, start);
            ASSERT_EQ(rows.size(), 1) << table;
            EXPECT_DOUBLE_EQ(rows[0].value(0).toDouble(), credits) << table;
            EXPECT_DOUBLE_EQ(rows[0].value(1).toDouble(), 0) << table;
        }
        for (const char* spelt : {"sb01", "SB01", "Sb01"})
            EXPECT_DOUBLE_EQ(accountBalance(db(), AccountKind::SAVE, spelt, QDate(2024, 5, 31)), credits) << spelt;
        EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    };
    expectFigures("postings in two spellings", 42);

    // The tables as an earlier version made them.
    for (const auto& [table, period] : {std::pair{"AccountMonthTotal", "Month"}, std::pair{"AccountYearTotal", "Year"}}) {
        const QString t = QLatin1String(table), key = QStringLiteral("M_Type, AcNo, %1, TranType").arg(QLatin1String(period));
        if (pg) {
            db().exec(QStringLiteral("DROP INDEX ix%1Fold").arg(t));
            db().exec(QStringLiteral("CREATE UNIQUE INDEX ix%1Key ON %1 (%2)").arg(t, key));
            continue;
        }
        db().exec(QStringLiteral("CREATE TABLE former AS SELECT * FROM %1").arg(t));
        db().exec(QStringLiteral("DROP TABLE %1").arg(t));
        db().exec(QStringLiteral("CREATE TABLE %1 (M_Type VARCHAR(4) COLLATE NOCASE NOT NULL, AcNo VARCHAR(6) COLLATE "
                                 "NOCASE NOT NULL, %2 DATE NOT NULL, TranType VARCHAR(2) COLLATE NOCASE NOT NULL, Credits "
                                 "REAL DEFAULT 0, Debits REAL DEFAULT 0)")
                      .arg(t, QLatin1String(period)));
        db().exec(QStringLiteral("CREATE UNIQUE INDEX ix%1Key ON %1 (%2)").arg(t, key));
        db().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM former").arg(t));
        db().exec("DROP TABLE former");
    }
    for (int start = 0; start < 2; ++start) {
        startInTurn(db());
        for (const char* table : {"AccountMonthTotal", "AccountYearTotal"}) {
            const QString t = QLatin1String(table);
            if (pg) {
                EXPECT_TRUE(db().indexExists(QStringLiteral("ix%1Fold").arg(t))) << table;
                // the folded key alone, unique
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_index WHERE indrelid = to_regclass(lower(?)) AND indisunique",
                                      {t})
                              .toInt(),
                          1)
                    << table;
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM pg_index WHERE indrelid = to_regclass(lower(?))", {t}).toInt(), 1)
                    << table;
            } else {
                EXPECT_TRUE(db().scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t})
                                .toString()
                                .contains(QStringLiteral("WITHOUT ROWID")))
                    << table;
                EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", {t})
                              .toInt(),
                          0)  // the table is the b-tree of its key
                    << table;
            }
        }
    }
    expectFigures("the tables upgraded", 42);

    insertTranRow(db(), of("save", "sB01", 20, 3, "d"));
    {
        Transaction t(db());
        insertTranRows(db(), {of("SAVE", "SB01", 21, 0.5, "D"), of("SAVE", "sb01", 22, 0.25, "d")});
        t.commit();
    }
    expectFigures("postings after the upgrade", 45.75);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AccountMonthTotal WHERE AcNo = 'SB01'").toInt(), 1);
}

TEST_P(HeadDayTotalsTest, RowsRemovedUpToADayTakeTheirDaysMonthsAndYearsFromTheTotals)
{
    // A year's rows carried forward: the kept rows of those days go without
    // the ledger read again; a month and a year the day ends in the middle
    // of keep their later rows; rows written after the note count.
    const auto of = [&](const char* acNo, const QDate& date, double cr) {
        TranRow r = row(date, cr, 0);
        r.AcNo = QString::fromLatin1(acNo);
        r.Rec_No = cr;
        return r;
    };
    insertTranRows(db(), {of("000001", QDate(2023, 3, 10), 5), of("000001", QDate(2023, 9, 30), 7),
                          of("000002", QDate(2024, 1, 10), 11), of("000001", QDate(2024, 1, 20), 13),
                          of("000002", QDate(2024, 2, 1), 17)});
    for (const QDate& upTo : {QDate(2024, 1, 15), QDate(2024, 1, 31), QDate(2024, 3, 31)}) {
        SCOPED_TRACE(upTo.toString(Qt::ISODate).toStdString());
        Transaction t(db());
        insertTranRow(db(), of("000003", upTo, 19));  // gone with the others
        noteLedgerRowsRemovedUpTo(db(), upTo);
        db().exec("DELETE FROM TranMast WHERE TranDate <= ?", {upTo});
        TranRow opening = of("000001", upTo, 23);
        opening.TranType = QStringLiteral("**");
        insertTranRow(db(), opening);
        insertTranRow(db(), of("000002", upTo.addDays(1), 29));
        t.commit();
        EXPECT_EQ(accountTotalDifferences(db()), QStringList());
        EXPECT_EQ(keptNumberDifferences(db()), QStringList());
        expectInStep("rows removed up to a day");
    }
    {
        // Removed inside a level that rolls back: the rows stand again.
        Transaction t(db());
        {
            Transaction inner(db());
            noteLedgerRowsRemovedUpTo(db(), QDate(2024, 4, 30));
            db().exec("DELETE FROM TranMast WHERE TranDate <= ?", {QDate(2024, 4, 30)});
        }
        t.commit();
    }
    EXPECT_EQ(accountTotalDifferences(db()), QStringList());
    expectInStep("a removal rolled back");
}

// A statement's heads' movements where a side of the period has nothing to
// read from the years or the days (a period inside one year, or no period):
// that side's figure is a plain 0 in the statement, chosen whole. Worked
// out by hand: Saving is credited 100 (10/05/2023) and 30 (10/04/2024) and
// debited 8 (15/06/2024), Cash the other way.
TEST_P(HeadDayTotalsTest, AStatementsMovementsWithNothingOnASideOfThePeriodAreItsFiguresByHand)
{
    insertTranRows(db(), {row(QDate(2023, 5, 10), 100, 0), row(QDate(2024, 4, 10), 30, 0), row(QDate(2024, 6, 15), 0, 8)});
    struct Case {
        QDate from, to;
        QString saving, cash;  // movement to the last day, the period's credits and debits
    };
    const Case cases[] = {
        {QDate(2024, 5, 1), QDate(2024, 6, 30), "122 0 8", "-122 8 0"},  // inside the year: no whole year in it
        {QDate(), QDate(2024, 6, 30), "122 0 0", "-122 0 0"},            // no period: neither side reads
        {QDate(2023, 4, 1), QDate(2024, 6, 30), "122 130 8", "-122 8 130"},
        {QDate(2023, 4, 1), QDate(2024, 3, 31), "100 100 0", "-100 0 100"},  // whole years alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.to.toString(Qt::ISODate).toStdString());
        const SqlFragment f = headMovementsSql(db(), c.from, c.to);
        QMap<QString, QString> heads;
        QSqlQuery q = db().query(QStringLiteral("SELECT Head, Mov, PCr, PDr FROM (") + f.sql + QStringLiteral(") m"),
                                 f.params);
        while (q.next())
            heads[q.value(0).toString().toLower()] = QString::number(roundPaiseOf(q.value(1).toDouble())) + u' '
                                                     + QString::number(roundPaiseOf(q.value(2).toDouble())) + u' '
                                                     + QString::number(roundPaiseOf(q.value(3).toDouble()));
        EXPECT_EQ(heads, (QMap<QString, QString>{{"cash", c.cash}, {"saving", c.saving}}));
    }
}

// The heads' years follow their days through every writer, and a
// statement's heads read the years before its own from them: the same
// figures as every day's totals summed, for periods inside a year, across
// years and empty ones.
TEST_P(HeadDayTotalsTest, TheHeadsYearsFollowTheirDaysAndAStatementReadsTheYearsBeforeItsOwnFromThem)
{
    const auto expectStatements = [&](const char* after) {
        SCOPED_TRACE(after);
        expectInStep(after);
        struct Period {
            QDate from, to;
        };
        for (const Period& p : {Period{QDate(2024, 4, 1), QDate(2025, 3, 31)}, Period{QDate(2023, 10, 15), QDate(2024, 6, 30)},
                                Period{QDate(2024, 6, 1), QDate(2024, 5, 1)}, Period{QDate(2022, 4, 1), QDate(2022, 4, 1)},
                                Period{QDate(2025, 3, 31), QDate(2026, 3, 31)}, Period{QDate(2023, 4, 1), QDate(2025, 3, 31)},
                                Period{QDate(2023, 10, 15), QDate(2025, 3, 31)}, Period{QDate(2023, 4, 1), QDate(2024, 9, 30)},
                                Period{QDate(2024, 4, 1), QDate(2024, 6, 30)}, Period{QDate(2023, 10, 16), QDate(2025, 9, 30)},
                                Period{QDate(2025, 3, 31), QDate(2024, 3, 31)}}) {
            const auto read = [&](const SqlFragment& f) {
                QMap<QString, QString> heads;
                QSqlQuery q = db().query(QStringLiteral("SELECT Head, Mov, PCr, PDr FROM (%1) m").arg(f.sql), f.params);
                while (q.next())
                    heads[engineFoldedName(q.value(0).toString())] = QStringLiteral("%1 %2 %3")
                                                                      .arg(roundPaiseOf(q.value(1).toDouble()))
                                                                      .arg(roundPaiseOf(q.value(2).toDouble()))
                                                                      .arg(roundPaiseOf(q.value(3).toDouble()));
                return heads;
            };
            SqlFragment days = headTotalsSql(
                db(),
                {{QStringLiteral("Mov"), QStringLiteral("SUM(Credits) - SUM(Debits)")},
                 {QStringLiteral("PCr"), QStringLiteral("SUM(CASE WHEN TranDate >= ? THEN Credits ELSE 0 END)")},
                 {QStringLiteral("PDr"), QStringLiteral("SUM(CASE WHEN TranDate >= ? THEN Debits ELSE 0 END)")}},
                QStringLiteral("TranDate <= ?"), {});
            days.params = {p.from, p.from, p.to};
            const QMap<QString, QString> expected = read(days);
            EXPECT_EQ(read(headMovementsSql(db(), p.from, p.to)), expected)
                << p.from.toString(Qt::ISODate).toStdString() << " " << p.to.toString(Qt::ISODate).toStdString();
            EXPECT_FALSE(expected.isEmpty());
        }
    };
    TranRow otherCase = row(QDate(2024, 9, 15), 2.5, 0, "SAVING", "cash");
    insertTranRows(db(), {row(QDate(2022, 4, 1), 100, 0), row(QDate(2023, 3, 31), 0, 40), row(QDate(2023, 10, 15), 12.75, 0),
                          row(QDate(2024, 3, 31), 9, 3), row(QDate(2024, 4, 1), 30, 0), row(QDate(2024, 6, 30), 0, 8),
                          otherCase, row(QDate(2025, 3, 31), 1.25, 0), row(QDate(), 6, 0)});
    expectStatements("rows added");
    {
        // A row moved to another year and changed.
        Transaction t(db());
        noteLedgerRows(db(), QStringLiteral("TranDate = ?"), {QDate(2023, 10, 15)});
        db().exec("UPDATE TranMast SET TranDate = ?, Cr_Amt = 14 WHERE TranDate = ?", {QDate(2024, 10, 1), QDate(2023, 10, 15)});
        noteLedgerRows(db(), QStringLiteral("TranDate = ?"), {QDate(2024, 10, 1)});
        t.commit();
    }
    expectStatements("a row moved to another year");
    {
        // A level brought up to date and rolled back; days noted without
        // their rows.
        Transaction t(db());
        {
            Transaction inner(db());
            insertTranRow(db(), row(QDate(2023, 5, 5), 50, 0));
            EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate(2023, 5, 5)), fromRows("Saving", QDate(2023, 5, 5)));
        }
        db().exec("UPDATE TranMast SET Dr_Amt = 5 WHERE TranDate = ?", {QDate(2024, 6, 30)});
        noteLedgerDays(db(), {QDate(2024, 6, 30)});
        t.commit();
    }
    expectStatements("a level rolled back, a day noted");
    removeLedgerRows(db(), QStringLiteral("TranDate = ?"), {QDate(2025, 3, 31)});
    expectStatements("rows removed");

    // Years gone wrong show, and the table made again is summed once.
    db().exec("UPDATE HeadYearTotal SET Credits = Credits + 1 WHERE Year = ?", {QDate(2024, 4, 1)});
    const QStringList wrong = headYearTotalDifferences(db());
    ASSERT_EQ(wrong.size(), 2) << wrong.join("\n").toStdString();
    EXPECT_TRUE(wrong[0].endsWith("year from 01/04/2024 kept 6.00/46.50, ledger 5.00/46.50")) << wrong[0].toStdString();
    EXPECT_TRUE(wrong[1].endsWith("year from 01/04/2024 kept 47.50/5.00, ledger 46.50/5.00")) << wrong[1].toStdString();
    rebuildHeadDayTotals(db());
    expectStatements("summed again");
    db().exec("DROP TABLE HeadYearTotal");
    startInTurn(db());
    expectStatements("the table made again");
}

KOVIRA_INSTANTIATE_ENGINES(HeadDayTotalsTest);

} // namespace
