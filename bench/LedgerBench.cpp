// Balances over the ledger of a synthetic society.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_ledger      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_ledger   the same on PostgreSQL
//   kovira_bench_ledger                                  a small society made for the run
//
// The floor benchmarks are the plain aggregates over TranMast that any
// balance computation has to pay at least.

#include "SyntheticSociety.h"
#include "ledger/HeadBalance.h"
#include "ledger/AccountBalance.h"

#include <QCoreApplication>
#include <QSqlQuery>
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

// The form of the old books: one balance query per head.
void BM_AllHeadBalancesPerHead(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& head : g_facts.heads)
            benchmark::DoNotOptimize(headBalance(*g_db, head, g_facts.lastDay));
}
BENCHMARK(BM_AllHeadBalancesPerHead)->Unit(benchmark::kMillisecond);

void BM_FloorScanSum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            g_db->scalar("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE TranDate <= ?", {g_facts.lastDay}));
}
BENCHMARK(BM_FloorScanSum)->Unit(benchmark::kMillisecond);

void BM_FloorGroupByCreditHead(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q = g_db->query("SELECT Cr_Ac, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE TranDate <= ? "
                                  "GROUP BY Cr_Ac",
                                  {g_facts.lastDay});
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FloorGroupByCreditHead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    try {
        ConnectionSettings cs;
        const QString file = qEnvironmentVariable("KOVIRA_BENCH_DB");
        const QString pg = qEnvironmentVariable("KOVIRA_BENCH_PG");
        if (!pg.isEmpty()) {
            cs = postgresSettings(pg);
        } else {
            cs.engine = Engine::SQLite;
            cs.sqliteFile = file.isEmpty() ? tmp.filePath("society.db") : file;
        }
        g_db = Database::open(cs);
        if (file.isEmpty() && pg.isEmpty()) {
            std::printf("generating a small society (set KOVIRA_BENCH_DB for a full-size one)\n");
            g_facts = generateSociety(*g_db, SocietySize{});
        } else {
            g_facts = readSociety(*g_db);
        }
        std::printf("%lld rows, %s to %s, %lld heads\n", g_facts.rows,
                    qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qint64(g_facts.heads.size()));
        if (g_facts.rows == 0 || g_facts.savingAccounts.isEmpty()) {
            std::fprintf(stderr, "the database holds no society\n");
            return 1;
        }
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db.reset();
    return 0;
}
