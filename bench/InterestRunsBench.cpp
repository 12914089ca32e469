// The interest runs of a year over every account of a kind of a synthetic
// society (the saving kinds, the monthly deposits, the "Simple" fixed
// deposits, every loan type), and the posting of the saving run, each beside
// its floor: one aggregate pass over the kind's rows, grouped by the key the
// run groups by, and inserting as many ledger rows in one transaction.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_interest      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_interest   the same on PostgreSQL
//   kovira_bench_interest                                  a small society made for the run
//
// Each iteration runs inside a transaction that is rolled back, so every
// iteration calculates and posts afresh. The run's settings (rates, modes,
// heads) are written into the society's Policy.ini rows before the first.
// Before any timing every run is made once and its interest rows, the
// periods it wrote into the accounts' interest records and the last
// interest dates it moved are compared with a reference worked out account
// by account (CalcInterest of each account alone from the first day its
// record has not covered); a difference stops the program.
//
// Iterations are counted by the wall clock (UseRealTime): on PostgreSQL the
// server does the work, and this process's own time would ask for hundreds.

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/Interest.h"
#include "ledger/InterestPeriods.h"
#include "ledger/PostingChecks.h"
#include "ledger/TranMast.h"
#include "platform/db/EngineNames.h"
#include "platform/db/StoredDate.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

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
QStringList g_loanTypes;
const QString kScheme = QStringLiteral("Simple");  // the fixed deposits' scheme

QDate yearStart()
{
    return QDate(g_facts.lastDay.year() - (g_facts.lastDay.month() >= 4 ? 0 : 1), 4, 1);
}

InterestRunRequest request(const QString& kind, const QString& product = {})
{
    InterestRunRequest r;
    r.kind = kind;
    r.product = product;
    r.from = yearStart();
    r.upTo = g_facts.lastDay;
    r.intDate = g_facts.lastDay;
    r.narration = QStringLiteral("Interest of the year");
    return r;
}

// The generated society's deposits have never been charged (no interest
// date), while a society of five years has posted every earlier year's
// interest: a run charges a deposit never charged from its opening, all its
// years at once. Each open deposit opened before the year's start is given
// the interest date such a society holds, the day before the year's start
// (a fixed deposit matured earlier, its maturity), written once and kept
// with the society; one opened during the year keeps none, and its run
// starts at its opening. The references and the floors start at the later
// of an account's opening and the year's start.
void chargedToTheYearsStart(Database& db)
{
    const QVariant before = dateParam(yearStart().addDays(-1));
    const QVariant start = dateParam(yearStart());
    Transaction t(db);
    for (const char* table : {"SaveMast", "CsavMast", "OMSaveMast", "DSaveMast", "PimaMast"})
        db.exec(datesTyped(QStringLiteral("UPDATE %1 SET LastIntDate = CAST(? AS DATE) WHERE LastIntDate IS NULL "
                                          "AND Cl_Dt IS NULL AND Op_Dt < CAST(? AS DATE)")
                               .arg(QString::fromLatin1(table))),
                {before, start});
    db.exec(datesTyped(QStringLiteral("UPDATE FDMaster SET LastIntDate = CASE WHEN Matu_Date IS NOT NULL AND "
                                      "Matu_Date < CAST(? AS DATE) THEN Matu_Date ELSE CAST(? AS DATE) END "
                                      "WHERE LastIntDate IS NULL AND Cl_Dt IS NULL AND Fd_Date < CAST(? AS DATE)")),
            {before, before, start});
    t.commit();
}

// Every loan type at once, as one run.
int runLoans()
{
    int rows = 0;
    for (const InterestRunOutcome& o : CalcLoanInterestRuns(*g_session, request(QStringLiteral("LOAN")), g_loanTypes))
        rows += o.rows;
    return rows;
}

// After an iteration's rolled-back run, untimed: on PostgreSQL the interest
// rows and the master's dates it wrote stay behind as dead row versions,
// which every later iteration would read past and write beside (a society
// runs each period once). They are swept before the next.
void sweepAfterRun(benchmark::State& state, const QString& kind)
{
    if (g_session->db().engine() != Engine::PostgreSQL)
        return;
    state.PauseTiming();
    g_session->db().analyze({QStringLiteral("All_Inte"), QStringLiteral("InterestPeriod"), InterestMasterOf(kind)->table});
    state.ResumeTiming();
}

void runKind(benchmark::State& state, const QString& kind, const QString& product = {})
{
    int rows = 0;
    for (auto _ : state) {
        {
            Transaction t(g_session->db());
            rows = CalcInterestRun(*g_session, request(kind, product)).rows;
        }
        sweepAfterRun(state, kind);
    }
    state.counters["rows"] = rows;
}

// The floor of a run over a kind: one aggregate pass over the kind's rows up
// to the period's end, grouped by the key the run's pass groups by (on
// PostgreSQL the account number folded to plain lower-case text, on SQLite
// the account number).
qint64 readKindPass(const QString& kind)
{
    Database& db = g_session->db();
    const QString key = db.engine() == Engine::PostgreSQL ? QStringLiteral("lower(CAST(AcNo AS TEXT))")
                                                          : QStringLiteral("AcNo");
    return readAllRows(db.query(QStringLiteral("SELECT %1, SUM(Cr_Amt) - SUM(Dr_Amt) FROM TranMast "
                                               "WHERE M_Type = ? AND TranDate <= ? GROUP BY %1")
                                    .arg(key),
                                {kind, g_facts.lastDay}));
}

// The read pass of a kind by daily products over the run's year, as the
// fixed-deposit and loan runs read: the kind's rows rounded to paise,
// each account's running balance counted day by day on its own side only
// (a loan's in debit, a deposit's in credit), summed by account as the run's
// pass groups.
qint64 readKindDailyPass(const QString& kind)
{
    Database& db = g_session->db();
    const ProductsSql p = dailyProductsSql(db, kind, yearStart(), g_facts.lastDay, kind == QLatin1String("LOAN"));
    return readAllRows(db.query(p.sql, p.params));
}

