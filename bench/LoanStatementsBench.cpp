// The loan statements that read every loan of a synthetic society as on its
// last day: the outstanding statement of all types (grouped, with totals)
// and the NPA register, each beside its fair floor: the statement beside one
// query of the loans with their names and balances from the account index,
// the register beside one aggregate pass over the loans' rows, grouped by
// loan. Each should stay within twice its floor.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_loanstatements      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_loanstatements   the same on PostgreSQL
//   kovira_bench_loanstatements                                  a small society made for the run

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"
#include "loans/LoanStatements.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

void BM_LoanOutstandingAllTypes(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state)
        rows = LoanOutstandingRows(*g_session, {.asOn = g_facts.lastDay}).rowCount();
    state.counters["lines"] = rows;
}
BENCHMARK(BM_LoanOutstandingAllTypes)->Unit(benchmark::kMillisecond);

void BM_NpaStatement(benchmark::State& state)
{
    qsizetype loans = 0;
    for (auto _ : state)
        loans = NpaStatement(*g_session, g_facts.lastDay).size();
    state.counters["loans"] = double(loans);
}
BENCHMARK(BM_NpaStatement)->Unit(benchmark::kMillisecond);

// The floor of the outstanding statement: what it reads and no more, in one
// statement: every loan of a type of the chart with its borrower's name (the
// member's, else the linked account's holder) and its balance from the
// loans' range of the account index, in the statement's order.
void BM_FloorOutstandingLoans(benchmark::State& state)
{
    const QString name = QStringLiteral("CASE WHEN COALESCE(l.Mno, '') <> '' THEN COALESCE(m.Name, '') ELSE %1 END")
                             .arg(accountNameSql(QStringLiteral("l.FrmType"), QStringLiteral("l.FrmAcNo")));
    const QString sql =
        QStringLiteral("SELECT l.LoanType, l.Lno, l.Mno, l.Ref_Name, l.FrmAcNo, l.SecDate, l.LoanAmt, l.LimitMonth, "
                       "%1, COALESCE(b.Balance, 0) FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType "
                       "LEFT JOIN MMMember m ON m.Mno = l.Mno LEFT JOIN (SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) AS "
                       "Balance FROM TranMast WHERE M_Type = 'LOAN' AND TranDate <= ? GROUP BY AcNo) b ON b.AcNo = "
                       "l.Lno WHERE l.Lno IS NOT NULL AND l.Lno <> '' ORDER BY p.Code, l.Lno")
            .arg(name);
    qint64 loans = 0;
    for (auto _ : state)
        loans = readAllRows(g_session->db().query(sql, {g_facts.lastDay}));
    state.counters["loans"] = double(loans);
}
BENCHMARK(BM_FloorOutstandingLoans)->Unit(benchmark::kMillisecond);

// The floor of the NPA register: each loan's balance, credits not returned,
// repayments and returns in one grouped pass (the register needs the rows'
// return date and type, which the account index does not carry).
void BM_FloorLoanAggregate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(COALESCE(Dr_Amt, 0) - COALESCE(Cr_Amt, 0)), "
                           "SUM(CASE WHEN Retu_Date IS NULL THEN Cr_Amt ELSE 0 END), "
                           "SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Dr_Amt ELSE 0 END) "
                           "FROM TranMast WHERE M_Type = 'LOAN' AND TranDate <= ? GROUP BY AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorLoanAggregate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        const qint64 loans = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong();
        std::printf("%lld rows, %lld loans, statements as on %s\n", g_facts.rows, loans,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (loans == 0) {
            std::fprintf(stderr, "the database holds no loans\n");
            return false;
        }
        return true;
    });
}
