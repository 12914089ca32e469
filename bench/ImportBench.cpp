// The import of a former general ledger: a synthetic journal (Jentry00) of
// 100,000 legs with its chart of heads, taken over by ImportLedger, beside
// the floor of inserting as many TranMast rows in one transaction and
// summing the heads' day totals once (as BM_SumAllDayTotals of
// LedgerBench.cpp does). Beside them, the imports of former saving accounts
// of the same size: 100,000 transactions in SaveTran (ImportSaving) and in
// Ext1Tran (ImportOtherSaving), against the same floor. Each run is rolled
// back, so every iteration starts on the same empty society. Last, a small
// saving import on a ledger that holds the former ledger already. Beside
// them, the former ledger of 240,000 legs (BM_ImportLedgerLarge). Last, a
// whole former society imported button by button as the import screen runs
// it (BM_ImportFormerSociety, KOVIRA_BENCH_SOCIETY_SCALE sizes it), beside
// its outcome floor.
//
//   kovira_bench_import                                     SQLite, in a temporary folder
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_import   PostgreSQL (the schema is made if missing)

#include "BenchDialogs.h"
#include "BenchRun.h"
#include "FormerSociety.h"
#include "core/Session.h"
#include "import/ImportDispatch.h"
#include "import/ImportLedger.h"
#include "import/ImportSaving.h"
#include "ledger/HeadDayTotals.h"
#include "ledger/LedgerIndexesAside.h"
#include "ledger/TranMast.h"
#include "ledger/TranRowBulkWriter.h"
#include "shell/DatabaseSchema.h"
#include "support/DbaseFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kovira;
using namespace kovira::test;

