// The frame every import follows (ImportFrame.h): the run, its write in one
// transaction and its record, and where it stands. The values of the former
// tables are in ImportSource.cpp, the plan in ImportPlan.cpp, the
// per-record step in ImportRecordStep.cpp, the owners and days in
// ImportOwners.cpp, the checks in ImportChecks.cpp, the report's text in
// ImportReportText.cpp.
#include "import/ImportFrame.h"
#include "import/ImportFrameParts.h"

#include "core/AmountValue.h"
#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/StringHelpers.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/InterestOwed.h"
#include "ledger/LedgerIndexesAside.h"
#include "ledger/TranRowBulkWriter.h"
#include "platform/db/Database.h"
#include "platform/db/EngineNames.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <exception>

namespace kovira {

using namespace importframe;

namespace importframe {

// How the books compare names and keys (importKey): " BANK A/C" and
// "bank a/c " name one head to a clerk, so two former records giving them
// give one key twice.
QString keyOf(const QString& text)
{
    return importKey(text);
}

// The place of a column among `columns`, as the engines take its name; -1
// for none.
int columnIndex(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (sameEngineName(columns[i], name))
            return int(i);
    return -1;
}

QString listed(const QStringList& items)
{
    QStringList shown = items.mid(0, kListedAtMost);
    if (items.size() > kListedAtMost)
        shown << QStringLiteral("and %1 more").arg(items.size() - kListedAtMost);
    return shown.join(QStringLiteral(", "));
}

QString money(double amount)
{
    return QString::number(roundPaise(amount), 'f', 2);
}

QString beyondLargest()
{
    return QStringLiteral("is beyond the largest amount the program keeps (%1)").arg(money(kLargestAmount));
}

bool samePaise(double a, double b)
{
    return std::fabs(roundPaise(a) - roundPaise(b)) < 0.005;
}

} // namespace importframe

namespace {

QString alreadyRan(const ImportKind& kind, const ImportRunRecord& run)
{
    return QStringLiteral("The %1 import ran on %2 at %3%4, from \"%5\". It runs once: nothing was imported now.")
        .arg(kind.caption, run.runOn.date().toString(QStringLiteral("dd/MM/yyyy")),
             run.runOn.time().toString(QStringLiteral("HH:mm")),
             run.runBy.isEmpty() ? QString() : QStringLiteral(" by ") + run.runBy, run.folder);
}

qint64 countRows(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// A kind that replaces asks first, naming what the books hold of it; a
// "No" imports nothing.
void confirmReplacement(Session& session, const ImportKind& kind, const ImportPlan& plan)
{
    Database& db = session.db();
    const auto rows = [](const QString& table, qint64 n) {
        return QStringLiteral("%1: %2 %3").arg(table).arg(n).arg(n == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    };
    QStringList held;
    for (const QString& table : plan.replacedTables())
        held << rows(table, countRows(db, table));
    qint64 ledgerRows = 0;
    for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals())
        ledgerRows += db.scalar(QStringLiteral("SELECT COUNT(*) FROM TranMast WHERE (%1)").arg(r.where), r.params)
                          .toLongLong();
    if (!plan.ledgerRemovals().isEmpty())
        held << rows(QStringLiteral("TranMast"), ledgerRows);
    if (Notice(session, QStringLiteral("Message"),
               plan.replacementQuestion().isEmpty()
                   ? QStringLiteral("The %1 conversion replaces what the books hold of it (%2). Replace it?")
                         .arg(kind.caption, held.join(QStringLiteral(", ")))
                   : plan.replacementQuestion()
                         + QStringLiteral("\n\nTo be replaced: %1.\n\nGo ahead?").arg(held.join(QStringLiteral(", "))),
               MessageIcon::Question, MessageButtons::YesNo, 1)
        != Answer::Yes)
        throw Refused(QStringLiteral("The %1 conversion was not made.").arg(kind.caption) + kNothing);
}

// The rows a statement, and a part of the run, writes at once: the progress
// is told after each part.
constexpr int kRowsAPart = 2000;

// Writes the rows a part at a time, each part in a savepoint of its own: a
// part that the database refuses is written again row by row, so that the
// refusal names the record of the row it refused.
template <class Row, class Write>
void writeInParts(Database& db, const QString& table, const QList<Row>& rows, const QList<SourceRow>& origins,
                  ImportProgressTeller& teller, const Write& write)
{
    teller.begin(ImportProgress::Step::Writing, table, int(rows.size()));
    for (qsizetype from = 0; from < rows.size(); from += kRowsAPart) {
        const QList<Row> part = rows.mid(from, kRowsAPart);
        try {
            Transaction t(db);
            write(part);
            t.commit();
        } catch (const KoviraError&) {
            for (qsizetype i = 0; i < part.size(); ++i) {
                try {
                    write(QList<Row>{part[i]});
                } catch (const KoviraError& e) {
                    throw ImportRowRefused(origins[from + i], e.description());
                }
            }
            throw;
        }
        teller.written(int(from + part.size()));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Progress

namespace {

thread_local ImportProgressScope* t_progressScope = nullptr;

} // namespace

ImportProgressScope::ImportProgressScope(ImportProgressSink sink) : m_sink(std::move(sink)), m_outer(t_progressScope)
{
    t_progressScope = this;
}

ImportProgressScope::~ImportProgressScope()
{
    t_progressScope = m_outer;
}

const ImportProgressSink* ImportProgressScope::current()
{
    return t_progressScope && t_progressScope->m_sink ? &t_progressScope->m_sink : nullptr;
}

namespace {

thread_local ImportChartScope* t_chartScope = nullptr;

} // namespace

ImportChartScope::ImportChartScope(QString press, QStringList chartKinds)
    : m_press(std::move(press)), m_kinds(std::move(chartKinds)), m_outer(t_chartScope)
{
    t_chartScope = this;
}

ImportChartScope::~ImportChartScope()
{
    t_chartScope = m_outer;
}

const ImportChartScope* ImportChartScope::current()
{
    return t_chartScope;
}

namespace {

const QString kRunColumns = QStringLiteral("RunOn, RunBy, Folder, Kind, Caption, Report");

ImportRunRecord runRecord(const QSqlQuery& q)
{
    ImportRunRecord r;
    r.runOn = q.value(0).toDateTime();
    r.runBy = q.value(1).toString();
    r.folder = q.value(2).toString();
    r.kind = q.value(3).toString();
    r.caption = q.value(4).toString().isEmpty() ? r.kind : q.value(4).toString();
    r.report = q.value(5).toString();
    return r;
}

} // namespace

std::optional<ImportRunRecord> importRunOf(Database& db, const QString& kindCode)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM ImportRun WHERE Kind = ?").arg(kRunColumns), {kindCode});
    if (!q.next())
        return std::nullopt;
    return runRecord(q);
}

QList<ImportRunRecord> importRuns(Database& db)
{
    QList<ImportRunRecord> runs;
    QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM ImportRun ORDER BY RunOn DESC, Kind").arg(kRunColumns));
    while (q.next())
        runs << runRecord(q);
    return runs;
}

ImportReport runImport(Session& session, const ImportKind& kind, const QString& folder, const ImportBuilder& build)
{
    Database& db = session.db();
    if (const auto before = importRunOf(db, kind.code); before && !kind.replaces)
        throw KoviraError(alreadyRan(kind, *before));

    ImportProgressTeller teller(ImportProgressScope::current());

    // 1. Read the source whole and plan every row.
    ImportSource source(folder, kind.skipsDamagedRecords);
    source.holdDatesTo(session.WorkingDate);
    ImportPlan plan(session);
    source.tellProgressTo(&teller);
    plan.tellProgressTo(&teller);
    build(plan, source);
    holdRowsToOwners(plan);
    noteDrawnBeyondHeld(plan);
    for (const ImportPlan::OnceHeld& step : plan.onceHeldSteps())
        step(plan);
    teller.flush();
    ImportReport& report = plan.report();
    report.endMessage = kind.endMessage;
    // Every table opened, in the order opened, with the rows it holds.
    QList<ImportReport::Source> sources;
    QStringList damaged;
    for (int i = 0; i < source.opened().size(); ++i) {
        ImportReport::Source s{source.opened()[i], source.rowsOf(i), 0, {}};
        for (const ImportReport::Source& counted : std::as_const(report.sources))
            if (counted.table == s.table) {
                s.taken = counted.taken;
                s.skipped = counted.skipped;
            }
        for (const ImportSource::Damaged& d : source.damagedOf(i)) {
            ++s.skipped[kDamagedRecord];
            damaged << QStringLiteral("%1: %2; the record was skipped%3.")
                           .arg(d.row.where(), d.why,
                                figuresListed(d.figures));
        }
        sources << s;
    }
    report.sources = sources;
    report.notes = source.codePageNotes() + damaged + report.notes;
    refuseHeadsNotInChart(db, plan);
    if (kind.replaces)
        confirmReplacement(session, kind, plan);
    refuseTextsThatCannotBeStored(plan);

    // 2. Write, in one transaction.
    Transaction t(db);
    const bool ledger = !plan.ledgerRows().isEmpty() || !plan.ledgerRemovals().isEmpty();
    // The rows written are told apart by their row numbers: no other desk
    // adds ledger rows while the import writes them.
    if (ledger && db.engine() == Engine::PostgreSQL)
        db.exec(QStringLiteral("LOCK TABLE TranMast IN EXCLUSIVE MODE"));
    // The run is recorded first: a second desk running the same import
    // meanwhile stops at the record's key, and once its savepoint has rolled
    // back (on PostgreSQL nothing more runs in a failed one) is told when
    // the first ran.
    std::exception_ptr notRecorded;
    {
        Transaction mark(db);
        try {
            if (kind.replaces)
                db.exec(QStringLiteral("DELETE FROM ImportRun WHERE Kind = ?"), {kind.code});
            report.run = {QDateTime::currentDateTime(), session.CurrentUser, folder, kind.code, kind.caption, {}};
            db.exec(QStringLiteral("INSERT INTO ImportRun (Kind, Caption, Folder, RunOn, RunBy) VALUES (?, ?, ?, ?, ?)"),
                    {kind.code, kind.caption, folder, report.run.runOn, session.CurrentUser});
            mark.commit();
        } catch (const DbError&) {
            notRecorded = std::current_exception();
        }
    }
    if (notRecorded) {
        if (const auto before = importRunOf(db, kind.code))
            throw KoviraError(alreadyRan(kind, *before));
        std::rethrow_exception(notRecorded);
    }
    for (const QString& table : plan.replacedTables())
        report.replaced.append({table, db.exec(QStringLiteral("DELETE FROM %1").arg(table))});
    refuseKeysPresent(db, plan);
    noteOwnersAbsent(plan);

    const qint64 lastRno = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Rno), 0) FROM TranMast")).toLongLong();
    QHash<QString, qint64> rowsBefore;
    for (const MasterTarget& m : plan.targets())
        rowsBefore.insert(m.table, countRows(db, m.table));
    QMap<QString, double> sumsBefore;
    for (auto it = plan.amountsRead().cbegin(); it != plan.amountsRead().cend(); ++it) {
        const QStringList tc = it.key().split(QLatin1Char('.'));
        if (tc.size() == 2)
            sumsBefore.insert(it.key(), columnSum(db, tc[0], tc[1]));
    }
    // The rows the run replaces: how many, and what they moved each head by
    // (an opening row moves none), so that each head is expected to move by
    // what the plan adds less what goes.
    QHash<QString, QPair<QString, double>> expectedMoves = plan.headMovements();
    qint64 rowsToRemove = 0;
    double amountToRemove = 0;
    for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals()) {
        QSqlQuery q = db.query(QStringLiteral("SELECT Cr_Ac, Dr_Ac, TranType, COUNT(*), COALESCE(SUM(Cr_Amt), 0), "
                                              "COALESCE(SUM(Dr_Amt), 0) FROM TranMast WHERE (%1) "
                                              "GROUP BY Cr_Ac, Dr_Ac, TranType")
                                   .arg(r.where),
                               r.params);
        while (q.next()) {
            const double cr = q.value(4).toDouble();
            const double dr = q.value(5).toDouble();
            rowsToRemove += q.value(3).toLongLong();
            amountToRemove += cr + dr;
            if (q.value(2).toString().trimmed() == TranCode::Opening)
                continue;
            for (const auto& [head, moved] : {std::pair{q.value(0).toString(), cr - dr}, std::pair{q.value(1).toString(), dr - cr}}) {
                const QString key = keyOf(head);
                if (key.isEmpty())
                    continue;
                auto e = expectedMoves.find(key);
                if (e == expectedMoves.end())
                    e = expectedMoves.insert(key, {head, 0.0});
                e->second = roundPaise(e->second - moved);
            }
        }
    }
    QStringList headsMoved;
    for (auto it = expectedMoves.cbegin(); it != expectedMoves.cend(); ++it)
        headsMoved << TrimTrailingBlanks(it->first);
    const QHash<QString, double> balancesBefore = balancesOf(db, headsMoved);

