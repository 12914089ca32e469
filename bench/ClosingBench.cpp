// A loan closed on the society's last day over a synthetic society, as the
// closing screen posts it once it has shown its figures and number (the
// figures worked out again, the number it proposed taken, its two rows, its
// period, the loan's dates, the kept totals as at its commit), beside its
// outcome floor: the least hand-written SQL that
// reads what it reads (the loan's master and product, its balance from the
// kept totals, its stored rows, what it carries, its rows' daily products since its last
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
#include "books/ScrollRegister.h"
#include "closing/DepositClosing.h"
#include "closing/MemberClosing.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "fixed_deposits/FdClosing.h"
#include "interest/InterestRuns.h"
#include "ledger/AccountBalance.h"
#include "ledger/DepositClosingInterest.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/TranMast.h"
#include "ledger/kept/AccountTotals.h"
#include "loans/LoanTransactions.h"
#include "platform/db/StoredDate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>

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
                             QStringLiteral("AccountYearTotal"), QStringLiteral("KindDayTotal"),
                             QStringLiteral("FDMaster"), QStringLiteral("ScrollMast"), QStringLiteral("MMMember"),
                             QStringLiteral("ShareReg"), QStringLiteral("CsavMast"), QStringLiteral("OMSaveMast"),
                             QStringLiteral("DSaveMast")});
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
// from the kept totals, its stored rows in one, what it carries (its
// opening interest, its receipts' periods and payments of its runs, its
// interest legs) in one, the daily products of its rows since its last
// interest date in one, the greatest number from the kept numbers in one; the two rows (captured once) written again, the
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
    // What the loan carries, by its own keys: its opening interest, the
    // periods its receipts charged and what they paid of its runs since the
    // books' last year end, less its interest legs from the kept years.
    QStringList paidBy;
    for (const SettlingWriter& w : SettlingWriters())
        if (w.by == CoverBy::Receipt || w.by == CoverBy::Voucher)
            paidBy << w.code;
    // By the loan's keys on SQLite too, as the closing reads them.
    const bool sqlite = db.engine() == Engine::SQLite;
    QVariantList carriedParams{g_lno};
    for (const QString& code : paidBy)
        carriedParams << code;
    carriedParams << interestTwin(AccountKind::LOAN) << g_lno << g_lno;
    benchmark::DoNotOptimize(db.scalar(
        QStringLiteral("SELECT COALESCE(l.Op_Int, 0) + (SELECT COALESCE(SUM(Interest), 0) FROM InterestPeriod%2 WHERE "
                       "M_Type = 'LOAN' AND AcNo = l.Lno AND WrittenBy IN ('RCPT', 'VCHR', 'RECV', 'OPEN') AND (y.d IS "
                       "NULL OR UpToDate > y.d)) + (SELECT COALESCE(SUM(p.Paid_Amt), 0) FROM %3 WHERE i.Int_Type = "
                       "'LOAN' AND i.AcNo = ? AND p.Paid_By IN (%1) AND (y.d IS NULL OR p.Paid_Date > y.d)) - (SELECT "
                       "COALESCE(SUM(Credits - Debits), 0) FROM AccountYearTotal WHERE %4 AND %5) FROM LoanMast l, "
                       "(SELECT MAX(BalanceDate) AS d FROM YearEndRun) y WHERE l.Lno = ?")
            .arg(QStringList(paidBy.size(), QStringLiteral("?")).join(QStringLiteral(", ")),
                 sqlite ? QStringLiteral(" INDEXED BY ixInterestPeriodAccount") : QString(),
                 sqlite ? QStringLiteral("All_Inte i INDEXED BY ixAllInteAccount CROSS JOIN All_IntePaid p INDEXED BY "
                                         "ixAllIntePaidRow ON p.TnkNo = i.TnkNo")
                        : QStringLiteral("All_Inte i INNER JOIN All_IntePaid p ON p.TnkNo = i.TnkNo"),
                 keptKeyIs(db, QStringLiteral("M_Type")), keptKeyIs(db, QStringLiteral("AcNo"))),
        carriedParams));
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

