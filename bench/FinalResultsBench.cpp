// The final statements of the society's last financial year over the ledger
// of a synthetic society, beside the floor: one aggregate pass over TranMast.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_finals      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_finals   the same on PostgreSQL
//   kovira_bench_finals                                  a small society made for the run
//
// Each statement is built as the final results screen builds it: the figures
// of every head for the year (getTrialTarij: each head's balance at the year's
// last day and its credits and debits within the year), then the statement's
// lines in the grid. bench/README.md gives the figures.

#include "SyntheticSociety.h"
#include "finals/FinalStatements.h"
#include "finals/StatementLists.h"
#include "finals/TrialTarij.h"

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

// The financial year that holds the society's last day.
QDate yearStart()
{
    const QDate last = g_facts.lastDay;
    return QDate(last.month() >= 4 ? last.year() : last.year() - 1, 4, 1);
}

const StatementCaptions kCaptions{QStringLiteral("Net Profit"), QStringLiteral("Net Loss"),
                                  QStringLiteral("Differance")};

void BM_TrialBalanceOfTheYear(benchmark::State& state)
{
    for (auto _ : state) {
        StatementGrid grid;
        loadTrialBalance(grid, getTrialTarij(*g_db, yearStart(), g_facts.lastDay), kCaptions);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["heads"] = double(g_facts.heads.size());
}
BENCHMARK(BM_TrialBalanceOfTheYear)->Unit(benchmark::kMillisecond);

void BM_BalanceSheetOfTheYear(benchmark::State& state)
{
    for (auto _ : state) {
        StatementGrid grid;
        loadBalanceSheet(grid, getTrialTarij(*g_db, yearStart(), g_facts.lastDay), kCaptions);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_BalanceSheetOfTheYear)->Unit(benchmark::kMillisecond);

// The trial balance of the statement screen as on the society's last day:
// the heads' figures, their one group and the two levelled lists.
void BM_ListTrialBalanceAsOnLastDay(benchmark::State& state)
{
    StatementListRequest request;
    request.ST = kTrialBalanceSheet;
    request.from = yearStart();
    request.to = g_facts.lastDay;
    request.divider = QStringLiteral(".");
    request.captions = {QStringLiteral("Closing Stock"), QStringLiteral("Gross Profit"), QStringLiteral("Gross Loss"),
                        QStringLiteral("Total"), QStringLiteral("Differance")};
    for (auto _ : state) {
        const QList<TrialTarijRow> rows = getTrialTarij(*g_db, request.from, request.to);
        const StatementLists lists = FillStatementLists(statementGroups(*g_db, kTrialBalanceSheet, rows), request);
        benchmark::DoNotOptimize(lists.liabilities.size());
    }
}
BENCHMARK(BM_ListTrialBalanceAsOnLastDay)->Unit(benchmark::kMillisecond);

// The Tarij screen's Tarij of the last financial year: the cash head, the
// heads' figures and the grid.
void BM_TarijOfTheYear(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<TrialTarijRow> rows = getTrialTarij(*g_db, yearStart(), g_facts.lastDay);
        StatementGrid grid;
        PrepareBalSheet(grid, rows, tarijCash(rows, tarijCashHead(*g_db)), QStringLiteral("Total"));
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_TarijOfTheYear)->Unit(benchmark::kMillisecond);

// The floor: one aggregate pass over every row up to the year's last day,
// the least any statement of the whole ledger costs. SQLite is told not to
// read an index; PostgreSQL scans the table in parallel.
void BM_FloorScanSum(benchmark::State& state)
{
    const QString sql = QStringLiteral("SELECT SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast %1 WHERE TranDate <= ?")
                            .arg(g_db->engine() == Engine::SQLite ? QStringLiteral("NOT INDEXED") : QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(g_db->scalar(sql, {g_facts.lastDay}));
}
BENCHMARK(BM_FloorScanSum)->Unit(benchmark::kMillisecond);

// The floor of a figure per head: one aggregate pass over every row up to the
// year's last day grouped by one of its heads (the credit head), half of what
// a statement needs, in the cheapest form each engine has: SQLite walks the
// credit head's index in its order; PostgreSQL scans the table in parallel
// and hashes the names as spelt.
void BM_FloorGroupByHead(benchmark::State& state)
{
    const QString head = g_db->engine() == Engine::PostgreSQL ? QStringLiteral("Cr_Ac::text") : QStringLiteral("Cr_Ac");
    const QString sql = QStringLiteral("SELECT %1, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE TranDate <= ? GROUP BY %1")
                            .arg(head);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(g_db->query(sql, {g_facts.lastDay})));
    }
}
BENCHMARK(BM_FloorGroupByHead)->Unit(benchmark::kMillisecond);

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
        std::printf("%lld rows, %s to %s, %lld heads; statements of %s to %s\n", g_facts.rows,
                    qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qint64(g_facts.heads.size()),
                    qPrintable(yearStart().toString(Qt::ISODate)), qPrintable(g_facts.lastDay.toString(Qt::ISODate)));
        if (g_facts.rows == 0) {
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
