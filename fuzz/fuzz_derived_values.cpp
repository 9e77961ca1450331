// The texts the command-line builder reads from its choice lists and from a probe: a resolution
// choice, an aspect ratio and a duration, against a probe with any picture size.

#include "FuzzSupport.h"
#include "rendomat/media/Procs.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

using morvek_fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    rendomat::ProbeResult probe{};
    probe.VideoStreams[0].Width = provider.ConsumeIntegral<std::uint16_t>();
    probe.VideoStreams[0].Height = provider.ConsumeIntegral<std::uint16_t>();
    const std::string text = provider.ConsumeRemainingBytesAsString();

    const rendomat::VideoSize chosen = rendomat::ParseResolutionChoice(text, probe);
    Require(chosen.Width % 8 == 0 && chosen.Height % 8 == 0, "a size not in multiples of 8");

    double numerator = 0;
    double denominator = 0;
    if (rendomat::ParseAspectRatio(text, numerator, denominator)) {
        Require(!std::isnan(numerator) && !std::isnan(denominator), "an aspect half is NaN");
        probe.VideoStreams[0].DisplayAspect = denominator != 0 ? numerator / denominator : 0;
        const std::string cropped = rendomat::CroppedAspectText(probe, 8, 8, 8, 8, true);
        Require(!cropped.empty(), "no cropped aspect text");
    }

    const double seconds = rendomat::ParseDurationText(text);
    Require(!std::isnan(seconds), "a duration is NaN");
    if (text.find(':') == std::string::npos)
        Require(seconds == 0, "a duration without ':' is not 0");
    return 0;
}