// Whether that pass gives every account of the kind the daily product the
// program's pass gives it over the year; says what differs.
bool dailyPassAsTheProgram(const QString& kind)
{
    Database& db = g_session->db();
    const ProductsSql p = dailyProductsSql(db, kind, yearStart(), g_facts.lastDay, kind == QLatin1String("LOAN"));
    std::map<QString, qint64> floor;
    QSqlQuery q = db.query(p.sql, p.params);
    while (q.next())
        floor[engineFoldedName(q.value(0).toString())] = q.value(1).toLongLong();
    const AccountFigures program = CalcKindProduct(db, kind, yearStart(), g_facts.lastDay, 10, ProductKind::Daily);
    int differences = 0;
    for (const auto& [acNo, product] : program.accounts()) {
        const auto it = floor.find(engineFoldedName(acNo));
        const qint64 paise = std::llround(product * 100);
        if ((it == floor.end() || it->second != paise) && ++differences <= 5)
            std::fprintf(stderr, "%s: the floor's daily pass gives %s %lld paise x days, the program %lld\n",
                         qPrintable(kind), qPrintable(acNo), it == floor.end() ? 0LL : qint64(it->second), paise);
    }
    if (qsizetype(floor.size()) != program.size() && ++differences <= 5)
        std::fprintf(stderr, "%s: the floor's daily pass lists %zu accounts, the program %lld\n", qPrintable(kind),
                     floor.size(), qint64(program.size()));
    std::printf("%s: the floor's daily pass checked against the program's for %lld accounts: %s\n", qPrintable(kind),
                qint64(program.size()), differences == 0 ? "the same" : "DIFFERENT");
    return differences == 0;
}

void floorPass(benchmark::State& state, const QString& kind)
{
    qint64 accounts = 0;
    for (auto _ : state)
        accounts = readKindPass(kind);
    state.counters["accounts"] = double(accounts);
}

// ---- the outcome floors --------------------------------------------------
//
// The outcome floor of a run over a kind: the least hand-written SQL that
// writes what the run writes, from the same read pass with the same exact
// arithmetic: one INSERT ... SELECT of the accounts' periods into their
// interest records (the kind's rows up to the period's end, each rounded to
// paise, each account's balance on every product date, one on the wrong
// side counting as nothing, summed by account (monthlyProductsSql), joined
// to the open accounts with their start, the interest rounded to whole
// rupees, halves up: every account the run reaches has its period, with
// what it earned, 0 included), one INSERT ... SELECT of the interest rows
// from those periods (the accounts that earn, every one for the monthly
// deposits) with the accounts' rates, and one UPDATE of those accounts'
// last interest dates to the period's end, in the run's transaction, rolled
// back. Before any timing the run and its floor are each made once and what
// they wrote compared row by row.

struct OutcomeKind {
    QString kind, table, key, postingKey;
    bool rowWhenNothing = false;
};

// A value rounded to a whole number, halves up, read at 9 decimals first as
// the rounding helper reads it at 15 digits.
QString wholeRupeesSql(const QString& x)
{
    const QString v = g_session->db().engine() == Engine::PostgreSQL
                          ? QStringLiteral("(ROUND(CAST(%1 AS NUMERIC), 9) + 0.5)").arg(x)
                          : QStringLiteral("(ROUND(%1, 9) + 0.5)").arg(x);
    return QStringLiteral("(CAST(%1 AS BIGINT) - CASE WHEN %1 < CAST(%1 AS BIGINT) THEN 1 ELSE 0 END)").arg(v);
}

// A saving kind or the monthly deposits: monthly products at product day 10
// over the year. Every account opened before the year's start is charged to
// the day before it (chargedToTheYearsStart) and one opened during the year
// not at all, so each starts at the later of its opening and the year's
// start (an account opened during the year has no rows before its opening,
// so its products from the year's start are its own); the check before the
// timing finds any other society's accounts.
void floorMonthlyRun(const OutcomeKind& k)
{
    Database& db = g_session->db();
    const QDate F = yearStart();
    const QDate U = g_facts.lastDay;
    QList<QDate> dates;
    for (QDate month(F.year(), F.month(), 1); month <= U; month = month.addMonths(1)) {
        const QDate p(month.year(), month.month(), std::min(10, month.daysInMonth()));
        if (p >= F && p <= U)
            dates << p;
    }
    // The accounts' monthly products, a product date on the account's
    // wrong side counting as nothing.
    const ProductsSql products = monthlyProductsSql(db, k.kind, dates, U, false);
    const double kindRate = g_session->PolicyIni.GetValue(k.kind, QStringLiteral("ROI")).toDouble();
    const QString otherAc = g_session->PolicyIni.GetValue(k.kind, k.postingKey);
    const QString interestAc = g_session->PolicyIni.GetValue(k.kind, QStringLiteral("Inte_Posting"));
    const QVariant year = k.kind == QLatin1String("CSAV") ? QVariant(interestYearOf(U))
                                                          : QVariant(QMetaType(QMetaType::QString));
    const QString rate = QStringLiteral("CASE WHEN m.Roi > 0 THEN m.Roi ELSE CAST(? AS DOUBLE PRECISION) END");
    const QString from = QStringLiteral("CASE WHEN m.Op_Dt > ? THEN m.Op_Dt ELSE CAST(? AS DATE) END");
    const QString interest =
        QStringLiteral("ABS(%1)").arg(wholeRupeesSql(QStringLiteral("COALESCE(p.Prod, 0) / 100.0 * a.Rate / 1200.0")));
    const QString reached = QStringLiteral("m.Cl_Dt IS NULL AND m.Op_Dt IS NOT NULL AND m.Op_Dt <= ?");
    // The periods: the values in the order their marks stand (the kind, the
    // up-to date, the run's date, the master's rate and start, the opening's
    // bound, the pass).
    QVariantList params{k.kind, dateParam(U), dateParam(U), kindRate, F, dateParam(F), dateParam(U)};
    params << products.params;
    db.exec(datesTyped(QStringLiteral("INSERT INTO InterestPeriod (M_Type, AcNo, FromDate, UpToDate, Interest, "
                                      "WrittenBy, Ref, RefDate) "
                                      "SELECT ?, TRIM(a.AcNo), a.FromDay, CAST(? AS DATE), %6, 'RUN', "
                                      "CAST(NULL AS DOUBLE PRECISION), "
                                      "CAST(? AS DATE) FROM (SELECT m.%1 AS AcNo, %2 AS k, %4 AS Rate, %5 AS FromDay "
                                      "FROM %3 m WHERE %7) a LEFT JOIN (%8) p ON p.k = a.k")
                           .arg(k.key, accountKeySql(db, QStringLiteral("m.") + k.key), k.table, rate, from, interest,
                                reached, products.sql)),
            params);
    // The interest rows of those periods that earn (all of them for the
    // monthly deposits), with the account's rate.
    const QString typed = db.engine() == Engine::PostgreSQL ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
    db.exec(datesTyped(QStringLiteral("INSERT INTO All_Inte (AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, "
                                      "Int_OtherAc, Int_InterestAc, Int_Detail, Int_Type, Int_TrAcNo, Int_TrType, "
                                      "Int_Year, Int_FromDate, Int_UpToDate) "
                                      "SELECT p.AcNo, p.RefDate, %3, p.Interest, 0, %4, %4, %4, p.M_Type, NULL, NULL, "
                                      "%4, p.FromDate, p.UpToDate FROM InterestPeriod p INNER JOIN %1 m "
                                      "ON m.%2 = p.AcNo WHERE p.M_Type = ? AND p.WrittenBy = 'RUN' "
                                      "AND p.RefDate = CAST(? AS DATE)%5")
                           .arg(k.table, k.key, rate, typed,
                                k.rowWhenNothing ? QString() : QStringLiteral(" AND p.Interest > 0"))),
            {kindRate, otherAc, interestAc, QStringLiteral("Interest of the year"), year, k.kind, dateParam(U)});
    db.exec(datesTyped(QStringLiteral("UPDATE %1 SET LastIntDate = CAST(? AS DATE) WHERE %2")
                           .arg(k.table, QString(reached).remove(QStringLiteral("m.")))),
            {dateParam(U), dateParam(U)});
}

