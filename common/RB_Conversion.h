#pragma once
// Number and code-page conversions. Numbers are read and written the same way whatever the
// process locale: "." is the decimal separator the program uses, and "," is taken as one too.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace morvek {

// The decimal separator the program writes.
inline constexpr char DecimalSeparator = '.';

// Raised when a text is not a number.
class ConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Texts are UTF-8 everywhere, so console and batch texts need no conversion.
std::string ToOem(const std::string& text);

// An optional sign and decimal digits, within the range of a 32-bit integer; surrounding
// blanks are allowed.
bool IsInteger(const std::string& text);
// A decimal number: optional sign, digits with at most one "." or "," as the decimal
// separator, an optional exponent ("1e3"); surrounding blanks are allowed.
bool IsFloat(const std::string& text);
// Reads a decimal number with "." or "," as separator; a text holding both, or any other
// text that is not a number, gives `defaultValue`.
double ParseFloat(const std::string& text, double defaultValue);

std::string IntToStr(std::int64_t value);
// Raises ConvertError when the text is not an integer (see IsInteger).
int StrToInt(const std::string& text);
// Like StrToInt, with a default instead of the error.
int StrToIntDef(const std::string& text, int defaultValue);
// A floating-point number with a fixed count of decimals and "." as separator.
std::string FloatToFixed(double value, int decimals);

} // namespace morvek
