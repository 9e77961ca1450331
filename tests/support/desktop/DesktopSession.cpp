#include "support/desktop/DesktopSession.h"

#include "platform/ProgramOutput.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace morvek::test {

namespace {

using Clock = std::chrono::steady_clock;

// Starting a server and a window manager takes well under a second on an idle machine; the
// deadline only ends a wait that would otherwise never end.
constexpr auto kStartDeadline = std::chrono::seconds(60);
constexpr int kStopWaitMs = 10000;

// Ends the programs with the test program: a crash or a kill from outside leaves no display
// behind for the next run to stumble over.
std::vector<std::string> EndingWithUs(std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"setpriv", "--pdeathsig", "KILL", "--"});
    return argv;
}

// The window manager's settings: a band at the top and at the left kept free of windows, as a
// panel would, so that the work area differs from the screen; new windows take the focus; Alt+F4
// closes the active window, as a desktop's key does.
std::string OpenboxSettings() {
    std::ostringstream rc;
    rc << "<?xml version=\"1.0\"?>\n"
       << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
       << "  <margins><top>" << DesktopSession::TopBand << "</top><left>"
       << DesktopSession::LeftBand << "</left><bottom>0</bottom><right>0</right></margins>\n"
       << "  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>\n"
       << "  <desktops><number>1</number></desktops>\n"
       << "  <keyboard><keybind key=\"A-F4\"><action name=\"Close\"/></keybind></keyboard>\n"
       << "</openbox_config>\n";
    return rc.str();
}

// The display number that Xvfb writes on its own line once it accepts connections.
std::string DisplayNumberIn(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            return line;
    }
    return {};
}

} // namespace

DesktopSession::DesktopSession() {
    if (!StartServer() || !StartWindowManager()) {
        Stop(windowManager_);
        Stop(server_);
    }
}

DesktopSession::~DesktopSession() {
    Stop(windowManager_);
    Stop(server_);
}

bool DesktopSession::StartServer() {
    platform::OsError error;
    const std::string screen =
        std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
    if (!server_.Start(EndingWithUs({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                                     "tcp", "-noreset"}),
                       std::string(), &error, false)) {
        error_ = "Xvfb cannot be started: " + error.message;
        return false;
    }
    std::string output;
    std::array<char, 4096> buffer;
    const auto deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        const auto read = server_.ReadOutput(buffer.data(), buffer.size(), 1000);
        if (read.status == platform::ChildProcess::ReadStatus::Data)
            output.append(buffer.data(), read.bytes);
        else if (read.status != platform::ChildProcess::ReadStatus::Timeout)
            break;
        const std::string number = DisplayNumberIn(output);
        if (!number.empty()) {
            display_ = ":" + number;
            setenv("DISPLAY", display_.c_str(), 1);
            return WaitForServer(deadline);
        }
    }
    error_ = "Xvfb did not report a display: " + output;
    return false;
}

// The number comes when the server has claimed it, which can be before it takes clients. The
// server runs without resets: one after the last client left (this check's, say) would turn
// away the next client while it lasts.
bool DesktopSession::WaitForServer(std::chrono::steady_clock::time_point deadline) {
    std::array<char, 4096> buffer;
    while (Clock::now() < deadline) {
        const auto answer = platform::CaptureProgramOutput(
            {"xprop", "-display", display_, "-root", "-len", "0", "_NET_WORKAREA"}, 10000, 1000);
        if (answer && answer->exitCode == 0)
            return true;
        // Waiting on the server's output paces the polling and keeps its pipe from filling up.
        const auto read = server_.ReadOutput(buffer.data(), buffer.size(), 50);
        if (read.status != platform::ChildProcess::ReadStatus::Data &&
            read.status != platform::ChildProcess::ReadStatus::Timeout)
            break;
    }
    error_ = "Xvfb on " + display_ + " does not take clients";
    return false;
}

bool DesktopSession::StartWindowManager() {
    const std::string settings = (home_ / "openbox-rc.xml").string();
    std::ofstream(settings) << OpenboxSettings();
    platform::OsError error;
    if (!windowManager_.Start(EndingWithUs({"openbox", "--config-file", settings}), std::string(),
                              &error, false)) {
        error_ = "openbox cannot be started: " + error.message;
        return false;
    }
    std::string output;
    std::array<char, 4096> buffer;
    const auto deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        if (WindowManagerAnnounced())
            return true;
        // Waiting on its output both paces the polling and keeps the pipe from filling up.
        const auto read = windowManager_.ReadOutput(buffer.data(), buffer.size(), 50);
        if (read.status == platform::ChildProcess::ReadStatus::Data)
            output.append(buffer.data(), read.bytes);
        else if (read.status != platform::ChildProcess::ReadStatus::Timeout)
            break;
    }
    error_ = "openbox did not become ready: " + output;
    return false;
}

// Ready means both: the window manager's check window is on the root window, and it has
// published the work area with its bands, which the toolkit reads for the available area.
bool DesktopSession::WindowManagerAnnounced() const {
    const auto answer = platform::CaptureProgramOutput(
        {"xprop", "-display", display_, "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"},
        10000, 1000);
    if (!answer)
        return false;
    const std::string workArea =
        "= " + std::to_string(LeftBand) + ", " + std::to_string(TopBand) + ", ";
    return answer->text.find("window id #") != std::string::npos &&
           answer->text.find(workArea) != std::string::npos;
}

void DesktopSession::Stop(platform::ChildProcess& child) {
    if (!child.Running())
        return;
    child.Kill(SIGTERM);
    if (!child.Wait(kStopWaitMs)) {
        child.Kill(SIGKILL);
        child.Wait(kStopWaitMs);
    }
}

} // namespace morvek::test
