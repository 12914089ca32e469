#include "support/TestSession.h"

#include "SyntheticSociety.h"
#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"

#include <QSqlQuery>
#include <cmath>

using namespace kovira;
using namespace kovira::test;
using namespace kovira::bench;

namespace {

// A signed balance in whole paise.
qint64 paise(double rupees)
{
    return std::llround(rupees * 100);
}

class SyntheticSocietyTest : public EngineTest {};

// The books of a small society, as an outside ledger program would check them.
TEST_P(SyntheticSocietyTest, SocietyHoldsWholePaiseAndItsBooksBalance)
{
    // Vouchers fill the first society's rows; the second has too few rows for
    // all its accounts' interest rows; in the third the draws of the accounts'
    // rows overshoot the count, and some are left out; the fourth has many
    // rows an account, and its loans' repayments are made smaller.
    const SocietySize sizes[] = {
        {40, 120, 2, 3000, 7}, {40, 120, 2, 300, 3}, {4, 1, 1, 100, 12}, {4, 10, 1, 3000, 5}};
    for (const SocietySize& size : sizes) {
        SCOPED_TRACE(size.rows);
        TestSession s(options());
        Database& db = s.db();
        const SocietyFacts facts = generateSociety(db, size);

        // The rows asked for, and beside them the agents' hand-ins.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE RptMod <> 'PENT'").toLongLong(), size.rows);
        EXPECT_EQ(facts.rows, db.scalar("SELECT COUNT(*) FROM TranMast").toLongLong());
        EXPECT_TRUE(tableAnalysed(db, "TranMast"));
        // The daily accounts' collections stand under the accounts' agents.
        if (db.scalar("SELECT COUNT(*) FROM PipdaMas").toInt() > 0) {
            EXPECT_FALSE(facts.busiestAgent.isEmpty());
            EXPECT_GT(db.scalar("SELECT COUNT(*) FROM PipgTran").toInt(), 0);
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM PipgTran t JOIN PipdaMas m ON m.Num = t.Num "
                                "WHERE t.RptMod = 'PENT' AND (t.Ano <> m.Ano OR t.TranDate < m.Op_Dt)")
                          .toInt(),
                      0);
            // Each agent hands in what it collected, day by day.
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT Ano, TranDate, SUM(Cr_Amt) AS s FROM PipgTran "
                                "WHERE RptMod = 'PENT' GROUP BY Ano, TranDate) c LEFT JOIN TranMast h ON "
                                "h.RptMod = 'PENT' AND h.Ano = c.Ano AND h.TranDate = c.TranDate "
                                "WHERE h.Cr_Amt IS NULL OR h.Cr_Amt <> c.s")
                          .toInt(),
                      0);
        }
        // A monthly deposit's rows carry the account's agent.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast t JOIN PimaMast m ON m.Num = t.AcNo "
                            "WHERE t.M_Type = 'PIMA' AND (t.Ano IS NULL OR t.Ano <> m.Ano)")
                      .toInt(),
                  0);

        // Every amount is a whole number of paise, as the program writes it.
        int notWholePaise = 0;
        for (const char* sql : {"SELECT Cr_Amt, Dr_Amt FROM TranMast", "SELECT Op_Cr, Op_Dr FROM Acc_Mast"}) {
            QSqlQuery q = db.query(sql);
            while (q.next())
                for (int i = 0; i < 2; ++i)
                    if (roundPaise(q.value(i).toDouble()) != q.value(i).toDouble())
                        ++notWholePaise;
        }
        EXPECT_EQ(notWholePaise, 0);

        // A loan is repaid about as much however many rows an account has: its
        // repayments come to no more than 66 of the largest (10,000.99),
        // where the fourth society's would otherwise draw about 200.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT AcNo FROM TranMast WHERE M_Type = 'LOAN' AND "
                            "TranType = '' GROUP BY AcNo HAVING SUM(Cr_Amt) > 66 * 10000.99) r")
                      .toInt(),
                  0);

        // Every row but the accounts' openings names two heads of the chart.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast t WHERE t.TranType <> '**' AND ("
                            "NOT EXISTS (SELECT 1 FROM Acc_Mast h WHERE h.Name = t.Cr_Ac) OR "
                            "NOT EXISTS (SELECT 1 FROM Acc_Mast h WHERE h.Name = t.Dr_Ac))")
                      .toInt(),
                  0);

        // The trial balance agrees at the opening, within the years and at the end.
        for (const QDate& date : {facts.firstDay.addDays(-1), facts.firstDay.addDays(200), facts.lastDay}) {
            qint64 sum = 0;
            for (const HeadBalance& h : headBalances(db, date))
                sum += paise(h.balance);
            EXPECT_EQ(sum, 0) << date.toString(Qt::ISODate).toStdString();
        }

        // A head named by accounts' opening rows opens with their sum and
        // stands at the sum of its accounts' rows.
        const QList<QSqlRecord> rows =
            db.records("SELECT h.Name, COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0), "
                       "(SELECT SUM(o.Cr_Amt - o.Dr_Amt) FROM TranMast o WHERE o.Cr_Ac = h.Name "
                       "AND o.TranType = '**'), "
                       "(SELECT SUM(r.Cr_Amt - r.Dr_Amt) FROM TranMast r WHERE r.Cr_Ac = h.Name) "
                       "FROM Acc_Mast h WHERE EXISTS (SELECT 1 FROM TranMast o WHERE o.Cr_Ac = h.Name "
                       "AND o.TranType = '**') ORDER BY h.Name");
        QStringList accountHeads;
        for (const QSqlRecord& r : rows) {
            const QString head = r.value(0).toString();
            accountHeads << head;
            EXPECT_EQ(paise(r.value(1).toDouble()), paise(r.value(2).toDouble())) << head.toStdString();
            EXPECT_EQ(paise(headBalance(db, head, facts.lastDay)), paise(r.value(3).toDouble())) << head.toStdString();
        }
        EXPECT_TRUE(accountHeads.contains("Share Capital"));
    }
}

TEST_P(SyntheticSocietyTest, TooFewRowsForTheAccountsAreRefusedAndNothingIsWritten)
{
    Database& db = ts->db();
    EXPECT_THROW(generateSociety(db, {40, 120, 2, 10, 1}), KoviraError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Acc_Mast").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 0);
    EXPECT_TRUE(db.indexExists("ixTranMastCrHeadOther"));
}

KOVIRA_INSTANTIATE_ENGINES(SyntheticSocietyTest);

} // namespace
