#pragma once
// Progress measured in time rather than frames: an encode of a file whose frame count nobody
// knows (audio only, or a stream the probe could not count) still reports where it is through
// the "time=" field of its status line, and the probe knows how long the file is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace rendomat {

// The position in milliseconds from the "time=HH:MM:SS.cc" field of an encoder status line
// (one beginning with "frame=" or "size=", any letter case); nothing for any other line or a
// field the encoder printed as "N/A".
std::optional<std::int64_t> ParseTimePosition(std::string_view line);

// positionMs x 100 / durationMs rounded half to even, clamped to 0..100, like the frame-based
// percentage; 0 for no position and when the duration is unknown.
int ComputeTimePercentage(std::int64_t positionMs, double durationMs);

} // namespace rendomat
