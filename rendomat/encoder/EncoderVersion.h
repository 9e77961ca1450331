#pragma once
// The encoder's version as the encoder itself reports it, for the About window.

#include <string>
#include <string_view>

namespace rendomat {

// How long the About window waits for the encoder's answer: far beyond the blink a working
// encoder needs, and short enough that a hung one does not look like a hung converter.
inline constexpr int kEncoderVersionTimeoutMs = 3000;

// The word after "version" on the first line of `ffmpeg -version`
// ("ffmpeg version 5.1.6-0+deb12u1 Copyright ..." gives "5.1.6-0+deb12u1"). A first line
// without that word is taken whole, trimmed; no first line gives an empty text.
std::string EncoderVersionFromOutput(std::string_view output);

// Runs `encoderPath -version` (no shell) and reads its answer for at most timeoutMs (negative:
// no limit). Empty when the encoder cannot be started or says nothing in that time.
std::string ReadEncoderVersion(const std::string& encoderPath,
                               int timeoutMs = kEncoderVersionTimeoutMs);

} // namespace rendomat
