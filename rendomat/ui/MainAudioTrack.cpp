/*
 * Builds the entries of the audio track choice. The automatic entry comes first, then one line per
 * probed audio stream giving its number, codec, bitrate, channel count and language.
 */
#include "rendomat/ui/MainAudioTrack.h"

#include "rendomat/localization/AppStrings.h"
#include "rendomat/media/ProbeResult.h"

#include <algorithm>
#include <string_view>

namespace rendomat {

std::vector<std::string> AudioTrackItems(const ProbeResult& probe, const TAppStrings& strings) {
    const TMainModuleStrings& s = strings.Main;
    std::vector<std::string> items{s.Auto + " " + s.FirstAudioTrack};
    // Streams beyond kProbeMaxAudioStreams are not listed even when AudioCount is larger, and a
    // count of zero or less lists only the automatic entry.
    const int count = std::min<int>(probe.AudioCount, static_cast<int>(kProbeMaxAudioStreams));
    for (int k = 1; k <= count; ++k) {
        const ProbeAudioStream& stream = probe.AudioStreams[static_cast<std::size_t>(k - 1)];
        std::string codec = stream.Codec.str();
        if (codec.find("(MP3)") != std::string::npos)
            codec = "MP3";
        const std::string language =
            stream.Language.empty() ? s.AudioLanguageUndefined : stream.Language.str();
        std::string item = std::to_string(k) + ": " + codec + " - " +
                           std::to_string(stream.Bitrate) + " kbit/s" + " - " + s.AudioChannels +
                           " " + std::to_string(stream.Channels) + " - " + s.AudioLanguage + " " +
                           language;
        // Drops the bitrate part when it is zero, e.g. "1: AC3 - 0 kbit/s - Channels: 6 - ..."
        // becomes "1: AC3 - Channels: 6 - ...". A bitrate of 10 reads " - 10 kbit/s" and does not
        // match.
        const std::size_t zero = item.find(" - 0 kbit/s");
        if (zero != std::string::npos)
            item.erase(zero, std::string_view(" - 0 kbit/s").size());
        items.push_back(item);
    }
    return items;
}

} // namespace rendomat
