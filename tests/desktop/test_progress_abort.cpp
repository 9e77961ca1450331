// Stopping a silent encoder from the progress window on a real display with a window manager:
// the encoder printed one status line and then nothing for minutes, as one reading an input that
// blocks (a named pipe, a stalled network mount) does. The clicks and the window manager's close
// travel through the server, as a user's do. A row each way of stopping it.

#include "gui/progress_run_fixture.h"
#include "support/FaultSupport.h"
#include "support/desktop/DesktopInput.h"

#include <QPushButton>
#include <QTest>

#include <chrono>
#include <optional>

namespace rendomat::test {
namespace {

using Clock = std::chrono::steady_clock;
using morvek::test::MovePointer;
using morvek::test::OurChildren;
using morvek::test::PressKeys;
using morvek::test::PressLeftButton;
using morvek::test::ReleaseLeftButton;
using morvek::test::ScopedFault;

constexpr int kDeadlineMs = 20000;

enum class Stop {
    SecondAbort, // Abort clicked, then clicked again once the grace time is over
    CloseWindow, // the progress window closed through the window manager (Alt+F4)
};

struct StopCase {
    const char* name;
    Stop stop;
    bool windowShownAfter;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressAbortDesktop : public ProgressRunTest, public testing::WithParamInterface<StopCase> {
protected:
    static bool Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window, kDeadlineMs);
    }

    // The left button pressed and released on the middle of the widget (moved by `offset`),
    // through the server. The pointer must move: a synchronous move onto the point where it
    // already is waits for a motion that never comes.
    static bool Click(QWidget& widget, QPoint offset = {}) {
        const QPoint at = widget.mapToGlobal(widget.rect().center() + offset);
        return MovePointer(at.x(), at.y()) && PressLeftButton() && ReleaseLeftButton();
    }
};

TEST_P(ProgressAbortDesktop, SilentEncoderIsKilledOnceTheGraceTimeIsOver) {
    const StopCase& c = GetParam();
    // Silent for 200 s after its first status line; it never reads "q".
    ScopedFault fault("hang", dir / "pids", "200");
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
    list.AddToList((dir / "b.avi").string());
    auto* abort = progress().findChild<QPushButton*>("btnAbort");
    // The display server and the window manager are children of ours too.
    const std::vector<morvek::platform::ProcessId> before = OurChildren();

    std::optional<Clock::time_point> firstStop;
    bool secondClick = false;
    bool delivered = true; // every input reached the server
    host.onProcessMessages = [&] {
        if (!Label("lblStatus").contains("Frame: "))
            return;
        const auto now = Clock::now();
        if (!firstStop) {
            firstStop = now;
            delivered = Activate(progress()) &&
                        (c.stop == Stop::SecondAbort ? Click(*abort) : PressKeys("alt+F4"));
            return;
        }
        if (c.stop == Stop::SecondAbort && !secondClick && state.AbortRequested &&
            now - *firstStop > std::chrono::milliseconds(BatchRun::kAbortGraceMs + 500)) {
            secondClick = true;
            delivered = delivered && Activate(progress()) && Click(*abort, QPoint(4, 2));
        }
    };
    run->ConvertExecute(settings);

    EXPECT_TRUE(delivered);
    EXPECT_TRUE(firstStop.has_value());
    EXPECT_EQ(secondClick, c.stop == Stop::SecondAbort);
    // Killed, not waited for: before, neither a second click nor a closed window did anything,
    // and the run waited the whole silence out (200 s).
    EXPECT_FALSE(fault.SatItOut());
    EXPECT_TRUE(state.KillRequested);
    EXPECT_EQ(list.Entry(0).Texts.Status, "Aborted");
    EXPECT_EQ(list.Entry(1).Texts.Status, "Ready");
    EXPECT_EQ(errorLog.ErrorCount(), 1);
    EXPECT_NE(errorLog.Text().find("ExitCode: 137"), std::string::npos);
    EXPECT_FALSE(errors().isVisible()) << "after a kill the error window stays shut";
    EXPECT_EQ(progress().isVisible(), c.windowShownAfter);
    EXPECT_EQ(abort->text(), "Close");
    EXPECT_FALSE(fault.AnyAlive()) << "the encoder outlived the abort";
    EXPECT_EQ(OurChildren(), before);
}

INSTANTIATE_TEST_SUITE_P(Stops, ProgressAbortDesktop,
                         testing::Values(StopCase{"second_abort", Stop::SecondAbort, true},
                                         StopCase{"window_closed", Stop::CloseWindow, false}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace rendomat::test
