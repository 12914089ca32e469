// Balances and interest over the ledger of a synthetic society.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_ledger      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_ledger   the same on PostgreSQL
//   kovira_bench_ledger                                  a small society made for the run
//
// The floor benchmarks are plain aggregates over TranMast, the least a
// computation of balances over the whole ledger has to pay; bench/README.md
// says what each benchmark reads.

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "ledger/AccountBalance.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/Interest.h"
#include "ledger/TranMast.h"
#include "LedgerOutcome.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

std::unique_ptr<Database> g_db;
SocietyFacts g_facts;

void BM_AccountBalance(benchmark::State& state)
{
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& acNo = g_facts.savingAccounts[i++ % g_facts.savingAccounts.size()];
        benchmark::DoNotOptimize(accountBalance(*g_db, "SAVE", acNo, g_facts.lastDay));
    }
}
BENCHMARK(BM_AccountBalance)->Unit(benchmark::kMicrosecond);

void BM_HeadBalanceTypical(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(headBalance(*g_db, g_facts.typicalHead, g_facts.lastDay));
}
BENCHMARK(BM_HeadBalanceTypical)->Unit(benchmark::kMillisecond);

void BM_HeadBalanceBusiest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(headBalance(*g_db, g_facts.busiestHead, g_facts.lastDay));
}
BENCHMARK(BM_HeadBalanceBusiest)->Unit(benchmark::kMillisecond);

void BM_AllHeadBalancesOneQuery(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(headBalances(*g_db, g_facts.lastDay));
    state.counters["heads"] = double(g_facts.heads.size());
}
BENCHMARK(BM_AllHeadBalancesOneQuery)->Unit(benchmark::kMillisecond);

// Every head's balance summed from the ledger rows themselves, each head's
// two ranges of the head indexes, as the balances were read before the heads'
// day totals were kept; for comparison.
void BM_AllHeadBalancesIndexRanges(benchmark::State& state)
{
    const QString side = QStringLiteral("(SELECT COALESCE(SUM(t.Cr_Amt), 0) - COALESCE(SUM(t.Dr_Amt), 0) FROM TranMast t"
                                        " WHERE t.%1 = h.Name AND (t.TranType IS NULL OR t.TranType <> '**')"
                                        " AND t.TranDate <= ?)");
    const QString sql = QStringLiteral("SELECT h.Name, COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0) + %1 - %2 "
                                       "FROM Acc_Mast h ORDER BY h.SrNo")
                            .arg(side.arg(QStringLiteral("Cr_Ac")), side.arg(QStringLiteral("Dr_Ac")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(g_db->query(sql, {g_facts.lastDay, g_facts.lastDay})));
    }
}
BENCHMARK(BM_AllHeadBalancesIndexRanges)->Unit(benchmark::kMillisecond);

// The form of the old books: one balance query per head.
void BM_AllHeadBalancesPerHead(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& head : g_facts.heads)
            benchmark::DoNotOptimize(headBalance(*g_db, head, g_facts.lastDay));
}
BENCHMARK(BM_AllHeadBalancesPerHead)->Unit(benchmark::kMillisecond);

// One pass over the table itself. SQLite is told not to read an index, which
// it would otherwise choose for the date (reaching every row through it) or,
// once the table is analysed, a whole covering index; PostgreSQL scans the
// table in parallel.
void BM_FloorScanSum(benchmark::State& state)
{
    const QString sql = QStringLiteral("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast %1 WHERE TranDate <= ?")
                            .arg(g_db->engine() == Engine::SQLite ? QStringLiteral("NOT INDEXED") : QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(g_db->scalar(sql, {g_facts.lastDay}));
}
BENCHMARK(BM_FloorScanSum)->Unit(benchmark::kMillisecond);

// One side of the head balances, grouped by the engine's own choice of plan.
void BM_FloorGroupByCreditHead(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(
            g_db->query("SELECT Cr_Ac, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE TranDate <= ? GROUP BY Cr_Ac",
                        {g_facts.lastDay})));
    }
}
BENCHMARK(BM_FloorGroupByCreditHead)->Unit(benchmark::kMillisecond);

