// The progress and error windows while the encoder misbehaves (tests/tools/fault_encoder): the
// windows keep handling events throughout, a silent hung encoder can be aborted and goes once it
// prints again, an input report that hangs is serviced and ended by Abort, and every file ends
// with the status and error window the batch rules give.

#include "progress_run_fixture.h"
#include "rendomat/media/Procs.h"
#include "support/FaultSupport.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace rendomat {
namespace {

using Clock = std::chrono::steady_clock;
using morvek::test::OurChildren;
using morvek::test::ScopedFault;
using test::ProgressRunTest;

struct FaultCase {
    const char* fault;
    bool abortWhileSilent; // click Abort from a timer while the encoder prints nothing
    const char* status;
    bool errorsShown;
    const char* megabytes = "50"; // of the flood
    bool inProbe = false;         // the stand-in answers the probe; Abort while it runs
    const char* seconds = "3";    // the silence
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault;
}

class ProgressFaults : public ProgressRunTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ProgressFaults, WindowsStayAliveAndTheFileEndsAsTheRulesSay) {
    const FaultCase& c = GetParam();
    ScopedFault fault(c.fault, dir / "pids", c.seconds, c.megabytes);
    params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
    BatchRunServices services = BatchRunServices::Real();
    if (!c.inProbe)
        services.ProbeMediaFile = [](const std::string&, const std::string&) {
            ProbeResult probe;
            probe.VideoCount = 1;
            probe.VideoStreams[0].TotalFrames = 3000;
            return probe;
        };
    else
        morvek::test::WriteFile(dir / "a.avi", "only probed"); // a missing input is not probed
    MakeRun(std::move(services));
    list.AddToList((dir / "a.avi").string());
    const auto childRuns = [] {
        return CurrentChildProcessId() != 0 || CurrentProbeProcessId() != 0;
    };

    // A timer of the event loop: the longest pause between its ticks while an encoder runs shows
    // whether the windows were serviced (the bound only tells a frozen window from a live one).
    Clock::duration longestGap{};
    std::optional<Clock::time_point> lastTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (lastTick && childRuns())
            longestGap = std::max(longestGap, now - *lastTick);
        lastTick.reset();
        if (childRuns())
            lastTick = now;
    });
    ticker.start(50);
    bool abortScheduled = false;
    host.onProcessMessages = [&] {
        const bool silent = c.inProbe ? fault.Pids().size() >= 2 // the probe and its child
                                      : Label("lblStatus").contains("Frame: ");
        if (c.abortWhileSilent && !abortScheduled && silent) {
            abortScheduled = true;
            QTimer::singleShot(500, [&] { ClickAbort(); });
        }
    };
    run->ConvertExecute(settings);
    ticker.stop();

    EXPECT_EQ(Label("lblStatus").toStdString(), c.status);
    EXPECT_EQ(list.Entry(0).Texts.Status, c.status);
    EXPECT_TRUE(progress().isVisible());
    EXPECT_EQ(progress().findChild<QPushButton*>("btnAbort")->text(), "Close");
    EXPECT_EQ(errors().isVisible(), c.errorsShown);
    if (c.errorsShown) {
        EXPECT_EQ(errors().windowTitle(), "Errors (1)");
        EXPECT_TRUE(errors().Memo()->toPlainText().contains("ExitCode: "));
    }
    EXPECT_LT(longestGap, std::chrono::seconds(2));
    if (c.inProbe) // the probe's own child is not ours to reap: it has to stop running
        EXPECT_TRUE(fault.AllEndWithin(std::chrono::seconds(10)));
    else
        EXPECT_FALSE(fault.AnyAlive());
    EXPECT_EQ(OurChildren(), std::vector<morvek::platform::ProcessId>{});
    // The window still answers: Close after the run hides it.
    ClickAbort();
    EXPECT_FALSE(progress().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgressFaults,
                         testing::Values(FaultCase{"crash", false, "Error (139)", true},
                                         FaultCase{"linger", false, "Error (259)", true},
                                         // The window lays out and paints every 10 240-character
                                         // piece, so 50 MB take over a minute here; 5 MB show
                                         // the same.
                                         FaultCase{"flood", false, "Error (1)", true, "5"},
                                         FaultCase{"hang", true, "Aborted", false},
                                         // The input report hangs for 30 s: before, the windows
                                         // froze for all of it.
                                         FaultCase{"probe-hang", true, "Aborted", false, "50", true,
                                                   "30"}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             std::string name = info.param.fault;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace rendomat
