// A loan closed on the society's last day over a synthetic society, as the
// closing screen posts it once it has shown its figures and number (the
// figures worked out again, the number it proposed taken, its two rows, its
// period, the loan's dates, the kept totals as at its commit), beside its
// outcome floor: the least hand-written SQL that
// reads what it reads (the loan's master and product, its balance from the
// kept totals, its stored rows, its rows' daily products since its last
// interest date, the greatest number of the ledger from the kept numbers)
// and writes the same rows, period, dates, series' number and kept totals.
// Each run is rolled back, so every iteration starts alike. Before any
// timing the closing and its floor are each made once and what they wrote
// compared row by row; a difference stops the program. Beside them, the
// number each closing proposes (the loan closing's, the deposit closings',
// the fixed deposit's and the member's), and the loan closing's number read
// from the whole ledger's rows as it was read before the kept numbers
// served it.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_closings      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_closings   the same on PostgreSQL
//   kovira_bench_closings                                  a small society made for the run

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "closing/DepositClosing.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/DepositClosingInterest.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "loans/LoanTransactions.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <functional>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QString g_lno;
CapturedRows g_legs;

void sweep(benchmark::State& state)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("LoanMast"), QStringLiteral("SaveMast"), QStringLiteral("All_Inte"), QStringLiteral("InterestPeriod"), QStringLiteral("HeadDayTotal"),
                             QStringLiteral("HeadLineTotal"), QStringLiteral("VoucherNoDay"),
                             QStringLiteral("NumberSeries"), QStringLiteral("AccountMonthTotal"),
                             QStringLiteral("AccountYearTotal"), QStringLiteral("KindDayTotal")});
    state.ResumeTiming();
}

// Times `post` of what `shown` gives (worked out untimed, as the screen shows
// it before Close) in a transaction rolled back untimed.
template <typename Shown, typename Post>
void timeRolledBack(benchmark::State& state, Shown shown, Post post)
{
    Database& db = g_session->db();
    for (auto _ : state) {
        state.PauseTiming();
        const auto figures = shown();
        auto t = std::make_unique<Transaction>(db);
        state.ResumeTiming();
        post(figures);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
        sweep(state);
    }
}

// The closing as the screen shows it: the figures of the day and the
// number it proposed.
LoanClosing shownClosing()
{
    LoanClosing c;
    c.figures = ComputeClosingInterest(*g_session, g_lno, g_facts.lastDay);
    c.interest = QString::number(c.figures.interest, 'f', 2);
    c.cashBankHead = g_facts.busiestHead;
    c.proposedRecNo = NumberSeries::propose(g_session->db(), closingReceiptSeries());
    c.recNo = QString::number(c.proposedRecNo);
    return c;
}

// Its posting (the figures worked out again, the number taken, the rows,
// the period, the loan's dates), the kept totals as at its commit.
void closeLoan(const LoanClosing& c)
{
    PostLoanClosing(*g_session, c);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void BM_LoanClosing(benchmark::State& state) { timeRolledBack(state, shownClosing, closeLoan); }

// The floor: the loan's master and product in one statement, its balance
// from the kept totals, its stored rows in one, the daily products of its
// rows since its last interest date in one, the greatest number from the
// kept numbers in one; the two rows (captured once) written again, the
// period, the loan's dates, the series' number and the kept totals.
void floorClosing()
{
    Database& db = g_session->db();
    const QDate day = g_facts.lastDay;
    const QSqlRecord m = db.records(QStringLiteral("SELECT p.Code, l.LastIntDate, l.Roi FROM LoanMast l INNER JOIN "
                                                   "Lo_Multi p ON p.Name = l.LoanType WHERE l.Lno = ?"),
                                    {g_lno})
                             .value(0);
    const QString section = QStringLiteral("LOAN") + m.value(0).toString().trimmed();
    const QDate from = storedDate(m.value(1)).addDays(1);
    const double rate = m.value(2).toDouble() > 0
                            ? m.value(2).toDouble()
                            : g_session->PolicyIni.GetValue(section, QStringLiteral("ROI")).toDouble();
    benchmark::DoNotOptimize(accountBalance(db, AccountKind::LOAN, g_lno, day));
    benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'LOAN' AND "
                                                      "AcNo = ? AND %1")
                                           .arg(UnpostedRunRow()),
                                       {g_lno}));
    const QDate upto = day.addDays(-1);
    double interest = 0;
    if (from <= upto) {
        const ProductsSql p = dailyProductsSql(db, AccountKind::LOAN, from, upto, true, g_lno);
        const qint64 product = db.scalar(QStringLiteral("SELECT Prod FROM (%1) p").arg(p.sql), p.params).toLongLong();
        interest = roundPaise(-RoundToStep(double(product) / 100.0 * rate / 36500.0, 0) + 0.0);
    }
    const qint64 recNo = db.scalar(greatestLedgerNumberSql()).toLongLong() + 1;
    insertCapturedRows(db, g_legs);
    if (from <= upto)
        db.exec(QStringLiteral("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref) "
                               "VALUES ('LOAN', ?, ?, ?, ?, 'CLOS', ?)"),
                {g_lno, dateParam(from), dateParam(upto), interest, double(recNo)});
    db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ?, cl_Dt = ? WHERE Lno = ?"),
            {dateParam(from <= upto ? upto : from.addDays(-1)), dateParam(day), g_lno});
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES ('LCLO', '', ?, ?) "
                           "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, TakenIn = excluded.TakenIn"),
            {recNo, db.transactionId()});
    addCapturedRowsToKeptTotals(db, g_legs);
}

