// The text check of a stored query over texts of growing length, beside its
// floor, one pass over the text's characters: the worst text for the check
// (a run of nested "with a (" that no parenthesis closes) and a report of
// ordinary form repeated as one long UNION ALL. The check's time per
// character stays the same whatever the length.
//
// On PostgreSQL, the bounded calls of a stored query (LIKE, strpos,
// replace and the trims, each of the program's bounds) over a table of
// 2,000,000 short texts, beside their floor: the same statement with the
// server's own functions and operator, the same rows read and the same
// answer, in the same server and run. The bounds cost a comparison of a
// length with a size the server works out once a call: within half as much
// again as the floor.
//
// On PostgreSQL too, the memory of the server's process of a stored query
// of each shape that makes memory there (values built into arrays and rows,
// many materialized common table expressions, many groupings in one UNION
// ALL, a large sort, windows, INTERSECT and EXCEPT, a recursive UNION ALL,
// a hash join), run through the program's own run over 30,000 rows of
// about 200 bytes written for it: each on a connection of its own, so that
// the process's peak is the shape's alone. Its counters: the process's
// peak (VmHWM), its size before the query (VmRSS), the rise of its own
// memory past that (RssAnon, watched while the query runs), the bound, and
// whether the query ran or was refused.
//
// On PostgreSQL too, the fixed cost of a stored query's run: a plain
// COUNT(*) of the ledger through the program's run (RunStoredQuery, as the
// Grid Reports screen runs it), beside the same statement run plainly on the
// server over the same connection, planned as the run plans it (no parallel
// workers), the same count checked before anything is timed.
//
//   kovira_bench_storedquery
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_storedquery   the bounded calls too, single,
//                                                                  taken by one another two and three
//                                                                  deep, and a chain of four ||, and
//                                                                  the server's memory of each shape

#include "BenchRun.h"
#include "platform/db/ServerLikeBounds.h"
#include "platform/db/ServerPath.h"
#include "registers/StoredQueries.h"
#include "shell/DatabaseSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>
#include <benchmark/benchmark.h>

using namespace kovira;

