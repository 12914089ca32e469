// The balance checks of the enquiry over a year of a synthetic society,
// beside their floors: the saving deposits' personal balances against their
// head, day by day, beside one aggregate pass over the year's saving rows;
// and the day-wise balance of the busiest head beside the read of its
// opening and its day totals.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_enquiry      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_enquiry   the same on PostgreSQL
//   kovira_bench_enquiry                                  a small society made for the run

#include "BenchDialogs.h"
#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "books/BalanceDifference.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>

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

// The first day of the check (the benchmarks' argument), to the society's
// last day: the year's first, so that the balances before it are the kept
// years alone; the 16th of the last month, the balances as on the 15th
// reading the kept years to the year's end less the month's rows after the
// 15th; and the 16th of September, the balances as on the 15th reading the
// five months before September kept and its rows up to the 15th.
QDate checkFrom(int which)
{
    switch (which) {
    case 1:
        return QDate(g_facts.lastDay.year(), g_facts.lastDay.month(), 16);
    case 2:
        return QDate(yearStart().year(), 9, 16);
    default:
        return yearStart();
    }
}

QList<DifferenceDay> savingCheck(const QDate& from)
{
    return PersonalGeneralDifference(*g_session, QStringLiteral("Saving Deposit"), QString(), {g_savingHead}, from,
                                     g_facts.lastDay);
}

// "Saving Deposit" against its head, every day from the first to the
// society's last day.
void BM_SavingPersonalGeneralDifferenceYear(benchmark::State& state)
{
    const QDate from = checkFrom(int(state.range(0)));
    qsizetype days = 0;
    for (auto _ : state)
        days = savingCheck(from).size();
    state.counters["days"] = double(days);
    state.SetLabel(from.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
}
BENCHMARK(BM_SavingPersonalGeneralDifferenceYear)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseRange(0, 2);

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
                                                    "WHERE %1 AND Year <= ? GROUP BY AcNo")
                                         .arg(keptKeyIs(db, QStringLiteral("M_Type"))),
                                     {QStringLiteral("SAVE"), QDate(before.year() - (before.month() < 4 ? 1 : 0), 4, 1)}));
        rows += readAllRows(db.query(QStringLiteral("SELECT TranDate, Credits, Debits FROM KindDayTotal WHERE M_Type = 'SAVE' "
                                                    "AND TranDate >= ? AND TranDate <= ?"),
                                     {from, to}));
        rows += readAllRows(db.query(QStringLiteral("SELECT DISTINCT AcNo FROM AccountYearTotal WHERE %1 "
                                                    "AND Year >= ? AND Year <= ?")
                                         .arg(keptKeyIs(db, QStringLiteral("M_Type"))),
                                     {QStringLiteral("SAVE"), from, to}));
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

