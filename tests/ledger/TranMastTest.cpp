#include "support/TestSession.h"

#include "core/NumberFormat.h"
#include "platform/db/StoredDate.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/TranMast.h"
#include "ledger/TranRowBulkWriter.h"
#include "ledger/LedgerIndexesAside.h"
#include "shell/DatabaseSchema.h"
#include "ledger/HeadDayTotals.h"

#include <functional>

#include <QSqlQuery>

using namespace kovira;
using namespace kovira::test;

namespace {

class TranMastTest : public EngineTest {
protected:
    qint64 post(const QString& kind, const QString& acNo, const QDate& date, double cr, double dr,
                const QString& type = QString())
    {
        TranRow r;
        r.M_Type = kind;
        r.AcNo = acNo;
        r.TranDate = date;
        r.TranType = type;
        r.Cr_Amt = cr;
        r.Dr_Amt = dr;
        r.Cr_Ac = "Head";
        r.Dr_Ac = "Cash";
        r.RptMod = baseKind(kind);
        return insertTranRowNumbered(ts->db(), r);
    }
};

TEST_P(TranMastTest, AccountBalanceTakesOpeningRowsLeavesTwinsOutAndTurnsTheLoanSign)
{
    Database& db = ts->db();
    post("SAVE", "000001", QDate(2024, 4, 1), 200, 0, "**");  // opening row
    post("SAVE", "000001", QDate(2024, 4, 10), 100, 0, "D");
    post("SAVE", "000001", QDate(2024, 4, 20), 0, 30, "W");
    post("SAVI", "000001", QDate(2024, 4, 20), 50, 0, "I");   // interest twin
    post("SAVE", "000002", QDate(2024, 4, 20), 999, 0, "D");  // another account
    post("CSAV", "000001", QDate(2024, 4, 20), 300, 0, "D");  // another kind, same number
    post("CSVI", "000001", QDate(2024, 4, 21), 50, 0, "I");
    post("LOAN", "000009", QDate(2024, 5, 1), 0, 10000, "NL");
    post("LOAN", "000009", QDate(2024, 6, 1), 4000, 0);

    struct Case {
        const char* kind;
        const char* acNo;
        QDate date;
        double balance;
    };
    const Case cases[] = {
        {"SAVE", "000001", QDate(2024, 3, 31), 0},   {"SAVE", "000001", QDate(2024, 4, 1), 200},
        {"SAVE", "000001", QDate(2024, 4, 19), 300}, {"SAVE", "000001", QDate(2024, 4, 20), 270},
        {"SAVE", "000001", QDate(), 270},             {"CSAV", "000001", QDate(2024, 4, 30), 300},
        {"LOAN", "000009", QDate(2024, 5, 31), -10000}, {"LOAN", "000009", QDate(2024, 6, 1), -6000},
        {"SAVE", "000404", QDate(2024, 6, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(accountBalance(db, c.kind, c.acNo, c.date), c.balance) << c.kind << c.acNo;

    EXPECT_DOUBLE_EQ(shownBalance("LOAN", accountBalance(db, "LOAN", "000009", QDate(2024, 6, 1))), 6000);
    EXPECT_DOUBLE_EQ(shownBalance("LONI", -10), 10);
    EXPECT_DOUBLE_EQ(shownBalance("SAVE", 270), 270);

    // The balances of every account of a kind in one query agree.
    const SqlFragment f = accountBalancesSql("SAVE", QDate(2024, 4, 20));
    QSqlQuery q = db.query("SELECT AcNo, Balance FROM (" + f.sql + ") b ORDER BY AcNo", f.params);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "000001");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 270);
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 999);
    EXPECT_FALSE(q.next());
}

TEST_P(TranMastTest, RowRoundTripsWithEmptyAndNullTextAmountsInPaiseAndNewRno)
{
    Database& db = ts->db();
    TranRow r;
    r.Rec_No = 12;
    r.Sid = 1;
    r.M_Type = "LOAN";
    r.AcNo = "A00012";
    r.TranDate = QDate(2024, 7, 1);
    r.TranTime = QTime(10, 15, 30);
    r.TranType = "CL";
    r.Cr_Amt = 1234.5678;
    r.Cr_Ac = "Loan A/c";
    r.Dr_Ac = "Cash";
    r.Narration = "";  // written as empty text
    r.RptMod = "LCLO";
    r.AddUser = "RKP";
    r.Rec_SrNo = 3.0;
    r.Retu_Date = QDate(1947, 1, 1);  // a former system's "no date"
    const qint64 first = insertTranRowNumbered(db, r);
    const qint64 second = insertTranRowNumbered(db, r);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    const auto back = readTranRow(db, first);
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(back->Cr_Amt, 1234.57);
    EXPECT_DOUBLE_EQ(back->Dr_Amt, 0);
    EXPECT_EQ(back->TranDate, QDate(2024, 7, 1));
    EXPECT_EQ(back->TranTime, QTime(10, 15, 30));
    EXPECT_EQ(back->AcNo, "A00012");
    EXPECT_EQ(back->AddUser.toString(), "RKP");
    EXPECT_DOUBLE_EQ(back->Rec_SrNo.toDouble(), 3);
    EXPECT_FALSE(back->Retu_Date.isValid());
    EXPECT_FALSE(readTranRow(db, second + 100).has_value());

    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE Narration = ''").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE Mno IS NULL AND Payment IS NULL "
                        "AND AuditStatus IS NULL AND Retu_Date IS NULL").toInt(), 2);
}