void BM_FloorLoanClosingOutcome(benchmark::State& state)
{
    timeRolledBack(state, [] { return 0; }, [](int) { asOwnTransaction(g_session->db(), floorClosing); });
}

// ---- the saving closing with a stored run ----------------------------------

QString g_sno;
CapturedRows g_savingLegs;
const double kSavingRate = 4;

// The saving's closing on the last day as its screen fills it: the days'
// interest since the run, the run's row stored and not posted, the number
// it proposed.
DepositClosingEntry shownSavingClosing()
{
    Session& s = *g_session;
    const QDate day = g_facts.lastDay;
    const ClosingInterestResult r = CalcClosingInterest(s, {AccountKind::SAVE, g_sno, day, {}, kSavingRate});
    DepositClosingEntry e;
    e.kind = AccountKind::SAVE;
    e.acNo = g_sno;
    e.closingDate = e.figuresDate = day;
    e.roi = e.figuresRoi = kSavingRate;
    e.interestFrom = r.startDate;
    e.interestTo = r.endDate;
    e.depositHead = s.PolicyIni.GetValue(QStringLiteral("SAVE"), QStringLiteral("SavePosting"));
    e.cashHead = g_facts.busiestHead;
    e.interestHead = s.PolicyIni.GetValue(QStringLiteral("SAVE"), QStringLiteral("Inte_Posting"));
    e.commissionHead = e.stationeryHead = g_facts.typicalHead;
    e.totalDeposit = LoadClosingAccount(s, AccountKind::SAVE, g_sno).totalDeposit;
    e.interest = r.interest;
    e.storedInterest = ClosingStoredInterest(s, AccountKind::SAVE, g_sno, day, r.endDate);
    e.proposedVoucherNo = e.voucherNo = NumberSeries::propose(s.db(), voucherSeries(s, WriterCode::SCLO));
    return e;
}

void closeSaving(const DepositClosingEntry& e)
{
    PostSavingClosing(*g_session, e);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void BM_SavingClosing(benchmark::State& state) { timeRolledBack(state, shownSavingClosing, closeSaving); }

// The floor: the saving's master, its balance from the kept totals, its
// stored rows, the daily products of its rows since its run and the
// greatest number of the series from the kept numbers, one statement each;
// the closing's rows (captured once) written again, its stored rows
// settled, its period, the saving's dates, the series' number and the kept
// totals.
void floorSavingClosing()
{
    Database& db = g_session->db();
    const QDate day = g_facts.lastDay;
    const QDate from =
        storedDate(db.scalar(QStringLiteral("SELECT LastIntDate FROM SaveMast WHERE Sno = ?"), {g_sno})).addDays(1);
    benchmark::DoNotOptimize(accountBalance(db, AccountKind::SAVE, g_sno, day));
    QList<QVariant> stored;
    for (const QSqlRecord& r : db.records(
             QStringLiteral("SELECT TnkNo FROM All_Inte WHERE Int_Type = 'SAVE' AND AcNo = ? AND %1").arg(UnpostedRunRow()),
             {g_sno}))
        stored << r.value(0);
    const ProductsSql p = dailyProductsSql(db, AccountKind::SAVE, from, day, false, g_sno);
    const qint64 product = db.scalar(QStringLiteral("SELECT Prod FROM (%1) p").arg(p.sql), p.params).toLongLong();
    const double interest = RoundToStep(double(product) / 100.0 * kSavingRate / 36500.0, 0) + 0.0;
    const NumberSeriesDef series = voucherSeries(*g_session, WriterCode::SCLO);
    const qint64 recNo = db.scalar(series.greatestSql, series.greatestParams).toLongLong() + 1;
    insertCapturedRows(db, g_savingLegs);
    for (const QVariant& tnk : stored)
        db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = 'DCLO', Int_SettledRef = ?, Int_SettledDate = ? "
                               "WHERE TnkNo = ?"),
                {double(recNo), dateParam(day), tnk});
    db.exec(QStringLiteral("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref) "
                           "VALUES ('SAVE', ?, ?, ?, ?, 'CLOS', ?)"),
            {g_sno, dateParam(from), dateParam(day), interest, double(recNo)});
    db.exec(QStringLiteral("UPDATE SaveMast SET LastIntDate = ?, Cl_Dt = ? WHERE Sno = ?"),
            {dateParam(day), dateParam(day), g_sno});
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, TakenIn = excluded.TakenIn"),
            {series.name, series.scope, recNo, db.transactionId()});
    addCapturedRowsToKeptTotals(db, g_savingLegs);
}

