// Accounts, heads, kinds and types spelt in every case of letters within
// and beyond A to Z: the engines take two spellings for one name when they
// differ in the case of A to Z alone, so "ÄB01" and "äB01" are two accounts
// and "sb01" and "SB01" one, on either engine, in one commit or in many;
// the program's kept figures hold them as the database does.

#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"
#include "shell/DatabaseSchema.h"
#include "support/LedgerChecks.h"
#include "support/TestSession.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include <random>

using namespace kovira;
using namespace kovira::test;

namespace {

// The spellings, each with the one name the engines take it for.
struct Spelt {
    const char* text;  // UTF-8
    const char* name;
};
const Spelt kAccounts[] = {
    {"ÄB01", "Äb"}, {"Äb01", "Äb"}, {"äB01", "äb"}, {"äb01", "äb"}, {"sb01", "sb"},
    {"SB01", "sb"}, {"Sb01", "sb"}, {"ŠB01", "Šb"}, {"šB01", "šb"}, {"šb01", "šb"},
};
const Spelt kHeads[] = {
    {"Šaving", "Šaving"}, {"ŠAVING", "Šaving"}, {"šaving", "šaving"}, {"šAVING", "šaving"},
    {"Ärzte", "Ärzte"},   {"ärzte", "ärzte"},   {"ÄRZTE", "Ärzte"},
};
const Spelt kKinds[] = {{"SAVE", "save"}, {"save", "save"}, {"Save", "save"}};
const Spelt kTypes[] = {{"D", "d"}, {"d", "d"}};

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct Posting {
    int account, head, kind, type, day;
    qint64 paise;
};

// A fixed draw of postings over the spellings, in May 2024.
QList<Posting> postings()
{
    std::mt19937 draw(131);
    QList<Posting> out;
    for (int i = 0; i < 60; ++i)
        out.append({int(draw() % std::size(kAccounts)), int(draw() % std::size(kHeads)),
                    int(draw() % std::size(kKinds)), int(draw() % std::size(kTypes)), 1 + int(draw() % 3),
                    100 + qint64(draw() % 99901)});
    return out;
}

// How the postings go to the database: all in one commit, one a commit, or
// in commits of a few.
enum class Commits { One, Each, Some };

// A society on the engine; on PostgreSQL in a database of its own whose
// LC_CTYPE is "C": PostgreSQL folds a case-blind name as its database's
// LC_CTYPE does, and "C" folds A to Z alone.
class Society {
public:
    explicit Society(Engine engine)
    {
        TestSessionOptions o;
        o.engine = engine;
        if (engine == Engine::PostgreSQL && testPostgres()) {
            m_admin = Database::open(*testPostgresAdmin());
            m_database = QStringLiteral("kt_c_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
            const CatalogueTurn turn = serverCatalogueTurn();
            m_admin->exec(QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 LC_CTYPE 'C'")
                              .arg(m_database, testPostgres()->user));
            o.pgDatabase = m_database;
        }
        ts = std::make_unique<TestSession>(o);
    }
    ~Society()
    {
        ts.reset();
        if (m_admin) {
            const CatalogueTurn turn = serverCatalogueTurn();
            m_admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        }
    }
    std::unique_ptr<TestSession> ts;

private:
    std::unique_ptr<Database> m_admin;
    QString m_database;
};

class NameFoldingTest : public ::testing::TestWithParam<std::tuple<Engine, Commits>> {
protected:
    void SetUp() override { m_society = std::make_unique<Society>(std::get<0>(GetParam())); }
    void TearDown() override { m_society.reset(); }
    Database& db() { return m_society->ts->db(); }

private:
    std::unique_ptr<Society> m_society;
};

class NameFoldingUpgradeTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { m_society = std::make_unique<Society>(GetParam()); }
    void TearDown() override { m_society.reset(); }
    Database& db() { return m_society->ts->db(); }

private:
    std::unique_ptr<Society> m_society;
};

TEST_P(NameFoldingTest, EverySpellingPostsToTheNameTheEnginesTakeItForAndTheKeptFiguresAgree)
{
    // The heads, one a name (its first spelling).
    QSet<QString> named;
    for (const Spelt& h : kHeads)
        if (!named.contains(QString::fromUtf8(h.name))) {
            named.insert(QString::fromUtf8(h.name));
            db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES (?, 'LIABILITY', 0, 0)", {text(h.text)});
        }
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash', 'CASH', 0, 0)");
    const QList<Posting> all = postings();
    QList<TranRow> rows;
    for (const Posting& p : all) {
        TranRow r;
        r.M_Type = r.RptMod = text(kKinds[p.kind].text);
        r.AcNo = text(kAccounts[p.account].text);
        r.TranDate = QDate(2024, 5, p.day);
        r.TranType = text(kTypes[p.type].text);
        r.Cr_Amt = double(p.paise) / 100;
        r.Cr_Ac = text(kHeads[p.head].text);
        r.Dr_Ac = (p.paise % 2) ? QStringLiteral("Cash") : QStringLiteral("CASH");
        rows << r;
    }
    const Commits commits = std::get<1>(GetParam());
    const qsizetype each = commits == Commits::One ? rows.size() : commits == Commits::Each ? 1 : 7;
    for (qsizetype from = 0; from < rows.size(); from += each) {
        Transaction t(db());
        insertTranRows(db(), rows.mid(from, each));
        t.commit();
    }

    // The rows as written, spelling by spelling.
    QMap<QString, qint64> stored, posted;
    for (const Posting& p : all)
        posted[text(kAccounts[p.account].text)] += p.paise;
    QSqlQuery q = db().query("SELECT AcNo, Cr_Amt FROM TranMast");
    while (q.next())
        stored[q.value(0).toString()] += qRound64(q.value(1).toDouble() * 100);
    EXPECT_EQ(stored, posted);

    // Every kept table equal to its recount from the ledger.
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());

