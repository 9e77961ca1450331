// The conversions of the MediaInfo library's answers: a source whose every answer comes from the
// input, on top of a probe that already holds values from the encoder's report.

#include "FuzzSupport.h"
#include "rendomat/media/MediaInfoDll.h"

#include <fuzzer/FuzzedDataProvider.h>

using morvek_fuzz::Require;

namespace {

// Every answer is drawn from the fuzz input, so the same query can answer differently on each
// call; once the input runs out, counts are 0 and texts empty.
class InputSource : public rendomat::MediaInfoSource {
public:
    explicit InputSource(FuzzedDataProvider& provider) : provider_(provider) {}

    std::size_t Count(rendomat::MediaInfoStreamKind) override {
        // Up to 64, more than the probe's stream limits, so the limits must hold however large the
        // count is.
        return provider_.ConsumeIntegralInRange<std::size_t>(0, 64);
    }
    std::string Get(rendomat::MediaInfoStreamKind, std::size_t, std::string_view) override {
        // Any bytes, up to 120 of them.
        return provider_.ConsumeRandomLengthString(120);
    }

private:
    FuzzedDataProvider& provider_;
};

// Fails when the text holds more than N characters or has no NUL at its size.
template <std::size_t N> void RequireWithin(const rendomat::FixedText<N>& text) {
    Require(morvek_fuzz::CharacterCount(text.view()) <= N, "a text has too many characters");
    Require(text.c_str()[text.size()] == '\0', "a text is not terminated");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // Value-initialised; what follows stands for values already taken from the encoder's report.
    rendomat::ProbeResult probe{};
    // Any finite double, negative ones too.
    probe.DurationMs = provider.ConsumeFloatingPoint<double>();
    probe.StreamCount = provider.ConsumeIntegral<std::uint16_t>();
    for (auto& video : probe.VideoStreams) {
        video.Width = provider.ConsumeIntegral<std::uint16_t>();
        video.Height = provider.ConsumeIntegral<std::uint16_t>();
        video.Fps = provider.ConsumeFloatingPoint<double>();
        // Filling stops at the first false, and ConsumeBool gives false once the input is
        // exhausted, so often only the first video streams are preset.
        if (!provider.ConsumeBool())
            break;
    }

    InputSource source(provider);
    rendomat::FillFromMediaInfoSource(source, probe);

    // Checked after the fill, since both the preset values and the source's counts come from the
    // input.
    Require(probe.VideoCount <= rendomat::kProbeMaxVideoStreams, "too many video streams");
    Require(probe.AudioCount <= rendomat::kProbeMaxAudioStreams, "too many audio streams");
    RequireWithin(probe.ContainerFormat);
    RequireWithin(probe.ContainerInfo);
    RequireWithin(probe.WritingApplication);
    for (const auto& video : probe.VideoStreams) {
        RequireWithin(video.Codec);
        RequireWithin(video.DisplayAspectText);
        RequireWithin(video.StreamSizeText);
        RequireWithin(video.EncodedBy);
    }
    for (const auto& audio : probe.AudioStreams) {
        // The fill must never leave a negative bitrate, whatever text the source gives.
        Require(audio.Bitrate >= 0, "a negative audio bitrate");
        RequireWithin(audio.Codec);
        RequireWithin(audio.BitrateMode);
        RequireWithin(audio.StreamSizeText);
    }
    return 0;
}