// ---- what a closing writes beyond its ledger rows ---------------------------

// Where the tables a closing adds rows to stood before it.
struct RowMarks {
    qint64 ledger = 0, periods = 0, scroll = 0;
};

RowMarks rowMarksNow()
{
    Database& db = g_session->db();
    const QSqlRecord r = db.records(QStringLiteral("SELECT (SELECT COALESCE(MAX(Rno), 0) FROM TranMast), "
                                                   "(SELECT COALESCE(MAX(Id), 0) FROM InterestPeriod), "
                                                   "(SELECT COALESCE(MAX(Rno), 0) FROM ScrollMast)"))
                             .value(0);
    return {r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toLongLong()};
}

// The rows a closing added (its ledger rows, its periods, its cashier's
// line), captured from a closing rolled back for its floor to write again.
struct ClosingRows {
    CapturedRows legs, periods, scroll;
};

ClosingRows captureClosingRows(const RowMarks& m)
{
    Database& db = g_session->db();
    return {captureRows(db, QStringLiteral("TranMast"), columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                        QStringLiteral("Rno > ?"), {m.ledger}, QStringLiteral("Rno")),
            captureRows(db, QStringLiteral("InterestPeriod"),
                        columnsButRowNumber(db, QStringLiteral("InterestPeriod"), QStringLiteral("Id")),
                        QStringLiteral("Id > ?"), {m.periods}, QStringLiteral("Id")),
            captureRows(db, QStringLiteral("ScrollMast"),
                        columnsButRowNumber(db, QStringLiteral("ScrollMast"), QStringLiteral("Rno")),
                        QStringLiteral("Rno > ?"), {m.scroll}, QStringLiteral("Rno"))};
}

void insertClosingRows(const ClosingRows& rows)
{
    Database& db = g_session->db();
    for (const CapturedRows* c : {&rows.legs, &rows.periods, &rows.scroll})
        if (!c->rows.isEmpty())
            insertCapturedRows(db, *c);
}

// What a closing left: its rows as `closingRows` captures them, the heads'
// figures of the day, the series' numbers, and what `masters` adds (the
// masters it closed, the stored rows it settled).
QStringList closingWritten(const RowMarks& m, const std::function<void(QStringList&)>& masters)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendLedgerRowsAfter(out, db, m.ledger);
    appendDayTotalsAndLines(out, db, g_facts.lastDay);
    appendRowsAsText(out, QStringLiteral("series"),
                     db.query(QStringLiteral("SELECT Series, Scope, LastNo FROM NumberSeries ORDER BY Series, Scope")));
    appendRowsAsText(out, QStringLiteral("period"),
                     db.query(QStringLiteral("SELECT M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref, RefDate "
                                             "FROM InterestPeriod WHERE Id > ? ORDER BY M_Type, AcNo, FromDate"),
                              {m.periods}));
    appendRowsAsText(out, QStringLiteral("scroll"),
                     db.query(QStringLiteral("SELECT TranDate, ScrollType, ScrollNo, Rec_No, M_Type, AcNo, Ano, Cr_Amt, "
                                             "Dr_Amt, Cr_Ac, Dr_Ac, Narration FROM ScrollMast WHERE Rno > ? ORDER BY Rno"),
                              {m.scroll}));
    masters(out);
    return out;
}

// The closing made once in a transaction rolled back, its rows captured into
// `rows`, then the floor made once the same way: true when both left the
// same.
bool closingAndFloorLeaveTheSame(const char* what, const std::function<void()>& closing, ClosingRows& rows,
                                 const std::function<void()>& floor, const std::function<void(QStringList&)>& masters)
{
    Database& db = g_session->db();
    QStringList out[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        const RowMarks m = rowMarksNow();
        if (i == 0) {
            closing();
            rows = captureClosingRows(m);
        } else {
            floor();
        }
        out[i] = closingWritten(m, masters);
    }
    return sameRows(what, out[0], out[1]);
}

