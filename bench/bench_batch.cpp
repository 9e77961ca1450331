// What the batch engine adds to the encoder's own work. Twenty two-second clips are converted
// with the same settings in four ways, one after another within one iteration so that every
// ratio compares times taken under the same load:
//   shell     the encoder commands the engine's argument builder gives (its script export),
//             each after the probe's report process for the file, run by one shell;
//   engine    BatchRun in this process, with the command-line tool's front end;
//   cli       the rendomat-cli program;
//   handbrake the peer converter HandBrakeCLI, one process per clip, with the nearest settings
//             (x264 at the same bit rate and frame rate, MP3 audio at the same bit rate).
// The window's run waits 150 ms twice per file to pace its display (the tool's settings turn the
// waits off; any a session keeps are taken out), and the probe reads the file through the
// MediaInfo library in-process besides the report process, timed in the same iteration and
// taken out of the overhead. Counters are per file, in milliseconds.
// The CPU overhead is the CPU time of the engine (this process) or of the rendomat-cli process
// alone, without any of their children. A difference against the shell loop's total would hold
// the encoder's own CPU time twice, which varies from round to round by more than the overhead.
#include "bench_process.h"

#include "platform/Process.h"
#include "rendomat/cli/CliFrontEnd.h"
#include "rendomat/cli/CliOptions.h"
#include "rendomat/cli/CliSession.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/persistence/InputFileList.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using morvek::bench::CpuMs;
using morvek::bench::NowMs;
using morvek::bench::ProcessTimes;
using morvek::bench::TimeProcess;

namespace {

constexpr int kClips = 20;

struct Batch {
    morvek::test::TempDir dir;
    fs::path program = morvek::test::MakeProgramFolder(dir);
    fs::path out = dir / "out";
    std::vector<std::string> clips;
    std::string shellLoop;
    std::string ffmpeg;
    std::string handbrake = morvek::platform::ResolveProgramPath("HandBrakeCLI");
    double waitsPerFileMs = 0; // the two waits per file of the tool's settings

    Batch() {
        fs::copy_file(fs::path(MORVEK_PROGRAM_DIR) / "rendomat-cli", program / "rendomat-cli");
        fs::create_directories(dir / "in");
        for (int i = 0; i < kClips; ++i) {
            const fs::path clip = dir / "in" / ("clip " + std::to_string(i + 1) + ".avi");
            morvek::test::MakeMedia(clip,
                                    {"-f", "lavfi", "-i", "testsrc=d=2:s=320x240:r=25", "-f",
                                     "lavfi", "-i", "sine=d=2", "-c:v", "mpeg4", "-c:a", "mp2"});
            clips.push_back(clip.string());
        }
        WriteShellLoop();
    }

    rendomat::cli::CliOptions Options() const {
        rendomat::cli::CliOptions options;
        for (const auto& clip : clips)
            options.inputs.push_back({rendomat::cli::CliInput::Kind::File, clip});
        options.outDir = out.string();
        return options;
    }

    // The engine's own export of the batch, with the probe's report process put before each
    // encode line.
    void WriteShellLoop() {
        rendomat::cli::CliSession session;
        rendomat::InputFileList list;
        LoadSession(session, list);
        waitsPerFileMs = 2.0 * session.run.FileWaitMs;
        const std::string exported = (dir / "exported.sh").string();
        rendomat::ConversionState state;
        rendomat::ErrorLog errorLog;
        std::ostringstream sink;
        rendomat::cli::CliFrontEnd frontEnd(rendomat::cli::CliFrontEnd::Mode::Silent,
                                            {&sink, &sink, false, 0}, list, session.strings,
                                            errorLog);
        rendomat::BatchRun batch(session.params, session.strings, state, list, errorLog,
                                 frontEnd.Roles());
        batch.SaveBatchExecute(session.run, exported, rendomat::ScriptKind::Sh);
        std::ifstream in(exported);
        std::string script;
        int file = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("\"$ffmpeg\" ", 0) == 0 && file < kClips)
                script += "\"$ffmpeg\" -i " + rendomat::QuoteSh(clips[file++]) + " 2>/dev/null\n";
            script += line + "\n";
        }
        shellLoop = (dir / "loop.sh").string();
        morvek::test::WriteFile(shellLoop, script);
        if (file != kClips)
            shellLoop.clear();
    }

    void LoadSession(rendomat::cli::CliSession& session, rendomat::InputFileList& list) const {
        const auto options = Options();
        rendomat::cli::LoadCliSession(options, program.string(), session);
        list.SetReadyText(session.strings.Main.Ready);
        rendomat::cli::FillInputList(options, list);
    }

    void ClearOutputs() const {
        fs::remove_all(out);
        fs::create_directories(out);
    }
};