TEST_P(TranMastTest, ARowOfADailyOrMonthlyDepositCarriesTheAccountsAgent)
{
    Database& db = ts->db();
    db.exec("INSERT INTO PipdaMas (Num, Ano, Name) VALUES ('000001', '0007', 'A')");
    db.exec("INSERT INTO PimaMast (Num, Ano, Name) VALUES ('000001', '0009', 'B')");
    db.exec("INSERT INTO PimaMast (Num, Name) VALUES ('000002', 'C')");
    struct Case {
        const char* kind;
        const char* acNo;
        const char* writersAgent;  // nullptr: the writer leaves Ano unset
        const char* stored;        // nullptr: NULL
    };
    const Case cases[] = {
        {"PIPG", "000001", nullptr, "0007"},
        {"PIMA", "000001 ", nullptr, "0009"},
        {"PIPG", "", "0005", "0005"},          // the agent's hand-in names no account
        {"PIMA", "000001", "0009", "0009"},
        {"PIMA", "000002", nullptr, nullptr},  // an account without an agent
        {"PIMA", "000404", nullptr, nullptr},
        {"PIMI", "000001", nullptr, nullptr},  // the interest twin is no account's row
        {"SAVE", "000001", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.acNo);
        TranRow r;
        r.M_Type = c.kind;
        r.AcNo = c.acNo;
        r.TranDate = QDate(2024, 6, 1);
        r.Cr_Amt = 100;
        r.Cr_Ac = "Head";
        r.Dr_Ac = "Cash";
        r.RptMod = "RCPT";
        if (c.writersAgent)
            r.Ano = c.writersAgent;
        const QVariant stored = db.scalar("SELECT Ano FROM TranMast WHERE Rno = ?", {insertTranRowNumbered(db, r)});
        EXPECT_EQ(stored.isNull(), c.stored == nullptr) << stored.toString().toStdString();
        if (c.stored)
            EXPECT_EQ(stored.toString(), c.stored);
    }
}

