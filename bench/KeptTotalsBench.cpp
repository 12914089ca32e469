// The commits that bring the ledger's kept totals up to date after a large
// or a wide write, each beside the floor of the writer's own rows:
// - the saving interest of the year posted to every saving account
//   (`PostInterest`, with the kept totals as at its commit) against as many
//   rows inserted by one plain statement a few hundred rows at a time
//   (`BM_FloorInsertSavingInterestRows`);
// - an account number changed (`ChangeAccountNo`) of the saving account and
//   of the member with the most rows, against the update of their rows and
//   master alone (`BM_FloorMoveAccountRows`);
// - the year's carry-forward of the society's first year (`carryForward`)
//   against the removal of that year's rows alone
//   (`BM_FloorRemoveFirstYearRows`) and against its own writes done the
//   shortest way (`BM_FloorCarryForwardWrites`: the same rows, checked);
// - the query runner's UPDATE of the last year's rows (`RunActionStatement`),
//   of their narrations (/0) and of their credits (/1), and a statement that
//   writes no ledger row (/2), against the same statement run plainly with
//   the kept tables brought up to date for what it changed, knowing it
//   (`BM_FloorUpdateLastYearRows`).
// - a head renamed as the head screen renames it (its row, the settings
//   that name it, every column that names it through renameHeadReferences):
//   the busiest head, Cash (/0), and a loan product's head (/1), against the
//   same rows updated by plain statements and the two heads' kept figures
//   moved by one statement a table (`BM_FloorRenameHead`, its outcome
//   checked against the program's before any timing).
// Every run is rolled back; the kept totals are brought up to date inside
// the timed part, as the commit would.
//
//   KOVIRA_BENCH_DB=/tmp/society.db kovira_bench_kepttotals

#include "BenchRun.h"
#include "LedgerOutcome.h"
#include "SyntheticSociety.h"
#include "admin/QueryRunner.h"
#include "books/AccountNoChange.h"
#include "core/Session.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/HeadBalance.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/PostingChecks.h"
#include "masters/LedgerHeads.h"
#include "masters/YearEnd.h"
#include "platform/db/StoredDate.h"

#include <QDateTime>
#include <QSqlQuery>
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

QDate yearStartOf(const QDate& d) { return QDate(d.month() >= 4 ? d.year() : d.year() - 1, 4, 1); }

// Runs `timed` in a transaction that is rolled back, after `untimed` in it.
template <typename Untimed, typename Timed>
void rolledBack(benchmark::State& state, Untimed untimed, Timed timed)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Transaction> t;
        t.emplace(db());
        untimed();
        state.ResumeTiming();
        timed();
        bringHeadDayTotalsUpToDate(db());
        state.PauseTiming();
        t.reset();
        g_session->WorkingDate = g_facts.lastDay;
        state.ResumeTiming();
    }
}

// The same for a floor: `timed` in a transaction of its own nested in the
// rolled-back one, as the program's command's.
template <typename Untimed, typename Timed>
void floorRolledBack(benchmark::State& state, Untimed untimed, Timed timed)
{
    rolledBack(state, untimed, [&] { asOwnTransaction(db(), timed); });
}

// ---- the saving interest posting ---------------------------------------------

InterestRunRequest savingRun()
{
    InterestRunRequest r;
    r.kind = QStringLiteral("SAVE");
    r.from = yearStartOf(g_facts.lastDay);
    r.upTo = g_facts.lastDay;
    r.intDate = g_facts.lastDay;
    r.narration = QStringLiteral("Interest of the year");
    return r;
}

InterestPosting savingPosting()
{
    InterestPosting p{QStringLiteral("SAVE"), g_facts.lastDay, QStringLiteral("Interest of the year"), {}, {}, {}};
    for (const InterestListRow& r : UnpostedInterest(*g_session, QStringLiteral("SAVE"), {}, g_facts.lastDay))
        p.lines << InterestPostLine{r.tnkNo, r.acNo, r.cr, r.dr, r.interestAc, r.otherAc, r.trAcNo, r.trType,
                                    InterestDestination::Same};
    return p;
}

