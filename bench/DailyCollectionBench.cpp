// The collection sheet of the busiest agent (the agent with the most daily
// deposit accounts) on the society's last day: each account's balance over
// years of daily collection rows and its month total, beside the floor of one
// aggregate pass over those accounts' collection rows.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_dailycollection      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_dailycollection   the same on PostgreSQL
//   kovira_bench_dailycollection                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "SyntheticSociety.h"
#include "deposits/CollectionSheet.h"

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

void BM_CollectionSheetBusiestAgent(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state)
        lines = LoadCollectionSheet(*g_db, g_facts.busiestAgent, g_facts.lastDay, false).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CollectionSheetBusiestAgent)->Unit(benchmark::kMillisecond);

// Floor: one grouped pass over the agent's accounts' collection rows, the
// balance and the month total of each, nothing else.
void BM_FloorAgentCollectionsOnePass(benchmark::State& state)
{
    const QDate monthStart(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(
            QStringLiteral("SELECT t.Num, SUM(t.Cr_Amt - t.Dr_Amt), SUM(CASE WHEN t.TranDate >= ? THEN t.Cr_Amt "
                           "ELSE 0 END) FROM PipdaMas m JOIN PipgTran t ON t.Num = m.Num WHERE m.Ano = ? AND "
                           "t.RptMod = 'PENT' GROUP BY t.Num"),
            {monthStart, g_facts.busiestAgent}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorAgentCollectionsOnePass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    try {
        BenchSociety society = openBenchSociety(tmp.path());
        g_db = std::move(society.db);
        g_facts = society.facts;
        const qint64 collections = g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM PipgTran t JOIN PipdaMas m ON "
                                                               "m.Num = t.Num WHERE m.Ano = ?"),
                                                {g_facts.busiestAgent})
                                       .toLongLong();
        std::printf("busiest agent %s, %lld collection rows of its accounts, %s to %s\n",
                    qPrintable(g_facts.busiestAgent), collections, qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)));
        if (g_facts.busiestAgent.isEmpty() || collections == 0) {
            std::fprintf(stderr, "the database holds no daily collections (generate the society again)\n");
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
