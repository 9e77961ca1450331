// Big batches through the command-line tool, each figure a ratio against one shell running the
// tool's own exported commands (`sh FILE.sh`), timed within the same iteration so that both sides
// meet the same load:
//   BM_Jobs        twenty two-second clips converted with --jobs 1 and with --jobs 2;
//   BM_Export1000  --export-sh of a list of 1000 entries (copies of a few clips), one probe
//                  report at a time and one per processor core (--jobs 0), in seconds.
#include "bench_process.h"

#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using morvek::bench::ProcessTimes;
using morvek::bench::TimeProcess;

namespace {

constexpr int kClips = 20;
constexpr int kListEntries = 1000;
constexpr int kDistinctClips = 5;

fs::path MakeBenchClip(const fs::path& path) {
    return morvek::test::MakeMedia(path,
                                   {"-f", "lavfi", "-i", "testsrc=d=2:s=320x240:r=25", "-f",
                                    "lavfi", "-i", "sine=d=2", "-c:v", "mpeg4", "-c:a", "mp2"});
}

struct Folder {
    morvek::test::TempDir dir;
    fs::path program = morvek::test::MakeProgramFolder(dir);
    fs::path out = dir / "out";

    Folder() {
        fs::copy_file(fs::path(MORVEK_PROGRAM_DIR) / "rendomat-cli", program / "rendomat-cli");
        fs::create_directories(dir / "in");
    }

    std::vector<std::string> Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), (program / "rendomat-cli").string());
        return args;
    }

    void ClearOutputs() const {
        fs::remove_all(out);
        fs::create_directories(out);
    }
};

struct Clips : Folder {
    std::vector<std::string> clips;
    std::string script = (dir / "exported.sh").string();
    bool ok = false;

    Clips() {
        for (int i = 0; i < kClips; ++i)
            clips.push_back(
                MakeBenchClip(dir / "in" / ("clip " + std::to_string(i + 1) + ".avi")).string());
        ok = TimeProcess(Convert({"--export-sh", script})).ok;
    }

    std::vector<std::string> Convert(std::vector<std::string> options) const {
        options.insert(options.end(), {"--out", out.string()});
        options.insert(options.end(), clips.begin(), clips.end());
        return Cli(options);
    }
};

void BM_Jobs(benchmark::State& state) {
    static const Clips batch;
    if (!batch.ok) {
        state.SkipWithError("the batch could not be exported");
        return;
    }
    ProcessTimes shell, one, two;
    for (auto _ : state) {
        batch.ClearOutputs();
        shell = TimeProcess({"sh", batch.script});
        batch.ClearOutputs();
        one = TimeProcess(batch.Convert({"--jobs", "1"}));
        batch.ClearOutputs();
        two = TimeProcess(batch.Convert({"--jobs", "2"}));
        if (!shell.ok || !one.ok || !two.ok) {
            state.SkipWithError("a conversion failed");
            return;
        }
    }
    auto& c = state.counters;
    c["shell_ms"] = shell.wallMs / kClips;
    c["jobs1_ms"] = one.wallMs / kClips;
    c["jobs2_ms"] = two.wallMs / kClips;
    c["jobs1_ratio"] = one.wallMs / shell.wallMs;
    c["jobs2_ratio"] = two.wallMs / shell.wallMs;
    // Processor time with every child, per file: what the encoders cost one at a time and two
    // at once. Two runs at once can end no sooner than their processor time spread over both
    // cores, which bounds the ratio from below whatever the tool does.
    c["shell_cpu_ms"] = shell.cpuMs / kClips;
    c["jobs1_cpu_ms"] = one.cpuMs / kClips;
    c["jobs2_cpu_ms"] = two.cpuMs / kClips;
    const double cores = std::thread::hardware_concurrency();
    c["jobs2_floor_ratio"] = two.cpuMs / std::max(1.0, cores) / shell.wallMs;
    c["shell_cores"] = shell.cpuMs / shell.wallMs;
}
// One iteration converts the batch three ways; three rounds keep `make bench` short.
BENCHMARK(BM_Jobs)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

struct LongList : Folder {
    std::string list = (dir / "files.lst").string();

    LongList() {
        std::vector<fs::path> distinct;
        for (int i = 0; i < kDistinctClips; ++i)
            distinct.push_back(MakeBenchClip(dir / "in" / ("clip " + std::to_string(i) + ".avi")));
        std::string lines;
        for (int i = 0; i < kListEntries; ++i) {
            const fs::path copy = dir / "in" / ("copy " + std::to_string(i) + ".avi");
            fs::copy_file(distinct[static_cast<std::size_t>(i % kDistinctClips)], copy);
            lines += copy.string() + "\r\n";
        }
        morvek::test::WriteFile(list, lines);
    }
};

void BM_Export1000(benchmark::State& state) {
    static const LongList batch;
    const std::string script = (batch.dir / "exported.sh").string();
    ProcessTimes one, cores;
    for (auto _ : state) {
        one = TimeProcess(batch.Cli({"--export-sh", script, "--list", batch.list}));
        cores =
            TimeProcess(batch.Cli({"--jobs", "0", "--export-sh", script, "--list", batch.list}));
        if (!one.ok || !cores.ok) {
            state.SkipWithError("an export failed");
            return;
        }
    }
    auto& c = state.counters;
    c["export_jobs1_s"] = one.wallMs / 1000;
    c["export_s"] = cores.wallMs / 1000;
}
// One round only: a round of the thousand files is long.
BENCHMARK(BM_Export1000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
