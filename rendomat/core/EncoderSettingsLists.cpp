/*
 * Builds the item lists shown in the encoder combo boxes, plus helpers that map list indexes to
 * captions. Localized captions are first copied into EncoderListTexts. PrepareControlLists then
 * combines them with fixed values and with resolution and FourCC lists. Those two come from a user
 * file when one exists, else from built-in tables. Most lists put the Auto text at index 0, so
 * index 0 there means automatic.
 */
#include "rendomat/core/EncoderSettingsLists.h"

#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/settings/EncoderSettings.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace rendomat {

namespace {

// The lines of a text file, without their line ends; a leading UTF-8 byte-order mark is skipped.
std::optional<std::vector<std::string>> ReadLines(const std::string& path) {
    // A missing path, or one that is not a regular file, gives nullopt, which callers turn into
    // the built-in list. A file that exists but cannot be opened or read throws instead.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot open file " + path);
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("Cannot read file " + path);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    }
    std::vector<std::string> lines;
    std::string line;
    // "\r\n" counts as one line end and a lone "\r" or "\n" as one each. Empty lines are kept, so
    // "a\r\n\nb" gives "a", "", "b".
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    // Text after the last line end is also a line, but a final line end adds no empty line.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Both ends are inclusive: Range(50, 500, 50) gives the ten values 50 to 500.
std::vector<std::string> Range(int from, int to, int step) {
    std::vector<std::string> values;
    for (int v = from; v <= to; v += step) {
        values.push_back(std::to_string(v));
    }
    return values;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Auto is followed by 10 + 10 + 14 + 10 + 10 values from 50 to 20000, 55 entries in all, with
// steps growing from 50 to 1000.
std::vector<std::string> AviBitrates(const std::string& autoText) {
    std::vector<std::string> list{autoText};
    Append(list, Range(50, 500, 50));
    Append(list, Range(600, 1500, 100));
    Append(list, Range(1750, 5000, 250));
    Append(list, Range(5500, 10000, 500));
    Append(list, Range(11000, 20000, 1000));
    return list;
}

} // namespace

// Copies only the captions the list builders need, so those builders take EncoderListTexts rather
// than the whole string table.
EncoderListTexts EncoderListTextsFrom(const TAppStrings& strings) {
    const TMainModuleStrings& m = strings.Main;
    EncoderListTexts texts;
    texts.Auto = m.Auto;
    texts.Custom = m.Custom;
    texts.MpgUserSettings = m.MpgUserSettings;
    texts.cbAviVideoCodec_HuffYUV = m.cbAviVideoCodec_HuffYUV;
    texts.cbAviVideoCodec_Copy = m.cbAviVideoCodec_Copy;
    texts.cbAudioCodec_Copy = m.cbAudioCodec_Copy;
    texts.cbInterlacing_Deinterlace = m.cbInterlacing_Deinterlace;
    texts.cbInterlacing_KeepOriginal = m.cbInterlacing_KeepOriginal;
    texts.FirstAudioTrack = m.FirstAudioTrack;
    texts.cbOutputExists_Rename = m.cbOutputExists_Rename;
    texts.cbOutputExists_Overwrite = m.cbOutputExists_Overwrite;
    texts.cbOutputExists_Skip = m.cbOutputExists_Skip;
    texts.cbAfterConversion_DoNothing = m.cbAfterConversion_DoNothing;
    texts.cbAfterConversion_CloseApplication = m.cbAfterConversion_CloseApplication;
    texts.cbAfterConversion_CloseWindows = m.cbAfterConversion_CloseWindows;
    return texts;
}

const std::vector<std::string>& BuiltInResolutions() {
    static const std::vector<std::string> entries{
        "128 x 96 - SQCIF",  "176 x 144 - QCIF",   "352 x 288 - CIF",     "704 x 576 - 4CIF",
        "160 x 120 - QQVGA", "320 x 240 - QVGA",   "640 x 480 - VGA",     "800 x 600 - SVGA",
        "1024 x 768 - XGA",  "1600 x 1200 - UXGA", "320 x 200 - CGA",     "640 x 350 - EGA",
        "852 x 480 - HD480", "1280 x 720 - HD720", "1920 x 1080 - HD1080"};
    return entries;
}

const std::vector<std::string>& BuiltInVideoTags() {
    static const std::vector<std::string> tags{"DIV3", "DIV4", "DIV5", "DIVX", "DX50", "DivX",
                                               "FMP4", "M4S2", "MPG4", "X264", "XVID"};
    return tags;
}

std::string MpgVideoDescription(int index, const EncoderListTexts& texts) {
    static const char* const presets[] = {
        "MPEG-1 / 352 x 288 / 25 fps / MP2", "MPEG-1 / 352 x 240 / 29.970 fps / MP2",
        "MPEG-2 / 480 x 576 / 25 fps / MP2", "MPEG-2 / 480 x 480 / 29.970 fps / MP2",
        "MPEG-2 / 720 x 576 / 25 fps / AC3", "MPEG-2 / 720 x 480 / 29.970 fps / AC3"};
    // Indexes 0 to 5 follow the order of the cbMpgVideo list built below. Index 6 is its custom
    // entry and gets the user text, and any other index gives an empty string.
    if (index >= 0 && index < 6) {
        return presets[index];
    }
    return index == 6 ? texts.MpgUserSettings : std::string();
}

int MpgPresetMpegVersion(int preset) {
    // Only the two VCD presets give MPEG-1. Every other value gives MPEG-2, including the custom
    // entry and out-of-range values.
    return preset == MpgVideoIndex::PalVcd || preset == MpgVideoIndex::NtscVcd
               ? MpegVersionIndex::Mpeg1
               : MpegVersionIndex::Mpeg2;
}

std::optional<std::vector<std::string>> ReadResolutionsFile(const std::string& path) {
    auto lines = ReadLines(path);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    for (const auto& raw : *lines) {
        const std::string line = morvek::Trim(raw);
        // Each remaining trimmed line becomes one entry exactly as written, including its caption
        // text.
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        entries.emplace_back(line);
    }
    return entries;
}

std::optional<std::vector<std::string>> ReadFourccTagsFile(const std::string& path) {
    auto lines = ReadLines(path);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<std::string> tags;
    for (const auto& raw : *lines) {
        const std::string line = morvek::Trim(raw);
        // Only the first word of a line is a tag, and a line with no blank after trimming is
        // skipped. "XVID Xvid codec" gives XVID, but a bare "XVID" gives nothing. A first word
        // starting with // marks a comment.
        const auto space = line.find(' ');
        if (line.empty() || space == std::string_view::npos) {
            continue;
        }
        const std::string tag = morvek::Trim(line.substr(0, space));
        if (!tag.empty() && !tag.starts_with("//")) {
            tags.emplace_back(tag);
        }
    }
    return tags;
}

std::vector<std::string> LoadResolutionEntries(const std::string& resolutionsFile) {
    auto entries = ReadResolutionsFile(resolutionsFile);
    // Only a missing file falls back to the built-in list. An existing file that yields no entries
    // gives an empty list, and the same holds for the FourCC tags below.
    return entries ? *entries : BuiltInResolutions();
}

std::vector<std::string> InitFourccList(const std::string& fourccTagsFile) {
    auto tags = ReadFourccTagsFile(fourccTagsFile);
    return tags ? *tags : BuiltInVideoTags();
}

EncoderValueLists PrepareControlLists(const EncoderListTexts& texts,
                                      const std::vector<std::string>& resolutionEntries,
                                      const std::vector<std::string>& videoTags) {
    const std::string& autoText = texts.Auto;
    EncoderValueLists lists;
    // Auto plus 1 to 24 threads gives 25 entries.
    lists.cbAviVideoThreads = {autoText};
    Append(lists.cbAviVideoThreads, Range(1, 24, 1));
    // A single entry: the Auto text joined to the first-track text.
    lists.cbAudioTrackNo = {autoText + " " + texts.FirstAudioTrack};
    lists.cbInterlacing = {autoText, texts.cbInterlacing_Deinterlace,
                           texts.cbInterlacing_KeepOriginal};
    lists.cbMpegVersion = {"MPEG-1", "MPEG-2"};
    // The first six entries follow the order of the MpgVideoDescription captions, and the seventh
    // is the custom entry.
    lists.cbMpgVideo = {"PAL - VCD", "NTSC - VCD", "PAL - SVCD", "NTSC - SVCD",
                        "PAL - DVD", "NTSC - DVD", texts.Custom};
    lists.cbResolution = {autoText, texts.Custom};
    // The file or built-in resolutions follow Auto and Custom, so resolution entry k sits at index
    // k + 2.
    Append(lists.cbResolution, resolutionEntries);
    lists.cbAudioChannels = {autoText, "1 - Mono", "2 - Stereo", "6"};
    lists.cbAudioSampling = {autoText, "16000", "22050", "24000", "32000", "44100", "48000"};
    lists.cbAfterConversion = {texts.cbAfterConversion_DoNothing,
                               texts.cbAfterConversion_CloseApplication,
                               texts.cbAfterConversion_CloseWindows};
    lists.cbOutputExists = {texts.cbOutputExists_Rename, texts.cbOutputExists_Overwrite,
                            texts.cbOutputExists_Skip};
    lists.cbVideoTag = videoTags;
    lists.cbAviVideoBitrate = AviBitrates(autoText);
    // The MPG bitrates are the 55 AVI entries extended with 20500 to 27000 in steps of 500, 69
    // entries in all.
    lists.cbMpgVideoBitrate = lists.cbAviVideoBitrate;
    Append(lists.cbMpgVideoBitrate, Range(20500, 27000, 500));
    lists.cbAviVideoFPS = {autoText, "14.985", "24", "23.976", "25", "29.97", "30", "50"};
    lists.cbMpgVideoFPS = lists.cbAviVideoFPS;
    // HuffYUV and Copy are the last two entries and the only localized names in this list.
    lists.cbAviVideoCodec = {"XviD",
                             "DivX 3 Low-Motion",
                             "H.264/MPEG-4 AVC",
                             "MPEG4 - FFmpeg/ffdshow ISO MPEG-4",
                             "MP42 - S-Mpeg 4 version 2",
                             "WMV version 1 (WMP 7)",
                             "WMV version 2 (WMP 8)",
                             "Motion JPEG",
                             texts.cbAviVideoCodec_HuffYUV,
                             texts.cbAviVideoCodec_Copy};
    lists.cbAudioCodec = {autoText,
                          "MP3 - MPEG-1 Layer 3",
                          "MP2 - MPEG-1 Layer 2",
                          "AC3 - Dolby AC3",
                          "AAC - Advanced Audio Codec",
                          "WMA v1 - Windows Media Audio 1",
                          "WMA v2 - Windows Media Audio 2",
                          "PCM 16-bit",
                          texts.cbAudioCodec_Copy};
    lists.cbAudioBitrate = {autoText};
    for (int bitrate : StandardAudioBitrates) {
        lists.cbAudioBitrate.push_back(std::to_string(bitrate));
    }
    return lists;
}

// Reads both files on every call and can throw through ReadLines.
EncoderValueLists PrepareControlLists(const EncoderListTexts& texts,
                                      const std::string& resolutionsFile,
                                      const std::string& fourccTagsFile) {
    return PrepareControlLists(texts, LoadResolutionEntries(resolutionsFile),
                               InitFourccList(fourccTagsFile));
}

// For example, 80 gives "80 %".
std::string AudioVolumeLabel(int volume) {
    return std::to_string(volume) + " %";
}

} // namespace rendomat
