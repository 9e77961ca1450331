/*
 * Tests the conversions between text and numbers. IsInteger accepts only decimal text that fits in
 * 32 bits. ParseFloat and IsFloat take a dot or a comma as the decimal mark, but not both. Integer
 * parsing either throws or falls back to a default, and the formatting helpers turn numbers back
 * into text.
 */
#include "common/RB_Conversion.h"

#include <gtest/gtest.h>

using namespace morvek;

namespace {

// Spaces around the number and one leading sign are allowed. The range is exactly that of a signed
// 32-bit value: 2147483647 passes and 2147483648 fails.
TEST(IsInteger, DecimalWithin32Bits) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"0", true},           {"123", true},         {"-17", true},
                 {"+5", true},          {" 42 ", true},        {"2147483647", true},
                 {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
                 {"", false},           {"  ", false},         {"12abc", false},
                 {"1.5", false},        {"abc", false},        {"--1", false},
                 {"+-1", false},        {"-", false},          {"1 2", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsInteger(c.text), c.expected) << "'" << c.text << "'";
}

// Rejected text makes ParseFloat return the given default of -1. Mixed separators are rejected, as
// are inf, nan, hex and an overflowing 1e999.
TEST(Floats, DotOrCommaButNotBoth) {
    struct Case {
        const char* text;
        double parsed; // -1 is the default: not a number
    } cases[] = {
        {"25.5", 25.5},   {"25,5", 25.5}, {"1,234.5", -1}, {"1.234,5", -1}, {"1.2.3", -1},
        {"29.97", 29.97}, {"-3", -3},     {"+2.5", 2.5},   {" 7 ", 7},      {".5", 0.5},
        {"5.", 5},        {"1e3", 1000},  {"", -1},        {"abc", -1},     {"inf", -1},
        {"nan", -1},      {"0x10", -1},   {"1e", -1},      {"1e999", -1},   {",", -1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseFloat(c.text, -1), c.parsed) << "'" << c.text << "'";
        // IsFloat must hold whenever the parse gave something other than the default, and also for
        // the text "-1", whose real value equals the default.
        EXPECT_EQ(IsFloat(c.text), c.parsed != -1 || std::string(c.text) == "-1")
            << "'" << c.text << "'";
    }
}

// StrToInt throws ConvertError, while StrToIntDef returns its default. IntToStr handles values
// beyond 32 bits, and ToOem leaves this text unchanged, non-ASCII letters and quotes included.
TEST(IntConversions, StrToIntRaisesOnNonInteger) {
    EXPECT_EQ(StrToInt("-42"), -42);
    EXPECT_THROW(StrToInt("4x2"), ConvertError);
    EXPECT_THROW(StrToInt(""), ConvertError);
    EXPECT_EQ(StrToIntDef("nope", 9), 9);
    EXPECT_EQ(IntToStr(-9000000000), "-9000000000");
    EXPECT_EQ(FloatToFixed(1.0 / 3, 3), "0.333");
    EXPECT_EQ(ToOem("Zażółć \"x\""), "Zażółć \"x\"");
}

} // namespace
