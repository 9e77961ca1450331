// Line assembly throughput: the cost per line must not depend on how many lines came before.
#include "rendomat/encoder/LineAssembler.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An encoder-like stream: `lines` status lines rewritten in place, with a log line ending in
// CR LF after every 100th.
std::string EncoderOutput(std::size_t lines) {
    std::string bytes;
    for (std::size_t i = 0; i < lines; ++i) {
        bytes += "frame=" + std::to_string(i) +
                 " fps= 50 q=2.0 size=    1024kB time=00:01:02.03 "
                 "bitrate= 800.0kbits/s speed=2.0x\r";
        if (i % 100 == 99)
            bytes += "\r\n[mpeg4 @ 0x55d0] warning line\r\n";
    }
    return bytes;
}

void BM_AssembleEncoderOutput(benchmark::State& state) {
    const std::string bytes = EncoderOutput(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> list;
        std::size_t calls = 0;
        rendomat::LineAssembler assembler(&list, [&](const std::string&) { ++calls; });
        for (std::size_t at = 0; at < bytes.size(); at += 10241)
            assembler.Feed(bytes.data() + at, std::min<std::size_t>(10241, bytes.size() - at));
        assembler.Finish();
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_AssembleEncoderOutput)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
