/*
 * Tests the text and number helpers. FmtMsg fills templates, and padding counts UTF-8 characters.
 * The tests also cover digit grouping, readable file sizes, splitting into a list, trimming and
 * case-insensitive comparison, and rounding halves to the even neighbour.
 */
#include "common/RB_Math.h"
#include "common/RB_Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace morvek;

namespace {

// A backslash followed by n in the template becomes CR LF, and one followed by t becomes a tab.
// The first %s takes the first argument, then a second %s takes the second, and an unused argument
// is dropped. %S in upper case is no placeholder. In "back\\n" the first backslash stays, and the
// pair after it becomes CR LF.
TEST(FmtMsg, ExpandsEscapesAndArguments) {
    struct Case {
        std::string templ, first, second, expected;
    } cases[] = {
        {"Video bitrate: %s\\nBitrate must be an integer value!", "abc", "",
         "Video bitrate: abc\r\nBitrate must be an integer value!"},
        {"One %s only", "a", "ignored", "One a only"},
        {"%s and %s", "x", "y", "x and y"},
        {"%s and %s", "", "y", " and y"},
        {"no args\\tend", "a", "b", "no args\tend"},
        // The second search runs over the result, so a first argument holding %s receives it.
        {"<%s>", "%s!", "two", "<two!>"},
        {"%S is not %s", "a", "b", "%S is not a"},
        {"back\\\\n", "", "", "back\\\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FmtMsg(c.templ, c.first, c.second), c.expected) << c.templ;
}

// Padding never shortens text that is already long enough. Width counts characters, not bytes.
TEST(Padding, NeverCutsAndCountsCharacters) {
    EXPECT_EQ(PadLeft("7", 2, '0'), "07");
    EXPECT_EQ(PadLeft("123", 2, '0'), "123");
    EXPECT_EQ(PadLeft("", 3, ' '), "   ");
    EXPECT_EQ(PadRight("ab", 4, '.'), "ab..");
    EXPECT_EQ(PadRight("abcdef", 4, '.'), "abcdef");
    // "ł" is one character in two bytes.
    EXPECT_EQ(PadRight("\xC5\x82", 3, '-'), "\xC5\x82--");
    EXPECT_EQ(PadLeft("\xC5\x82", 2, ' '), " \xC5\x82");
}

// The given separator goes between groups of three digits counted from the right, e.g. 1234567
// becomes "1 234 567". It works up to the full 64-bit range.
TEST(GroupDigits, GroupsOfThree) {
    struct Case {
        std::int64_t value;
        const char* expected;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1 000"},
                 {100000, "100 000"},
                 {123456, "123 456"},
                 {1234567, "1 234 567"},
                 {INT64_MAX, "9 223 372 036 854 775 807"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupDigits(' ', c.value), c.expected) << c.value;
    EXPECT_EQ(GroupDigits('.', 123456), "123.456");
}

// Below 10 the byte count is padded to two places with a space. From 1024 the next unit applies,
// with two decimals. The unit is picked from the raw size, so 1048575 stays in KB as "1024.00 KB".
// GB is the largest unit, which is why INT64_MAX ends in GB.
TEST(SizeToText, UnitsAndBoundaries) {
    struct Case {
        std::int64_t size;
        const char* expected;
    } cases[] = {
        {0, " 0 bytes"},
        {7, " 7 bytes"},
        {10, "10 bytes"},
        {1023, "1023 bytes"},
        {1024, "1.00 KB"},
        {1152, "1.13 KB"}, // 1.125 rounds up
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {5368709120, "5.00 GB"},
        {INT64_MAX, "8589934592.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeToText(c.size), c.expected) << c.size;
}

// The parts are appended after what the list held, each trimmed. Inner empty parts are kept, but a
// single trailing empty part is dropped. Empty or blank text adds nothing, while "," alone adds
// one empty part, and an empty separator leaves the text whole.
TEST(SplitToList, KeepsInnerEmptyPartsDropsTrailingOne) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> expected;
    } cases[] = {
        {"a, b,,c,", ",", {"a", "b", "", "c"}},
        {" Video: h264 , yuv420p, 320x240 ", ",", {"Video: h264", "yuv420p", "320x240"}},
        {"", ",", {}},
        {"  ", ",", {}},
        {",", ",", {""}},
        {"a::b", "::", {"a", "b"}},
        {"alone", "", {"alone"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> list{"kept"};
        SplitToList(c.text, &list, c.separator);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(list, expected) << "'" << c.text << "'";
    }
    SplitToList("a,b", nullptr, ","); // no list: nothing happens
}

TEST(TextHelpers, TrimAndCaseInsensitiveCompare) {
    // Trim removes spaces, tabs, CR and LF from both ends.
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_TRUE(SameText("Auto", "AUTO"));
    EXPECT_FALSE(SameText("Auto", "Autos"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    // StartsText and EndsText take the prefix or suffix first and the text second, and
    // ContainsText takes the text first. All three ignore case.
    EXPECT_TRUE(StartsText("FRAME=", "frame=  12"));
    EXPECT_TRUE(EndsText(".INI", "Polish.ini"));
    EXPECT_TRUE(ContainsText("Stream #0:0: Video", "video"));
    EXPECT_EQ(ReplaceAll("a,b,,c", ",", ";;"), "a;;b;;;;c");
}

// An exact half goes to the even neighbour, both above and below zero: 2.5 gives 2 and 3.5 gives
// 4. Values off the half round normally, and 50 * 256 / 100.0 is exactly 128.0.
TEST(RoundHalfEven, HalvesGoToEvenNeighbour) {
    struct Case {
        double value;
        std::int64_t expected;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {3.5, 4},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {128.0, 128},
                 {50 * 256 / 100.0, 128},
                 {-7.2, -7}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    // NaN gives 0, and a value far beyond 64 bits still gives a positive result.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_GT(RoundHalfEven(1e300), 0);
}

} // namespace
