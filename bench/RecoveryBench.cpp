// A month's salary-deduction recovery over a synthetic society: the
// generation of the list of every office with loan interest on, beside one
// aggregate pass over the members' compulsory-saving and loan rows; and its
// posting as receipts, beside its outcome floor: the least hand-written SQL
// that writes the same legs, receipt marks, loans' periods and dates, day
// totals and number series rows. Each run is rolled back, so every iteration starts
// alike. Before any timing the posting and its floor are each made once and
// what they wrote compared row by row; a difference stops the program.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_recovery      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_recovery   the same on PostgreSQL
//   kovira_bench_recovery                                  a small society made for the run

#include "BenchDialogs.h"
#include "BenchRun.h"
#include "books/JournalVoucher.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/Session.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestPeriods.h"
#include "ledger/LoanProducts.h"
#include "ledger/NumberSeries.h"
#include "ledger/PostingChecks.h"
#include "core/NumberFormat.h"
#include "ledger/TranMast.h"
#include "loans/ReceiptVouchers.h"
#include "platform/db/StoredDate.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/RecoveryPosting.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QStringList g_offices;

GenerationRequest monthRequest()
{
    return {g_offices, true, RecoveryMonthOf(g_facts.lastDay), g_facts.lastDay, g_facts.lastDay};
}

void BM_GenerateRecoveryMonth(benchmark::State& state)
{
    Database& db = g_session->db();
    int written = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        written = GenerateRecoveryList(*g_session, monthRequest()).written;
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.counters["members"] = written;
}
BENCHMARK(BM_GenerateRecoveryMonth)->Unit(benchmark::kMillisecond);

// The floor of the generation: the members' balances of both kinds in one
// grouped pass.
void BM_FloorMemberBalances(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllRows(g_session->db().query(
            QStringLiteral("SELECT M_Type, AcNo, SUM(Cr_Amt - Dr_Amt) FROM TranMast WHERE M_Type IN ('CSAV', 'LOAN') "
                           "AND TranDate <= ? GROUP BY M_Type, AcNo"),
            {g_facts.lastDay})));
}
BENCHMARK(BM_FloorMemberBalances)->Unit(benchmark::kMillisecond);

RecoveryPostingRequest postingRequest()
{
    RecoveryPostingRequest r;
    r.month = RecoveryMonthOf(g_facts.lastDay);
    r.tranDate = g_facts.lastDay;
    r.drAc = g_facts.busiestHead;
    r.narration = QStringLiteral("Salary recovery");
    for (const QSqlRecord& m : g_session->db().records(
             QStringLiteral("SELECT AcNo FROM MM_Vasul WHERE MonthName = ? ORDER BY VasuID"), {r.month}))
        r.members << m.value(0).toString();
    return r;
}

// On PostgreSQL the rows a rolled-back iteration wrote stay behind as dead
// row versions of the list, the loans and the day totals, which the next
// would read past: they are swept, untimed.
void sweepAfterRun(benchmark::State& state)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("MM_Vasul"), QStringLiteral("LoanMast"), QStringLiteral("InterestPeriod"),
                             QStringLiteral("HeadDayTotal"), QStringLiteral("NumberSeries")});
    state.ResumeTiming();
}

// The posting as the statement's OK makes it, its heads' day totals
// brought up to date as at its commit.
void postMonth(const RecoveryPostingRequest& request)
{
    PostRecovery(*g_session, request);
    bringHeadDayTotalsUpToDate(g_session->db());
}

void BM_PostRecoveryMonth(benchmark::State& state)
{
    Database& db = g_session->db();
    qint64 legs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        GenerateRecoveryList(*g_session, monthRequest());
        const RecoveryPostingRequest request = postingRequest();
        const qint64 before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong();
        state.ResumeTiming();
        postMonth(request);
        state.PauseTiming();
        legs = db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong() - before;
        t.reset();
        state.ResumeTiming();
        sweepAfterRun(state);
    }
    state.counters["legs"] = double(legs);
}
BENCHMARK(BM_PostRecoveryMonth)->Unit(benchmark::kMillisecond);

// The outcome floor of the posting, as hand-written SQL over the month's
// list, with the settings the posting reads (heads, the slots' interest
// mode, the Sid list) taken once as constants:
// - the greatest receipt number and receipt serial in use, read by the
//   statements the number series reads them by (the numbers are part of
//   the outcome, and the rule reads them so);
// - the loans whose interest is received are charged to the transfer date:
//   each loan's period from the first day its interest record has not
//   covered (the day after its last interest date; never charged, its first
//   payout, else its sanction), when that is on or before the transfer
//   date, by the recovery under its receipt's serial, with the interest the
//   list reckoned of its days (what the loan carried from days before is
//   received beside it; none when capitalised), and its date moved to the
//   transfer date (on PostgreSQL one statement, on SQLite two);
// - every leg of every receipt (one INSERT ... SELECT over the list,
//   receipts numbered by the list's order);
// - the receipts' marks (one UPDATE);
// - the two series' last numbers (one upsert);
// - the heads' day totals of the legs (one upsert of the legs grouped by
//   head).
struct FloorSettings {
    QString cash, narration, csHead, saveHead, nidhiHead;
    QString loanHead[5], interestHead[5];
    bool capitalised[5] = {};
    QHash<QString, int> sid;
};
FloorSettings g_floor;

QString paise(const QString& expr)
{
    return g_session->db().engine() == Engine::PostgreSQL
               ? QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 2) AS DOUBLE PRECISION)").arg(expr)
               : QStringLiteral("ROUND(%1, 2)").arg(expr);
}

