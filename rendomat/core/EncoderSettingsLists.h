#pragma once
// The value lists of the encoder controls, in list order, as data the windows fill their
// controls from; and the two optional data files that replace the resolution and video tag lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// The translated entries of the lists (section MAIN of the language file), English by default.
struct EncoderListTexts {
    std::string Auto = "Auto";
    std::string Custom = "Custom";
    std::string MpgUserSettings = "User settings";
    std::string cbAviVideoCodec_HuffYUV = "HuffYUV (lossless)";
    std::string cbAviVideoCodec_Copy = "Copy original video stream";
    std::string cbAudioCodec_Copy = "Copy original audio stream";
    std::string cbInterlacing_Deinterlace = "Deinterlace";
    std::string cbInterlacing_KeepOriginal = "Keep original";
    std::string FirstAudioTrack = "(first audio track)";
    std::string cbOutputExists_Rename = "Rename file";
    std::string cbOutputExists_Overwrite = "Overwrite it";
    std::string cbOutputExists_Skip = "Skip file";
    std::string cbAfterConversion_DoNothing = "Do nothing";
    std::string cbAfterConversion_CloseApplication = "Close application";
    std::string cbAfterConversion_CloseWindows = "Close Windows";
};

class TAppStrings;

// The list entries of the strings table's current language.
EncoderListTexts EncoderListTextsFrom(const TAppStrings& strings);

// One member per drop-down box, named after it.
struct EncoderValueLists {
    std::vector<std::string> cbAviVideoCodec;
    std::vector<std::string> cbMpgVideo;
    std::vector<std::string> cbMpegVersion;
    std::vector<std::string> cbAudioCodec;
    std::vector<std::string> cbAviVideoBitrate;
    std::vector<std::string> cbMpgVideoBitrate;
    std::vector<std::string> cbAviVideoFPS;
    std::vector<std::string> cbMpgVideoFPS;
    std::vector<std::string> cbAviVideoThreads;
    std::vector<std::string> cbAudioBitrate;
    std::vector<std::string> cbAudioSampling;
    std::vector<std::string> cbAudioChannels;
    std::vector<std::string> cbInterlacing;
    std::vector<std::string> cbResolution; // Auto, Custom, then the resolution entries
    std::vector<std::string> cbAudioTrackNo;
    std::vector<std::string> cbOutputExists;
    std::vector<std::string> cbAfterConversion;
    std::vector<std::string> cbVideoTag;
};

// The bitrates the audio bitrate list offers after Auto, in kbit/s.
inline constexpr int StandardAudioBitrates[] = {8,   16,  24,  32,  40,  48,  56,  64,
                                                80,  96,  112, 128, 160, 192, 224, 256,
                                                320, 384, 448, 512, 576, 640};
inline constexpr int StandardAudioBitrateCount = 22;

const std::vector<std::string>& BuiltInResolutions();
const std::vector<std::string>& BuiltInVideoTags();

// The description shown under the MPG video list for an entry; empty when there is none.
std::string MpgVideoDescription(int index, const EncoderListTexts& texts);
// The MPEG version an MPG preset encodes (MpegVersionIndex): MPEG-1 for the VCDs, MPEG-2 for
// the others.
int MpgPresetMpegVersion(int preset);

// Entries of the resolution file, in file order; nullopt when the file does not exist. A file
// that exists but cannot be read throws std::runtime_error.
std::optional<std::vector<std::string>> ReadResolutionsFile(const std::string& path);
// Tags of the fourcc file, in file order; nullopt when the file does not exist; throws as above.
std::optional<std::vector<std::string>> ReadFourccTagsFile(const std::string& path);

// The file's entries when the file exists, else the built-in ones.
std::vector<std::string> LoadResolutionEntries(const std::string& resolutionsFile);
// `InitFourccList`: the file's tags when the file exists, else the built-in ones.
std::vector<std::string> InitFourccList(const std::string& fourccTagsFile);

// `PrepareControls` content: every list filled in list order. Each box starts on its first
// entry, except the AVI codec, which starts on H.264 (see DefaultEncoderSettings).
EncoderValueLists PrepareControlLists(const EncoderListTexts& texts,
                                      const std::vector<std::string>& resolutionEntries,
                                      const std::vector<std::string>& videoTags);

// Same, reading the two optional data files.
EncoderValueLists PrepareControlLists(const EncoderListTexts& texts,
                                      const std::string& resolutionsFile,
                                      const std::string& fourccTagsFile);

// The volume label: the percentage, a space and "%".
std::string AudioVolumeLabel(int volume);

} // namespace rendomat
