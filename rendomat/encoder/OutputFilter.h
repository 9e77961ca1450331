#pragma once
// Noise filter for the encoder's console output: banner lines, library versions and a handful
// of harmless warnings that would only bury the lines a user needs to see after a failure.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// True when the line is dropped by the filter: its trimmed text is empty, or it matches one of
// the noise rules. Prefix rules ignore letter case, "contains" rules do not.
bool IsEncoderNoiseLine(std::string_view line);

// Removes every noise line from the list, keeping the order of the others.
void FilterEncoderOutput(std::vector<std::string>& lines);

// Filters lines [from, end) only, for callers that know the lines before `from` are clean.
// Returns the number of lines removed.
std::size_t FilterEncoderOutputFrom(std::vector<std::string>& lines, std::size_t from);

} // namespace rendomat
