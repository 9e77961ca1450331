#pragma once
// Turns a child's output byte stream into text lines, exactly as the progress display expects:
//
// - LF sets the new-line mark (the byte is not stored); an LF that does not follow a CR first
//   flushes, as if it were CR LF: programs here end their lines with LF alone where a Windows
//   console program's output carries CR LF, and lines must not run together;
// - CR flushes (the byte is not stored);
// - any other byte is stored; when 10240 are stored, the mark is set and they are flushed;
// - Finish() flushes once more, unconditionally, also when nothing is stored.
//
// A flush takes the stored text up to its first NUL byte; with the mark set it appends the
// text to the list as a new line, with the mark clear it replaces the list's last line (or
// appends when the list is empty); then it clears the mark and the store and calls the flush
// callback. The mark is set at the start.
//
// Work per byte is constant and no memory is allocated per byte; the list only grows when a
// line is appended.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rendomat {

class LineAssembler {
public:
    static constexpr std::size_t kLineCapacity = 10240;

    using FlushHandler = std::function<void(const std::string& text)>;

    // list and onFlush may both be absent.
    LineAssembler(std::vector<std::string>* list, FlushHandler onFlush);

    void Feed(const char* data, std::size_t size);
    void Finish();

private:
    void Flush();

    std::vector<std::string>* list_;
    FlushHandler onFlush_;
    std::vector<char> line_;
    std::size_t fill_ = 0;
    bool newLine_ = true;
    bool afterCr_ = false; // the last byte seen was a CR
    std::string text_;     // reused for every flush so a status line rewrite allocates nothing
};

} // namespace rendomat
