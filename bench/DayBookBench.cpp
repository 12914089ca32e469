// The T-format day book over the ledger of a synthetic society: the book of
// one day and of one month, in the Detail and Summary forms, and the print
// lines of a day, beside the floor of one query of the day's rows with their
// holders' names.
//
//   KOVIRA_BENCH_DB=society.db kovira_bench_daybook      a society generated before (SQLite)
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_daybook   the same on PostgreSQL
//   kovira_bench_daybook                                  a small society made for the run
//
// Before timing, the lines of the day and of the month are checked against
// the names read the former way (each row's holder, member and office read
// with the row, one subquery a row); a difference stops the run. With
// KOVIRA_BENCH_DAYBOOK_SAVED=file the lines and the grids of the day and the
// month in every form are written to the file when it is missing and compared
// with it when it is there, so that a build of other code can be held
// against them.

#include "BenchRun.h"
#include "SyntheticSociety.h"
#include "books/DayBook.h"
#include "books/DayBookPrint.h"
#include "core/Session.h"
#include "ledger/AccountLookups.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace kovira;
using namespace kovira::bench;

namespace {

Session* g_session = nullptr;
SocietyFacts g_facts;
QDate g_day;   // the busiest day of the last month

DayBookGrid build(const QDate& from, const QDate& to, DayBookStyle style)
{
    return buildDayBook(*g_session, {from, to, style, g_facts.busiestHead});
}

void countLines(benchmark::State& state, const DayBookGrid& grid)
{
    state.counters["grid rows"] = double(grid.rowCount());
}

void BM_DayBookOneDay(benchmark::State& state, DayBookStyle style)
{
    DayBookGrid grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(grid = build(g_day, g_day, style));
    countLines(state, grid);
}
BENCHMARK_CAPTURE(BM_DayBookOneDay, detail, DayBookStyle::Long)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayBookOneDay, summary, DayBookStyle::ShortSumm)->Unit(benchmark::kMillisecond);

// The floor of the day's book: one query of the day's rows, the columns the
// book shows, with their holders' names, the members' names of rows without
// an account and the offices' names, each value taken from the row once. The
// names are found in either of two ways, and the faster of the two on an
// engine is its floor: a join a kind of master (`joins`; the engine matches
// each row with the masters as it likes), or a subquery a row
// (`subqueries`; one search of the row's own master).
QString floorJoins()
{
    return QStringLiteral(
        "SELECT tm.Rno, tm.Rec_No, tm.AcNo, tm.Cr_Ac, tm.Dr_Ac, tm.TranDate, tm.TranType, tm.Cr_Amt, tm.Dr_Amt, "
        "tm.BankName, COALESCE(tm.Chq_No, tm.P_Chq_No), tm.Narration, tm.M_Type, tm.Sid, tm.Mno, tm.RptMod, "
        "tm.Rec_SrNo, f.Name, "
        "COALESCE(sv.Name, om.Name, ds.Name, CASE WHEN lm.FrmType = 'PIPG' THEN lp.Name "
        "WHEN lm.FrmType = 'FIXD' THEN lfh.Name ELSE lmm.Name END, fdh.Name, mm.Name, csm.Name, pa.AName, "
        "pd.Name, pm.Name), mb.Name "
        "FROM TranMast tm "
        "LEFT JOIN MMFirmms f ON f.OfficeID = tm.Oid "
        "LEFT JOIN SaveMast sv ON tm.M_Type IN ('SAVE', 'SAVI') AND sv.Sno = tm.AcNo "
        "LEFT JOIN OMSaveMast om ON tm.M_Type IN ('OMSV', 'OMSI') AND om.Sno = tm.AcNo "
        "LEFT JOIN DSaveMast ds ON tm.M_Type IN ('DSAV', 'DSVI') AND ds.Sno = tm.AcNo "
        "LEFT JOIN LoanMast lm ON tm.M_Type IN ('LOAN', 'LONI') AND lm.Lno = tm.AcNo "
        "LEFT JOIN PipdaMas lp ON lm.FrmType = 'PIPG' AND lp.Num = lm.FrmAcNo "
        "LEFT JOIN FDMaster lf ON lm.FrmType = 'FIXD' AND lf.FdrNo = lm.FrmAcNo "
        "LEFT JOIN FDMember lfh ON lfh.AcNo = lf.AcNo "
        "LEFT JOIN MMMember lmm ON lmm.Mno = lm.Mno "
        "LEFT JOIN FDMaster fd ON tm.M_Type IN ('FIXD', 'FIXI') AND fd.FdrNo = tm.AcNo "
        "LEFT JOIN FDMember fdh ON fdh.AcNo = fd.AcNo "
        "LEFT JOIN MMMember mm ON tm.M_Type IN ('NIDH', 'MEMB', 'DIVD') AND mm.Mno = tm.AcNo "
        "LEFT JOIN CsavMast cs ON tm.M_Type IN ('CSAV', 'CSVI') AND cs.CsNo = tm.AcNo "
        "LEFT JOIN MMMember csm ON csm.Mno = cs.MemNo "
        "LEFT JOIN Pipagent pa ON tm.M_Type IN ('PIPG', 'PIGI') AND LENGTH(TRIM(tm.AcNo)) = 4 AND pa.Ano = tm.AcNo "
        "LEFT JOIN PipdaMas pd ON tm.M_Type IN ('PIPG', 'PIGI') AND LENGTH(TRIM(tm.AcNo)) <> 4 AND pd.Num = tm.AcNo "
        "LEFT JOIN PimaMast pm ON tm.M_Type IN ('PIMA', 'PIMI') AND pm.Num = tm.AcNo "
        "LEFT JOIN MMMember mb ON (tm.AcNo IS NULL OR tm.AcNo = '') AND mb.Mno = tm.Mno "
        "WHERE tm.TranDate >= ? AND tm.TranDate <= ? AND (tm.TranType IS NULL OR tm.TranType <> '**') "
        "ORDER BY tm.TranDate, tm.Rno");
}