namespace {

constexpr int kLegs = 100000;
constexpr int kHeads = 120;

Session* g_session = nullptr;
QString g_folder;

QString headName(int i)
{
    return QStringLiteral("Head %1 A/c").arg(i, 3, 10, QLatin1Char('0'));
}

QString g_smallFolder;

// After a run rolled back: on PostgreSQL the rows it wrote stay in the
// tables and their indexes as dead rows until a vacuum sweeps them, and the
// next run would find every key it writes there again. They are swept
// (not timed), so that each run starts on an empty society, as an import
// does.
void sweep(Database& db)
{
    if (db.engine() != Engine::PostgreSQL)
        return;
    QStringList tables;
    for (const QSqlRecord& r : db.records(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")))
        tables << r.value(0).toString();
    db.exec(QStringLiteral("VACUUM ") + tables.join(QStringLiteral(", ")));
}

// The former ledger of a society of the largest size imported so far:
// 240,000 legs, beside the 100,000 of the others.
constexpr int kLargeLegs = 240000;
QString g_largeFolder;

// Vouchers of two legs over a year, each moving a whole number of rupees
// and paise from one head to another.
void writeFormerLedger(const QString& folder, int count = kLegs)
{
    bench::writeFormerLedger(folder, count);
}

void BM_ImportLedger(benchmark::State& state)
{
    Database& db = g_session->db();
    qint64 rows = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        const ImportReport report = ImportLedger(*g_session, g_folder);
        rows = report.targets.isEmpty() ? 0 : report.targets.last().written;
        state.PauseTiming();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ImportLedger)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same import of 240,000 legs, timed by the clock (on PostgreSQL most
// of the work is the server's): its rows a second are the legs over the
// wall time.
void BM_ImportLedgerLarge(benchmark::State& state)
{
    Database& db = g_session->db();
    qint64 rows = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        const ImportReport report = ImportLedger(*g_session, g_largeFolder);
        rows = report.targets.isEmpty() ? 0 : report.targets.last().written;
        state.PauseTiming();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportLedgerLarge)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The floor: the same number of rows through one prepared statement in one
// transaction (nested in the benchmark's, as the import's), then the day
// totals summed once from the whole ledger.
void BM_FloorInsertRowsAndSumOnce(benchmark::State& state)
{
    Database& db = g_session->db();
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        auto own = std::make_unique<Transaction>(db);
        const QDate first(2009, 4, 1);
        for (int i = 0; i < kLegs; ++i)
            db.exec(QStringLiteral("INSERT INTO TranMast (Rec_No, Sid, M_Type, Ano, TranDate, Cr_Amt, Dr_Amt, Cr_Ac, "
                                   "Narration, RptMod) VALUES (?, 0, 'JRNL', '', ?, ?, ?, ?, ?, 'JRNL')"),
                    {double(i / 2 + 1), first.addDays((i / 2) % 365), i % 2 ? 0.0 : 10.0, i % 2 ? 10.0 : 0.0,
                     headName(i % kHeads), QStringLiteral("Voucher %1").arg(i / 2 + 1)});
        rebuildHeadDayTotals(db);
        own->commit();
        state.PauseTiming();
        own.reset();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloorInsertRowsAndSumOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

// The outcome floor of an import: the rows the import leaves in the
// society's tables, captured once from a run rolled back, written again by
// one bulk insert a table (as many rows to a statement as the engine binds)
// in one transaction, and the heads' day totals summed once. Before the
// timing the floor is made once and every row of every table it wrote is
// compared with the import's; a difference skips the floor.
struct WrittenTable {
    QString table;
    QStringList columns;  // without the table's own row number
    QList<QVariantList> rows;
};

bool summedOnce(const QString& table)
{
    return table.compare(QLatin1String("HeadDayTotal"), Qt::CaseInsensitive) == 0
        || table.compare(QLatin1String("HeadLineTotal"), Qt::CaseInsensitive) == 0
        || table.compare(QLatin1String("HeadYearTotal"), Qt::CaseInsensitive) == 0;
}

QStringList ownNumbered(Database& db, const QString& table)
{
    QStringList out;
    const QString sql = db.engine() == Engine::SQLite
                            ? QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk = 1 AND upper(type) = 'INTEGER'")
                            : QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                             "current_schema() AND table_name = lower(?) AND (column_default LIKE "
                                             "'nextval%' OR is_identity = 'YES')");
    for (const QSqlRecord& r : db.records(sql, {table}))
        out << r.value(0).toString().toLower();
    return out;
}

// Every table that holds rows, with them, in the order of the table's own
// row number where it has one (the order they were written in, which
// numbers the ledger's rows and orders a day's rows in every book), then of
// every column.
QList<WrittenTable> tablesWithRows(Database& db)
{
    QList<WrittenTable> out;
    QStringList tables = db.connection().tables();
    tables.sort(Qt::CaseInsensitive);
    QSet<QString> seen;
    for (QString table : tables) {
        // PostgreSQL names a table of a schema other than "public" with its
        // schema, and lists the tables of every schema of the database (the
        // benchmarks' other societies among them); the connection's search
        // path finds the society's own by its name, read once.
        table = table.section(QLatin1Char('.'), -1);
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;  // the engine's own
        // The commit's mark (one row, its own token and time at every
        // commit) is the connection's, not the import's outcome.
        if (table.compare(QLatin1String("CommandMark"), Qt::CaseInsensitive) == 0)
            continue;
        if (seen.contains(table.toLower()))
            continue;
        seen.insert(table.toLower());
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong() == 0)
            continue;
        WrittenTable w{table, {}, {}};
        const QStringList skip = ownNumbered(db, table);
        for (const QString& c : db.columns(table))
            if (!skip.contains(c.toLower()))
                w.columns << c;
        QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                   .arg(w.columns.join(", "), table, (skip + w.columns).join(", ")));
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < w.columns.size(); ++c)
                row << q.value(c);
            w.rows << row;
        }
        out << w;
    }
    return out;
}

