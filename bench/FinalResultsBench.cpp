// The final statements of the society's last financial year over the ledger
// of a synthetic society, beside their fair floor: the heads' kept years
// (and, for a part of the year, its day totals) grouped by head, with the
// chart's openings; the trial balance of the whole year and of its first
// half. The trial balance and its floor are timed by the clock,
// as on PostgreSQL most of their time is the server's.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_finals      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_finals   the same on PostgreSQL
//   kovira_bench_finals                                  a small society made for the run
//
// Each statement is built as the final results screen builds it: the figures
// of every head for the year (getTrialTarij: each head's balance at the year's
// last day and its credits and debits within the year), then the statement's
// lines in the grid. bench/README.md gives the figures.

#include "BenchRun.h"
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
BENCHMARK(BM_TrialBalanceOfTheYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The last day of the part of the year a part-year's statement covers: the
// half-year to 30 September.
QDate partYearEnd()
{
    return QDate(yearStart().year(), 9, 30);
}

// The trial balance of the year's first half.
void BM_TrialBalanceOfPartYear(benchmark::State& state)
{
    for (auto _ : state) {
        StatementGrid grid;
        loadTrialBalance(grid, getTrialTarij(*g_db, yearStart(), partYearEnd()), kCaptions);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["heads"] = double(g_facts.heads.size());
}
BENCHMARK(BM_TrialBalanceOfPartYear)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The fair floor of a statement: what every statement of the year reads, in
// one statement, with each head of the chart and its opening. A whole year
// (/0, when the year has ended by the society's last day) reads the heads'
// kept years alone: those before the year for the movement brought forward,
// the year's own for its credits and debits. A part of the year (/1, its
// first half) reads the years before it and its own day totals, each
// grouped by head, then the two by head. On PostgreSQL the totals are
// grouped by the head folded to plain text, which groups as the case-blind
// name does without its comparisons.
void BM_FloorHeadYearsAndDaysWithOpenings(benchmark::State& state)
{
    const bool pg = g_db->engine() == Engine::PostgreSQL;
    const bool whole = state.range(0) == 0;
    const QString key = pg ? QStringLiteral("lower(Head::text)") : QStringLiteral("Head");
    const QString name = pg ? QStringLiteral("lower(h.Name::text)") : QStringLiteral("h.Name");
    const QString movements =
        whole ? QStringLiteral("SELECT %1 AS k, SUM(Credits) - SUM(Debits) AS Mov, SUM(CASE WHEN Year >= ? THEN Credits "
                               "ELSE 0 END) AS PCr, SUM(CASE WHEN Year >= ? THEN Debits ELSE 0 END) AS PDr FROM "
                               "HeadYearTotal WHERE Year <= ? GROUP BY %1")
              : QStringLiteral("SELECT k, SUM(Mov) AS Mov, SUM(PCr) AS PCr, SUM(PDr) AS PDr FROM (SELECT %1 AS k, "
                               "SUM(Credits) - SUM(Debits) AS Mov, 0 AS PCr, 0 AS PDr FROM HeadYearTotal WHERE Year < ? "
                               "GROUP BY %1 UNION ALL SELECT %1, SUM(Credits) - SUM(Debits), SUM(Credits), SUM(Debits) "
                               "FROM HeadDayTotal WHERE TranDate >= ? AND TranDate <= ? GROUP BY %1) y GROUP BY k");
    const QString sql = QStringLiteral("SELECT h.Name, h.AType, h.AliasName, COALESCE(h.Op_Cr, 0) - COALESCE(h.Op_Dr, 0), "
                                       "m.Mov, m.PCr, m.PDr FROM Acc_Mast h LEFT JOIN (%1) m ON m.k = %2")
                            .arg(movements.arg(key), name);
    const QVariantList params = whole ? QVariantList{yearStart(), yearStart(), yearStart()}
                                      : QVariantList{yearStart(), yearStart(), partYearEnd()};
    if (whole && g_facts.lastDay != yearStart().addYears(1).addDays(-1)) {
        state.SkipWithError("the society's last day ends no year");
        return;
    }
    qint64 heads = 0;
    for (auto _ : state)
        heads = readAllRows(g_db->query(sql, params));
    state.counters["heads"] = double(heads);
}
BENCHMARK(BM_FloorHeadYearsAndDaysWithOpenings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        g_db = std::move(society.db);
        g_facts = society.facts;
        std::printf("%lld rows, %s to %s, %lld heads; statements of %s to %s\n", g_facts.rows,
                    qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qint64(g_facts.heads.size()),
                    qPrintable(yearStart().toString(Qt::ISODate)), qPrintable(g_facts.lastDay.toString(Qt::ISODate)));
        if (g_facts.rows == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        return true;
    }, [] { g_db.reset(); });
}
