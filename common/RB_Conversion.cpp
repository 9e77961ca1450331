/*
 * Reads and writes numbers the same way whatever the locale. Integers go through ReadInteger,
 * which trims the text and hands it to std::from_chars. Decimals go through ReadFloat, which maps
 * "," to ".", checks the text against IsDecimalText's grammar and only then converts it. The
 * public functions differ only in what they do on failure: return false, return a default, or
 * raise ConvertError.
 */
#include "common/RB_Conversion.h"

#include "common/RB_Strings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace morvek {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<int> ReadInteger(const std::string& raw) {
    std::string text = Trim(raw);
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus but no plus; either sign must be followed by a digit.
    const char* digits = begin != end && (*begin == '+' || *begin == '-') ? begin + 1 : begin;
    if (digits == end || !IsDigit(*digits))
        return std::nullopt;
    // The check above returned early on empty text, so *begin is valid here. Skipping "+" lets
    // "+42" read as 42, while "+-5" was already refused because its sign is followed by "-".
    if (*begin == '+')
        ++begin;
    int value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value, 10);
    // from_chars reports values beyond int as out of range, so "3000000000" fails. Text left after
    // the digits, as in "12a", fails through `stop`.
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Digits with one optional "." and an optional exponent; the grammar keeps words such as
// "inf" and "nan" and hexadecimal forms out.
bool IsDecimalText(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // Digits before and after the point are counted together, so ".5" and "5." pass while "." and
    // "-" do not.
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == t.size();
}

// The text with "," taken as the decimal separator; nullopt when it is not a number.
std::optional<double> ReadFloat(const std::string& text) {
    // A text holding both separators, such as "1.000,5", becomes "1.000.5" and fails the grammar's
    // single point.
    std::string t = ReplaceAll(Trim(text), ",", ".");
    if (!IsDecimalText(t))
        return std::nullopt;
    const char* begin = t.data();
    if (*begin == '+')
        ++begin;
    double value = 0;
    auto [stop, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // The grammar admits "1e999", which does not fit a double: from_chars reports it as out of
    // range, and isfinite guards the value as well.
    if (ec != std::errc() || stop != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::string ToOem(const std::string& text) {
    return text;
}

bool IsInteger(const std::string& text) {
    return ReadInteger(text).has_value();
}

bool IsFloat(const std::string& text) {
    return ReadFloat(text).has_value();
}

double ParseFloat(const std::string& text, double defaultValue) {
    return ReadFloat(text).value_or(defaultValue);
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

int StrToInt(const std::string& text) {
    auto value = ReadInteger(text);
    if (!value)
        throw ConvertError("'" + text + "' is not a valid integer value");
    return *value;
}

int StrToIntDef(const std::string& text, int defaultValue) {
    return ReadInteger(text).value_or(defaultValue);
}

std::string FloatToFixed(double value, int decimals) {
    char buffer[64];
    // A value whose fixed text needs more than the 64-character buffer, such as 1e100, makes
    // to_chars fail, and the empty text is returned.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return "";
    return std::string(buffer, end);
}

} // namespace morvek