namespace {

QString nested(int characters)
{
    const QString start = QStringLiteral("SELECT 1 FROM (");
    return start + QStringLiteral("with a (").repeated((characters - start.size()) / 8);
}

QString unions(int characters)
{
    const QString part = QStringLiteral("SELECT m.Mno, upper(m.Name), COUNT(*) FROM MMMember m WHERE m.Name LIKE "
                                        "'A%' GROUP BY m.Mno, m.Name");
    QStringList parts;
    for (qsizetype size = 0; size < characters; size += part.size() + 11)
        parts << part;
    return parts.join(QStringLiteral(" UNION ALL "));
}

void check(benchmark::State& state, const QString& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectRefusal(text, Engine::PostgreSQL));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The least work: every character looked at once.
void floor(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        qsizetype open = 0;
        for (const QChar c : text)
            open += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        benchmark::DoNotOptimize(open);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_TextCheckNested(benchmark::State& state) { check(state, nested(int(state.range(0)))); }
void BM_FloorNested(benchmark::State& state) { floor(state, nested(int(state.range(0)))); }
void BM_TextCheckUnions(benchmark::State& state) { check(state, unions(int(state.range(0)))); }
void BM_FloorUnions(benchmark::State& state) { floor(state, unions(int(state.range(0)))); }

// PostgreSQL: the society's connection, its bounds' schema and the texts.
std::unique_ptr<Database> g_pg;
QString g_boundsPath;   // the bounds first, then the server's catalogue and the society's schema
QString g_serversPath;  // the server's catalogue, then the society's schema

constexpr int kTexts = 2000000;

// How the bounded calls of a statement are written: each once a row, taken
// by one another two deep (a trim of a trim, a replace searched, || chained
// twice, concat), three deep (a trim of a trim of a trim, a replace of a
// trim searched, a LIKE of a trim of a trim), or a chain of four ||.
enum class Shape { Single, TwoDeep, ThreeDeep, ChainOfFour };

// The statement of `shape`: as a stored query writes it (the bounds first in
// the path), or with the server's own named, the same rows read.
QString calls(bool serversOwn, Shape shape)
{
    const QString own = serversOwn ? QStringLiteral("pg_catalog.") : QString();
    const QString cat = serversOwn ? QStringLiteral("OPERATOR(pg_catalog.||)") : QStringLiteral("||");
    const QString like = serversOwn ? QStringLiteral("OPERATOR(pg_catalog.~~)") : QStringLiteral("LIKE");
    switch (shape) {
    case Shape::Single:
        return QStringLiteral("SELECT sum(%1strpos(v, '77')), sum(length(%1replace(v, '1', '22'))), "
                              "sum(length(%1btrim(v, 'xy'))), sum(length(%1ltrim(v, 'x'))), "
                              "sum(length(%1rtrim(v, 'y'))), count(*) FILTER (WHERE v %2 '%%77%%') FROM "
                              "kovira_bench_texts")
            .arg(own, like);
    case Shape::TwoDeep:
        return QStringLiteral("SELECT sum(length(%1ltrim(%1rtrim(v, 'y'), 'x'))), sum(%1strpos(%1replace(v, '1', "
                              "'22'), '77')), sum(length(v %2 '/' %2 v)), sum(length(%1concat(v, '/', v))) FROM "
                              "kovira_bench_texts")
            .arg(own, cat);
    case Shape::ThreeDeep:
        return QStringLiteral("SELECT sum(length(%1btrim(%1ltrim(%1rtrim(v, 'y'), 'x'), ' S'))), "
                              "sum(%1strpos(%1replace(%1rtrim(v, 'y'), '1', '22'), '77')), count(*) FILTER (WHERE "
                              "%1ltrim(%1rtrim(v, 'y'), 'x') %2 '%%77%%') FROM kovira_bench_texts")
            .arg(own, like);
    case Shape::ChainOfFour:
        return QStringLiteral("SELECT sum(length(v %1 '/' %1 v %1 ' ' %1 v)) FROM kovira_bench_texts").arg(cat);
    }
    return QString();
}

int sums(Shape shape)
{
    return shape == Shape::Single ? 6 : shape == Shape::TwoDeep ? 4 : shape == Shape::ThreeDeep ? 3 : 1;
}

QString answer(const QString& path, bool serversOwn, Shape shape)
{
    g_pg->exec(QStringLiteral("SET search_path TO %1").arg(path));
    QSqlQuery q = g_pg->query(calls(serversOwn, shape));
    q.next();
    QStringList values;
    for (int i = 0; i < sums(shape); ++i)
        values << q.value(i).toString();
    return values.join(QLatin1Char('|'));
}

void run(benchmark::State& state, const QString& path, bool serversOwn, Shape shape)
{
    g_pg->exec(QStringLiteral("SET search_path TO %1").arg(path));
    const QString sql = calls(serversOwn, shape);
    for (auto _ : state) {
        QSqlQuery q = g_pg->query(sql);
        benchmark::DoNotOptimize(q.next());
    }
    state.SetItemsProcessed(state.iterations() * kTexts * sums(shape));
}

constexpr Shape kShapes[] = {Shape::Single, Shape::TwoDeep, Shape::ThreeDeep, Shape::ChainOfFour};
// Each shape's benchmarks: the bounded calls, and their floor.
constexpr const char* kNames[][2] = {
    {"BM_BoundedCallsPostgres", "BM_FloorServersOwnCallsPostgres"},
    {"BM_NestedBoundedCallsPostgres", "BM_FloorNestedServersOwnCallsPostgres"},
    {"BM_ThreeDeepBoundedCallsPostgres", "BM_FloorThreeDeepServersOwnCallsPostgres"},
    {"BM_ChainOfFourBoundedCallsPostgres", "BM_FloorChainOfFourServersOwnCallsPostgres"},
};

// The server's memory of a stored query. Its rows are the society's names
// in Gujarati of a kind no account has, written for the run and removed
// after it.
QString g_pgKeys;
constexpr int kMemoryRows = 30000;
const QString kMemoryKind = QStringLiteral("QMEM");

// The bound of the server's process of a stored query, as the tests hold
// it: its memory past what it held before the query, the 64 MB its plan's
// steps share and what the server holds for the plan and its caches.
constexpr qint64 kServersBoundMb = 160;

// A figure of /proc/<process>/status, in bytes; -1 where it is not shown.
qint64 processMemory(const QString& process, const char* key)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(process));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The shapes that make memory on the server, over `rows` (a FROM item of
// the rows written for the run, Name and RAddress each row's values), and
// whether each is to be refused before it runs.
struct MemoryShape {
    const char* name;
    QString sql;
    bool refused;
};

QList<MemoryShape> memoryShapes()
{
    const QString rows = QStringLiteral("(SELECT AcNo, Name, RAddress FROM GujaratiName WHERE M_Type = '%1')")
                             .arg(kMemoryKind);
    // Each copy and grouping leaves out its first rows (AcNo is the row's
    // number written in six digits), so that none is the same as another.
    QStringList copies, counts, groupings;
    for (int i = 0; i < 40; ++i) {
        copies << QStringLiteral("c%1 AS MATERIALIZED (SELECT Name, RAddress FROM %2 r WHERE AcNo > '%3')")
                      .arg(i)
                      .arg(rows)
                      .arg(i, 6, 10, QLatin1Char('0'));
        counts << QStringLiteral("SELECT COUNT(*), MAX(RAddress) FROM c%1").arg(i);
    }
    for (int i = 0; i < 60; ++i)
        groupings << QStringLiteral("SELECT COUNT(*) FROM (SELECT Name, MAX(RAddress) FROM %2 r WHERE AcNo > '%3' "
                                    "GROUP BY Name) g%1")
                         .arg(i)
                         .arg(rows)
                         .arg(i, 6, 10, QLatin1Char('0'));
    const QString both = QStringLiteral("SELECT COUNT(*) FROM (SELECT Name, RAddress FROM %1 a %2 SELECT Name, "
                                        "RAddress FROM %1 b) s");
    return {
        {"ArrayOfReadValues", QStringLiteral("SELECT COUNT(*) FROM (SELECT ARRAY[Name, RAddress] AS a FROM %1 r) t")
                                  .arg(rows),
         true},
        {"RowOfReadValues", QStringLiteral("SELECT COUNT(*) FROM %1 r WHERE (Name, RAddress) IS NOT NULL").arg(rows),
         true},
        {"MaterializedCtes", "WITH " + copies.join(", ") + " " + counts.join(" UNION ALL "), false},
        {"GroupingsInOneUnionAll", groupings.join(" UNION ALL "), false},
        // Three times the rows, sorted and given back (90,000 rows).
        {"LargeSort",
         QStringLiteral("SELECT Name, RAddress FROM (SELECT Name, RAddress FROM %1 a UNION ALL SELECT Name, RAddress "
                        "FROM %1 b UNION ALL SELECT RAddress, Name FROM %1 c) u ORDER BY RAddress DESC, Name")
             .arg(rows),
         false},
        {"Windows",
         QStringLiteral("SELECT COUNT(*), MAX(n), MAX(k), MAX(p) FROM (SELECT row_number() OVER (PARTITION BY Name "
                        "ORDER BY AcNo DESC) AS n, rank() OVER (ORDER BY RAddress, Name) AS k, lag(RAddress) OVER "
                        "(ORDER BY Name DESC) AS p FROM %1 r) w")
             .arg(rows),
         false},
        {"Intersect", both.arg(rows, QStringLiteral("INTERSECT")), false},
        {"Except", both.arg(rows, QStringLiteral("EXCEPT")), false},
        // Every row taken five times over, kept for the grouping that reads them.
        {"RecursiveUnionAll",
         QStringLiteral("WITH RECURSIVE c(n, a, v) AS (SELECT 1, AcNo, RAddress FROM %1 r UNION ALL SELECT n + 1, a, "
                        "v FROM c WHERE n < 5) SELECT COUNT(*), MAX(v), MAX(a) FROM c")
             .arg(rows),
         false},
        {"HashJoin",
         QStringLiteral("SELECT COUNT(*), MAX(a.Name || b.RAddress) FROM %1 a JOIN %1 b ON b.RAddress = a.RAddress "
                        "AND b.Name = a.Name")
             .arg(rows),
         false},
    };
}

// One shape on a connection of its own: a new server process, whose peak
// is the shape's alone.
void runMemoryShape(benchmark::State& state, const MemoryShape& shape)
{
    qint64 base = 0, peak = 0, anonBefore = 0;
    std::atomic<qint64> anonPeak{0};
    bool ran = false;
    QString words;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Database> db = Database::open(ConnectionSettings::postgresFromKeys(g_pgKeys));
        const QString process = db->scalar(QStringLiteral("SELECT pg_backend_pid()::text")).toString();
        base = processMemory(process, "VmRSS:");
        anonBefore = processMemory(process, "RssAnon:");
        if (base < 0 || anonBefore < 0) {
            state.SkipWithError("the server's process is not on this machine, or its memory is not shown");
            break;
        }
        anonPeak = anonBefore;
        std::atomic<bool> done{false};
        std::thread watch([&] {
            while (!done) {
                anonPeak = std::max<qint64>(anonPeak, processMemory(process, "RssAnon:"));
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        state.ResumeTiming();
        try {
            benchmark::DoNotOptimize(RunStoredQuery(*db, shape.sql).rowCount());
            ran = true;
        } catch (const KoviraError& e) {
            words = e.description();
        }
        state.PauseTiming();
        done = true;
        watch.join();
        peak = processMemory(process, "VmHWM:");
        db.reset();
        state.ResumeTiming();
    }
    if (state.error_occurred())
        return;
    // A refusal is one of the bounds' words; any other is the shape's fault.
    const bool bounded = words.contains(QLatin1String("name the columns one by one"))
                         || words.contains(QLatin1String("the server's working space"))
                         || words.contains(QLatin1String("steps"));
    if ((ran && shape.refused) || (!ran && !bounded)) {
        state.SkipWithError(qPrintable(ran ? QStringLiteral("ran where it is to be refused")
                                           : QStringLiteral("refused in words of no bound: ") + words.left(200)));
        return;
    }
    constexpr double mb = 1024.0 * 1024.0;
    state.counters["peak_MB"] = double(peak) / mb;
    state.counters["base_MB"] = double(base) / mb;
    state.counters["peak_rise_MB"] = double(peak - base) / mb;
    state.counters["own_rise_MB"] = double(anonPeak - anonBefore) / mb;
    state.counters["bound_MB"] = double(kServersBoundMb);
    state.counters["ran"] = ran ? 1 : 0;
    state.counters["refused"] = ran ? 0 : 1;
    if (!ran)
        state.SetLabel(words.left(90).toStdString());
}

void setUpMemoryShapes()
{
    g_pg->exec(QStringLiteral("DELETE FROM GujaratiName WHERE M_Type = ?"), {kMemoryKind});
    g_pg->exec(QStringLiteral("INSERT INTO GujaratiName (AcNo, M_Type, Name, RAddress) SELECT lpad(i::text, 6, '0'), "
                              "?, 'member ' || i || repeat('x', 36), i || ' ' || repeat('Station Road ', 11) FROM "
                              "generate_series(1, %1) i")
                   .arg(kMemoryRows),
               {kMemoryKind});
    g_pg->exec(QStringLiteral("ANALYZE GujaratiName"));
    for (const MemoryShape& shape : memoryShapes()) {
        const std::string name = std::string("BM_StoredQueryServersMemory/") + shape.name;
        benchmark::RegisterBenchmark(name.c_str(), [shape](benchmark::State& state) { runMemoryShape(state, shape); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// The fixed cost of a run: a connection as a desk's, on which the program
// runs the stored query and the floor the same statement plainly.
std::unique_ptr<Database> g_desk;
const QString kCount = QStringLiteral("SELECT COUNT(*) FROM TranMast");

void BM_StoredQueryCount(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStoredQuery(*g_desk, kCount).rowCount());
}

void BM_FloorServersOwnCount(benchmark::State& state)
{
    for (auto _ : state) {
        QSqlQuery q = g_desk->query(kCount);
        benchmark::DoNotOptimize(q.next());
    }
}

bool setUpCount()
{
    g_desk = Database::open(ConnectionSettings::postgresFromKeys(g_pgKeys));
    // The run plans without parallel workers: the floor too, set once for
    // the connection (the run pins it for its own transaction).
    g_desk->exec(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    const QString program = RunStoredQuery(*g_desk, kCount).value(0, 0).toString();
    const QString floor = g_desk->scalar(kCount).toString();
    if (program != floor) {
        std::fprintf(stderr, "the stored query counts %s rows, the server %s\n", qPrintable(program),
                     qPrintable(floor));
        return false;
    }
    benchmark::RegisterBenchmark("BM_StoredQueryCount", BM_StoredQueryCount)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_FloorServersOwnCount", BM_FloorServersOwnCount)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}

void cleanUpPostgres()
{
    g_desk.reset();
    if (g_pg) {
        g_pg->exec(QStringLiteral("DELETE FROM GujaratiName WHERE M_Type = ?"), {kMemoryKind});
        g_pg.reset();
    }
}

bool setUpPostgres()
{
    const QString keys = qEnvironmentVariable("KOVIRA_BENCH_PG");
    if (keys.isEmpty())
        return true;
    g_pgKeys = keys;
    g_pg = Database::open(ConnectionSettings::postgresFromKeys(keys));
    ensureSchema(*g_pg);
    // The bounds as a start of the society makes them.
    if (const QString failed = EnsureStoredQueryRole(*g_pg); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return false;
    }
    setUpMemoryShapes();
    if (!setUpCount())
        return false;
    const QString bounds = likeBoundsSchema(serverPath(*g_pg));
    const QString schema = serverPath(*g_pg).schema;
    g_boundsPath = QStringLiteral("%1, pg_catalog, %2").arg(bounds, schema);
    g_serversPath = QStringLiteral("pg_catalog, %1").arg(schema);
    if (g_pg->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {bounds}).toInt() == 0) {
        std::fprintf(stderr, "the society's bounds on stored queries are not made (%s)\n", qPrintable(bounds));
        return false;
    }
    g_pg->exec(QStringLiteral("CREATE TEMPORARY TABLE kovira_bench_texts AS SELECT 'x' || g::text || ' Saving "
                              "' || (g % 977)::text || 'y' AS v FROM generate_series(1, %1) g")
                   .arg(kTexts));
    g_pg->exec(QStringLiteral("ANALYZE kovira_bench_texts"));
    // A stored query's run plans without parallel workers: the floor too.
    g_pg->exec(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    // The same answer both ways, or nothing is timed.
    for (const Shape shape : kShapes) {
        const QString bounded = answer(g_boundsPath, false, shape);
        const QString floor = answer(g_serversPath, true, shape);
        if (bounded != floor) {
            std::fprintf(stderr, "the bounded calls answer %s, the server's own %s\n", qPrintable(bounded),
                         qPrintable(floor));
            return false;
        }
    }
    for (int i = 0; i < int(std::size(kShapes)); ++i) {
        const Shape shape = kShapes[i];
        benchmark::RegisterBenchmark(kNames[i][0], [shape](benchmark::State& state) {
            run(state, g_boundsPath, false, shape);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(kNames[i][1], [shape](benchmark::State& state) {
            run(state, g_serversPath, true, shape);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    return true;
}

} // namespace

BENCHMARK(BM_TextCheckNested)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorNested)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextCheckUnions)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorUnions)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchProgram(&argc, argv, setUpPostgres, cleanUpPostgres);
}