// What a run of a kind wrote, as text, row by row: its interest rows (every
// column but the row number), the periods of the kind's interest records
// (every column but their number) and the master's open accounts' dates.
QStringList writtenOfKind(const QString& kind, const QString& table, const QString& key)
{
    Database& db = g_session->db();
    QStringList out;
    const auto add = [&](const QString& what, const QString& sql, const QVariantList& params) {
        appendRowsAsText(out, what, db.query(sql, params));
    };
    add("row", "SELECT AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, Int_OtherAc, Int_InterestAc, Int_Detail, "
               "Int_Type, Int_TrAcNo, Int_TrType, Int_PDate, Int_CashBkAc, Int_VouNo, Int_ChqNo, Int_PDetail, Int_Year, "
               "Int_FromDate, Int_UpToDate FROM All_Inte WHERE Int_Type = ? ORDER BY AcNo",
        {kind});
    add("period", "SELECT AcNo, FromDate, UpToDate, Interest, WrittenBy, Ref, RefDate FROM InterestPeriod "
                  "WHERE M_Type = ? ORDER BY AcNo, FromDate",
        {kind});
    add("date", QStringLiteral("SELECT %1, LastIntDate FROM %2 WHERE Cl_Dt IS NULL ORDER BY %1").arg(key, table), {});
    return out;
}

// Makes the run and its floor once each and compares what they wrote.
bool floorWritesAsTheRun(const char* name, const QString& kind, const QString& table, const QString& key,
                         const std::function<void()>& run, const std::function<void()>& floor)
{
    Database& db = g_session->db();
    QStringList written[2];
    for (int i = 0; i < 2; ++i) {
        Transaction t(db);
        (i == 0 ? run : floor)();
        written[i] = writtenOfKind(kind, table, key);
    }
    return sameRows(name, written[0], written[1]);
}

const OutcomeKind kOutcomeKinds[] = {{"SAVE", "SaveMast", "Sno", "SavePosting", false},
                                     {"CSAV", "CsavMast", "CsNo", "SavePosting", false},
                                     {"OMSV", "OMSaveMast", "Sno", "SavePosting", false},
                                     {"DSAV", "DSaveMast", "Sno", "SavePosting", false},
                                     {"PIMA", "PimaMast", "Num", "MonthlyPosting", true}};

