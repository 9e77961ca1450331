#pragma once
// Plain text files of lines: list files and the error log.

#include <string>
#include <vector>

namespace rendomat {

struct TextFileLines {
    std::vector<std::string> lines;
    // Empty when the whole file was read; otherwise why reading stopped (the lines read up to
    // that point are still given).
    std::string error;
};

// Splits a text into lines: CR LF, a lone LF and a lone CR each end a line; a NUL character ends
// the content; a leading UTF-8 byte-order mark is skipped. A last line without a line end still
// counts, an empty text has no lines.
std::vector<std::string> SplitTextLines(const std::string& text);

// Reads a file as lines (see SplitTextLines). A file that cannot be opened gives no lines and an
// error text.
TextFileLines ReadTextFileLines(const std::string& path);

// Every line followed by CR LF: the bytes WriteTextFileLines writes.
std::string JoinTextLines(const std::vector<std::string>& lines);

// Writes every line followed by CR LF, replacing the file as a whole (a crash while writing
// leaves the old file). Throws std::runtime_error with a message naming the file when it cannot
// be written.
void WriteTextFileLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace rendomat
