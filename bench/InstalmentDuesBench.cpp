// The instalment dues of every open loan of a synthetic society into the due
// table, beside the least such a run has to pay: one aggregate pass over the
// loans' rows, grouped by loan.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_instalmentdues      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_instalmentdues   the same on PostgreSQL
//   kovira_bench_instalmentdues                                  a small society made for the run

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "loans/InstalmentDues.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

void BM_CalcInstDue(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        if (!CalcInstDue(*g_session, {.InterestDate = g_facts.lastDay}))
            state.SkipWithError("the run failed");
        rows = g_session->db().scalar(QStringLiteral("SELECT COUNT(*) FROM TmpDueIns")).toLongLong();
    }
    state.counters["loans"] = double(rows);
}
BENCHMARK(BM_CalcInstDue)->Unit(benchmark::kMillisecond);

// The read alone: the selection and the due rule, without the table.
void BM_ReadInstalmentDues(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readInstalmentDues(g_session->db(), {.InterestDate = g_facts.lastDay}, {}));
}
BENCHMARK(BM_ReadInstalmentDues)->Unit(benchmark::kMillisecond);

// The floor: each loan's balance, credits and returns in one grouped pass.
void BM_FloorLoanAggregate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(Dr_Amt) - SUM(Cr_Amt), "
                           "SUM(CASE WHEN TranType <> 'DD' THEN Cr_Amt END), "
                           "SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Dr_Amt END) "
                           "FROM TranMast WHERE M_Type = 'LOAN' AND TranDate <= ? GROUP BY AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorLoanAggregate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    Session session;
    try {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        g_facts = society.facts;
        session.DataFolder = tmp.path();
        session.openSettings();
        g_session = &session;
        const qint64 loans = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong();
        std::printf("%lld rows, %lld loans, dues as on %s\n", g_facts.rows, loans,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_session = nullptr;
    return 0;
}
