// Reading the encoder's time position and turning it into a percentage of the probed duration.
#include "rendomat/encoder/TimeProgress.h"

#include "common/RB_Math.h"
#include "common/RB_Strings.h"

#include <algorithm>
#include <cctype>

namespace rendomat {
namespace {

constexpr std::string_view kTime = "time=";

bool IsStatusLine(std::string_view line) {
    return morvek::StartsText("frame=", line) || morvek::StartsText("size=", line);
}

// Reads digits at `pos`, advancing it; nothing when there are none.
std::optional<std::int64_t> ReadNumber(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::int64_t value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           pos - start < 12)
        value = value * 10 + (text[pos++] - '0');
    if (pos == start)
        return std::nullopt;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

// Hundredths (or any number of fractional digits) as milliseconds.
std::int64_t FractionMs(std::string_view text, std::size_t pos) {
    std::int64_t ms = 0;
    int scale = 100;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && scale > 0) {
        ms += (text[pos++] - '0') * scale;
        scale /= 10;
    }
    return ms;
}

} // namespace

std::optional<std::int64_t> ParseTimePosition(std::string_view line) {
    if (!IsStatusLine(line))
        return std::nullopt;
    const auto at = line.find(kTime);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t pos = at + kTime.size();
    // A position before the start (an input whose timestamps begin below zero) is not progress.
    const auto hours = ReadNumber(line, pos);
    if (!hours || !Expect(line, pos, ':'))
        return std::nullopt;
    const auto minutes = ReadNumber(line, pos);
    if (!minutes || !Expect(line, pos, ':'))
        return std::nullopt;
    const auto seconds = ReadNumber(line, pos);
    if (!seconds)
        return std::nullopt;
    const std::int64_t fraction = Expect(line, pos, '.') ? FractionMs(line, pos) : 0;
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + fraction;
}

int ComputeTimePercentage(std::int64_t positionMs, double durationMs) {
    if (positionMs <= 0 || !(durationMs > 0))
        return 0;
    const std::int64_t percentage =
        morvek::RoundHalfEven(static_cast<double>(positionMs) * 100.0 / durationMs);
    return static_cast<int>(std::clamp<std::int64_t>(percentage, 0, 100));
}

} // namespace rendomat
