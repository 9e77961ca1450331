// A click on a list row probes its file while the window goes on, on a real display with a
// window manager: the encoder in place here answers its input report never (as over a stalled
// network mount). Clicks, keys and the window manager's close travel through the server, as a
// user's do. The window is served from inside the probe, so the test acts from a timer, as a
// user would while it runs.

#include "gui/MainWindowFixture.h"
#include "support/FaultSupport.h"
#include "support/desktop/DesktopInput.h"

#include "rendomat/settings/AppParams.h"

#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;

using morvek::platform::ProcessId;
using morvek::test::IsRunning;
using morvek::test::MovePointer;
using morvek::test::PressKeys;
using morvek::test::PressLeftButton;
using morvek::test::ReleaseLeftButton;
using morvek::test::ScopedEnv;

constexpr int kDeadlineMs = 20000;

// One input report the stand-in was asked for: its process, the child in its group, the file.
struct ProbeSeen {
    ProcessId pid = 0;
    ProcessId child = 0;
    std::string file;
    bool Running() const { return IsRunning(pid) || IsRunning(child); }
};

// The steps a test takes while the window runs, each once the one before is done. They are
// tried from a timer, which the window's event servicing fires from inside a probe as well.
class Steps {
public:
    using Step = std::function<bool()>; // true: done, on to the next
    void Add(const char* name, Step step) { steps_.push_back({name, std::move(step)}); }

    // Runs the steps; false when one was not done by the deadline (Failed() names it).
    bool Run() {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] { Try(); });
        timer.start();
        return QTest::qWaitFor([this] { return next_ == steps_.size(); }, kDeadlineMs * 3);
    }
    std::string Failed() const { return next_ < steps_.size() ? steps_[next_].first : ""; }

private:
    void Try() {
        if (busy_ || next_ == steps_.size())
            return;
        busy_ = true; // a step that sends input may see the timer again before it returns
        if (steps_[next_].second())
            ++next_;
        busy_ = false;
    }

    std::vector<std::pair<std::string, Step>> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
};

class RowProbeDesktop : public MainWindowTest {
protected:
    TFormMain& StartWithStalledProbe() {
        TFormMain& form = Start();
        Ctx().Params->FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/stalled_probe.sh";
        for (const char* name : {"a.flv", "b.flv"}) {
            morvek::test::WriteFile(tmp / name, "FLV");
            form.AddToList((tmp / name).string());
        }
        form.show();
        form.raise();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form, kDeadlineMs));
        return form;
    }

    // The left button pressed and released on the row, through the server.
    bool ClickRow(int row) {
        auto* lv = Find<QTableView>("lv");
        const QRect rect = lv->visualRect(lv->model()->index(row, 1));
        const QPoint at = lv->viewport()->mapToGlobal(rect.center());
        return MovePointer(at.x(), at.y()) && PressLeftButton() && ReleaseLeftButton();
    }

    std::vector<ProbeSeen> ProbesSeen() const {
        std::vector<ProbeSeen> seen;
        std::ifstream in(probeLog);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("sat-out ", 0) == 0)
                continue;
            std::istringstream fields(line);
            ProbeSeen probe;
            fields >> probe.pid >> probe.child >> std::ws;
            std::getline(fields, probe.file);
            seen.push_back(probe);
        }
        return seen;
    }

    // The probe of `name` that runs now, if any.
    std::optional<ProbeSeen> RunningProbeOf(const std::string& name) const {
        for (const ProbeSeen& probe : ProbesSeen())
            if (fs::path(probe.file).filename() == name && probe.Running())
                return probe;
        return std::nullopt;
    }

    // Whether a probe waited its whole stall out: whatever asked for it waited instead of
    // ending it.
    bool AnySatOut() const {
        std::ifstream in(probeLog);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("sat-out ", 0) == 0)
                return true;
        return false;
    }

    bool AnyProbeRunning() const {
        for (const ProbeSeen& probe : ProbesSeen())
            if (probe.Running())
                return true;
        return false;
    }

    fs::path probeLog = tmp / "probes.log";
    ScopedEnv logVariable{"MORVEK_PROBE_LOG", probeLog.string()};
    // Long past any step's deadline; a window that waited for the report fails the steps.
    ScopedEnv stall{"MORVEK_PROBE_STALL", "120"};
};

// While a row's probe hangs, the window paints, takes keys and a newer click: the newer click
// ends the older probe with its process group and probes its own row; the window manager's
// close ends that probe too, and the program closes. Before, the first click froze the window
// until the report ended, and a close did nothing.
TEST_F(RowProbeDesktop, WindowGoesOnDuringAHungProbeAndTheNewerClickWins) {
    TFormMain& form = StartWithStalledProbe();
    QWidget* panel = Find<QWidget>("pnBottom");
    QWidget* viewport = Find<QTableView>("lv")->viewport();
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } counter(paints);
    viewport->installEventFilter(&counter);
    std::optional<ProbeSeen> first, second;
    bool panelHidden = panel->isHidden();
    int paintsBefore = 0;

    Steps steps;
    steps.Add("click on row a", [&] { return ClickRow(0); });
    steps.Add("probe of a runs", [&] { return (first = RunningProbeOf("a.flv")).has_value(); });
    steps.Add("ask for a repaint", [&] {
        paintsBefore = paints;
        viewport->update();
        return true;
    });
    steps.Add("repainted", [&] { return paints > paintsBefore; });
    steps.Add("press F9", [&] { return PressKeys("F9"); });
    steps.Add("F9 toggled the bottom panel", [&] { return panel->isHidden() != panelHidden; });
    steps.Add("click on row b", [&] { return ClickRow(1); });
    steps.Add("probe of b runs", [&] { return (second = RunningProbeOf("b.flv")).has_value(); });
    steps.Add("probe of a ended", [&] { return !first->Running(); });
    steps.Add("close through the window manager", [&] { return PressKeys("alt+F4"); });
    steps.Add("closed", [&] { return form.Closed(); });
    steps.Add("probe of b ended", [&] { return !second->Running(); });
    EXPECT_TRUE(steps.Run()) << "stuck at: " << steps.Failed();
    viewport->removeEventFilter(&counter);

    EXPECT_FALSE(AnyProbeRunning());
    EXPECT_FALSE(AnySatOut());
    EXPECT_EQ(ProbesSeen().size(), 2u) << "nothing probed after the close";
}

// A probe whose time is up ends with its process group, and the window goes on with what
// was read. Before, the window waited the whole stall out.
TEST_F(RowProbeDesktop, ProbeEndsWhenItsTimeIsUp) {
    StartWithStalledProbe();
    Ctx().Probes.timeLimitMs = 500;
    auto* lv = Find<QTableView>("lv");
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lv->currentIndex().row() == 1 && !Ctx().Probes.Busy() && !AnyProbeRunning(); },
        kDeadlineMs));
    EXPECT_FALSE(AnySatOut());
}

} // namespace
} // namespace rendomat::test