    // The figures of each name, worked out from the draw: every spelling
    // of a name finds all of them, and no other name's.
    QMap<QString, qint64> accounts, heads, accountDays;
    qint64 total = 0;
    for (const Posting& p : all) {
        accounts[QString::fromUtf8(kAccounts[p.account].name)] += p.paise;
        heads[QString::fromUtf8(kHeads[p.head].name)] += p.paise;
        if (p.day <= 2)
            accountDays[QString::fromUtf8(kAccounts[p.account].name)] += p.paise;
        total += p.paise;
    }
    const auto paise = [](double v) { return qRound64(v * 100); };
    for (const Spelt& a : kAccounts)
        for (const Spelt& k : kKinds) {
            const QString name = QString::fromUtf8(a.name);
            EXPECT_EQ(paise(accountBalance(db(), text(k.text), text(a.text), QDate(2024, 5, 31))), accounts.value(name))
                << a.text << " " << k.text;
            EXPECT_EQ(paise(accountBalance(db(), text(k.text), text(a.text), QDate(2024, 5, 2))),
                      accountDays.value(name))
                << a.text << " " << k.text;
        }
    for (const Spelt& h : kHeads)
        EXPECT_EQ(paise(headBalance(db(), text(h.text), QDate(2024, 5, 31))), heads.value(QString::fromUtf8(h.name)))
            << h.text;
    EXPECT_EQ(paise(headBalance(db(), QStringLiteral("cash"), QDate(2024, 5, 31))), -total);

    // The accounts' kept months: one row a name and type, as the database
    // keys them (a second row under another spelling of one name would be
    // a row the database takes for the same).
    QMap<QString, qint64> keptMonths;
    int keptRows = 0;
    q = db().query("SELECT AcNo, Credits FROM AccountMonthTotal");
    while (q.next()) {
        ++keptRows;
        for (const Spelt& a : kAccounts)
            if (q.value(0).toString() == text(a.text))
                keptMonths[QString::fromUtf8(a.name)] += paise(q.value(1).toDouble());
    }
    EXPECT_EQ(keptMonths, accounts);
    QSet<QString> namesAndTypes;
    for (const Posting& p : all)
        namesAndTypes.insert(QString::fromUtf8(kAccounts[p.account].name) + QLatin1Char('|') + kTypes[p.type].name);
    EXPECT_EQ(keptRows, namesAndTypes.size());
}