Batch& SharedBatch() {
    static Batch batch;
    return batch;
}

// CPU time of an ended but not yet reaped process itself, without its children; -1 if unknown.
double OwnCpuMsOfEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the name: state and ten more fields, then user and system time in clock ticks.
    std::istringstream fields(line.substr(close + 1));
    std::string skipped;
    for (int i = 0; i < 11; ++i)
        fields >> skipped;
    double user = 0, system = 0;
    if (!(fields >> user >> system))
        return -1;
    return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct ToolTimes {
    ProcessTimes total; // the process with its children
    double ownCpuMs = -1;
};

// Like TimeProcess, and besides the process's own CPU time, read before it is reaped.
ToolTimes TimeTool(const std::vector<std::string>& argv) {
    ToolTimes times;
    double start = 0;
    const pid_t pid = morvek::bench::SpawnQuiet(argv, {}, start);
    if (pid == 0)
        return times;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0)
        return times;
    const double end = NowMs();
    times.ownCpuMs = OwnCpuMsOfEnded(pid);
    times.total = morvek::bench::Reap(pid, start, end);
    return times;
}

// Wall time the engine spent inside its encoder runs (the runner with its child) and its probes
// (the report process and the MediaInfo reading), timed around the real services.
struct ServiceTimes {
    double encodeMs = 0;
    double probeMs = 0;
};

rendomat::BatchRunServices TimedServices(ServiceTimes& times) {
    rendomat::BatchRunServices services = rendomat::BatchRunServices::Real();
    services.RunConsoleProcess =
        [&times, run = services.RunConsoleProcess](
            const std::string& program, const std::vector<std::string>& args,
            std::vector<std::string>* output, const rendomat::TConsoleLineEvent& onLine,
            const std::string& dir, const rendomat::TConsoleIdleEvent& onIdle) {
            const double start = NowMs();
            const std::uint32_t code = run(program, args, output, onLine, dir, onIdle);
            times.encodeMs += NowMs() - start;
            return code;
        };
    services.ProbeMediaFile = [&times, probe = services.ProbeMediaFile](
                                  const std::string& path, const std::string& encoder) {
        const double start = NowMs();
        rendomat::ProbeResult result = probe(path, encoder);
        times.probeMs += NowMs() - start;
        return result;
    };
    return services;
}

// The conversion the command-line tool does, in this process. `ownCpuMs` is this process's own
// CPU time during it, without the children; `services` the time spent in encodes and probes.
ProcessTimes RunEngine(const Batch& batch, double& ownCpuMs, ServiceTimes& services) {
    rendomat::cli::CliSession session;
    rendomat::InputFileList list;
    batch.LoadSession(session, list);
    rendomat::ConversionState state;
    rendomat::ErrorLog errorLog;
    std::ostringstream sink;
    rendomat::cli::CliFrontEnd frontEnd(rendomat::cli::CliFrontEnd::Mode::Convert,
                                        {&sink, &sink, false, 0}, list, session.strings, errorLog);
    services = {};
    rendomat::BatchRun run(session.params, session.strings, state, list, errorLog, frontEnd.Roles(),
                           TimedServices(services));
    const double ownCpu = CpuMs(RUSAGE_SELF);
    const double cpu = ownCpu + CpuMs(RUSAGE_CHILDREN);
    const double start = NowMs();
    list.AddObserver(&frontEnd);
    run.ConvertExecute(session.run);
    list.RemoveObserver(&frontEnd);
    frontEnd.Finish();
    ProcessTimes times;
    times.wallMs = NowMs() - start;
    ownCpuMs = CpuMs(RUSAGE_SELF) - ownCpu;
    times.cpuMs = CpuMs(RUSAGE_SELF) + CpuMs(RUSAGE_CHILDREN) - cpu;
    times.ok = errorLog.ErrorCount() == 0 && sink.str().find("Done") != std::string::npos;
    return times;
}

ToolTimes RunCli(const Batch& batch) {
    std::vector<std::string> argv{(batch.program / "rendomat-cli").string(), "--out",
                                  batch.out.string()};
    argv.insert(argv.end(), batch.clips.begin(), batch.clips.end());
    return TimeTool(argv);
}