TEST_P(TranMastTest, RowsWrittenManyAtOnceAreStoredAsOneByOne)
{
    Database& db = ts->db();
    db.exec("INSERT INTO PimaMast (Num, Ano, Name) VALUES ('000001', '0009', 'B')");
    // More rows than one statement takes, of every kind of value: the
    // account's agent, a time, null and empty texts, amounts to round.
    QList<TranRow> rows;
    for (int i = 0; i < 230; ++i) {
        TranRow r;
        r.Rec_No = 500 + i / 3;
        r.Sid = i % 3 + 1;
        r.M_Type = i % 5 == 0 ? "PIMA" : "SAVE";
        r.AcNo = "000001";
        r.Mno = i % 2 ? QString("000007") : QString();
        r.TranDate = QDate(2024, 6, 1 + i % 4);
        if (i == 7)
            r.TranTime = QTime(9, 30);
        r.TranType = "D";
        r.Cr_Amt = 10.005 + i;
        r.Dr_Amt = i % 7 == 0 ? 3 : 0;
        r.Cr_Ac = i % 2 ? "Head" : "head";
        r.Dr_Ac = "Cash";
        r.Narration = i % 4 ? QString("Many") : QString("");
        r.RptMod = "RCPT";
        r.Rec_SrNo = double(i / 3);
        rows << r;
    }
    auto stored = [&](const QString& rptMod) {
        QStringList out;
        QSqlQuery q = db.query("SELECT Rec_No, Sid, M_Type, AcNo, Ano, Mno, TranDate, TranTime, TranType, Cr_Amt, Dr_Amt, "
                               "Cr_Ac, Dr_Ac, Narration, Payment, Rec_SrNo FROM TranMast WHERE RptMod = ? ORDER BY Rno",
                               {rptMod});
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < 16; ++c)
                values << (q.value(c).isNull() ? QString("NULL") : q.value(c).toString());
            out << values.join('|');
        }
        return out;
    };
    {
        Transaction t(db);
        insertTranRows(db, rows);
        t.commit();
    }
    for (TranRow& r : rows)
        r.RptMod = "LMUL";
    for (const TranRow& r : rows)
        insertTranRow(db, r);
    const QStringList many = stored("RCPT");
    ASSERT_EQ(many.size(), 230);
    EXPECT_EQ(many, stored("LMUL"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'RCPT' AND Ano = '0009'").toInt(), 46);

    // Written many at once with their numbers: each number names its own row.
    for (TranRow& r : rows)
        r.RptMod = "NUMB";
    QList<qint64> rnos;
    {
        Transaction t(db);
        rnos = insertTranRowsNumbered(db, rows);
        t.commit();
    }
    EXPECT_EQ(many, stored("NUMB"));
    ASSERT_EQ(rnos.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(db.scalar("SELECT Cr_Amt FROM TranMast WHERE Rno = ? AND RptMod = 'NUMB'", {rnos[i]}).toDouble(),
                  roundPaise(rows[i].Cr_Amt))
            << i;
}

// Journal legs over a year, a voucher of two legs on forty heads, each
// with its own narration; what they move "Head 7" by is added to `head7`.
QList<TranRow> journalLegs(int count, double& head7)
{
    QList<TranRow> rows;
    for (int i = 0; i < count; ++i) {
        TranRow r;
        r.Rec_No = i / 2 + 1;
        r.M_Type = r.RptMod = "JRNL";
        r.TranDate = QDate(2009, 4, 1).addDays(i / 2 % 365);
        r.Cr_Amt = i % 2 ? 0 : 10 + i % 97;
        r.Dr_Amt = i % 2 ? 10 + (i - 1) % 97 : 0;
        r.Cr_Ac = QStringLiteral("Head %1").arg(i % 40);
        r.Narration = QStringLiteral("Voucher %1").arg(i / 2 + 1);
        if (i % 40 == 7)
            head7 += r.Cr_Amt - r.Dr_Amt;
        rows << r;
    }
    return rows;
}

// A bulk writer told of many rows to come into an empty ledger (an import
// on a new society) may write them, and the heads' totals of their days,
// with the tables' indexes set aside: whether its transaction rolls back,
// reads the rows and balances before it ends or commits without a word, the
// ledger and its totals keep the indexes their schema declares.
// The indexes of the ledger and of the heads' totals, each with its
// definition, by name.
QStringList ledgerIndexes(Database& db)
{
    QStringList out;
    QSqlQuery q = db.query(db.engine() == Engine::SQLite
                               ? QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                                "lower(tbl_name) IN ('tranmast', 'headdaytotal', 'headlinetotal') "
                                                "ORDER BY name")
                               : QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = "
                                                "current_schema() AND tablename IN ('tranmast', 'headdaytotal', "
                                                "'headlinetotal') ORDER BY indexname"));
    while (q.next())
        out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return out;
}