// What a row of the list receives in cash, by the slots' modes.
QString cashOfRow()
{
    auto positive = [](const QString& e) { return QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END").arg(e); };
    QStringList parts{positive(QStringLiteral("CsAmt"))};
    for (int k = 1; k <= 5; ++k) {
        const QString p = QStringLiteral("COALESCE(Lno%1_Amt, 0)").arg(k);
        const QString i = QStringLiteral("COALESCE(Lno%1_Int, 0)").arg(k);
        if (g_floor.capitalised[k - 1])
            parts << positive(paise(p + QStringLiteral(" + ") + i));
        else
            parts << positive(p) << positive(i);
    }
    parts << positive(QStringLiteral("Sno_Amt")) << positive(QStringLiteral("Nidhi"));
    return parts.join(QStringLiteral(" + "));
}

QString unpostedOfMonth()
{
    return QStringLiteral("MonthName = ? AND PDate IS NULL AND TotalAmt > 0 AND (%1) > 0").arg(cashOfRow());
}

// The greatest number of a series: from the writers' greatest numbers of
// each day where they are kept (the receipts), else from its rows.
qint64 greatest(const NumberSeriesDef& series)
{
    if (!series.greatestSql.isEmpty())
        return g_session->db().scalar(series.greatestSql, series.greatestParams).toLongLong();
    return g_session->db()
        .scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3")
                    .arg(series.valueExpr, series.table, series.where.isEmpty() ? QStringLiteral("1 = 1") : series.where),
                series.params)
        .toLongLong();
}