// A row as text, amounts to the paisa (the day totals are sums of doubles,
// which another order of adding moves in the last binary digits).
QString rowText(const QVariantList& row)
{
    QStringList values;
    for (const QVariant& v : row)
        values << (v.isNull() ? QStringLiteral("NULL")
                              : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    return values.join(QLatin1Char('|'));
}

QStringList asText(const QList<WrittenTable>& tables)
{
    QStringList out;
    for (const WrittenTable& t : tables)
        for (const QVariantList& row : t.rows)
            out << t.table + QLatin1Char(' ') + rowText(row);
    return out;
}

// The rows of `after` that did not stand in `before`.
QList<WrittenTable> added(const QList<WrittenTable>& after, const QList<WrittenTable>& before)
{
    QList<WrittenTable> out;
    for (WrittenTable t : after) {
        QHash<QString, int> stood;
        for (const WrittenTable& b : before)
            if (b.table == t.table)
                for (const QVariantList& row : b.rows)
                    ++stood[rowText(row)];
        QList<QVariantList> rows;
        for (const QVariantList& row : t.rows) {
            auto it = stood.find(rowText(row));
            if (it != stood.end() && *it > 0)
                --*it;
            else
                rows << row;
        }
        t.rows = rows;
        if (!t.rows.isEmpty())
            out << t;
    }
    return out;
}

// The rows as the import writes them: every table's by Database::insertRows
// (on PostgreSQL a large call goes by COPY), the ledger's into an empty
// ledger with its indexes set aside and built again once the rows stand
// (TranRowBulkWriter, on PostgreSQL from 20,000 rows), then the heads' day
// totals, lines and years of the rows' days summed once, as the import's commit
// sums them (on PostgreSQL the lines' key set aside while many days are
// summed into empty totals), in a transaction of its own, as the import
// writes.
void floorWrite(Database& db, const QList<WrittenTable>& written)
{
    Transaction own(db);
    qsizetype ledgerRows = 0;
    for (const WrittenTable& t : written)
        if (t.table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) == 0)
            ledgerRows += t.rows.size();
    TranRowBulkWriter ledger(db, ledgerRows);
    QSet<QDate> days;
    for (const WrittenTable& t : written) {
        if (summedOnce(t.table))
            continue;
        db.insertRows(t.table, t.columns, t.rows);
        if (t.table.compare(QLatin1String("TranMast"), Qt::CaseInsensitive) != 0)
            continue;
        qsizetype day = 0;
        while (t.columns[day].compare(QLatin1String("TranDate"), Qt::CaseInsensitive) != 0)
            ++day;
        for (const QVariantList& row : t.rows)
            days.insert(row.value(day).toDate());
    }
    ledger.finish();
    noteLedgerDays(db, QList<QDate>(days.cbegin(), days.cend()));
    bringHeadDayTotalsUpToDate(db);
    own.commit();
}

void floorOfImport(benchmark::State& state, ImportReport (*import)(Session&, const QString&))
{
    Database& db = g_session->db();
    const QList<WrittenTable> before = tablesWithRows(db);  // the settings
    QList<WrittenTable> written;
    {
        Transaction t(db);
        import(*g_session, g_folder);
        written = added(tablesWithRows(db), before);
    }
    sweep(db);
    const QStringList want = asText(written);
    QStringList got;
    {
        Transaction t(db);
        floorWrite(db, written);
        got = asText(added(tablesWithRows(db), before));
    }
    sweep(db);
    if (got != want) {
        for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
            if (got.value(i) != want.value(i)) {
                std::fprintf(stderr, "the floor writes otherwise than the import at row %lld:\n  import %s\n  floor  %s\n",
                             qint64(i), qPrintable(want.value(i)), qPrintable(got.value(i)));
                break;
            }
        state.SkipWithError("the floor writes otherwise than the import");
        return;
    }
    std::printf("the floor wrote what the import wrote: %lld rows compared\n", qint64(want.size()));
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        floorWrite(db, written);
        state.PauseTiming();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(want.size());
}

void BM_FloorLedgerImportOutcome(benchmark::State& state)
{
    floorOfImport(state, &ImportLedger);
}
BENCHMARK(BM_FloorLedgerImportOutcome)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import of former saving accounts: 1,000 accounts of both kinds and
// 100,000 transactions (SaveTran) over a year, beside the same floor.
constexpr int kSavingRows = 100000;
constexpr int kSavingAccounts = 1000;

QString savingNumber(int i)
{
    return (i % 2 ? QStringLiteral("S%1") : QStringLiteral("%1")).arg(i + 1);
}

// Transactions over a year on the accounts, each a whole number of rupees
// and paise, the types in turn.
void writeSavingTransactions(const QString& path, int count, const QStringList& types)
{
    QList<DbaseRecord> rows;
    rows.reserve(count);
    const QDate first(2009, 4, 1);
    for (int i = 0; i < count; ++i)
        rows.append({{savingNumber((i * 37) % kSavingAccounts), first.addDays(i % 365), types[i % types.size()],
                      double((i * 7919) % 100000) / 100.0 + 1, QStringLiteral("Cash A/c"),
                      QStringLiteral("Transaction %1").arg(i + 1)}});
    writeDbaseTable(path,
                    {{"Sno", 'C', 8}, {"TDate", 'D', 8}, {"Type", 'C', 2}, {"Tamt", 'N', 12, 2},
                     {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}},
                    rows, DbaseKind::FoxPro2);
}

