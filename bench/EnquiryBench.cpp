// The balance checks of the enquiry over a year of a synthetic society,
// beside their floors: the saving deposits' personal balances against their
// head, day by day, beside one aggregate pass over the year's saving rows;
// and the day-wise balance of the busiest head beside the read of its
// opening and its day totals.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_enquiry      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_enquiry   the same on PostgreSQL
//   kovira_bench_enquiry                                  a small society made for the run

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "books/BalanceDifference.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QString g_savingHead;

QDate yearStart()
{
    return g_facts.lastDay.addYears(-1).addDays(1);
}

// "Saving Deposit" against its head, every day of the year.
void BM_SavingPersonalGeneralDifferenceYear(benchmark::State& state)
{
    qsizetype days = 0;
    for (auto _ : state)
        days = PersonalGeneralDifference(*g_session, QStringLiteral("Saving Deposit"), QString(), {g_savingHead},
                                         yearStart(), g_facts.lastDay)
                   .size();
    state.counters["days"] = double(days);
}
BENCHMARK(BM_SavingPersonalGeneralDifferenceYear)->Unit(benchmark::kMillisecond);

// Floor: one aggregate pass over the year's saving rows, by account and day.
void BM_FloorSavingRowsYearPass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, TranDate, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'SAVE' "
                           "AND TranDate <= ? GROUP BY AcNo, TranDate"),
            {g_facts.lastDay}));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorSavingRowsYearPass)->Unit(benchmark::kMillisecond);

// Floor on the kept figures: what the day-by-day check cannot do without.
// The saving accounts with their opening days; each one's balance before the
// year from its kept years (the range starts the society's year, so no month
// and no row of the ledger is read); the kind's day totals of the year; the
// accounts with figures in the year (those of no saving account are taken
// off); the rows of the year, before their opening, of the accounts opened
// in it; and the head's opening and its day totals.
void BM_FloorSavingKeptFiguresYear(benchmark::State& state)
{
    Database& db = g_session->db();
    const QDate from = yearStart(), to = g_facts.lastDay;
    const QDate before = from.addDays(-1);
    const QString head = g_savingHead;
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(db.query(QStringLiteral("SELECT Sno, Op_Dt FROM SaveMast")));
        rows += readAllRows(db.query(QStringLiteral("SELECT AcNo, SUM(Credits) - SUM(Debits) FROM AccountYearTotal "
                                                    "WHERE M_Type = 'SAVE' AND Year <= ? GROUP BY AcNo"),
                                     {QDate(before.year() - (before.month() < 4 ? 1 : 0), 4, 1)}));
        rows += readAllRows(db.query(QStringLiteral("SELECT TranDate, Credits, Debits FROM KindDayTotal WHERE M_Type = 'SAVE' "
                                                    "AND TranDate >= ? AND TranDate <= ?"),
                                     {from, to}));
        rows += readAllRows(db.query(QStringLiteral("SELECT DISTINCT AcNo FROM AccountYearTotal WHERE M_Type = 'SAVE' "
                                                    "AND Year >= ? AND Year <= ?"),
                                     {from, to}));
        // Each account's range of the account index up to its opening.
        rows += readAllRows(db.query(
            QStringLiteral("SELECT t.AcNo, t.TranDate, SUM(t.Cr_Amt) - SUM(t.Dr_Amt) FROM SaveMast s JOIN TranMast t "
                           "ON t.M_Type = 'SAVE' AND t.AcNo = s.Sno AND t.TranDate >= ? AND t.TranDate < %1 "
                           "WHERE s.Op_Dt IS NULL OR s.Op_Dt > ? GROUP BY t.AcNo, t.TranDate")
                .arg(db.engine() == Engine::PostgreSQL ? QStringLiteral("LEAST(s.Op_Dt, CAST(? AS DATE))")
                                                       : QStringLiteral("COALESCE(min(s.Op_Dt, ?), ?)")),
            db.engine() == Engine::PostgreSQL ? QVariantList{from, to.addDays(1), from}
                                              : QVariantList{from, to.addDays(1), to.addDays(1), from}));
        rows += readAllRows(db.query(
            QStringLiteral("SELECT CAST(NULL AS DATE), COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name = ? "
                           "UNION ALL SELECT CAST(NULL AS DATE), SUM(Credits) - SUM(Debits) FROM HeadDayTotal WHERE Head = ? "
                           "AND TranDate < ? UNION ALL SELECT TranDate, Credits - Debits FROM HeadDayTotal WHERE Head = ? "
                           "AND TranDate >= ? AND TranDate <= ?"),
            {head, head, from, head, from, to}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorSavingKeptFiguresYear)->Unit(benchmark::kMillisecond);

// The busiest head's balance at the start and end of every day of the year.
void BM_BusiestHeadDaywiseBalanceYear(benchmark::State& state)
{
    qsizetype days = 0;
    for (auto _ : state)
        days = headDayBalances(g_session->db(), g_facts.busiestHead, yearStart(), g_facts.lastDay).size();
    state.counters["days"] = double(days);
}
BENCHMARK(BM_BusiestHeadDaywiseBalanceYear)->Unit(benchmark::kMillisecond);

// Floor: what a head's day-wise balance reads: its opening in the chart, the
// sum of its day totals before the year and its year's range of them, one
// row a day.
void BM_FloorBusiestHeadDayTotalsYear(benchmark::State& state)
{
    const QString sql = QStringLiteral(
        "SELECT CAST(NULL AS DATE), COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name = ? UNION ALL "
        "SELECT CAST(NULL AS DATE), SUM(Credits) - SUM(Debits) FROM HeadDayTotal WHERE Head = ? AND TranDate < ? UNION ALL "
        "SELECT TranDate, Credits - Debits FROM HeadDayTotal WHERE Head = ? AND TranDate >= ? AND TranDate <= ?");
    const QString head = g_facts.busiestHead;
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(
            g_session->db().query(sql, {head, head, yearStart(), head, yearStart(), g_facts.lastDay}));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorBusiestHeadDayTotalsYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    Session session;
    try {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        g_facts = society.facts;
        g_session = &session;
        // The head most saving rows are posted to, the cash head aside.
        g_savingHead = session.db()
                           .scalar(QStringLiteral("SELECT h FROM (SELECT CASE WHEN Cr_Ac = ? THEN Dr_Ac ELSE Cr_Ac "
                                                  "END AS h FROM TranMast WHERE M_Type = 'SAVE') x GROUP BY h "
                                                  "ORDER BY COUNT(*) DESC LIMIT 1"),
                                   {g_facts.busiestHead})
                           .toString();
        std::printf("%lld rows, saving head %s, busiest head %s, year to %s\n", g_facts.rows,
                    qPrintable(g_savingHead), qPrintable(g_facts.busiestHead),
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (g_facts.rows == 0 || g_savingHead.isEmpty()) {
            std::fprintf(stderr, "the database holds no society\n");
            return 1;
        }
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    const int failed = runBenchmarks();
    g_session = nullptr;
    return failed;
}
