#pragma once
// What the converter relies on in the encoder's input report (printed for "-i <file>" without
// an output): one line with the duration, start and overall bitrate, and one line per stream.
//
//   Duration: 00:03:25.52, start: 0.000000, bitrate: 560 kb/s
//   Stream #0:0[0x1](und): Video: h264 (High), yuv420p(tv, bt709, progressive), 640x360, ...
//   Stream #0.1: Audio: mp3, 44100 Hz, stereo, s16, 128 kb/s          (older marker form)

#include <string_view>

namespace rendomat::report {

inline constexpr std::string_view kInputOption = "-i";

inline constexpr std::string_view kDuration = "Duration:"; // begins its line, too
inline constexpr std::string_view kStart = "start:";
inline constexpr std::string_view kBitrate = "bitrate:";
inline constexpr std::string_view kKbps = "kb/s";

// Report lines begin (after their indentation) with these markers.
inline constexpr std::string_view kStream = "Stream #";
inline constexpr std::string_view kVideo = "Video:";
inline constexpr std::string_view kAudio = "Audio:";

inline constexpr std::string_view kFps = "fps";
inline constexpr std::string_view kTbr = "tbr";

// Stream bitrates at or above this are the nominal maximum such streams announce, not a rate.
inline constexpr std::string_view kMpeg1Video = "mpeg1video";
inline constexpr int kMpeg1VideoImplausibleKbps = 10000;

} // namespace rendomat::report
