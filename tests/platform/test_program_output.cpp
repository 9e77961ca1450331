#include "platform/ProgramOutput.h"

#include <gtest/gtest.h>

namespace platform = morvek::platform;

namespace {

// Neither a program that never closes its output nor one that lingers after closing it keeps
// the caller waiting: each is killed and reaped within the times given.
TEST(ProgramOutput, ReadsEverythingAndEndsWhatOutstaysItsTime) {
    struct Case {
        std::vector<std::string> argv;
        int readTimeoutMs;
        const char* text;
        bool complete;
        int exitCode;
    };
    const Case cases[] = {
        {{"sh", "-c", "echo out; echo err >&2; exit 3"}, -1, "out\nerr\n", true, 3},
        {{"sleep", "600"}, 200, "", false, 128 + 9},
        {{"sh", "-c", "echo report; exec sleep 600 >/dev/null 2>&1"},
         -1,
         "report\n",
         true,
         128 + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto output = platform::CaptureProgramOutput(c.argv, c.readTimeoutMs, 200);
        ASSERT_TRUE(output);
        EXPECT_EQ(output->text, c.text);
        EXPECT_EQ(output->complete, c.complete);
        EXPECT_EQ(output->exitCode, c.exitCode);
    }
    platform::OsError error;
    EXPECT_FALSE(platform::CaptureProgramOutput({"/nonexistent/program"}, -1, 200, &error));
    EXPECT_NE(error.code, 0);
}

} // namespace