// The next number of a series as a floor takes it: its greatest number from
// the kept numbers (the rows', for a series that keeps none), and the
// series' row moved on.
qint64 floorNextNumber(const NumberSeriesDef& series)
{
    Database& db = g_session->db();
    if (series.greatestSql.isEmpty())
        return db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE %3")
                             .arg(series.valueExpr, series.table, series.where),
                         series.params)
                   .toLongLong()
               + 1;
    return db.scalar(series.greatestSql, series.greatestParams).toLongLong() + 1;
}

void floorMoveSeries(const NumberSeriesDef& series, qint64 no)
{
    Database& db = g_session->db();
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, TakenIn = excluded.TakenIn"),
            {series.name, series.scope, no, db.transactionId()});
}

// ---- the fixed deposit closing ---------------------------------------------

QString g_fdrNo;
ClosingRows g_fdRows;
const double kFdClosingRoi = 4;

// The receipt's closing on the last day as its screen fills it: the
// receipt's master, the figures counted from the books for the closing date,
// the interest to maturity and after it at the closing rate, the heads of the
// settings, the voucher and scroll numbers it proposed; paid out in cash.
FdClosingEntry shownFdClosing()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    const QSqlRecord m = db.records(QStringLiteral("SELECT Matu_Date, Fd_Amt, Fd_Date, Scheme, Roi FROM FDMaster WHERE "
                                                   "FdrNo = ? AND Cl_Dt IS NULL"),
                                    {g_fdrNo})
                             .value(0);
    const QString scheme = m.value(3).toString().trimmed();
    FdClosingEntry e;
    e.fdrNo = g_fdrNo;
    e.closingDate = e.figuresDate = e.interestDate = day;
    e.amount = roundPaise(m.value(1).toDouble());
    e.counted = FdCountClosingFigures(s, g_fdrNo, s.WorkingDate, day);
    e.presentBalance = e.counted->presentBalance;
    e.provision = e.counted->provision;
    e.loan = e.counted->loan;
    const FdClosingInterest i = FdInterestToClosing(s, scheme, e.amount, storedDate(m.value(2)), storedDate(m.value(0)),
                                                    day, m.value(4).toDouble(), kFdClosingRoi, g_fdrNo);
    e.interest = i.interest;
    e.afterMaturity = i.afterMaturity.value_or(0);
    e.provisionAc = s.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("ProvisionAc"));
    e.fdAc = s.PolicyIni.GetValue(AccountKind::FIXD, scheme);
    e.intAc = s.PolicyIni.GetValue(AccountKind::FIXD, QStringLiteral("Inte_Posting"));
    e.proposedVoucherNo = e.voucherNo = NumberSeries::propose(db, voucherSeries(s, WriterCode::FCLO));
    e.payout = FdPayout::CashBank;
    e.cashBank = g_facts.busiestHead;
    e.proposedScrollNo = e.scrollNo = NextScrollNo(db, QStringLiteral("Payment"), day);
    return e;
}

