#include "common/RB_Math.h"

#include <algorithm>
#include <cmath>

namespace morvek {

std::int64_t RoundHalfEven(double value) {
    // Converting a value outside the integer range is undefined: clamp it first.
    constexpr double limit = 9.2e18;
    if (std::isnan(value))
        return 0;
    value = std::clamp(value, -limit, limit);
    double floor = std::floor(value);
    double difference = value - floor;
    if (difference > 0.5)
        return static_cast<std::int64_t>(floor) + 1;
    if (difference < 0.5)
        return static_cast<std::int64_t>(floor);
    auto lower = static_cast<std::int64_t>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
}

} // namespace morvek
