// Loading, reading, updating and saving a settings file of the size the program writes.

#include "platform/Ini.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using morvek::platform::IniFile;

std::string KeyName(int i) {
    return "Key" + std::to_string(i);
}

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

} // namespace

BENCHMARK_MAIN();
