// The command-line tool with a misbehaving encoder (tests/tools/fault_encoder): each file ends
// with its status and the tool's exit code, and no encoder outlives the tool, not even when the
// tool itself is killed. An input report that hangs is ended by Ctrl+C, and an input that would
// block the encoder (a named pipe) is refused.

#include "cli_harness.h"
#include "support/FaultSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>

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
    bool inProbe = false;   // the first Ctrl+C once the input report and its child run
    bool fifoInput = false; // the input is a named pipe nobody writes to
    const char* says = "";  // a text the tool's output holds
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
    if (c.fifoInput)
        ASSERT_EQ(mkfifo((program / "clip.mp4").c_str(), 0600), 0);
    else
        WriteFile(program / "clip.mp4", "the encoder never reads it");
    int sent = 0;
    bool killed = false;
    const auto run = program.Run(
        {"clip.mp4"}, [&](morvek::platform::ChildProcess& child, const std::string& out) {
            const bool started = c.inProbe ? fault.Pids().size() >= 2
                                           : out.find("Converting file:") != std::string::npos;
            if (c.killed && !killed && !fault.Pids().empty() && started)
                killed = child.Kill(SIGKILL);
            else if (sent == 0 && sent < c.interrupts && started && child.Kill(SIGINT))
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
    EXPECT_THAT(run.output, testing::HasSubstr(c.says));
    const std::size_t processes = !c.executable || c.fifoInput ? 0u : c.inProbe ? 2u : 1u;
    ASSERT_EQ(fault.Pids().size(), processes);
    if (c.killed || c.inProbe) {
        // A killed tool cannot reap its encoder, nor the tool the input report's own child:
        // what matters is that they stop running.
        EXPECT_TRUE(fault.AllEndWithin(std::chrono::seconds(10)))
            << "the encoder outlived the tool";
    } else {
        EXPECT_FALSE(fault.AnyAlive()) << "the encoder outlived the tool";
    }
    // The stand-in stays silent for 200 s, or a minute after closing its output, unless it is
    // ended; the tool never waits that out.
    EXPECT_FALSE(fault.SatItOut()) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliFaults,
    testing::Values(FaultCase{"crash", "crash", 0, "Error (139)", 1},
                    FaultCase{"linger", "linger", 0, "Error (259)", 1},
                    FaultCase{"no_output", "no-output", 0, "Error (0)", 1},
                    FaultCase{"hang", "hang", 2, "Aborted", 130},
                    FaultCase{"killed", "hang", 0, "", 128 + SIGKILL, true},
                    FaultCase{"unstartable", "fail", 0, "Error", 1, false, false},
                    // The input report hangs, with a child of its own: Ctrl+C ends both.
                    FaultCase{"probe_interrupted", "probe-hang", 1, "Aborted", 130, false, true,
                              true},
                    // A named pipe would hold the encoder for ever: refused, nothing runs.
                    FaultCase{"fifo_input", "hang", 0, "", 2, false, true, false, true,
                              "was not added: it is not a file"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
