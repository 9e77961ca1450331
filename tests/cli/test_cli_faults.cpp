// The command-line tool with a misbehaving encoder (tests/tools/fault_encoder): each file ends
// with its status and the tool's exit code, and no encoder outlives the tool, not even when the
// tool itself is killed.

#include "cli_harness.h"
#include "support/FaultSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace fs = std::filesystem;
using morvek::test::CliProgram;
using morvek::test::ScopedFault;
using morvek::test::WriteFile;

namespace {

struct FaultCase {
    const char* name;
    const char* fault;
    int interrupts;     // Ctrl+C sent: the first once the file converts, the second once aborting
    const char* status; // "": the tool ends before it prints one
    int exitCode;
    bool killed = false;    // SIGKILL to the tool once the encoder runs (instead of Ctrl+C)
    bool executable = true; // false: the encoder is there without its execute bit
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFaults : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

TEST_P(CliFaults, FileEndsWithItsStatusAndNoEncoderOutlivesTheTool) {
    const FaultCase& c = GetParam();
    CliProgram program;
    const fs::path encoder =
        program.InstallEncoder(fs::path(MORVEK_TEST_TOOLS_DIR) / "fault_encoder");
    if (!c.executable)
        fs::permissions(encoder,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::remove);
    ScopedFault fault(c.fault, program / "pids", "200");
    WriteFile(program / "clip.mp4", "the encoder never reads it");
    int sent = 0;
    bool killed = false;
    const auto run = program.Run(
        {"clip.mp4"}, [&](morvek::platform::ChildProcess& child, const std::string& out) {
            if (c.killed && !killed && !fault.Pids().empty() &&
                out.find("Converting file:") != std::string::npos)
                killed = child.Kill(SIGKILL);
            else if (sent == 0 && sent < c.interrupts &&
                     out.find("Converting file:") != std::string::npos && child.Kill(SIGINT))
                sent = 1;
            else if (sent == 1 && sent < c.interrupts &&
                     out.find("Aborting") != std::string::npos && child.Kill(SIGINT))
                sent = 2;
        });
    EXPECT_EQ(sent, c.interrupts) << run.output;
    EXPECT_EQ(killed, c.killed) << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    if (*c.status) {
        ASSERT_EQ(run.StatusLines().size(), 1u) << run.output;
        EXPECT_THAT(run.StatusLines()[0], testing::StartsWith(std::string(c.status) + "\t"));
    } else {
        EXPECT_TRUE(run.StatusLines().empty()) << run.output;
    }
    ASSERT_EQ(fault.Pids().size(), c.executable ? 1u : 0u);
    if (c.killed) {
        // A killed tool cannot reap its encoder: what matters is that it stops running.
        EXPECT_TRUE(fault.AllEndWithin(std::chrono::seconds(10)))
            << "the encoder outlived the tool";
    } else {
        EXPECT_FALSE(fault.AnyAlive()) << "the encoder outlived the tool";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliFaults,
    testing::Values(FaultCase{"crash", "crash", 0, "Error (139)", 1},
                    FaultCase{"linger", "linger", 0, "Error (259)", 1},
                    FaultCase{"no_output", "no-output", 0, "Error (0)", 1},
                    FaultCase{"hang", "hang", 2, "Aborted", 130},
                    FaultCase{"killed", "hang", 0, "", 128 + SIGKILL, true},
                    FaultCase{"unstartable", "fail", 0, "Error", 1, false, false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
