// A whole probe of a small clip against the two things it is made of: the encoder's input
// report (a child process) and the MediaInfo library's reading of the file. The parser of the
// report is timed alone to show its share. Child processes spend their time outside this
// process, so the times are wall times (UseRealTime) and the counter child_cpu_ms adds the CPU
// time of the children, the steadier figure on a loaded machine.
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/media/Procs.h"

#include "bench_process.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Clip {
    morvek::test::TempDir dir;
    std::string path;
    std::string ffmpeg = morvek::platform::ResolveProgramPath("ffmpeg");
    std::string library = std::string(rendomat::kSystemMediaInfoLibrary);
    std::vector<std::string> report;

    Clip() {
        path = morvek::test::MakeClip(dir / "clip.mkv").string();
        report = rendomat::SplitReportLines(ReadReport());
    }

    // The same child the probe starts: argument vector, output read to its end.
    std::string ReadReport() const {
        morvek::platform::ChildProcess child;
        morvek::platform::OsError error;
        if (!child.Start({ffmpeg, "-i", path}, std::string(), &error, false))
            return {};
        std::string output;
        char buffer[16384];
        for (;;) {
            auto read = child.ReadOutput(buffer, sizeof buffer, -1);
            if (read.status != morvek::platform::ChildProcess::ReadStatus::Data)
                break;
            output.append(buffer, read.bytes);
        }
        child.Wait(5000);
        return output;
    }
};

double ChildrenCpuMs() {
    return morvek::bench::CpuMs(RUSAGE_CHILDREN);
}

void CountChildCpu(benchmark::State& state, double before) {
    state.counters["child_cpu_ms"] =
        benchmark::Counter(ChildrenCpuMs() - before, benchmark::Counter::kAvgIterations);
}

Clip& SharedClip() {
    static Clip clip;
    return clip;
}

void BM_ProbeMediaFile(benchmark::State& state) {
    Clip& clip = SharedClip();
    const double before = ChildrenCpuMs();
    for (auto _ : state) {
        auto probe = rendomat::ProbeMediaFile(clip.path, clip.ffmpeg, clip.library);
        benchmark::DoNotOptimize(probe);
    }
    CountChildCpu(state, before);
}
BENCHMARK(BM_ProbeMediaFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncoderReportProcess(benchmark::State& state) {
    Clip& clip = SharedClip();
    const double before = ChildrenCpuMs();
    for (auto _ : state)
        benchmark::DoNotOptimize(clip.ReadReport());
    CountChildCpu(state, before);
}
BENCHMARK(BM_EncoderReportProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MediaInfoLibrary(benchmark::State& state) {
    Clip& clip = SharedClip();
    for (auto _ : state) {
        rendomat::ProbeResult probe{};
        rendomat::FillFromMediaInfo(clip.path, clip.library, probe);
        benchmark::DoNotOptimize(probe);
    }
}
BENCHMARK(BM_MediaInfoLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseReport(benchmark::State& state) {
    Clip& clip = SharedClip();
    for (auto _ : state) {
        rendomat::ProbeResult probe{};
        rendomat::ParseProbeReport(clip.report, probe);
        benchmark::DoNotOptimize(probe);
    }
}
BENCHMARK(BM_ParseReport)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
