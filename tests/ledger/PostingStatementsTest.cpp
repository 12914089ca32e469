// A posting's ledger row is held back on the server until its additions to
// the kept totals go, in their statement: what every statement after the row
// sees, what a refused row leaves, and what goes over the wire.
#include "support/LedgerChecks.h"
#include "ledger/CashAndSavingFixture.h"
#include "support/StatementTrace.h"
#include "support/TestSession.h"

#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/db/DriverHandles.h"

#include <QSqlRecord>

#include <cstdio>

using namespace kovira;
using namespace kovira::test;

namespace {

class PostingStatementsTest : public CashAndSavingTest {
protected:
    // A deposit into the saving head against cash (a withdrawal: dr).
    static TranRow row(const QDate& date, double cr, double dr, const char* narration = nullptr)
    {
        TranRow r = CashAndSavingTest::row(date, cr, dr);
        r.Rec_No = 1;
        if (narration)
            r.Narration = QString::fromLatin1(narration);
        return r;
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
    // The kept totals against a recount, and the two heads' balances as
    // they give them against the figures worked out by hand.
    void expectBooks(double saving, const char* after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(keptTotalDifferences(db()), QStringList());
        EXPECT_DOUBLE_EQ(headBalance(db(), "Saving", QDate()), saving);
        EXPECT_DOUBLE_EQ(headBalance(db(), "Cash", QDate()), -saving);
    }
};

TEST_P(PostingStatementsTest, EveryStatementAfterAPostingsRowSeesItAndARolledBackLevelTakesItsRowsAway)
{
    const QDate first(2024, 4, 1), second(2024, 4, 2);
    {
        Transaction t(db());
        insertTranRow(db(), row(first, 100, 0));
        // A read, a numbered row and an update after it, each through the
        // connection: each sees the row, and the row was written first.
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {first}), 1);
        const qint64 numbered = insertTranRowNumbered(db(), row(first, 5, 0));
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ? AND Rno < ?", {first, numbered}), 1);
        EXPECT_EQ(db().exec("UPDATE Acc_Mast SET Op_Cr = Op_Cr WHERE Name = ? AND EXISTS (SELECT 1 FROM TranMast "
                            "WHERE TranDate = ? AND Cr_Amt = 100)",
                            {QStringLiteral("Saving"), first}),
                  1);
        {
            Transaction inner(db());
            insertTranRow(db(), row(second, 40, 0));
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?", {second}), 0) << "the level rolled back";
        {
            Transaction inner(db());
            insertTranRow(db(), row(second, 7, 0));
            inner.commit();
        }
        insertTranRow(db(), row(second, 0, 3));
        t.commit();
    }
    // 500 opening + 100 + 5 + 7 - 3.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 4);
    expectBooks(609, "a posting with statements between its rows");

    {
        Transaction t(db());
        insertTranRow(db(), row(second, 50, 0));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 4);
    expectBooks(609, "a posting rolled back");

    // A voucher's legs are numbered in the order written, however they go.
    {
        Transaction t(db());
        for (const double amount : {11.0, 12.0, 13.0})
            insertTranRow(db(), row(second, amount, 0, "leg"));
        t.commit();
    }
    QStringList legs;
    for (const QSqlRecord& r : db().records("SELECT Cr_Amt FROM TranMast WHERE Narration = ? ORDER BY Rno", {"leg"}))
        legs << QString::number(r.value(0).toDouble());
    EXPECT_EQ(legs, QStringList({"11", "12", "13"}));
    expectBooks(645, "a voucher of three legs");
}

TEST_P(PostingStatementsTest, ARowTheDatabaseRefusesLeavesNothingOfItsPostingAndSaysSo)
{
    if (db().engine() == Engine::SQLite) {
        db().exec("CREATE TRIGGER refuseRow BEFORE INSERT ON TranMast WHEN NEW.Narration = 'refused' BEGIN "
                  "SELECT RAISE(ABORT, 'refused for the test'); END");
    } else {
        db().exec("CREATE OR REPLACE FUNCTION refuse_row() RETURNS trigger AS $$ BEGIN IF NEW.Narration = 'refused' "
                  "THEN RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db().exec("CREATE TRIGGER refuseRow BEFORE INSERT ON TranMast FOR EACH ROW EXECUTE FUNCTION refuse_row()");
    }
    insertTranRow(db(), row(QDate(2024, 4, 1), 10, 0));
    expectBooks(510, "a row posted");
    // The refused row alone, and after a row of its posting the database
    // takes.
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "after another row" : "alone");
        QString words;
        try {
            Transaction t(db());
            if (after)
                insertTranRow(db(), row(QDate(2024, 4, 1), 20, 0));
            insertTranRow(db(), row(QDate(2024, 4, 2), 30, 0, "refused"));
            t.commit();
        } catch (const DbError& e) {
            words = e.description();
        }
        EXPECT_TRUE(words.startsWith("The database refused the command, and nothing of it was saved."))
            << words.toStdString();
        EXPECT_TRUE(words.contains("refused for the test")) << words.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TranMast"), 1);
        expectBooks(510, "a refused posting");
    }
    insertTranRow(db(), row(QDate(2024, 4, 2), 1, 0));
    expectBooks(511, "a posting after the refused ones");
}

// The posting reads what its row may stand on (its account's master held,
// the closed years, its stored runs), then sends its row and its kept
// totals in one statement.
TEST_P(PostingStatementsTest, APostingReadsWhereItsRowMayStandAndSendsOneStatementBeforeItsCommit)
{
    if (db().engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "the embedded database runs each statement where it is called";
    // A desk of its own, traced from its opening, so that every statement
    // it prepares is seen with its text.
    const std::unique_ptr<Database> desk = Database::open(db().settings());
    PGconn* c = driver::pgConnection(desk->connection());
    ASSERT_NE(c, nullptr);
    FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    PQtrace(c, trace);
    PQsetTraceFlags(c, PQTRACE_SUPPRESS_TIMESTAMPS);
    // The first posting prepares what the connection keeps prepared; the
    // second is counted.
    for (const double amount : {10.0, 20.0}) {
        Transaction t(*desk);
        insertTranRow(*desk, row(QDate(2024, 4, 1), amount, 0));
        t.commit();
    }
    PQuntrace(c);
    const QStringList sent = StatementTrace::pgStatementsSent(trace);
    std::fclose(trace);
    const qsizetype begin = sent.lastIndexOf(QStringLiteral("BEGIN"));
    ASSERT_GE(begin, 0) << sent.join('\n').toStdString();
    // What the posting sends between its BEGIN and its COMMIT, but the
    // transaction's mark (CommandMark), which any save carries.
    QStringList posting;
    for (qsizetype i = begin + 1; i < sent.size() && sent[i] != QStringLiteral("COMMIT"); ++i)
        if (!sent[i].contains(QStringLiteral("CommandMark")))
            posting << sent[i];
    ASSERT_EQ(posting.size(), 2) << posting.join('\n').toStdString();
    // The read, kept prepared: its values alone.
    EXPECT_FALSE(posting[0].contains(QStringLiteral("INSERT"))) << posting[0].toStdString();
    EXPECT_TRUE(posting[1].contains(QStringLiteral("INSERT INTO TranMast"))) << posting[1].toStdString();
    EXPECT_TRUE(posting[1].contains(QStringLiteral("INSERT INTO HeadDayTotal"))) << posting[1].toStdString();
    EXPECT_EQ(sent.mid(begin).count(QStringLiteral("COMMIT")), 1);
    expectBooks(530, "two postings counted");
}

KOVIRA_INSTANTIATE_ENGINES(PostingStatementsTest);

} // namespace
