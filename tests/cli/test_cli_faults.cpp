// The command-line tool with a misbehaving encoder (tests/tools/fault_encoder): each file ends
// with its status and the tool's exit code, and no encoder outlives the tool.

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
    const char* fault;
    int interrupts; // Ctrl+C sent: the first once the file converts, the second once aborting
    const char* status;
    int exitCode;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault;
}

class CliFaults : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override { setenv("LC_ALL", "C", 1); }
};

TEST_P(CliFaults, FileEndsWithItsStatusAndNoEncoderOutlivesTheTool) {
    const FaultCase& c = GetParam();
    CliProgram program;
    program.InstallEncoder(fs::path(MORVEK_TEST_TOOLS_DIR) / "fault_encoder");
    ScopedFault fault(c.fault, program / "pids", "200");
    WriteFile(program / "clip.mp4", "the encoder never reads it");
    int sent = 0;
    const auto run = program.Run(
        {"clip.mp4"}, [&](morvek::platform::ChildProcess& child, const std::string& out) {
            if (sent == 0 && sent < c.interrupts &&
                out.find("Converting file:") != std::string::npos && child.Kill(SIGINT))
                sent = 1;
            else if (sent == 1 && sent < c.interrupts &&
                     out.find("Aborting") != std::string::npos && child.Kill(SIGINT))
                sent = 2;
        });
    EXPECT_EQ(sent, c.interrupts) << run.output;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    ASSERT_EQ(run.StatusLines().size(), 1u) << run.output;
    EXPECT_THAT(run.StatusLines()[0], testing::StartsWith(std::string(c.status) + "\t"));
    ASSERT_EQ(fault.Pids().size(), 1u);
    EXPECT_FALSE(fault.AnyAlive()) << "the encoder outlived the tool";
}

INSTANTIATE_TEST_SUITE_P(Faults, CliFaults,
                         testing::Values(FaultCase{"crash", 0, "Error (139)", 1},
                                         FaultCase{"linger", 0, "Error (259)", 1},
                                         FaultCase{"hang", 2, "Aborted", 130}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.fault);
                         });

} // namespace
