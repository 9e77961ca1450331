#pragma once
// Rounding as the program's numbers need it.

#include <cstdint>

namespace morvek {

// Nearest integer, halves to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
// Values beyond about +-9.2e18 are clamped; NaN gives 0.
std::int64_t RoundHalfEven(double value);

} // namespace morvek
