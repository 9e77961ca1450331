/*
 * Decides whether an encode that exited normally really produced a finished output, judging from
 * the file on disk and the encoder's captured lines. Each function is a separate check: the file's
 * presence and size, error lines about an unfinished output, and the nothing-encoded message. The
 * last check takes the last status time, which EndsFarShort compares with the probed length.
 */
#include "rendomat/core/EncodedOutput.h"

#include "common/RB_FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace rendomat {
namespace {

// A demuxer's own message names no file before it: it follows the "[name @ 0x…] " prefix, so a
// file name that spells the same words (in an "Input #0 … from '…'" line) does not match.
std::string_view AfterLogPrefix(std::string_view line) {
    if (!line.starts_with('['))
        return {};
    const auto end = line.find("] ");
    // The message starts after the first "] ", so "[mov,mp4 @ 0x…] stream 0: partial file" gives
    // "stream 0: partial file". A line with no bracket or no "] " gives an empty view, which
    // matches neither test.
    return end == std::string_view::npos ? std::string_view{} : line.substr(end + 2);
}

bool ReportsInputCutShort(std::string_view line) {
    const std::string_view message = AfterLogPrefix(line);
    // mov/mp4: "stream 0, offset 0x4afbf: partial file"; matroska: "File ended prematurely …".
    return message.ends_with(": partial file") || message.starts_with("File ended prematurely");
}

std::optional<double> ParseClockTime(std::string_view text) {
    int hours = 0;
    int minutes = 0;
    double seconds = 0;
    // Only the text up to the first blank is parsed, so "00:01:02.50 bitrate=…" gives 62.5
    // seconds. A time such as "N/A" fails sscanf and yields nothing.
    const std::string copy(text.substr(0, text.find(' ')));
    if (std::sscanf(copy.c_str(), "%d:%d:%lf", &hours, &minutes, &seconds) != 3 || hours < 0 ||
        minutes < 0 || seconds < 0)
        return std::nullopt;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

} // namespace

OutputFileState CheckOutputFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload never throws; a stat error counts as Missing.
    if (!std::filesystem::is_regular_file(path, ec))
        return OutputFileState::Missing;
    return morvek::GetFileSize64(path) > 0 ? OutputFileState::Present : OutputFileState::Empty;
}

bool ReportsUnfinishedOutput(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.starts_with("Error writing trailer of ") ||
            line.starts_with("Error closing file ") || ReportsInputCutShort(line))
            return true;
    return false;
}

bool ReportsNothingEncoded(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Output file is empty, nothing was encoded");
    });
}

std::optional<double> LastStatusTime(const std::vector<std::string>& lines) {
    constexpr std::string_view kTime = " time=";
    // Scans from the end so that the latest status wins. If a status line's time cannot be parsed,
    // an earlier line is used instead.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!it->starts_with("frame=") && !it->starts_with("size="))
            continue;
        const auto at = it->find(kTime);
        if (at == std::string::npos)
            continue;
        if (const auto seconds = ParseClockTime(std::string_view(*it).substr(at + kTime.size())))
            return seconds;
    }
    return std::nullopt;
}

bool EndsFarShort(double encodedSeconds, double probedSeconds) {
    // With 100 s probed and 89 s encoded, the output is below 90 s and 11 s short, so the result
    // is true. With 5 s probed and 4.4 s encoded, it is below 4.5 s but only 0.6 s short, so the
    // result is false.
    return encodedSeconds < probedSeconds * 0.9 && probedSeconds - encodedSeconds >= 1.0;
}

} // namespace rendomat
