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
//   kovira_bench_storedquery
//   KOVIRA_BENCH_PG="host=... schema=..." kovira_bench_storedquery   the bounded calls too, single,
//                                                                  taken by one another two and three
//                                                                  deep, and a chain of four ||

#include "BenchRun.h"
#include "platform/db/ServerLikeBounds.h"
#include "platform/db/ServerPath.h"
#include "registers/StoredQueries.h"
#include "shell/DatabaseSchema.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>
#include <iterator>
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

bool setUpPostgres()
{
    const QString keys = qEnvironmentVariable("KOVIRA_BENCH_PG");
    if (keys.isEmpty())
        return true;
    g_pg = Database::open(ConnectionSettings::postgresFromKeys(keys));
    ensureSchema(*g_pg);
    // The bounds as a start of the society makes them.
    if (const QString failed = EnsureStoredQueryRole(*g_pg); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return false;
    }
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
    return bench::runBenchProgram(&argc, argv, setUpPostgres, [] { g_pg.reset(); });
}
