/*
 * Small text helpers shared by the report parser and the MediaInfo completion: trimming, finding
 * text around a marker, reading integers and decimals, rounding halves to even, and splitting a
 * line at commas outside brackets. The number readers leave the test of what counts as an integer
 * or a float to the morvek conversions, and turn a failed test into an empty optional. Callers can
 * therefore leave a field unchanged whenever a text does not read.
 */
#include "rendomat/media/ProbeNumbers.h"

#include "common/RB_Conversion.h"
#include "common/RB_Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rendomat::probe_text {

std::string_view Trim(std::string_view text) {
    // Only space, tab, CR and LF count as blank; other whitespace, such as a form feed, stays.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::string_view> After(std::string_view text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    return text.substr(at + marker.size());
}

std::string_view Before(std::string_view text, std::string_view marker) {
    // When the marker is absent, find gives npos and substr takes the whole text.
    return text.substr(0, text.find(marker));
}

std::optional<int> ReadInteger(std::string_view text) {
    const std::string number(text);
    if (!morvek::IsInteger(number))
        return std::nullopt;
    return morvek::StrToInt(number);
}

std::optional<double> ReadFloat(std::string_view text) {
    // Made uniform first, so that "," reads like "."; a text with two separators does not
    // read as a number either way.
    std::string uniform(text);
    std::replace(uniform.begin(), uniform.end(), ',', '.');
    if (!morvek::IsFloat(uniform))
        return std::nullopt;
    return morvek::ParseFloat(uniform, -1);
}

int RoundEven(double value) {
    // NaN and infinities give 0; other values are clamped to int's range before rounding, so 3e10
    // gives INT_MAX, 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(value))
        return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(morvek::RoundHalfEven(std::clamp(value, kLowest, kHighest)));
}

std::vector<std::string> SplitPieces(std::string_view line) {
    std::vector<std::string> pieces;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Any opener raises the depth and any closer lowers it without matching kinds, and only a
        // positive depth drops, so a stray ")" cannot make later commas count as nested. "h264
        // (High), yuv420p(tv, bt709), 1920x1080" gives three pieces.
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            pieces.emplace_back(Trim(line.substr(start, i - start)));
            start = i + 1;
        }
    }
    const std::string_view rest = Trim(line.substr(start));
    if (!rest.empty())
        pieces.emplace_back(rest);
    return pieces;
}

} // namespace rendomat::probe_text
