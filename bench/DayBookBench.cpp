// The T-format day book over the ledger of a synthetic society: the book of
// one day and of one month, in the Detail and Summary forms, and the print
// lines of a day.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_daybook      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_daybook   the same on PostgreSQL
//   kovira_bench_daybook                                  a small society made for the run

#include "SyntheticSociety.h"
#include "books/DayBook.h"
#include "books/DayBookPrint.h"
#include "core/Session.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QDate g_day;   // the busiest day of the last month

DayBookGrid build(const QDate& from, const QDate& to, DayBookStyle style)
{
    return buildDayBook(*g_session, {from, to, style, g_facts.busiestHead});
}

void countLines(benchmark::State& state, const DayBookGrid& grid)
{
    state.counters["grid rows"] = double(grid.rowCount());
}

void BM_DayBookOneDay(benchmark::State& state, DayBookStyle style)
{
    DayBookGrid grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(grid = build(g_day, g_day, style));
    countLines(state, grid);
}
BENCHMARK_CAPTURE(BM_DayBookOneDay, detail, DayBookStyle::Long)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayBookOneDay, summary, DayBookStyle::ShortSumm)->Unit(benchmark::kMillisecond);

void BM_DayBookOneMonth(benchmark::State& state, DayBookStyle style)
{
    const QDate from(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    DayBookGrid grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(grid = build(from, g_facts.lastDay, style));
    countLines(state, grid);
}
BENCHMARK_CAPTURE(BM_DayBookOneMonth, detail, DayBookStyle::Long)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayBookOneMonth, summary, DayBookStyle::ShortSumm)->Unit(benchmark::kMillisecond);

// The lines of a day alone: the ledger read, without names, grid or cash.
void BM_DayBookLinesOneDay(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<DayBookLine> lines = readDayBookLines(*g_session, g_facts.busiestHead, g_day, g_day);
        n = lines.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["lines"] = double(n);
}
BENCHMARK(BM_DayBookLinesOneDay)->Unit(benchmark::kMillisecond);

// The lines of the month alone, the part of the month's book that reads.
void BM_DayBookLinesOneMonth(benchmark::State& state)
{
    const QDate from(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<DayBookLine> lines = readDayBookLines(*g_session, g_facts.busiestHead, from, g_facts.lastDay);
        n = lines.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["lines"] = double(n);
}
BENCHMARK(BM_DayBookLinesOneMonth)->Unit(benchmark::kMillisecond);

// The print lines of the day's Detail book, particulars measured in Arial.
void BM_DayBookPrintLinesOneDay(benchmark::State& state)
{
    const DayBookGrid grid = build(g_day, g_day, DayBookStyle::Long);
    DayBookPrintSettings settings;
    settings.measureFont = QFont(QStringLiteral("Arial"));
    settings.measureFont.setPointSizeF(10);
    settings.howManyLine = QStringLiteral("40");
    settings.footerStyle = QStringLiteral("2");
    ReportRows buffer;
    for (auto _ : state) {
        FillPrintBuffer(buffer, grid, settings);
        benchmark::DoNotOptimize(buffer.rowCount());
    }
    state.counters["print lines"] = double(buffer.rowCount());
}
BENCHMARK(BM_DayBookPrintLinesOneDay)->Unit(benchmark::kMillisecond);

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
        // The busiest day of the last month.
        const QDate monthStart(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
        QSqlQuery q = session.db().query(QStringLiteral("SELECT TranDate, COUNT(*) AS n FROM TranMast WHERE "
                                                        "TranDate >= ? AND TranDate <= ? GROUP BY TranDate "
                                                        "ORDER BY n DESC, TranDate"),
                                         {monthStart, g_facts.lastDay});
        g_day = q.next() ? toDate(q.value(0)) : g_facts.lastDay;
        const qint64 dayRows =
            session.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?"), {g_day})
                .toLongLong();
        const qint64 monthRows = session.db()
                                     .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate >= ? AND "
                                                            "TranDate <= ?"),
                                             {monthStart, g_facts.lastDay})
                                     .toLongLong();
        std::printf("%lld rows; the day %s holds %lld, the month from %s %lld; cash head %s\n", g_facts.rows,
                    qPrintable(g_day.toString(Qt::ISODate)), dayRows, qPrintable(monthStart.toString(Qt::ISODate)),
                    monthRows, qPrintable(g_facts.busiestHead));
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
    g_session = nullptr;
    return 0;
}