// The outcome floor of the check from any first day: the same days with the
// same figures, from what they cannot do without, one statement each. The
// saving accounts with their opening days; each one's balance as on the day
// before the range, from the kept years and months and that month's rows on
// the side of the day that reads less (keptSumParts), in one grouped pass; the kind's day totals of the
// range; the accounts with figures in the range's years (those of no saving
// account are taken off); the rows in the range, before their opening, of
// the accounts opened after its first day; and the head's balance before the
// range and its day totals in it. Then the days in turn: the accounts that
// open on a day add their balance, the kind's movement of the day less what
// the accounts not counting moved.
QList<DifferenceDay> floorSavingCheck(const QDate& from)
{
    Database& db = g_session->db();
    const bool pg = db.engine() == Engine::PostgreSQL;
    const QDate to = g_facts.lastDay;
    const QDate before = from.addDays(-1);
    const auto key = [](const QVariant& v) { return engineFoldedName(v.toString().trimmed()); };
    struct Account {
        QDate opened;
        double balance = 0;
    };
    QHash<QString, Account> accounts;
    QSqlQuery q = db.query(QStringLiteral("SELECT Sno, Op_Dt FROM SaveMast"));
    while (q.next())
        accounts.insert(key(q.value(0)), Account{storedDate(q.value(1)), 0});

    const auto counts = [](const Account& a, const QDate& d) { return a.opened.isValid() && a.opened <= d; };
    // The kind's accounts with figures up to the range's end: those that do
    // not count on the first day, and those of no saving account with
    // figures in the range's years.
    const QDate rangeYear(from.month() >= 4 ? from.year() : from.year() - 1, 4, 1);
    QStringList notCounting, unknownInRange;
    qsizetype kindAccounts = 0;
    q = db.query(QStringLiteral("SELECT AcNo, MAX(Year) FROM AccountYearTotal WHERE %1 AND Year <= ? GROUP BY AcNo")
                     .arg(keptKeyIs(db, QStringLiteral("M_Type"))),
                 {QStringLiteral("SAVE"), to});
    while (q.next()) {
        ++kindAccounts;
        const auto it = accounts.constFind(key(q.value(0)));
        if (it == accounts.cend()) {
            notCounting << q.value(0).toString();
            if (storedDate(q.value(1)) >= rangeYear)
                unknownInRange << q.value(0).toString();
        } else if (!counts(*it, from)) {
            notCounting << q.value(0).toString();
        }
    }
    // The counting accounts' balance as on the day before: the kind's, less
    // that of the accounts not counting, read for them alone (else every
    // account's, those counting summed).
    double individual = 0;
    const auto balances = [&](const KeptSumParts& k, const std::function<void(Account*, double)>& take) {
        QSqlQuery b = db.query(QStringLiteral("SELECT AcNo, SUM(Credits) - SUM(Debits) FROM (%1) k GROUP BY AcNo")
                                   .arg(k.parts.join(QStringLiteral(" UNION ALL "))),
                               k.params);
        while (b.next()) {
            const auto it = accounts.find(key(b.value(0)));
            take(it == accounts.end() ? nullptr : &*it, b.value(1).toDouble());
        }
    };
    if (notCounting.size() * 2 <= kindAccounts) {
        individual = db.scalar(QStringLiteral("SELECT COALESCE(SUM(Credits), 0) - COALESCE(SUM(Debits), 0) FROM KindDayTotal "
                                              "WHERE M_Type = 'SAVE' AND TranDate <= ?"),
                               {before})
                         .toDouble();
        for (qsizetype i = 0; i < notCounting.size(); i += 500) {
            const QStringList some = notCounting.mid(i, 500);
            balances(keptSumParts(db, QStringLiteral("SAVE"), before, false,
                                  QStringLiteral("SELECT t.AcNo, %1COALESCE(t.Cr_Amt, 0), %1COALESCE(t.Dr_Amt, 0) FROM "
                                                 "TranMast t WHERE t.M_Type = 'SAVE' AND t.TranDate >= ? AND t.TranDate <= ? "
                                                 "AND t.AcNo IN (%2)")
                                      .arg(QStringLiteral("%1"), valueMarks(some.size())),
                                  boundValues(some), some),
                     [&](Account* a, double balance) {
                         individual -= balance;
                         if (a)
                             a->balance += balance;
                     });
        }
    } else {
        balances(keptSumParts(db, QStringLiteral("SAVE"), before, false,
                              QStringLiteral("SELECT t.AcNo, %1COALESCE(t.Cr_Amt, 0), %1COALESCE(t.Dr_Amt, 0) FROM SaveMast s "
                                             "JOIN TranMast t ON t.M_Type = 'SAVE' AND t.AcNo = s.Sno AND t.TranDate >= ? AND "
                                             "t.TranDate <= ?"),
                              {}),
                 [&](Account* a, double balance) {
                     if (!a)
                         return;
                     a->balance += balance;
                     if (counts(*a, from))
                         individual += balance;
                 });
    }
    QHash<QDate, QList<QString>> starts;
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
        if (!counts(*it, from) && it->opened.isValid() && it->opened <= to)
            starts[it->opened] << it.key();
    QHash<QDate, double> kindMoved;
    q = db.query(QStringLiteral("SELECT TranDate, Credits - Debits FROM KindDayTotal WHERE M_Type = 'SAVE' AND TranDate >= ? "
                                "AND TranDate <= ?"),
                 {from, to});
    while (q.next())
        kindMoved[storedDate(q.value(0))] += q.value(1).toDouble();
    // What the accounts not counting on their day moved: those opened after
    // the first day before their opening, and the accounts of none of the
    // scheme's accounts over the whole range.
    QHash<QDate, QList<std::pair<QString, double>>> moved;
    q = db.query(QStringLiteral("SELECT t.AcNo, t.TranDate, SUM(t.Cr_Amt) - SUM(t.Dr_Amt) FROM SaveMast s JOIN TranMast t "
                                "ON t.M_Type = 'SAVE' AND t.AcNo = s.Sno AND t.TranDate >= ? AND t.TranDate < %1 "
                                "WHERE s.Op_Dt IS NULL OR s.Op_Dt > ? GROUP BY t.AcNo, t.TranDate")
                     .arg(pg ? QStringLiteral("LEAST(s.Op_Dt, CAST(? AS DATE))") : QStringLiteral("COALESCE(min(s.Op_Dt, ?), ?)")),
                 pg ? QVariantList{from, to.addDays(1), from} : QVariantList{from, to.addDays(1), to.addDays(1), from});
    while (q.next())
        moved[storedDate(q.value(1))] << std::pair{key(q.value(0)), q.value(2).toDouble()};
    for (const QString& a : unknownInRange) {
        QSqlQuery r = db.query(QStringLiteral("SELECT TranDate, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast WHERE "
                                              "M_Type = 'SAVE' AND AcNo = ? AND TranDate >= ? AND TranDate <= ? "
                                              "GROUP BY TranDate"),
                               {a, from, to});
        while (r.next())
            moved[storedDate(r.value(0))] << std::pair{key(a), r.value(1).toDouble()};
    }
    // The head's balance at the end of the day before, then its days.
    q = db.query(QStringLiteral("SELECT COALESCE((SELECT COALESCE(Op_Cr, 0) - COALESCE(Op_Dr, 0) FROM Acc_Mast WHERE Name = ?), 0) + "
                                "COALESCE((SELECT SUM(Credits) - SUM(Debits) FROM HeadDayTotal WHERE Head = ? AND TranDate < ?), 0)"),
                 {g_savingHead, g_savingHead, from});
    q.next();
    double general = roundPaise(q.value(0).toDouble());
    QHash<QDate, double> headMoved;
    q = db.query(QStringLiteral("SELECT TranDate, Credits - Debits FROM HeadDayTotal WHERE Head = ? AND TranDate >= ? "
                                "AND TranDate <= ?"),
                 {g_savingHead, from, to});
    while (q.next())
        headMoved[storedDate(q.value(0))] += q.value(1).toDouble();

    QList<DifferenceDay> days;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        if (d > from)
            for (const QString& a : starts.value(d))
                individual += accounts[a].balance;
        individual += kindMoved.value(d);
        for (const auto& [a, amount] : moved.value(d)) {
            const auto it = accounts.find(a);
            if (it != accounts.end())
                it->balance += amount;
            individual -= amount;
        }
        general = roundPaise(general + headMoved.value(d));
        DifferenceDay row;
        row.day = d;
        row.individual = roundPaise(individual);
        row.general = general;
        row.difference = roundPaise(row.individual - row.general);
        days << row;
    }
    return days;
}