const OutcomeKind* outcomeKind(const QString& kind)
{
    for (const OutcomeKind& k : kOutcomeKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

void floorOutcome(benchmark::State& state, const OutcomeKind& k)
{
    for (auto _ : state) {
        {
            Transaction t(g_session->db());
            floorMonthlyRun(k);
        }
        sweepAfterRun(state, k.kind);
    }
}

// ---- the outcome floors of the fixed deposits and the loans ---------------
//
// Their periods differ deposit by deposit and loan by loan (a deposit's
// maturity, a loan's first day its interest record has not covered, which
// for a loan of the generated society is the day after its sanction), so
// their rows are not worked out again by hand: the interest rows and the
// periods of the interest records are captured once from a run rolled back,
// and the floor writes them again after a read pass with the runs'
// arithmetic (the rows by daily products, summed by account: the deposits'
// over the year, readKindDailyPass; each loan's from its own first day,
// readLoansFromTheirStarts): a multi-row INSERT of each (up to 1,000 rows a
// statement) and one UPDATE of the accounts' last interest dates by the
// run's rule, in a transaction of its own as the run has (under the
// benchmark's, rolled back, a savepoint for both).

const QString kInterestColumns = QStringLiteral(
    "AcNo, Int_Date, Int_Rate, Int_Amt_Cr, Int_Amt_Dr, Int_OtherAc, Int_InterestAc, Int_Detail, Int_Type, "
    "Int_TrAcNo, Int_TrType, Int_PDate, Int_CashBkAc, Int_VouNo, Int_ChqNo, Int_PDetail, Int_Year, Int_FromDate, "
    "Int_UpToDate");

QList<QVariantList> g_fixedDepositRows;
QList<QVariantList> g_loanRows;
CapturedRows g_fixedDepositPeriods;
CapturedRows g_loanPeriods;

const QStringList kPeriodColumns{"M_Type", "AcNo", "FromDate", "UpToDate", "Interest", "WrittenBy", "Ref", "RefDate"};

// The periods of a kind's interest records that `run` writes, every column
// but their number, from a run rolled back.
CapturedRows capturedPeriods(const QString& kind, const std::function<void()>& run)
{
    Database& db = g_session->db();
    Transaction t(db);
    run();
    return captureRows(db, QStringLiteral("InterestPeriod"), kPeriodColumns, QStringLiteral("M_Type = ?"), {kind},
                       QStringLiteral("AcNo, FromDate"));
}

// The interest rows of a kind that `run` writes, every column but the row
// number, from a run rolled back.
QList<QVariantList> capturedInterestRows(const QString& kind, const std::function<void()>& run)
{
    Database& db = g_session->db();
    Transaction t(db);
    run();
    QList<QVariantList> rows;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM All_Inte WHERE Int_Type = ? ORDER BY AcNo").arg(kInterestColumns),
                           {kind});
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    return rows;
}

void insertInterestRows(const QList<QVariantList>& rows)
{
    Database& db = g_session->db();
    constexpr qsizetype kPerStatement = 1000;
    const qsizetype columns = kInterestColumns.count(QLatin1Char(',')) + 1;
    const QString one = QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(", ") + ")";
    for (qsizetype i = 0; i < rows.size(); i += kPerStatement) {
        const qsizetype n = std::min(kPerStatement, rows.size() - i);
        QVariantList params;
        params.reserve(n * columns);
        for (qsizetype r = i; r < i + n; ++r)
            params << rows[r];
        db.exec(QStringLiteral("INSERT INTO All_Inte (%1) VALUES %2").arg(kInterestColumns, QStringList(n, one).join(", ")),
                params);
    }
}

// The "Simple" deposits the run reaches: each made by the last day whose
// period from the later of its date and the year's start (each made earlier
// is charged to the day before it, chargedToTheYearsStart) to the earlier of its
// maturity and the last day holds a day ends at that end; the rest keep
// their dates.
void floorFixedDepositRun()
{
    Transaction t(g_session->db());  // the run's own, as the program's
    readKindDailyPass(QStringLiteral("FIXD"));
    insertInterestRows(g_fixedDepositRows);
    insertCapturedRows(g_session->db(), g_fixedDepositPeriods);
    const QVariant U = dateParam(g_facts.lastDay);
    const QVariant F = dateParam(yearStart());
    g_session->db().exec(
        datesTyped(QStringLiteral("UPDATE FDMaster SET LastIntDate = CASE WHEN Matu_Date < CAST(? AS DATE) THEN "
                                  "Matu_Date ELSE CAST(? AS DATE) END WHERE Cl_Dt IS NULL AND Scheme = ? AND "
                                  "Fd_Date <= CAST(? AS DATE) AND (Matu_Date IS NULL OR (Matu_Date >= Fd_Date AND "
                                  "Matu_Date >= CAST(? AS DATE)))")),
        {U, U, kScheme, U, F});
    t.commit();
}

// The first day of every open loan the loan runs reach, as a day number by
// the key the runs group by: the day after its last interest date (every
// loan of the generated society has one, its sanction), sanctioned by the
// last day and not charged to it already.
// With `type`, of that loan type's loans alone.
ProductsSql loanStarts(const QString& type = {})
{
    Database& db = g_session->db();
    const QVariant U = dateParam(g_facts.lastDay);
    ProductsSql starts{datesTyped(QStringLiteral("SELECT %1 AS k, %2 + 1 AS s FROM LoanMast WHERE Cl_Dt IS NULL AND "
                                                 "COALESCE(IntLock, '') <> 'Y' AND SecDate <= CAST(? AS DATE) AND "
                                                 "LastIntDate < CAST(? AS DATE)%3")
                                      .arg(accountKeySql(db, QStringLiteral("Lno")),
                                           db.julianDayOf(QStringLiteral("LastIntDate")),
                                           type.isEmpty() ? QString() : QStringLiteral(" AND LoanType = ?"))),
                       {U, U}};
    if (!type.isEmpty())
        starts.params << type;
    return starts;
}

// The read pass of the loan runs: every loan's rows by daily products from
// its own first day to the last day, on its debit side only, summed by loan.
ProductsSql loansFromTheirStartsSql()
{
    const ProductsSql starts = loanStarts();
    return dailyProductsFromStartsSql(g_session->db(), QStringLiteral("LOAN"), starts.sql, starts.params,
                                      g_facts.lastDay, true);
}

qint64 readLoansFromTheirStarts()
{
    const ProductsSql p = loansFromTheirStartsSql();
    return readAllRows(g_session->db().query(p.sql, p.params));
}

// Whether that pass gives every loan the run charged the interest the run
// charged it (its period's, 0 included), at the loan's own rate or the
// type's; says what differs.
bool loansPassAsTheRun(double typeRate)
{
    Database& db = g_session->db();
    std::map<QString, qint64> products;
    const ProductsSql p = loansFromTheirStartsSql();
    QSqlQuery q = db.query(p.sql, p.params);
    while (q.next())
        products[engineFoldedName(q.value(0).toString())] = q.value(1).toLongLong();
    std::map<QString, double> rates;
    QSqlQuery r = db.query(QStringLiteral("SELECT Lno, Roi FROM LoanMast"));
    while (r.next())
        rates[engineFoldedName(r.value(0).toString().trimmed())] = r.value(1).toDouble();
    int differences = 0;
    for (const QVariantList& period : g_loanPeriods.rows) {
        const QString acNo = engineFoldedName(period[1].toString().trimmed());
        const double rate = rates[acNo] > 0 ? rates[acNo] : typeRate;
        const auto it = products.find(acNo);
        const double interest =
            std::max(0.0, -RoundToStep(double(it == products.end() ? 0 : it->second) / 100.0 * rate / 36500.0, 0)) + 0.0;
        if ((it == products.end() || interest != period[4].toDouble()) && ++differences <= 5)
            std::fprintf(stderr, "LOAN: the floor's pass gives %s %.2f of interest, the run charged %.2f\n",
                         qPrintable(acNo), interest, period[4].toDouble());
    }
    if (products.size() != size_t(g_loanPeriods.rows.size()) && ++differences <= 5)
        std::fprintf(stderr, "LOAN: the floor's pass reads %zu loans, the run charged %lld\n", products.size(),
                     qint64(g_loanPeriods.rows.size()));
    std::printf("LOAN: the floor's pass from each loan's first day checked against the run's %lld periods: %s\n",
                qint64(g_loanPeriods.rows.size()), differences == 0 ? "the same" : "DIFFERENT");
    return differences == 0;
}

// Every open loan the runs reach is covered to the last day; the rest keep
// their dates.
void floorLoanRuns()
{
    Transaction t(g_session->db());  // the run's own, as the program's
    readLoansFromTheirStarts();
    insertInterestRows(g_loanRows);
    insertCapturedRows(g_session->db(), g_loanPeriods);
    const QVariant U = dateParam(g_facts.lastDay);
    g_session->db().exec(datesTyped(QStringLiteral("UPDATE LoanMast SET LastIntDate = CAST(? AS DATE) "
                                                   "WHERE Cl_Dt IS NULL AND COALESCE(IntLock, '') <> 'Y' AND "
                                                   "SecDate <= CAST(? AS DATE) AND LastIntDate < CAST(? AS DATE)")),
                         {U, U, U});
    t.commit();
}

// ---- each loan type's run beside its own floor ------------------------------
//
// The calculation screen runs the loan types one after another, each in a
// run of its own, and a run has statements of its own whatever its loans
// (its masters read and held, its pass, its periods and dates written).
// Each type's run is timed alone beside the least work that leaves that
// type's outcome, as the floor of every type leaves every type's: the
// type's loans' rows alone (through the account index) by daily products
// from each loan's own first day, the type's interest rows and periods
// written again as the all-types run left them, and one UPDATE of the
// type's loans' dates.

const QString kTypeLoans = QStringLiteral("SELECT Lno FROM LoanMast WHERE LoanType = ? AND cl_Dt IS NULL");

struct LoanTypeOutcome {
    QString type;
    QList<QVariantList> rows;
    CapturedRows periods;
};
QList<LoanTypeOutcome> g_loanTypeOutcomes;  // in the order of g_loanTypes

// The all-types run's rows and periods, type by type.
void splitLoanOutcomeByType()
{
    Database& db = g_session->db();
    for (const QString& type : g_loanTypes) {
        QSet<QString> loans;
        QSqlQuery q = db.query(kTypeLoans, {type});
        while (q.next())
            loans.insert(engineFoldedName(q.value(0).toString().trimmed()));
        const auto ofTheType = [&loans](const QVariant& acNo) {
            return loans.contains(engineFoldedName(acNo.toString().trimmed()));
        };
        LoanTypeOutcome o{type, {}, {g_loanPeriods.table, g_loanPeriods.columns, {}}};
        for (const QVariantList& r : g_loanRows)
            if (ofTheType(r[0]))
                o.rows << r;
        for (const QVariantList& r : g_loanPeriods.rows)
            if (ofTheType(r[1]))
                o.periods.rows << r;
        g_loanTypeOutcomes << o;
    }
}

ProductsSql loanTypePassSql(const QString& type)
{
    const ProductsSql starts = loanStarts(type);
    return dailyProductsFromStartsSql(g_session->db(), QStringLiteral("LOAN"), starts.sql, starts.params,
                                      g_facts.lastDay, true, kTypeLoans, {type});
}

void floorLoanTypeRun(const LoanTypeOutcome& o)
{
    Database& db = g_session->db();
    Transaction t(db);  // the run's own, as the program's
    const ProductsSql p = loanTypePassSql(o.type);
    readAllRows(db.query(p.sql, p.params));
    insertInterestRows(o.rows);
    insertCapturedRows(db, o.periods);
    const QVariant U = dateParam(g_facts.lastDay);
    db.exec(datesTyped(QStringLiteral("UPDATE LoanMast SET LastIntDate = CAST(? AS DATE) "
                                      "WHERE Cl_Dt IS NULL AND COALESCE(IntLock, '') <> 'Y' AND "
                                      "SecDate <= CAST(? AS DATE) AND LastIntDate < CAST(? AS DATE) AND LoanType = ?")),
            {U, U, U, o.type});
    t.commit();
}

// Whether each type's pass reads a product for every loan of the type the
// run charged, and the type floors together leave what the runs type by
// type leave.
bool loanTypeFloorsAsTheRuns()
{
    bool same = true;
    for (const LoanTypeOutcome& o : g_loanTypeOutcomes) {
        const ProductsSql p = loanTypePassSql(o.type);
        const qint64 read = readAllRows(g_session->db().query(p.sql, p.params));
        if (read != o.periods.rows.size()) {
            std::fprintf(stderr, "%s: the type's pass reads %lld loans, the run charged %lld\n", qPrintable(o.type),
                         read, qint64(o.periods.rows.size()));
            same = false;
        }
    }
    return floorWritesAsTheRun(
               "LOAN, type by type", QStringLiteral("LOAN"), QStringLiteral("LoanMast"), QStringLiteral("Lno"),
               [] {
                   for (const QString& type : g_loanTypes)
                       CalcInterestRun(*g_session, request(QStringLiteral("LOAN"), type));
               },
               [] {
                   for (const LoanTypeOutcome& o : g_loanTypeOutcomes)
                       floorLoanTypeRun(o);
               })
        && same;
}

// A floor of captured rows timed as the run it stands beside: rolled back
// and swept after each iteration.
void capturedRowsFloor(benchmark::State& state, const QString& kind, void (*floor)(), const QList<QVariantList>& rows)
{
    for (auto _ : state) {
        {
            Transaction t(g_session->db());
            floor();
        }
        sweepAfterRun(state, kind);
    }
    state.counters["rows"] = double(rows.size());
}

void BM_FloorFixedDepositOutcome(benchmark::State& state)
{
    capturedRowsFloor(state, QStringLiteral("FIXD"), floorFixedDepositRun, g_fixedDepositRows);
}

void BM_FloorLoanOutcome(benchmark::State& state)
{
    capturedRowsFloor(state, QStringLiteral("LOAN"), floorLoanRuns, g_loanRows);
}

// The runs over one kind, each registered beside its floor as
// BM_InterestRun<Name> and BM_Floor<Name>RowsPass. The "Simple" scheme holds
// every fixed deposit of the synthetic society.
const struct {
    const char* name;
    const char* kind;
    const char* product;
} kKindRuns[] = {{"Saving", "SAVE", ""},          {"CompulsorySaving", "CSAV", ""}, {"OtherSaving", "OMSV", ""},
                 {"DividendSaving", "DSAV", ""},  {"MonthlyDeposit", "PIMA", ""},   {"FixedDeposit", "FIXD", "Simple"}};

void registerKindRuns()
{
    for (const auto& k : kKindRuns) {
        const QString kind = QString::fromLatin1(k.kind);
        const QString product = QString::fromLatin1(k.product);
        const std::string run = "BM_InterestRun" + std::string(k.name);
        const std::string floor = "BM_Floor" + std::string(k.name) + "RowsPass";
        benchmark::RegisterBenchmark(run.c_str(),
                                     [kind, product](benchmark::State& state) { runKind(state, kind, product); })
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(floor.c_str(), [kind](benchmark::State& state) { floorPass(state, kind); })
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        if (const OutcomeKind* o = outcomeKind(kind)) {
            const std::string outcome = "BM_Floor" + std::string(k.name) + "Outcome";
            benchmark::RegisterBenchmark(outcome.c_str(), [o](benchmark::State& state) { floorOutcome(state, *o); })
                ->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    benchmark::RegisterBenchmark("BM_FloorFixedDepositOutcome", BM_FloorFixedDepositOutcome)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_FloorLoanOutcome", BM_FloorLoanOutcome)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Each loan type's run alone and its floor, by the type's place in the
    // society's list (its name in the label).
    for (qsizetype i = 0; i < g_loanTypeOutcomes.size(); ++i) {
        const std::string n = std::to_string(i);
        benchmark::RegisterBenchmark(("BM_InterestRunLoanType/" + n).c_str(), [i](benchmark::State& state) {
            const LoanTypeOutcome& o = g_loanTypeOutcomes[i];
            int rows = 0;
            for (auto _ : state) {
                {
                    Transaction t(g_session->db());
                    rows = CalcInterestRun(*g_session, request(QStringLiteral("LOAN"), o.type)).rows;
                }
                sweepAfterRun(state, QStringLiteral("LOAN"));
            }
            state.counters["rows"] = rows;
            state.SetLabel(o.type.toStdString());
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_FloorLoanTypeOutcome/" + n).c_str(), [i](benchmark::State& state) {
            const LoanTypeOutcome& o = g_loanTypeOutcomes[i];
            for (auto _ : state) {
                {
                    Transaction t(g_session->db());
                    floorLoanTypeRun(o);
                }
                sweepAfterRun(state, QStringLiteral("LOAN"));
            }
            state.counters["rows"] = double(o.rows.size());
            state.SetLabel(o.type.toStdString());
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
}

// Every loan type in one run.
void BM_InterestRunLoans(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        {
            Transaction t(g_session->db());
            rows = runLoans();
        }
        sweepAfterRun(state, QStringLiteral("LOAN"));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InterestRunLoans)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every loan type's run on its own, one after the other, as the calculation
// screen runs them.
void BM_InterestRunLoansTypeByType(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        {
            Transaction t(g_session->db());
            rows = 0;
            for (const QString& type : g_loanTypes)
                rows += CalcInterestRun(*g_session, request(QStringLiteral("LOAN"), type)).rows;
        }
        sweepAfterRun(state, QStringLiteral("LOAN"));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_InterestRunLoansTypeByType)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass over every loan's rows.
void BM_FloorLoanRowsPass(benchmark::State& state) { floorPass(state, QStringLiteral("LOAN")); }
BENCHMARK(BM_FloorLoanRowsPass)->Unit(benchmark::kMillisecond)->UseRealTime();

InterestPosting savingPosting()
{
    InterestPosting p{QStringLiteral("SAVE"), g_facts.lastDay, QStringLiteral("Interest of the year"), {}, {}, {}};
    for (const InterestListRow& r : UnpostedInterest(*g_session, QStringLiteral("SAVE"), {}, g_facts.lastDay))
        p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                    InterestDestination::Same};
    return p;
}

// Posting the saving run's rows to the accounts (the run itself is done
// before the clock starts, in the same rolled-back transaction).
void BM_PostSavingRun(benchmark::State& state)
{
    int posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Transaction> t;
        t.emplace(g_session->db());
        CalcInterestRun(*g_session, request(QStringLiteral("SAVE")));
        const InterestPosting p = savingPosting();
        state.ResumeTiming();
        posted = PostInterest(*g_session, p).posted;
        state.PauseTiming();
        t.reset();  // rolled back
        state.ResumeTiming();
    }
    state.counters["rows"] = posted;
}
BENCHMARK(BM_PostSavingRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the posting: as many ledger rows inserted in one transaction,
// nested in another as the posting's is in the benchmark's.
void BM_FloorInsertRows(benchmark::State& state)
{
    Database& db = g_session->db();
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM SaveMast WHERE Cl_Dt IS NULL")).toLongLong();
    for (auto _ : state) {
        Transaction t(db);
        Transaction own(db);
        for (qint64 i = 0; i < n; ++i) {
            TranRow r;
            r.M_Type = QStringLiteral("SAVE");
            r.AcNo = QStringLiteral("S%1").arg(i, 5, 10, QChar('0'));
            r.TranDate = g_facts.lastDay;
            r.TranType = QStringLiteral("I");
            r.Cr_Amt = 100;
            r.Cr_Ac = QStringLiteral("Saving Deposit");
            r.Dr_Ac = QStringLiteral("Interest Paid");
            r.RptMod = QStringLiteral("SAVE");
            insertTranRow(db, r);
        }
        own.commit();
    }
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_FloorInsertRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the check of every run against its reference ---------------------------

// One interest row as the check compares it.
struct Figure {
    double cr = 0;
    double dr = 0;
    double rate = 0;
    QDate from;
    QDate to;
    bool operator==(const Figure&) const = default;
};

// One period of an account's interest record as the check compares it.
struct Period {
    QDate from;
    QDate to;
    double interest = 0;
    bool operator==(const Period&) const = default;
};

// What a run should write: its rows, the periods of its accounts' interest
// records and the last interest dates of the master's open accounts, by
// account number (trimmed, upper case).
struct Reference {
    std::map<QString, Figure> rows;
    std::map<QString, Period> periods;
    std::map<QString, QDate> dates;
};

QString keyOf(const QVariant& v)
{
    return v.toString().trimmed().toUpper();
}

// An account of a master as the reference reads it.
struct Holder {
    QString acNo;
    QDate opened;  // a loan's sanction
    QDate matures;
    double rate = 0;
    QDate last;    // its last interest date: the last day its record covers
};

QList<Holder> holders(const QString& select, const QVariantList& params = {})
{
    QList<Holder> list;
    QSqlQuery q = g_session->db().query(select, params);
    while (q.next())
        list << Holder{q.value(0).toString().trimmed(), storedDate(q.value(1)), storedDate(q.value(2)),
                       q.value(3).toDouble(), storedDate(q.value(4))};
    return list;
}

// The first day a deposit's run charges: the day after the last day its
// record covers; never charged, the later of its opening and the year's
// first day.
QDate depositStart(const Holder& h)
{
    if (h.last.isValid())
        return h.last.addDays(1);
    return h.opened > yearStart() ? h.opened : yearStart();
}

// The saving kinds and the monthly deposits: every open account with an
// opening date from its start to the last day, at its own rate or the
// kind's; a period of what it earns (0 included) and a row when it earns
// (always for the monthly deposits); every such account's date moved to the
// last day. One without an opening date, or covered to the last day
// already, keeps its date.
Reference depositReference(const QString& kind, const QString& table, const QString& key, const QString& mode,
                           int productDay, double kindRate, bool rowWhenNothing)
{
    Reference ref;
    const QDate U = g_facts.lastDay;
    for (const Holder& h : holders(QStringLiteral("SELECT %1, Op_Dt, NULL, Roi, LastIntDate FROM %2 WHERE Cl_Dt IS NULL")
                                       .arg(key, table))) {
        const QString acNo = h.acNo.toUpper();
        ref.dates[acNo] = h.last;
        if (!h.opened.isValid() || depositStart(h) > U)
            continue;
        const double rate = h.rate > 0 ? h.rate : kindRate;
        const QDate from = depositStart(h);
        const double interest = std::fabs(CalcInterest(g_session->db(), h.acNo, kind, mode, productDay, rate, from, U));
        if (interest > 0 || rowWhenNothing)
            ref.rows[acNo] = Figure{interest, 0, rate, from, U};
        ref.periods[acNo] = Period{from, U, interest};
        ref.dates[acNo] = U;
    }
    return ref;
}

// The "Simple" deposits: each made by the last day from its start to the
// earlier of its maturity and the last day, at its own rate, when that holds
// a day; its date moved to that end. One made later, or without a date,
// keeps its date.
Reference fixedDepositReference(const QString& mode, int productDay)
{
    Reference ref;
    const QDate U = g_facts.lastDay;
    for (const Holder& h : holders(QStringLiteral("SELECT FdrNo, Fd_Date, Matu_Date, Roi, LastIntDate FROM FDMaster "
                                                  "WHERE Cl_Dt IS NULL AND Scheme = ?"),
                                   {kScheme})) {
        const QString acNo = h.acNo.toUpper();
        ref.dates[acNo] = h.last;
        if (!h.opened.isValid() || h.opened > U)
            continue;
        const QDate from = depositStart(h);
        const QDate to = h.matures.isValid() && h.matures < U ? h.matures : U;
        if (to < from)
            continue;
        const double interest = std::fabs(CalcInterest(g_session->db(), h.acNo, QStringLiteral("FIXD"), mode,
                                                       productDay, h.rate, from, to));
        if (interest > 0)
            ref.rows[acNo] = Figure{interest, 0, h.rate, from, to};
        ref.periods[acNo] = Period{from, to, interest};
        ref.dates[acNo] = to;
    }
    return ref;
}

// Every open loan that is not locked, of every type (daily products at its
// own rate or the type's), sanctioned by the last day: from the first day
// its record has not covered (the day after its last interest date; never
// charged, its first payout, else its sanction) to the last day, when that
// holds a day; a period of the interest it owes (0 included) and a row when
// it owes some; its date moved to the last day. The rest keep their dates.
Reference loanReference(int productDay, double typeRate)
{
    Reference ref;
    const QDate U = g_facts.lastDay;
    for (const Holder& h : holders(QStringLiteral("SELECT Lno, SecDate, NULL, Roi, LastIntDate FROM LoanMast "
                                                  "WHERE cl_Dt IS NULL AND COALESCE(IntLock, '') <> 'Y'"))) {
        const QString acNo = h.acNo.toUpper();
        ref.dates[acNo] = h.last;
        if (!h.opened.isValid() || h.opened > U)
            continue;
        QDate start = h.last.isValid() ? h.last.addDays(1) : LoanFirstPayoutDate(g_session->db(), h.acNo);
        if (!start.isValid())
            start = h.opened;
        if (start > U)
            continue;
        const double rate = h.rate > 0 ? h.rate : typeRate;
        const double interest = std::fabs(CalcInterest(g_session->db(), h.acNo, QStringLiteral("LOAN"),
                                                       QStringLiteral("D"), productDay, rate, start, U));
        if (interest > 0)
            ref.rows[acNo] = Figure{0, interest, rate, start, U};
        ref.periods[acNo] = Period{start, U, interest};
        ref.dates[acNo] = U;
    }
    return ref;
}

// Tells the first differences of one account's figure against the
// reference's; the count of them goes on.
template <typename Map, typename Words>
void compareByAccount(const char* name, const char* what, const Map& want, const Map& got, int& differences,
                      const Words& words)
{
    for (const auto& [acNo, w] : want) {
        const auto it = got.find(acNo);
        if ((it == got.end() || !(it->second == w)) && ++differences <= 5)
            std::fprintf(stderr, "%s: %s should have the %s %s, has %s\n", name, qPrintable(acNo), what,
                         qPrintable(words(w)), it == got.end() ? "none" : qPrintable(words(it->second)));
    }
    for (const auto& [acNo, g] : got)
        if (!want.count(acNo) && ++differences <= 5)
            std::fprintf(stderr, "%s: %s has a %s it should not have (%s)\n", name, qPrintable(acNo), what,
                         qPrintable(words(g)));
}

// Runs `run` once in a transaction rolled back and compares its rows of the
// kind, its periods and the master's dates with the reference; says what
// differs.
bool matches(const char* name, const QString& kind, const QString& table, const QString& key,
             const std::function<void()>& run, const Reference& ref)
{
    Database& db = g_session->db();
    Transaction t(db);
    run();
    Reference got;
    int differences = 0;
    QSqlQuery rows = db.query(QStringLiteral("SELECT AcNo, Int_Amt_Cr, Int_Amt_Dr, Int_Rate, Int_FromDate, "
                                             "Int_UpToDate FROM All_Inte WHERE Int_Type = ?"),
                              {kind});
    while (rows.next()) {
        const QString acNo = keyOf(rows.value(0));
        if (got.rows.count(acNo) && ++differences <= 5)
            std::fprintf(stderr, "%s: a second row of %s\n", name, qPrintable(acNo));
        got.rows[acNo] = Figure{rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble(),
                                storedDate(rows.value(4)), storedDate(rows.value(5))};
    }
    QSqlQuery periods = db.query(QStringLiteral("SELECT AcNo, FromDate, UpToDate, Interest, WrittenBy, RefDate, Ref "
                                                "FROM InterestPeriod WHERE M_Type = ?"),
                                 {kind});
    while (periods.next()) {
        const QString acNo = keyOf(periods.value(0));
        if (periods.value(4).toString() != QLatin1String("RUN") || storedDate(periods.value(5)) != g_facts.lastDay
            || !periods.value(6).isNull()) {
            if (++differences <= 5)
                std::fprintf(stderr, "%s: a period of %s written by %s of %s under %s, not by the run\n", name,
                             qPrintable(acNo), qPrintable(periods.value(4).toString()),
                             qPrintable(storedDate(periods.value(5)).toString(Qt::ISODate)),
                             qPrintable(periods.value(6).toString()));
            continue;
        }
        if (got.periods.count(acNo) && ++differences <= 5)
            std::fprintf(stderr, "%s: a second period of %s\n", name, qPrintable(acNo));
        got.periods[acNo] = Period{storedDate(periods.value(1)), storedDate(periods.value(2)), periods.value(3).toDouble()};
    }
    QSqlQuery dates = db.query(QStringLiteral("SELECT %1, LastIntDate FROM %2 WHERE Cl_Dt IS NULL").arg(key, table));
    while (dates.next()) {
        const QString acNo = keyOf(dates.value(0));
        if (ref.dates.count(acNo))
            got.dates[acNo] = storedDate(dates.value(1));
    }
    const auto day = [](const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("none"); };
    compareByAccount(name, "row", ref.rows, got.rows, differences, [&](const Figure& f) {
        return QStringLiteral("%1 / %2 at %3 % from %4 to %5").arg(f.cr).arg(f.dr).arg(f.rate).arg(day(f.from), day(f.to));
    });
    compareByAccount(name, "period", ref.periods, got.periods, differences, [&](const Period& p) {
        return QStringLiteral("%1 to %2 of %3").arg(day(p.from), day(p.to)).arg(p.interest);
    });
    compareByAccount(name, "last interest date", ref.dates, got.dates, differences,
                     [&](const QDate& d) { return day(d); });
    std::printf("%s: %zu rows, %zu periods and %zu dates checked against the accounts alone: %s\n", name,
                ref.rows.size(), ref.periods.size(), ref.dates.size(), differences == 0 ? "the same" : "DIFFERENT");
    return differences == 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        const auto set = [&session](const QString& section, const char* key, const QString& value) {
            session.PolicyIni.WriteValue(section, QString::fromLatin1(key), value);
        };
        // The saving kinds by monthly products at 4 %, the monthly deposits at
        // 6 %, the fixed deposits by daily products at their own rate, the
        // loans by daily products at 12 % (each loan's own rate where it has one).
        const struct {
            const char* kind;
            const char* mode;
            const char* rate;
            const char* postingKey;
            const char* head;
            const char* interestHead;  // a head of the society's chart: the runs refuse another
        } kinds[] = {{"SAVE", "M", "4", "SavePosting", "Saving Deposit", "Interest Paid on Saving"},
                     {"CSAV", "M", "4", "SavePosting", "Compulsory Saving", "Interest Paid on Compulsory Saving"},
                     {"OMSV", "M", "4", "SavePosting", "Special Saving", "Interest Paid on Special Saving"},
                     {"DSAV", "M", "4", "SavePosting", "Dividend Saving", "Interest Paid on Dividend Saving"},
                     {"PIMA", "M", "6", "MonthlyPosting", "Monthly Deposit", "Interest Paid on Monthly Deposit"},
                     {"FIXD", "D", "7.5", "Simple", "Fixed Deposit", "Interest Paid on Fixed Deposit"}};
        for (const auto& k : kinds) {
            const QString section = QString::fromLatin1(k.kind);
            set(section, "Int_Type", QString::fromLatin1(k.mode));
            set(section, "ProductDay", QStringLiteral("10"));
            set(section, "ROI", QString::fromLatin1(k.rate));
            set(section, k.postingKey, QString::fromLatin1(k.head));
            set(section, "Inte_Posting", QString::fromLatin1(k.interestHead));
        }
        QSqlQuery q = session.db().query(QStringLiteral("SELECT Code, Name FROM Lo_Multi ORDER BY Code"));
        while (q.next()) {
            const QString section = QStringLiteral("LOAN") + q.value(0).toString().trimmed();
            g_loanTypes << q.value(1).toString().trimmed();
            set(section, "Int_Type", QStringLiteral("D"));
            set(section, "ROI", QStringLiteral("12"));
            set(section, "Inte_Posting", QStringLiteral("Interest Received on Loans"));
        }
        chargedToTheYearsStart(session.db());
        const qint64 savings = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM SaveMast")).toLongLong();
        const qint64 loans = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LoanMast")).toLongLong();
        std::printf("%lld rows, %lld saving accounts, %lld loans, year to %s\n", g_facts.rows, savings, loans,
                    qPrintable(g_facts.lastDay.toString(QStringLiteral("dd/MM/yyyy"))));
        if (g_facts.rows == 0 || savings == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        bool same = true;
        const struct {
            const char* name;
            const char* kind;
            const char* table;
            const char* key;
            double rate;
            bool rowWhenNothing;
        } deposits[] = {{"saving run", "SAVE", "SaveMast", "Sno", 4, false},
                        {"compulsory saving run", "CSAV", "CsavMast", "CsNo", 4, false},
                        {"other saving run", "OMSV", "OMSaveMast", "Sno", 4, false},
                        {"dividend saving run", "DSAV", "DSaveMast", "Sno", 4, false},
                        {"monthly deposit run", "PIMA", "PimaMast", "Num", 6, true}};
        for (const auto& d : deposits) {
            const QString kind = QString::fromLatin1(d.kind);
            const Reference ref = depositReference(kind, QString::fromLatin1(d.table), QString::fromLatin1(d.key),
                                                   QStringLiteral("M"), 10, d.rate, d.rowWhenNothing);
            same = matches(d.name, kind, QString::fromLatin1(d.table), QString::fromLatin1(d.key),
                           [&] { CalcInterestRun(session, request(kind)); }, ref)
                && same;
        }
        same = matches("fixed-deposit run", QStringLiteral("FIXD"), QStringLiteral("FDMaster"), QStringLiteral("FdrNo"),
                       [] { CalcInterestRun(*g_session, request(QStringLiteral("FIXD"), kScheme)); },
                       fixedDepositReference(QStringLiteral("D"), 10))
            && same;
        const Reference loanRef = loanReference(0, 12);
        same = matches("loan runs, every type at once", QStringLiteral("LOAN"), QStringLiteral("LoanMast"),
                       QStringLiteral("Lno"), [] { runLoans(); }, loanRef)
            && same;
        same = matches("loan runs, type by type", QStringLiteral("LOAN"), QStringLiteral("LoanMast"),
                       QStringLiteral("Lno"),
                       [] {
                           for (const QString& type : g_loanTypes)
                               CalcInterestRun(*g_session, request(QStringLiteral("LOAN"), type));
                       },
                       loanRef)
            && same;
        for (const OutcomeKind& k : kOutcomeKinds)
            same = floorWritesAsTheRun(qPrintable(k.kind), k.kind, k.table, k.key,
                                       [&] { CalcInterestRun(session, request(k.kind)); }, [&] { floorMonthlyRun(k); })
                && same;
        const auto fixedDeposits = [] { CalcInterestRun(*g_session, request(QStringLiteral("FIXD"), kScheme)); };
        same = dailyPassAsTheProgram(QStringLiteral("FIXD")) && same;
        g_fixedDepositRows = capturedInterestRows(QStringLiteral("FIXD"), fixedDeposits);
        g_fixedDepositPeriods = capturedPeriods(QStringLiteral("FIXD"), fixedDeposits);
        same = floorWritesAsTheRun("FIXD", QStringLiteral("FIXD"), QStringLiteral("FDMaster"), QStringLiteral("FdrNo"),
                                   fixedDeposits, floorFixedDepositRun)
            && same;
        g_loanRows = capturedInterestRows(QStringLiteral("LOAN"), [] { runLoans(); });
        g_loanPeriods = capturedPeriods(QStringLiteral("LOAN"), [] { runLoans(); });
        same = loansPassAsTheRun(12) && same;
        same = floorWritesAsTheRun("LOAN", QStringLiteral("LOAN"), QStringLiteral("LoanMast"), QStringLiteral("Lno"),
                                   [] { runLoans(); }, floorLoanRuns)
            && same;
        splitLoanOutcomeByType();
        same = loanTypeFloorsAsTheRuns() && same;
        if (!same) {
            std::fprintf(stderr, "a run differs from its reference: nothing is timed\n");
            return false;
        }
        registerKindRuns();
        return true;
    });
}
