#pragma once
// Text rules of the settings-file reader, shared by IniFile and its tests.

#include <string>
#include <string_view>
#include <vector>

namespace morvek::platform::ini {

// Longest value a reader gets back, in characters.
inline constexpr std::size_t MaxValueLength = 2047;

// ASCII lower case: section and key names compare without regard to letter case.
std::string FoldCase(std::string_view text);
// Drops blanks (spaces and tabs) at both ends.
std::string TrimBlanks(std::string_view text);
// The same without a copy: the part of `text` between its blanks.
std::string_view TrimmedView(std::string_view text);
// Drops one pair of enclosing double or single quotes.
std::string Unquote(const std::string& text);
// Cuts a UTF-8 text to MaxValueLength characters, never inside a character.
std::string CutToLimit(const std::string& text);
// Decimal or "0x" hexadecimal, optionally signed; anything else gives the default.
int ParseInteger(const std::string& text, int defaultValue);
// Splits at CR LF, LF or CR; a final line end does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
// The first line of `text` (as SplitLines splits), taken off `text` with its line end; false
// when `text` is empty.
bool TakeLine(std::string_view& text, std::string_view& line);

} // namespace morvek::platform::ini
