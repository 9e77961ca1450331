#include "x_first_map.h"

#include "../bench_process.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>

namespace morvek::bench {

namespace {

// One connection for the whole program: an X server with no client left may reset, and a
// connection made meanwhile fails.
xcb_connection_t* SharedConnection(std::string& error) {
    static xcb_connection_t* c = nullptr;
    if (c && !xcb_connection_has_error(c))
        return c;
    if (c)
        xcb_disconnect(c);
    c = xcb_connect(nullptr, nullptr);
    if (const int code = xcb_connection_has_error(c)) {
        error =
            "cannot connect to the X display of DISPLAY (xcb error " + std::to_string(code) + ")";
        return nullptr;
    }
    return c;
}

// Every map of a child of the root window is reported from here on.
bool WatchRoot(xcb_connection_t* c) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    auto cookie = xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, cookie),
                                                                     &std::free);
    return !error;
}

// Waits for a MapNotify until `deadline` (steady ms).
bool WaitForMap(xcb_connection_t* c, double deadline) {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        if (xcb_connection_has_error(c))
            return false;
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
}

} // namespace

MappedWindowRun StartToMappedWindow(const std::vector<std::string>& argv,
                                    const std::vector<std::string>& extraEnv, int timeoutMs) {
    MappedWindowRun run;
    xcb_connection_t* c = SharedConnection(run.error);
    if (!c)
        return run;
    // Events of an earlier run are not this one's: a round trip brings them all in first.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (xcb_generic_event_t* stale = xcb_poll_for_event(c))
        std::free(stale);
    if (!WatchRoot(c)) {
        run.error = "cannot watch the X display's root window";
        return run;
    }
    double start = 0;
    const pid_t pid = SpawnQuiet(argv, extraEnv, start);
    if (pid == 0) {
        run.error = "cannot start " + argv[0];
        return run;
    }
    run.ok = WaitForMap(c, start + timeoutMs);
    run.wallMs = NowMs() - start;
    if (!run.ok)
        run.error = argv[0] + " showed no window";
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    return run;
}

} // namespace morvek::bench