void BM_FloorSavingCheckOutcome(benchmark::State& state)
{
    const QDate from = checkFrom(int(state.range(0)));
    qsizetype days = 0;
    for (auto _ : state)
        days = floorSavingCheck(from).size();
    state.counters["days"] = double(days);
    state.SetLabel(from.toString(QStringLiteral("dd/MM/yyyy")).toStdString());
}
BENCHMARK(BM_FloorSavingCheckOutcome)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseRange(0, 2);

// The check's days as text, one line a day.
QStringList checkText(const QList<DifferenceDay>& days)
{
    QStringList out;
    for (const DifferenceDay& d : days)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(d.day.toString(Qt::ISODate), QString::number(d.individual, 'f', 2),
                        QString::number(d.general, 'f', 2), QString::number(d.difference, 'f', 2));
    return out;
}

bool floorChecksAsTheProgram()
{
    for (int which = 0; which <= 2; ++which) {
        const QDate from = checkFrom(which);
        const QStringList program = checkText(savingCheck(from));
        const QString what = QStringLiteral("saving check from %1").arg(from.toString(QStringLiteral("dd/MM/yyyy")));
        if (!sameRows(qPrintable(what), program, checkText(floorSavingCheck(from))))
            return false;
        std::printf("%s: the floor gave the program's %lld days\n", qPrintable(what), qint64(program.size()));
    }
    return true;
}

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
    QTemporaryDir tmp;
    Session session;
    return runBenchProgram(&argc, argv, [&] {
        BenchSociety society = openBenchSociety(tmp.path());
        session.DbConnection = std::move(society.db);
        giveBenchDialogs(session);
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
            return false;
        }
        return floorChecksAsTheProgram();
    });
}