void floorPosting(const RecoveryPostingRequest& request)
{
    Database& db = g_session->db();
    const bool pg = db.engine() == Engine::PostgreSQL;
    const NumberSeriesDef receipts = receiptSeries(*g_session);
    const NumberSeriesDef serials = receiptSerialSeries();
    const qint64 recNo = greatest(receipts);
    const qint64 serial = greatest(serials);
    const qint64 before = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast")).toLongLong();
    const QString unposted = unpostedOfMonth();

    // The loans charged, each with its receipt's place in the list and the
    // interest of its days it takes apart.
    QStringList moved;
    for (int k = 1; k <= 5; ++k)
        moved << QStringLiteral("SELECT TRIM(Lno%1) AS Lno, n, %2 AS Interest FROM r WHERE Lno%1_Int > 0")
                     .arg(k)
                     .arg(g_floor.capitalised[k - 1] ? QStringLiteral("CAST(0 AS DOUBLE PRECISION)")
                                                     : QStringLiteral("COALESCE(Lno%1_IntDays, Lno%1_Int)").arg(k));
    const QString start =
        pg ? QStringLiteral("CASE WHEN l.LastIntDate IS NOT NULL THEN l.LastIntDate + 1 ELSE COALESCE((SELECT "
                            "MIN(t.TranDate) FROM TranMast t WHERE t.AcNo = l.Lno AND %1), l.SecDate) END")
                 .arg(LoanPayoutCondition(QStringLiteral("t")))
           : QStringLiteral("CASE WHEN l.LastIntDate IS NOT NULL THEN date(l.LastIntDate, '+1 day') ELSE "
                            "COALESCE((SELECT MIN(t.TranDate) FROM TranMast t WHERE t.AcNo = l.Lno AND %1), "
                            "l.SecDate) END")
                 .arg(LoanPayoutCondition(QStringLiteral("t")));
    const QString periods =
        QStringLiteral("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref, RefDate) "
                       "SELECT 'LOAN', Lno, FromDate, CAST(? AS DATE), Interest, 'RECV', ? + n, CAST(NULL AS DATE) FROM (SELECT m.Lno, "
                       "m.n, m.Interest, %1 AS FromDate FROM (%2) m INNER JOIN LoanMast l ON l.Lno = m.Lno) c "
                       "WHERE FromDate <= CAST(? AS DATE)")
            .arg(start, moved.join(QStringLiteral(" UNION ALL ")));
    const QString numbered =
        QStringLiteral("r AS (SELECT *, ROW_NUMBER() OVER (ORDER BY VasuID) AS n FROM MM_Vasul WHERE %1)").arg(unposted);
    const QVariantList periodParams{request.month, dateParam(request.tranDate), serial, dateParam(request.tranDate)};
    if (pg) {
        db.exec(QStringLiteral("WITH %1, p AS (%2 RETURNING AcNo) UPDATE LoanMast SET LastIntDate = ? "
                               "WHERE Lno IN (SELECT AcNo FROM p)")
                    .arg(numbered, periods),
                periodParams + QVariantList{dateParam(request.tranDate)});
    } else {
        db.exec(QStringLiteral("WITH %1 %2").arg(numbered, QString(periods).replace(QStringLiteral("CAST(? AS DATE)"),
                                                                                      QStringLiteral("?"))),
                periodParams);
        db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno IN (SELECT AcNo FROM InterestPeriod "
                               "WHERE WrittenBy = 'RECV' AND Ref > ?)"),
                {dateParam(request.tranDate), serial});
    }

    // The legs, numbered in their receipt's order.
    QStringList legs;
    QVariantList legParams;
    int order = 0;
    auto leg = [&](const QString& name, const QString& kind, const QString& acNo, const QString& cr,
                   const QString& dr, const QString& crAc, const QString& drAc, const QString& when) {
        legs << QStringLiteral("SELECT n, %1 AS Leg, CAST(? AS DOUBLE PRECISION) AS Sid, CAST(? AS VARCHAR(4)) AS M_Type, "
                               "%2 AS AcNo, AcNo AS Mno, OID1 AS Oid, %3 AS Cr, %4 AS Dr, CAST(? AS VARCHAR(50)) AS CrAc, "
                               "CAST(? AS VARCHAR(50)) AS DrAc FROM r WHERE %5")
                    .arg(order++)
                    .arg(acNo, cr, dr, when);
        legParams << g_floor.sid.value(name) << kind << crAc << drAc;
    };
    const QString zero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");
    leg("CsAmt", "CSAV", "TRIM(CsNo)", "CsAmt", zero, g_floor.csHead, g_floor.cash, "CsAmt > 0");
    for (int k = 1; k <= 5; ++k) {
        const QString p = QStringLiteral("Lno%1_Amt").arg(k), i = QStringLiteral("Lno%1_Int").arg(k);
        const QString lno = QStringLiteral("TRIM(Lno%1)").arg(k);
        if (g_floor.capitalised[k - 1]) {
            const QString received = paise(QStringLiteral("COALESCE(%1, 0) + COALESCE(%2, 0)").arg(p, i));
            leg(p, "LOAN", lno, received, zero, g_floor.loanHead[k - 1], g_floor.cash,
                QStringLiteral("(%1 > 0 OR %2 > 0) AND %3 > 0").arg(p, i, received));
            leg(i, "LOAN", lno, zero, i, g_floor.loanHead[k - 1], g_floor.interestHead[k - 1], i + " > 0");
        } else {
            leg(p, "LOAN", lno, p, zero, g_floor.loanHead[k - 1], g_floor.cash, p + " > 0");
            leg(i, "LONI", lno, i, zero, g_floor.interestHead[k - 1], g_floor.cash, i + " > 0");
        }
    }
    leg("Sno_Amt", "SAVE", "TRIM(Sno)", "Sno_Amt", zero, g_floor.saveHead, g_floor.cash, "Sno_Amt > 0");
    leg("Nidhi", "NIDH", "AcNo", "Nidhi", zero, g_floor.nidhiHead, g_floor.cash, "Nidhi > 0");
    const QVariant none{QMetaType(QMetaType::QString)};
    QVariantList params{request.month};
    params << recNo << serial << dateParam(request.tranDate) << none << none << none << request.narration << legParams;
    db.exec(QStringLiteral("WITH r AS (SELECT *, ROW_NUMBER() OVER (ORDER BY VasuID) AS n FROM MM_Vasul WHERE %1) "
                           "INSERT INTO TranMast (Rec_No, Rec_SrNo, Sid, M_Type, AcNo, Mno, Oid, TranDate, Cr_Amt, "
                           "Dr_Amt, Cr_Ac, Dr_Ac, Chq_No, BankName, BranchNm, Narration, RptMod) "
                           "SELECT ? + n, ? + n, Sid, M_Type, AcNo, Mno, Oid, ?, Cr, Dr, CrAc, DrAc, ?, ?, ?, ?, 'RCPT' "
                           "FROM (%2) legs ORDER BY n, Leg")
                .arg(unposted, legs.join(QStringLiteral(" UNION ALL "))),
            params);

    const int marked = db.exec(QStringLiteral("UPDATE MM_Vasul SET PDate = ?, Rec_No = ? + r.n FROM (SELECT AcNo, "
                                              "ROW_NUMBER() OVER (ORDER BY VasuID) AS n FROM MM_Vasul WHERE %1) r "
                                              "WHERE MM_Vasul.AcNo = r.AcNo AND MM_Vasul.MonthName = ?")
                                   .arg(unposted),
                               {dateParam(request.tranDate), recNo, request.month, request.month});
    const QString scope = receipts.scope.isNull() ? QStringLiteral("") : receipts.scope;
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?), (?, ?, ?, ?) "
                           "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, TakenIn = excluded.TakenIn"),
            {receipts.name, scope, recNo + marked, db.transactionId(), serials.name, QStringLiteral(""),
             serial + marked, db.transactionId()});

    const QString crOver = amountOverSql(QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"));
    const QString drOver = amountOverSql(QStringLiteral("Dr_Amt"), QStringLiteral("Cr_Amt"));
    const QString sides = QStringLiteral("SELECT Cr_Ac AS Head, %1 AS Cr, %2 AS Dr FROM TranMast WHERE Rno > ? "
                                         "UNION ALL SELECT Dr_Ac, %2, %1 FROM TranMast WHERE Rno > ?")
                              .arg(crOver, drOver);
    db.exec(pg ? QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) SELECT MIN(Head), "
                                "CAST(? AS DATE), SUM(Cr), SUM(Dr) FROM (%1) s WHERE Head IS NOT NULL "
                                "GROUP BY lower(Head::text) ON CONFLICT ((lower(Head::text)) COLLATE \"C\", TranDate) "
                                "DO UPDATE SET Credits = HeadDayTotal.Credits + excluded.Credits, "
                                "Debits = HeadDayTotal.Debits + excluded.Debits")
                     .arg(sides)
               : QStringLiteral("INSERT INTO HeadDayTotal (Head, TranDate, Credits, Debits) SELECT MIN(Head), ?, "
                                "SUM(Cr), SUM(Dr) FROM (%1) s WHERE Head IS NOT NULL GROUP BY Head COLLATE NOCASE "
                                "ON CONFLICT (Head, TranDate) DO UPDATE SET Credits = Credits + excluded.Credits, "
                                "Debits = Debits + excluded.Debits")
                     .arg(sides),
            {dateParam(request.tranDate), before, before});
    // The receipts' greatest number of the day.
    db.exec(QStringLiteral("INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) SELECT 'RCPT', ?, ? WHERE ? > 0 "
                           "ON CONFLICT (RptMod, TranDate) DO UPDATE SET GreatestNo = %1(VoucherNoDay.GreatestNo, "
                           "excluded.GreatestNo)")
                .arg(pg ? QStringLiteral("GREATEST") : QStringLiteral("max")),
            {dateParam(request.tranDate), double(recNo + marked), marked});
}

void BM_FloorPostingOutcome(benchmark::State& state)
{
    Database& db = g_session->db();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<Transaction>(db);
        GenerateRecoveryList(*g_session, monthRequest());
        const RecoveryPostingRequest request = postingRequest();
        state.ResumeTiming();
        asOwnTransaction(db, [&] { floorPosting(request); });
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
        sweepAfterRun(state);
    }
}
BENCHMARK(BM_FloorPostingOutcome)->Unit(benchmark::kMillisecond);

