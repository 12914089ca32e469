// The interest runs of a year over every saving account and every loan of a
// synthetic society, and the posting of the saving run, each beside its
// floor: one aggregate pass over those accounts' rows, and inserting as many
// ledger rows in one transaction.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_interest      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_interest   the same on PostgreSQL
//   kovira_bench_interest                                  a small society made for the run
//
// Each iteration runs inside a transaction that is rolled back, so every
// iteration calculates and posts afresh. The run's settings (rates, modes,
// heads) are written into the society's Policy.ini rows before the first.

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/TranMast.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QStringList g_loanTypes;

QDate yearStart()
{
    return QDate(g_facts.lastDay.year() - (g_facts.lastDay.month() >= 4 ? 0 : 1), 4, 1);
}

InterestRunRequest request(const QString& kind, const QString& product = {})
{
    InterestRunRequest r;
    r.kind = kind;
    r.product = product;
    r.from = yearStart();
    r.upTo = g_facts.lastDay;
    r.intDate = g_facts.lastDay;
    r.narration = QStringLiteral("Interest of the year");
    return r;
}

void BM_InterestRunSaving(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        Transaction t(g_session->db());
        rows = CalcInterestRun(*g_session, request(QStringLiteral("SAVE"))).rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InterestRunSaving)->Unit(benchmark::kMillisecond);

// The least a run over the saving accounts pays: one aggregate pass over
// their rows of the year.
void BM_FloorSavingRowsPass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'SAVE' "
                           "AND TranDate <= ? GROUP BY AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorSavingRowsPass)->Unit(benchmark::kMillisecond);

// Every loan type's run, one after the other.
void BM_InterestRunLoans(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        Transaction t(g_session->db());
        rows = 0;
        for (const QString& type : g_loanTypes)
            rows += CalcInterestRun(*g_session, request(QStringLiteral("LOAN"), type)).rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InterestRunLoans)->Unit(benchmark::kMillisecond);

void BM_FloorLoanRowsPass(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'LOAN' "
                           "AND TranDate <= ? GROUP BY AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorLoanRowsPass)->Unit(benchmark::kMillisecond);

// The least the loan runs pay when each type is run on its own, as the
// calculation screen runs them: one aggregate pass over each type's open
// loans' rows, type after type.
void BM_FloorLoanTypeRowsPass(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& type : g_loanTypes)
            benchmark::DoNotOptimize(readAllRows(g_session->db().query(
                QStringLiteral("SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'LOAN' "
                               "AND TranDate <= ? AND AcNo IN (SELECT Lno FROM LoanMast WHERE LoanType = ? "
                               "AND cl_Dt IS NULL) GROUP BY AcNo"),
                {g_facts.lastDay, type})));
}
BENCHMARK(BM_FloorLoanTypeRowsPass)->Unit(benchmark::kMillisecond);

InterestPosting savingPosting()
{
    InterestPosting p{QStringLiteral("SAVE"), g_facts.lastDay, QStringLiteral("Interest of the year"), {}, {}, {}};
    for (const InterestListRow& r : UnpostedInterest(*g_session, QStringLiteral("SAVE"), {}, g_facts.lastDay))
        p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                    InterestDestination::Same};
    return p;
}

// Posting the saving run's rows to the accounts (the run itself is done
// before the clock starts, in the same rolled-back transaction).
void BM_PostSavingRun(benchmark::State& state)
{
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Transaction> t;
        t.emplace(g_session->db());
        CalcInterestRun(*g_session, request(QStringLiteral("SAVE")));
        const InterestPosting p = savingPosting();
        state.ResumeTiming();
        posted = PostInterest(*g_session, p).posted;
        state.PauseTiming();
        t.reset();  // rolled back
        state.ResumeTiming();
    }
    state.counters["rows"] = posted;
}
BENCHMARK(BM_PostSavingRun)->Unit(benchmark::kMillisecond);

// The floor of the posting: as many ledger rows inserted in one transaction.
void BM_FloorInsertRows(benchmark::State& state)
{
    Database& db = g_session->db();
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM SaveMast WHERE Cl_Dt IS NULL")).toLongLong();
    for (auto _ : state) {
        Transaction t(db);
        for (qint64 i = 0; i < n; ++i) {
            TranRow r;
            r.M_Type = QStringLiteral("SAVE");
            r.AcNo = QStringLiteral("S%1").arg(i, 5, 10, QChar('0'));
            r.TranDate = g_facts.lastDay;
            r.TranType = QStringLiteral("I");
            r.Cr_Amt = 100;
            r.Cr_Ac = QStringLiteral("Saving Deposit");
            r.Dr_Ac = QStringLiteral("Interest Paid");
            r.RptMod = QStringLiteral("SAVE");
            insertTranRow(db, r);
        }
    }
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_FloorInsertRows)->Unit(benchmark::kMillisecond);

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
        const auto set = [&session](const QString& section, const char* key, const QString& value) {
            session.PolicyIni.WriteValue(section, QString::fromLatin1(key), value);
        };
        set(QStringLiteral("SAVE"), "Int_Type", QStringLiteral("M"));
        set(QStringLiteral("SAVE"), "ProductDay", QStringLiteral("10"));
        set(QStringLiteral("SAVE"), "ROI", QStringLiteral("4"));
        set(QStringLiteral("SAVE"), "SavePosting", QStringLiteral("Saving Deposit"));
        set(QStringLiteral("SAVE"), "Inte_Posting", QStringLiteral("Interest Paid"));
        QSqlQuery q = session.db().query(QStringLiteral("SELECT Code, Name FROM Lo_Multi ORDER BY Code"));
        while (q.next()) {
            const QString section = QStringLiteral("LOAN") + q.value(0).toString().trimmed();
            g_loanTypes << q.value(1).toString().trimmed();
            set(section, "Int_Type", QStringLiteral("D"));
            set(section, "ROI", QStringLiteral("12"));
            set(section, "Inte_Posting", QStringLiteral("Interest Received"));
        }
        const qint64 savings = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SaveMast")).toLongLong();
        const qint64 loans = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong();
        std::printf("%lld rows, %lld saving accounts, %lld loans, year to %s\n", g_facts.rows, savings, loans,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (g_facts.rows == 0 || savings == 0) {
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
