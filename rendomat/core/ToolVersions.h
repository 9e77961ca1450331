#pragma once
// The versions of the encoder and the MediaInfo library the converter works with, as each
// reports its own, for the About window.

#include <string>

namespace rendomat {

struct TAppParams;

struct ToolVersions {
    std::string Encoder;   // "5.1.6-0+deb12u1"; empty when the encoder could not tell
    std::string MediaInfo; // "23.04"; empty when there is no library
};

// Asks the encoder that a batch run would use (GetFFmpegPath), waiting a bounded time, and the
// library that a probe would use.
ToolVersions ReadToolVersions(const TAppParams& params);

} // namespace rendomat