// What a posting wrote, as text, row by row: the legs (every column but the
// row number), the month's list, the loans' last interest dates, the day's
// totals and the series' last numbers.
QStringList writtenRows(qint64 before, const RecoveryPostingRequest& request)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    auto add = [&](const QString& what, const QString& sql, const QVariantList& params) {
        QSqlQuery q = db.query(sql, params);
        while (q.next()) {
            QStringList values;
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c) {
                const QVariant v = q.value(c);
                values << (v.isNull() ? QStringLiteral("NULL")
                                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                                        : v.toString());
            }
            out << what + QLatin1Char(' ') + values.join(QLatin1Char('|'));
        }
    };
    add("leg", "SELECT Rec_No, Sid, M_Type, AcNo, Ano, Mno, TranDate, TranTime, TranType, Cr_Amt, Dr_Amt, Cr_Ac, Dr_Ac, "
               "Narration, Chq_No, P_Chq_No, BankName, BranchNm, RptMod, Payment, AddUser, AuditStatus, Rec_SrNo, Oid, "
               "Retu_Date, SalAcNo FROM TranMast WHERE Rno > ? ORDER BY Rno",
        {before});
    add("list", "SELECT AcNo, PDate, Rec_No FROM MM_Vasul WHERE MonthName = ? ORDER BY VasuID", {request.month});
    add("loan", "SELECT Lno, LastIntDate FROM LoanMast ORDER BY Lno", {});
    add("period", "SELECT M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref, RefDate FROM InterestPeriod "
                  "ORDER BY M_Type, AcNo, FromDate",
        {});
    add("day", "SELECT Head, Credits, Debits FROM HeadDayTotal WHERE TranDate = ? ORDER BY Head",
        {dateParam(request.tranDate)});
    add("number", "SELECT RptMod, GreatestNo FROM VoucherNoDay WHERE TranDate = ? ORDER BY RptMod",
        {dateParam(request.tranDate)});
    add("series", "SELECT Series, Scope, LastNo FROM NumberSeries ORDER BY Series, Scope", {});
    return out;
}

// Makes the posting and its floor once each and compares what they wrote;
// false (with the first difference told) when they differ.
bool floorWritesAsThePosting()
{
    Database& db = g_session->db();
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        GenerateRecoveryList(*g_session, monthRequest());
        const RecoveryPostingRequest request = postingRequest();
        const qint64 before = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast")).toLongLong();
        if (i == 0)
            postMonth(request);
        else
            floorPosting(request);
        written[i] = writtenRows(before, request);
    }
    for (qsizetype i = 0; i < std::max(written[0].size(), written[1].size()); ++i) {
        const QString a = written[0].value(i), b = written[1].value(i);
        if (a != b) {
            std::fprintf(stderr, "the floor writes otherwise than the posting at row %lld:\n  posting %s\n  floor   %s\n",
                         qint64(i), qPrintable(a), qPrintable(b));
            return false;
        }
    }
    std::printf("the floor wrote what the posting wrote: %lld rows compared\n", qint64(written[0].size()));
    return true;
}

// The floor of the posting: as many ledger rows as it writes, through the
// same writer, in one transaction.
void BM_FloorInsertLegs(benchmark::State& state)
{
    Database& db = g_session->db();
    const qint64 legs = state.range(0);
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        Transaction own(db);
        for (qint64 i = 0; i < legs; ++i) {
            TranRow r;
            r.Rec_No = double(900000 + i);
            r.M_Type = AccountKind::CSAV;
            r.AcNo = QStringLiteral("000001");
            r.Mno = QStringLiteral("000001");
            r.TranDate = g_facts.lastDay;
            r.Cr_Amt = 100;
            r.Cr_Ac = g_facts.typicalHead;
            r.Dr_Ac = g_facts.busiestHead;
            r.RptMod = WriterCode::RCPT;
            insertTranRow(db, r);
        }
        own.commit();
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}


// ---- One member's receipt, as the receipt voucher screen saves it

// A member's receipt of three lines: a compulsory saving instalment, a loan
// repayment and its interest, received in cash on the last day.
ReceiptVoucher g_receipt;

// The voucher with the number the screen proposed when it opened it.
ReceiptVoucher proposedReceipt()
{
    ReceiptVoucher v = g_receipt;
    v.recNo = NumberSeries::propose(g_session->db(), receiptSeries(*g_session));
    return v;
}

// The save: the serial and the proposed number taken, the legs written, the
// loan's interest date moved, the heads' day totals, lines and the writers'
// greatest numbers brought up to date as at its commit.
void saveReceipt(const ReceiptVoucher& v)
{
    SaveReceiptVoucher(*g_session, v, true, true, {});
    bringHeadDayTotalsUpToDate(g_session->db());
}

void sweepAfterReceipt(benchmark::State& state)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("LoanMast"), QStringLiteral("InterestPeriod"), QStringLiteral("HeadDayTotal"),
                             QStringLiteral("HeadLineTotal"),
                             QStringLiteral("VoucherNoDay"), QStringLiteral("NumberSeries"),
                             QStringLiteral("AccountMonthTotal"), QStringLiteral("AccountYearTotal"),
                             QStringLiteral("KindDayTotal")});
    state.ResumeTiming();
}

// Times `save` of what `prepare` makes (untimed: what the screen did before
// Save was pressed), inside a transaction that is rolled back untimed.
template <typename Prepare, typename Save>
void timeRolledBack(benchmark::State& state, const Prepare& prepare, const Save& save)
{
    Database& db = g_session->db();
    state.PauseTiming();
    const auto entry = prepare();
    auto t = std::make_unique<Transaction>(db);
    state.ResumeTiming();
    save(entry);
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
}

void BM_SaveReceipt(benchmark::State& state)
{
    for (auto _ : state) {
        timeRolledBack(state, proposedReceipt, saveReceipt);
        sweepAfterReceipt(state);
    }
}

