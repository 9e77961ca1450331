// Ctrl+C (or SIGTERM, or a hang-up) during an encode: the first one stops the encoder politely
// like the Abort button, a second one kills even an encoder that hangs in silence.

#include "cli_harness.h"
#include "support/FaultSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::ScopedFault;
using morvek::test::WriteFile;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class CliInterrupt : public testing::Test {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

// Ctrl+C, a service manager's stop and a closed terminal all end the run as Abort does.
TEST_F(CliInterrupt, FirstInterruptAbortsTheEncodeAndTheRun) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        CliProgram program;
        const fs::path clip = morvek::test::MakeMedia(
            program / "long.mp4", {"-f", "lavfi", "-i", "testsrc=d=30:s=640x480", "-f", "lavfi",
                                   "-i", "sine=d=30", "-c:v", "mpeg4", "-c:a", "mp2"});
        const fs::path second = morvek::test::MakeClip(program / "second.mp4", 1.0);
        bool sent = false;
        const auto run =
            program.Run({"long.mp4", "second.mp4"},
                        [&](morvek::platform::ChildProcess& child, const std::string& out) {
                            if (!sent && out.find("Converting file:") != std::string::npos)
                                sent = child.Kill(signal);
                        });
        ASSERT_TRUE(sent) << run.output;
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
        EXPECT_THAT(run.StatusLines(), ElementsAre("Aborted\t" + clip.string() + "\t" +
                                                       (program / "long.avi").string(),
                                                   "Ready\t" + second.string()));
        EXPECT_FALSE(fs::exists(program / "second.avi"));
    }
}

TEST_F(CliInterrupt, SecondInterruptKillsASilentHungEncoder) {
    CliProgram program;
    program.InstallEncoder(fs::path(MORVEK_TEST_TOOLS_DIR) / "fault_encoder");
    // One status line, then silence for 200 s; it never reads "q".
    ScopedFault fault("hang", program / "pids", "200");
    WriteFile(program / "clip.mp4", "the encoder never reads it");
    int sent = 0;
    const auto run = program.Run({"clip.mp4"}, [&](morvek::platform::ChildProcess& child,
                                                   const std::string& out) {
        if (sent == 0 && out.find("Converting file:") != std::string::npos && child.Kill(SIGINT))
            sent = 1;
        else if (sent == 1 && out.find("Aborting") != std::string::npos && child.Kill(SIGINT))
            sent = 2;
    });
    EXPECT_EQ(sent, 2) << run.output;
    EXPECT_EQ(run.exitCode, 130) << run.output;
    ASSERT_EQ(run.StatusLines().size(), 1u) << run.output;
    EXPECT_THAT(run.StatusLines()[0], testing::StartsWith("Aborted\t"));
    // The run ended because the encoder was killed, not because its silence ran out.
    EXPECT_FALSE(fault.SatItOut());
    EXPECT_FALSE(fault.AnyAlive());
}

} // namespace
