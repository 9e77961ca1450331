// Encoders that crash, fail at once, hang in silence, linger after closing their output, flood
// the output without a line end, ignore "q", or end well without a usable output, and input
// reports that hang or flood: every file still ends with its proper status and error-log entry,
// the windows keep being serviced, and no child process stays behind.

#include "rendomat/media/Procs.h"
#include "support/FaultSupport.h"
#include "test_batch_harness.h"

#include <algorithm>
#include <chrono>
#include <optional>

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::CountOf;
using morvek::test::OurChildren;
using morvek::test::ScopedFault;

namespace {

using Clock = std::chrono::steady_clock;

// The stand-in encoder answers no probe; the probe reports a long video instead.
BatchRunServices FakeProbeServices() {
    BatchRunServices s = BatchRunServices::Real();
    s.ProbeMediaFile = [](const std::string&, const std::string&) {
        ProbeResult probe;
        probe.VideoCount = 1;
        probe.VideoStreams[0].TotalFrames = 3000;
        return probe;
    };
    return s;
}

// What follows the first Abort (Press, at the first status line).
enum class Then {
    Nothing,
    PressAgain, // Abort pressed again once the grace time is over
    Close,      // the first Abort is a window's close instead of a press
};

struct FaultCase {
    const char* fault;
    bool abortAtFirstStatus;
    std::vector<std::string> statuses; // of the two entries after the run
    int errorCount;
    bool errorWindowShown;
    const char* logged;           // text every error-log entry holds
    bool executable = true;       // false: the encoder is there without its execute bit
    const char* name = nullptr;   // of the row, when not the fault's
    const char* seconds = "3";    // the silence of "hang" and "probe-hang"
    Then then = Then::Nothing;    // after the first Abort
    bool realProbe = false;       // the inputs exist and the stand-in answers their probe
    bool abortInProbe = false;    // Abort while the input report runs (with its own child)
    const char* megabytes = "50"; // of a flood
};

std::string RowName(const FaultCase& c) {
    std::string name = c.name ? c.name : c.fault;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << RowName(c);
}

class BatchFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(BatchFaults, EveryFileEndsWithItsStatusAndNoChildStays) {
    const FaultCase& c = GetParam();
    BatchHarness h(c.realProbe ? BatchRunServices::Real() : FakeProbeServices());
    ScopedFault fault(c.fault, h.dir / "pids", c.seconds, c.megabytes);
    h.params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
    if (!c.executable) {
        h.params.FFmpegExe = (h.dir / "ffmpeg").string();
        fs::copy_file(std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder", h.params.FFmpegExe);
        fs::permissions(h.params.FFmpegExe,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::remove);
        // Two passes, so that the run has made a temporary folder that it must clean away.
        h.settings.Encoder.AVI.Video2Pass = true;
    }
    if (c.realProbe) {
        // A missing input is not probed.
        morvek::test::WriteFile(h.dir / "a.avi", "only probed");
        morvek::test::WriteFile(h.dir / "b.avi", "only probed");
    }
    h.AddEntry(h.dir / "a.avi");
    h.AddEntry(h.dir / "b.avi");
    h.settings.AfterConversion = 1;

    Clock::duration longestGap{};
    std::optional<Clock::time_point> lastPumpInEncode;
    bool killRequestedWhileAlive = false;
    std::optional<Clock::time_point> firstAbort;
    std::optional<BatchRun::AbortResult> secondAbort;
    const auto childRuns = [] {
        return CurrentChildProcessId() != 0 || CurrentProbeProcessId() != 0;
    };
    h.ui.onProcessMessages = [&] {
        // Only the pumps while an encoder or its input report runs: the work between two files
        // is not counted.
        const auto now = Clock::now();
        if (lastPumpInEncode && childRuns())
            longestGap = std::max(longestGap, now - *lastPumpInEncode);
        lastPumpInEncode.reset();
        if (childRuns())
            lastPumpInEncode = now;
        const bool abortNow = c.abortInProbe
                                  ? CurrentProbeProcessId() != 0 && fault.Pids().size() >= 2
                                  : c.abortAtFirstStatus && h.ui.SawStatusContaining("Frame: ");
        if (abortNow && !h.state.AbortRequested) {
            h.run->Abort(c.then == Then::Close ? BatchRun::AbortMode::Close
                                               : BatchRun::AbortMode::Press);
            firstAbort = now;
        }
        if (c.then == Then::PressAgain && firstAbort && !secondAbort &&
            now - *firstAbort > std::chrono::milliseconds(BatchRun::kAbortGraceMs + 100))
            secondAbort = h.run->Abort();
        // A silent encoder is not killed when the grace time is over, only on its next line.
        if (h.state.KillRequested && !killRequestedWhileAlive)
            killRequestedWhileAlive = fault.AnyAlive();
    };
    h.run->ConvertExecute(h.settings);

    // No bound on the run's wall time: a flood takes as long as the machine needs to read it,
    // and a run that waited out a silent or lingering stand-in instead of ending it shows in
    // the exit codes of its statuses and log (137 killed, 259 given up on), not in a clock.
    EXPECT_EQ(h.Status(0), c.statuses[0]);
    EXPECT_EQ(h.Status(1), c.statuses[1]);
    EXPECT_EQ(h.errorLog.ErrorCount(), c.errorCount);
    EXPECT_EQ(h.ui.errorWindowShown, c.errorWindowShown);
    const std::string log = h.errorLog.Text();
    for (int n = 1; n <= c.errorCount; ++n)
        EXPECT_NE(log.find("Error # " + std::to_string(n)), std::string::npos) << log.size();
    EXPECT_EQ(CountOf(log, c.logged), static_cast<std::size_t>(c.errorCount));
    EXPECT_EQ(h.ui.closeCount, 0) << "a failed or aborted run never closes the program";
    EXPECT_FALSE(h.state.Converting);
    EXPECT_EQ(h.ui.enableCount, 1);
    EXPECT_TRUE(fs::is_empty(h.dir / "tmp"));
    EXPECT_EQ(h.ui.abortCaption, "Close");
    EXPECT_EQ(h.state.KillRequested, c.abortAtFirstStatus);
    if (std::string(c.fault) == "hang" && c.then == Then::Nothing) {
        EXPECT_TRUE(killRequestedWhileAlive);
    }
    // A second Abort after the grace time, or a closed window, kills a silent encoder at once
    // (before, it waited for the encoder's next line, minutes away here).
    if (c.then == Then::PressAgain) {
        EXPECT_EQ(secondAbort, BatchRun::AbortResult::Killing);
    }
    // A report is read up to its limit, and the probe is ended there.
    EXPECT_FALSE(fs::exists(h.dir / "pids.flooded"));
    // Window events are handled all the way through, also during silences and the wait for a
    // lingering encoder (the bound is loose: it only tells a frozen run from a live one).
    EXPECT_LT(longestGap, std::chrono::seconds(2));

    EXPECT_EQ(fault.Pids().empty(), !c.executable);
    if (c.abortInProbe) {
        // The probe's own child too: it is not ours to reap, so it has to stop running.
        EXPECT_GE(fault.Pids().size(), 2u);
        EXPECT_TRUE(fault.AllEndWithin(std::chrono::seconds(10)));
    } else {
        EXPECT_FALSE(fault.AnyAlive());
    }
    EXPECT_EQ(OurChildren(), std::vector<morvek::platform::ProcessId>{});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BatchFaults,
    testing::Values(
        FaultCase{"crash", false, {"Error (139)", "Error (139)"}, 2, true, "ExitCode: 139\r\n"},
        FaultCase{"fail", false, {"Error (3)", "Error (3)"}, 2, true, "ExitCode: 3\r\n"},
        FaultCase{
            "linger", false, {"Error (259)", "Error (259)"}, 2, true, "ExitCode: 259\r\nclosing"},
        FaultCase{"flood", false, {"Error (1)", "Error (1)"}, 2, true, "ExitCode: 1\r\nxxxx"},
        FaultCase{"hang", true, {"Aborted", "Ready"}, 1, false, "ExitCode: 137\r\n"},
        FaultCase{"deaf", true, {"Aborted", "Ready"}, 1, false, "ExitCode: 137\r\n"},
        // An exit code 0 without an output, or with an empty one, is no success.
        FaultCase{"no-output", false, {"Error (0)", "Error (0)"}, 2, true, "is missing or empty"},
        FaultCase{
            "empty-output", false, {"Error (0)", "Error (0)"}, 2, true, "is missing or empty"},
        FaultCase{"unstartable",
                  false,
                  {"Error", "Error"},
                  2,
                  true,
                  "System Error.  Code: 13.\r\nPermission denied",
                  false},
        // Silent for minutes after one status line (an input that blocks): after the grace
        // time a second Abort, or the close of a window, kills it.
        FaultCase{"hang",
                  true,
                  {"Aborted", "Ready"},
                  1,
                  false,
                  "ExitCode: 137\r\n",
                  true,
                  "silent_second_abort",
                  "200",
                  Then::PressAgain},
        FaultCase{"hang",
                  true,
                  {"Aborted", "Ready"},
                  1,
                  false,
                  "ExitCode: 137\r\n",
                  true,
                  "silent_window_closed",
                  "200",
                  Then::Close},
        // The input report hangs with a child of its own: the windows stay serviced, Abort
        // ends the report's whole process group, and nothing is encoded.
        FaultCase{"probe-hang",
                  false,
                  {"Aborted", "Ready"},
                  0,
                  false,
                  "ExitCode",
                  true,
                  "probe_aborted",
                  "60",
                  Then::Nothing,
                  true,
                  true},
        // A report of 300 MiB: read up to its limit, the probe ended there, the file encodes.
        FaultCase{"probe-flood",
                  false,
                  {"Error (3)", "Error (3)"},
                  2,
                  true,
                  "ExitCode: 3\r\n",
                  true,
                  "probe_flood",
                  "3",
                  Then::Nothing,
                  true,
                  false,
                  "300"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return RowName(info.param); });

// A probe that lingers after its report is ended once the report is read; the file goes on
// to its encode.
TEST(BatchFaultsProbe, LingeringProbeIsEndedAndTheFileEncodes) {
    BatchHarness h;
    ScopedFault fault("probe-linger", h.dir / "pids");
    h.params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
    morvek::test::WriteFile(h.dir / "a.avi", "only probed"); // a missing input is not probed
    h.AddEntry(h.dir / "a.avi");
    h.run->ConvertExecute(h.settings);

    EXPECT_EQ(h.Status(0), "Error (3)");
    EXPECT_EQ(fault.Pids().size(), 2u); // the probe, then the encode
    EXPECT_FALSE(fault.AnyAlive());
    EXPECT_EQ(OurChildren(), std::vector<morvek::platform::ProcessId>{});
}

// The flood reaches the output list cut into pieces of at most 10240 characters, all of them
// kept (nothing of a failed encode's output is dropped from its log entry).
TEST(BatchFaultsFlood, OutputIsCutIntoBoundedPieces) {
    BatchHarness h(FakeProbeServices());
    ScopedFault fault("flood", h.dir / "pids");
    h.params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
    h.AddEntry(h.dir / "a.avi");
    h.run->ConvertExecute(h.settings);

    std::size_t total = 0;
    for (const std::string& line : h.state.EncoderOutput) {
        EXPECT_LE(line.size(), 10240u);
        total += line.size();
    }
    // A stretch that ends exactly on a piece boundary has its last piece replaced by the empty
    // rest, as the runner's line assembly does with every long stretch.
    EXPECT_GE(total, (50u << 20) - 10240);
    EXPECT_EQ(h.ui.lines.size(), h.state.EncoderOutput.size());
    EXPECT_EQ(h.Status(0), "Error (1)");
}

} // namespace
