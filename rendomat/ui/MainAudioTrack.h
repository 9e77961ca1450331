#pragma once
// The entries of the audio track choice for a probed file: the automatic entry, then one entry
// per audio stream of the probe.

#include <string>
#include <vector>

namespace rendomat {

class TAppStrings;
struct ProbeResult;

// "Auto (first audio track)", then "1: AAC - 128 kbit/s - Channels: 2 - Language: English" and
// so on; a bitrate of 0 is left out, an empty language reads "(undefined)", and a codec text
// holding "(MP3)" is shown as just "MP3".
std::vector<std::string> AudioTrackItems(const ProbeResult& probe, const TAppStrings& strings);

} // namespace rendomat
