#pragma once
// A real X display with a window manager, for the tests whose subject the offscreen platform
// does not have: window frames, the work area, focus and keys that travel through the server.
//
// The session starts Xvfb on a free display number, then openbox with a work area that leaves
// a band at the top and at the left (as a desktop panel does), and waits until the window
// manager has announced itself. Both programs end with the session, and with the test program
// should it die first.

#include "platform/Process.h"
#include "support/TestSupport.h"

#include <chrono>
#include <string>

namespace morvek::test {

class DesktopSession {
public:
    // The screen and the bands the window manager keeps free of windows.
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 800;
    static constexpr int TopBand = 32;
    static constexpr int LeftBand = 24;

    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // True once the server runs and the window manager is ready; Error() tells why not.
    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // The DISPLAY value of the session, such as ":3".
    const std::string& Display() const { return display_; }

private:
    bool StartServer();
    bool WaitForServer(std::chrono::steady_clock::time_point deadline);
    bool StartWindowManager();
    bool WindowManagerAnnounced() const;
    void Stop(platform::ChildProcess& child);

    ScopedTempHome home_; // the window manager keeps its files there, not in the user's home
    platform::ChildProcess server_;
    platform::ChildProcess windowManager_;
    std::string display_;
    std::string error_;
};

} // namespace morvek::test
