// The instalment dues of every open loan of a synthetic society into the due
// table, beside their outcome floor (the same table by one INSERT ... SELECT)
// and the read of the loans' figures alone. Beside them the overdue notices' charges of
// every loan the due table shows overdue (postLoanCharges) against their
// outcome floor.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_instalmentdues      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_instalmentdues   the same on PostgreSQL
//   kovira_bench_instalmentdues                                  a small society made for the run

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InstalmentDueTable.h"
#include "ledger/LoanOverdue.h"
#include "loans/InstalmentDues.h"
#include "loans/OverdueNotices.h"
#include "platform/db/StoredDate.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;

// The days the dues are made on (the benchmarks' argument): the society's
// last day, which ends its year, so that the kept years answer alone; the
// 15th of that month, the kept years to the year's end less the month's rows
// after the day; and the 15th of September, the five months before
// September kept and its rows up to the day.
QDate dueDay(int which)
{
    const QDate last = g_facts.lastDay;
    switch (which) {
    case 1:
        return QDate(last.year(), last.month(), 15);
    case 2:
        return QDate(last.month() >= 4 ? last.year() : last.year() - 1, 9, 15);
    default:
        return last;
    }
}

void labelDay(benchmark::State& state)
{
    state.SetLabel(dueDay(int(state.range(0))).toString(QStringLiteral("dd/MM/yyyy")).toStdString());
}