// A society whose earlier version kept "ÄB01" and "äB01" posted in one
// commit under one of them: its first start of this version sums their
// days again and says which names now stand apart; the next start says
// nothing and changes nothing.
TEST_P(NameFoldingUpgradeTest, AnEarlierVersionsMergedFiguresAreSummedAgainAtTheFirstStartAndTheNamesListed)
{
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash', 'CASH', 0, 0)");
    db().exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Saving', 'LIABILITY', 0, 0)");
    const auto row = [](const char* acNo, double cr, int day) {
        TranRow r;
        r.M_Type = r.RptMod = QStringLiteral("SAVE");
        r.AcNo = text(acNo);
        r.TranDate = QDate(2024, 5, day);
        r.TranType = QStringLiteral("D");
        r.Cr_Amt = cr;
        r.Cr_Ac = QStringLiteral("Saving");
        r.Dr_Ac = QStringLiteral("Cash");
        return r;
    };
    {
        Transaction t(db());
        insertTranRows(db(), {row("ÄB01", 100, 3), row("äB01", 503, 3), row("SB01", 7, 4)});
        t.commit();
    }
    // The figures as the earlier version kept them: 603 under ÄB01, none
    // under äB01; and the start of that version.
    db().exec("UPDATE AccountMonthTotal SET Credits = 603 WHERE AcNo = ?", {text("ÄB01")});
    db().exec("DELETE FROM AccountMonthTotal WHERE AcNo = ?", {text("äB01")});
    db().exec("UPDATE AccountYearTotal SET Credits = 603 WHERE AcNo = ?", {text("ÄB01")});
    db().exec("DELETE FROM AccountYearTotal WHERE AcNo = ?", {text("äB01")});
    db().exec("DELETE FROM SchemaObjects WHERE Name = 'KeptNames'");
    ASSERT_NE(keptTotalDifferences(db()), QStringList());

    EXPECT_EQ(startInTurn(db()),
              QStringList{text("Names that differ only in the case of letters other than A to Z are told apart, as the "
                               "database tells them apart: ÄB01 / äB01. The program's kept figures took them for one "
                               "name before; their days have been summed again from the ledger.")});
    EXPECT_EQ(keptTotalDifferences(db()), QStringList());
    EXPECT_DOUBLE_EQ(accountBalance(db(), QStringLiteral("SAVE"), text("ÄB01"), QDate(2024, 5, 31)), 100);
    EXPECT_DOUBLE_EQ(accountBalance(db(), QStringLiteral("SAVE"), text("äb01"), QDate(2024, 5, 31)), 503);
    EXPECT_DOUBLE_EQ(accountBalance(db(), QStringLiteral("save"), QStringLiteral("sb01"), QDate(2024, 5, 31)), 7);
    EXPECT_TRUE(schemaIsCurrent(db()));
    EXPECT_EQ(startInTurn(db()), QStringList());
}

// On the server's own database, whatever its LC_CTYPE: two spellings that
// it takes for one account posted in one commit land, as one account (a
// statement of the kept figures changes a row once), and two it keeps apart
// stay apart; the kept figures agree with the ledger either way.
class NameFoldingServerTest : public EngineTest {};

TEST_P(NameFoldingServerTest, SpellingsTheDatabaseTakesForOneLandInOneCommitAsOne)
{
    Database& db = ts->db();
    db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES ('Cash', 'CASH', 0, 0)");
    db.exec("INSERT INTO Acc_Mast (Name, AType, Op_Cr, Op_Dr) VALUES (?, 'LIABILITY', 0, 0)", {text("Šaving")});
    const auto row = [](const char* acNo, const char* head, double cr) {
        TranRow r;
        r.M_Type = r.RptMod = QStringLiteral("SAVE");
        r.AcNo = text(acNo);
        r.TranDate = QDate(2024, 5, 3);
        r.TranType = QStringLiteral("D");
        r.Cr_Amt = cr;
        r.Cr_Ac = text(head);
        r.Dr_Ac = QStringLiteral("Cash");
        return r;
    };
    {
        Transaction t(db);
        insertTranRows(db, {row("ÄB01", "Šaving", 100), row("äB01", "šaving", 503), row("äb01", "ŠAVING", 7)});
        t.commit();
    }
    EXPECT_EQ(keptTotalDifferences(db), QStringList());
    // Whether this database folds Ä and ä (PostgreSQL: by its LC_CTYPE).
    const bool oneName = db.scalar("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?", {text("šaving")}).toInt() == 1;
    EXPECT_DOUBLE_EQ(accountBalance(db, QStringLiteral("SAVE"), text("ÄB01"), QDate(2024, 5, 31)), oneName ? 610 : 100);
    EXPECT_DOUBLE_EQ(accountBalance(db, QStringLiteral("SAVE"), text("äB01"), QDate(2024, 5, 31)), oneName ? 610 : 510);
    EXPECT_DOUBLE_EQ(headBalance(db, text("šaving"), QDate(2024, 5, 31)), oneName ? 610 : 503);
    EXPECT_DOUBLE_EQ(headBalance(db, text("Šaving"), QDate(2024, 5, 31)), oneName ? 610 : 107);
}

KOVIRA_INSTANTIATE_ENGINES(NameFoldingServerTest);

std::string caseName(const ::testing::TestParamInfo<std::tuple<Engine, Commits>>& info)
{
    const char* commits[] = {"OneCommit", "ACommitEach", "SomeCommits"};
    return (std::get<0>(info.param) == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL"))
           + commits[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Engines, NameFoldingTest,
                         ::testing::Combine(::testing::ValuesIn(testEngines()),
                                            ::testing::Values(Commits::One, Commits::Each, Commits::Some)),
                         caseName);
KOVIRA_INSTANTIATE_ENGINES(NameFoldingUpgradeTest);

} // namespace