void BM_FloorSavingClosingOutcome(benchmark::State& state)
{
    timeRolledBack(state, [] { return 0; }, [](int) { asOwnTransaction(g_session->db(), floorSavingClosing); });
}

// The number each closing's screen proposes.
void BM_ProposeClosingNumber(benchmark::State& state, const NumberSeriesDef& series)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberSeries::propose(g_session->db(), series));
}

// The loan closing's number read from the ledger's rows, as before.
void BM_LoanClosingNumberFromLedgerRows(benchmark::State& state)
{
    NumberSeriesDef series = closingReceiptSeries();
    series.greatestSql.clear();
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberSeries::greatestInUse(g_session->db(), series));
}

QStringList written(qint64 before)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendLedgerRowsAfter(out, db, before);
    appendDayTotalsAndLines(out, db, g_facts.lastDay);
    appendRowsAsText(out, QStringLiteral("series"),
                     db.query(QStringLiteral("SELECT Series, Scope, LastNo FROM NumberSeries ORDER BY Series, Scope")));
    appendRowsAsText(out, QStringLiteral("loan"),
                     db.query(QStringLiteral("SELECT LastIntDate, cl_Dt FROM LoanMast WHERE Lno = ?"), {g_lno}));
    appendRowsAsText(out, QStringLiteral("period"),
                     db.query(QStringLiteral("SELECT M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref "
                                             "FROM InterestPeriod WHERE (M_Type = 'LOAN' AND AcNo = ?) OR "
                                             "(M_Type = 'SAVE' AND AcNo = ?) ORDER BY M_Type, FromDate"),
                              {g_lno, g_sno}));
    appendRowsAsText(out, QStringLiteral("saving"),
                     db.query(QStringLiteral("SELECT LastIntDate, Cl_Dt FROM SaveMast WHERE Sno = ?"), {g_sno}));
    appendRowsAsText(out, QStringLiteral("stored"),
                     db.query(QStringLiteral("SELECT TnkNo, Int_PDate, Int_SettledBy, Int_SettledRef, Int_SettledDate "
                                             "FROM All_Inte WHERE Int_Type = 'SAVE' AND AcNo = ? ORDER BY TnkNo"),
                              {g_sno}));
    return out;
}