void BM_CalcInstDue(benchmark::State& state)
{
    const QDate d = dueDay(int(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state) {
        if (!CalcInstDue(*g_session, {.InterestDate = d}))
            state.SkipWithError("the run failed");
        rows = g_session->db().scalar(QStringLiteral("SELECT COUNT(*) FROM TmpDueIns")).toLongLong();
    }
    state.counters["loans"] = double(rows);
    labelDay(state);
}
BENCHMARK(BM_CalcInstDue)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseRange(0, 2);

// The read alone: the selection and the due rule, without the table.
void BM_ReadInstalmentDues(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readInstalmentDues(g_session->db(), {.InterestDate = g_facts.lastDay}, {}));
}
BENCHMARK(BM_ReadInstalmentDues)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: each open loan's balance, credits and returns in one grouped
// pass over its kept years (the dues' day ends the society's year, so no
// month and no row of the ledger is read), only the loans the dues take.
void BM_FloorLoanAggregate(benchmark::State& state)
{
    const QDate d = g_facts.lastDay;
    const QDate year(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(Debits - Credits), SUM(CASE WHEN TranType <> 'DD' THEN Credits END), "
                           "SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Debits END) FROM AccountYearTotal "
                           "WHERE %1 AND Year <= ? AND AcNo IN (SELECT Lno FROM LoanMast WHERE SecDate <= ? "
                           "AND (FrmAcNo IS NULL OR FrmAcNo = '') AND (cl_Dt IS NULL OR cl_Dt > ?)) GROUP BY AcNo")
                .arg(keptKeyIs(g_session->db(), QStringLiteral("M_Type"))),
            {QStringLiteral("LOAN"), year, d, d})));
}
// Beside it, the same figures summed from the loans' rows, as the dues read
// them before the accounts kept theirs.
void BM_LoanRowsAggregate(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT AcNo, SUM(Dr_Amt) - SUM(Cr_Amt), "
                           "SUM(CASE WHEN TranType <> 'DD' THEN Cr_Amt END), "
                           "SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Dr_Amt END) "
                           "FROM TranMast WHERE M_Type = 'LOAN' AND TranDate <= ? GROUP BY AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_LoanRowsAggregate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorLoanAggregate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The outcome floor of the dues: the same TmpDueIns rows by one INSERT ...
// SELECT in the run's transaction, the loans joined to their members, their
// guarantors' names and greatest open loans (one grouped pass over the open
// loans), their Gujarati names and their figures as on the day
// (loanFiguresSql), the due rule's arithmetic in the statement: the months
// from InstFrom's month to the day's (its own month from the due day on)
// times the instalment; the overdue that less received, at most the balance;
// the instalments it makes rounded up; past the term the whole balance, in
// instalments rounded half to even.
int g_dueDay = 10;

// Each taken loan's balance, credits and returns as on the day, from what
// the dues read (keptSumParts: the kept years and months, and the month's
// rows on the side of the day that reads less; a day that ends its month or
// year reads no rows), in one grouped pass; and the values it binds.
SqlFragment loanFiguresSql(Database& db, const QDate& d)
{
    // Through the account index, the taken loans' ranges of the month.
    const bool pg = db.engine() == Engine::PostgreSQL;
    const KeptSumParts k = keptSumParts(
        db, QStringLiteral("LOAN"), d, true,
        QStringLiteral("SELECT t.AcNo, COALESCE(t.TranType, '')") + (pg ? QString() : QStringLiteral(" COLLATE NOCASE"))
            + QStringLiteral(", %1COALESCE(t.Cr_Amt, 0), %1COALESCE(t.Dr_Amt, 0) FROM LoanMast o JOIN TranMast t ON "
                             "t.M_Type = 'LOAN' AND t.AcNo = o.Lno AND t.TranDate >= ? AND t.TranDate <= ? WHERE "
                             "o.SecDate <= ? AND (o.FrmAcNo IS NULL OR o.FrmAcNo = '') AND (o.cl_Dt IS NULL OR o.cl_Dt > ?)"),
        {d, d});
    SqlFragment f;
    f.params = k.params;
    f.sql = QStringLiteral("SELECT AcNo, SUM(Debits - Credits) AS Balance, SUM(CASE WHEN TranType <> 'DD' THEN Credits END) "
                           "AS Credits, SUM(CASE WHEN TranType IN ('CR', 'QR', 'Q') THEN Debits END) AS Returned FROM (%1) k "
                           "GROUP BY AcNo")
                .arg(k.parts.join(QStringLiteral(" UNION ALL ")));
    return f;
}

void floorCalcInstDue(const QDate& d)
{
    Database& db = g_session->db();
    const bool pg = db.engine() == Engine::PostgreSQL;
    const SqlFragment figures = loanFiguresSql(db, d);
    const auto month = [&](const QString& c) {
        return pg ? QStringLiteral("(EXTRACT(YEAR FROM %1) * 12 + EXTRACT(MONTH FROM %1))").arg(c)
                  : QStringLiteral("(CAST(substr(%1, 1, 4) AS INTEGER) * 12 + CAST(substr(%1, 6, 2) AS INTEGER))").arg(c);
    };
    const QString day = pg ? QStringLiteral("EXTRACT(DAY FROM l.InstFrom)")
                           : QStringLiteral("CAST(substr(l.InstFrom, 9, 2) AS INTEGER)");
    const QString paise = pg ? QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 2) AS DOUBLE PRECISION)")
                             : QStringLiteral("ROUND(%1, 2)");
    const QString clean = pg ? QStringLiteral("(ROUND(CAST(%1 AS NUMERIC) * 1000000000) / 1000000000)")
                             : QStringLiteral("(ROUND(%1 * 1e9) / 1e9)");
    // Rounded up, and rounded half to even (ROUND takes halves away from 0).
    const QString up = pg ? QStringLiteral("CEIL(%1)")
                          : QStringLiteral("(CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER)))");
    const QString halfEven = QStringLiteral("(CASE WHEN ABS(%1 - ROUND(%1)) = 0.5 THEN 2 * ROUND(%1 / 2) ELSE ROUND(%1) END)");
    const QString limit = pg ? QStringLiteral("TRUNC(l.LimitMonth)") : QStringLiteral("CAST(l.LimitMonth AS INTEGER)");
    const int asOnMonth = d.year() * 12 + d.month();
    const QString open = QStringLiteral("%1.SecDate <= ? AND (%1.cl_Dt IS NULL OR %1.cl_Dt > ?)");
    const QString sql = QStringLiteral(
        "INSERT INTO TmpDueIns (LNO, MNO, MNAME, ADDRESS, JMNO1, J1LNO, MNAME1, ADDRESS1, RPhone1, JMNO2, J2LNO, MNAME2, "
        "ADDRESS2, GMNAME, GADDRESS, GMNAME1, GADDRESS1, GMNAME2, GADDRESS2, OP_DT, LON_AMT, INS_AMT, TOTREC, TOTRECBLE, "
        "DUEAMT, DUEINS, LASTDUE, FMONTH, TMONTH, LoanType, ExtDetail, Period) "
        "SELECT Lno, Mno, Name, Address, Jamin1, J1Lno, J1Name, J1Address, RPhone1, Jamin2, J2Lno, J2Name, J2Address, "
        "GName, GAddress, G1Name, G1Address, G2Name, G2Address, SecDate, LoanAmt, InstAmt, Received, %10, "
        "CASE WHEN TermOver THEN Balance ELSE %1 END, "
        "CASE WHEN TermOver THEN %2 ELSE %3 END, Balance, FMonth, ?, LoanType, ExtDetail, Period FROM ("
        " SELECT x.*, CASE WHEN Due - Received > Balance THEN Balance ELSE Due - Received END AS Overdue FROM ("
        "  SELECT l.Lno, l.Mno, m.Name, COALESCE(m.RAddress, '') || ',' || COALESCE(m.RPhone1, '') || ',' || "
        "   COALESCE(m.RPhone2, '') AS Address, l.Jamin1, o1.Lno AS J1Lno, j1.Name AS J1Name, j1.RAddress AS J1Address, "
        "   m.RPhone1, l.Jamin2, o2.Lno AS J2Lno, j2.Name AS J2Name, j2.RAddress AS J2Address, g.Name AS GName, "
        "   g.RAddress AS GAddress, g1.Name AS G1Name, g1.RAddress AS G1Address, g2.Name AS G2Name, "
        "   g2.RAddress AS G2Address, l.SecDate, l.LoanAmt, l.InstAmt, l.LoanType, "
        "   COALESCE(l.ExtDetail, '') || '  ' || COALESCE(m.RPhone1, '') AS ExtDetail, COALESCE(l.LimitMonth, 0) AS Period, "
        "   %4 AS Received, %5 AS Balance, "
        "   CASE WHEN l.InstFrom IS NULL THEN 0 ELSE (? - %6) * l.InstAmt END AS Due, "
        "   l.LimitMonth > 0 AND l.InstFrom IS NOT NULL AND (%6 + %7 < ? OR (%6 + %7 = ? AND %8 < ?)) AS TermOver, "
        "   %9 AS FMonth "
        "  FROM LoanMast l INNER JOIN MMMember m ON m.Mno = l.Mno "
        "  LEFT JOIN MMMember j1 ON j1.Mno = l.Jamin1 LEFT JOIN MMMember j2 ON j2.Mno = l.Jamin2 "
        "  LEFT JOIN GujaratiName g ON g.AcNo = l.Mno AND g.M_Type = 'MEMB' "
        "  LEFT JOIN GujaratiName g1 ON g1.AcNo = l.Jamin1 AND g1.M_Type = 'MEMB' "
        "  LEFT JOIN GujaratiName g2 ON g2.AcNo = l.Jamin2 AND g2.M_Type = 'MEMB' "
        "  LEFT JOIN (SELECT o.Mno, MAX(o.Lno) AS Lno FROM LoanMast o WHERE %11 GROUP BY o.Mno) o1 ON o1.Mno = l.Jamin1 "
        "  LEFT JOIN (SELECT o.Mno, MAX(o.Lno) AS Lno FROM LoanMast o WHERE %11 GROUP BY o.Mno) o2 ON o2.Mno = l.Jamin2 "
        "  LEFT JOIN (%13) b ON b.AcNo = l.Lno "
        "  WHERE %12 AND (l.FrmAcNo IS NULL OR l.FrmAcNo = '') AND l.InstAmt > 0) x) y")
        .arg(paise.arg(QStringLiteral("Overdue")),
             QStringLiteral("CASE WHEN InstAmt > 0 THEN %1 + 0.0 ELSE 0.0 END")
                 .arg(halfEven.arg(clean.arg(QStringLiteral("Balance / InstAmt")))),
             QStringLiteral("CASE WHEN InstAmt > 0 THEN %1 + 0.0 ELSE 0.0 END")
                 .arg(up.arg(clean.arg(QStringLiteral("Overdue / InstAmt")))),
             paise.arg(QStringLiteral("COALESCE(l.Op_InsPaid, 0) + COALESCE(b.Credits, 0) - COALESCE(b.Returned, 0)")),
             paise.arg(QStringLiteral("COALESCE(b.Balance, 0)")), month(QStringLiteral("l.InstFrom")), limit, day,
             pg ? QStringLiteral("TO_CHAR(l.SecDate, 'MM-YYYY')")
                : QStringLiteral("substr(l.SecDate, 6, 2) || '-' || substr(l.SecDate, 1, 4)"))
        .arg(paise.arg(QStringLiteral("Due")), open.arg(QStringLiteral("o")), open.arg(QStringLiteral("l")), figures.sql);
    Transaction t(db);  // the run's own
    ensureInstalmentDueTable(db);
    db.exec(QStringLiteral("DELETE FROM TmpDueIns"));
    db.exec(sql, QVariantList{instalmentDueMonth(d), asOnMonth + (g_dueDay <= d.day() ? 1 : 0), asOnMonth, asOnMonth,
                              d.day(), d, d, d, d}
                     + figures.params + QVariantList{d, d});
    t.commit();
}