// The postings below roll every iteration back. On SQLite that leaves
// nothing behind (the pages stand as they were); on PostgreSQL it leaves
// dead row versions, which the pages shed as they are read again and which
// the program and its floors pass alike: they are swept once, when the
// program's benchmarks have run (sweepPostings), not after each call of a
// benchmark, which the library makes several times a repetition (at 20
// million rows an ANALYZE of the ledger after each call read the whole
// file on SQLite, and the benchmark did not finish).
void sweepPostings()
{
    if (g_db && g_db->engine() == Engine::PostgreSQL)
        g_db->analyze({QStringLiteral("TranMast"), QStringLiteral("HeadDayTotal"), QStringLiteral("HeadYearTotal"),
                       QStringLiteral("HeadLineTotal"), QStringLiteral("VoucherNoDay"), QStringLiteral("AccountMonthTotal"),
                       QStringLiteral("AccountYearTotal"), QStringLiteral("KindDayTotal")});
}

// What keeping the day totals and the ledger lines costs a posting: one cash
// deposit row written through insertTranRow on the society's last day and
// its additions to the totals of that day, as at commit; rolled back, so the
// society stays as it was. BM_PostOneRowFloor writes the same row alone,
// BM_PostOneRowOutcomeFloor the row and its additions by hand.
TranRow benchDeposit()
{
    TranRow r;
    r.M_Type = r.RptMod = QStringLiteral("SAVE");
    r.AcNo = g_facts.savingAccounts.value(0);
    r.TranDate = g_facts.lastDay;
    r.TranType = QStringLiteral("D");
    r.Cr_Amt = 100;
    r.Cr_Ac = g_facts.typicalHead;
    r.Dr_Ac = g_facts.busiestHead;
    return r;
}

void BM_PostOneRow(benchmark::State& state)
{
    const TranRow r = benchDeposit();
    for (auto _ : state) {
        Transaction t(*g_db);
        insertTranRow(*g_db, r);
        bringHeadDayTotalsUpToDate(*g_db);
    }
    state.counters["rows of the day"] =
        g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?"), {r.TranDate}).toDouble();
}
BENCHMARK(BM_PostOneRow)->Unit(benchmark::kMillisecond);