void writeFormerSavings(const QString& folder)
{
    QList<DbaseRecord> accounts;
    for (int i = 0; i < kSavingAccounts; ++i)
        accounts.append({{savingNumber(i), QStringLiteral("Holder %1").arg(i), QVariant(), QVariant(),
                          QStringLiteral("Station Road"), QVariant(), QVariant(), QVariant(), QVariant(),
                          QDate(2005, 4, 1).addDays(i), QVariant(), QVariant(), double(i * 10)}});
    writeDbaseTable(folder + QStringLiteral("/SAVEMAST.DBF"),
                    {{"Sno", 'C', 8}, {"Name1", 'C', 30}, {"Name2", 'C', 30}, {"Name3", 'C', 30}, {"Add1", 'C', 30},
                     {"Add2", 'C', 30}, {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                     {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Nominee", 'C', 30}, {"Op_Baldue", 'N', 12, 2}},
                    accounts, DbaseKind::FoxPro2);
    writeSavingTransactions(folder + QStringLiteral("/SAVETRAN.DBF"), kSavingRows,
                            {QStringLiteral("SD"), QStringLiteral("W"), QStringLiteral("SI")});
}

// One import per iteration, rolled back; the rows it wrote to its last
// target (the ledger) are counted.
void benchImport(benchmark::State& state, ImportReport (*import)(Session&, const QString&))
{
    Database& db = g_session->db();
    qint64 rows = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        const ImportReport report = import(*g_session, g_folder);
        rows = report.targets.isEmpty() ? 0 : report.targets.last().written;
        state.PauseTiming();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_ImportSaving(benchmark::State& state)
{
    benchImport(state, &ImportSaving);
}
BENCHMARK(BM_ImportSaving)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloorSavingImportOutcome(benchmark::State& state)
{
    floorOfImport(state, &ImportSaving);
}
BENCHMARK(BM_FloorSavingImportOutcome)->Unit(benchmark::kMillisecond)->Iterations(3);

// Another program's saving accounts: the same accounts in Ext1Mast with a
// member number, 100,000 transactions in Ext1Tran, and an empty second pass.
void writeOtherSavings(const QString& folder)
{
    QList<DbaseRecord> accounts;
    for (int i = 0; i < kSavingAccounts; ++i)
        accounts.append({{savingNumber(i), QString::number(i + 1), QStringLiteral("Holder %1").arg(i), QVariant(),
                          QVariant(), QStringLiteral("Station Road"), QVariant(), QVariant(), QVariant(), QVariant(),
                          QDate(2005, 4, 1).addDays(i), QVariant(), QVariant(), double(i * 10)}});
    writeDbaseTable(folder + QStringLiteral("/EXT1MAST.DBF"),
                    {{"Sno", 'C', 8}, {"mno", 'C', 8}, {"Name1", 'C', 30}, {"Name2", 'C', 30}, {"Name3", 'C', 30},
                     {"Add1", 'C', 30}, {"Add2", 'C', 30}, {"Add3", 'C', 30}, {"Phone1", 'C', 15},
                     {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Nominee", 'C', 30},
                     {"Op_Baldue", 'N', 12, 2}},
                    accounts, DbaseKind::FoxPro2);
    writeSavingTransactions(folder + QStringLiteral("/EXT1TRAN.DBF"), kSavingRows,
                            {QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("I")});
    writeDbaseTable(folder + QStringLiteral("/EXT2MAST.DBF"),
                    {{"Sno", 'C', 8}, {"mno", 'C', 8}, {"Name1", 'C', 30}, {"Add1", 'C', 30}, {"Add2", 'C', 30},
                     {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15}, {"Op_Dt", 'D', 8},
                     {"cl_Dt", 'D', 8}, {"Op_Baldue", 'N', 12, 2}},
                    {}, DbaseKind::FoxPro2);
    writeSavingTransactions(folder + QStringLiteral("/EXT2TRAN.DBF"), 0, {QStringLiteral("D")});
}

void BM_ImportOtherSaving(benchmark::State& state)
{
    benchImport(state, &ImportOtherSaving);
}
BENCHMARK(BM_ImportOtherSaving)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloorOtherSavingImportOutcome(benchmark::State& state)
{
    floorOfImport(state, &ImportOtherSaving);
}
BENCHMARK(BM_FloorOtherSavingImportOutcome)->Unit(benchmark::kMillisecond)->Iterations(3);

// A small import on a ledger that holds a large one already: the former
// ledger imported and committed once (not timed), then the saving accounts
// of a small society, 20 accounts and 83 transactions over ten days, each
// run rolled back. Its heads' day totals are summed again for the ten days
// it writes, not for the ledger's year. The ledger is removed at the end.
void writeSmallSavings(const QString& folder)
{
    QList<DbaseRecord> accounts;
    for (int i = 0; i < 20; ++i)
        accounts.append({{QString::number(i + 1), QStringLiteral("Holder %1").arg(i), QVariant(), QVariant(),
                          QStringLiteral("Station Road"), QVariant(), QVariant(), QVariant(), QVariant(),
                          QDate(2005, 4, 1).addDays(i), QVariant(), QVariant(), double(i * 10)}});
    writeDbaseTable(folder + QStringLiteral("/SAVEMAST.DBF"),
                    {{"Sno", 'C', 8}, {"Name1", 'C', 30}, {"Name2", 'C', 30}, {"Name3", 'C', 30}, {"Add1", 'C', 30},
                     {"Add2", 'C', 30}, {"Add3", 'C', 30}, {"Phone1", 'C', 15}, {"Phone2", 'C', 15},
                     {"Op_Dt", 'D', 8}, {"cl_Dt", 'D', 8}, {"Nominee", 'C', 30}, {"Op_Baldue", 'N', 12, 2}},
                    accounts, DbaseKind::FoxPro2);
    QList<DbaseRecord> rows;
    for (int i = 0; i < 83; ++i)
        rows.append({{QString::number(i % 20 + 1), QDate(2010, 4, 1).addDays(i % 10), QStringLiteral("SD"),
                      double(i + 1), QStringLiteral("Cash A/c"), QStringLiteral("Deposit %1").arg(i + 1)}});
    writeDbaseTable(folder + QStringLiteral("/SAVETRAN.DBF"),
                    {{"Sno", 'C', 8}, {"TDate", 'D', 8}, {"Type", 'C', 2}, {"Tamt", 'N', 12, 2},
                     {"OtherAc", 'C', 30}, {"TDetail", 'C', 40}},
                    rows, DbaseKind::FoxPro2);
}

void BM_SmallImportAfterLargeLedger(benchmark::State& state)
{
    Database& db = g_session->db();
    const ImportReport ledger = ImportLedger(*g_session, g_folder);
    const double ledgerRows = ledger.targets.isEmpty() ? 0 : ledger.targets.last().written;
    qint64 rows = 0;
    for (auto _ : state) {
        auto t = std::make_unique<Transaction>(db);
        const ImportReport report = ImportSaving(*g_session, g_smallFolder);
        rows = report.targets.isEmpty() ? 0 : report.targets.last().written;
        state.PauseTiming();
        t.reset();
        sweep(db);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["ledger"] = ledgerRows;
    Transaction t(db);
    for (const char* table : {"TranMast", "Acc_Mast", "Ac_Group", "ImportRun"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    rebuildHeadDayTotals(db);
    t.commit();
}
BENCHMARK(BM_SmallImportAfterLargeLedger)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole former society as a clerk imports it from the import screen:
// every button of the previous version's column in the order they stand,
// each its own run and its own commit, into a new society. Every iteration
// starts on a database of its own, made (not timed) with the schema and the
// society's posting heads; the former tables (about 700,000 rows in the
// books once imported) are written once. Its rows a second are the rows the
// runs write (the ledger's and the masters', as each run's report counts
// them) over the wall time; `rows` counts every row it leaves in the
// society's tables, the heads' day totals and lines among them.
QString g_societyFolder;
ConnectionSettings g_societySettings;
qint64 g_societyRecords = 0;
qint64 g_societyWritten = 0;  // by the imports, as their reports count them

std::unique_ptr<Session> newSociety()
{
    if (g_societySettings.engine == Engine::SQLite) {
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            QFile::remove(g_societySettings.sqliteFile + QString::fromLatin1(end));
    } else {
        ConnectionSettings server = g_societySettings;
        server.schema.clear();
        Database::open(server)->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(g_societySettings.schema));
    }
    auto session = std::make_unique<Session>();
    session->DbConnection = Database::open(g_societySettings);
    bench::giveBenchDialogs(*session);
    ensureSchema(session->db());
    session->CurrentUser = QStringLiteral("bench");
    session->PolicyIni = clsINI::inDatabase(session->DbConnection, QStringLiteral("Policy.ini"));
    bench::formerSocietyPolicy(*session);
    return session;
}

// The imports the screen's buttons run, in their order.
QList<ImportProcedure> societyImports()
{
    QList<ImportProcedure> out;
    for (const ImportButton& b : importButtons())
        if (const ImportProcedure run = importProcedure(b.index, ImportSet::PreviousVersion))
            out << run;
    return out;
}

// Runs every import as the screen runs it (each telling its progress to a
// screen that shows it, its presses taken as one for the ledger's indexes
// until it closes); returns the rows written to the society's tables.
qint64 importSociety(Session& session)
{
    qint64 rows = 0;
    const ImportProgressScope progress([](const ImportProgress&) {});
    LedgerIndexesAside screen(session.db());
    const bool told = qEnvironmentVariableIsSet("KOVIRA_BENCH_TELL_IMPORTS");
    for (const ImportProcedure run : societyImports()) {
        QElapsedTimer timer;
        timer.start();
        const ImportReport report = run(session, g_societyFolder);
        qint64 these = 0;
        for (const ImportReport::Target& t : report.targets)
            these += t.written;
        rows += these;
        if (told)
            std::printf("  %-20s %8lld rows %8lld ms\n", qPrintable(report.run.kind), these, timer.elapsed());
    }
    QElapsedTimer timer;
    timer.start();
    screen.end();
    if (told)
        std::printf("  %-20s %8s      %8lld ms\n", "screen closed", "", timer.elapsed());
    return rows;
}

qint64 rowsOf(const QList<WrittenTable>& tables)
{
    qint64 n = 0;
    for (const WrittenTable& t : tables)
        n += t.rows.size();
    return n;
}

// The rows every table of the society holds, counted.
qint64 rowsHeld(Database& db)
{
    qint64 n = 0;
    QSet<QString> seen;
    for (QString table : db.connection().tables()) {
        table = table.section(QLatin1Char('.'), -1);
        if (table.startsWith(QLatin1String("sqlite_")) || seen.contains(table.toLower()))
            continue;
        seen.insert(table.toLower());
        n += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    return n;
}

// Each row as text (rowText), as a hash: the society's million rows are
// compared without holding their texts twice.
QList<size_t> rowHashes(const QList<WrittenTable>& tables)
{
    QList<size_t> out;
    for (const WrittenTable& t : tables)
        for (const QVariantList& row : t.rows)
            out << qHash(t.table + QLatin1Char(' ') + rowText(row));
    return out;
}

void BM_ImportFormerSociety(benchmark::State& state)
{
    qint64 written = 0, left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Session> session = newSociety();
        const qint64 settings = rowsHeld(session->db());
        state.ResumeTiming();
        written = importSociety(*session);
        state.PauseTiming();
        left = rowsHeld(session->db()) - settings;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = double(g_societyRecords);
    state.counters["rows"] = double(left);
    state.counters["written"] = double(written);
    state.counters["rows_per_s"] = benchmark::Counter(double(written), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportFormerSociety)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Its outcome floor: the rows the imports leave in every table, captured
// once from a run, written into a new society as floorWrite writes them (in
// one transaction, the ledger's indexes set aside on PostgreSQL, the heads'
// day totals and lines summed once). Before the timing the floor is made
// once and every row it wrote is compared with the imports'; a difference
// skips the floor.
void BM_FloorFormerSocietyImportOutcome(benchmark::State& state)
{
    static QList<WrittenTable> written;
    static bool same = false;
    if (written.isEmpty()) {
        std::unique_ptr<Session> session = newSociety();
        const QList<WrittenTable> before = tablesWithRows(session->db());
        g_societyWritten = importSociety(*session);
        written = added(tablesWithRows(session->db()), before);
        const QList<size_t> want = rowHashes(written);
        session = newSociety();
        floorWrite(session->db(), written);
        const QList<WrittenTable> floor = added(tablesWithRows(session->db()), before);
        const QList<size_t> got = rowHashes(floor);
        same = got == want;
        if (same) {
            std::printf("the floor wrote what the imports wrote: %lld rows compared\n", qint64(want.size()));
        } else {
            const QStringList wantText = asText(written), gotText = asText(floor);
            for (qsizetype i = 0; i < std::max(gotText.size(), wantText.size()); ++i)
                if (gotText.value(i) != wantText.value(i)) {
                    std::fprintf(stderr, "the floor writes otherwise than the imports at row %lld:\n  imports %s\n  floor   %s\n",
                                 qint64(i), qPrintable(wantText.value(i)), qPrintable(gotText.value(i)));
                    break;
                }
        }
    }
    if (!same) {
        state.SkipWithError("the floor writes otherwise than the imports");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Session> session = newSociety();
        state.ResumeTiming();
        floorWrite(session->db(), written);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rowsOf(written));
    state.counters["rows_per_s"] =
        benchmark::Counter(double(g_societyWritten), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FloorFormerSocietyImportOutcome)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    Session session;
    return bench::runBenchProgram(&argc, argv, [&] {
        ConnectionSettings cs;
        const QString pg = qEnvironmentVariable("KOVIRA_BENCH_PG");
        if (!pg.isEmpty()) {
            cs = ConnectionSettings::postgresFromKeys(pg);
        } else {
            cs.engine = Engine::SQLite;
            cs.sqliteFile = tmp.filePath(QStringLiteral("import.db"));
        }
        session.DbConnection = Database::open(cs);
        bench::giveBenchDialogs(session);
        ensureSchema(session.db());
        if (session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ImportRun")).toInt() > 0) {
            std::fprintf(stderr, "the database has had a ledger imported: give an empty one\n");
            return false;
        }
        session.CurrentUser = QStringLiteral("bench");
        g_session = &session;
        QDir(tmp.path()).mkdir(QStringLiteral("former"));
        g_folder = tmp.filePath(QStringLiteral("former"));
        writeFormerLedger(g_folder);
        writeFormerSavings(g_folder);
        writeOtherSavings(g_folder);
        QDir(tmp.path()).mkdir(QStringLiteral("large"));
        g_largeFolder = tmp.filePath(QStringLiteral("large"));
        writeFormerLedger(g_largeFolder, kLargeLegs);
        QDir(tmp.path()).mkdir(QStringLiteral("small"));
        g_smallFolder = tmp.filePath(QStringLiteral("small"));
        writeSmallSavings(g_smallFolder);
        // The whole former society, in a database of its own: on PostgreSQL
        // a schema beside the benchmark's, on SQLite a file beside it.
        QDir(tmp.path()).mkdir(QStringLiteral("society"));
        g_societyFolder = tmp.filePath(QStringLiteral("society"));
        g_societySettings = cs;
        if (cs.engine == Engine::SQLite)
            g_societySettings.sqliteFile = tmp.filePath(QStringLiteral("society.db"));
        else
            g_societySettings.schema = (cs.schema.isEmpty() ? QStringLiteral("kovira_bench") : cs.schema)
                                       + QStringLiteral("_society");
        bool scaleOk = false;
        double scale = qEnvironmentVariable("KOVIRA_BENCH_SOCIETY_SCALE").toDouble(&scaleOk);
        if (!scaleOk || scale <= 0)
            scale = 1;
        g_societyRecords = bench::writeFormerSociety(g_societyFolder, scale).records;
        session.PolicyIni = clsINI::inDatabase(session.DbConnection, QStringLiteral("Policy.ini"));
        session.PolicyIni.WriteValue(QStringLiteral("SAVE"), QStringLiteral("SavePosting"), QStringLiteral("Saving A/c"));
        session.PolicyIni.WriteValue(QStringLiteral("OMSV"), QStringLiteral("SavePosting"),
                                     QStringLiteral("Special Saving A/c"));
        return true;
    });
}