TEST_P(TranMastTest, ABulkWriteIntoAnEmptyLedgerLeavesItsIndexesAsDeclared)
{
    Database& db = ts->db();
    const auto indexes = [&db] { return ledgerIndexes(db); };
    const QStringList declared = indexes();
    ASSERT_GE(declared.size(), 8);
    double head7 = 0;
    const QList<TranRow> rows = journalLegs(24000, head7);
    const auto write = [&](Transaction& t, bool readBeforeTheEnd) {
        TranRowBulkWriter writer(db, rows.size());
        for (qsizetype from = 0; from < rows.size(); from += 2000)
            writer.add(rows.mid(from, 2000));
        if (readBeforeTheEnd) {
            writer.finish();
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'HEAD 7'").toInt(), rows.size() / 40);
            EXPECT_DOUBLE_EQ(headBalance(db, "head 7", QDate()), head7);
            EXPECT_EQ(indexes(), declared);
        }
        t.commit();
    };
    {
        Transaction t(db);
        TranRowBulkWriter writer(db, rows.size());
        writer.add(rows);
    }
    EXPECT_EQ(indexes(), declared);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 0);
    for (const bool readBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(readBeforeTheEnd ? "read before the end" : "committed without a word");
        Transaction t(db);
        write(t, readBeforeTheEnd);
        EXPECT_EQ(indexes(), declared);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), rows.size());
        EXPECT_DOUBLE_EQ(headBalance(db, "Head 7", QDate()), head7);
        Transaction remove(db);
        TranRowBulkWriter(db).remove(QStringLiteral("Rno > ?"), {0});
        remove.commit();
    }
}

// The ledger's indexes that no import reads, which runs taken as one (the
// import screen's presses) set aside until they end.
const QSet<QString> kUnreadByImports{"ixtranmastaccounttype", "ixtranmastcrheadother", "ixtranmastdrheadother",
                                     "ixtranmastreceiptsr", "ixtranmastvoucher", "ixtranmastmember"};

// The declared indexes less those named.
QStringList indexesBut(const QStringList& all, const QSet<QString>& aside)
{
    QStringList out;
    for (const QString& ix : all)
        if (!aside.contains(ix.section(QLatin1Char(' '), 0, 0).toLower()))
            out << ix;
    return out;
}

// A row of "HEAD 7" posted one by one, so that the ledger holds rows before
// the bulk writes.
TranRow firstRowOfHead7(Database& db)
{
    TranRow first;
    first.M_Type = first.RptMod = "JRNL";
    first.TranDate = QDate(2009, 4, 4);
    first.Cr_Amt = 5;
    first.Cr_Ac = QStringLiteral("HEAD 7");
    first.Dr_Ac = QStringLiteral("CASH");
    insertTranRow(db, first);
    return first;
}

