#pragma once
// The encoder's option texts for one input file, made from the encoder settings, the enabled
// state of the encoder controls and the probe of that file. Every function here is pure: it
// reads its inputs and returns text. A value the user typed that cannot be used gives the
// sentinel "ERROR" together with the key and value of the message the caller shows.
//
// The callers trim each text before use; some texts begin or end with a blank.

#include "rendomat/core/ControlStates.h"
#include "rendomat/core/EncoderSettingsLists.h"
#include "rendomat/media/ProbeResult.h"
#include "rendomat/settings/EncoderSettings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rendomat {

class TAppStrings;

// Returned instead of parameters when a typed value is invalid; the batch stops on it.
inline constexpr std::string_view BuilderErrorText = "ERROR";

struct BuilderInputs {
    const EncoderSettings& Settings;
    // The enabled states the rules give for Settings (InitControlStates).
    const ControlStates& Controls;
    // The probe of the file being converted.
    const ProbeResult& Probe;
    // The audio track choice: 0 = the first audio track, k = the k-th audio stream of the probe.
    int AudioTrackIndex = 0;
    bool UseInternalAACEncoder = true;
    // The Auto word of the current language.
    std::string_view AutoText = DefaultAutoText;
    // The entries of the resolution list after Auto and Custom (the resolution file's entries
    // or the built-in ones); ADVANCED.Resolution 2 is the first of them.
    std::span<const std::string> ResolutionEntries = BuiltInResolutions();
};

// A message of section MAIN: VideoBitrateMustBeInteger, FPSMustBeFloat,
// AudioBitrateMustBeInteger or AudioSamplingMustBeInteger, with the value as the box shows it.
struct BuilderMessage {
    std::string Key;
    std::string Value;

    bool operator==(const BuilderMessage&) const = default;
};

struct BuilderResult {
    std::string Text; // the parameters, or "ERROR" when Message is set
    std::optional<BuilderMessage> Message;

    bool IsError() const { return Message.has_value(); }
};

// The message box text for a builder message in the current language.
std::string BuilderMessageText(const BuilderMessage& message, const TAppStrings& strings);

// Video codec, preset target or removal of the video.
std::string GetVideoCodecStr(const EncoderSettings& settings);
// Threads, aspect, video bitrate, frame rate and even size; or "ERROR".
BuilderResult GetVideoParamsStr(const BuilderInputs& in);

// Audio codec or removal of the audio.
std::string GetAudioCodecStr(const BuilderInputs& in);
// The encoder name of the chosen audio codec: "auto" for Auto, empty for no choice.
std::string GetSelectedAudioCodecStr(const EncoderSettings& settings, bool useInternalAACEncoder);
// Audio bitrate, sampling rate, channels, volume and sync; or "ERROR".
BuilderResult GetAudioParamsStr(const BuilderInputs& in);

// Video filters (deinterlace, crop, scale), size, forced tag and stream mapping.
std::string GetAdvancedParamsStr(const BuilderInputs& in);
// The stream mapping for an audio track choice above 0; empty when the file has too few
// audio streams.
std::string GetMapParams(const BuilderInputs& in);
// The user's additional parameters, each line preceded by a blank.
std::string GetAdditionalParamsStr(const EncoderSettings& settings);

// "avi", or "mpg" on the MPG page; with a leading "." when withDot.
std::string GetExt(const EncoderSettings& settings, bool withDot);

// Encoder names by list index; the fallback for an index outside the list as noted.
std::string AviVideoEncoderName(int codec);                          // libxvid
std::string AudioEncoderName(int codec, bool useInternalAACEncoder); // libmp3lame
std::string MpgTargetName(int preset);                               // empty

} // namespace rendomat
