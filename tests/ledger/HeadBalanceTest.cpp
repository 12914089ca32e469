#include "support/TestSession.h"

#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"

#include <QSqlQuery>

using namespace kovira;
using namespace kovira::test;

namespace {

class HeadBalanceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Database& db = ts->db();
        // Cash opens with 1000 in hand (a debit), the saving head with 500
        // owed to depositors (a credit); the stationery head has neither.
        db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr, SrNo) VALUES ('Cash', 'CASH', 0, 1000, 1)");
        db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr, SrNo) VALUES ('Saving A/c', 'LIABILITY', 600, 100, 2)");
        db.exec("INSERT INTO Acc_Mast (Name, AType) VALUES ('Stationery', 'EXPENSE')");

        row("2024-04-01", 100, 0, "Saving A/c", "Cash");   // deposit
        row("2024-04-02", 0, 40, "Saving A/c", "Cash");    // withdrawal
        row("2024-04-02", 25, 0, "Cash", "Saving A/c");    // journal: cash credited
        row("2024-04-03", 70, 0, "Saving A/c", "Saving A/c");  // both sides one head
        row("2024-04-05", 10, 0, "Saving A/c", "Cash");    // after the boundary
        // An account's opening row names the head but does not move it.
        TranRow opening;
        opening.M_Type = "NIDH";
        opening.AcNo = "000001";
        opening.TranType = "**";
        opening.TranDate = QDate(2024, 4, 1);
        opening.Cr_Amt = 999;
        opening.Cr_Ac = "Saving A/c";
        opening.RptMod = "NIDH";
        insertTranRow(db, opening);
        // A row written by statement without a debit amount.
        db.exec("INSERT INTO TranMast (TranDate, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac) VALUES (?, 5, NULL, 'Saving A/c', 'Cash')",
                {QDate(2024, 4, 3)});
        noteLedgerDays(db, {QDate(2024, 4, 3)});
        // A head that is named by rows but has no Acc_Mast row.
        row("2024-04-03", 0, 12.5, "Suspense", "Cash");
    }
    void row(const char* date, double cr, double dr, const QString& crAc, const QString& drAc)
    {
        TranRow r;
        r.M_Type = "SAVE";
        r.AcNo = "000001";
        r.TranDate = QDate::fromString(date, Qt::ISODate);
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = crAc;
        r.Dr_Ac = drAc;
        r.RptMod = "SAVE";
        insertTranRow(ts->db(), r);
    }
};

TEST_P(HeadBalanceTest, HeadBalanceMatchesTheHandWorkedFigures)
{
    Database& db = ts->db();
    struct Case {
        const char* head;
        QDate date;
        double balance;
    };
    // Saving at 3 April: 600 - 100 + 100 - 40 - 25 + 0 + 5 = 540.
    // Cash at 3 April: -1000 - 100 + 40 + 25 - 5 + 12.5 = -1027.5.
    const Case cases[] = {
        {"Saving A/c", QDate(2024, 3, 31), 500},   {"Cash", QDate(2024, 3, 31), -1000},
        {"Saving A/c", QDate(2024, 4, 1), 600},    {"Cash", QDate(2024, 4, 1), -1100},
        {"Saving A/c", QDate(2024, 4, 3), 540},    {"Cash", QDate(2024, 4, 3), -1027.5},
        {"Saving A/c", QDate(2024, 4, 4), 540},    {"Cash", QDate(2024, 4, 4), -1027.5},
        {"Saving A/c", QDate(2024, 4, 5), 550},    {"Cash", QDate(2024, 4, 5), -1037.5},
        {"Stationery", QDate(2024, 4, 5), 0},      {"Suspense", QDate(2024, 4, 5), -12.5},
        {"Nobody", QDate(2024, 4, 5), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(headBalance(db, c.head, c.date), c.balance) << c.head << " " << c.date.toString().toStdString();

    const double cash = headBalance(db, "Cash", QDate(2024, 4, 3));
    EXPECT_DOUBLE_EQ(isDebit(cash), 1027.5);
    EXPECT_DOUBLE_EQ(isCredit(cash), 0);
    const double saving = headBalance(db, "Saving A/c", QDate(2024, 4, 3));
    EXPECT_DOUBLE_EQ(isDebit(saving), 0);
    EXPECT_DOUBLE_EQ(isCredit(saving), 540);
}

TEST_P(HeadBalanceTest, AllHeadsInOneQueryAgreeWithEachHeadAndSplitInSql)
{
    Database& db = ts->db();
    for (const QDate& date : {QDate(2024, 3, 31), QDate(2024, 4, 2), QDate(2024, 4, 5)}) {
        const QList<HeadBalance> heads = headBalances(db, date);
        ASSERT_EQ(heads.size(), 3);
        // Heads not yet arranged come first, then by SrNo.
        EXPECT_EQ(heads[0].name, "Stationery");
        EXPECT_TRUE(heads[0].srNo.isNull());
        EXPECT_EQ(heads[1].name, "Cash");
        EXPECT_EQ(heads[2].name, "Saving A/c");
        for (const HeadBalance& h : heads)
            EXPECT_DOUBLE_EQ(h.balance, headBalance(db, h.name, date)) << h.name.toStdString();
    }

    // The trial-balance form: debit and credit columns from one signed balance.
    const SqlFragment f = headBalancesSql(db, QDate(2024, 4, 3));
    QVariantList params = f.params;
    params << QStringLiteral("CASH");
    QSqlQuery q = db.query("SELECT Name, " + isDebitSql("Balance") + " AS cu_Dr, " + isCreditSql("Balance") +
                               " AS Cu_cr FROM (" + f.sql + ") hb WHERE AType <> ? ORDER BY Name",
                           params);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("Name").toString(), "Saving A/c");
    EXPECT_DOUBLE_EQ(q.value("cu_Dr").toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.value("Cu_cr").toDouble(), 540);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("Name").toString(), "Stationery");
    EXPECT_DOUBLE_EQ(q.value("Cu_cr").toDouble(), 0);
    EXPECT_FALSE(q.next());

    // Heads without an Acc_Mast row still show among the movements.
    const SqlFragment m = headMovementsSql(db, QDate(2024, 4, 5));
    QVariantList mp = m.params;
    mp << QStringLiteral("Suspense");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Movement FROM (" + m.sql + ") x WHERE Head = ?", mp).toDouble(), -12.5);
}

TEST(HeadBalanceSplit, DebitAndCreditPartsOfASignedBalance)
{
    struct Case {
        double balance, debit, credit;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{-250.5, 250.5, 0}, Case{250.5, 0, 250.5}}) {
        EXPECT_DOUBLE_EQ(isDebit(c.balance), c.debit);
        EXPECT_DOUBLE_EQ(isCredit(c.balance), c.credit);
        EXPECT_DOUBLE_EQ(isCredit(c.balance) - isDebit(c.balance), c.balance);
    }
}

KOVIRA_INSTANTIATE_ENGINES(HeadBalanceTest);

} // namespace