void BM_FloorCalcInstDueOutcome(benchmark::State& state)
{
    const QDate d = dueDay(int(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state) {
        floorCalcInstDue(d);
        rows = g_session->db().scalar(QStringLiteral("SELECT COUNT(*) FROM TmpDueIns")).toLongLong();
    }
    state.counters["loans"] = double(rows);
    labelDay(state);
}
BENCHMARK(BM_FloorCalcInstDueOutcome)->Unit(benchmark::kMillisecond)->UseRealTime()->DenseRange(0, 2);

// The due table as text, row by row in the loans' order.
QStringList dueTable()
{
    QStringList out;
    appendRowsAsText(out, "due",
                     g_session->db().query(QStringLiteral("SELECT %1 FROM TmpDueIns ORDER BY LNO")
                                               .arg(instalmentDueColumnNames().join(QStringLiteral(", ")))));
    return out;
}

bool floorWritesAsTheDues(const QDate& d)
{
    if (!CalcInstDue(*g_session, {.InterestDate = d}))
        return false;
    const QStringList program = dueTable();
    floorCalcInstDue(d);
    const QString what = QStringLiteral("instalment dues as on %1").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    if (!sameRows(qPrintable(what), program, dueTable()))
        return false;
    std::printf("%s: the floor wrote the program's %lld rows\n", qPrintable(what), qint64(program.size()));
    return true;
}

// ---- the overdue notices' charges -------------------------------------------
//
// Every loan of the due table with an instalment or more overdue gets a
// member's notice on the last day and is charged 25 for it: one "O" row
// debited to the loan and the notice recorded against it. The due table is
// made once before (CalcInstDue, as the notice screen reads it), and the
// charges are read from it before the clock starts.

NoticeRun noticeRun()
{
    NoticeRun run;
    run.type = QStringLiteral("Member");
    run.fromIns = 1;
    run.toIns = 99999;
    run.firstNo = 1;
    run.date = g_facts.lastDay;
    run.charge = 25;
    run.days = 15;
    return run;
}

LoanChargePosting g_notices;

qint64 lastRno()
{
    return g_session->db().scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
}

// The charges as the screen posts them, their heads' day totals and lines
// brought up to date as at the commit.
void postNoticeCharges()
{
    postLoanCharges(*g_session, g_notices);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void sweepAfterCharges(benchmark::State& state)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("LoanCharges"), QStringLiteral("HeadDayTotal"), QStringLiteral("HeadLineTotal")});
    state.ResumeTiming();
}