QString floorSubqueries()
{
    return QStringLiteral(
               "SELECT tm.Rno, tm.Rec_No, tm.AcNo, tm.Cr_Ac, tm.Dr_Ac, tm.TranDate, tm.TranType, tm.Cr_Amt, "
               "tm.Dr_Amt, tm.BankName, COALESCE(tm.Chq_No, tm.P_Chq_No), tm.Narration, tm.M_Type, tm.Sid, tm.Mno, "
               "tm.RptMod, tm.Rec_SrNo, (SELECT f.Name FROM MMFirmms f WHERE f.OfficeID = tm.Oid), %1, "
               "CASE WHEN tm.AcNo IS NULL OR tm.AcNo = '' THEN (SELECT mb.Name FROM MMMember mb "
               "WHERE mb.Mno = tm.Mno) END "
               "FROM TranMast tm WHERE tm.TranDate >= ? AND tm.TranDate <= ? AND "
               "(tm.TranType IS NULL OR tm.TranType <> '**') ORDER BY tm.TranDate, tm.Rno")
        .arg(accountNameSql(QStringLiteral("tm.M_Type"), QStringLiteral("tm.AcNo")));
}

void BM_DayBookFloorOneDay(benchmark::State& state, QString (*floorSql)())
{
    const QString sql = floorSql();
    qint64 n = 0;
    for (auto _ : state) {
        QSqlQuery q = g_session->db().query(sql, {g_day, g_day});
        const int columns = q.record().count();
        n = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
    }
    state.counters["rows"] = double(n);
}
BENCHMARK_CAPTURE(BM_DayBookFloorOneDay, joins, floorJoins)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayBookFloorOneDay, subqueries, floorSubqueries)->Unit(benchmark::kMillisecond);

void BM_DayBookOneMonth(benchmark::State& state, DayBookStyle style)
{
    const QDate from(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    DayBookGrid grid;
    for (auto _ : state)
        benchmark::DoNotOptimize(grid = build(from, g_facts.lastDay, style));
    countLines(state, grid);
}
BENCHMARK_CAPTURE(BM_DayBookOneMonth, detail, DayBookStyle::Long)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DayBookOneMonth, summary, DayBookStyle::ShortSumm)->Unit(benchmark::kMillisecond);

// The lines of a day alone: the ledger read, without grid or cash.
void BM_DayBookLinesOneDay(benchmark::State& state)
{
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<DayBookLine> lines = readDayBookLines(*g_session, g_facts.busiestHead, g_day, g_day);
        n = lines.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["lines"] = double(n);
}
BENCHMARK(BM_DayBookLinesOneDay)->Unit(benchmark::kMillisecond);

