// Loading, reading, updating and saving a settings file of the size the program writes; and a
// file of nothing but blank lines at the readers' size limit (16 MiB, one LF a line): the time to
// read it, the heap it holds once read (held_mb, bytes_per_line), and the time to read, change
// and save it, as the window does at its close.

#include "platform/Ini.h"
#include "support/HeapUse.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using morvek::platform::IniFile;

std::string KeyName(int i) {
    return "Key" + std::to_string(i);
}

// Builds CRLF text: a comment line, then `sections` headers Section0, Section1, … each followed by
// `keysPerSection` lines "KeyN=value N". MakeFile(5, 20) gives 5 headers and 100 keys.
std::string MakeFile(int sections, int keysPerSection) {
    std::string text = "; hand-written comment\r\n";
    for (int s = 0; s < sections; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < keysPerSection; ++k)
            text += KeyName(k) + "=value " + std::to_string(k) + "\r\n";
    }
    return text;
}

void BM_LoadAndReadAll(benchmark::State& state) {
    morvek::test::TempDir dir;
    const int keys = static_cast<int>(state.range(0));
    // Each of the 5 sections gets keys / 5 keys, so Arg(100) writes 20 per section; a count not
    // divisible by 5 drops the remainder.
    morvek::test::WriteFile(dir / "s.ini", MakeFile(5, keys / 5));
    for (auto _ : state) {
        IniFile ini((dir / "s.ini").string());
        for (int s = 0; s < 5; ++s) {
            for (int k = 0; k < keys / 5; ++k)
                benchmark::DoNotOptimize(
                    ini.ReadString("SECTION" + std::to_string(s), KeyName(k), ""));
        }
    }
}
BENCHMARK(BM_LoadAndReadAll)->Arg(100)->Arg(1000);

void BM_WriteAllAndSave(benchmark::State& state) {
    morvek::test::TempDir dir;
    const int keys = static_cast<int>(state.range(0));
    morvek::test::WriteFile(dir / "s.ini", MakeFile(5, keys / 5));
    for (auto _ : state) {
        // Save writes back to s.ini, so every iteration after the first loads the file the
        // previous one saved, including its New section.
        IniFile ini((dir / "s.ini").string());
        for (int s = 0; s < 5; ++s) {
            for (int k = 0; k < keys / 5; ++k)
                ini.WriteInteger("section" + std::to_string(s), KeyName(k), k);
        }
        ini.WriteString("New", "Key", "value");
        if (!ini.Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_WriteAllAndSave)->Arg(100)->Arg(1000);

// 16 << 20 is 16 777 216 bytes, and every byte is one LF line.
constexpr std::size_t kBlankFileBytes = std::size_t{16} << 20;

// The function-local statics write the 16 MiB file once and keep its folder for the rest of the
// program, so every run reads the same file.
const std::string& BlankLinesFile() {
    static morvek::test::TempDir dir;
    static const std::string path = [] {
        const std::string file = (dir / "blank.ini").string();
        morvek::test::WriteFile(file, std::string(kBlankFileBytes, '\n'));
        return file;
    }();
    return path;
}

void BM_BlankLinesRead(benchmark::State& state) {
    const std::string& file = BlankLinesFile();
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = morvek::test::HeapBytesInUse();
        IniFile ini(file);
        // The heap growth across the constructor is what the loaded file holds; with Iterations(1)
        // it comes from that single load.
        held = morvek::test::HeapBytesInUse() - before;
        benchmark::DoNotOptimize(ini.ReadString("MAIN", "Left", ""));
    }
    state.counters["held_mb"] = static_cast<double>(held) / (1 << 20);
    // Each byte is one line, so this is bytes held per line: 32 MiB held would give 2.0.
    state.counters["bytes_per_line"] = static_cast<double>(held) / kBlankFileBytes;
}
BENCHMARK(BM_BlankLinesRead)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BlankLinesReadChangeSave(benchmark::State& state) {
    morvek::test::TempDir dir;
    const std::string file = (dir / "blank.ini").string();
    const std::string blank(kBlankFileBytes, '\n');
    for (auto _ : state) {
        // Save overwrote the file in the previous round, so the blank file is written again
        // outside the timed part.
        state.PauseTiming();
        morvek::test::WriteFile(file, blank);
        state.ResumeTiming();
        IniFile ini(file);
        ini.WriteInteger("MAIN", "Left", 10);
        if (!ini.Save())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_BlankLinesReadChangeSave)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