void closeFd(const FdClosingEntry& e)
{
    PostFdClosing(*g_session, e);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void BM_FdClosing(benchmark::State& state) { timeRolledBack(state, shownFdClosing, closeFd); }

// The floor: the door's read of the receipt (its closing date held, the
// year end, its runs), its master, its balance from the kept totals, its
// runs' rows and the loans on it, one statement each, the greatest numbers
// of the voucher's series from the kept numbers and of the day's scroll; the
// rows (captured once) written again, the receipt closed to the day before,
// the voucher series' number and the kept totals.
void floorFdClosing()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    floorRowsMayStandRead(db, AccountKind::FIXD, QStringLiteral("FDMaster"), QStringLiteral("FdrNo"), {g_fdrNo}, day);
    benchmark::DoNotOptimize(db.records(QStringLiteral("SELECT Scheme, Matu_Date, Fd_Amt, PastIntProv, PastIntPaid, "
                                                       "LastIntDate FROM FDMaster WHERE FdrNo = ?"),
                                        {g_fdrNo}));
    benchmark::DoNotOptimize(accountBalance(db, AccountKind::FIXD, g_fdrNo, day));
    benchmark::DoNotOptimize(db.records(QStringLiteral("SELECT Int_PDate, Int_CashBkAc, Int_Amt_Cr, Int_Amt_Dr FROM "
                                                       "All_Inte WHERE Int_Type = 'FIXD' AND AcNo = ?"),
                                        {g_fdrNo}));
    benchmark::DoNotOptimize(db.records(QStringLiteral("SELECT Lno FROM LoanMast WHERE FrmAcNo = ? AND FrmType = "
                                                       "'FIXD' AND cl_Dt IS NULL"),
                                        {g_fdrNo}));
    const NumberSeriesDef vouchers = voucherSeries(s, WriterCode::FCLO);
    const NumberSeriesDef scrolls = scrollSeries(QStringLiteral("Payment"), day);
    const qint64 voucherNo = floorNextNumber(vouchers);
    const qint64 scrollNo = floorNextNumber(scrolls);
    insertClosingRows(g_fdRows);
    db.exec(QStringLiteral("UPDATE FDMaster SET LastIntDate = ?, Cl_Dt = ? WHERE FdrNo = ?"),
            {dateParam(day.addDays(-1)), dateParam(day), g_fdrNo});
    benchmark::DoNotOptimize(scrollNo);  // the number proposed is free: the scroll's line takes it
    floorMoveSeries(vouchers, voucherNo);
    addCapturedRowsToKeptTotals(db, g_fdRows.legs);
}

void BM_FloorFdClosingOutcome(benchmark::State& state)
{
    timeRolledBack(state, [] { return 0; }, [](int) { asOwnTransaction(g_session->db(), floorFdClosing); });
}

void fdMasters(QStringList& out)
{
    appendRowsAsText(out, QStringLiteral("receipt"),
                     g_session->db().query(QStringLiteral("SELECT LastIntDate, Cl_Dt, PastIntProv, PastIntPaid FROM "
                                                          "FDMaster WHERE FdrNo = ?"),
                                           {g_fdrNo}));
}

// The receipt: the first open one of the simple scheme opened more than a
// year before the last day, with money and no loan on it, given (once, in
// the society) a maturity a year after its opening; closed on the last day
// at 4 %, paid out in cash with a line in the cashier's scroll. The heads
// the closing posts to are heads of the chart.
bool prepareFd()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    const QString depositHead = g_facts.heads.contains(QStringLiteral("Fixed Deposit")) ? QStringLiteral("Fixed Deposit")
                                                                                         : g_facts.typicalHead;
    const QString interestHead = g_facts.heads.contains(QStringLiteral("Interest Paid on Fixed Deposit"))
                                     ? QStringLiteral("Interest Paid on Fixed Deposit")
                                     : g_facts.typicalHead;
    s.PolicyIni.WriteValue(AccountKind::FIXD, QStringLiteral("Simple"), depositHead);
    s.PolicyIni.WriteValue(AccountKind::FIXD, QStringLiteral("Inte_Posting"), interestHead);
    s.PolicyIni.WriteValue(AccountKind::FIXD, QStringLiteral("ProvisionAc"), g_facts.typicalHead);
    QSqlQuery q = db.query(QStringLiteral("SELECT f.FdrNo FROM FDMaster f WHERE f.Cl_Dt IS NULL AND f.Scheme = 'Simple' "
                                          "AND f.Fd_Date < ? AND NOT EXISTS (SELECT 1 FROM LoanMast l WHERE l.FrmAcNo = "
                                          "f.FdrNo AND l.FrmType = 'FIXD') ORDER BY f.FdrNo"),
                           {dateParam(day.addYears(-1))});
    while (q.next()) {
        const QString no = q.value(0).toString().trimmed();
        if (accountBalance(db, AccountKind::FIXD, no, day) > 0) {
            g_fdrNo = no;
            break;
        }
    }
    q.finish();
    if (g_fdrNo.isEmpty()) {
        std::fprintf(stderr, "no open fixed deposit of a year holds money on the last day\n");
        return false;
    }
    {
        Transaction t(db);
        db.exec(QStringLiteral("UPDATE FDMaster SET Matu_Date = ? WHERE FdrNo = ? AND Matu_Date IS NULL"),
                {dateParam(storedDate(db.scalar(QStringLiteral("SELECT Fd_Date FROM FDMaster WHERE FdrNo = ?"),
                                                {g_fdrNo}))
                               .addYears(1)),
                 g_fdrNo});
        t.commit();
    }
    std::printf("fixed deposit %s closed on %s\n", qPrintable(g_fdrNo), qPrintable(day.toString(QStringLiteral("dd/MM/yyyy"))));
    return closingAndFloorLeaveTheSame(
        "the fixed deposit closing", [] { closeFd(shownFdClosing()); }, g_fdRows, floorFdClosing, fdMasters);
}

