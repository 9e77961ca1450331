#include "platform/ProgramOutput.h"
#include "support/FaultSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace platform = morvek::platform;
using morvek::test::IsRunning;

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

bool StopsRunningWithin(int pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (IsRunning(pid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A caller that must stay responsive: its idle hook is called while the program is silent, a
// report is kept up to its limit, and a stop ends the program with everything it started (its
// whole process group), not only the program itself.
TEST(ProgramOutput, IdleHookLimitAndStopEndTheWholeGroup) {
    int idles = 0;
    platform::CaptureOptions options;
    options.onIdle = [&] { ++idles; };
    auto silent = platform::CaptureProgramOutput({"sleep", "600"}, 500, 200, nullptr, options);
    ASSERT_TRUE(silent);
    EXPECT_GE(idles, 4);
    EXPECT_EQ(silent->exitCode, 128 + 9);

    platform::CaptureOptions limited;
    limited.maxBytes = 1000;
    const auto flood = platform::CaptureProgramOutput({"yes"}, -1, 200, nullptr, limited);
    ASSERT_TRUE(flood);
    EXPECT_EQ(flood->text.size(), 1000u);
    EXPECT_TRUE(flood->truncated);
    EXPECT_FALSE(flood->complete);
    EXPECT_EQ(flood->exitCode, 128 + 9); // no time limit: only the byte limit ends it

    // The program starts a child of its own in its group, prints the child's id, and waits.
    platform::CaptureOptions stoppable;
    int started = 0;
    stoppable.started = [&](platform::ProcessId pid) { started = pid; };
    const auto begin = std::chrono::steady_clock::now();
    stoppable.stop = [&] {
        return std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(500);
    };
    const auto stopped = platform::CaptureProgramOutput({"sh", "-c", "sleep 600 & echo $!; wait"},
                                                        -1, 200, nullptr, stoppable);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->stopped);
    EXPECT_EQ(stopped->exitCode, 128 + 9);
    EXPECT_GT(started, 0);
    const int grandchild = std::atoi(stopped->text.c_str());
    ASSERT_GT(grandchild, 0) << stopped->text;
    EXPECT_TRUE(StopsRunningWithin(grandchild, std::chrono::seconds(5)))
        << "the program's own child outlived the stop";
}

} // namespace
