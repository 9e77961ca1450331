/*
 * Stateless text rules for the settings-file reader. IniFile's parser feeds its bytes through
 * TakeLine one line at a time and keys its section and key maps with FoldCase. Reading a value
 * runs TrimBlanks, then Unquote, then CutToLimit, and ReadInteger hands that result to
 * ParseInteger.
 */
#include "platform/IniText.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace morvek::platform::ini {

// Only ASCII A to Z change, so bytes of multi-byte UTF-8 characters compare exactly as stored.
std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view TrimmedView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimmedView(text));
}

std::string Unquote(const std::string& text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

std::string CutToLimit(const std::string& text) {
    // A text of at most MaxValueLength bytes cannot hold more characters than that.
    if (text.size() <= MaxValueLength)
        return text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // This is reached at the lead byte of character 2048, so the cut keeps the
            // continuation bytes of character 2047.
            if (characters == MaxValueLength)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

int ParseInteger(const std::string& text, int defaultValue) {
    std::string_view t = text;
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" stays decimal, and from_chars then stops at 'x' and yields the default.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    // A second sign, as in "--5" or "0x-1", yields the default.
    if (t.empty() || t[0] == '+' || t[0] == '-')
        return defaultValue;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), magnitude, base);
    if (ec != std::errc() || end != t.data() + t.size())
        return defaultValue;
    if (base == 16) {
        // Hexadecimal spells a 32-bit pattern: 0xFFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return defaultValue;
        auto bits = static_cast<std::uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        return static_cast<int>(bits);
    }
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // Negative values may reach one more than INT_MAX: "-2147483648" gives INT_MIN.
    if (magnitude > limit + (negative ? 1 : 0))
        return defaultValue;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<int>(magnitude);
}

bool TakeLine(std::string_view& text, std::string_view& line) {
    if (text.empty())
        return false;
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = text;
        text = {};
        return true;
    }
    line = text.substr(0, end);
    // CR LF is taken as one line end, so "a\r\nb" gives "a" and "b" with no empty line between.
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string_view line; TakeLine(text, line);)
        lines.emplace_back(line);
    return lines;
}

} // namespace morvek::platform::ini
