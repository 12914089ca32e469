// The agents' commission over every open agent of the society (Show) for the
// last month and for the last financial year, and the printed agent-wise
// collection totals of that year, beside the floor of one aggregate pass over
// the period's hand-in ("PENT") and monthly deposit ("PIMA") rows grouped by
// agent. Beside them the transfer of the month's commission into the ledger
// (TransferAgentCommission) against its outcome floor.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_agentcommission      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_agentcommission   the same on PostgreSQL
//   kovira_bench_agentcommission                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "deposits/AgentCommission.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/StoredDate.h"
#include "printing/DefaultReportLayouts.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

QDate monthStart()
{
    return QDate(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
}
QDate yearStart()
{
    return QDate(g_facts.lastDay.month() >= 4 ? g_facts.lastDay.year() : g_facts.lastDay.year() - 1, 4, 1);
}

void BM_ShowMonth(benchmark::State& state)
{
    qsizetype agents = 0;
    for (auto _ : state)
        agents = ComputeAgentCommission(*g_session, monthStart(), g_facts.lastDay).agents.size();
    state.counters["agents"] = double(agents);
}

void BM_ShowYear(benchmark::State& state)
{
    qsizetype agents = 0;
    for (auto _ : state)
        agents = ComputeAgentCommission(*g_session, yearStart(), g_facts.lastDay).agents.size();
    state.counters["agents"] = double(agents);
}

void BM_AgentTotalsPrintYear(benchmark::State& state)
{
    qsizetype pages = 0;
    const IniReportRequest request =
        *AgentCollectionTotalsReport(*g_session, 1, yearStart(), g_facts.lastDay, QString());
    for (auto _ : state)
        pages = BuildIniReport(*g_session, request).pages.size();
    state.counters["pages"] = double(pages);
}

// Floor: one aggregate pass over the period's hand-in and monthly deposit
// rows, grouped by agent.
void floorPass(benchmark::State& state, const QDate& from)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAllRows(g_session->db().query(
            QStringLiteral("SELECT Ano, SUM(Cr_Amt) FROM TranMast WHERE TranDate >= ? AND TranDate <= ? AND "
                           "(RptMod = 'PENT' OR M_Type = 'PIMA') GROUP BY Ano"),
            {dateParam(from), dateParam(g_facts.lastDay)}));
    state.counters["agents"] = double(rows);
}
void BM_FloorAgentRowsMonth(benchmark::State& state)
{
    floorPass(state, monthStart());
}
void BM_FloorAgentRowsYear(benchmark::State& state)
{
    floorPass(state, yearStart());
}

// ---- the transfer of the month's commission ---------------------------------
//
// The synthetic agents have no saving or security account and no tax rate;
// before each transfer (untimed, in its transaction, rolled back) every agent
// is given a saving account, a special saving account for its security fund
// and 10 % tax, so that the transfer writes every leg: the commission and the
// tax on the saving account, the fund moved to the security account (one
// "BENT" voucher) and the petrol allowance in cash.

QList<QStringList> g_agentAccounts;  // Ano, saving account, security account

void giveAgentsAccounts()
{
    for (const QStringList& a : g_agentAccounts)
        g_session->db().exec(QStringLiteral("UPDATE Pipagent SET SavNo = ?, SecuAcNo = ?, TDSPer = 10 WHERE Ano = ?"),
                             {a[1], a[2], a[0]});
}

// The transfer as the screen's button makes it, its heads' day totals and
// lines brought up to date as at its commit.
void transferMonth(const AgentCommission& commission)
{
    TransferAgentCommission(*g_session, commission, g_facts.lastDay);
    bringHeadDayTotalsUpToDate(g_session->db());
}

// On PostgreSQL the rows a rolled-back transfer wrote stay behind as dead row
// versions, swept untimed before the next.
void sweepAfterTransfer(benchmark::State& state)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("Pipagent"), QStringLiteral("AgentCommPosted"), QStringLiteral("NumberSeries"),
                             QStringLiteral("HeadDayTotal"), QStringLiteral("HeadLineTotal")});
    state.ResumeTiming();
}

