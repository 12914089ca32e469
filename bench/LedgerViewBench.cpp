// The ledger of one head and of one account over a synthetic society, beside
// the floor of the index range each of them reads; the personal ledger of the
// busiest saving account and the multiple ledger of a thousand saving
// accounts, beside the rows each must read.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_ledgerview      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_ledgerview   the same on PostgreSQL
//   kovira_bench_ledgerview                                  a small society made for the run
//
// bench/README.md says what each benchmark reads.

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "books/PersonalLedger.h"
#include "core/Session.h"
#include "core/NumberFormat.h"
#include "ledger/HeadBalance.h"
#include "ledger/LedgerRows.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
Database* g_db = nullptr;
SocietyFacts g_facts;
QString g_busyAccount;   // the saving account with the most rows
QList<MultiLedgerAccount> g_savings;   // the first thousand saving accounts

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
BENCHMARK(BM_HeadLedgerBusiestHeadOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_HeadLedgerTypicalHeadOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lines of a head's ledger summed from its rows themselves, by the
// rule the kept lines follow (HeadDayTotals.h): each side's rows of the
// period by day and particulars as spelt. What the ledger read before its
// lines were kept, and the reference it is checked against.
QSqlQuery linesFromRows(const QString& head, const QDate& from, const QDate& to)
{
    const bool pg = g_db->engine() == Engine::PostgreSQL;
    const QString particulars =
        pg ? QStringLiteral("CAST(CASE WHEN %1 IS NULL OR %1::text = '' THEN COALESCE(Narration, '') ELSE %1::text END "
                            "AS VARCHAR(250))")
           : QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = '' THEN COALESCE(Narration, '') ELSE %1 END) COLLATE BINARY");
    const QString side = QStringLiteral("SELECT TranDate, %1 AS P, %2 AS CR, %3 AS DR FROM TranMast WHERE %4 = ? "
                                        "AND TranDate >= ? AND TranDate <= ? AND (TranType IS NULL OR TranType <> '**')");
    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    return g_db->query(QStringLiteral("SELECT TranDate, P, SUM(CR), SUM(DR) FROM (%1 UNION ALL %2) s "
                                      "GROUP BY TranDate, P ORDER BY TranDate, P")
                           .arg(side.arg(particulars.arg(QStringLiteral("Dr_Ac")), crOver, drOver, QStringLiteral("Cr_Ac")),
                                side.arg(particulars.arg(QStringLiteral("Cr_Ac")), drOver, crOver, QStringLiteral("Dr_Ac"))),
                       {head, from, to, head, from, to});
}

// Whether the head's ledger of the year has the lines its rows sum to, line
// by line; the first difference is told.
bool linesAsTheRowsSum(const QString& head)
{
    const QList<LedgerEntry> kept = headLedgerEntries(*g_db, head, yearStart(), g_facts.lastDay);
    QSqlQuery q = linesFromRows(head, yearStart(), g_facts.lastDay);
    qsizetype i = 0;
    for (; q.next(); ++i) {
        const QString fromRows = QStringLiteral("%1 %2 %3/%4")
                                     .arg(storedDate(q.value(0)).toString(Qt::ISODate), q.value(1).toString())
                                     .arg(roundPaise(q.value(2).toDouble()), 0, 'f', 2)
                                     .arg(roundPaise(q.value(3).toDouble()), 0, 'f', 2);
        const QString line = i < kept.size() ? QStringLiteral("%1 %2 %3/%4")
                                                   .arg(kept[i].date.toString(Qt::ISODate), kept[i].particulars)
                                                   .arg(kept[i].cr, 0, 'f', 2)
                                                   .arg(kept[i].dr, 0, 'f', 2)
                                             : QStringLiteral("(none)");
        if (line != fromRows) {
            std::fprintf(stderr, "%s, line %lld: the ledger has %s, the rows sum to %s\n", qPrintable(head),
                         qlonglong(i + 1), qPrintable(line), qPrintable(fromRows));
            return false;
        }
    }
    if (i != kept.size()) {
        std::fprintf(stderr, "%s: the ledger has %lld lines, the rows sum to %lld\n", qPrintable(head),
                     qlonglong(kept.size()), qlonglong(i));
        return false;
    }
    std::printf("%s: the ledger's %lld lines of the year are those its rows sum to\n", qPrintable(head), qlonglong(i));
    return true;
}