// ---- the member closing ------------------------------------------------------

QString g_mno;
ClosingRows g_memberRows;
MemberSettlement g_memberAccounts;  // which accounts the member holds, to compare what was closed

// The member's settlement on the last day as the closing screen shows it,
// paid out in cash.
MemberClosingEntry shownMemberClosing()
{
    MemberClosingEntry e;
    e.mno = g_mno;
    e.closingDate = g_facts.lastDay;
    e.shown = CalculateMemberSettlement(*g_session, g_mno, g_facts.lastDay);
    e.mode = SettlementMode::CashBank;
    e.cashBankHead = g_facts.busiestHead;
    return e;
}

void closeMember(const MemberClosingEntry& e)
{
    PostMemberClosing(*g_session, e);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void BM_MemberClosing(benchmark::State& state) { timeRolledBack(state, shownMemberClosing, closeMember); }

struct DepositKind {
    const char* kind;
    const char* table;
    const char* key;
    CreditKind credit;
};
const DepositKind kMemberDeposits[] = {{"CSAV", "CsavMast", "CsNo", CreditKind::Compulsory},
                                       {"SAVE", "SaveMast", "Sno", CreditKind::Saving},
                                       {"OMSV", "OMSaveMast", "Sno", CreditKind::Special},
                                       {"DSAV", "DSaveMast", "Sno", CreditKind::Dividend}};

const DepositKind* depositKind(const QString& kind)
{
    for (const DepositKind& k : kMemberDeposits)
        if (kind == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

// The floor: the door's read of the member and of each account it settles,
// the member's open accounts of every kind and loans in one statement, each
// account's balance from the kept totals and its days' products since its
// interest date, the stored rows of its accounts in one statement, the
// greatest number of the series; the rows (captured once) written again, the
// stored rows settled, the member, his shares and his accounts closed, the
// series' number and the kept totals.
void floorMemberClosing()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    floorRowsMayStandRead(db, AccountKind::MEMB, QStringLiteral("MMMember"), QStringLiteral("Mno"), {g_mno}, day);
    QStringList unions;
    QVariantList params;
    for (const DepositKind& k : kMemberDeposits) {
        unions << QStringLiteral("SELECT '%1', %2, LastIntDate, Op_Dt FROM %3 WHERE MemNo = ? AND Cl_Dt IS NULL")
                      .arg(QLatin1String(k.kind), QLatin1String(k.key), QLatin1String(k.table));
        params << g_mno;
    }
    unions << QStringLiteral("SELECT 'LOAN', Lno, LastIntDate, SecDate FROM LoanMast WHERE Mno = ? AND cl_Dt IS NULL");
    params << g_mno;
    const QList<QSqlRecord> accounts =
        db.records(unions.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"), params);
    benchmark::DoNotOptimize(accountBalance(db, AccountKind::MEMB, g_mno, day));
    QStringList stored;
    QVariantList storedParams;
    QList<std::pair<QString, QString>> closed;
    for (const QSqlRecord& a : accounts) {
        const QString kind = a.value(0).toString();
        const QString acNo = a.value(1).toString().trimmed();
        const DepositKind* k = depositKind(kind);
        // The member the floor closes has no open loan; of a kind's open
        // accounts the closing settles the lowest number.
        if (!k || (!closed.isEmpty() && closed.last().first == kind))
            continue;
        floorRowsMayStandRead(db, kind, QLatin1String(k->table), QLatin1String(k->key), {acNo}, day);
        benchmark::DoNotOptimize(accountBalance(db, kind, acNo, day));
        const QDate from = ChargeStartOf(storedDate(a.value(2)), storedDate(a.value(3)));
        if (from <= day) {
            const ProductsSql p = dailyProductsSql(db, kind, from, day, false, acNo);
            benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT Prod FROM (%1) p").arg(p.sql), p.params));
        }
        stored << QStringLiteral("(Int_Type = ? AND AcNo = ?)");
        storedParams << kind << acNo;
        closed.append({kind, acNo});
    }
    QList<QVariant> tnks;
    if (!stored.isEmpty())
        for (const QSqlRecord& r : db.records(QStringLiteral("SELECT TnkNo FROM All_Inte WHERE (%1) AND %2")
                                                  .arg(stored.join(QStringLiteral(" OR ")), UnpostedRunRow()),
                                              storedParams))
            tnks << r.value(0);
    const NumberSeriesDef series = voucherSeries(s, WriterCode::MCLO, false);
    const qint64 recNo = floorNextNumber(series);
    insertClosingRows(g_memberRows);
    for (const QVariant& tnk : tnks)
        db.exec(QStringLiteral("UPDATE All_Inte SET Int_SettledBy = 'MCLO', Int_SettledRef = ?, Int_SettledDate = ? "
                               "WHERE TnkNo = ?"),
                {double(recNo), dateParam(day), tnk});
    db.exec(QStringLiteral("UPDATE MMMember SET cl_Dt = ? WHERE Mno = ?"), {dateParam(day), g_mno});
    db.exec(QStringLiteral("UPDATE ShareReg SET Retu_Date = ? WHERE Mno = ? AND Retu_Date IS NULL"),
            {dateParam(day), g_mno});
    for (const auto& [kind, acNo] : closed) {
        const DepositKind* k = depositKind(kind);
        db.exec(QStringLiteral("UPDATE %1 SET LastIntDate = ?, Cl_Dt = ? WHERE %2 = ?")
                    .arg(QLatin1String(k->table), QLatin1String(k->key)),
                {dateParam(day), dateParam(day), acNo});
    }
    floorMoveSeries(series, recNo);
    addCapturedRowsToKeptTotals(db, g_memberRows.legs);
}

void BM_FloorMemberClosingOutcome(benchmark::State& state)
{
    timeRolledBack(state, [] { return 0; }, [](int) { asOwnTransaction(g_session->db(), floorMemberClosing); });
}

void memberMasters(QStringList& out)
{
    Database& db = g_session->db();
    appendRowsAsText(out, QStringLiteral("member"),
                     db.query(QStringLiteral("SELECT cl_Dt FROM MMMember WHERE Mno = ?"), {g_mno}));
    appendRowsAsText(out, QStringLiteral("shares"),
                     db.query(QStringLiteral("SELECT Retu_Date FROM ShareReg WHERE Mno = ? ORDER BY 1"), {g_mno}));
    for (const DepositKind& k : kMemberDeposits)
        appendRowsAsText(out, QString::fromLatin1(k.kind),
                         db.query(QStringLiteral("SELECT %1, LastIntDate, Cl_Dt FROM %2 WHERE MemNo = ? ORDER BY %1")
                                      .arg(QLatin1String(k.key), QLatin1String(k.table)),
                                  {g_mno}));
    appendRowsAsText(out, QStringLiteral("stored"),
                     db.query(QStringLiteral("SELECT i.TnkNo, i.Int_PDate, i.Int_SettledBy, i.Int_SettledRef, "
                                             "i.Int_SettledDate FROM All_Inte i INNER JOIN SaveMast m ON m.Sno = i.AcNo "
                                             "WHERE i.Int_Type = 'SAVE' AND m.MemNo = ? ORDER BY i.TnkNo"),
                              {g_mno}));
}

// The member: the first open one with an open saving account of a stored
// run and money on it, share capital, and no open loan; his settlement on
// the last day owes him something and works out every interest. Every
// deposit kind reckons daily products at 4 %, as the saving does here.
bool prepareMember()
{
    Session& s = *g_session;
    Database& db = s.db();
    const QDate day = g_facts.lastDay;
    for (const DepositKind& k : kMemberDeposits) {
        const QString kind = QString::fromLatin1(k.kind);
        s.PolicyIni.WriteValue(kind, QStringLiteral("Int_Type"), QStringLiteral("D"));
        s.PolicyIni.WriteValue(kind, QStringLiteral("ROI"), QString::number(kSavingRate));
        for (const char* key : {"SavePosting", "Inte_Posting"})
            if (s.PolicyIni.GetValue(kind, QLatin1String(key)).trimmed().isEmpty())
                s.PolicyIni.WriteValue(kind, QLatin1String(key), g_facts.typicalHead);
    }
    for (const char* key : {"Member", "Nidhi"})
        if (s.PolicyIni.GetValue(QStringLiteral("GENERAL"), QLatin1String(key)).trimmed().isEmpty())
            s.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QLatin1String(key), g_facts.typicalHead);
    QSqlQuery q = db.query(QStringLiteral("SELECT DISTINCT m.MemNo FROM SaveMast m INNER JOIN All_Inte i ON i.Int_Type = "
                                          "'SAVE' AND i.AcNo = m.Sno AND %1 WHERE m.Cl_Dt IS NULL AND NOT EXISTS (SELECT "
                                          "1 FROM LoanMast l WHERE l.Mno = m.MemNo AND l.cl_Dt IS NULL) ORDER BY "
                                          "m.MemNo")
                               .arg(UnpostedRunRow()));
    QStringList candidates;
    while (q.next() && candidates.size() < 50)
        candidates << q.value(0).toString().trimmed();
    q.finish();
    for (const QString& mno : candidates) {
        const MemberSettlement st = CalculateMemberSettlement(s, mno, day);
        if (st.problems.isEmpty() && SettlementNet(st) > 0
            && st.credits[size_t(CreditKind::Saving)].balance.value_or(0) > 0
            && st.credits[size_t(CreditKind::Share)].balance.value_or(0) > 0) {
            g_mno = mno;
            g_memberAccounts = st;
            break;
        }
    }
    if (g_mno.isEmpty()) {
        std::fprintf(stderr, "no open member without a loan holds shares and a saving with a stored run\n");
        return false;
    }
    QStringList held;
    for (const SettlementLine& l : g_memberAccounts.credits)
        if (!l.key.isEmpty())
            held << QStringLiteral("%1 %2").arg(l.label, l.key);
    std::printf("member %s closed on %s: %s\n", qPrintable(g_mno), qPrintable(day.toString(QStringLiteral("dd/MM/yyyy"))),
                qPrintable(held.join(QStringLiteral(", "))));
    return closingAndFloorLeaveTheSame(
        "the member closing", [] { closeMember(shownMemberClosing()); }, g_memberRows, floorMemberClosing,
        memberMasters);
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
        if (!prepare() || !prepareSaving() || !prepareFd() || !prepareMember())
            return false;
        benchmark::RegisterBenchmark("BM_LoanClosing", BM_LoanClosing)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorLoanClosingOutcome", BM_FloorLoanClosingOutcome)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_SavingClosing", BM_SavingClosing)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorSavingClosingOutcome", BM_FloorSavingClosingOutcome)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        using Timed = void (*)(benchmark::State&);
        const std::tuple<const char*, Timed, Timed> closings[] = {
            {"BM_FdClosing", BM_FdClosing, BM_FloorFdClosingOutcome},
            {"BM_MemberClosing", BM_MemberClosing, BM_FloorMemberClosingOutcome}};
        for (const auto& [name, program, floor] : closings) {
            benchmark::RegisterBenchmark(name, program)->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark((std::string("BM_Floor") + (name + 3) + "Outcome").c_str(), floor)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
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
