#pragma once
// Start-up timing for programs the preload hook cannot reach (other toolkits, other Qt
// versions): the program is started on the X display of DISPLAY, and the moment the server
// maps its first top-level window is the end of its start. The display must hold no other
// client's windows coming and going (a private Xvfb), and no window manager, so that every
// top-level window is a child of the root window.

#include <string>
#include <vector>

namespace morvek::bench {

struct MappedWindowRun {
    bool ok = false;
    double wallMs = 0; // process start to the first top-level window mapped
    double cpuMs = 0;  // the program's CPU time until it was ended there
    std::string error;
};

// Starts argv with the environment of this process plus `extraEnv`, waits at most `timeoutMs`
// for its first mapped top-level window, then kills it.
MappedWindowRun StartToMappedWindow(const std::vector<std::string>& argv,
                                    const std::vector<std::string>& extraEnv, int timeoutMs);

} // namespace morvek::bench
