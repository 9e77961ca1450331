// Resident memory and processor time of the runs that go through a whole list: the export of a
// .sh script, and a conversion. Neither starts a real process per entry. The probes come from the
// probe-ahead each run uses in rendomat-cli, with a probe service that answers at once with the
// record of a two-second 320x240 clip with stereo sound; the conversion's encoder is a stand-in
// that ends at once with exit code 0, its output counted as there, so that every entry goes the
// whole way of a converted file (probe, option texts, command, result). The listed files need
// not exist. Each case runs in a process of its own, forked before anything of it is made, so
// that its peak resident set is its own; its address space is capped at 4 GiB, so that a run
// whose memory grows with the list fails instead of exhausting the machine.
// Counters: rss_mb, the case's peak resident set; cpu_us_per_file, the processor time of the
// run itself (all its threads) divided by the entries.
#include "bench_process.h"

#include "rendomat/cli/CliFrontEnd.h"
#include "rendomat/cli/CliOptions.h"
#include "rendomat/cli/CliSession.h"
#include "rendomat/core/BatchJobs.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ProbeAhead.h"
#include "rendomat/core/ProbePrefetch.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/persistence/InputFileList.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class RunKind { Export, Convert };

struct CaseFigures {
    bool ok = false;
    double rssMb = 0;
    double cpuMs = 0;
};

rendomat::ProbeResult ClipProbe(const std::string& path) {
    rendomat::ProbeResult probe{};
    probe.FileName = path;
    probe.FileSize = 250000;
    probe.DurationSec = 2;
    probe.DurationMs = 2000;
    probe.DurationText = "00:00:02.00";
    probe.ContainerFormat = "avi";
    probe.OverallBitrate = 1000;
    probe.StreamCount = 2;
    probe.VideoCount = 1;
    probe.AudioCount = 1;
    rendomat::ProbeVideoStream& video = probe.VideoStreams[0];
    video.Present = 1;
    video.Codec = "mpeg4";
    video.PixelFormat = "yuv420p";
    video.Width = 320;
    video.Height = 240;
    video.Fps = 25;
    video.TotalFrames = 50;
    video.DisplayAspect = 4.0 / 3.0;
    video.DisplayAspectText = "4:3";
    rendomat::ProbeAudioStream& audio = probe.AudioStreams[0];
    audio.Present = 1;
    audio.Codec = "mp2";
    audio.SamplingRate = 44100;
    audio.Channels = 2;
    audio.StreamNo = 1;
    return probe;
}

rendomat::BatchRunServices InstantProbes() {
    rendomat::BatchRunServices services = rendomat::BatchRunServices::Real();
    services.ProbeMediaFile = [](const std::string& path, const std::string&) {
        return ClipProbe(path);
    };
    services.ProbeMediaFiles = [](const std::vector<std::string>& paths, const std::string&) {
        std::vector<rendomat::ProbeOutcome> outcomes(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i)
            outcomes[i].result = ClipProbe(paths[i]);
        return outcomes;
    };
    return services;
}

// The case itself, in the forked process. False when the run did not go through every entry.
bool RunCase(RunKind kind, int entries, const fs::path& program, const fs::path& work,
             double& cpuMs) {
    rendomat::cli::CliOptions options;
    options.outDir = (work / "out").string();
    rendomat::cli::CliSession session;
    rendomat::cli::LoadCliSession(options, program.string(), session);
    rendomat::InputFileList list;
    list.SetReadyText(session.strings.Main.Ready);
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += (work / "in" / ("clip " + std::to_string(i) + ".avi")).string() + "\n";
    list.LoadFileListText(text);
    text = std::string();
    if (list.GetCheckedCount() != entries)
        return false;

    rendomat::ConversionState state;
    rendomat::ErrorLog errorLog;
    std::ostringstream sink;
    const auto mode = kind == RunKind::Export ? rendomat::cli::CliFrontEnd::Mode::Silent
                                              : rendomat::cli::CliFrontEnd::Mode::Convert;
    rendomat::cli::CliFrontEnd frontEnd(mode, {&sink, &sink, false, 0}, list, session.strings,
                                        errorLog);
    const std::string encoder = rendomat::GetFFmpegPath(session.params);
    const double start = morvek::bench::CpuMs(RUSAGE_SELF);
    if (kind == RunKind::Export) {
        rendomat::BatchRun run(session.params, session.strings, state, list, errorLog,
                               frontEnd.Roles(),
                               rendomat::WithPrefetchedProbes(InstantProbes(), list, encoder,
                                                              rendomat::BatchJobs::WorkerCount(0)));
        run.SaveBatchExecute(session.run, (work / "export.sh").string(), rendomat::ScriptKind::Sh);
    } else {
        rendomat::BatchRunServices services =
            rendomat::WithProbesAhead(InstantProbes(), list, encoder);
        services.RunConsoleProcess =
            [](const std::string&, const std::vector<std::string>&, std::vector<std::string>*,
               const rendomat::TConsoleLineEvent&, const std::string&,
               const rendomat::TConsoleIdleEvent&) { return std::uint32_t{0}; };
        services.InspectOutput = [](const std::string&) {
            return rendomat::OutputFileState::Present;
        };
        rendomat::BatchRun run(session.params, session.strings, state, list, errorLog,
                               frontEnd.Roles(), services);
        run.ConvertExecute(session.run);
    }
    cpuMs = morvek::bench::CpuMs(RUSAGE_SELF) - start;
    if (errorLog.ErrorCount() != 0 || frontEnd.MessageShown())
        return false;
    if (kind == RunKind::Export)
        return fs::file_size(work / "export.sh") > static_cast<std::uintmax_t>(entries) * 10;
    const std::string done = session.strings.Main.Done;
    for (const rendomat::InputFileEntry& entry : list.Entries())
        if (entry.Texts.Status != done)
            return false;
    return true;
}

CaseFigures MeasureCase(RunKind kind, int entries) {
    morvek::test::TempDir dir;
    const fs::path program = morvek::test::MakeProgramFolder(dir);
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(pipe[0]);
        constexpr rlim_t kAddressSpace = rlim_t{4} << 30;
        const rlimit limit{kAddressSpace, kAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
        double cpuMs = 0;
        bool ok = false;
        try {
            ok = RunCase(kind, entries, program, dir.path(), cpuMs);
        } catch (...) {
            ok = false;
        }
        const std::string line = std::to_string(cpuMs);
        if (ok && ::write(pipe[1], line.data(), line.size()) < 0)
            ok = false;
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string reply;
    char buffer[64];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return {};
    CaseFigures figures;
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !reply.empty();
    figures.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.cpuMs = figures.ok ? std::stod(reply) : 0;
    return figures;
}

void Measure(benchmark::State& state, RunKind kind) {
    const int entries = static_cast<int>(state.range(0));
    CaseFigures figures;
    for (auto _ : state) {
        figures = MeasureCase(kind, entries);
        if (!figures.ok) {
            state.SkipWithError("the run did not go through every entry (or ran out of memory)");
            return;
        }
    }
    state.counters["rss_mb"] = figures.rssMb;
    state.counters["cpu_us_per_file"] = figures.cpuMs * 1000.0 / entries;
}

void BM_ExportList(benchmark::State& state) {
    Measure(state, RunKind::Export);
}
BENCHMARK(BM_ExportList)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ConvertList(benchmark::State& state) {
    Measure(state, RunKind::Convert);
}
BENCHMARK(BM_ConvertList)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
