// Lines per second through the console runner and the encoder-output monitor, for encodes of
// 10 000, 100 000 and 1 000 000 lines of encoder-like output (nine log lines per rewritten
// status line). The per-line cost must not grow with the number of lines already received, so
// items/s should stay about the same across the three sizes.
//
// Needs the helper program encoder_chatter: cmake --build build --target encoder_chatter
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/Monitor.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace rendomat;

namespace {

// An output area that keeps its lines, as the window's text area does.
struct KeepingView : ProgressView {
    std::vector<std::string> area;
    std::string status;
    void SetStatusText(const std::string& t) override { status = t; }
    void SetProgressPosition(int) override {}
    void SetProgressCaption(const std::string&) override {}
    void SetApplicationTitle(const std::string&) override {}
    void OutputAreaTruncate(std::size_t n) override {
        if (area.size() > n)
            area.resize(n);
    }
    void OutputAreaAppend(const std::string& line) override { area.push_back(line); }
    void ShowOutputPlaceholder(const std::string&) override {}
    void ShowOutputLines() override {}
};

void RunnerAndMonitor(benchmark::State& state, bool hidden) {
    const long lines = state.range(0);
    const std::string tool = std::string(MORVEK_TEST_TOOLS_DIR) + "/encoder_chatter";
    for (auto _ : state) {
        std::vector<std::string> output;
        EncoderMonitor monitor;
        KeepingView view;
        EncodeInfo info{.fileNo = 1,
                        .fileCount = 1,
                        .totalFrames = static_cast<std::uint32_t>(lines / 10 + 1),
                        .hideOutput = hidden};
        const auto code = RunConsoleProcess(
            tool, std::vector<std::string>{std::to_string(lines)}, &output,
            [&](morvek::platform::ProcessId, const std::string&) {
                monitor.OnLine(output, info, view);
            },
            "");
        if (code != 0)
            state.SkipWithError("encoder_chatter failed");
        benchmark::DoNotOptimize(view.status);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_RunnerAndMonitor(benchmark::State& state) {
    RunnerAndMonitor(state, false);
}
void BM_RunnerAndMonitorOutputHidden(benchmark::State& state) {
    RunnerAndMonitor(state, true);
}

// The monitor alone, fed the same lines without a child process.
void BM_MonitorOnly(benchmark::State& state) {
    const long lines = state.range(0);
    for (auto _ : state) {
        std::vector<std::string> output;
        EncoderMonitor monitor;
        KeepingView view;
        EncodeInfo info{
            .fileNo = 1, .fileCount = 1, .totalFrames = static_cast<std::uint32_t>(lines / 10 + 1)};
        bool newLine = true;
        for (long i = 0; i < lines; ++i) {
            std::string text =
                i % 10 == 9
                    ? "frame=" + std::to_string(i / 10) + " fps=250 q=2.0 size=  12kB"
                    : "[libx264 @ 0x55d0c0] frame I:1 Avg QP:20.00 line " + std::to_string(i);
            if (newLine || output.empty())
                output.push_back(std::move(text));
            else
                output.back() = std::move(text);
            newLine = i % 10 != 9;
            monitor.OnLine(output, info, view);
        }
        benchmark::DoNotOptimize(view.status);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

} // namespace

BENCHMARK(BM_RunnerAndMonitor)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RunnerAndMonitorOutputHidden)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MonitorOnly)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