qint64 lastRno()
{
    return g_session->db().scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
}

void BM_TransferMonth(benchmark::State& state)
{
    Database& db = g_session->db();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        giveAgentsAccounts();
        const AgentCommission commission = ComputeAgentCommission(*g_session, monthStart(), g_facts.lastDay);
        const qint64 before = lastRno();
        state.ResumeTiming();
        transferMonth(commission);
        state.PauseTiming();
        rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Rno > ?"), {before}).toLongLong();
        t.reset();
        state.ResumeTiming();
        sweepAfterTransfer(state);
    }
    state.counters["rows"] = double(rows);
}

// The outcome floor of the transfer: the ledger rows, the agents' posted
// period and the voucher series' number it leaves, captured once from a
// transfer rolled back, written again by one multi-row INSERT a table and one
// upsert of the series, with the day totals and lines of the rows added.
struct TransferOutcome {
    CapturedRows ledger;
    CapturedRows posted;
    QVariantList series;  // Series, Scope, LastNo
};
TransferOutcome g_transfer;

void floorTransfer(KeptTables kept)
{
    Database& db = g_session->db();
    Transaction t(db);  // the command's own, as the transfer's
    insertCapturedRows(db, g_transfer.ledger);
    insertCapturedRows(db, g_transfer.posted);
    if (!g_transfer.series.isEmpty())
        db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, "
                               "TakenIn = excluded.TakenIn"),
                g_transfer.series + QVariantList{db.transactionId()});
    addCapturedRowsToKeptTotals(db, g_transfer.ledger, kept);
    t.commit();
}

void floorTransferTimed(benchmark::State& state, KeptTables kept)
{
    Database& db = g_session->db();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        giveAgentsAccounts();
        state.ResumeTiming();
        floorTransfer(kept);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
        sweepAfterTransfer(state);
    }
    state.counters["rows"] = double(g_transfer.ledger.rows.size());
}

// What a transfer wrote, as text: its ledger rows (every column but the row
// number), the agents' posted periods, the series' numbers, the day's totals
// and lines.
QStringList writtenByTransfer(qint64 before)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendLedgerRowsAfter(out, db, before);
    appendRowsAsText(out, "posted", db.query(QStringLiteral("SELECT Ano, FromDate, ToDate, TranDate, Rec_No, AddUser "
                                                            "FROM AgentCommPosted ORDER BY Ano, FromDate")));
    appendRowsAsText(out, "series", db.query(QStringLiteral("SELECT Series, Scope, LastNo FROM NumberSeries "
                                                            "ORDER BY Series, Scope")));
    appendDayTotalsAndLines(out, db, g_facts.lastDay);
    return out;
}

// Captures what the transfer writes, then makes it and its floor once each
// and compares what they wrote.
bool floorWritesAsTheTransfer()
{
    Database& db = g_session->db();
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        giveAgentsAccounts();
        const qint64 before = lastRno();
        if (i == 0) {
            const QList<QVariantList> seriesBefore =
                captureRows(db, QStringLiteral("NumberSeries"), {QStringLiteral("Series"), QStringLiteral("Scope"),
                                                                 QStringLiteral("LastNo")},
                            QStringLiteral("1 = 1"), {}, QStringLiteral("Series, Scope"))
                    .rows;
            transferMonth(ComputeAgentCommission(*g_session, monthStart(), g_facts.lastDay));
            g_transfer.ledger = captureRows(db, QStringLiteral("TranMast"),
                                            columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                                            QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
            g_transfer.posted = captureRows(db, QStringLiteral("AgentCommPosted"),
                                            {QStringLiteral("Ano"), QStringLiteral("FromDate"), QStringLiteral("ToDate"),
                                             QStringLiteral("TranDate"), QStringLiteral("Rec_No"),
                                             QStringLiteral("AddUser")},
                                            QStringLiteral("1 = 1"), {}, QStringLiteral("Ano, FromDate"));
            for (const QVariantList& row :
                 captureRows(db, QStringLiteral("NumberSeries"),
                             {QStringLiteral("Series"), QStringLiteral("Scope"), QStringLiteral("LastNo")},
                             QStringLiteral("1 = 1"), {}, QStringLiteral("Series, Scope"))
                     .rows)
                if (!seriesBefore.contains(row))
                    g_transfer.series = row;
        } else {
            floorTransfer(KeptTables::Every);
        }
        written[i] = writtenByTransfer(before);
    }
    return sameRows("commission transfer", written[0], written[1]);
}

