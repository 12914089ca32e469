#pragma once
// Runs the benchmarks a program registered, as its main's last step, and
// says whether they timed anything: a benchmark that stopped with an error
// (SkipWithError: its check failed, it found nothing to time) or a run in
// which no benchmark ran is a failure, told on the error output and in the
// program's exit status, so that the check of the benchmarks (ctest in the
// benchmarks' build) fails instead of passing on timings that were never
// taken.

#include "SyntheticSociety.h"
#include "core/Session.h"
#include "platform/Errors.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

namespace kovira::bench {

class FailureCountingReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, as the library's own reporter.
    FailureCountingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred) {
                ++failed;
                std::fprintf(stderr, "%s could not time: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    int failed = 0;
};

// 0 when every benchmark asked for ran and timed; 1 otherwise.
inline int runBenchmarks()
{
    FailureCountingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark ran: nothing is timed\n");
        return 1;
    }
    if (reporter.failed > 0) {
        std::fprintf(stderr, "%d benchmark run(s) could not time\n", reporter.failed);
        return 1;
    }
    return 0;
}

// A benchmark program's main once its application object stands: the
// benchmark library takes its own arguments, `setUp` prepares the society
// (false, having said why on the error output, or an error thrown, when
// there is nothing to time), then every benchmark asked for runs. `cleanUp`
// runs whatever happened, before main returns, while the application object
// still stands: a connection closed after it is gone crashes the program on
// its way out. 0 when every benchmark timed; 1 otherwise.
inline int runBenchProgram(int* argc, char** argv, const std::function<bool()>& setUp,
                           const std::function<void()>& cleanUp = {})
{
    benchmark::Initialize(argc, argv);
    int status = 1;
    try {
        if (setUp())
            status = runBenchmarks();
    } catch (const KoviraError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    if (cleanUp)
        cleanUp();
    return status;
}

// The main of a program that times the program's own routines on a
// session: an application on the offscreen platform (printouts lay out their
// text), the society opened as the program's session with a scratch folder
// for its data folder, then `setUp` on them and the benchmarks.
inline int runOnBenchSession(int argc, char** argv,
                             const std::function<bool(Session&, const SocietyFacts&)>& setUp)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir tmp;
    Session session;
    return runBenchProgram(&argc, argv, [&] { return setUp(session, openBenchSession(session, tmp.path())); });
}

} // namespace kovira::bench
