// The collection sheet of the busiest agent (the agent with the most daily
// deposit accounts) on the society's last day: each account's balance over
// years of daily collection rows and its month total, beside the floor of one
// aggregate pass over those accounts' collection rows; the printed two-week
// sheet of the same agent. The date-wise statement of every agent over the
// year to the last day and the accounts behind its total (each account's
// balances before and after the year), beside one aggregate pass over the
// collection rows.
//
// Beside them the sheet of the same agent saved as its screen saves it
// (`SaveCollectionSheet`, the agent's day total posted in the ledger) on the
// last day, a Sunday that holds no collections, so that the sheet writes its
// day afresh, against its outcome floor.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_dailycollection      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_dailycollection   the same on PostgreSQL
//   kovira_bench_dailycollection                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "deposits/CollectionSheet.h"
#include "deposits/CollectionSheetPrint.h"
#include "deposits/DailyDepositStatements.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

Database& db() { return g_session->db(); }

void BM_CollectionSheetBusiestAgent(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state)
        lines = LoadCollectionSheet(db(), g_facts.busiestAgent, g_facts.lastDay, false).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CollectionSheetBusiestAgent)->Unit(benchmark::kMillisecond);

// Floor: one aggregate pass over the agent's accounts' collection rows, each
// account's range of the account index read once for its balance, nothing
// else (no month total, no names, no entries of the day).
void BM_FloorAgentCollectionsOnePass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(db().query(
            QStringLiteral("SELECT m.Num, (SELECT SUM(t.Cr_Amt - t.Dr_Amt) FROM PipgTran t WHERE t.Num = m.Num AND "
                           "t.RptMod = 'PENT') FROM PipdaMas m WHERE m.Ano = ?"),
            {g_facts.busiestAgent}));
    }
    state.counters["rows"] = double(rows);
}

// The same pass as one join grouped by account, for comparison: the
// grouping costs a sort of every row on SQLite.
void BM_AgentCollectionsGroupedJoin(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(db().query(
            QStringLiteral("SELECT t.Num, SUM(t.Cr_Amt - t.Dr_Amt) FROM PipdaMas m JOIN PipgTran t ON t.Num = m.Num "
                           "WHERE m.Ano = ? AND t.RptMod = 'PENT' GROUP BY t.Num"),
            {g_facts.busiestAgent}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AgentCollectionsGroupedJoin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentCollectionsOnePass)->Unit(benchmark::kMillisecond);

// The printed two-week collection sheet of the same agent: its open accounts
// with their balances before the from-date, and the blank lines.
void BM_TwoWeekSheetBusiestAgent(benchmark::State& state)
{
    int lines = 0;
    for (auto _ : state)
        lines = CollectionSheetRows(db(), {SheetKind::TwoWeek, g_facts.busiestAgent, g_facts.lastDay, false})
                    .rowCount();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_TwoWeekSheetBusiestAgent)->Unit(benchmark::kMillisecond);

// The year that ends on the society's last day.
QDate yearStart()
{
    return g_facts.lastDay.addYears(-1).addDays(1);
}

// The date-wise deposits and withdrawals of every agent over the year.
void BM_DateWiseStatementAllAgentsYear(benchmark::State& state)
{
    qsizetype lines = 0;
    for (auto _ : state)
        lines = DateWiseDepositWithdrawal(db(), QStringLiteral("PIPG"), yearStart(), g_facts.lastDay, std::nullopt)
                    .size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_DateWiseStatementAllAgentsYear)->Unit(benchmark::kMillisecond);

// The year's deposits of every account, each with its balances before and at
// the end of the year (the total line of the statement opened).
void BM_PeriodDetailAllAccountsYear(benchmark::State& state)
{
    qsizetype lines = 0;
    CollectionDetailRequest r;
    r.mType = QStringLiteral("PIPG");
    r.from = yearStart();
    r.to = g_facts.lastDay;
    for (auto _ : state)
        lines = CollectionDetail(db(), r).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PeriodDetailAllAccountsYear)->Unit(benchmark::kMillisecond);

// Floor of both: one aggregate pass over the collection rows up to the end
// of the year, every row read once.
void BM_FloorCollectionRowsOnePass(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(db().query(QStringLiteral("SELECT Num, SUM(Cr_Amt - Dr_Amt) FROM PipgTran WHERE "
                                                      "TranDate <= ? GROUP BY Num"),
                                       {g_facts.lastDay}));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorCollectionRowsOnePass)->Unit(benchmark::kMillisecond);

// ---- the sheet saved ---------------------------------------------------------

QString g_agentName;
QDate g_day;  // the day the sheet is saved for: the last day, which holds no collections
CapturedRows g_sheetLines, g_sheetTotal;

const QString kAgentDay = QStringLiteral("Ano = ? AND TranDate = ? AND RptMod = 'PENT'");

// The sheet as the clerk fills it on a day of no collections yet: every
// account's daily amount collected.
QList<SheetAmount> shownSheet()
{
    QList<SheetAmount> amounts;
    for (const SheetLine& l : LoadCollectionSheet(*g_session, g_facts.busiestAgent, g_day))
        if (!l.dailyAmt.isEmpty())
            amounts << SheetAmount{l.num, l.dailyAmt.toDouble(), 0, 0};
    return amounts;
}

void saveSheet(const QList<SheetAmount>& amounts)
{
    SaveCollectionSheet(*g_session, g_facts.busiestAgent, g_agentName, g_day, amounts);
    bringHeadDayTotalsUpToDate(db());
}

// Times `save` of the sheet (filled untimed) in a transaction rolled back.
template <typename Save>
void timeSheet(benchmark::State& state, Save save)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Transaction> t;
        t.emplace(db());
        const QList<SheetAmount> amounts = shownSheet();
        state.ResumeTiming();
        save(amounts);
        state.PauseTiming();
        t.reset();
        if (db().engine() == Engine::PostgreSQL)
            db().analyze({QStringLiteral("PipgTran"), QStringLiteral("HeadDayTotal"), QStringLiteral("HeadLineTotal"),
                          QStringLiteral("VoucherNoDay"), QStringLiteral("AccountMonthTotal"),
                          QStringLiteral("AccountYearTotal"), QStringLiteral("KindDayTotal")});
        state.ResumeTiming();
    }
    state.counters["lines"] = double(g_sheetLines.rows.size());
}