// The lines of the month alone, the part of the month's book that reads.
void BM_DayBookLinesOneMonth(benchmark::State& state)
{
    const QDate from(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    qsizetype n = 0;
    for (auto _ : state) {
        const QList<DayBookLine> lines = readDayBookLines(*g_session, g_facts.busiestHead, from, g_facts.lastDay);
        n = lines.size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["lines"] = double(n);
}
BENCHMARK(BM_DayBookLinesOneMonth)->Unit(benchmark::kMillisecond);

// The print lines of the day's Detail book, particulars measured in Arial.
void BM_DayBookPrintLinesOneDay(benchmark::State& state)
{
    const DayBookGrid grid = build(g_day, g_day, DayBookStyle::Long);
    DayBookPrintSettings settings;
    settings.measureFont = QFont(QStringLiteral("Arial"));
    settings.measureFont.setPointSizeF(10);
    settings.howManyLine = QStringLiteral("40");
    settings.footerStyle = QStringLiteral("2");
    ReportRows buffer;
    for (auto _ : state) {
        FillPrintBuffer(buffer, grid, settings);
        benchmark::DoNotOptimize(buffer.rowCount());
    }
    state.counters["print lines"] = double(buffer.rowCount());
}
BENCHMARK(BM_DayBookPrintLinesOneDay)->Unit(benchmark::kMillisecond);

// The names of each row of the period read the former way: the holder, the
// member (of a row without an account) and the office with the row, one
// subquery a row, by Rno.
struct FormerNames {
    QString account, member, firm;
};

QHash<qint64, FormerNames> formerNames(const QDate& from, const QDate& to)
{
    QSqlQuery q = g_session->db().query(
        QStringLiteral("SELECT tm.Rno, CASE WHEN tm.Oid IS NOT NULL THEN (SELECT MIN(f.Name) FROM MMFirmms f "
                       "WHERE f.OfficeID = tm.Oid) END, CASE WHEN tm.AcNo IS NOT NULL AND CAST(tm.AcNo AS TEXT) "
                       "<> '' THEN %1 END, CASE WHEN (tm.AcNo IS NULL OR CAST(tm.AcNo AS TEXT) = '') AND "
                       "CAST(tm.Mno AS TEXT) <> '' THEN (SELECT Name FROM MMMember WHERE Mno = tm.Mno LIMIT 1) END "
                       "FROM TranMast tm WHERE tm.TranDate >= ? AND tm.TranDate <= ?")
            .arg(accountNameSql(QStringLiteral("tm.M_Type"), QStringLiteral("tm.AcNo"))),
        {from, to});
    QHash<qint64, FormerNames> names;
    while (q.next())
        names.insert(q.value(0).toLongLong(),
                     {q.value(2).toString(), q.value(3).toString(), q.value(1).toString()});
    return names;
}

// Every line of the period carries the names its row gives the former way.
bool namesAsBefore(const QDate& from, const QDate& to)
{
    const QHash<qint64, FormerNames> former = formerNames(from, to);
    const QList<DayBookLine> lines = readDayBookLines(*g_session, g_facts.busiestHead, from, to);
    for (const DayBookLine& l : lines) {
        const auto it = former.constFind(l.rno);
        const bool same = it != former.cend() && l.accountName == it->account && l.memberName == it->member
                          && l.firmName == it->firm;
        if (!same) {
            std::fprintf(stderr, "the line of row %lld reads \"%s\" / \"%s\" / \"%s\"; the former way \"%s\" / "
                                 "\"%s\" / \"%s\"\n",
                         l.rno, qPrintable(l.accountName), qPrintable(l.memberName), qPrintable(l.firmName),
                         it == former.cend() ? "(no row)" : qPrintable(it->account),
                         it == former.cend() ? "" : qPrintable(it->member),
                         it == former.cend() ? "" : qPrintable(it->firm));
            return false;
        }
    }
    std::printf("%lld lines of %s to %s read the names the former way reads\n", qint64(lines.size()),
                qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)));
    return true;
}

// Each floor gives each row of the day the names the former way gives it.
bool floorsGiveTheNames()
{
    const QHash<qint64, FormerNames> former = formerNames(g_day, g_day);
    const std::pair<const char*, QString (*)()> floors[] = {{"joins", floorJoins}, {"subqueries", floorSubqueries}};
    for (const auto& [label, floorSql] : floors) {
        QSqlQuery q = g_session->db().query(floorSql(), {g_day, g_day});
        while (q.next()) {
            const FormerNames f = former.value(q.value(0).toLongLong());
            const QString account = q.value(2).toString().isEmpty() ? QString() : q.value(18).toString();
            const QString member = q.value(14).toString().isEmpty() ? QString() : q.value(19).toString();
            if (q.value(17).toString() != f.firm || account != f.account || member != f.member) {
                std::fprintf(stderr, "the floor (%s) reads other names for row %lld\n", label,
                             q.value(0).toLongLong());
                return false;
            }
        }
    }
    return true;
}

