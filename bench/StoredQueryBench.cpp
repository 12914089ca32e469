// The text check of a stored query over texts of growing length, beside its
// floor, one pass over the text's characters: the worst text for the check
// (a run of nested "with a (" that no parenthesis closes) and a report of
// ordinary form repeated as one long UNION ALL. The check's time per
// character stays the same whatever the length.
//
//   kovira_bench_storedquery

#include "BenchRun.h"
#include "registers/StoredQueries.h"

#include <QCoreApplication>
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

} // namespace

BENCHMARK(BM_TextCheckNested)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorNested)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextCheckUnions)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorUnions)->RangeMultiplier(2)->Range(8 << 10, 64 << 10)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchProgram(&argc, argv, [] { return true; });
}
