// Encoder output through the whole path a conversion gives it: the console runner, the
// encoder-output monitor and the progress window's output area (offscreen, shown), with the
// main window's message pump called after every line and while waiting, as the batch run does. The
// baseline reads the same bytes from the same kind of pipe and does nothing with them. Both run in
// each iteration, one after the other, so their ratio is taken under the same load; the per-line
// cost must stay the same from 10 000 to 1 000 000 lines.
//
// Needs the helper program encoder_chatter: cmake --build build --target encoder_chatter
#include "ui_bench_support.h"

#include "bench_process.h"
#include "platform/Process.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/Monitor.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using morvek::bench::Converter;
using morvek::bench::NowMs;
using morvek::bench::SharedConverter;

namespace {

const std::string& Chatter() {
    static const std::string tool = std::string(MORVEK_TEST_TOOLS_DIR) + "/encoder_chatter";
    return tool;
}

// The bytes read to their end, nothing done with them. Returns the wall time in ms.
double ReadPipe(long lines, std::size_t& bytes) {
    const double start = NowMs();
    morvek::platform::ChildProcess child;
    morvek::platform::OsError error;
    if (!child.Start({Chatter(), std::to_string(lines)}, std::string(), &error))
        return -1;
    char buffer[65536];
    bytes = 0;
    for (;;) {
        const auto read = child.ReadOutput(buffer, sizeof buffer, -1);
        if (read.status != morvek::platform::ChildProcess::ReadStatus::Data)
            break;
        bytes += read.bytes;
    }
    child.Wait(-1);
    return NowMs() - start;
}

// The same output through runner, monitor and the progress window. Returns the wall time in ms.
double ThroughWindow(long lines) {
    rendomat::TFormMain& main = SharedConverter().Main();
    rendomat::ProgressWindowView& window = *SharedConverter().Context().Windows.Progress;
    rendomat::ProgressView& view = window;
    rendomat::EncoderMonitor monitor;
    rendomat::EncodeInfo info{
        .fileNo = 1, .fileCount = 1, .totalFrames = static_cast<std::uint32_t>(lines / 10 + 1)};
    std::vector<std::string> output;
    view.OutputAreaTruncate(0);
    Converter::Settle();
    const double start = NowMs();
    const auto code = rendomat::RunConsoleProcess(
        Chatter(), std::vector<std::string>{std::to_string(lines)}, &output,
        [&](morvek::platform::ProcessId, const std::string&) {
            main.ProcessMessages();
            monitor.OnLine(output, info, view);
        },
        std::string(), [&] { main.ProcessMessages(); });
    Converter::Settle();
    return code == 0 ? NowMs() - start : -1;
}

void BM_OutputThroughWindow(benchmark::State& state) {
    const long lines = state.range(0);
    SharedConverter().Context().Windows.Progress->ShowProgressWindow();
    double pipeMs = 0;
    double windowMs = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const double pipe = ReadPipe(lines, bytes);
        const double window = ThroughWindow(lines);
        if (pipe < 0 || window < 0) {
            state.SkipWithError("encoder_chatter failed");
            return;
        }
        pipeMs += pipe;
        windowMs += window;
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(lines);
    state.counters["pipe_ns_per_line"] = pipeMs * 1e6 / n;
    state.counters["window_ns_per_line"] = windowMs * 1e6 / n;
    state.counters["window_lines_per_s"] = n / (windowMs / 1e3);
    state.counters["pipe_lines_per_s"] = n / (pipeMs / 1e3);
    state.counters["window_vs_pipe"] = windowMs / pipeMs;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OutputThroughWindow)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3);
// A million lines take minutes through the window: one round keeps `make bench` short.
BENCHMARK(BM_OutputThroughWindow)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(1);

} // namespace