// A society whose loans are all paid up to their instalments (the larger
// ones, with more repayments a loan) has no notice to charge: the charges'
// benchmarks then say so and time nothing.
bool nothingToCharge(benchmark::State& state)
{
    if (!g_notices.charges.isEmpty())
        return false;
    state.SkipWithError("no loan is overdue by an instalment: nothing to charge");
    return true;
}

void BM_PostNoticeCharges(benchmark::State& state)
{
    if (nothingToCharge(state))
        return;
    Database& db = g_session->db();
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        const qint64 before = lastRno();
        state.ResumeTiming();
        postNoticeCharges();
        state.PauseTiming();
        rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Rno > ?"), {before}).toLongLong();
        t.reset();
        state.ResumeTiming();
        sweepAfterCharges(state);
    }
    state.counters["rows"] = double(rows);
}

// The outcome floor of the charges: the ledger rows they leave, captured
// once from a posting rolled back, written again by multi-row INSERTs; the
// notices recorded from those rows by one INSERT ... SELECT; the kept
// tables' additions of the rows, made from the rows themselves.
CapturedRows g_chargeRows;

void floorNoticeCharges(qint64 before, KeptTables kept)
{
    Database& db = g_session->db();
    Transaction t(db);  // the command's own, as the posting's
    insertCapturedRows(db, g_chargeRows);
    db.exec(QStringLiteral("INSERT INTO LoanCharges (Lno, Kind, TranType, Period, Rno) SELECT AcNo, ?, TranType, ?, Rno "
                           "FROM TranMast WHERE Rno > ?"),
            {g_notices.kind, g_notices.charges.isEmpty() ? QString() : g_notices.charges.first().periods.first(),
             before});
    addCapturedRowsToKeptTotals(db, g_chargeRows, kept);
    t.commit();
}

