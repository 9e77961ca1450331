// Start-up: process start to the first window exposed (offscreen), for the converter against
// the smallest Widgets program that shows one empty window. A preloaded hook ends each program
// at that moment. Wall time is reported (UseRealTime); the child's CPU time, from its resource
// usage, is the figure that holds up on a loaded machine.
//
// The peers are other programs the hook cannot enter, so all four programs are also timed the
// same way on a real X server (run this program under xvfb-run): process start to the first
// top-level window mapped, watched from outside.
#ifdef MORVEK_STARTUP_ON_X
#include "startup/x_first_map.h"
#endif
#include "bench_process.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Runs the program offscreen with the hook preloaded; the hook ends it at its first window,
// before it has done anything a second run would see differently.
morvek::bench::ProcessTimes StartToFirstWindow(const std::string& program) {
    double start = 0;
    const pid_t pid = morvek::bench::SpawnQuiet(
        {program}, {std::string("LD_PRELOAD=") + MORVEK_STARTUP_HOOK, "QT_QPA_PLATFORM=offscreen"},
        start);
    return pid == 0 ? morvek::bench::ProcessTimes{} : morvek::bench::Reap(pid, start);
}

void BM_StartToFirstWindow(benchmark::State& state, const char* program) {
    double cpu = 0;
    for (auto _ : state) {
        const auto run = StartToFirstWindow(program);
        if (!run.ok) {
            state.SkipWithError("program failed or never showed a window");
            return;
        }
        cpu += run.cpuMs;
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_StartToFirstWindow, minimal_window, MORVEK_STARTUP_MINIMAL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Not a limit: the empty window plus one label, to show what text alone costs.
BENCHMARK_CAPTURE(BM_StartToFirstWindow, minimal_text_window, MORVEK_STARTUP_MINIMAL_TEXT)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartToFirstWindow, rendomat, MORVEK_STARTUP_CONVERTER)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef MORVEK_STARTUP_ON_X
// A home of their own for the programs started on X, so that no settings of this machine's
// user change what they show; one start before timing lets them write their first settings.
std::string XHome() {
    static morvek::test::TempDir home;
    return home.str();
}

void BM_StartToMappedWindow(benchmark::State& state, const char* program) {
    const std::vector<std::string> env{"HOME=" + XHome(), "QT_QPA_PLATFORM=xcb",
                                       "XDG_CONFIG_HOME=" + XHome() + "/.config"};
    const auto warmUp = morvek::bench::StartToMappedWindow({program}, env, 60000);
    if (!warmUp.ok) {
        state.SkipWithError(warmUp.error.c_str());
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const auto run = morvek::bench::StartToMappedWindow({program}, env, 60000);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.wallMs / 1000);
        cpu += run.cpuMs;
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
// bench.sh interleaves the repetitions of all four, so each ratio compares the same rounds.
BENCHMARK_CAPTURE(BM_StartToMappedWindow, minimal_window, MORVEK_STARTUP_MINIMAL)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMappedWindow, rendomat, MORVEK_STARTUP_CONVERTER)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMappedWindow, mystiq, "mystiq")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMappedWindow, qwinff, "qwinff")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
#endif

} // namespace

BENCHMARK_MAIN();