// The receipt's outcome floor: the two greatest numbers read as the series
// keep them (the receipts' from the writers' greatest numbers of each day,
// the serials' from their index), the loan's period (from the first day
// its interest record has not covered to the receipt's date, charged by its
// rows before the receipt's at its own rate or its type's: its master's row
// and its rows read, one statement each) and its interest date (on PostgreSQL
// one statement, on SQLite two), the legs the save wrote (captured once)
// written again by one INSERT, the two series' last numbers by one upsert,
// and the legs' day totals, lines and greatest number by one upsert
// each.
CapturedRows g_receiptLegs;

// The period the receipt charges its loan: from the day after the loan's
// last interest date (every loan of the generated society has one) to the
// receipt's date, with the interest its rows come to; none when the loan is
// charged to that date already.
void floorReceiptPeriod(double serial)
{
    Database& db = g_session->db();
    const QString lno = g_receipt.lines.last().acNo;
    const QList<QSqlRecord> master = db.records(QStringLiteral("SELECT l.LastIntDate, l.Roi, p.Code FROM LoanMast l "
                                                               "INNER JOIN Lo_Multi p ON p.Name = l.LoanType WHERE "
                                                               "l.Lno = ?"),
                                                {lno});
    if (master.isEmpty())
        return;
    const QSqlRecord& m = master.first();
    const QDate from = storedDate(m.value(0)).addDays(1);
    const double rate = m.value(1).toDouble() > 0
                            ? m.value(1).toDouble()
                            : g_session->PolicyIni.GetValue(QStringLiteral("LOAN") + m.value(2).toString().trimmed(),
                                                            QStringLiteral("ROI"))
                                  .toDouble();
    const QDate upto = g_receipt.date;
    if (!from.isValid() || from > upto)
        return;
    const ProductsSql p = dailyProductsSql(db, AccountKind::LOAN, from, upto, true, lno);
    const qint64 product = db.scalar(QStringLiteral("SELECT Prod FROM (%1) p").arg(p.sql), p.params).toLongLong();
    const double interest = roundPaise(-RoundToStep(double(product) / 100.0 * rate / 36500.0, 0) + 0.0);
    const QString period = QStringLiteral("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, "
                                          "WrittenBy, Ref) VALUES ('LOAN', ?, ?, ?, ?, 'VCHR', ?)");
    const QVariantList params{lno, dateParam(from), dateParam(upto), interest, serial};
    if (db.engine() == Engine::PostgreSQL) {
        db.exec(QStringLiteral("WITH p AS (%1) UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?").arg(period),
                params + QVariantList{dateParam(upto), lno});
    } else {
        db.exec(period, params);
        db.exec(QStringLiteral("UPDATE LoanMast SET LastIntDate = ? WHERE Lno = ?"), {dateParam(upto), lno});
    }
}

void floorReceipt(KeptTables kept = KeptTables::Every)
{
    Database& db = g_session->db();
    const NumberSeriesDef receipts = receiptSeries(*g_session);
    const NumberSeriesDef serials = receiptSerialSeries();
    const qint64 recNo = greatest(receipts) + 1;
    const qint64 serial = greatest(serials) + 1;
    // What the loan's rows may stand on, as the save reads it.
    floorRowsMayStandRead(db, AccountKind::LOAN, QStringLiteral("LoanMast"), QStringLiteral("Lno"),
                          {g_receipt.lines.last().acNo}, g_receipt.date);
    // The loan's period is charged on its rows before the receipt's own.
    floorReceiptPeriod(double(serial));
    insertCapturedRows(db, g_receiptLegs);
    db.exec(QStringLiteral("INSERT INTO NumberSeries (Series, Scope, LastNo, TakenIn) VALUES (?, ?, ?, ?), (?, ?, ?, ?) "
                           "ON CONFLICT (Series, Scope) DO UPDATE SET LastNo = excluded.LastNo, TakenIn = excluded.TakenIn"),
            {receipts.name, receipts.scope, recNo, db.transactionId(), serials.name, QStringLiteral(""), serial,
             db.transactionId()});
    addCapturedRowsToKeptTotals(db, g_receiptLegs, kept);
}

// /0 with the accounts' months and years and the kinds' days, /1 the heads'
// outcome alone (the rows, the heads' days, years and lines, the greatest
// numbers, the series, the loan's period and date); each in a transaction of
// its own nested in the benchmark's, as the save's.
void BM_FloorReceiptOutcome(benchmark::State& state)
{
    Database& db = g_session->db();
    const KeptTables kept = state.range(0) == 0 ? KeptTables::Every : KeptTables::HeadsOnly;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        asOwnTransaction(db, [&] { floorReceipt(kept); });
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
        sweepAfterReceipt(state);
    }
}

// The receipt number proposed, as the screen shows it; and the same
// greatest number read from the year's rows, as it was read before the
// writers' greatest numbers were kept.
void BM_ProposeReceiptNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberSeries::propose(g_session->db(), receiptSeries(*g_session)));
}

void BM_ReceiptNumberFromYearRows(benchmark::State& state)
{
    NumberSeriesDef series = receiptSeries(*g_session);
    series.greatestSql.clear();
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberSeries::greatestInUse(g_session->db(), series));
}

// What a receipt's save wrote: the legs, the day's totals, lines and
// greatest numbers, the two series' last numbers, the loan's interest date
// and the periods of its interest record.
QStringList receiptWritten(qint64 before)
{
    Database& db = g_session->db();
    bringHeadDayTotalsUpToDate(db);
    QStringList out;
    appendLedgerRowsAfter(out, db, before);
    appendDayTotalsAndLines(out, db, g_receipt.date);
    appendRowsAsText(out, QStringLiteral("series"),
                     db.query(QStringLiteral("SELECT Series, Scope, LastNo FROM NumberSeries ORDER BY Series, Scope")));
    appendRowsAsText(out, QStringLiteral("loan"),
                     db.query(QStringLiteral("SELECT LastIntDate FROM LoanMast WHERE Lno = ?"),
                              {g_receipt.lines.last().acNo}));
    appendRowsAsText(out, QStringLiteral("period"),
                     db.query(QStringLiteral("SELECT M_Type, AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref, RefDate "
                                             "FROM InterestPeriod WHERE M_Type = 'LOAN' AND AcNo = ? ORDER BY FromDate"),
                              {g_receipt.lines.last().acNo}));
    return out;
}

