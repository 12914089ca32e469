// The interest list of a saving run and the multiple entry over every
// saving account of a synthetic society (to its commit's kept tables),
// beside their floors: one aggregate pass over the saving rows; as many rows
// inserted in one transaction; and the entry's outcome, its rows and what
// they add to the heads' figures (BM_FloorMultiEntryOutcome).
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_interesttools      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_interesttools   the same on PostgreSQL
//   kovira_bench_interesttools                                  a small society made for the run
//
// The run's interest rows (one per saving account on the last day) are
// written before the benchmarks and removed after them, so the society is
// left as it was; the entry's rows are rolled back after each iteration.

#include "BenchDialogs.h"
#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "interest/InterestList.h"
#include "interest/MultiEntry.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "printing/DefaultReportLayouts.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <optional>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

MultiEntry savingCharge()
{
    return {QStringLiteral("Member Saving"), {}, g_facts.lastDay, QStringLiteral("SC"), QStringLiteral("25"),
            g_facts.busiestHead, g_facts.typicalHead, QStringLiteral("Service charge")};
}

// The printed list of the saving run: the query with its values bound and
// the report's pages.
void BM_SavingInterestList(benchmark::State& state)
{
    qsizetype pages = 0;
    for (auto _ : state) {
        const std::optional<ReportDocument> d = BuildInterestList(*g_session, {"SAVE", g_facts.lastDay, {}, {}});
        pages = d ? d->pages.size() : 0;
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_SavingInterestList)->Unit(benchmark::kMillisecond);

// Generate for "Member Saving": the open accounts, then one row each, in a
// transaction rolled back after each iteration.
void BM_MultiEntryEverySavingAccount(benchmark::State& state)
{
    const MultiEntry entry = savingCharge();
    int rows = 0;
    for (auto _ : state) {
        Transaction t(g_session->db());
        const MultiEntryPlan plan = PlanMultiEntry(*g_session, entry);
        rows = PostMultiEntry(*g_session, entry, plan);
        // The kept tables as at its commit.
        bringHeadDayTotalsUpToDate(g_session->db());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_MultiEntryEverySavingAccount)->Unit(benchmark::kMillisecond);

// The least a list of every saving account's balance pays: one aggregate
// pass over the saving rows up to the day.
void BM_FloorSavingRowsPass(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            "SELECT AcNo, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE M_Type = 'SAVE' AND TranDate <= ? "
            "GROUP BY AcNo",
            {g_facts.lastDay})));
    }
}
BENCHMARK(BM_FloorSavingRowsPass)->Unit(benchmark::kMillisecond);

// The least the entry pays: as many ledger rows inserted in one transaction,
// nested in another as the entry's is in the benchmark's.
void BM_FloorInsertSavingRows(benchmark::State& state)
{
    const QStringList accounts = PlanMultiEntry(*g_session, savingCharge()).accounts;
    for (auto _ : state) {
        Transaction t(g_session->db());
        Transaction own(g_session->db());
        TranRow r;
        r.M_Type = r.RptMod = QStringLiteral("SAVE");
        r.TranDate = g_facts.lastDay;
        r.Dr_Amt = 25;
        r.Dr_Ac = g_facts.busiestHead;
        r.Cr_Ac = g_facts.typicalHead;
        for (const QString& acNo : accounts) {
            r.AcNo = acNo;
            insertTranRow(g_session->db(), r);
        }
        own.commit();
    }
    state.counters["rows"] = double(accounts.size());
}
BENCHMARK(BM_FloorInsertSavingRows)->Unit(benchmark::kMillisecond);

// The entry's outcome floor: the open accounts read as the plan reads them,
// the rows the entry writes (captured from an entry rolled back) written by
// multi-row INSERTs, and their additions to the heads' days, years and
// lines, the greatest numbers, the accounts' months and years and the
// kinds' days, one statement each, as the entry keeps them. Checked before
// timing to leave the same rows and heads' figures as the entry.
CapturedRows g_entryRows;

void floorMultiEntry()
{
    Database& db = g_session->db();
    benchmark::DoNotOptimize(PlanMultiEntry(*g_session, savingCharge()).accounts.size());
    insertCapturedRows(db, g_entryRows);
    addCapturedRowsToKeptTotals(db, g_entryRows, KeptTables::Every);
}

QStringList entryWritten(qint64 before)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendHeadsOutcome(out, db, before, g_facts.lastDay);
    return out;
}

void BM_FloorMultiEntryOutcome(benchmark::State& state)
{
    Database& db = g_session->db();
    QStringList written[2];
    for (int which = 0; which < 2; ++which) {
        Transaction t(db);
        const qint64 before = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
        if (which == 0) {
            const MultiEntry entry = savingCharge();
            PostMultiEntry(*g_session, entry, PlanMultiEntry(*g_session, entry));
            g_entryRows = captureRows(db, QStringLiteral("TranMast"),
                                      columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                                      QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        } else {
            floorMultiEntry();
        }
        written[which] = entryWritten(before);
    }
    if (!sameRows("the multiple entry", written[0], written[1])) {
        state.SkipWithError("the floor of the multiple entry writes otherwise than the entry");
        return;
    }
    for (auto _ : state) {
        Transaction t(db);
        asOwnTransaction(db, floorMultiEntry);
    }
    state.counters["rows"] = double(g_entryRows.rows.size());
}
BENCHMARK(BM_FloorMultiEntryOutcome)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    Session session;
    qint64 before = -1;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        giveBenchDialogs(session);
        g_facts = society.facts;
        g_session = &session;
        writeDefaultReportLayouts(tmp.path());
        session.ReptIni.setFileName(tmp.filePath(QStringLiteral("Rept_INIEng.ini")));
        const qint64 accounts =
            session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SaveMast WHERE cl_Dt IS NULL")).toLongLong();
        std::printf("%lld rows, %lld open saving accounts, day %s\n", g_facts.rows, accounts,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (g_facts.rows == 0 || accounts == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        // The saving run's interest rows, for this run only: written before
        // and removed after it, so that each benchmark's transaction is one
        // of its own, as a clerk's command is (a transaction nested in
        // another sums again at its rollback what it brought into the kept
        // tables).
        before = session.db().scalar(QStringLiteral("SELECT COALESCE(MAX(TnkNo), 0) FROM All_Inte")).toLongLong();
        session.db().exec(QStringLiteral("INSERT INTO All_Inte (AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, "
                                         "Int_Type) SELECT Sno, ?, 4, 10, 0, 'SAVE' FROM SaveMast"),
                          {g_facts.lastDay});
        return true;
    }, [&] {
        if (before >= 0)
            session.db().exec(QStringLiteral("DELETE FROM All_Inte WHERE TnkNo > ?"), {before});
    });
}