// The same lines summed from the head's rows, as the ledger read them
// before they were kept.
void BM_HeadLinesFromRowsOneYear(benchmark::State& state)
{
    qint64 lines = 0;
    for (auto _ : state)
        lines = readAllRows(linesFromRows(g_facts.busiestHead, yearStart(), g_facts.lastDay));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_HeadLinesFromRowsOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_FloorHeadRangeOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The personal ledger screen's show of the busiest saving account over every
// year (ShowAccountLedger): its opening, its rows of SAVE and SAVI and its
// grid lines.
void BM_PersonalLedgerAllYears(benchmark::State& state)
{
    const PersonalLedgerKind& saving = *personalLedgerKind(QStringLiteral("Saving"));
    qsizetype lines = 0;
    for (auto _ : state)
        lines = personalLedger(*g_session, saving, g_busyAccount, g_facts.firstDay, g_facts.lastDay).size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PersonalLedgerAllYears)->Unit(benchmark::kMicrosecond);

// Floor: the range of the account index over the account's SAVE and SAVI
// rows, each row fetched for what a ledger line shows.
void BM_FloorPersonalLedgerRangeAllYears(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(QStringLiteral("SELECT TranDate, Dr_Ac, Cr_Amt, Dr_Amt, Rec_No FROM TranMast "
                                                      "WHERE M_Type IN (?, ?) AND AcNo = ? AND TranDate >= ? "
                                                      "AND TranDate <= ?"),
                                       {QStringLiteral("SAVE"), QStringLiteral("SAVI"), g_busyAccount,
                                        g_facts.firstDay, g_facts.lastDay}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorPersonalLedgerRangeAllYears)->Unit(benchmark::kMicrosecond);

// The multiple ledger print of the first thousand saving accounts over the
// last year, two to a page: their list, openings, movements and report rows
// (the rendering of the pages left out).
void BM_MultiLedgerThousandSavingsOneYear(benchmark::State& state)
{
    const MultiLedgerKind& savings = *multiLedgerKind(QStringLiteral("SAVE"));
    const MultiLedgerRequest request{QStringLiteral("SAVE"), yearStart(), g_facts.lastDay, 2};
    int rows = 0;
    for (auto _ : state) {
        const QList<MultiLedgerAccount> accounts = multiLedgerAccounts(
            *g_db, savings, g_savings.first().acNo, g_savings.last().acNo, false, g_facts.lastDay);
        rows = multiLedgerRows(*g_session, request, accounts).rowCount();
    }
    state.counters["accounts"] = double(g_savings.size());
    state.counters["report rows"] = double(rows);
}
BENCHMARK(BM_MultiLedgerThousandSavingsOneYear)->Unit(benchmark::kMillisecond);

// Floor: one pass over those accounts' rows up to the last day, which their
// openings and movements are made of, from the account index.
void BM_FloorMultiLedgerRangeOneYear(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        rows = readAllRows(g_db->query(QStringLiteral("SELECT AcNo, TranDate, Cr_Amt, Dr_Amt, Narration FROM TranMast "
                                                      "WHERE M_Type = ? AND AcNo >= ? AND AcNo <= ? "
                                                      "AND TranDate <= ?"),
                                       {QStringLiteral("SAVE"), g_savings.first().acNo, g_savings.last().acNo,
                                        g_facts.lastDay}));
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorMultiLedgerRangeOneYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        g_db = &session.db();
        g_busyAccount = g_db->scalar(QStringLiteral("SELECT AcNo FROM TranMast WHERE M_Type = 'SAVE' GROUP BY AcNo "
                                                    "ORDER BY COUNT(*) DESC, AcNo LIMIT 1"))
                            .toString();
        QSqlQuery first = g_db->query(QStringLiteral("SELECT Sno FROM SaveMast ORDER BY Sno LIMIT 1000"));
        while (first.next())
            g_savings << MultiLedgerAccount{first.value(0).toString(), QString()};
        std::printf("%lld rows, %s to %s; busiest head %s, saving account %s; %lld saving accounts listed\n",
                    g_facts.rows, qPrintable(g_facts.firstDay.toString(Qt::ISODate)),
                    qPrintable(g_facts.lastDay.toString(Qt::ISODate)), qPrintable(g_facts.busiestHead),
                    qPrintable(g_busyAccount), qlonglong(g_savings.size()));
        if (g_facts.rows == 0 || g_busyAccount.isEmpty() || g_savings.isEmpty()) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        return linesAsTheRowsSum(g_facts.busiestHead) && linesAsTheRowsSum(g_facts.typicalHead);
    });
}