void floorNoticeChargesTimed(benchmark::State& state, KeptTables kept)
{
    if (nothingToCharge(state))
        return;
    Database& db = g_session->db();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        const qint64 before = lastRno();
        state.ResumeTiming();
        floorNoticeCharges(before, kept);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
        sweepAfterCharges(state);
    }
    state.counters["rows"] = double(g_chargeRows.rows.size());
}
void BM_FloorNoticeChargesOutcome(benchmark::State& state) { floorNoticeChargesTimed(state, KeptTables::Every); }
// The same without the accounts' months and years and the kinds' days.
void BM_FloorNoticeChargesHeadsOnly(benchmark::State& state) { floorNoticeChargesTimed(state, KeptTables::HeadsOnly); }
BENCHMARK(BM_PostNoticeCharges)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FloorNoticeChargesOutcome)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FloorNoticeChargesHeadsOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the charges wrote, as text: the ledger rows (every column but the
// row number), the notices recorded with their rows' loans and amounts, the
// day's totals and lines.
QStringList writtenByCharges(qint64 before)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendLedgerRowsAfter(out, db, before);
    appendRowsAsText(out, "charged",
                     db.query(QStringLiteral("SELECT c.Lno, c.Kind, c.TranType, c.Period, t.AcNo, t.Dr_Amt FROM "
                                             "LoanCharges c LEFT JOIN TranMast t ON t.Rno = c.Rno ORDER BY c.Lno, c.Kind, "
                                             "c.TranType, c.Period")));
    appendDayTotalsAndLines(out, db, g_facts.lastDay);
    return out;
}

bool floorWritesAsTheCharges()
{
    Database& db = g_session->db();
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        const qint64 before = lastRno();
        if (i == 0) {
            postNoticeCharges();
            g_chargeRows = captureRows(db, QStringLiteral("TranMast"),
                                       columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                                       QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        } else {
            floorNoticeCharges(before, KeptTables::Every);
        }
        written[i] = writtenByCharges(before);
    }
    return sameRows("overdue notices' charges", written[0], written[1]);
}

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        const qint64 loans = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong();
        std::printf("%lld rows, %lld loans, dues as on %s\n", g_facts.rows, loans,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        // The charges' head, and the notices of every overdue loan.
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("NoticeCharge"), QStringLiteral("Income 1"));
        g_dueDay = LoanDueDay(session);
        for (int which = 0; which <= 2; ++which)
            if (!floorWritesAsTheDues(dueDay(which)))
                return false;
        if (!CalcInstDue(session, {.InterestDate = g_facts.lastDay})) {
            std::fprintf(stderr, "the dues could not be made\n");
            return false;
        }
        g_notices = noticeCharges(session, noticeRun());
        std::printf("%lld loans overdue by an instalment or more\n", qint64(g_notices.charges.size()));
        return g_notices.charges.isEmpty() || floorWritesAsTheCharges();
    });
}