    for (const MasterTarget& m : plan.targets())
        writeInParts(db, m.table, m.rows, m.origins, teller,
                     [&](const QList<QVariantList>& part) { db.insertRows(m.table, m.columns, part); });
    for (const ImportPlan::ColumnChange& c : plan.changes()) {
        const QString what = c.table + QLatin1Char('.') + c.column;
        int changed = 0;
        try {
            changed = db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(c.table, c.column, c.keyColumn),
                              {c.value, c.key});
        } catch (const KoviraError& e) {
            throw ImportRowRefused(c.origin, e.description());
        }
        auto counted = std::find_if(report.changed.begin(), report.changed.end(),
                                    [&](const ImportReport::Target& t) { return t.table == what; });
        if (counted == report.changed.end())
            report.changed.append({what, changed});
        else
            counted->written += changed;
    }

    // A former system's interest leg on an account whose stored run is
    // still to be posted would count the run's interest twice.
    if (const QString why = HandInterestLegRefusal(session, plan.ledgerRows()); !why.isEmpty())
        throw KoviraError(why + QStringLiteral("; nothing was imported."));

    qint64 rowsRemoved = 0;
    if (ledger) {
        TranRowBulkWriter writer(db, plan.ledgerRows().size());
        for (const ImportPlan::LedgerRemoval& r : plan.ledgerRemovals())
            rowsRemoved += writer.remove(r.where, r.params);
        report.ledgerRowsRemoved = int(rowsRemoved);
        report.ledgerAmountRemoved = roundPaise(amountToRemove);
        writeInParts(db, QStringLiteral("TranMast"), plan.ledgerRows(), plan.ledgerOrigins(), teller,
                     [&](const QList<TranRow>& part) { writer.add(part); });
        // The ledger's indexes, when they were set aside, a busy bar told
        // of each as it stands.
        writer.finish([&](int done, int) {
            if (done == 0)
                teller.begin(ImportProgress::Step::Writing, QStringLiteral("TranMast's indexes"), 0);
            else
                teller.written(done);
        });
        // The day totals of the days written are summed again here, once
        // for the whole write, so that the heads' balances below read them.
        teller.begin(ImportProgress::Step::Writing, QStringLiteral("HeadDayTotal"), 0);
        bringHeadDayTotalsUpToDate(db);
    }
    for (const ImportPlan::AfterWrite& step : plan.afterWriteSteps())
        step(db, report);