void BM_PostOneRowFloor(benchmark::State& state)
{
    const TranRow r = benchDeposit();
    for (auto _ : state) {
        Transaction t(*g_db);
        g_db->exec(QStringLiteral("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, "
                                  "Dr_Ac, RptMod) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                   {r.M_Type, r.AcNo, r.TranDate, r.TranType, r.Cr_Amt, r.Cr_Ac, r.Dr_Ac, r.RptMod});
    }
}
BENCHMARK(BM_PostOneRowFloor)->Unit(benchmark::kMillisecond);

// The outcome floor of a posting: the same row and what it adds to its
// heads' day totals, years and ledger lines, in hand-written SQL: the row's
// INSERT, and the two heads' additions to each totals table, by one upsert
// each (on PostgreSQL all in one statement, sent ahead as the posting sends
// its row and additions: it travels with the ROLLBACK, one round trip);
// rolled back.
void postOneRowByHand(const TranRow& r)
{
    Database& db = *g_db;
    // What the row may stand on: read first, as the posting reads it.
    floorRowsMayStandRead(db, r.M_Type, QStringLiteral("SaveMast"), QStringLiteral("Sno"), {r.AcNo}, r.TranDate);
    const QString row = QStringLiteral("INSERT INTO TranMast (M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, "
                                       "Dr_Ac, RptMod, Rec_No) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?)");
    const QVariantList rowParams{r.M_Type, r.AcNo,  r.TranDate, r.TranType, r.Cr_Amt,
                                 r.Cr_Ac,  r.Dr_Ac, r.RptMod,   r.Rec_No};
    // The row credits its Cr_Ac head and debits its Dr_Ac head by Cr_Amt.
    const QVariantList dayParams{r.Cr_Ac, r.TranDate, r.Cr_Amt, 0.0, r.Dr_Ac, r.TranDate, 0.0, r.Cr_Amt};
    // The heads' years run from the 1st of April.
    const QDate year(r.TranDate.month() >= 4 ? r.TranDate.year() : r.TranDate.year() - 1, 4, 1);
    const QVariantList yearParams{r.Cr_Ac, year, r.Cr_Amt, 0.0, r.Dr_Ac, year, 0.0, r.Cr_Amt};
    const QVariantList lineParams{r.Cr_Ac, r.TranDate, r.Dr_Ac, r.Cr_Amt, 0.0,
                                  r.Dr_Ac, r.TranDate, r.Cr_Ac, 0.0,     r.Cr_Amt};
    // The row's number raises its writer's greatest number of the day.
    const QVariantList numberParams{r.RptMod, r.TranDate, r.Rec_No};
    // Its amounts go to its account's month and year and its kind's day.
    const QDate month(r.TranDate.year(), r.TranDate.month(), 1);
    const QVariantList accountParams{r.M_Type, r.AcNo, month, r.TranType, r.Cr_Amt, 0.0,
                                     r.M_Type, r.AcNo, year,  r.TranType, r.Cr_Amt, 0.0,
                                     r.M_Type, r.TranDate, r.Cr_Amt, 0.0};
    const QString accountsPg = QStringLiteral(
        "am AS (INSERT INTO AccountMonthTotal (M_Type, AcNo, Month, TranType, Credits, Debits) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT ((lower(M_Type::text)) COLLATE \"C\", (lower(AcNo::text)) COLLATE \"C\", Month, "
        "(lower(TranType::text)) COLLATE \"C\") DO UPDATE SET Credits = AccountMonthTotal.Credits + excluded.Credits, "
        "Debits = AccountMonthTotal.Debits + excluded.Debits), "
        "ay AS (INSERT INTO AccountYearTotal (M_Type, AcNo, Year, TranType, Credits, Debits) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT ((lower(M_Type::text)) COLLATE \"C\", (lower(AcNo::text)) COLLATE \"C\", Year, "
        "(lower(TranType::text)) COLLATE \"C\") DO UPDATE SET Credits = AccountYearTotal.Credits + excluded.Credits, "
        "Debits = AccountYearTotal.Debits + excluded.Debits), "
        "kd AS (INSERT INTO KindDayTotal (M_Type, TranDate, Credits, Debits) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (M_Type, TranDate) DO UPDATE SET Credits = KindDayTotal.Credits + excluded.Credits, "
        "Debits = KindDayTotal.Debits + excluded.Debits), ");
    if (db.engine() == Engine::PostgreSQL) {
        db.execAhead(QStringLiteral("WITH r AS (") + row + QStringLiteral("), ") + accountsPg + QStringLiteral("n AS (INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) "
                                    "VALUES (?, ?, ?) ON CONFLICT (RptMod, TranDate) DO UPDATE SET "
                                    "GreatestNo = GREATEST(VoucherNoDay.GreatestNo, excluded.GreatestNo)), "
                                    "d AS (INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) "
                                    "VALUES (?, ?, ?, ?), (?, ?, ?, ?) ON CONFLICT ((lower(Head::text)) COLLATE \"C\", "
                                    "TranDate) DO UPDATE SET Credits = HeadDayTotal.Credits + excluded.Credits, "
                                    "Debits = HeadDayTotal.Debits + excluded.Debits), "
                                    "y AS (INSERT INTO HeadYearTotal (Head, Year, Credits, Debits) "
                                    "VALUES (?, ?, ?, ?), (?, ?, ?, ?) ON CONFLICT ((lower(Head::text)) COLLATE \"C\", "
                                    "Year) DO UPDATE SET Credits = HeadYearTotal.Credits + excluded.Credits, "
                                    "Debits = HeadYearTotal.Debits + excluded.Debits) "
                                    "INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) "
                                    "VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?) ON CONFLICT ((lower(Head::text)) COLLATE \"C\", "
                                    "TranDate, Particulars COLLATE \"C\") DO UPDATE SET "
                                    "Credits = HeadLineTotal.Credits + excluded.Credits, "
                                    "Debits = HeadLineTotal.Debits + excluded.Debits"),
                     rowParams + accountParams + numberParams + dayParams + yearParams + lineParams);
        return;
    }
    db.exec(row, rowParams);
    db.exec(QStringLiteral("INSERT INTO AccountMonthTotal (M_Type, AcNo, Month, TranType, Credits, Debits) "
                           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (M_Type, AcNo, Month, TranType) DO UPDATE SET "
                           "Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            accountParams.mid(0, 6));
    db.exec(QStringLiteral("INSERT INTO AccountYearTotal (M_Type, AcNo, Year, TranType, Credits, Debits) "
                           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (M_Type, AcNo, Year, TranType) DO UPDATE SET "
                           "Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            accountParams.mid(6, 6));
    db.exec(QStringLiteral("INSERT INTO KindDayTotal (M_Type, TranDate, Credits, Debits) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT (M_Type, TranDate) DO UPDATE SET "
                           "Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            accountParams.mid(12, 4));
    db.exec(QStringLiteral("INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) VALUES (?, ?, ?) "
                           "ON CONFLICT (RptMod, TranDate) DO UPDATE SET GreatestNo = max(GreatestNo, excluded.GreatestNo)"),
            numberParams);
    db.exec(QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) VALUES (?, ?, ?, ?), "
                           "(?, ?, ?, ?) ON CONFLICT (Head, TranDate) DO UPDATE SET "
                           "Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            dayParams);
    db.exec(QStringLiteral("INSERT INTO HeadYearTotal (Head, Year, Credits, Debits) VALUES (?, ?, ?, ?), "
                           "(?, ?, ?, ?) ON CONFLICT (Head, Year) DO UPDATE SET "
                           "Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            yearParams);
    db.exec(QStringLiteral("INSERT INTO HeadLineTotal (Head, TranDate, Particulars, Credits, Debits) "
                           "VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?) ON CONFLICT (Head, TranDate, Particulars) "
                           "DO UPDATE SET Credits = Credits + excluded.Credits, Debits = Debits + excluded.Debits"),
            lineParams);
}

// What a posting of the deposit wrote, as text: the row (but its number),
// its day's totals, years and lines of its two heads.
QStringList postedRows(const TranRow& r)
{
    QStringList out;
    auto add = [&](const QString& sql, const QVariantList& params) {
        QSqlQuery q = g_db->query(sql, params);
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c)
                values << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            out << values.join(QLatin1Char('|'));
        }
    };
    add(QStringLiteral("SELECT M_Type, AcNo, TranDate, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, RptMod, Narration "
                       "FROM TranMast WHERE Rno = (SELECT MAX(Rno) FROM TranMast)"),
        {});
    add(QStringLiteral("SELECT Head, Credits, Debits FROM HeadDayTotal WHERE TranDate = ? AND Head IN (?, ?) "
                       "ORDER BY Head"),
        {r.TranDate, r.Cr_Ac, r.Dr_Ac});
    add(QStringLiteral("SELECT Head, Year, Credits, Debits FROM HeadYearTotal WHERE Head IN (?, ?) ORDER BY Head, Year"),
        {r.Cr_Ac, r.Dr_Ac});
    add(QStringLiteral("SELECT Head, Particulars, Credits, Debits FROM HeadLineTotal WHERE TranDate = ? "
                       "AND Head IN (?, ?) ORDER BY Head, Particulars"),
        {r.TranDate, r.Cr_Ac, r.Dr_Ac});
    add(QStringLiteral("SELECT Month, TranType, Credits, Debits FROM AccountMonthTotal WHERE M_Type = ? AND AcNo = ? "
                       "ORDER BY Month, TranType"),
        {r.M_Type, r.AcNo});
    add(QStringLiteral("SELECT Year, TranType, Credits, Debits FROM AccountYearTotal WHERE M_Type = ? AND AcNo = ? "
                       "ORDER BY Year, TranType"),
        {r.M_Type, r.AcNo});
    add(QStringLiteral("SELECT Credits, Debits FROM KindDayTotal WHERE M_Type = ? AND TranDate = ?"),
        {r.M_Type, r.TranDate});
    return out;
}

void BM_PostOneRowOutcomeFloor(benchmark::State& state)
{
    const TranRow r = benchDeposit();
    for (auto _ : state) {
        Transaction t(*g_db);
        postOneRowByHand(r);
    }
}
BENCHMARK(BM_PostOneRowOutcomeFloor)->Unit(benchmark::kMillisecond);

// Whether the floor of the posting writes what the posting writes.
bool postingFloorWritesAsThePosting()
{
    const TranRow r = benchDeposit();
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(*g_db);
        if (i == 0) {
            insertTranRow(*g_db, r);
            bringHeadDayTotalsUpToDate(*g_db);
        } else {
            postOneRowByHand(r);
        }
        written[i] = postedRows(r);
    }
    if (written[0] != written[1]) {
        std::fprintf(stderr, "the posting's floor writes otherwise than the posting:\n  posting %s\n  floor   %s\n",
                     qPrintable(written[0].join(QStringLiteral("; "))), qPrintable(written[1].join(QStringLiteral("; "))));
        return false;
    }
    std::printf("the posting's floor wrote what the posting wrote: %lld rows compared\n", qlonglong(written[0].size()));
    return true;
}

// The heads' day totals summed from the whole ledger, as a database that did
// not have them gets them once; rolled back.
void BM_SumAllDayTotals(benchmark::State& state)
{
    for (auto _ : state) {
        Transaction t(*g_db);
        rebuildHeadDayTotals(*g_db);
    }
    g_db->analyze({QStringLiteral("HeadDayTotal")});
}
BENCHMARK(BM_SumAllDayTotals)->Unit(benchmark::kMillisecond)->Iterations(2);

// The core of an interest run: the interest of every ordinary saving account
// over the society's last financial year, at 4 % with product day 10, by
// monthly products (the saving kinds' own mode) and by daily products, from
// one pass over the kind's rows (CalcKindInterest). Before the first timing
// it checks the pass against the interest of each account on its own
// (CalcInterest), account by account, and stops the run on a difference.
QStringList savingAccountNumbers()
{
    QStringList accounts;
    QSqlQuery q = g_db->query(QStringLiteral("SELECT Sno FROM SaveMast ORDER BY Sno"));
    while (q.next())
        accounts << q.value(0).toString();
    return accounts;
}

void BM_InterestEverySavingAccount(benchmark::State& state, const char* mode)
{
    const QStringList accounts = savingAccountNumbers();
    const QDate from = g_facts.lastDay.addYears(-1).addDays(1);
    const QString m = QString::fromLatin1(mode);
    {
        const AccountFigures all = CalcKindInterest(*g_db, QStringLiteral("SAVE"), m, 10, 4, from, g_facts.lastDay);
        qsizetype differ = 0;
        for (const QString& acNo : accounts)
            if (all.of(acNo) != CalcInterest(*g_db, acNo, QStringLiteral("SAVE"), m, 10, 4, from, g_facts.lastDay))
                ++differ;
        if (differ > 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 accounts differ from their own interest").arg(differ)));
            return;
        }
    }
    for (auto _ : state) {
        const AccountFigures all = CalcKindInterest(*g_db, QStringLiteral("SAVE"), m, 10, 4, from, g_facts.lastDay);
        double total = 0;
        for (const QString& acNo : accounts)
            total += all.of(acNo);
        benchmark::DoNotOptimize(total);
    }
    state.counters["accounts"] = double(accounts.size());
}
BENCHMARK_CAPTURE(BM_InterestEverySavingAccount, monthly, "M")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InterestEverySavingAccount, daily, "D")->Unit(benchmark::kMillisecond);

// The same one account after another (CalcInterest), one statement each, as
// the interest was computed before the pass over the kind.
void BM_InterestEachSavingAccountAlone(benchmark::State& state)
{
    const QStringList accounts = savingAccountNumbers();
    const QDate from = g_facts.lastDay.addYears(-1).addDays(1);
    for (auto _ : state) {
        double total = 0;
        for (const QString& acNo : accounts)
            total += CalcInterest(*g_db, acNo, QStringLiteral("SAVE"), QStringLiteral("M"), 10, 4, from,
                                  g_facts.lastDay);
        benchmark::DoNotOptimize(total);
    }
    state.counters["accounts"] = double(accounts.size());
}
BENCHMARK(BM_InterestEachSavingAccountAlone)->Unit(benchmark::kMillisecond);

// Floor of the run above: one aggregate pass over the saving accounts' rows
// up to the period's end, a balance per account, read from the account index.
void BM_FloorSavingAccountsPass(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(g_db->query("SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast "
                                                         "WHERE M_Type = 'SAVE' AND TranDate <= ? GROUP BY AcNo",
                                                         {g_facts.lastDay})));
    }
}
BENCHMARK(BM_FloorSavingAccountsPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        g_db = std::move(society.db);
        g_facts = society.facts;
        std::printf("%lld rows, %s to %s, %lld heads\n", g_facts.rows,
                    qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qint64(g_facts.heads.size()));
        if (g_facts.rows == 0 || g_facts.savingAccounts.isEmpty()) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        return postingFloorWritesAsThePosting();
    }, [] {
        try {
            sweepPostings();
        } catch (const KoviraError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        }
        g_db.reset();
    });
}
