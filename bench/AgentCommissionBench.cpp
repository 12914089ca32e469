// The agents' commission over every open agent of the society (Show) for the
// last month and for the last financial year, and the printed agent-wise
// collection totals of that year, beside the floor of one aggregate pass over
// the period's hand-in ("PENT") and monthly deposit ("PIMA") rows grouped by
// agent.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_agentcommission      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_agentcommission   the same on PostgreSQL
//   kovira_bench_agentcommission                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "deposits/AgentCommission.h"
#include "platform/db/StoredDate.h"
#include "printing/DefaultReportLayouts.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

QDate monthStart()
{
    return QDate(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
}
QDate yearStart()
{
    return QDate(g_facts.lastDay.month() >= 4 ? g_facts.lastDay.year() : g_facts.lastDay.year() - 1, 4, 1);
}

void BM_ShowMonth(benchmark::State& state)
{
    qsizetype agents = 0;
    for (auto _ : state)
        agents = ComputeAgentCommission(*g_session, monthStart(), g_facts.lastDay).agents.size();
    state.counters["agents"] = double(agents);
}

void BM_ShowYear(benchmark::State& state)
{
    qsizetype agents = 0;
    for (auto _ : state)
        agents = ComputeAgentCommission(*g_session, yearStart(), g_facts.lastDay).agents.size();
    state.counters["agents"] = double(agents);
}

void BM_AgentTotalsPrintYear(benchmark::State& state)
{
    qsizetype pages = 0;
    const IniReportRequest request =
        *AgentCollectionTotalsReport(*g_session, 1, yearStart(), g_facts.lastDay, QString());
    for (auto _ : state)
        pages = BuildIniReport(*g_session, request).pages.size();
    state.counters["pages"] = double(pages);
}

// Floor: one aggregate pass over the period's hand-in and monthly deposit
// rows, grouped by agent.
void floorPass(benchmark::State& state, const QDate& from)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(g_session->db().query(
            QStringLiteral("SELECT Ano, SUM(Cr_Amt) FROM TranMast WHERE TranDate >= ? AND TranDate <= ? AND "
                           "(RptMod = 'PENT' OR M_Type = 'PIMA') GROUP BY Ano"),
            {dateParam(from), dateParam(g_facts.lastDay)}));
    state.counters["agents"] = double(rows);
}
void BM_FloorAgentRowsMonth(benchmark::State& state)
{
    floorPass(state, monthStart());
}
void BM_FloorAgentRowsYear(benchmark::State& state)
{
    floorPass(state, yearStart());
}

BENCHMARK(BM_ShowMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentRowsMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentTotalsPrintYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentRowsYear)->Unit(benchmark::kMillisecond);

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
        writeDefaultReportLayouts(tmp.path());
        g_session = &session;
        // Slabs, allowance and deductions of a society that uses them all.
        for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"PIPG", "ComSlab1", "2"}, {"PIPG", "ComSlab2", "1.5"}, {"PIPG", "ComSlab3", "1"},
                 {"PIPG", "Petrol1", "100"}, {"PIPG", "Petrol2", "200"}, {"PIPG", "Petrol3", "300"},
                 {"PIMA", "ComSlab1", "3"}, {"PIMA", "ComSlab2", "2.5"}, {"PIMA", "ComSlab3", "2"},
                 {"PIPG", "ASF", "10%"}})
            session.PolicyIni.WriteValue(QString::fromLatin1(section), QString::fromLatin1(key),
                                         QString::fromLatin1(value));
        const qint64 handIns = session.db()
                                   .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PENT' "
                                                          "AND TranDate >= ?"),
                                           {dateParam(yearStart())})
                                   .toLongLong();
        std::printf("%lld rows, %lld hand-in rows in the year from %s to %s\n", g_facts.rows, handIns,
                    qPrintable(yearStart().toString(QStringLiteral("dd/MM/yyyy"))),
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (handIns == 0) {
            std::fprintf(stderr, "the database holds no agents' hand-in rows (generate the society again)\n");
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
