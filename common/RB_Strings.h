#pragma once
// Text building: message expansion, padding, digit grouping, size texts, splitting, trimming
// and comparisons without regard to letter case. Texts are UTF-8; lengths count characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvek {

// Expands a text of the strings table: the two characters backslash-n become CR LF,
// backslash-t a TAB, then the first "%s" takes `first` and after that the first "%s" of the
// result takes `second`.
std::string FmtMsg(const std::string& templ, const std::string& first = "",
                   const std::string& second = "");

// Appends `fill` until the text has `length` characters; never cuts.
std::string PadRight(const std::string& text, std::size_t length, char fill = ' ');
// Puts `fill` in front until the text has `width` characters; never cuts.
std::string PadLeft(const std::string& text, std::size_t width, char fill = ' ');

// Decimal digits in groups of three: GroupDigits(' ', 1234567) is "1 234 567".
std::string GroupDigits(char separator, std::int64_t value);

// "7 bytes" (at least two characters before " bytes"), "1.50 KB", "1024.00 KB", "1.00 GB":
// two decimals with "." whatever the locale, halves rounded up.
std::string SizeToText(std::int64_t size);

// Appends the trimmed parts of `text` between occurrences of `separator` to `list`; an empty
// part between two separators is kept, an empty last part is not. Nothing when `list` is null.
void SplitToList(const std::string& text, std::vector<std::string>* list,
                 const std::string& separator);

// Trimming drops control characters and spaces (bytes up to 0x20) at the ends.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// ASCII letter case: the program's own keys, extensions and switches are ASCII.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, comparing without regard to letter case.
int CompareText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view text);
bool EndsText(std::string_view suffix, std::string_view text);
bool ContainsText(std::string_view text, std::string_view part);

// Every occurrence of `from` replaced by `to` (case-sensitive); an empty `from` changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view text);

} // namespace morvek