// The closing made once in a transaction rolled back, its rows captured into
// `legs` for the floor to write again, then the floor made once the same way:
// true when both wrote the same rows.
bool closingAndFloorWriteTheSame(const char* what, const std::function<void()>& closing, CapturedRows& legs,
                                 const std::function<void()>& floor)
{
    Database& db = g_session->db();
    QStringList out[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        const qint64 before = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast")).toLongLong();
        if (i == 0) {
            closing();
            legs = captureRows(db, QStringLiteral("TranMast"),
                               columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                               QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        } else {
            floor();
        }
        out[i] = written(before);
    }
    return sameRows(what, out[0], out[1]);
}

// The saving: the first open one holding money on the last day, reckoned
// (as every saving) to a year before, with the run of the year to the month
// before stored and not posted; its rows captured from a closing rolled
// back; the closing and its floor made once each and compared.
bool prepareSaving()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    const QDate yearBefore = day.addYears(-1);
    const QDate runTo = QDate(day.year(), day.month(), 1).addDays(-1);
    for (const auto& [key, value] : {std::pair{"Int_Type", "D"}, std::pair{"ProductType", "T"},
                                     std::pair{"ClosingHawalaType", "0"}})
        s.PolicyIni.WriteValue(QStringLiteral("SAVE"), QLatin1String(key), QLatin1String(value));
    s.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("ROI"), QString::number(kSavingRate));
    for (const char* key : {"SavePosting", "Inte_Posting"})
        if (s.PolicyIni.GetValue(QStringLiteral("SAVE"), QLatin1String(key)).trimmed().isEmpty())
            s.PolicyIni.WriteValue(QStringLiteral("SAVE"), QLatin1String(key), g_facts.typicalHead);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM All_Inte WHERE Int_Type = 'SAVE' AND Int_Date = ?"),
                  {dateParam(runTo)})
            .toLongLong()
        == 0) {
        Transaction t(db);
        db.exec(QStringLiteral("UPDATE SaveMast SET LastIntDate = ? WHERE LastIntDate IS NULL AND Op_Dt <= ?"),
                {dateParam(yearBefore), dateParam(yearBefore)});
        t.commit();
        InterestRunRequest run{AccountKind::SAVE, {}, yearBefore.addDays(1), runTo, runTo, QStringLiteral("Interest")};
        const InterestRunOutcome o = CalcInterestRun(s, run);
        std::printf("saving run to %s: %d rows stored\n", qPrintable(runTo.toString(QStringLiteral("dd/MM/yyyy"))),
                    o.rows);
    }
    QSqlQuery q = db.query(QStringLiteral("SELECT AcNo FROM All_Inte WHERE Int_Type = 'SAVE' AND Int_Date = ? AND %1 "
                                          "ORDER BY AcNo")
                               .arg(UnpostedRunRow()),
                           {dateParam(runTo)});
    while (q.next()) {
        const QString sno = q.value(0).toString().trimmed();
        if (accountBalance(db, AccountKind::SAVE, sno, day) > 0) {
            g_sno = sno;
            break;
        }
    }
    q.finish();
    if (g_sno.isEmpty()) {
        std::fprintf(stderr, "no saving with a stored run holds money on the last day\n");
        return false;
    }
    std::printf("saving %s closed on %s with its run to %s stored\n", qPrintable(g_sno),
                qPrintable(day.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(runTo.toString(QStringLiteral("dd/MM/yyyy"))));
    return closingAndFloorWriteTheSame(
        "the saving closing", [] { closeSaving(shownSavingClosing()); }, g_savingLegs, floorSavingClosing);
}

// The loan: the first open one owed on the last day; its rows captured from
// a closing rolled back; the closing and its floor made once each and
// compared.
bool prepare()
{
    Database& db = g_session->db();
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno FROM LoanMast l INNER JOIN Lo_Multi p ON p.Name = l.LoanType "
                                          "WHERE l.cl_Dt IS NULL AND l.LastIntDate IS NOT NULL ORDER BY l.Lno"));
    while (q.next()) {
        const QString lno = q.value(0).toString().trimmed();
        if (-accountBalance(db, AccountKind::LOAN, lno, g_facts.lastDay) > 0) {
            g_lno = lno;
            break;
        }
    }
    q.finish();
    if (g_lno.isEmpty()) {
        std::fprintf(stderr, "no open loan owed on the last day\n");
        return false;
    }
    std::printf("%lld rows, loan %s closed on %s\n", g_facts.rows, qPrintable(g_lno),
                qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
    return closingAndFloorWriteTheSame("the loan closing", [] { closeLoan(shownClosing()); }, g_legs, floorClosing);
}

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        g_session = &session;
        // Daily products, no closing factor; every posting head a head of
        // the chart.
        for (const QSqlRecord& r : session.db().records(QStringLiteral("SELECT Code FROM Lo_Multi"))) {
            const QString section = LoanProductSection(r.value(0).toString().trimmed());
            session.PolicyIni.WriteValue(section, QStringLiteral("Int_Type"), QStringLiteral("D"));
            session.PolicyIni.WriteValue(section, QStringLiteral("Inte_Posting"), g_facts.typicalHead);
            session.PolicyIni.WriteValue(section, QStringLiteral("ClDayup15"), QString());
        }
        if (!prepare() || !prepareSaving())
            return false;
        benchmark::RegisterBenchmark("BM_LoanClosing", BM_LoanClosing)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorLoanClosingOutcome", BM_FloorLoanClosingOutcome)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_SavingClosing", BM_SavingClosing)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorSavingClosingOutcome", BM_FloorSavingClosingOutcome)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        const std::pair<const char*, NumberSeriesDef> series[] = {
            {"LCLO", closingReceiptSeries()},
            {"SCLO", voucherSeries(session, WriterCode::SCLO)},
            {"PCLO", voucherSeries(session, WriterCode::PCLO)},
            {"FCLO", voucherSeries(session, WriterCode::FCLO)},
            {"MCLO", voucherSeries(session, WriterCode::MCLO, false)},
        };
        for (const auto& [name, def] : series)
            benchmark::RegisterBenchmark((std::string("BM_ProposeClosingNumber/") + name).c_str(),
                                         BM_ProposeClosingNumber, def)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark("BM_LoanClosingNumberFromLedgerRows", BM_LoanClosingNumberFromLedgerRows)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        return true;
    });
}