// The member, accounts and heads of the receipt; the legs captured from a
// save rolled back; the save and its floor made once each and compared.
bool prepareReceipt()
{
    Database& db = g_session->db();
    QSqlQuery q = db.query(QStringLiteral("SELECT l.Lno, l.Mno, c.CsNo, l.LoanType FROM LoanMast l JOIN CsavMast c "
                                          "ON c.MemNo = l.Mno WHERE l.cl_Dt IS NULL ORDER BY l.Lno"));
    if (!q.next()) {
        std::fprintf(stderr, "no member with a compulsory saving account and an open loan\n");
        return false;
    }
    const QString lno = q.value(0).toString().trimmed();
    const QString loanHead = ProductLoanHead(*g_session, q.value(3).toString());
    g_receipt.date = g_facts.lastDay;
    g_receipt.mno = q.value(1).toString().trimmed();
    g_receipt.counterHead = g_facts.busiestHead;
    g_receipt.narration = QStringLiteral("Receipt");
    // Its interest over the figure member entry counted, as the screen
    // saves it: a typed one is held to what the days owe.
    g_receipt.lines = {{1, AccountKind::CSAV, g_floor.csHead, q.value(2).toString().trimmed(), 500},
                       {2, AccountKind::LOAN, loanHead.isEmpty() ? g_facts.typicalHead : loanHead, lno, 2500},
                       {3, interestTwin(AccountKind::LOAN), g_facts.typicalHead, lno, 312.5, std::nullopt,
                        LoanInterestSinceLastDate(*g_session, lno, g_facts.lastDay)}};
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        const qint64 before = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast")).toLongLong();
        if (i == 0) {
            saveReceipt(proposedReceipt());
            g_receiptLegs = captureRows(db, QStringLiteral("TranMast"),
                                        columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                                        QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        } else {
            floorReceipt();
        }
        written[i] = receiptWritten(before);
    }
    return sameRows("the receipt", written[0], written[1]);
}

// ---- A two-line journal voucher, checked and saved as its screen does

// Two heads of the chart that are not cash heads: the journal takes no cash.
QStringList g_journalHeads;

JournalVoucher journalVoucher()
{
    JournalVoucher v;
    v.date = g_facts.lastDay;
    v.recNo = NumberSeries::propose(g_session->db(), journalSeries(*g_session));
    v.lines = {{g_journalHeads.value(0), QStringLiteral("Transfer"), 250, 0},
               {g_journalHeads.value(1), QStringLiteral("Transfer"), 0, 250}};
    return v;
}

void BM_SaveJournalVoucher(benchmark::State& state)
{
    for (auto _ : state)
        timeRolledBack(state, journalVoucher, [](const JournalVoucher& v) {
            CheckJournalVoucher(*g_session, v, true, true);
            SaveJournalVoucher(*g_session, v, true, true);
            bringHeadDayTotalsUpToDate(g_session->db());
        });
}

// Its floor: the two heads and their kinds read by one statement kept
// prepared, the journal's number taken from its series, the two rows
// written through the ledger's one writer and the heads' totals brought up
// to date; in a transaction of its own as the save's (asOwnTransaction).
void floorJournalVoucher(Session& session, const JournalVoucher& v)
{
    Database& db = session.db();
    benchmark::DoNotOptimize(
        db.records(QStringLiteral("SELECT Name, AType FROM Acc_Mast WHERE Name IN (?, ?)"),
                   {v.lines[0].head, v.lines[1].head})
            .size());
    const qint64 recNo = NumberSeries::take(db, journalSeries(session));
    QList<TranRow> rows;
    for (const JournalLine& line : v.lines) {
        TranRow r;
        r.Rec_No = double(recNo);
        r.TranDate = v.date;
        r.TranType = QStringLiteral("");
        r.Cr_Amt = line.credit;
        r.Dr_Amt = line.debit;
        r.Cr_Ac = line.head;
        r.Narration = line.narration;
        r.M_Type = AccountKind::JRNL;
        r.RptMod = AccountKind::JRNL;
        rows << r;
    }
    insertTranRows(db, rows);
    bringHeadDayTotalsUpToDate(db);
}

void BM_FloorJournalVoucher(benchmark::State& state)
{
    for (auto _ : state)
        timeRolledBack(state, journalVoucher, [](const JournalVoucher& v) {
            asOwnTransaction(g_session->db(), [&] { floorJournalVoucher(*g_session, v); });
        });
}

// ---- The receipt and the journal voucher committed at several desks at once

// A desk: its own session on the society, opened as a desk's program opens
// it (a connection of its own, the society's settings, the year and the
// working date of the main session), and a member of its own, whose receipt
// of small amounts (a compulsory saving instalment, a loan repayment and its
// interest in cash on the last day) it saves again and again. Qt SQL's
// connections belong to the thread that opened them: each benchmark thread
// opens its desk before its loop.
struct ReceiptMember {
    QString mno, csNo, lno, loanHead;
};
QList<ReceiptMember> g_deskMembers;

struct Desk {
    QTemporaryDir folder;
    Session session;
    ReceiptVoucher receipt;
    CapturedRows legs;  // the receipt's legs, captured from a save rolled back
    qsizetype recNoColumn = 0, serialColumn = 0;

