// The progress and error windows while the encoder misbehaves (tests/tools/fault_encoder): the
// windows keep handling events throughout, a silent hung encoder can be aborted and goes once it
// prints again, and every file ends with the status and error window the batch rules give.

#include "progress_run_fixture.h"
#include "support/FaultSupport.h"

#include <QPlainTextEdit>
#include <QTimer>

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
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault;
}

class ProgressFaults : public ProgressRunTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(ProgressFaults, WindowsStayAliveAndTheFileEndsAsTheRulesSay) {
    const FaultCase& c = GetParam();
    ScopedFault fault(c.fault, dir / "pids", "3", c.megabytes);
    params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/fault_encoder";
    BatchRunServices services = BatchRunServices::Real();
    services.ProbeMediaFile = [](const std::string&, const std::string&) {
        ProbeResult probe;
        probe.VideoCount = 1;
        probe.VideoStreams[0].TotalFrames = 3000;
        return probe;
    };
    MakeRun(std::move(services));
    list.AddToList((dir / "a.avi").string());

    // A timer of the event loop: the longest pause between its ticks while an encoder runs shows
    // whether the windows were serviced (the bound only tells a frozen window from a live one).
    Clock::duration longestGap{};
    std::optional<Clock::time_point> lastTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (lastTick && CurrentChildProcessId() != 0)
            longestGap = std::max(longestGap, now - *lastTick);
        lastTick.reset();
        if (CurrentChildProcessId() != 0)
            lastTick = now;
    });
    ticker.start(50);
    bool abortScheduled = false;
    frontEnd.onProcessMessages = [&] {
        if (c.abortWhileSilent && !abortScheduled && Label("lblStatus").contains("Frame: ")) {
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
                                         FaultCase{"hang", true, "Aborted", false}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.fault);
                         });

} // namespace
} // namespace rendomat