BENCHMARK(BM_ShowMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentRowsMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentTotalsPrintYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAgentRowsYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransferMonth)->Unit(benchmark::kMillisecond)->Iterations(20);
void BM_FloorTransferOutcome(benchmark::State& state) { floorTransferTimed(state, KeptTables::Every); }
// The same without the accounts' months and years and the kinds' days.
void BM_FloorTransferHeadsOnly(benchmark::State& state) { floorTransferTimed(state, KeptTables::HeadsOnly); }
BENCHMARK(BM_FloorTransferOutcome)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FloorTransferHeadsOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        writeDefaultReportLayouts(session.DataFolder);
        g_session = &session;
        // Slabs, allowance and deductions of a society that uses them all.
        for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"PIPG", "ComSlab1", "2"}, {"PIPG", "ComSlab2", "1.5"}, {"PIPG", "ComSlab3", "1"},
                 {"PIPG", "Petrol1", "100"}, {"PIPG", "Petrol2", "200"}, {"PIPG", "Petrol3", "300"},
                 {"PIMA", "ComSlab1", "3"}, {"PIMA", "ComSlab2", "2.5"}, {"PIMA", "ComSlab3", "2"},
                 {"PIPG", "ASF", "10%"}})
            session.PolicyIni.WriteValue(QString::fromLatin1(section), QString::fromLatin1(key),
                                         QString::fromLatin1(value));
        const qint64 handIns = session.db()
                                   .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE RptMod = 'PENT' "
                                                          "AND TranDate >= ?"),
                                           {dateParam(yearStart())})
                                   .toLongLong();
        std::printf("%lld rows, %lld hand-in rows in the year from %s to %s\n", g_facts.rows, handIns,
                    qPrintable(yearStart().toString(QStringLiteral("dd/MM/yyyy"))),
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (handIns == 0) {
            std::fprintf(stderr, "the database holds no agents' hand-in rows (generate the society again)\n");
            return false;
        }
        // The transfer's heads, and an account of each kind for every agent.
        session.setFinancialYear(yearStart().year());
        session.WorkingDate = g_facts.lastDay;
        for (const auto& [section, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"PIPG", "Comm_Posting", "Expense 1"}, {"PIPG", "TDSPosting", "Liability 1"},
                 {"PIPG", "PetrolPosting", "Expense 2"}, {"PIPG", "ASF_Posting", "Liability 2"},
                 {"SAVE", "SavePosting", "Saving Deposit"}, {"OMSV", "SavePosting", "Special Saving"},
                 {"GENERAL", "Cash", "Cash"}})
            session.PolicyIni.WriteValue(QString::fromLatin1(section), QString::fromLatin1(key),
                                         QString::fromLatin1(value));
        const QList<QSqlRecord> agents =
            session.db().records(QStringLiteral("SELECT Ano FROM Pipagent WHERE Cl_Dt IS NULL ORDER BY Ano"));
        const QList<QSqlRecord> savings = session.db().records(
            QStringLiteral("SELECT Sno FROM SaveMast WHERE Cl_Dt IS NULL ORDER BY Sno LIMIT ?"), {agents.size()});
        const QList<QSqlRecord> specials = session.db().records(
            QStringLiteral("SELECT Sno FROM OMSaveMast WHERE Cl_Dt IS NULL ORDER BY Sno LIMIT ?"), {agents.size()});
        for (qsizetype i = 0; i < agents.size() && i < savings.size() && i < specials.size(); ++i)
            g_agentAccounts << QStringList{agents[i].value(0).toString(), savings[i].value(0).toString().trimmed(),
                                           specials[i].value(0).toString().trimmed()};
        return floorWritesAsTheTransfer();
    });
}