    explicit Desk(int index)
    {
        session.DbConnection = Database::open(g_session->db().settings());
        giveBenchDialogs(session);
        session.DataFolder = folder.path();
        session.openSettings();
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        const ReceiptMember& m = g_deskMembers.at(index % g_deskMembers.size());
        receipt.date = g_facts.lastDay;
        receipt.mno = m.mno;
        receipt.counterHead = g_facts.busiestHead;
        receipt.narration = QStringLiteral("Receipt");
        receipt.lines = {{1, AccountKind::CSAV, g_floor.csHead, m.csNo, 5},
                         {2, AccountKind::LOAN, m.loanHead, m.lno, 10},
                         {3, interestTwin(AccountKind::LOAN), g_facts.typicalHead, m.lno, 1}};
        // One receipt committed first: the series' rows stand and the loan is
        // charged to the day, as at a desk that has saved one already.
        save();
        Database& db = session.db();
        Transaction t(db);
        const qint64 before = db.scalar(QStringLiteral("SELECT MAX(Rno) FROM TranMast")).toLongLong();
        save();
        legs = captureRows(db, QStringLiteral("TranMast"),
                           columnsButRowNumber(db, QStringLiteral("TranMast"), QStringLiteral("Rno")),
                           QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        recNoColumn = columnOf(legs, QStringLiteral("Rec_No"));
        serialColumn = columnOf(legs, QStringLiteral("Rec_SrNo"));
    }

    // The receipt with the number the screen proposes, saved and committed.
    void save()
    {
        ReceiptVoucher v = receipt;
        v.recNo = NumberSeries::propose(session.db(), receiptSeries(session));
        SaveReceiptVoucher(session, v, true, true, {});
    }

    // Its floor, committed: the number proposed read as the screen reads
    // it; the serial's and the receipt's series' rows moved on, one
    // statement each (the row held from there to the commit, and its number
    // the one after its last: every receipt of the run takes its numbers
    // from the series); what the loan's rows may stand on; the legs written
    // again under those numbers, with their kept totals. The loan is charged
    // to the day already, as for the save.
    void floorSave()
    {
        Database& db = session.db();
        const NumberSeriesDef receipts = receiptSeries(session);
        benchmark::DoNotOptimize(NumberSeries::propose(db, receipts));
        Transaction t(db);
        const QString moveOn = QStringLiteral("UPDATE NumberSeries SET LastNo = LastNo + 1, TakenIn = ? WHERE Series = ? "
                                              "AND Scope = ? RETURNING LastNo");
        const double serial =
            db.scalar(moveOn, {db.transactionId(), receiptSerialSeries().name, QStringLiteral("")}).toDouble();
        const double recNo =
            db.scalar(moveOn, {db.transactionId(), receipts.name, receipts.scope.isNull() ? QStringLiteral("") : receipts.scope})
                .toDouble();
        floorRowsMayStandRead(db, AccountKind::LOAN, QStringLiteral("LoanMast"), QStringLiteral("Lno"),
                              {receipt.lines.last().acNo}, receipt.date);
        CapturedRows rows = legs;
        for (QVariantList& r : rows.rows) {
            r[recNoColumn] = recNo;
            r[serialColumn] = serial;
        }
        insertCapturedRows(db, rows);
        addCapturedRowsToKeptTotals(db, rows);
        t.commit();
    }

    JournalVoucher journal()
    {
        JournalVoucher v;
        v.date = g_facts.lastDay;
        v.recNo = NumberSeries::propose(session.db(), journalSeries(session));
        v.lines = {{g_journalHeads.value(0), QStringLiteral("Transfer"), 5, 0},
                   {g_journalHeads.value(1), QStringLiteral("Transfer"), 0, 5}};
        return v;
    }
};

// The saves each desk commits in a run: KOVIRA_BENCH_COMMITTED, else 30.
int committedIterations()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KOVIRA_BENCH_COMMITTED", &ok);
    return ok && n > 0 ? n : 30;
}

// Receipts (or vouchers) committed a second by all the desks together.
template <typename Save>
void committedAtDesks(benchmark::State& state, Save save)
{
    Desk desk(state.thread_index());
    for (auto _ : state)
        save(desk);
    state.SetItemsProcessed(state.iterations());
}

void BM_SaveReceiptCommitted(benchmark::State& state)
{
    committedAtDesks(state, [](Desk& d) { d.save(); });
}

void BM_FloorReceiptCommitted(benchmark::State& state)
{
    committedAtDesks(state, [](Desk& d) { d.floorSave(); });
}

// The journal voucher checked and saved as its screen does, committed; its
// floor as above, committed, with the number the screen proposed read as
// the screen reads it.
void BM_SaveJournalVoucherCommitted(benchmark::State& state)
{
    committedAtDesks(state, [](Desk& d) {
        const JournalVoucher v = d.journal();
        CheckJournalVoucher(d.session, v, true, true);
        SaveJournalVoucher(d.session, v, true, true);
    });
}

