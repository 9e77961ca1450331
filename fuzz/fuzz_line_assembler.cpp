// Line assembly of a child's output: any byte stream, cut into any pieces, gives the same lines,
// and no line is longer than the store or holds a line end or a NUL.

#include "FuzzSupport.h"
#include "rendomat/encoder/LineAssembler.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

using morvek_fuzz::Require;
using rendomat::LineAssembler;

namespace {

struct Result {
    std::vector<std::string> lines;
    std::vector<std::string> flushed;
};

// Two stores' worth: every path of the assembly shows within it, and a longer stream only
// costs time (unbounded, a 20 KB input stretched to megabytes ran at a few inputs a second).
constexpr std::size_t kStreamLimit = 2 * LineAssembler::kLineCapacity;

// The first input byte picks the cuts; the rest is the stream. Runs of one byte are stretched
// so that short inputs still reach the store's limit; stretching stops at the stream's limit.
std::string StreamOf(FuzzedDataProvider& provider) {
    std::string stream;
    while (provider.remaining_bytes() > 0) {
        const auto byte = provider.ConsumeIntegral<std::uint8_t>();
        if (byte == 0xFF && provider.remaining_bytes() >= 2) {
            const auto length = provider.ConsumeIntegralInRange<std::size_t>(1, 12000);
            const std::size_t room =
                stream.size() < kStreamLimit ? kStreamLimit - stream.size() : 1;
            stream.append(std::min(length, room),
                          static_cast<char>(provider.ConsumeIntegral<std::uint8_t>()));
        } else {
            stream += static_cast<char>(byte);
        }
    }
    return stream;
}

Result Assemble(const std::string& stream, const std::vector<std::size_t>& cuts) {
    Result result;
    LineAssembler assembler(&result.lines,
                            [&](const std::string& text) { result.flushed.push_back(text); });
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        assembler.Feed(stream.data() + at, cut - at);
        at = cut;
    }
    assembler.Feed(stream.data() + at, stream.size() - at);
    assembler.Finish();
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto cutSeed = provider.ConsumeIntegral<std::uint32_t>();
    const std::string stream = StreamOf(provider);

    std::vector<std::size_t> cuts;
    std::uint32_t state = cutSeed | 1;
    for (std::size_t at = 0; !stream.empty();) {
        state = state * 1664525u + 1013904223u;
        at += 1 + (state >> 8) % 97;
        if (at >= stream.size())
            break;
        cuts.push_back(at);
    }

    const Result whole = Assemble(stream, {});
    const Result pieces = Assemble(stream, cuts);
    Require(whole.lines == pieces.lines, "the lines depend on how the stream was cut");
    Require(whole.flushed == pieces.flushed, "the flushes depend on how the stream was cut");
    Require(!whole.flushed.empty(), "Finish did not flush");
    for (const std::string& line : whole.lines) {
        Require(line.size() <= LineAssembler::kLineCapacity, "a line is longer than the store");
        Require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                "a line holds CR, LF or NUL");
    }
    return 0;
}
