// The payment reports of the daily and monthly deposits over every daily and
// monthly deposit account of the society: the payment status summary of the
// society's last quarter and the list of matured deposits on its last day,
// beside the floor of one aggregate pass over those accounts' rows (each
// daily account's collection rows, each monthly account's ledger rows).
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_paymentstatus      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_paymentstatus   the same on PostgreSQL
//   kovira_bench_paymentstatus                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "closing/DailyMonthlyPaymentReports.h"
#include "ledger/TranMast.h"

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

void BM_PaymentStatusSummary(benchmark::State& state)
{
    qint64 accounts = 0;
    for (auto _ : state) {
        accounts = 0;
        for (const QString& kind : {AccountKind::PIPG, AccountKind::PIMA}) {
            const PaymentStatus s = DepositPaymentStatus(*g_db, kind, g_facts.lastDay.addMonths(-3), g_facts.lastDay);
            accounts += s.previous.total + s.current.total;
        }
    }
    state.counters["accounts"] = double(accounts);
}
BENCHMARK(BM_PaymentStatusSummary)->Unit(benchmark::kMillisecond);

void BM_MaturedDepositsAllAgents(benchmark::State& state)
{
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = 0;
        for (const QString& kind : {AccountKind::PIPG, AccountKind::PIMA})
            listed += MaturedDeposits(*g_db, kind, g_facts.lastDay, std::nullopt).size();
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_MaturedDepositsAllAgents)->Unit(benchmark::kMillisecond);

// Floor: one aggregate pass over the rows of every daily and monthly deposit
// account, each account's sum and nothing else.
void BM_FloorDepositBalancesOnePass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(QStringLiteral("SELECT Num, SUM(Cr_Amt - Dr_Amt) FROM PipgTran GROUP BY Num")));
        rows += readAllRows(g_db->query(
            QStringLiteral("SELECT AcNo, SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE M_Type = 'PIMA' GROUP BY AcNo")));
    }
    state.counters["accounts"] = double(rows);
}
BENCHMARK(BM_FloorDepositBalancesOnePass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        g_db = std::move(society.db);
        g_facts = society.facts;
        const qint64 daily = g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM PipdaMas")).toLongLong();
        const qint64 monthly = g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM PimaMast")).toLongLong();
        const qint64 collections = g_db->scalar(QStringLiteral("SELECT COUNT(*) FROM PipgTran")).toLongLong();
        std::printf("%lld daily and %lld monthly deposit accounts, %lld collection rows, last day %s\n", daily,
                    monthly, collections, qPrintable(g_facts.lastDay.toString(Qt::ISODate)));
        if (collections == 0) {
            std::fprintf(stderr, "the database holds no daily collections (generate the society again)\n");
            return false;
        }
        return true;
    }, [] { g_db.reset(); });
}