// Runs taken as one, each its own transaction and commit, into a ledger
// that holds rows: the indexes no import reads stay aside from the first
// press of many rows until the runs end, while every read gives what the
// rows say; a press that fails, or another desk that starts meanwhile on
// PostgreSQL, leaves them as they were; the end builds them as declared and
// analyses the tables the runs wrote, once.
TEST_P(TranMastTest, RunsTakenAsOneSetTheUnreadIndexesAsideUntilTheyEnd)
{
    Database& db = ts->db();
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QStringList declared = ledgerIndexes(db);
    const TranRow first = firstRowOfHead7(db);
    double head7 = first.Cr_Amt;
    const QList<TranRow> rows = journalLegs(48000, head7);
    const QList<TranRow> firstHalf = rows.mid(0, 24000), secondHalf = rows.mid(24000);
    double firstHalf7 = first.Cr_Amt;
    int head7On4th = 1;
    for (const TranRow& r : firstHalf)
        if (r.Cr_Ac == QLatin1String("Head 7")) {
            firstHalf7 += r.Cr_Amt - r.Dr_Amt;
            head7On4th += r.TranDate == first.TranDate;
        }
    const auto press = [&](const QList<TranRow>& part, bool fails) {
        Transaction t(db);
        TranRowBulkWriter writer(db, part.size());
        writer.add(part);
        if (fails)
            throw KoviraError(QStringLiteral("the check differs"));
        t.commit();
        analyseAfterBulkWrite(db, {QStringLiteral("TranMast")});
    };
    const QStringList aside = indexesBut(declared, kUnreadByImports);
    {
        LedgerIndexesAside screen(db);
        press(firstHalf, false);
        EXPECT_EQ(ledgerIndexes(db), aside);
        EXPECT_EQ(ledgerIndexesNamedAside(db), kUnreadByImports);
        EXPECT_DOUBLE_EQ(headBalance(db, "head 7", QDate()), firstHalf7);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = 'HEAD 7' AND TranDate = ?", {QDate(2009, 4, 4)})
                      .toInt(),
                  head7On4th);
        EXPECT_FALSE(tableAnalysed(db, QStringLiteral("TranMast"))) << "analysed once, at the end";

        // Another desk starts meanwhile: the indexes are the session's to
        // build. (SQLite's database is one desk's.)
        if (pg) {
            std::unique_ptr<Database> other = ts->openAnother();
            startInTurn(*other);
            EXPECT_TRUE(schemaIsCurrent(*other));
            EXPECT_EQ(ledgerIndexes(db), aside);
        }

        EXPECT_THROW(press(secondHalf, true), KoviraError);
        EXPECT_EQ(ledgerIndexes(db), aside);
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 1 + firstHalf.size());
        press(secondHalf, false);
        EXPECT_EQ(ledgerIndexes(db), aside);
        screen.end();
        EXPECT_EQ(ledgerIndexes(db), declared);
        EXPECT_TRUE(ledgerIndexesNamedAside(db).isEmpty());
        EXPECT_TRUE(tableAnalysed(db, QStringLiteral("TranMast")));
    }
    EXPECT_EQ(ledgerIndexes(db), declared);
    EXPECT_DOUBLE_EQ(headBalance(db, "head 7", QDate()), head7);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 1 + rows.size());
}

// A session killed between its runs (its connection ended by the server,
// as when the program is killed) leaves its indexes aside and named; the
// next start builds them before anything else, or the next runs taken as one
// do as they end. On SQLite, where the program itself is killed, the
// session's work is done by hand.
TEST_P(TranMastTest, IndexesLeftAsideByAKilledSessionAreBuiltByTheNextStartOrRuns)
{
    Database& db = ts->db();
    const QStringList declared = ledgerIndexes(db);
    const TranRow first = firstRowOfHead7(db);
    double head7 = first.Cr_Amt;
    const QList<TranRow> rows = journalLegs(24000, head7);
    for (const bool byStart : {true, false}) {
        SCOPED_TRACE(byStart ? "the next start" : "the next runs");
        std::unique_ptr<Database> desk = ts->openAnother();
        if (desk->engine() == Engine::PostgreSQL) {
            LedgerIndexesAside screen(*desk);
            Transaction t(*desk);
            TranRowBulkWriter writer(*desk, rows.size());
            if (byStart)  // the rows once; the second time the writer only sets aside
                writer.add(rows);
            t.commit();
            const qint64 pid = desk->scalar("SELECT pg_backend_pid()").toLongLong();
            db.scalar("SELECT pg_terminate_backend(?)", {pid});
            // The session ends on a lost connection: nothing is built.
        } else {
            if (byStart) {
                Transaction t(*desk);
                TranRowBulkWriter writer(*desk, rows.size());
                writer.add(rows);
                t.commit();
            }
            Transaction t(*desk);
            desk->exec("DROP INDEX ixTranMastVoucher");
            desk->exec("INSERT INTO LedgerIndexAside (IndexName) VALUES ('ixTranMastVoucher')");
            t.commit();
        }
        desk.reset();
        EXPECT_NE(ledgerIndexes(db), declared);
        EXPECT_FALSE(ledgerIndexesNamedAside(db).isEmpty());
        if (byStart) {
            startInTurn(db);
        } else {
            LedgerIndexesAside screen(db);
            screen.end();
        }
        EXPECT_EQ(ledgerIndexes(db), declared);
        EXPECT_TRUE(ledgerIndexesNamedAside(db).isEmpty());
        EXPECT_TRUE(schemaIsCurrent(db));
    }
    EXPECT_DOUBLE_EQ(headBalance(db, "head 7", QDate()), head7);
}

