#include "rendomat/media/ProbeNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rendomat::probe_text {

std::string_view Trim(std::string_view text) {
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
    return text.substr(0, text.find(marker));
}

std::optional<int> ReadInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ReadFloat(std::string_view text) {
    // Whether every separator or only the first of each kind is replaced makes no difference:
    // a text with two of them does not read as a number either way.
    std::string uniform(Trim(text));
    for (char& c : uniform) {
        if (c == ',')
            c = '.';
    }
    std::string_view digits = uniform;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int RoundEven(double value) {
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value); // the default mode takes halves to even
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

std::vector<std::string> SplitPieces(std::string_view line) {
    std::vector<std::string> pieces;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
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
