#include "support/TestSession.h"

#include "ledger/HeadDayTotals.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"

#include <QSet>
#include <algorithm>
#include <thread>

using namespace kovira;
using namespace kovira::test;

namespace {

class NumberSeriesTest : public EngineTest {
protected:
    void post(Database& db, double recNo, const QString& rptMod, const QDate& date)
    {
        TranRow r;
        r.Rec_No = recNo;
        r.M_Type = "SAVE";
        r.AcNo = "000001";
        r.TranDate = date;
        r.Cr_Amt = 10;
        r.RptMod = rptMod;
        insertTranRow(db, r);
    }
    QList<int> recNos(Database& db)
    {
        QList<int> list;
        QSqlQuery q = db.query("SELECT Rec_No FROM TranMast ORDER BY Rec_No");
        while (q.next())
            list << q.value(0).toInt();
        return list;
    }
};

TEST_P(NumberSeriesTest, GivesTheGreatestNumberInUsePlusOneAndGivesBackOnRollback)
{
    Database& db = ts->db();
    const NumberSeriesDef series = receiptSeries(ts->session);  // 2024-2025
    // Rows already there: an imported receipt 41 of this year, a voucher of
    // another series, a receipt of the year before.
    post(db, 41, "RCPT", QDate(2024, 5, 1));
    post(db, 90, "JRNL", QDate(2024, 5, 1));
    post(db, 77, "SAVE", QDate(2024, 3, 31));

    EXPECT_EQ(NumberSeries::propose(db, series), 42);
    EXPECT_THROW(NumberSeries::take(db, series), KoviraError);  // outside a transaction

    {
        Transaction t(db);
        EXPECT_EQ(NumberSeries::take(db, series), 42);
        // rolled back: the number comes back
    }
    {
        Transaction t(db);
        const qint64 n = NumberSeries::take(db, series);
        EXPECT_EQ(n, 42);
        post(db, n, "SAVE", QDate(2024, 6, 1));
        t.commit();
    }

    // A receipt typed as 950 on some screen: the series goes on from it, at
    // once, both proposed and taken.
    post(db, 950, "LOAN", QDate(2024, 6, 2));
    EXPECT_EQ(NumberSeries::propose(db, series), 951);
    {
        Transaction t(db);
        const qint64 n = NumberSeries::take(db, series);
        EXPECT_EQ(n, 951);
        post(db, n, "SAVE", QDate(2024, 6, 3));
        t.commit();
    }

    // The greatest receipts removed: their numbers are given again.
    removeLedgerRows(db, "Rec_No >= ?", {950});
    EXPECT_EQ(NumberSeries::propose(db, series), 43);
    {
        Transaction t(db);
        EXPECT_EQ(NumberSeries::take(db, series), 43);
        t.commit();
    }

    // One transaction taking two numbers before writing the rows of either
    // still gets two numbers; the next transaction starts from the rows again.
    {
        Transaction t(db);
        const qint64 first = NumberSeries::take(db, series);
        const qint64 second = NumberSeries::take(db, series);
        EXPECT_EQ(first, 43);
        EXPECT_EQ(second, 44);
        // Several at once go on from those.
        EXPECT_EQ(NumberSeries::take(db, series, 2), (QList<qint64>{45, 46}));
        post(db, first, "SAVE", QDate(2024, 6, 4));
        post(db, second, "SAVE", QDate(2024, 6, 4));
        t.commit();
    }
    {
        Transaction t(db);
        EXPECT_EQ(NumberSeries::take(db, series), 45);
    }

    // Another year and another writer's series count on their own.
    ts->session.setFinancialYear(2025);
    EXPECT_EQ(NumberSeries::propose(db, receiptSeries(ts->session)), 1);
    EXPECT_EQ(NumberSeries::propose(db, voucherSeries(ts->session, "JRNL", false)), 91);
}

// Several series taken in one step give what each would give alone: the
// greatest number in use plus one, past a number the transaction took before.
TEST_P(NumberSeriesTest, SeveralSeriesTakenInOneStepGiveWhatEachGivesAlone)
{
    Database& db = ts->db();
    const NumberSeriesDef receipts = receiptSeries(ts->session);
    const NumberSeriesDef journals = voucherSeries(ts->session, "JRNL", true);
    post(db, 41, "RCPT", QDate(2024, 5, 1));
    post(db, 90, "JRNL", QDate(2024, 5, 1));
    {
        Transaction t(db);
        EXPECT_EQ(NumberSeries::takeEach(db, {receipts, journals}), (QList<qint64>{42, 91}));
        EXPECT_EQ(NumberSeries::takeEach(db, {receipts, journals}), (QList<qint64>{43, 92}));
        post(db, 42, "RCPT", QDate(2024, 5, 2));
        t.commit();
    }
    // A receipt typed ahead: its series goes on from it; the journal's
    // numbers taken and never written are given again.
    post(db, 950, "RCPT", QDate(2024, 5, 3));
    Transaction t(db);
    EXPECT_EQ(NumberSeries::takeEach(db, {journals, receipts}), (QList<qint64>{91, 951}));
    EXPECT_EQ(NumberSeries::take(db, receipts), 952);
}

// The greatest number of a year is read from each writer's greatest number of
// each day, kept beside the rows: it follows every way the rows change.
TEST_P(NumberSeriesTest, TheKeptGreatestNumbersFollowTheRowsAddedRemovedAndRenumbered)
{
    Database& db = ts->db();
    const NumberSeriesDef series = receiptSeries(ts->session);  // 2024-2025
    ASSERT_FALSE(series.greatestSql.isEmpty());
    post(db, 5, "RCPT", QDate(2024, 4, 1));
    post(db, 9, "rcpt", QDate(2024, 4, 1));  // one writer however spelt
    post(db, 400, "JRNL", QDate(2024, 4, 1));  // not a receipt writer
    post(db, 500, "SAVE", QDate(2025, 4, 1));  // the next year
    EXPECT_EQ(NumberSeries::propose(db, series), 10);
    EXPECT_EQ(NumberSeries::propose(db, voucherSeries(ts->session, "JRNL", true)), 401);
    {
        Transaction t(db);
        // Rows written and numbers taken in one transaction count at once.
        post(db, 20, "LOAN", QDate(2024, 7, 1));
        EXPECT_EQ(NumberSeries::take(db, series), 21);
        {
            Transaction inner(db);
            post(db, 60, "SAVE", QDate(2024, 7, 2));
            EXPECT_EQ(NumberSeries::greatestInUse(db, series), 60);
        }  // rolled back: gone again
        EXPECT_EQ(NumberSeries::greatestInUse(db, series), 20);
        t.commit();
    }
    EXPECT_EQ(NumberSeries::propose(db, series), 21);
    // A row renumbered, its rows noted as the writer that changes them notes
    // them; a row removed.
    {
        Transaction t(db);
        db.exec("UPDATE TranMast SET Rec_No = 30 WHERE Rec_No = 9");
        noteLedgerRows(db, "Rec_No = ?", {30});
        t.commit();
    }
    EXPECT_EQ(NumberSeries::propose(db, series), 31);
    removeLedgerRows(db, "Rec_No IN (20, 30)", {});
    EXPECT_EQ(NumberSeries::propose(db, series), 6);
    EXPECT_EQ(keptNumberDifferences(db), QStringList());
    // Kept numbers that drifted from the rows are told, and filled again.
    db.exec("UPDATE VoucherNoDay SET GreatestNo = 7 WHERE RptMod = ? AND TranDate = ?", {"RCPT", QDate(2024, 4, 1)});
    EXPECT_EQ(keptNumberDifferences(db), QStringList{"RCPT 01/04/2024 kept 7, ledger 5"});
    rebuildKeptNumbers(db);
    EXPECT_EQ(keptNumberDifferences(db), QStringList());
}

TEST_P(NumberSeriesTest, TwoDesksPostingAtOnceNeverGetTheSameReceiptNumber)
{
    const NumberSeriesDef series = receiptSeries(ts->session);
    constexpr int perDesk = 40;
    std::vector<QList<qint64>> taken(2);
    std::vector<std::string> failures(2);

    auto desk = [&](int i) {
        try {
            auto db = ts->openAnother();
            for (int k = 0; k < perDesk; ++k) {
                Transaction t(*db);
                const qint64 n = NumberSeries::take(*db, series);
                post(*db, double(n), i == 0 ? "SAVE" : "RCPT", QDate(2024, 6, 15));
                t.commit();
                taken[i] << n;
            }
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    };
    std::thread a(desk, 0), b(desk, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");

    QList<int> expected;
    for (int n = 1; n <= 2 * perDesk; ++n)
        expected << n;
    EXPECT_EQ(recNos(ts->db()), expected);
    QSet<qint64> distinct;
    for (const auto& list : taken)
        for (qint64 n : list)
            distinct.insert(n);
    EXPECT_EQ(distinct.size(), 2 * perDesk);
}

TEST_P(NumberSeriesTest, ANumberTypedAtOneDeskIsNeverTakenAtAnother)
{
    const NumberSeriesDef series = receiptSeries(ts->session);
    post(ts->db(), 1, "SAVE", QDate(2024, 6, 15));
    EXPECT_THROW(NumberSeries::claim(ts->db(), series, 2), KoviraError);  // outside a transaction
    {
        Transaction t(ts->db());
        EXPECT_FALSE(NumberSeries::claim(ts->db(), series, 1));
        EXPECT_TRUE(NumberSeries::claim(ts->db(), series, 2));
    }

    // One desk takes the next numbers while the clerk of another types the
    // number his screen proposed a moment before.
    constexpr int perDesk = 40;
    std::vector<std::string> failures(2);
    auto desk = [&](int i) {
        try {
            auto db = ts->openAnother();
            for (int k = 0; k < perDesk; ++k) {
                const qint64 typed = NumberSeries::propose(*db, series);
                Transaction t(*db);
                const qint64 n = i == 0 ? NumberSeries::take(*db, series)
                                        : (NumberSeries::claim(*db, series, typed) ? typed : 0);
                if (n == 0)
                    continue;  // given meanwhile: refused, nothing written
                post(*db, double(n), i == 0 ? "SAVE" : "CSAV", QDate(2024, 6, 15));
                t.commit();
            }
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    };
    std::thread a(desk, 0), b(desk, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    const QList<int> numbers = recNos(ts->db());
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size());
}

KOVIRA_INSTANTIATE_ENGINES(NumberSeriesTest);

} // namespace