ProcessTimes RunHandBrake(const Batch& batch) {
    ProcessTimes total{.ok = true};
    for (std::size_t i = 0; i < batch.clips.size(); ++i) {
        const auto one = TimeProcess(
            {batch.handbrake, "-i", batch.clips[i], "-o",
             (batch.out / ("clip " + std::to_string(i + 1) + ".mkv")).string(), "-f", "av_mkv",
             "-e", "x264", "-b", "334", "-r", "25", "--cfr", "-E", "mp3", "-B", "320"});
        total.ok = total.ok && one.ok;
        total.wallMs += one.wallMs;
        total.cpuMs += one.cpuMs;
    }
    return total;
}

// The MediaInfo library's reading of every clip: the in-process part of the engine's probes.
ProcessTimes RunMediaInfo(const Batch& batch) {
    const std::string library(rendomat::kSystemMediaInfoLibrary);
    const double cpu = CpuMs(RUSAGE_SELF);
    const double start = NowMs();
    for (const auto& clip : batch.clips) {
        rendomat::ProbeResult probe{};
        rendomat::FillFromMediaInfo(clip, library, probe);
        benchmark::DoNotOptimize(probe);
    }
    return {.ok = true, .wallMs = NowMs() - start, .cpuMs = CpuMs(RUSAGE_SELF) - cpu};
}

void BM_BatchOverhead(benchmark::State& state) {
    const Batch& batch = SharedBatch();
    if (batch.shellLoop.empty()) {
        state.SkipWithError("the exported script does not hold one encode per clip");
        return;
    }
    const bool peer = !batch.handbrake.empty();
    ProcessTimes shell, engine, cli, handbrake, mediaInfo;
    double engineOwnCpuMs = 0, cliOwnCpuMs = 0;
    ServiceTimes engineServices;
    for (auto _ : state) {
        batch.ClearOutputs();
        shell = TimeProcess({"sh", batch.shellLoop});
        batch.ClearOutputs();
        engine = RunEngine(batch, engineOwnCpuMs, engineServices);
        batch.ClearOutputs();
        const ToolTimes tool = RunCli(batch);
        cli = tool.total;
        cliOwnCpuMs = tool.ownCpuMs;
        mediaInfo = RunMediaInfo(batch);
        if (peer) {
            batch.ClearOutputs();
            handbrake = RunHandBrake(batch);
        }
        if (!shell.ok || !engine.ok || !cli.ok || cliOwnCpuMs < 0 || (peer && !handbrake.ok)) {
            state.SkipWithError("a conversion failed");
            return;
        }
    }
    auto perFile = [](double ms) { return ms / kClips; };
    auto& c = state.counters;
    c["shell_ms"] = perFile(shell.wallMs);
    c["engine_ms"] = perFile(engine.wallMs);
    c["cli_ms"] = perFile(cli.wallMs);
    c["mediainfo_ms"] = perFile(mediaInfo.wallMs);
    c["engine_ratio"] = engine.wallMs / shell.wallMs;
    c["cli_ratio"] = cli.wallMs / shell.wallMs;
    // Beyond the encoder's processes, the two prescribed waits and the probe's library reading.
    c["engine_overhead_ms"] =
        perFile(engine.wallMs - shell.wallMs - mediaInfo.wallMs) - batch.waitsPerFileMs;
    c["cli_overhead_ms"] =
        perFile(cli.wallMs - shell.wallMs - mediaInfo.wallMs) - batch.waitsPerFileMs;
    // The same for the engine measured within its own run: its wall time outside the encoder
    // runs, the probes and the waits. The encoders' run-to-round spread does not enter it.
    c["engine_gap_ms"] = perFile(engine.wallMs - engineServices.encodeMs - engineServices.probeMs) -
                         batch.waitsPerFileMs;
    // CPU: the engine's or the tool's own, less the probe's library reading; the waits cost none.
    c["shell_cpu_ms"] = perFile(shell.cpuMs);
    c["engine_cpu_overhead_ms"] = perFile(engineOwnCpuMs - mediaInfo.cpuMs);
    c["cli_cpu_overhead_ms"] = perFile(cliOwnCpuMs - mediaInfo.cpuMs);
    if (peer) {
        c["handbrake_ms"] = perFile(handbrake.wallMs);
        c["handbrake_cpu_ms"] = perFile(handbrake.cpuMs);
        c["cli_vs_handbrake"] = cli.wallMs / handbrake.wallMs;
    }
}
// One iteration is a whole round of the four conversions; three rounds keep `make bench` short.
BENCHMARK(BM_BatchOverhead)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
