#pragma once
// Number and text rules shared by the report parser and the MediaInfo completion.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat::probe_text {

// A whole number that fits 32 bits (optional sign), or nothing.
std::optional<int> ReadInteger(std::string_view text);

// A number with "." or "," as decimal separator, or nothing.
std::optional<double> ReadFloat(std::string_view text);

// Nearest integer, halves to the even neighbour.
int RoundEven(double value);

std::string_view Trim(std::string_view text);

// The text after the first occurrence of `marker`, or nothing.
std::optional<std::string_view> After(std::string_view text, std::string_view marker);

// The text before the first occurrence of `marker`, or the whole text.
std::string_view Before(std::string_view text, std::string_view marker);

// Splits at commas that stand outside parentheses and brackets; each piece is trimmed, an
// empty piece between two commas is kept and an empty last piece is dropped.
std::vector<std::string> SplitPieces(std::string_view line);

} // namespace rendomat::probe_text