void BM_SaveCollectionSheet(benchmark::State& state) { timeSheet(state, saveSheet); }

// The floor: the agent read, the door's read of the sheet's accounts (their
// closing dates held, the year end, their runs), the agent's lines of the
// day and its day total removed (none stand), the lines and the total
// (captured once) written again, and the kept totals.
void floorSheet()
{
    QStringList nums;
    for (const QVariantList& r : g_sheetLines.rows)
        nums << r.value(columnOf(g_sheetLines, QStringLiteral("Num"))).toString();
    benchmark::DoNotOptimize(db().records(QStringLiteral("SELECT AName FROM Pipagent WHERE Ano = ?"),
                                          {g_facts.busiestAgent}));
    floorRowsMayStandRead(db(), QStringLiteral("PIPG"), QStringLiteral("PipdaMas"), QStringLiteral("Num"), nums,
                          g_day);
    db().exec(QStringLiteral("DELETE FROM PipgTran WHERE ") + kAgentDay + QStringLiteral(" AND TranType = 'D'"),
              {g_facts.busiestAgent, g_day});
    db().exec(QStringLiteral("DELETE FROM TranMast WHERE ") + kAgentDay, {g_facts.busiestAgent, g_day});
    insertCapturedRows(db(), g_sheetLines);
    insertCapturedRows(db(), g_sheetTotal);
    addCapturedRowsToKeptTotals(db(), g_sheetTotal);
}

void BM_FloorSaveCollectionSheetOutcome(benchmark::State& state)
{
    timeSheet(state, [](const QList<SheetAmount>&) { asOwnTransaction(db(), floorSheet); });
}

