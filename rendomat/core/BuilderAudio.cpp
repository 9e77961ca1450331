/*
 * Builds the AC and AP option texts from the audio settings and the probe of the file.
 * GetAudioCodecStr picks the codec option, resolving Auto to AC3 for a wide source, MP3 otherwise,
 * and MP2 on the MPG page. GetAudioParamsStr chains bitrate, sampling rate, channels, volume and
 * sync, and stops at the first typed value that is not a whole number, returning that error
 * result. An Auto bitrate is derived from the source's first audio stream and capped by the
 * ceiling of the encoder that will run.
 */
#include "rendomat/core/Builder.h"

#include "common/RB_Strings.h"
#include "rendomat/core/AudioBitrateTable.h"
#include "rendomat/core/BuilderText.h"
#include "rendomat/media/Procs.h"
#include "rendomat/settings/AppParams.h"

namespace rendomat {

namespace {

// Passed to the rounding as its fallback, and used again when the rounding returns 0.
constexpr int kFallbackAudioBitrate = 128;
// Passed to MaxAudioBitrate as its fallback ceiling.
constexpr int kFallbackAudioCeiling = 320;

const ProbeAudioStream& FirstAudio(const ProbeResult& probe) {
    return probe.AudioStreams[0];
}

// A source with more than two channels gets AC3 when the audio codec is Auto.
bool AutoPicksAc3(const EncoderSettings& s, const ProbeResult& probe) {
    // A Six setting picks AC3 even for a stereo source; the first audio stream is read unchecked,
    // so the probe must have one.
    return FirstAudio(probe).Channels > 2 || s.AUDIO.AudioChannels == AudioChannelsIndex::Six;
}

// Appends " -b:a <bitrate>k"; false (with the message) when the typed bitrate is not a number.
bool AppendAudioBitrate(const BuilderInputs& in, std::string& params, BuilderResult& error) {
    const EncoderSettings& s = in.Settings;
    const std::string typed = morvek::Trim(s.AUDIO.AudioBitrate);
    // A typed value must be a whole number and is written as kbit/s, e.g. "192" gives " -b:a
    // 192k"; the message keeps the untrimmed value.
    if (!IsAutoText(typed, in.AutoText)) {
        if (!detail::IsIntegerText(typed)) {
            error = {std::string(BuilderErrorText),
                     BuilderMessage{"AudioBitrateMustBeInteger", s.AUDIO.AudioBitrate}};
            return false;
        }
        params += " -b:a " + std::string(typed) + "k";
        return true;
    }
    // The source's sampling rate and bitrate decide, whatever rate the output gets.
    std::string encoder = GetSelectedAudioCodecStr(s, in.UseInternalAACEncoder);
    if (s.AUDIO.AudioCodec == AudioCodecIndex::Auto && AutoPicksAc3(s, in.Probe)) {
        encoder = "ac3";
    }
    if (IsMpg(s)) {
        encoder = "mp2";
    }
    const auto& audio = FirstAudio(in.Probe);
    // The ceiling depends on the encoder and the source's sampling rate; the source bitrate is
    // rounded within AutoAudioBitrateMinimum and that ceiling.
    const int ceiling =
        MaxAudioBitrate(encoder, static_cast<int>(audio.SamplingRate), kFallbackAudioCeiling);
    int value =
        RoundAudioBitrate(audio.Bitrate, kFallbackAudioBitrate, AutoAudioBitrateMinimum, ceiling);
    if (value == 0) {
        value = kFallbackAudioBitrate;
    }
    params += " -b:a " + std::to_string(value) + "k";
    return true;
}

// Appends " -ar <rate>"; false (with the message) when the typed rate is not a number.
bool AppendSampling(const BuilderInputs& in, std::string& params, BuilderResult& error) {
    const EncoderSettings& s = in.Settings;
    const std::string typed = morvek::Trim(s.AUDIO.AudioSampling);
    // Auto adds no -ar option.
    if (IsAutoText(typed, in.AutoText)) {
        return true;
    }
    if (!detail::IsIntegerText(typed)) {
        error = {std::string(BuilderErrorText),
                 BuilderMessage{"AudioSamplingMustBeInteger", s.AUDIO.AudioSampling}};
        return false;
    }
    // The typed rate is still checked for Copy, but -ar is written only for audio that is
    // re-encoded.
    if (s.AUDIO.AudioCodec != AudioCodecIndex::Copy) {
        params += " -ar " + std::string(typed);
    }
    return true;
}

// These encoders take at most two channels, so a wider source is mixed down.
bool CodecNeedsStereo(int codec) {
    return codec == AudioCodecIndex::MP3 || codec == AudioCodecIndex::MP2 ||
           codec == AudioCodecIndex::WMA1 || codec == AudioCodecIndex::WMA2;
}

void AppendChannels(const BuilderInputs& in, std::string& params) {
    const EncoderSettings& s = in.Settings;
    // A fixed choice sets the count directly. An unknown index adds nothing, and only Auto goes on
    // to the checks below.
    switch (s.AUDIO.AudioChannels) {
    case AudioChannelsIndex::Mono:
        params += " -ac 1";
        return;
    case AudioChannelsIndex::Stereo:
        params += " -ac 2";
        return;
    case AudioChannelsIndex::Six:
        params += " -ac 6";
        return;
    case AudioChannelsIndex::Auto:
        break;
    default:
        return;
    }
    // On the MPG page Auto always yields stereo.
    if (IsMpg(s)) {
        params += " -ac 2";
        return;
    }
    const int count = in.Probe.AudioCount;
    // For codecs that take wider audio, or with no audio streams, Auto writes no -ac.
    if (!CodecNeedsStereo(s.AUDIO.AudioCodec) || count == 0) {
        return;
    }
    int track = in.AudioTrackIndex;
    // A track choice of 0 or past the last stream checks the first stream; track 3 of 2 checks
    // stream 1, and six channels there add " -ac 2".
    if (track <= 0 || track > count) {
        track = 1;
    }
    if (in.Probe.AudioStreams[static_cast<std::size_t>(track - 1)].Channels > 2) {
        params += " -ac 2";
    }
}

} // namespace

std::string AudioEncoderName(int codec, bool useInternalAACEncoder) {
    switch (codec) {
    case AudioCodecIndex::MP2:
        return "mp2";
    case AudioCodecIndex::AC3:
        return "ac3";
    case AudioCodecIndex::AAC:
        // The internal AAC name carries its own "-strict -2", so the whole text follows -c:a in
        // the command.
        return useInternalAACEncoder ? "aac -strict -2" : "libvo_aacenc";
    case AudioCodecIndex::WMA1:
        return "wmav1";
    case AudioCodecIndex::WMA2:
        return "wmav2";
    case AudioCodecIndex::PCM:
        return "pcm_s16le";
    case AudioCodecIndex::Copy:
        return "copy";
    default:
        // MP3 has no case of its own and lands here together with every unmatched index.
        return "libmp3lame";
    }
}

std::string GetSelectedAudioCodecStr(const EncoderSettings& settings, bool useInternalAACEncoder) {
    const int codec = settings.AUDIO.AudioCodec;
    if (codec == AudioCodecIndex::Auto) {
        return "auto";
    }
    // Out-of-range indexes give empty text, while AudioEncoderName would fall back to libmp3lame.
    if (codec < 0 || codec >= AudioCodecIndex::Count) {
        return {};
    }
    return AudioEncoderName(codec, useInternalAACEncoder);
}

std::string GetAudioCodecStr(const BuilderInputs& in) {
    const EncoderSettings& s = in.Settings;
    if (IsMpg(s) && IsMpgPreset(s)) {
        return {}; // the preset chooses the audio
    }
    if (s.AUDIO.DoNotCopyAudio) {
        return "-an";
    }
    if (s.AUDIO.AudioCodec == AudioCodecIndex::Auto) {
        if (IsMpg(s)) {
            return " -c:a mp2";
        }
        // Outside MPG, more than two source channels or a Six setting gives AC3, and anything else
        // gives MP3.
        return AutoPicksAc3(s, in.Probe) ? "-c:a ac3" : "-c:a libmp3lame";
    }
    return "-c:a " + AudioEncoderName(s.AUDIO.AudioCodec, in.UseInternalAACEncoder);
}

BuilderResult GetAudioParamsStr(const BuilderInputs& in) {
    const EncoderSettings& s = in.Settings;
    BuilderResult result;
    if (s.AUDIO.DoNotCopyAudio) {
        return result;
    }
    std::string params;
    const int codec = s.AUDIO.AudioCodec;
    // Only codecs from Auto through WMA2 get a -b:a; other indexes skip the bitrate step and its
    // check.
    if (codec >= AudioCodecIndex::Auto && codec <= AudioCodecIndex::WMA2) {
        if (!AppendAudioBitrate(in, params, result)) {
            return result;
        }
    }
    if (!AppendSampling(in, params, result)) {
        return result;
    }
    AppendChannels(in, params);
    // Copied audio is never decoded, so the encoder cannot change its volume and refuses the
    // whole command when asked to; the volume applies only to audio that is re-encoded.
    if (s.AUDIO.Volume != 100 && codec != AudioCodecIndex::Copy) {
        // The percent becomes the encoder's 256-based scale, e.g. 150 gives " -vol 384".
        params += " -vol " + std::to_string(detail::VolumeToEncoderScale(s.AUDIO.Volume));
    }
    // -async 1 is always appended, so any non-error result with audio is non-empty.
    params += " -async 1";
    // Double quotes typed into the boxes are removed from the whole text.
    result.Text = detail::RemoveDoubleQuotes(params);
    return result;
}

} // namespace rendomat
