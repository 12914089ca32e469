// The ledger of one head and of one account over a synthetic society, beside
// the floor of the index range each of them reads.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_ledgerview      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_ledgerview   the same on PostgreSQL
//   kovira_bench_ledgerview                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "SyntheticSociety.h"
#include "ledger/LedgerRows.h"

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
QString g_busyAccount;   // the saving account with the most rows

QDate yearStart()
{
    return g_facts.lastDay.addYears(-1).addDays(1);
}

// The ledger of the busiest head (the cash head) over the last year: its
// opening and its lines, one per day and other head.
void BM_HeadLedgerBusiestHeadOneYear(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ledgerOpeningBalance(*g_db, kHeadLedger, g_facts.busiestHead, yearStart()));
        lines = headLedgerEntries(*g_db, g_facts.busiestHead, yearStart(), g_facts.lastDay).size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_HeadLedgerBusiestHeadOneYear)->Unit(benchmark::kMillisecond);

// The same for a deposit head.
void BM_HeadLedgerTypicalHeadOneYear(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ledgerOpeningBalance(*g_db, kHeadLedger, g_facts.typicalHead, yearStart()));
        lines = headLedgerEntries(*g_db, g_facts.typicalHead, yearStart(), g_facts.lastDay).size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_HeadLedgerTypicalHeadOneYear)->Unit(benchmark::kMillisecond);

// Floor: every row of the head's year read from its two head-index ranges,
// neither grouped nor joined to the table.
void BM_FloorHeadRangeOneYear(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "SELECT TranDate, Cr_Amt, Dr_Amt FROM TranMast WHERE Cr_Ac = ? AND TranDate >= ? AND TranDate <= ? "
        "UNION ALL SELECT TranDate, Cr_Amt, Dr_Amt FROM TranMast WHERE Dr_Ac = ? AND TranDate >= ? AND TranDate <= ?");
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(
            sql, {g_facts.busiestHead, yearStart(), g_facts.lastDay, g_facts.busiestHead, yearStart(), g_facts.lastDay}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorHeadRangeOneYear)->Unit(benchmark::kMillisecond);

// One account's ledger over the whole society's years.
void BM_AccountLedgerAllYears(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ledgerOpeningBalance(*g_db, QStringLiteral("SAVE"), g_busyAccount, g_facts.firstDay));
        lines = accountLedgerEntries(*g_db, QStringLiteral("SAVE"), g_busyAccount, g_facts.firstDay, g_facts.lastDay)
                    .size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_AccountLedgerAllYears)->Unit(benchmark::kMicrosecond);

// Floor: the account's range of the account index, nothing else.
void BM_FloorAccountRangeAllYears(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(QStringLiteral("SELECT TranDate, Cr_Amt, Dr_Amt FROM TranMast WHERE M_Type = ? "
                                                      "AND AcNo = ? AND TranDate >= ? AND TranDate <= ?"),
                                       {QStringLiteral("SAVE"), g_busyAccount, g_facts.firstDay, g_facts.lastDay}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorAccountRangeAllYears)->Unit(benchmark::kMicrosecond);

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
        g_busyAccount = g_db->scalar(QStringLiteral("SELECT AcNo FROM TranMast WHERE M_Type = 'SAVE' GROUP BY AcNo "
                                                    "ORDER BY COUNT(*) DESC, AcNo LIMIT 1"))
                            .toString();
        std::printf("%lld rows, %s to %s; busiest head %s, saving account %s\n", g_facts.rows,
                    qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qPrintable(g_facts.busiestHead),
                    qPrintable(g_busyAccount));
        if (g_facts.rows == 0 || g_busyAccount.isEmpty()) {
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
