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
//   (`BM_FloorRemoveFirstYearRows`);
// - the query runner's UPDATE of the last year's rows (`RunActionStatement`),
//   of their narrations (/0) and of their credits (/1), against the same
//   statement run plainly (`BM_FloorUpdateLastYearRows`).
// Every run is rolled back; the kept totals are brought up to date inside
// the timed part, as the commit would.
//
//   KOVIRA_BENCH_DB=/tmp/society.db kovira_bench_kepttotals

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "admin/QueryRunner.h"
#include "books/AccountNoChange.h"
#include "core/Session.h"
#include "interest/InterestPosting.h"
#include "interest/InterestRuns.h"
#include "ledger/HeadDayTotals.h"
#include "masters/YearEnd.h"
#include "platform/db/StoredDate.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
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
    rolledBack(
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
    rolledBack(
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

void BM_CarryForwardFirstYear(benchmark::State& state)
{
    YearEndResult result;
    rolledBack(
        state,
        [] {
            // The synthetic books keep their income and expense heads open:
            // they are carried as balances, so that the run may go.
            db().exec(QStringLiteral("UPDATE Acc_Mast SET AType = 'LIABILITY' WHERE upper(trim(AType)) IN ('INCOME', "
                                     "'EXPENSE', 'SALES', 'PURCHASE')"));
            g_session->WorkingDate = firstYearEnd().addDays(1);
        },
        [&] { result = carryForward(*g_session, firstYearEnd()); });
    state.counters["rows"] = result.rowsRemoved;
}
BENCHMARK(BM_CarryForwardFirstYear)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorRemoveFirstYearRows(benchmark::State& state)
{
    int removed = 0;
    rolledBack(
        state, [] {},
        [&] { removed = db().exec(QStringLiteral("DELETE FROM TranMast WHERE TranDate <= ?"), {firstYearEnd()}); });
    state.counters["rows"] = removed;
}
BENCHMARK(BM_FloorRemoveFirstYearRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the query runner's UPDATE of a year's rows --------------------------------

// The last year's rows: their narrations (`set` 0: on a row that names two
// heads nothing the kept tables read) or their credits (1).
QString lastYearUpdate(int set)
{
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
BENCHMARK(BM_QueryRunnerUpdateLastYear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorUpdateLastYearRows(benchmark::State& state)
{
    int changed = 0;
    rolledBack(state, [] {}, [&] { changed = db().exec(lastYearUpdate(int(state.range(0)))); });
    state.counters["rows"] = changed;
}
BENCHMARK(BM_FloorUpdateLastYearRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir tmp;
    Session session;
    try {
        g_facts = openBenchSession(session, tmp.path());
        g_session = &session;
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
        const int failed = runBenchmarks();
        g_session = nullptr;
        return failed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
