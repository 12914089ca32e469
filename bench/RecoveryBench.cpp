// A month's salary-deduction recovery over a synthetic society: the
// generation of the list of every office with loan interest on, beside one
// aggregate pass over the members' compulsory-saving and loan rows; and its
// posting as receipts, beside inserting as many ledger rows in one
// transaction. Each run is rolled back, so every iteration starts alike.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_recovery      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_recovery   the same on PostgreSQL
//   kovira_bench_recovery                                  a small society made for the run

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "ledger/TranMast.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QStringList g_offices;

GenerationRequest monthRequest()
{
    return {g_offices, true, RecoveryMonthOf(g_facts.lastDay), g_facts.lastDay, g_facts.lastDay};
}

void BM_GenerateRecoveryMonth(benchmark::State& state)
{
    Database& db = g_session->db();
    int written = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        written = GenerateRecoveryList(*g_session, monthRequest()).written;
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = written;
}
BENCHMARK(BM_GenerateRecoveryMonth)->Unit(benchmark::kMillisecond);

// The floor of the generation: the members' balances of both kinds in one
// grouped pass.
void BM_FloorMemberBalances(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT M_Type, AcNo, SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE M_Type IN ('CSAV', 'LOAN') "
                           "AND TranDate <= ? GROUP BY M_Type, AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorMemberBalances)->Unit(benchmark::kMillisecond);

RecoveryPostingRequest postingRequest()
{
    RecoveryPostingRequest r;
    r.month = RecoveryMonthOf(g_facts.lastDay);
    r.tranDate = g_facts.lastDay;
    r.drAc = g_facts.busiestHead;
    r.narration = QStringLiteral("Salary recovery");
    for (const QSqlRecord& m : g_session->db().records(
             QStringLiteral("SELECT AcNo FROM MM_Vasul WHERE MonthName = ? ORDER BY VasuID"), {r.month}))
        r.members << m.value(0).toString();
    return r;
}

void BM_PostRecoveryMonth(benchmark::State& state)
{
    Database& db = g_session->db();
    qint64 legs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        GenerateRecoveryList(*g_session, monthRequest());
        const RecoveryPostingRequest request = postingRequest();
        const qint64 before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong();
        state.ResumeTiming();
        PostRecovery(*g_session, request);
        state.PauseTiming();
        legs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong() - before;
        t.reset();
        state.ResumeTiming();
    }
    state.counters["legs"] = double(legs);
}
BENCHMARK(BM_PostRecoveryMonth)->Unit(benchmark::kMillisecond);

// The floor of the posting: as many ledger rows as it writes, through the
// same writer, in one transaction.
void BM_FloorInsertLegs(benchmark::State& state)
{
    Database& db = g_session->db();
    const qint64 legs = state.range(0);
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        for (qint64 i = 0; i < legs; ++i) {
            TranRow r;
            r.Rec_No = double(900000 + i);
            r.M_Type = AccountKind::CSAV;
            r.AcNo = QStringLiteral("000001");
            r.Mno = QStringLiteral("000001");
            r.TranDate = g_facts.lastDay;
            r.Cr_Amt = 100;
            r.Cr_Ac = g_facts.typicalHead;
            r.Dr_Ac = g_facts.busiestHead;
            r.RptMod = WriterCode::RCPT;
            insertTranRow(db, r);
        }
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    Session session;
    qint64 legs = 0;
    try {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        g_facts = society.facts;
        session.DataFolder = tmp.path();
        session.openSettings();
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        g_session = &session;
        // Interest on, daily products; every posting head a head of the chart.
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("VasuLoanInt"), QStringLiteral("0"));
        session.PolicyIni.WriteValue(QStringLiteral("CSAV"), QStringLiteral("SavePosting"), g_facts.typicalHead);
        for (int k = 1; k <= 5; ++k) {
            const QString section = QStringLiteral("LOAN%1").arg(k);
            session.PolicyIni.WriteValue(section, QStringLiteral("Int_Type"), QStringLiteral("D"));
            session.PolicyIni.WriteValue(section, QStringLiteral("Inte_Posting"), g_facts.typicalHead);
            session.PolicyIni.WriteValue(section, QStringLiteral("ClosingHawalaType"), QStringLiteral("1"));
        }
        for (const QSqlRecord& r :
             session.db().records(QStringLiteral("SELECT OfficeID FROM MMFirmms ORDER BY OrderID")))
            g_offices << r.value(0).toString();
        {
            auto t = std::make_unique<Transaction>(session.db());
            const GenerationResult generated = GenerateRecoveryList(session, monthRequest());
            const qint64 before = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong();
            PostRecovery(session, postingRequest());
            legs = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong() - before;
            std::printf("%lld rows, %d offices, %d members listed for %s, %lld legs posted\n", g_facts.rows,
                        int(g_offices.size()), generated.written, qPrintable(monthRequest().month), legs);
            t.reset();
        }
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    benchmark::RegisterBenchmark("BM_FloorInsertLegs", BM_FloorInsertLegs)->Arg(legs)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_session = nullptr;
    return 0;
}
