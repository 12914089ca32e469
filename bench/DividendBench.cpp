// The yearly dividend by monthly product over every member of a synthetic
// society, beside the floor of one aggregate pass over the share rows grouped
// as the dividend's own pass groups them.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_dividend      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_dividend   the same on PostgreSQL
//   kovira_bench_dividend                                  a small society made for the run
//
// The calculation of the last financial year runs in a transaction that is
// rolled back after each iteration, so every iteration writes the year's rows
// afresh; bench/README.md says what it is compared with. Before anything is
// timed, the rows the calculation writes are compared with each member's
// figures worked out alone (CalcProduct, accountBalance), and the run stops
// on the first difference.

#include "BenchDialogs.h"
#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "interest/Dividend.h"
#include "ledger/AccountBalance.h"
#include "ledger/Interest.h"
#include "ledger/TranMast.h"
#include "platform/db/StoredDate.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

// A statement's bound dates as each engine takes them: PostgreSQL is told
// their type; SQLite keeps a date as its text, which a cast would read as a
// number.
QString datesTyped(QString sql)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        sql.replace(QStringLiteral("CAST(? AS DATE)"), QStringLiteral("?"));
    return sql;
}

DividendRun lastYear()
{
    DividendRun run;
    const int second = g_facts.lastDay.year();
    run.year = QStringLiteral("%1-%2").arg(second - 1).arg(second);
    run.declared = g_facts.lastDay;
    run.rate = 12;
    run.head = QStringLiteral("Dividend");
    run.method = DividendMethod::MonthlyProduct;
    return run;
}

void BM_DividendYearByMonthlyProduct(benchmark::State& state)
{
    const DividendRun run = lastYear();
    const DividendPeriod period = *dividendPeriod(run.year);
    int rows = 0;
    for (auto _ : state) {
        Transaction t(g_session->db());
        rows = CalcOnShareBalance(*g_session, run, period, {});
        // Not committed: the rows go again.
    }
    state.counters["members"] = rows;
}
BENCHMARK(BM_DividendYearByMonthlyProduct)->Unit(benchmark::kMillisecond)->UseRealTime();

