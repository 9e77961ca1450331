/*
 * Decides whether a line of encoder console output is noise, and removes such lines from a list in
 * place. A line is noise when it is blank after trimming, starts with one of the prefix texts,
 * contains one of the fixed parts, or contains both texts of a pair. The rules are tried in that
 * order and the first match decides. FilterEncoderOutputFrom tests lines only from a given index
 * and returns how many it removed, so a caller whose leading lines are already clean pays only for
 * the tail; FilterEncoderOutput is the same call from index 0.
 */
#include "rendomat/encoder/OutputFilter.h"

#include "common/RB_Strings.h"

#include <algorithm>
#include <array>

namespace rendomat {
namespace {

// Every byte up to the space code counts, so tab, CR and NUL are blank too; bytes above 127 are
// text because of the unsigned cast.
bool IsBlank(char c) {
    // Blanks and control characters, as the runner's trimming treats them.
    return static_cast<unsigned char>(c) <= ' ';
}

// A line with no characters at all is also empty here, since all_of over an empty range is true.
bool IsTrimmedEmpty(std::string_view line) {
    return std::all_of(line.begin(), line.end(), IsBlank);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Leading and trailing spaces are part of the prefixes: they tell the version block of the
// banner apart from ordinary lines that merely mention a library.
constexpr std::array<std::string_view, 16> kNoisePrefixes{
    "FFmpeg version",
    "  configuration:",
    "  libavutil ",
    "  libavcodec ",
    "  libavformat ",
    "  libavdevice ",
    "  libswscale",
    "  libpostproc",
    "  built on ",
    "  libavcore ",
    "  libavfilter ",
    "  libswresample ",
    "Unable to parse option value",
    "Multiple frames in a packet from stream",
    "[mpeg4 @ 01478BD0]",
    "-async is forwarded",
};

constexpr std::array<std::string_view, 9> kNoiseParts{
    "Note: libopencore_amrnb supports dtx",
    "The requested thread algorithm is not supported with this thread library.",
    "Buffering several frames is not supported. Please consume all available",
    "Warning, extension is not",
    "ff asf skip",
    "ff asf bad header",
    "freeing incomplete packet size",
    "Last message repeated",
    "Invalid and inefficient vfw-avi packed B frames detected",
};

struct PartPair {
    std::string_view first;
    std::string_view second;
};

// Both texts must appear, anywhere and in either order: a line holding "vcd" and "buffer
// underflow" is dropped, one holding only "buffer underflow" is kept.
constexpr std::array<PartPair, 5> kNoisePairs{{
    {"h263 @", "warning, clipping"},
    {"vcd", "buffer underflow"},
    {"mpeg4", "Error at MB:"},
    {"mpeg4", "concealing"},
    {"mpeg @", "Invalid timestamps"},
}};

// Tested like the prefix rules, though it is kept outside their table.
constexpr std::string_view kPressQ = "Press [q] to stop";

} // namespace

bool IsEncoderNoiseLine(std::string_view line) {
    if (IsTrimmedEmpty(line))
        return true;
    for (std::string_view prefix : kNoisePrefixes) {
        if (morvek::StartsText(prefix, line))
            return true;
    }
    if (morvek::StartsText(kPressQ, line))
        return true;
    for (std::string_view part : kNoiseParts) {
        if (Contains(line, part))
            return true;
    }
    for (const PartPair& pair : kNoisePairs) {
        if (Contains(line, pair.first) && Contains(line, pair.second))
            return true;
    }
    return false;
}

// Lines before `from` are never touched, and a `from` at or past the end returns 0 at once.
// remove_if moves the kept lines forward in their order, and the count is the tail left after
// them; five lines with `from` 2 and noise at indexes 2 and 4 give 2 removed and three lines left.
std::size_t FilterEncoderOutputFrom(std::vector<std::string>& lines, std::size_t from) {
    if (from >= lines.size())
        return 0;
    auto first = lines.begin() + static_cast<std::ptrdiff_t>(from);
    auto kept = std::remove_if(first, lines.end(),
                               [](const std::string& line) { return IsEncoderNoiseLine(line); });
    const auto removed = static_cast<std::size_t>(lines.end() - kept);
    lines.erase(kept, lines.end());
    return removed;
}

void FilterEncoderOutput(std::vector<std::string>& lines) {
    FilterEncoderOutputFrom(lines, 0);
}

} // namespace rendomat
