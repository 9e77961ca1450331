#pragma once
// Texts that come from outside the tool (file names, tags, language files, the encoder's output)
// made safe to print: no control character of theirs reaches the terminal, where an escape
// sequence could clear or recolour the screen, nor splits a record line.

#include <string>
#include <string_view>

namespace rendomat::cli {

// One field of a tab-separated record line, reversibly: a backslash is written as "\\", a tab,
// line feed and carriage return as "\t", "\n" and "\r", every other control character (C0,
// DEL, and the C1 range in its UTF-8 form) as "\xHH" per byte. Any other byte is kept.
std::string EscapeRecordField(std::string_view text);

// A text for the terminal: control characters written as in a record field, backslashes kept
// as they are (a message is read, not parsed).
std::string ShowableText(std::string_view text);

// A multi-line text whose own line ends are `lineEnd`: every line made showable, the line ends
// kept.
std::string ShowableLines(std::string_view text, std::string_view lineEnd);

} // namespace rendomat::cli
