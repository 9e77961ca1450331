/*
 * Small helpers shared by the builders: checking typed numbers, writing decimals with a point
 * regardless of locale, stripping quotes, turning commas into points and scaling volume. Each
 * works on its argument alone.
 */
#include "rendomat/core/BuilderText.h"

#include "common/RB_Conversion.h"

#include <algorithm>
#include <charconv>

namespace rendomat::detail {

bool IsIntegerText(std::string_view text) {
    // Empty text is rejected before the library check.
    return !text.empty() && morvek::IsInteger(std::string(text));
}

bool IsDecimalText(std::string_view text) {
    // Commas become points first, so "29,97" is tested as "29.97".
    return !text.empty() && morvek::IsFloat(ReplaceCommas(std::string(text)));
}

std::string FormatFixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // When the value does not fit the buffer, "0" is returned.
    if (result.ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

std::string RemoveDoubleQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

std::string ReplaceCommas(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

int VolumeToEncoderScale(int volumePercent) {
    const long long scaled = static_cast<long long>(volumePercent) * 256;
    long long quotient = scaled / 100;
    long long remainder = scaled % 100;
    // Integer division truncates toward zero, so a negative product is shifted to a floor quotient
    // with a remainder in 0..99.
    if (remainder < 0) {
        remainder += 100;
        --quotient;
    }
    // Above half rounds up: 1 gives 256 = 2 rest 56, so 3; 99 gives 25344 = 253 rest 44, so 253.
    if (remainder > 50 || (remainder == 50 && quotient % 2 != 0)) {
        ++quotient;
    }
    return static_cast<int>(quotient);
}

} // namespace rendomat::detail
