#pragma once
// The order in which names are sorted for the user (dropped files, the profile catalogue).

#include <string>

namespace rendomat {

// Case-insensitive order (ASCII letters folded, other bytes by value); names equal but for case
// fall back to byte order, so that the order is total and the same from run to run.
bool TextLessIgnoreCase(const std::string& a, const std::string& b);

} // namespace rendomat