// Whose the indexes set aside are to build is the society's own to say: a
// key of the server's that another login holds, as the society's schema
// names it, neither stops a start from building them nor runs from setting
// them aside.
TEST_P(TranMastTest, IndexesSetAsideAreTheSocietysWhateverAnotherLoginHolds)
{
    Database& db = ts->db();
    if (db.engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL's sessions";
    const QStringList declared = ledgerIndexes(db);
    ConnectionSettings a = *testPostgresAdmin();
    a.database = db.settings().database;
    std::unique_ptr<Database> other = Database::open(a);
    other->exec("SELECT pg_advisory_lock(hashtext(? || '.' || 'LedgerIndexAside'))", {db.settings().schema});
    {
        Transaction t(db);
        db.exec("DROP INDEX ixTranMastVoucher");
        db.exec("INSERT INTO LedgerIndexAside (IndexName) VALUES ('ixTranMastVoucher')");
        t.commit();
    }
    startInTurn(db);
    EXPECT_EQ(ledgerIndexes(db), declared);
    EXPECT_TRUE(ledgerIndexesNamedAside(db).isEmpty());
    {
        LedgerIndexesAside screen(db);
        Transaction t(db);
        TranRowBulkWriter writer(db, 24000);
        t.commit();
        EXPECT_EQ(ledgerIndexes(db), indexesBut(declared, kUnreadByImports));
        screen.end();
    }
    EXPECT_EQ(ledgerIndexes(db), declared);
}

// Into a ledger that holds rows, the bulk writer's rows add their amounts to
// their days' totals as a posting's do, a line for nearly every row here
// (each voucher has its own narration), many statements of them. The end of
// the test compares the totals with the ledger.
TEST_P(TranMastTest, ABulkWriteIntoALedgerThatHoldsRowsAddsToItsTotals)
{
    Database& db = ts->db();
    TranRow first;
    first.M_Type = first.RptMod = "JRNL";
    first.TranDate = QDate(2009, 4, 4);
    first.Cr_Amt = 5;
    first.Cr_Ac = QStringLiteral("HEAD 7");
    first.Dr_Ac = QStringLiteral("CASH");
    first.Narration = QStringLiteral("Voucher 4");
    insertTranRow(db, first);
    double head7 = first.Cr_Amt;
    const QList<TranRow> rows = journalLegs(30000, head7);
    Transaction t(db);
    TranRowBulkWriter writer(db, rows.size());
    writer.add(rows);
    t.commit();
    EXPECT_DOUBLE_EQ(headBalance(db, "head 7", QDate()), head7);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM HeadLineTotal WHERE Head = 'Head 7' AND TranDate = ? AND "
                        "Particulars = 'Voucher 4'",
                        {QDate(2009, 4, 4)})
                  .toInt(),
              1)
        << "the row standing and the one added share their line";
}

TEST_P(TranMastTest, PostingUserOnlyAboveNine)
{
    ts->session.CurrentUserShortName = "RKP";
    ts->session.CompInfo[17] = "9";
    EXPECT_TRUE(postingUser(ts->session).isNull());
    ts->session.CompInfo[17] = "10";
    EXPECT_EQ(postingUser(ts->session).toString(), "RKP");
}