void BM_FloorJournalVoucherCommitted(benchmark::State& state)
{
    committedAtDesks(state, [](Desk& d) {
        const JournalVoucher v = d.journal();
        Transaction t(d.session.db());
        floorJournalVoucher(d.session, v);
        t.commit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    qint64 legs = 0;
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        session.setFinancialYear(g_facts.lastDay.year() - (g_facts.lastDay.month() < 4 ? 1 : 0));
        session.WorkingDate = g_facts.lastDay;
        g_session = &session;
        // Interest on, daily products; every posting head a head of the chart.
        session.PolicyIni.WriteValue(QStringLiteral("GENERAL"), QStringLiteral("VasuLoanInt"), QStringLiteral("0"));
        session.PolicyIni.WriteValue(QStringLiteral("CSAV"), QStringLiteral("SavePosting"), g_facts.typicalHead);
        for (int k = 1; k <= 5; ++k) {
            const QString section = QStringLiteral("LOAN%1").arg(k);
            session.PolicyIni.WriteValue(section, QStringLiteral("Int_Type"), QStringLiteral("D"));
            session.PolicyIni.WriteValue(section, QStringLiteral("Inte_Posting"), g_facts.typicalHead);
            session.PolicyIni.WriteValue(section, QStringLiteral("ClosingHawalaType"), QStringLiteral("1"));
        }
        for (const QSqlRecord& r :
             session.db().records(QStringLiteral("SELECT OfficeID FROM MMFirmms ORDER BY OrderID")))
            g_offices << r.value(0).toString();
        // The floor's constants: what the posting reads from the settings.
        g_floor.cash = g_facts.busiestHead;
        g_floor.csHead = g_facts.typicalHead;
        g_floor.saveHead = session.PolicyIni.GetValue(QStringLiteral("SAVE"), QStringLiteral("SavePosting"));
        g_floor.nidhiHead = session.PolicyIni.GetValue(QStringLiteral("GENERAL"), QStringLiteral("Nidhi"));
        for (int k = 1; k <= 5; ++k) {
            const QString section = LoanProductSection(k);
            g_floor.loanHead[k - 1] = ProductLoanHead(
                session, session.db().scalar(QStringLiteral("SELECT Name FROM Lo_Multi WHERE Code = ?"), {k}).toString());
            g_floor.interestHead[k - 1] = session.PolicyIni.GetValue(section, QStringLiteral("Inte_Posting"));
            const QString hawala = session.PolicyIni.GetValue(section, QStringLiteral("ClosingHawalaType")).trimmed();
            g_floor.capitalised[k - 1] = hawala.isEmpty() || hawala == QLatin1String("0")
                                         || (hawala == QLatin1String("2") && !RecoverySettings::read(session).loanInterest);
        }
        const QString sidList = session.settingsFile(QStringLiteral("Vasulat.ini"))
                                    .GetValue(QStringLiteral("GENERAL"), QStringLiteral("Sid"));
        for (const char* leg : {"CsAmt", "Lno1_Amt", "Lno1_Int", "Lno2_Amt", "Lno2_Int", "Lno3_Amt", "Lno3_Int", "Lno4_Amt",
                                "Lno4_Int", "Lno5_Amt", "Lno5_Int", "Sno_Amt", "Nidhi"})
            g_floor.sid.insert(QString::fromLatin1(leg), RecoveryLegSid(sidList, QString::fromLatin1(leg)));
        {
            auto t = std::make_unique<Transaction>(session.db());
            const GenerationResult generated = GenerateRecoveryList(session, monthRequest());
            const qint64 before = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong();
            PostRecovery(session, postingRequest());
            legs = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast")).toLongLong() - before;
            std::printf("%lld rows, %d offices, %d members listed for %s, %lld legs posted\n", g_facts.rows,
                        int(g_offices.size()), generated.written, qPrintable(monthRequest().month), legs);
            t.reset();
        }
        // A society whose month posts nothing has no posting to compare;
        // its receipt is compared all the same.
        if (legs == 0)
            std::printf("the month's posting wrote no legs: the posting and its floor are not compared\n");
        if ((legs > 0 && !floorWritesAsThePosting()) || !prepareReceipt())
            return false;
        benchmark::RegisterBenchmark("BM_FloorInsertLegs", BM_FloorInsertLegs)->Arg(legs)->Unit(benchmark::kMillisecond);
        // Registered after the posting's: a run of the receipts alone is
        // --benchmark_filter='Receipt'.
        benchmark::RegisterBenchmark("BM_SaveReceipt", BM_SaveReceipt)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorReceiptOutcome", BM_FloorReceiptOutcome)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const QSqlRecord& r : session.db().records(
                 QStringLiteral("SELECT Name FROM Acc_Mast WHERE AType <> 'CASH' ORDER BY Name LIMIT 2")))
            g_journalHeads << r.value(0).toString();
        benchmark::RegisterBenchmark("BM_SaveJournalVoucher", BM_SaveJournalVoucher)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_FloorJournalVoucher", BM_FloorJournalVoucher)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        // The desks' members: each its own, after the receipt's above.
        for (const QSqlRecord& r : session.db().records(
                 QStringLiteral("SELECT l.Lno, l.Mno, c.CsNo, l.LoanType FROM LoanMast l JOIN CsavMast c ON c.MemNo = "
                                "l.Mno WHERE l.cl_Dt IS NULL AND l.Lno <> ? ORDER BY l.Lno"),
                 {g_receipt.lines.last().acNo})) {
            const QString mno = r.value(1).toString().trimmed();
            if (mno == g_receipt.mno
                || std::any_of(g_deskMembers.cbegin(), g_deskMembers.cend(),
                               [&](const ReceiptMember& m) { return m.mno == mno; }))
                continue;
            // Each save takes 1 of the loan's interest: a loan owing less
            // than a few runs' saves would refuse the desk's receipt.
            if (LoanInterestSinceLastDate(session, r.value(0).toString().trimmed(), g_facts.lastDay) < 1000)
                continue;
            const QString head = ProductLoanHead(session, r.value(3).toString());
            g_deskMembers.append({mno, r.value(2).toString().trimmed(), r.value(0).toString().trimmed(),
                                  head.isEmpty() ? g_facts.typicalHead : head});
            if (g_deskMembers.size() == 8)
                break;
        }
        if (!g_deskMembers.isEmpty())
            for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                     {"BM_SaveReceiptCommitted", BM_SaveReceiptCommitted},
                     {"BM_FloorReceiptCommitted", BM_FloorReceiptCommitted},
                     {"BM_SaveJournalVoucherCommitted", BM_SaveJournalVoucherCommitted},
                     {"BM_FloorJournalVoucherCommitted", BM_FloorJournalVoucherCommitted}})
                benchmark::RegisterBenchmark(name, fn)
                    ->Threads(1)
                    ->Threads(4)
                    ->Threads(8)
                    ->Iterations(committedIterations())
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        benchmark::RegisterBenchmark("BM_ProposeReceiptNumber", BM_ProposeReceiptNumber)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_ReceiptNumberFromYearRows", BM_ReceiptNumberFromYearRows)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        return true;
    });
}
