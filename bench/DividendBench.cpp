// The yearly dividend by monthly product over every member of a synthetic
// society, beside the floor of one aggregate pass over the share rows.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_dividend      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_dividend   the same on PostgreSQL
//   kovira_bench_dividend                                  a small society made for the run
//
// The calculation of the last financial year runs in a transaction that is
// rolled back after each iteration, so every iteration writes the year's rows
// afresh; bench/README.md says what it is compared with.

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "interest/Dividend.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

DividendRun lastYear()
{
    DividendRun run;
    const int second = g_facts.lastDay.year();
    run.year = QStringLiteral("%1-%2").arg(second - 1).arg(second);
    run.declared = g_facts.lastDay;
    run.rate = 12;
    run.head = QStringLiteral("Dividend");
    run.method = DividendMethod::MonthlyProduct;
    return run;
}

void BM_DividendYearByMonthlyProduct(benchmark::State& state)
{
    const DividendRun run = lastYear();
    const DividendPeriod period = *dividendPeriod(run.year);
    int rows = 0;
    for (auto _ : state) {
        Transaction t(g_session->db());
        rows = CalcOnShareBalance(*g_session, run, period, {});
        // Not committed: the rows go again.
    }
    state.counters["members"] = rows;
}
BENCHMARK(BM_DividendYearByMonthlyProduct)->Unit(benchmark::kMillisecond);

// The products and year-end balances alone, without the rows written.
void BM_DividendProductsOnly(benchmark::State& state)
{
    const DividendPeriod period = *dividendPeriod(lastYear().year);
    for (auto _ : state) {
        QHash<QString, double> balances;
        benchmark::DoNotOptimize(
            monthlyProductsOfKind(g_session->db(), QStringLiteral("MEMB"), period.start, period.end, 10, &balances));
    }
}
BENCHMARK(BM_DividendProductsOnly)->Unit(benchmark::kMillisecond);

// The least any calculation over every member's share rows pays: one
// aggregate pass over the "MEMB" rows of the year.
void BM_FloorShareRowsPass(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            "SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'MEMB' AND TranDate <= ? "
            "GROUP BY AcNo",
            {g_facts.lastDay})));
    }
}
BENCHMARK(BM_FloorShareRowsPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    Session session;
    try {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        g_facts = society.facts;
        g_session = &session;
        const qint64 members = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM MMMember")).toLongLong();
        std::printf("%lld rows, %lld members, year %s\n", g_facts.rows, members, qPrintable(lastYear().year));
        if (g_facts.rows == 0 || members == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return 1;
        }
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_session = nullptr;
    return 0;
}
