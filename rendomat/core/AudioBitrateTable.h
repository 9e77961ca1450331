#pragma once
// The audio bitrates each encoder accepts at each sampling rate, and the info file written
// from them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rendomat {

enum class AudioBitrateRow { MP3, MP2, AC3, AAC, WMA1, WMA2 };
inline constexpr int AudioBitrateRowCount = 6;
inline constexpr std::array<int, 6> AudioTableSamplingRates = {16000, 22050, 24000,
                                                               32000, 44100, 48000};

struct AudioBitrateRange {
    std::array<bool, 22> Allowed{}; // one flag per standard bitrate, ascending
    std::int32_t Min = 0;
    std::uint16_t Max = 0;
};

// [sampling rate][row], in the order of AudioTableSamplingRates and AudioBitrateRow.
using AudioBitrateTableType =
    std::array<std::array<AudioBitrateRange, AudioBitrateRowCount>, AudioTableSamplingRates.size()>;

// Filled once, on first use; never changes afterwards.
const AudioBitrateTableType& AudioBitrateTable();

// The highest allowed bitrate for an encoder name ("libmp3lame", "mp2", "ac3", "aac -strict -2",
// "libvo_aacenc", "wmav1", "wmav2"; letter case ignored) at a sampling rate; `fallback` for any
// other name or rate.
int MaxAudioBitrate(std::string_view encoderName, int samplingRate, int fallback);

// The info file's content: one block per sampling rate, CR LF line ends.
std::string AudioBitratesInfoText();
// Writes AudioBitratesInfoText() to `path`, replacing the file. Returns false when that fails.
bool WriteAudioBitratesInfo(const std::string& path);

} // namespace rendomat