void BM_PostSavingInterest(benchmark::State& state)
{
    InterestPosting posting;
    int posted = 0;
    rolledBack(
        state,
        [&] {
            CalcInterestRun(*g_session, savingRun());
            posting = savingPosting();
        },
        [&] { posted = PostInterest(*g_session, posting).posted; });
    state.counters["rows"] = posted;
}
BENCHMARK(BM_PostSavingInterest)->Unit(benchmark::kMillisecond)->UseRealTime();

// As many rows of the saving accounts written by plain statements of 500
// rows, nothing kept beside them.
void BM_FloorInsertSavingInterestRows(benchmark::State& state)
{
    QStringList accounts;
    QSqlQuery q = db().query(QStringLiteral("SELECT Sno FROM SaveMast WHERE Cl_Dt IS NULL ORDER BY Sno"));
    while (q.next())
        accounts << q.value(0).toString();
    floorRolledBack(
        state, [] {},
        [&] {
            QList<QVariantList> rows;
            for (const QString& acNo : std::as_const(accounts))
                rows << QVariantList{QStringLiteral("SAVE"), acNo, g_facts.lastDay, QStringLiteral("I"), 100.0, 0.0,
                                     QStringLiteral("Saving Deposit"), QStringLiteral("Interest Paid on Saving"),
                                     QStringLiteral("SAVE")};
            db().insertRows(QStringLiteral("TranMast"),
                            {QStringLiteral("M_Type"), QStringLiteral("AcNo"), QStringLiteral("TranDate"),
                             QStringLiteral("TranType"), QStringLiteral("Cr_Amt"), QStringLiteral("Dr_Amt"),
                             QStringLiteral("Cr_Ac"), QStringLiteral("Dr_Ac"), QStringLiteral("RptMod")},
                            rows);
        });
    state.counters["rows"] = double(accounts.size());
}
BENCHMARK(BM_FloorInsertSavingInterestRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The posting's outcome floor: what a clerk needs of it, the ledger rows
// (captured from a posting rolled back, written again by multi-row INSERTs),
// the run's interest rows marked posted by one UPDATE, and the rows'
// additions to the heads' days, years and lines, the writers' greatest
// numbers, the accounts' months and years and the kinds' days by one
// statement each, as the posting keeps them. Checked before timing to leave
// the same rows and heads' figures as the posting, else it fails.
QStringList savingPostingWritten(qint64 before)
{
    bringHeadDayTotalsUpToDate(db());
    QStringList out;
    appendHeadsOutcome(out, db(), before, g_facts.lastDay);
    appendRowsAsText(out, QStringLiteral("interest"),
                     db().query(QStringLiteral("SELECT AcNo, Int_CashBkAc, Int_PDate FROM All_Inte WHERE Int_Type = "
                                               "'SAVE' AND Int_Date = ? ORDER BY AcNo"),
                                {g_facts.lastDay}));
    return out;
}

void floorSavingPosting(const CapturedRows& rows)
{
    insertCapturedRows(db(), rows);
    db().exec(QStringLiteral("UPDATE All_Inte SET Int_CashBkAc = 'SAME', Int_PDate = ? WHERE Int_Type = 'SAVE' AND "
                             "Int_Date = ? AND Int_PDate IS NULL"),
              {g_facts.lastDay, g_facts.lastDay});
    addCapturedRowsToKeptTotals(db(), rows, KeptTables::Every);
}

void BM_FloorPostSavingInterestOutcome(benchmark::State& state)
{
    CapturedRows rows;
    QStringList written[2];
    for (int which = 0; which < 2; ++which) {
        Transaction t(db());
        CalcInterestRun(*g_session, savingRun());
        const qint64 before = db().scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
        if (which == 0) {
            PostInterest(*g_session, savingPosting());
            rows = captureRows(db(), QStringLiteral("TranMast"),
                               columnsButRowNumber(db(), QStringLiteral("TranMast"), QStringLiteral("Rno")),
                               QStringLiteral("Rno > ?"), {before}, QStringLiteral("Rno"));
        } else {
            floorSavingPosting(rows);
        }
        written[which] = savingPostingWritten(before);
        g_session->WorkingDate = g_facts.lastDay;
    }
    if (!sameRows("the saving interest posting", written[0], written[1])) {
        state.SkipWithError("the floor of the saving interest posting writes otherwise than the posting");
        return;
    }
    floorRolledBack(state, [] { CalcInterestRun(*g_session, savingRun()); }, [&] { floorSavingPosting(rows); });
    state.counters["rows"] = double(rows.rows.size());
}
BENCHMARK(BM_FloorPostSavingInterestOutcome)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- an account number changed -----------------------------------------------

struct Renumbered {
    QString kind, master, key, acNo;
    QStringList ledgerKinds;
    qint64 rows = 0;
};

// The account of the kind with the most ledger rows.
Renumbered busiest(const QString& kind, const QString& master, const QString& key, const QStringList& ledgerKinds)
{
    Renumbered r{kind, master, key, {}, ledgerKinds, 0};
    QSqlQuery q = db().query(QStringLiteral("SELECT AcNo, COUNT(*) FROM TranMast WHERE M_Type = ? GROUP BY AcNo "
                                            "ORDER BY COUNT(*) DESC, AcNo LIMIT 1"),
                             {ledgerKinds.first()});
    if (q.next()) {
        r.acNo = q.value(0).toString();
        r.rows = q.value(1).toLongLong();
    }
    return r;
}

const QString kNewNo = QStringLiteral("Z99999");

void changeAccountNo(benchmark::State& state, const Renumbered& r)
{
    if (r.acNo.isEmpty()) {
        state.SkipWithError("the society has no such account");
        return;
    }
    rolledBack(state, [] {}, [&] { ChangeAccountNo(*g_session, r.kind, r.acNo, kNewNo); });
    state.counters["rows"] = double(r.rows);
}

Renumbered savingAccount()
{
    return busiest(QStringLiteral("SAVE"), QStringLiteral("SaveMast"), QStringLiteral("Sno"), {QStringLiteral("SAVE")});
}
Renumbered memberAccount()
{
    return busiest(QStringLiteral("MEMB"), QStringLiteral("MMMember"), QStringLiteral("Mno"), {QStringLiteral("MEMB")});
}

void BM_ChangeSavingAccountNo(benchmark::State& state) { changeAccountNo(state, savingAccount()); }
BENCHMARK(BM_ChangeSavingAccountNo)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ChangeMemberAccountNo(benchmark::State& state) { changeAccountNo(state, memberAccount()); }
BENCHMARK(BM_ChangeMemberAccountNo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The saving account's rows and master moved to the new number, nothing
// else.
void BM_FloorMoveAccountRows(benchmark::State& state)
{
    const Renumbered r = savingAccount();
    floorRolledBack(
        state, [] {},
        [&] {
            db().exec(QStringLiteral("UPDATE SaveMast SET Sno = ? WHERE Sno = ?"), {kNewNo, r.acNo});
            db().exec(QStringLiteral("UPDATE TranMast SET AcNo = ? WHERE AcNo = ? AND M_Type = 'SAVE'"), {kNewNo, r.acNo});
        });
    state.counters["rows"] = double(r.rows);
}
BENCHMARK(BM_FloorMoveAccountRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the year's carry-forward --------------------------------------------------

QDate firstYearEnd() { return QDate(yearStartOf(g_facts.firstDay).year() + 1, 3, 31); }

// The synthetic books keep their income and expense heads open: they are
// carried as balances, so that the run may go.
void carriedAsItRuns()
{
    db().exec(QStringLiteral("UPDATE Acc_Mast SET AType = 'LIABILITY' WHERE upper(trim(AType)) IN ('INCOME', "
                             "'EXPENSE', 'SALES', 'PURCHASE')"));
    g_session->WorkingDate = firstYearEnd().addDays(1);
}

void BM_CarryForwardFirstYear(benchmark::State& state)
{
    YearEndResult result;
    rolledBack(state, carriedAsItRuns, [&] { result = carryForward(*g_session, firstYearEnd()); });
    state.counters["rows"] = result.rowsRemoved;
}
BENCHMARK(BM_CarryForwardFirstYear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorRemoveFirstYearRows(benchmark::State& state)
{
    int removed = 0;
    floorRolledBack(
        state, [] {},
        [&] { removed = db().exec(QStringLiteral("DELETE FROM TranMast WHERE TranDate <= ?"), {firstYearEnd()}); });
    state.counters["rows"] = removed;
}
BENCHMARK(BM_FloorRemoveFirstYearRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The carry-forward's own writes done the shortest way on this society
// (whose masters hold no opening keyed into their columns alone): every
// head's and account's opening set by one statement a master from the
// heads' and the accounts' kept years (the daily deposits' from their
// rows), what each loan was paid out by one statement from its payout rows,
// the year's rows and their kept rows removed, the openings written
// from the masters by one statement a kind, and what they add to the kept
// tables (the accounts' months and years, the kinds' days, the writers'
// numbers) written from them: the same rows as the program's, checked
// before anything is timed (carryForwardOutcome).
struct KindOfAccount {
    const char* kind;
    const char* master;
    const char* key;
    const char* column;
    bool loan;
};
const KindOfAccount kCarriedKinds[] = {
    {"MEMB", "MMMember", "Mno", "Op_Baldue", false}, {"NIDH", "MMMember", "Mno", "Niddhi", false},
    {"PIMA", "PimaMast", "Num", "Op_Depo", false},   {"LOAN", "LoanMast", "Lno", "Op_Baldue", true},
    {"SAVE", "SaveMast", "Sno", "Op_Baldue", false}, {"FIXD", "FDMaster", "FdrNo", "Op_Baldue", false},
    {"CSAV", "CsavMast", "CsNo", "Op_Baldue", false}, {"OMSV", "OMSaveMast", "Sno", "Op_Baldue", false},
    {"DSAV", "DSaveMast", "Sno", "Op_Baldue", false},
};

void floorCarryForward()
{
    const QDate end = firstYearEnd();
    const QDate yearStart = yearStartOf(end);
    const SqlFragment heads = headBalancesSql(db(), end);
    db().exec(QStringLiteral("UPDATE Acc_Mast SET Op_Cr = CASE WHEN h.Balance > 0 THEN h.Balance ELSE 0 END, Op_Dr = "
                             "CASE WHEN h.Balance < 0 THEN -h.Balance ELSE 0 END FROM (%1) h WHERE Acc_Mast.Name = h.Name")
                  .arg(heads.sql),
              heads.params);
    // What each loan was paid out up to the year end, read before its
    // opening changes.
    const SqlFragment paid = loanPaidOutSql(QString(), end);
    db().exec(QStringLiteral("UPDATE LoanMast SET Op_PaidOut = p.PaidOut FROM (%1) p WHERE LoanMast.Lno = p.Lno")
                  .arg(paid.sql),
              paid.params);
    for (const KindOfAccount& k : kCarriedKinds)
        db().exec(QStringLiteral("UPDATE %1 SET %2 = %4COALESCE((SELECT SUM(y.Credits - y.Debits) FROM AccountYearTotal y "
                                 "WHERE %5 AND %6 AND y.Year <= ?), 0) WHERE %3 IS NOT NULL")
                      .arg(QLatin1String(k.master), QLatin1String(k.column), QLatin1String(k.key),
                           k.loan ? QStringLiteral("-") : QString(), keptKeyIs(db(), QStringLiteral("y.M_Type")),
                           // the account's key as the kept key compares it
                           db().engine() == Engine::PostgreSQL
                               ? QStringLiteral("(lower(y.AcNo::text)) COLLATE \"C\" = lower(%1.%2::text)")
                                     .arg(QLatin1String(k.master), QLatin1String(k.key))
                               : QStringLiteral("y.AcNo = %1.%2").arg(QLatin1String(k.master), QLatin1String(k.key))),
                  {QLatin1String(k.kind), yearStart});
    // SQLite sums each account's rows through the account index, PostgreSQL
    // all of them in one grouped pass.
    if (db().engine() == Engine::PostgreSQL)
        db().exec(QStringLiteral("UPDATE PipdaMas SET Op_Depo = COALESCE(r.Balance, 0) FROM PipdaMas m LEFT JOIN (SELECT "
                                 "Num, SUM(COALESCE(Cr_Amt, 0) - COALESCE(Dr_Amt, 0)) AS Balance FROM PipgTran WHERE "
                                 "TranDate <= ? GROUP BY Num) r ON r.Num = m.Num WHERE PipdaMas.Num = m.Num AND "
                                 "m.Num IS NOT NULL"),
                  {end});
    else
        db().exec(QStringLiteral("UPDATE PipdaMas SET Op_Depo = COALESCE((SELECT SUM(COALESCE(r.Cr_Amt, 0) - "
                                 "COALESCE(r.Dr_Amt, 0)) FROM PipgTran r WHERE r.Num = PipdaMas.Num AND r.TranDate <= ?), 0) "
                                 "WHERE Num IS NOT NULL"),
                  {end});
    db().exec(QStringLiteral("DELETE FROM TranMast WHERE TranDate <= ?"), {end});
    for (const char* table : {"HeadDayTotal", "HeadLineTotal", "VoucherNoDay", "KindDayTotal"})
        db().exec(QStringLiteral("DELETE FROM %1 WHERE TranDate <= ?").arg(QLatin1String(table)), {end});
    db().exec(QStringLiteral("DELETE FROM AccountMonthTotal WHERE Month <= ?"), {end});
    db().exec(QStringLiteral("DELETE FROM AccountYearTotal WHERE Year <= ?"), {yearStart});
    for (const KindOfAccount& k : kCarriedKinds) {
        const QString balance = k.loan ? QStringLiteral("-%1").arg(QLatin1String(k.column)) : QLatin1String(k.column);
        db().exec(QStringLiteral("INSERT INTO TranMast (Rec_No, Sid, M_Type, AcNo, Ano, TranDate, TranType, Cr_Amt, "
                                 "Dr_Amt, Cr_Ac, Dr_Ac, Narration, RptMod, Payment) SELECT 0, 0, ?, %1, '', ?, '**', "
                                 "CASE WHEN %3 > 0 THEN %3 ELSE 0 END, CASE WHEN %3 < 0 THEN -(%3) ELSE 0 END, ?, '', "
                                 "'Opening Balance', ?, 'OpBalance' FROM %2 WHERE %1 IS NOT NULL AND %4 <> 0")
                      .arg(QLatin1String(k.key), QLatin1String(k.master), balance, QLatin1String(k.column)),
                  {QLatin1String(k.kind), end,
                   QString::fromLatin1(k.kind) == QLatin1String("NIDH") ? QStringLiteral("Nidhi A/c") : QString(""),
                   QLatin1String(k.kind)});
    }
    const QString openings = QStringLiteral("FROM TranMast WHERE TranDate = ? AND TranType = '**'");
    db().exec(QStringLiteral("INSERT INTO AccountMonthTotal (M_Type, AcNo, Month, TranType, Credits, Debits) SELECT "
                             "M_Type, AcNo, ?, '**', SUM(Cr_Amt), SUM(Dr_Amt) %1 GROUP BY M_Type, AcNo")
                  .arg(openings),
              {QDate(end.year(), end.month(), 1), end});
    db().exec(QStringLiteral("INSERT INTO AccountYearTotal (M_Type, AcNo, Year, TranType, Credits, Debits) SELECT "
                             "M_Type, AcNo, ?, '**', SUM(Cr_Amt), SUM(Dr_Amt) %1 GROUP BY M_Type, AcNo")
                  .arg(openings),
              {yearStart, end});
    db().exec(QStringLiteral("INSERT INTO KindDayTotal (M_Type, TranDate, Credits, Debits) SELECT M_Type, ?, SUM(Cr_Amt), "
                             "SUM(Dr_Amt) %1 GROUP BY M_Type")
                  .arg(openings),
              {end, end});
    db().exec(QStringLiteral("INSERT INTO VoucherNoDay (RptMod, TranDate, GreatestNo) SELECT RptMod, ?, 0 %1 GROUP BY "
                             "RptMod")
                  .arg(openings),
              {end, end});
    db().exec(QStringLiteral("INSERT INTO YearEndRun (FinYear, BalanceDate, RunOn, RunBy) VALUES (?, ?, ?, ?)"),
              {end.toString(Qt::ISODate), end, QDateTime::currentDateTime(), g_session->CurrentUser});
}

// What a carry-forward leaves, to the paisa: every master's openings summed,
// the ledger's rows and amounts, the kept tables' rows and amounts.
QStringList carryForwardOutcome()
{
    QStringList sums;
    const auto add = [&](const QString& sql) {
        QSqlQuery q = db().query(sql);
        q.next();
        QStringList row;
        for (int c = 0; c < q.record().count(); ++c)
            row << QString::number(q.value(c).toDouble(), 'f', 2);
        sums << sql + QStringLiteral(": ") + row.join(QStringLiteral(" / "));
    };
    add(QStringLiteral("SELECT SUM(Op_Cr), SUM(Op_Dr) FROM Acc_Mast"));
    for (const KindOfAccount& k : kCarriedKinds)
        add(QStringLiteral("SELECT SUM(%1), COUNT(*) FROM %2").arg(QLatin1String(k.column), QLatin1String(k.master)));
    add(QStringLiteral("SELECT SUM(Op_Depo) FROM PipdaMas"));
    add(QStringLiteral("SELECT SUM(Op_PaidOut), COUNT(Op_PaidOut) FROM LoanMast"));
    add(QStringLiteral("SELECT COUNT(*), SUM(Cr_Amt), SUM(Dr_Amt) FROM TranMast"));
    for (const char* table : {"AccountMonthTotal", "AccountYearTotal", "KindDayTotal", "HeadDayTotal"})
        add(QStringLiteral("SELECT COUNT(*), SUM(Credits), SUM(Debits) FROM %1").arg(QLatin1String(table)));
    add(QStringLiteral("SELECT COUNT(*), SUM(GreatestNo) FROM VoucherNoDay"));
    add(QStringLiteral("SELECT COUNT(*) FROM YearEndRun"));
    return sums;
}

void BM_FloorCarryForwardWrites(benchmark::State& state)
{
    // The floor's outcome is the program's, checked once before timing.
    QStringList program, floor;
    for (int which = 0; which < 2; ++which) {
        Transaction t(db());
        carriedAsItRuns();
        if (which == 0)
            carryForward(*g_session, firstYearEnd());
        else
            floorCarryForward();
        bringHeadDayTotalsUpToDate(db());
        (which == 0 ? program : floor) = carryForwardOutcome();
        g_session->WorkingDate = g_facts.lastDay;
    }
    if (program != floor) {
        for (qsizetype i = 0; i < program.size(); ++i)
            if (program[i] != floor.value(i))
                std::fprintf(stderr, "program %s\nfloor   %s\n", qPrintable(program[i]), qPrintable(floor.value(i)));
        state.SkipWithError("the floor's carry-forward differs from the program's");
        return;
    }
    floorRolledBack(state, carriedAsItRuns, floorCarryForward);
}
BENCHMARK(BM_FloorCarryForwardWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the query runner's UPDATE of a year's rows --------------------------------

// The last year's rows: their narrations (`set` 0: on a row that names two
// heads nothing the kept tables read) or their credits (1); or a statement
// that writes no ledger row (2: every saving account's member).
QString lastYearUpdate(int set)
{
    if (set == 2)
        return QStringLiteral("UPDATE SaveMast SET MemNo = MemNo");
    const QDate from = yearStartOf(g_facts.lastDay);
    return QStringLiteral("UPDATE TranMast SET %1 WHERE TranDate >= '%2' AND TranDate <= '%3'")
        .arg(set == 0 ? QStringLiteral("Narration = 'Checked'") : QStringLiteral("Cr_Amt = Cr_Amt + 1"),
             from.toString(Qt::ISODate), g_facts.lastDay.toString(Qt::ISODate));
}

void BM_QueryRunnerUpdateLastYear(benchmark::State& state)
{
    int changed = 0;
    rolledBack(
        state,
        [] {
            g_session->ProcessLogRow =
                db().insert(QStringLiteral("INSERT INTO ProcessMonitor (Process) VALUES ('')"), {}, QStringLiteral("Rno"));
        },
        [&] { changed = RunActionStatement(*g_session, lastYearUpdate(int(state.range(0)))); });
    state.counters["rows"] = changed;
}
BENCHMARK(BM_QueryRunnerUpdateLastYear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same statement run plainly, with what it changed in the kept tables'
// reading brought up to date the shortest way, knowing the statement: the
// narrations name a line only on a row that names one head (the days of
// such rows of the year found through the heads' indexes: none on this
// society); the credits move every day of the year.
void BM_FloorUpdateLastYearRows(benchmark::State& state)
{
    const int set = int(state.range(0));
    const QDate from = yearStartOf(g_facts.lastDay), to = g_facts.lastDay;
    int changed = 0;
    floorRolledBack(state, [] {},
               [&] {
                   changed = db().exec(lastYearUpdate(set));
                   QList<QDate> days;
                   if (set == 0) {
                       QSqlQuery q = db().query(
                           QStringLiteral("SELECT TranDate FROM TranMast WHERE (Cr_Ac IS NULL OR Cr_Ac = '') AND "
                                          "TranDate BETWEEN ? AND ? UNION SELECT TranDate FROM TranMast WHERE (Dr_Ac IS "
                                          "NULL OR Dr_Ac = '') AND TranDate BETWEEN ? AND ?"),
                           {from, to, from, to});
                       while (q.next())
                           days << toDate(q.value(0));
                   } else if (set == 1) {
                       for (QDate d = from; d <= to; d = d.addDays(1))
                           days << d;
                   }
                   noteLedgerDays(db(), days);
               });
    state.counters["rows"] = changed;
}
BENCHMARK(BM_FloorUpdateLastYearRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- a head renamed --------------------------------------------------------------

struct Renamed {
    QString from, to;
};
Renamed renamedHead(int which)
{
    return which == 0 ? Renamed{QStringLiteral("Cash"), QStringLiteral("Cash in Hand")}
                      : Renamed{QStringLiteral("Vehicle Loan"), QStringLiteral("Vehicle Loans")};
}

qint64 rowsNaming(const QString& head)
{
    return db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Cr_Ac = ?"), {head}).toLongLong()
           + db().scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE Dr_Ac = ?"), {head}).toLongLong();
}

// The head's row and the settings that name it, as the head screen writes
// them.
void renameHeadRow(const Renamed& r)
{
    db().exec(QStringLiteral("UPDATE Acc_Mast SET Name = ? WHERE Name = ?"), {r.to, r.from});
    renameHeadInPolicy(g_session->PolicyIni, r.from, r.to);
}

void renameAsTheScreenDoes(const Renamed& r)
{
    renameHeadRow(r);
    renameHeadReferences(db(), r.from, r.to);
}

// The same rows updated plainly, and the head's kept days, years and lines
// and the other heads' lines that name it moved to the new name (which names
// nothing yet) by one statement each, through the heads' folded keys on
// PostgreSQL.
void floorRename(const Renamed& r)
{
    renameHeadRow(r);
    for (const HeadReference& ref : headReferences())
        if (db().columnExists(ref.table, ref.column))
            db().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(ref.table, ref.column), {r.to, r.from});
    const bool pg = db().engine() == Engine::PostgreSQL;
    const QString headIs =
        pg ? QStringLiteral("(lower(Head::text)) COLLATE \"C\" = lower(CAST(? AS TEXT))") : QStringLiteral("Head = ?");
    for (const char* table : {"HeadDayTotal", "HeadYearTotal", "HeadLineTotal"})
        db().exec(QStringLiteral("UPDATE %1 SET Head = ? WHERE %2").arg(QLatin1String(table), headIs), {r.to, r.from});
    db().exec(QStringLiteral("UPDATE HeadLineTotal SET Particulars = ? WHERE Particulars = ?"), {r.to, r.from});
}

// What a rename leaves: the rows naming each name, and each kept table's
// rows and figures under each name (the lines' particulars too), and the
// accounts' kept figures whole.
QStringList renameOutcome(const Renamed& r)
{
    QStringList out;
    for (const QString& name : {r.from, r.to}) {
        out << QStringLiteral("%1: %2 ledger rows, %3 chart rows")
                   .arg(name)
                   .arg(rowsNaming(name))
                   .arg(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Acc_Mast WHERE Name = ?"), {name}).toLongLong());
        for (const char* where : {"HeadDayTotal WHERE Head = ?", "HeadYearTotal WHERE Head = ?",
                                  "HeadLineTotal WHERE Head = ?", "HeadLineTotal WHERE Particulars = ?"}) {
            QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*), SUM(Credits), SUM(Debits) FROM %1")
                                         .arg(QLatin1String(where)),
                                     {name});
            q.next();
            out << QStringLiteral("%1 %2: %3 rows, %4 / %5")
                       .arg(name, QLatin1String(where))
                       .arg(q.value(0).toLongLong())
                       .arg(q.value(1).toDouble(), 0, 'f', 2)
                       .arg(q.value(2).toDouble(), 0, 'f', 2);
        }
    }
    for (const char* table : {"AccountMonthTotal", "AccountYearTotal", "KindDayTotal"}) {
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*), SUM(Credits), SUM(Debits) FROM %1").arg(QLatin1String(table)));
        q.next();
        out << QStringLiteral("%1: %2 rows, %3 / %4")
                   .arg(QLatin1String(table))
                   .arg(q.value(0).toLongLong())
                   .arg(q.value(1).toDouble(), 0, 'f', 2)
                   .arg(q.value(2).toDouble(), 0, 'f', 2);
    }
    return out;
}

// A rename's runs, each rolled back; on PostgreSQL the tables it wrote are
// then vacuumed, untimed, so that the next run does not find the rolled-back
// rows' dead versions under every key it writes.
void sweepRenamed()
{
    if (db().engine() == Engine::PostgreSQL)
        db().exec(QStringLiteral("VACUUM TranMast, HeadDayTotal, HeadYearTotal, HeadLineTotal, Acc_Mast"));
}

template <typename Timed>
void renameRuns(benchmark::State& state, Timed timed)
{
    for (auto _ : state) {
        {
            Transaction t(db());
            timed();
            bringHeadDayTotalsUpToDate(db());
            state.PauseTiming();
        }
        sweepRenamed();
        state.ResumeTiming();
    }
}

void BM_RenameHead(benchmark::State& state)
{
    const Renamed r = renamedHead(int(state.range(0)));
    const qint64 rows = rowsNaming(r.from);
    if (rows == 0) {
        state.SkipWithError("the society has no such head");
        return;
    }
    renameRuns(state, [&] { renameAsTheScreenDoes(r); });
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RenameHead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorRenameHead(benchmark::State& state)
{
    const Renamed r = renamedHead(int(state.range(0)));
    const qint64 rows = rowsNaming(r.from);
    // The floor's outcome is the program's, checked once before timing.
    QStringList program, floor;
    for (int which = 0; which < 2; ++which) {
        Transaction t(db());
        if (which == 0)
            renameAsTheScreenDoes(r);
        else
            floorRename(r);
        bringHeadDayTotalsUpToDate(db());
        (which == 0 ? program : floor) = renameOutcome(r);
    }
    sweepRenamed();
    if (program != floor || rows == 0) {
        for (qsizetype i = 0; i < program.size(); ++i)
            if (program[i] != floor.value(i))
                std::fprintf(stderr, "program %s\nfloor   %s\n", qPrintable(program[i]), qPrintable(floor.value(i)));
        state.SkipWithError(rows == 0 ? "the society has no such head" : "the floor's rename differs from the program's");
        return;
    }
    renameRuns(state, [&] { asOwnTransaction(db(), [&] { floorRename(r); }); });
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_FloorRenameHead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        if (g_facts.rows == 0 || g_facts.savingAccounts.isEmpty()) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("Int_Type"), QStringLiteral("M"));
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("ProductDay"), QStringLiteral("10"));
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("ROI"), QStringLiteral("4"));
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("SavePosting"), QStringLiteral("Saving Deposit"));
        // The runs refuse a head that is not in the chart: the synthetic
        // society's own.
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("Inte_Posting"),
                                     QStringLiteral("Interest Paid on Saving"));
        session.CurrentUser = QStringLiteral("bench");
        session.CurrentUserIsAdmin = true;
        session.WorkingDate = g_facts.lastDay;
        // Every kept table agrees with the ledger before anything is timed.
        bringHeadDayTotalsUpToDate(session.db());
        return true;
    });
}