// The lines and the grids of the day and the month, in every form, as text.
QStringList bookText()
{
    const QDate monthStart(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
    QStringList out;
    const std::pair<QDate, QDate> periods[] = {{g_day, g_day}, {monthStart, g_facts.lastDay}};
    auto text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
    for (const auto& [from, to] : periods) {
        for (const DayBookLine& l : readDayBookLines(*g_session, g_facts.busiestHead, from, to))
            out << QStringList{l.ct, QString::number(l.rno), text(l.recNo), l.acNo, l.tranDate.toString(Qt::ISODate),
                               l.tranType, l.name, text(l.srNo), QString::number(l.dr, 'f', 2),
                               QString::number(l.cr, 'f', 2), l.bankName, text(l.chqNo), l.narration, l.mType,
                               text(l.sid), l.mno, l.firmName, l.accountName, l.memberName}
                       .join(QLatin1Char('\t'));
        for (DayBookStyle style : {DayBookStyle::Long, DayBookStyle::Short, DayBookStyle::ShortSumm}) {
            const DayBookGrid g = build(from, to, style);
            out << QStringLiteral("grid %1 %2 %3 %4 %5 %6")
                       .arg(int(style))
                       .arg(g.openingCash, 0, 'f', 2)
                       .arg(g.closingCash, 0, 'f', 2)
                       .arg(g.openingRow)
                       .arg(g.closingRow)
                       .arg(g.totalsRow);
            for (const auto& r : g.rows)
                out << QStringList(r.begin(), r.end()).join(QLatin1Char('\t'));
        }
    }
    return out;
}

// Writes the book's text to the file, or compares it with the file's.
bool sameAsSaved(const QString& path)
{
    const QStringList now = bookText();
    QFile f(path);
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly) || f.write(now.join(QLatin1Char('\n')).toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%lld lines of the books written to %s\n", qint64(now.size()), qPrintable(path));
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QStringList saved = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(now.size(), saved.size()); ++i) {
        const QString a = i < now.size() ? now.at(i) : QStringLiteral("(none)");
        const QString b = i < saved.size() ? saved.at(i) : QStringLiteral("(none)");
        if (a != b) {
            std::fprintf(stderr, "line %lld differs from %s:\n  now:   %s\n  saved: %s\n", qint64(i + 1),
                         qPrintable(path), qPrintable(a), qPrintable(b));
            return false;
        }
    }
    std::printf("%lld lines of the books equal those of %s\n", qint64(now.size()), qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return runOnBenchSession(argc, argv, [&](Session& session, const SocietyFacts& facts) {
        g_facts = facts;
        g_session = &session;
        // The busiest day of the last month.
        const QDate monthStart(g_facts.lastDay.year(), g_facts.lastDay.month(), 1);
        QSqlQuery q = session.db().query(QStringLiteral("SELECT TranDate, COUNT(*) AS n FROM TranMast WHERE "
                                                        "TranDate >= ? AND TranDate <= ? GROUP BY TranDate "
                                                        "ORDER BY n DESC, TranDate"),
                                         {monthStart, g_facts.lastDay});
        g_day = q.next() ? toDate(q.value(0)) : g_facts.lastDay;
        const qint64 dayRows =
            session.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate = ?"), {g_day})
                .toLongLong();
        const qint64 monthRows = session.db()
                                     .scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE TranDate >= ? AND "
                                                            "TranDate <= ?"),
                                             {monthStart, g_facts.lastDay})
                                     .toLongLong();
        std::printf("%lld rows; the day %s holds %lld, the month from %s %lld; cash head %s\n", g_facts.rows,
                    qPrintable(g_day.toString(Qt::ISODate)), dayRows, qPrintable(monthStart.toString(Qt::ISODate)),
                    monthRows, qPrintable(g_facts.busiestHead));
        if (g_facts.rows == 0) {
            std::fprintf(stderr, "the database holds no society\n");
            return false;
        }
        if (!namesAsBefore(g_day, g_day) || !namesAsBefore(monthStart, g_facts.lastDay) || !floorsGiveTheNames())
            return false;
        if (const QString saved = qEnvironmentVariable("KOVIRA_BENCH_DAYBOOK_SAVED"); !saved.isEmpty())
            if (!sameAsSaved(saved))
                return false;
        return true;
    });
}
