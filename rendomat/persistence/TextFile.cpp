/*
 * Reads and writes line-based text files. Reading takes the whole file in binary and hands it to
 * SplitTextLines. Writing joins the lines with CR LF and replaces the file through
 * ReplaceFileAtomically. Read failures come back as text in TextFileLines, write failures as a
 * thrown std::runtime_error.
 */
#include "rendomat/persistence/TextFile.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rendomat {
namespace {

std::string SystemMessage(int error) {
    // An errno of 0 carries no system text, so a generic message is used.
    return error != 0 ? std::strerror(error) : "input/output error";
}

std::string ReadError(const std::string& path, int error) {
    return "Cannot open file \"" + path + "\". " + SystemMessage(error);
}

} // namespace

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    size_t end = text.find('\0', pos);
    if (end == std::string::npos)
        end = text.size();
    while (pos < end) {
        size_t lineEnd = text.find_first_of("\r\n", pos);
        // A line end found after the NUL does not count; the line runs up to the NUL.
        if (lineEnd == std::string::npos || lineEnd > end)
            lineEnd = end;
        lines.emplace_back(text, pos, lineEnd - pos);
        if (lineEnd == end)
            break;
        pos = lineEnd + 1;
        // Trace of "a CR LF b CR c LF": a ends at the CR and its LF is skipped with it, b ends at
        // the lone CR, c at the LF, and the final LF adds no empty line.
        if (text[lineEnd] == '\r' && pos < end && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

TextFileLines ReadTextFileLines(const std::string& path) {
    TextFileLines result;
    std::error_code code;
    // Checked before opening, so a folder reports EISDIR instead of an open that may succeed and
    // read nothing.
    if (std::filesystem::is_directory(path, code)) {
        result.error = ReadError(path, EISDIR);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = ReadError(path, errno);
        return result;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = std::move(content).str();
    if (in.bad())
        result.error = "Cannot read file \"" + path + "\". " + SystemMessage(errno);
    result.lines = SplitTextLines(text);
    return result;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteTextFileLines(const std::string& path, const std::vector<std::string>& lines) {
    // Replaced as a whole: a crash or a full disk while saving leaves the old file.
    std::string error;
    if (!morvek::platform::ReplaceFileAtomically(path, JoinTextLines(lines), error))
        throw std::runtime_error(error);
}

} // namespace rendomat
