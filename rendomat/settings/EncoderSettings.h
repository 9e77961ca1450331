#pragma once
// Every encoder choice the command-line builder reads, as plain data. Each field is named
// section.key after the profile file that stores it (settings.AVI.VideoBitrate is the key
// VideoBitrate of section AVI). Text fields hold what the user typed into an editable drop-down
// box; the builder validates them when it builds a command line.

#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// English default of the `Auto` text; the current language may use another word.
inline constexpr std::string_view DefaultAutoText = "Auto";

enum class OutputFormatKind { AVI, MPG };

// Index values of the choice lists, counted from 0 in list order.
namespace AviCodecIndex {
inline constexpr int XviD = 0;
inline constexpr int DivX3 = 1;
inline constexpr int H264 = 2;
inline constexpr int Mpeg4 = 3;
inline constexpr int MP42 = 4;
inline constexpr int WMV1 = 5;
inline constexpr int WMV2 = 6;
inline constexpr int MotionJpeg = 7;
inline constexpr int HuffYUV = 8;
inline constexpr int Copy = 9;
inline constexpr int Count = 10;
} // namespace AviCodecIndex

namespace MpgVideoIndex {
inline constexpr int PalVcd = 0;
inline constexpr int NtscVcd = 1;
inline constexpr int PalSvcd = 2;
inline constexpr int NtscSvcd = 3;
inline constexpr int PalDvd = 4;
inline constexpr int NtscDvd = 5;
inline constexpr int Custom = 6;
inline constexpr int Count = 7;
} // namespace MpgVideoIndex

namespace MpegVersionIndex {
inline constexpr int Mpeg1 = 0;
inline constexpr int Mpeg2 = 1;
} // namespace MpegVersionIndex

namespace AudioCodecIndex {
inline constexpr int Auto = 0;
inline constexpr int MP3 = 1;
inline constexpr int MP2 = 2;
inline constexpr int AC3 = 3;
inline constexpr int AAC = 4;
inline constexpr int WMA1 = 5;
inline constexpr int WMA2 = 6;
inline constexpr int PCM = 7;
inline constexpr int Copy = 8;
inline constexpr int Count = 9;
} // namespace AudioCodecIndex

namespace AudioChannelsIndex {
inline constexpr int Auto = 0;
inline constexpr int Mono = 1;
inline constexpr int Stereo = 2;
inline constexpr int Six = 3;
} // namespace AudioChannelsIndex

namespace ResolutionIndex {
inline constexpr int Auto = 0;
inline constexpr int Custom = 1;
inline constexpr int FirstListEntry = 2;
} // namespace ResolutionIndex

namespace InterlacingIndex {
inline constexpr int Auto = 0;
inline constexpr int Deinterlace = 1;
inline constexpr int KeepOriginal = 2;
} // namespace InterlacingIndex

// Ranges of the numeric fields (the controls' limits).
inline constexpr int MinVolume = 0;
inline constexpr int MaxVolume = 300;
inline constexpr int MinResSize = 2;
inline constexpr int MaxResSize = 5000;
inline constexpr int MaxCrop = 5000;
inline constexpr int MaxVideoTagLength = 4;

struct EncoderSettings {
    struct MainSection {
        OutputFormatKind OutputFormat = OutputFormatKind::AVI; // the active page

        bool operator==(const MainSection&) const = default;
    };
    struct AviSection {
        int VideoCodec = AviCodecIndex::H264;
        std::string VideoBitrate{DefaultAutoText};
        std::string VideoFPS{DefaultAutoText};
        bool Video2Pass = false;
        bool DoNotCopyVideo = false;
        std::string EncoderThreads{DefaultAutoText};

        bool operator==(const AviSection&) const = default;
    };
    struct MpgSection {
        int VideoFormat = MpgVideoIndex::PalVcd;
        int MPEGVersion = MpegVersionIndex::Mpeg1;
        std::string VideoBitrate{DefaultAutoText};
        std::string VideoFPS{DefaultAutoText};
        bool Video2Pass = false;
        bool DoNotCopyVideo = false;

        bool operator==(const MpgSection&) const = default;
    };
    struct AudioSection {
        int AudioCodec = AudioCodecIndex::Auto;
        std::string AudioBitrate{DefaultAutoText};
        std::string AudioSampling{DefaultAutoText};
        int AudioChannels = AudioChannelsIndex::Auto;
        bool DoNotCopyAudio = false;
        int Volume = 100; // percent; 100 leaves the volume unchanged

        bool operator==(const AudioSection&) const = default;
    };
    struct AdvancedSection {
        int Resolution = ResolutionIndex::Auto;
        int ResWidth = 320;
        int ResHeight = 240;
        bool ForceVideoTag = false;
        std::string VideoTag = "XVID";
        int CropTop = 0;
        int CropBottom = 0;
        int CropLeft = 0;
        int CropRight = 0;
        std::vector<std::string> AdditionalParams; // the lines of the memo, passed as typed
        int Interlacing = InterlacingIndex::Auto;

        bool operator==(const AdvancedSection&) const = default;
    };

    MainSection MAIN;
    AviSection AVI;
    MpgSection MPG;
    AudioSection AUDIO;
    AdvancedSection ADVANCED;

    bool operator==(const EncoderSettings&) const = default;
};

// Every field to its default; the text fields that default to Auto get `autoText`, the Auto
// word of the current language.
void SetDefaultParams(EncoderSettings& settings, std::string_view autoText = DefaultAutoText);
EncoderSettings DefaultEncoderSettings(std::string_view autoText = DefaultAutoText);

// Whether a typed value means Auto: trimmed, it equals the Auto word ignoring letter case.
bool IsAutoText(std::string_view value, std::string_view autoText);

// A profile keeps the Auto word of the language it was saved in. Every text field that holds
// one of `autoWords` (the Auto words of other languages) is given `autoText`, the current one,
// so that a profile saved in one language still means Auto in another.
void AdoptAutoText(EncoderSettings& settings, const std::vector<std::string>& autoWords,
                   std::string_view autoText);

// "AVI" / "MPG" as stored in profiles. Reading compares in upper case; anything but "MPG" is AVI.
std::string OutputFormatText(OutputFormatKind format);
OutputFormatKind ParseOutputFormat(std::string_view text);

// The memo's text as lines and back: CR LF, LF and CR end a line; a line break at the very end
// adds no empty line; an empty text has no lines.
std::vector<std::string> SplitMemoLines(std::string_view text);
std::string JoinMemoLines(const std::vector<std::string>& lines);

// Shorthands the rules and the builder share.
inline bool IsMpg(const EncoderSettings& s) {
    return s.MAIN.OutputFormat == OutputFormatKind::MPG;
}
inline bool IsMpgPreset(const EncoderSettings& s) {
    return s.MPG.VideoFormat != MpgVideoIndex::Custom;
}
// The video stream is dropped on the active page.
inline bool IsVideoDropped(const EncoderSettings& s) {
    return IsMpg(s) ? s.MPG.DoNotCopyVideo : s.AVI.DoNotCopyVideo;
}

} // namespace rendomat
