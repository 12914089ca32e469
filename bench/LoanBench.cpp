// The batch of loan instalments' list over a synthetic society: every open
// loan of the members with an employee number, with its balance, beside the
// least such a list has to pay, one aggregate pass over the loans' rows.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_loans      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_loans   the same on PostgreSQL
//   kovira_bench_loans                                  a small society made for the run

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "loans/LoanTransactions.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

std::unique_ptr<Database> g_db;

void BM_ListLoansById(benchmark::State& state)
{
    qsizetype loans = 0;
    for (auto _ : state) {
        const QList<LoanListRow> rows = ListLoansById(*g_db);
        loans = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["loans"] = double(loans);
}
BENCHMARK(BM_ListLoansById)->Unit(benchmark::kMillisecond);

// The floor: every loan's balance in one grouped pass over its kind's rows.
void BM_FloorLoanBalances(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_db->query(
            "SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'LOAN' GROUP BY AcNo")));
}
BENCHMARK(BM_FloorLoanBalances)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        g_db = std::move(society.db);
        std::printf("%lld rows\n", society.facts.rows);
        if (society.facts.rows == 0 || g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong() == 0) {
            std::fprintf(stderr, "the database holds no loans\n");
            return false;
        }
        return true;
    }, [] { g_db.reset(); });
}
