/*
 * Builds, on first use, a table of the audio bitrates each encoder row accepts at each of six
 * sampling rates, from the limits in kLimits. Two readers use the table. MaxAudioBitrate maps an
 * encoder name to its row and a sampling rate to its column. AudioBitratesInfoText prints every
 * row as a grid of the allowed standard bitrates, and WriteAudioBitratesInfo saves that grid to a
 * file. The table is a function-local static, so it is filled once, on the first call, and read
 * afterwards.
 */
#include "rendomat/core/AudioBitrateTable.h"

#include "common/RB_Strings.h"
#include "rendomat/core/EncoderSettingsLists.h"

#include <fstream>
#include <optional>

namespace rendomat {

namespace {

// Inclusive bounds: a standard bitrate is allowed when min <= bitrate <= max. kLimits is indexed
// [sampling rate][encoder row], the same order as the built table.
struct Limits {
    int min;
    int max;
};

// Rows MP3, MP2, AC3, AAC, WMA1, WMA2 for each sampling rate.
constexpr Limits kLimits[6][6] = {
    {{8, 160}, {8, 160}, {16, 320}, {8, 96}, {24, 640}, {24, 640}},    // 16000
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},   // 22050
    {{8, 160}, {8, 160}, {16, 320}, {8, 128}, {24, 640}, {24, 640}},   // 24000
    {{32, 320}, {32, 384}, {32, 640}, {8, 192}, {24, 640}, {24, 640}}, // 32000
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}}, // 44100
    {{32, 320}, {32, 384}, {32, 640}, {8, 256}, {24, 640}, {24, 640}}, // 48000
};

AudioBitrateTableType BuildTable() {
    AudioBitrateTableType table{};
    for (std::size_t rate = 0; rate < table.size(); ++rate) {
        for (std::size_t row = 0; row < table[rate].size(); ++row) {
            AudioBitrateRange& entry = table[rate][row];
            entry.Min = kLimits[rate][row].min;
            // Max is narrowed to uint16_t; the largest limit in kLimits is 640, well inside that
            // range.
            entry.Max = static_cast<std::uint16_t>(kLimits[rate][row].max);
            for (int i = 0; i < StandardAudioBitrateCount; ++i) {
                const int bitrate = StandardAudioBitrates[i];
                // For AAC at 16000 (limits 8 and 96), every standard bitrate above 96 is marked as
                // not allowed.
                entry.Allowed[i] = entry.Min <= bitrate && bitrate <= entry.Max;
            }
        }
    }
    return table;
}

std::optional<AudioBitrateRow> RowOfEncoder(std::string_view encoderName) {
    // The match ignores letter case: "LibMP3Lame" lowers to "libmp3lame" and selects the MP3 row.
    const std::string name = morvek::LowerCase(encoderName);
    if (name == "libmp3lame") {
        return AudioBitrateRow::MP3;
    }
    if (name == "mp2") {
        return AudioBitrateRow::MP2;
    }
    if (name == "ac3") {
        return AudioBitrateRow::AC3;
    }
    // The AAC row answers to two names, one of which carries extra encoder arguments in the same
    // string.
    if (name == "aac -strict -2" || name == "libvo_aacenc") {
        return AudioBitrateRow::AAC;
    }
    if (name == "wmav1") {
        return AudioBitrateRow::WMA1;
    }
    if (name == "wmav2") {
        return AudioBitrateRow::WMA2;
    }
    return std::nullopt;
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

const AudioBitrateTableType& AudioBitrateTable() {
    static const AudioBitrateTableType table = BuildTable();
    return table;
}

int MaxAudioBitrate(std::string_view encoderName, int samplingRate, int fallback) {
    const auto row = RowOfEncoder(encoderName);
    if (!row) {
        return fallback;
    }
    // Only an exact rate matches. MaxAudioBitrate("ac3", 44100, 0) finds column 4 and returns 640,
    // while 44000 matches no column and returns the fallback.
    for (std::size_t rate = 0; rate < AudioTableSamplingRates.size(); ++rate) {
        if (AudioTableSamplingRates[rate] == samplingRate) {
            return AudioBitrateTable()[rate][static_cast<std::size_t>(*row)].Max;
        }
    }
    return fallback;
}

std::string AudioBitratesInfoText() {
    // The order follows AudioBitrateRow, and each prefix is six characters, so the grids line up
    // under one another.
    static const char* const prefixes[] = {
        " MP3: ", " MP2: ", " AC3: ", " AAC: ", "WMA1: ", "WMA2: "};
    const auto& table = AudioBitrateTable();
    std::string text;
    for (std::size_t rate = 0; rate < AudioTableSamplingRates.size(); ++rate) {
        // A blank line separates the blocks, with none before the first block.
        if (rate > 0) {
            text += "\r\n";
        }
        text += "Sampling rate: " + std::to_string(AudioTableSamplingRates[rate]) + "\r\n";
        for (std::size_t row = 0; row < AudioBitrateRowCount; ++row) {
            text += prefixes[row];
            for (int i = 0; i < StandardAudioBitrateCount; ++i) {
                const bool allowed = table[rate][row].Allowed[i];
                // Each cell is right-aligned in four characters, and a bitrate that is not allowed
                // shows as "-" so the columns stay aligned.
                text += PadLeft(allowed ? std::to_string(StandardAudioBitrates[i]) : "-", 4);
            }
            text += "\r\n";
        }
    }
    return text;
}

bool WriteAudioBitratesInfo(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const std::string text = AudioBitratesInfoText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the stream is tested lets a failed flush of the buffered text also return
    // false.
    out.close();
    return static_cast<bool>(out);
}

} // namespace rendomat