QStringList sheetWritten(qint64 ledgerBefore)
{
    bringHeadDayTotalsUpToDate(db());
    QStringList out;
    appendLedgerRowsAfter(out, db(), ledgerBefore);
    appendDayTotalsAndLines(out, db(), g_day);
    appendRowsAsText(out, QStringLiteral("line"),
                     db().query(QStringLiteral("SELECT Rec_No, M_Type, Num, Ano, TranDate, TranType, Cr_Amt, Dr_Amt, "
                                               "Cr_Ac, Dr_Ac, RptMod FROM PipgTran WHERE Ano = ? AND TranDate = ? "
                                               "ORDER BY Num, Rno"),
                                {g_facts.busiestAgent, g_day}));
    return out;
}

// The sheet of the last day, a Sunday of no collections (a day whose sheet
// is written afresh); the agent's day total posted, to the heads the
// society's day totals of its last day of collections name;
// the sheet saved once and its floor once, each rolled back, and compared.
bool prepareSheet()
{
    Session& s = *g_session;
    const QDate handedIn = storedDate(db().scalar(
        QStringLiteral("SELECT MAX(TranDate) FROM TranMast WHERE Ano = ? AND RptMod = 'PENT'"), {g_facts.busiestAgent}));
    const QSqlRecord heads = db().records(QStringLiteral("SELECT Dr_Ac, Cr_Ac FROM TranMast WHERE ") + kAgentDay,
                                          {g_facts.busiestAgent, handedIn})
                                 .value(0);
    g_day = g_facts.lastDay;
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM PipgTran WHERE Ano = ? AND TranDate = ?"),
                    {g_facts.busiestAgent, g_day})
            .toLongLong()
        > 0) {
        std::fprintf(stderr, "the busiest agent collected on the last day already\n");
        return false;
    }
    if (heads.isEmpty()) {
        std::fprintf(stderr, "the busiest agent handed nothing in\n");
        return false;
    }
    s.PolicyIni.WriteValue(QStringLiteral("PIPG"), QStringLiteral("AutoPost"), QStringLiteral("Y"));
    s.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("Cash"), heads.value(0).toString().trimmed());
    s.PolicyIni.WriteValue(QStringLiteral("PIPG"), QStringLiteral("DailyPosting"), heads.value(1).toString().trimmed());
    g_agentName = AgentName(db(), g_facts.busiestAgent).value_or(QString());
    QStringList out[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db());
        const qint64 before = db().scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
        const qint64 linesBefore = db().scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM PipgTran")).toLongLong();
        if (i == 0) {
            saveSheet(shownSheet());
            g_sheetTotal = captureRows(db(), QStringLiteral("TranMast"),
                                       columnsButRowNumber(db(), QStringLiteral("TranMast"), QStringLiteral("Rno")),
                                       QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
            g_sheetLines = captureRows(db(), QStringLiteral("PipgTran"),
                                       columnsButRowNumber(db(), QStringLiteral("PipgTran"), QStringLiteral("Rno")),
                                       QStringLiteral("Rno > ?"), {linesBefore}, QStringLiteral("Rno"));
        } else {
            asOwnTransaction(db(), floorSheet);
        }
        out[i] = sheetWritten(before);
    }
    std::printf("the sheet of agent %s on %s: %lld lines\n", qPrintable(g_facts.busiestAgent),
                qPrintable(g_day.toString(Qt::ISODate)), qint64(g_sheetLines.rows.size()));
    return sameRows("the collection sheet", out[0], out[1]);
}

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_session = &session;
        g_facts = facts;
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        const qint64 collections = db().scalar(QStringLiteral("SELECT COUNT(*) FROM PipgTran t JOIN PipdaMas m ON "
                                                              "m.Num = t.Num WHERE m.Ano = ?"),
                                               {g_facts.busiestAgent})
                                       .toLongLong();
        std::printf("busiest agent %s, %lld collection rows of its accounts, %s to %s\n",
                    qPrintable(g_facts.busiestAgent), collections, qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)));
        if (g_facts.busiestAgent.isEmpty() || collections == 0) {
            std::fprintf(stderr, "the database holds no daily collections (generate the society again)\n");
            return false;
        }
        if (!prepareSheet())
            return false;
        benchmark::RegisterBenchmark("BM_SaveCollectionSheet", BM_SaveCollectionSheet)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorSaveCollectionSheetOutcome", BM_FloorSaveCollectionSheetOutcome)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        return true;
    });
}
