// Parameter texts split into arguments, and the command line shown to a person.
#include "rendomat/encoder/CommandLineSplit.h"
#include "rendomat/encoder/ConRun.h"

#include <gtest/gtest.h>

using Args = std::vector<std::string>;

// These cases trace the Windows rules. Backslashes count only before a quote: a pair gives one
// backslash, and an odd one escapes the quote. Inside quotes, two quotes in a row give a literal
// quote, and an unclosed quote runs to the end. For `a\\"b c"`, the pair gives `\`, then the quote
// opens, so `b c` joins: `a\b c`. Blank text gives no argument, while `""` gives one empty
// argument. The non-ASCII bytes pass through unchanged.
TEST(SplitCommandLine, FollowsTheWindowsRules) {
    const std::vector<std::pair<std::string, Args>> cases = {
        {"", {}},
        {" \t  ", {}},
        {"-i a.flv", {"-i", "a.flv"}},
        {"  -y   -i\ta.flv  ", {"-y", "-i", "a.flv"}},
        {R"(-i "C:\My Videos\clip one.flv" out.avi)",
         {"-i", R"(C:\My Videos\clip one.flv)", "out.avi"}},
        {R"(-vf "crop=10:10:0:0,scale=320:240")", {"-vf", "crop=10:10:0:0,scale=320:240"}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("a""b")", {R"(a"b)"}},
        {R"(\"x)", {R"("x)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(C:\dir\ x\\)", {R"(C:\dir\)", R"(x\\)"}},
        {R"("unterminated text)", {"unterminated text"}},
        {"-metadata title=\xC5\xBC\xC3\xB3\xC5\x82w",
         {"-metadata", "title=\xC5\xBC\xC3\xB3\xC5\x82w"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rendomat::SplitCommandLine(text), expected) << "text: " << text;
}

// The program is always quoted. Parameters follow it after one space, exactly as given, unless
// they are all whitespace, in which case nothing follows. So " -y  " yields two spaces after the
// program name and keeps its trailing spaces.
TEST(ConsoleCommandLine, QuotesTheProgramAndKeepsParametersUnchanged) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/usr/bin/ffmpeg", "", R"("/usr/bin/ffmpeg")"},
        {"/usr/bin/ffmpeg", "   ", R"("/usr/bin/ffmpeg")"},
        {"/usr/bin/ffmpeg", " \t\r\n", R"("/usr/bin/ffmpeg")"},
        {"/opt/my tools/ffmpeg", "-i \"a b.flv\"", R"("/opt/my tools/ffmpeg" -i "a b.flv")"},
        {"ffmpeg", " -y  ", R"("ffmpeg"  -y  )"},
    };
    for (const auto& [program, parameters, expected] : cases)
        EXPECT_EQ(rendomat::ConsoleCommandLine(program, parameters), expected);
}
