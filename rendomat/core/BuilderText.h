#pragma once
// Number and text rules the builder's parts share.

#include <string>
#include <string_view>

namespace rendomat::detail {

// Whether a trimmed typed value reads as a whole number.
bool IsIntegerText(std::string_view text);
// Whether a trimmed typed value reads as a decimal number, "." or "," as separator.
bool IsDecimalText(std::string_view text);
// A number with exactly `decimals` decimals and "." as decimal point, whatever the locale.
std::string FormatFixed(double value, int decimals);
std::string RemoveDoubleQuotes(std::string text);
std::string ReplaceCommas(std::string text);
// round(value * 256 / 100), halves to the even neighbour.
int VolumeToEncoderScale(int volumePercent);

} // namespace rendomat::detail