TEST(TranMastCodes, TwinsAuditMarkAndEmptyDates)
{
    EXPECT_EQ(interestTwin("SAVE"), "SAVI");
    EXPECT_EQ(interestTwin("PIPG"), "PIGI");
    EXPECT_EQ(interestTwin("CASH"), "");
    EXPECT_EQ(baseKind("CSVI"), "CSAV");
    EXPECT_EQ(baseKind("NIDI"), "NIDH");
    EXPECT_EQ(baseKind("LOAN"), "LOAN");
    EXPECT_TRUE(isInterestTwin("FIXI"));
    EXPECT_FALSE(isInterestTwin("FIXD"));

    EXPECT_TRUE(auditStatusAllowsChange(QVariant()));
    EXPECT_TRUE(auditStatusAllowsChange(QString("A")));
    EXPECT_FALSE(auditStatusAllowsChange(QString("")));
    EXPECT_FALSE(auditStatusAllowsChange(QString("B")));

    for (const QDate& marker : {QDate(1899, 12, 30), QDate(1900, 1, 1), QDate(1901, 1, 1), QDate(1947, 1, 1)}) {
        EXPECT_FALSE(storedDate(marker).isValid());
        EXPECT_FALSE(storedDate(marker.toString(Qt::ISODate)).isValid());
        EXPECT_TRUE(dateParam(marker).isNull());
    }
    EXPECT_EQ(storedDate(QString("2024-04-01")), QDate(2024, 4, 1));
    EXPECT_FALSE(storedDate(QVariant()).isValid());
}

// A ledger row dated outside the days the books hold (the marker day under
// which the kept totals keep undated rows, a day before 1900) is refused by
// every writer, with nothing written; the first and last of those days are
// taken.
TEST_P(TranMastTest, ARowDatedOutsideTheBooksDaysIsRefusedByEveryWriter)
{
    Database& db = ts->db();
    const auto row = [](const QDate& day) {
        TranRow r = postingRow("SAVE");
        r.AcNo = "000001";
        r.TranDate = day;
        r.TranType = "D";
        r.Cr_Amt = 10;
        r.Cr_Ac = "Saving";
        r.Dr_Ac = "Cash";
        return r;
    };
    const std::function<void(const TranRow&)> writers[] = {
        [&](const TranRow& r) { insertTranRow(db, r); },
        [&](const TranRow& r) {
            Transaction t(db);
            insertTranRows(db, {row(QDate(2024, 6, 1)), r});
            t.commit();
        },
        [&](const TranRow& r) {
            Transaction t(db);
            insertTranRowsNumbered(db, {r});
            t.commit();
        },
        [&](const TranRow& r) {
            Transaction t(db);
            TranRowBulkWriter bulk(db, 2);
            bulk.add({row(QDate(2024, 6, 1)), r});
            bulk.finish();
            t.commit();
        },
    };
    for (const QDate& day : {kUndatedDay, QDate(2201, 1, 1), QDate(1899, 12, 31), QDate(1, 1, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        for (const auto& write : writers) {
            try {
                write(row(day));
                ADD_FAILURE() << "the row was written";
            } catch (const KoviraError& e) {
                EXPECT_TRUE(e.description().contains(day.toString("dd/MM/yyyy"))) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains("01/01/1900 to 31/12/2200")) << e.description().toStdString();
            }
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 0);
        }
    }
    insertTranRow(db, row(kFirstBookDay.addDays(1)));
    insertTranRow(db, row(kLastBookDay));
    // A former system's marker day is no date: the row is kept undated, in
    // the ledger and in its kept totals alike.
    insertTranRow(db, row(QDate(1901, 1, 1)));
    insertTranRows(db, {row(QDate(1947, 1, 1))});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast").toInt(), 4);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TranMast WHERE TranDate IS NULL").toInt(), 2);
}

KOVIRA_INSTANTIATE_ENGINES(TranMastTest);

} // namespace