    // 3. Check what was written against what was read.
    teller.begin(ImportProgress::Step::Checking, QString(), 0);
    QStringList differ;
    for (const MasterTarget& m : plan.targets()) {
        const qint64 written = countRows(db, m.table) - rowsBefore.value(m.table);
        report.targets.append({m.table, int(written)});
        if (written != m.rows.size())
            differ << QStringLiteral("%1: %2 rows planned, %3 written").arg(m.table).arg(m.rows.size()).arg(written);
    }
    if (ledger) {
        QSqlQuery q = db.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Cr_Amt), 0) + COALESCE(SUM(Dr_Amt), 0) "
                                              "FROM TranMast WHERE Rno > ?"),
                               {lastRno});
        q.next();
        const qint64 written = q.value(0).toLongLong();
        report.targets.append({QStringLiteral("TranMast"), int(written)});
        if (written != plan.ledgerRows().size())
            differ << QStringLiteral("TranMast: %1 rows planned, %2 written").arg(plan.ledgerRows().size()).arg(written);
        const double amount = q.value(1).toDouble();
        if (plan.amountsRead().contains(QStringLiteral("TranMast")) || amount != 0)
            report.amounts.append({QStringLiteral("TranMast"), plan.amountsRead().value(QStringLiteral("TranMast")),
                                   amount});
    }
    for (auto it = plan.amountsRead().cbegin(); it != plan.amountsRead().cend(); ++it) {
        const QStringList tc = it.key().split(QLatin1Char('.'));
        if (tc.size() == 2)
            report.amounts.append({it.key(), it.value(), columnSum(db, tc[0], tc[1]) - sumsBefore.value(it.key())});
    }
    for (const ImportReport::Amount& a : std::as_const(report.amounts))
        if (!samePaise(a.read, a.written))
            differ << QStringLiteral("%1: %2 read, %3 written").arg(a.what, money(a.read), money(a.written));
    if (rowsRemoved != rowsToRemove)
        differ << QStringLiteral("TranMast: %1 rows to replace, %2 removed (a row was named twice)")
                      .arg(rowsToRemove)
                      .arg(rowsRemoved);
    const QHash<QString, double> balancesAfter = balancesOf(db, headsMoved);
    for (auto it = expectedMoves.cbegin(); it != expectedMoves.cend(); ++it) {
        const double moved = balancesAfter.value(it.key()) - balancesBefore.value(it.key());
        if (!samePaise(moved, it->second))
            differ << QStringLiteral("the head \"%1\" moved by %2 and the former data say %3")
                          .arg(it->first, money(moved), money(it->second));
        else
            ++report.headsReconciled;
    }
    if (!differ.isEmpty())
        throw KoviraError(QStringLiteral("What was written differs from what was read:\n") + listed(differ) + kNothing);

    // 4. Record and commit.
    int rowsRead = 0;
    for (const ImportReport::Source& s : std::as_const(report.sources))
        rowsRead += s.read;
    int rowsWritten = 0;
    for (const ImportReport::Target& w : std::as_const(report.targets))
        rowsWritten += w.written;
    double amountRead = 0, amountWritten = 0;
    for (const ImportReport::Amount& a : std::as_const(report.amounts)) {
        amountRead += a.read;
        amountWritten += a.written;
    }
    db.exec(QStringLiteral("UPDATE ImportRun SET RowsRead = ?, RowsWritten = ?, AmountRead = ?, AmountWritten = ?, "
                           "Report = ? WHERE Kind = ?"),
            {rowsRead, rowsWritten, roundPaise(amountRead), roundPaise(amountWritten), report.text(), kind.code});
    t.commit();

    QStringList written;
    for (const ImportReport::Target& w : std::as_const(report.targets))
        if (w.written > 0)
            written << w.table;
    for (const ImportReport::Target& w : std::as_const(report.replaced))
        if (w.written > 0 && !written.contains(w.table))
            written << w.table;
    if (ledger)
        written << QStringLiteral("HeadDayTotal");
    // The import stands if this fails; the reads are only slower until the
    // engine's own upkeep catches up. Runs taken as one (the import screen's
    // presses) analyse the tables once, at their end.
    analyseAfterBulkWrite(db, written);
    return report;
}

} // namespace kovira