// The products and year-end balances alone, without the rows written.
void BM_DividendProductsOnly(benchmark::State& state)
{
    const DividendPeriod period = *dividendPeriod(lastYear().year);
    for (auto _ : state) {
        QHash<QString, double> balances;
        benchmark::DoNotOptimize(
            monthlyProductsOfKind(g_session->db(), QStringLiteral("MEMB"), period.start, period.end, 10, &balances));
    }
}
BENCHMARK(BM_DividendProductsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any calculation over every member's share rows pays: one
// aggregate pass over the "MEMB" rows up to the year's end, grouped by the
// key the dividend's pass groups by (on PostgreSQL the number folded to
// plain lower-case text, on SQLite the case-blind number), the date compared
// as the pass compares it.
void BM_FloorShareRowsPass(benchmark::State& state)
{
    const DividendPeriod period = *dividendPeriod(lastYear().year);
    const bool pg = g_session->db().engine() == Engine::PostgreSQL;
    const QString key = pg ? QStringLiteral("lower(CAST(AcNo AS TEXT))") : QStringLiteral("AcNo");
    const QString sql = QStringLiteral("SELECT %1, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast "
                                       "WHERE M_Type = 'MEMB' AND %2 <= ? GROUP BY %1")
                            .arg(key, pg ? QStringLiteral("TranDate") : QStringLiteral("+TranDate"));
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(sql, {period.end})));
}
BENCHMARK(BM_FloorShareRowsPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// Not a floor but the part of the calculation no pass can save: the year's
// rows alone, one for every member with made-up figures, written by one
// statement from the members' table, in a transaction rolled back after each
// iteration.
void BM_YearRowsAlone(benchmark::State& state)
{
    const DividendRun run = lastYear();
    for (auto _ : state) {
        Transaction t(g_session->db());
        Transaction own(g_session->db());
        benchmark::DoNotOptimize(g_session->db().exec(
            QStringLiteral("INSERT INTO Dividand (Mno, Sh_Amt, Sh_Prod, Div_Amt, Div_Year, Div_Date, Div_Rate, "
                           "Div_Ac, Div_Type) SELECT Mno, 0, 0, 0, ?, ?, ?, ?, ? FROM MMMember"),
            {run.year, run.declared, run.rate, run.head, run.method}));
        own.commit();
    }
}
BENCHMARK(BM_YearRowsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The outcome floor of the calculation: the least hand-written SQL that
// writes the year's rows from the same pass with the same exact arithmetic,
// one INSERT ... SELECT: every "MEMB" row up to the year's end rounded to
// paise, each member's balance on every product date (one in debit counting
// as nothing) summed with the member's balance (monthlyProductsSql), joined
// to every member, the dividend rounded to a
// whole rupee (a half to the even neighbour). Rolled back after each
// iteration; before any timing its rows are compared with the calculation's.
void floorYear()
{
    Database& db = g_session->db();
    const bool pg = db.engine() == Engine::PostgreSQL;
    const DividendRun run = lastYear();
    const DividendPeriod period = *dividendPeriod(run.year);
    const QString member = pg ? QStringLiteral("lower(CAST(TRIM(m.Mno) AS TEXT))") : QStringLiteral("TRIM(m.Mno)");
    QList<QDate> dates;
    for (QDate month = period.start; month <= period.end; month = month.addMonths(1))
        dates << QDate(month.year(), month.month(), 10);
    // The members' products and balances, a product date in debit counting
    // as nothing.
    const ProductsSql products = monthlyProductsSql(db, QStringLiteral("MEMB"), dates, period.end, false);
    // The dividend of the product, read at 9 decimals, to a whole rupee,
    // a half to the even neighbour.
    const QString up = QStringLiteral("(CAST(v + 0.5 AS BIGINT) - CASE WHEN v + 0.5 < CAST(v + 0.5 AS BIGINT) THEN 1 "
                                      "ELSE 0 END)");
    const QString even = QStringLiteral("CASE WHEN v + 0.5 = %1 AND %1 % 2 <> 0 THEN %1 - 1 ELSE %1 END").arg(up);
    const QString typed = pg ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
    const QVariantList params = QVariantList{run.year, dateParam(run.declared), run.rate, run.head, run.method, run.rate}
                                + products.params;
    db.exec(datesTyped(QStringLiteral("INSERT INTO Dividand (Mno, Sh_Amt, Sh_Prod, Div_Amt, Div_Year, Div_Date, "
                                      "Div_Rate, Div_Ac, Div_Type) SELECT Mno, Bal / 100.0, Prod / 100.0, %1, %2, "
                                      "CAST(? AS DATE), CAST(? AS DOUBLE PRECISION), %2, %2 FROM (SELECT TRIM(m.Mno) "
                                      "AS Mno, COALESCE(p.Bal, 0) AS Bal, COALESCE(p.Prod, 0) AS Prod, "
                                      "ROUND(CAST(CAST(? AS DOUBLE PRECISION) * (COALESCE(p.Prod, 0) / 100.0) / 1200.0 AS %5), 9) "
                                      "AS v FROM MMMember m LEFT JOIN (%3) p ON p.k = %4) x")
                           .arg(even, typed, products.sql, member, pg ? QStringLiteral("NUMERIC") : QStringLiteral("REAL"))),
            params);
}

void BM_FloorYearOutcome(benchmark::State& state)
{
    for (auto _ : state) {
        Transaction t(g_session->db());
        asOwnTransaction(g_session->db(), floorYear);
    }
}
BENCHMARK(BM_FloorYearOutcome)->Unit(benchmark::kMillisecond)->UseRealTime();

// The year's rows as text, row by row, every column but the row number.
QStringList yearRows()
{
    QStringList out;
    QSqlQuery q = g_session->db().query(
        QStringLiteral("SELECT Mno, Div_Year, Div_Date, Div_Rate, Sh_Amt, Sh_Prod, Div_Amt, Div_Ac, Div_Type, "
                       "Div_OnDate, PDate, VouNo, CashbkAc, ChqNo, Narration FROM Dividand WHERE Div_Year = ? "
                       "ORDER BY Mno"),
        {lastYear().year});
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < 15; ++c) {
            const QVariant v = q.value(c);
            values << (v.isNull() ? QStringLiteral("NULL")
                                  : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                  : c == 2 ? storedDate(v).toString(Qt::ISODate)
                                           : v.toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// The calculation and its floor made once each: the first difference, or
// nothing.
QString floorDifference()
{
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(g_session->db());
        if (i == 0)
            CalcOnShareBalance(*g_session, lastYear(), *dividendPeriod(lastYear().year), {});
        else
            floorYear();
        written[i] = yearRows();
    }
    for (qsizetype i = 0; i < std::max(written[0].size(), written[1].size()); ++i)
        if (written[0].value(i) != written[1].value(i))
            return QStringLiteral("row %1: calculation %2, floor %3").arg(i).arg(written[0].value(i), written[1].value(i));
    std::printf("the outcome floor wrote what the calculation wrote: %lld rows compared\n", qint64(written[0].size()));
    return QString();
}

// The rows the calculation writes against each member's figures worked out
// alone: the number, the year's products and balance to the paisa, the
// dividend, the shared values, in member order. Gives the first difference,
// or nothing.
QString differenceFromMembersAlone()
{
    Database& db = g_session->db();
    const DividendRun run = lastYear();
    const DividendPeriod period = *dividendPeriod(run.year);
    // Not committed: the timed runs write the year again.
    Transaction t(db);
    CalcOnShareBalance(*g_session, run, period, {});
    const QList<QSqlRecord> written =
        db.records(QStringLiteral("SELECT Mno, Sh_Amt, Sh_Prod, Div_Amt, Div_Date, Div_Rate, Div_Ac, Div_Type, "
                                  "Div_OnDate FROM Dividand WHERE Div_Year = ? ORDER BY Mno"),
                   {run.year});
    const QList<QSqlRecord> members = db.records(QStringLiteral("SELECT Mno FROM MMMember ORDER BY Mno"));
    if (written.size() != members.size())
        return QStringLiteral("%1 rows written for %2 members").arg(written.size()).arg(members.size());
    for (qsizetype i = 0; i < members.size(); ++i) {
        const QString mno = members[i].value(0).toString().trimmed();
        const QSqlRecord& r = written[i];
        const double product = roundPaise(
            CalcProduct(db, mno, AccountKind::MEMB, period.start, period.end, 10, ProductKind::Monthly));
        const double balance = roundPaise(accountBalance(db, AccountKind::MEMB, mno, period.end));
        const double dividend = dividendOnBalance(run.rate, product, 1200);
        const bool same = r.value(0).toString() == mno && r.value(1).toDouble() == balance
            && r.value(2).toDouble() == product && r.value(3).toDouble() == dividend
            && storedDate(r.value(4)) == run.declared && r.value(5).toDouble() == run.rate
            && r.value(6).toString() == run.head && r.value(7).toString() == run.method && r.value(8).isNull();
        if (!same)
            return QStringLiteral("member %1: written (%2, %3, %4, %5), alone (%6, %7, %8)")
                .arg(mno, r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                     r.value(3).toString(), QString::number(balance, 'f', 2), QString::number(product, 'f', 2),
                     QString::number(dividend, 'f', 2));
    }
    return QString();
}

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
        const qint64 members = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM MMMember")).toLongLong();
        std::printf("%lld rows, %lld members, year %s\n", g_facts.rows, members, qPrintable(lastYear().year));
        if (g_facts.rows == 0 || members == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        // The rows the earlier runs wrote and rolled back are swept first
        // (on PostgreSQL their index entries would otherwise pile up from
        // one run of the benchmark to the next).
        session.db().analyze({QStringLiteral("Dividand")});
        const QString difference = differenceFromMembersAlone();
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "the dividend rows differ from the members' figures alone: %s\n",
                         qPrintable(difference));
            return false;
        }
        std::printf("the dividend rows equal each member's figures worked out alone\n");
        const QString floor = floorDifference();
        if (!floor.isEmpty()) {
            std::fprintf(stderr, "the floor writes otherwise than the calculation: %s\n", qPrintable(floor));
            return false;
        }
        return true;
    });
}
