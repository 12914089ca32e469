// The collection sheet of the busiest agent (the agent with the most daily
// deposit accounts) on the society's last day: each account's balance over
// years of daily collection rows and its month total, beside the floor of one
// aggregate pass over those accounts' collection rows; the printed two-week
// sheet of the same agent. The date-wise statement of every agent over the
// year to the last day and the accounts behind its total (each account's
// balances before and after the year), beside one aggregate pass over the
// collection rows.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_dailycollection      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_dailycollection   the same on PostgreSQL
//   kovira_bench_dailycollection                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "deposits/CollectionSheet.h"
#include "deposits/CollectionSheetPrint.h"
#include "deposits/DailyDepositStatements.h"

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

// Floor: one aggregate pass over the agent's accounts' collection rows, each
// account's range of the account index read once for its balance, nothing
// else (no month total, no names, no entries of the day).
void BM_FloorAgentCollectionsOnePass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(
            QStringLiteral("SELECT m.Num, (SELECT SUM(t.Cr_Amt - t.Dr_Amt) FROM PipgTran t WHERE t.Num = m.Num AND "
                           "t.RptMod = 'PENT') FROM PipdaMas m WHERE m.Ano = ?"),
            {g_facts.busiestAgent}));
    }
    state.counters["rows"] = double(rows);
}

// The same pass as one join grouped by account, for comparison: the
// grouping costs a sort of every row on SQLite.
void BM_AgentCollectionsGroupedJoin(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(
            QStringLiteral("SELECT t.Num, SUM(t.Cr_Amt - t.Dr_Amt) FROM PipdaMas m JOIN PipgTran t ON t.Num = m.Num "
                           "WHERE m.Ano = ? AND t.RptMod = 'PENT' GROUP BY t.Num"),
            {g_facts.busiestAgent}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AgentCollectionsGroupedJoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentCollectionsOnePass)->Unit(benchmark::kMillisecond);

// The printed two-week collection sheet of the same agent: its open accounts
// with their balances before the from-date, and the blank lines.
void BM_TwoWeekSheetBusiestAgent(benchmark::State& state)
{
    int lines = 0;
    for (auto _ : state)
        lines = CollectionSheetRows(*g_db, {SheetKind::TwoWeek, g_facts.busiestAgent, g_facts.lastDay, false})
                    .rowCount();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_TwoWeekSheetBusiestAgent)->Unit(benchmark::kMillisecond);

// The year that ends on the society's last day.
QDate yearStart()
{
    return g_facts.lastDay.addYears(-1).addDays(1);
}

// The date-wise deposits and withdrawals of every agent over the year.
void BM_DateWiseStatementAllAgentsYear(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state)
        lines = DateWiseDepositWithdrawal(*g_db, QStringLiteral("PIPG"), yearStart(), g_facts.lastDay, std::nullopt)
                    .size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_DateWiseStatementAllAgentsYear)->Unit(benchmark::kMillisecond);

// The year's deposits of every account, each with its balances before and at
// the end of the year (the total line of the statement opened).
void BM_PeriodDetailAllAccountsYear(benchmark::State& state)
{
    qsizetype lines = 0;
    CollectionDetailRequest r;
    r.mType = QStringLiteral("PIPG");
    r.from = yearStart();
    r.to = g_facts.lastDay;
    for (auto _ : state)
        lines = CollectionDetail(*g_db, r).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PeriodDetailAllAccountsYear)->Unit(benchmark::kMillisecond);

// Floor of both: one aggregate pass over the collection rows up to the end
// of the year, every row read once.
void BM_FloorCollectionRowsOnePass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(g_db->query(QStringLiteral("SELECT Num, SUM(Cr_Amt - Dr_Amt) FROM PipgTran WHERE "
                                                      "TranDate <= ? GROUP BY Num"),
                                       {g_facts.lastDay}));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorCollectionRowsOnePass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    return runBenchProgram(&argc, argv, [&] {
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
            return false;
        }
        return true;
    }, [] { g_db.reset(); });
}
