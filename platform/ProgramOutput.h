#pragma once
// Asking a short-lived program something: a file's report, the program's version or help. The
// program runs from an argument vector (no shell) with /dev/null as its standard input, and
// what it prints on its standard output and standard error is read whole, or up to a limit.

#include "platform/Process.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvek::platform {

struct ProgramOutput {
    std::string text;            // standard output and standard error together
    bool complete = false;       // the program closed its output before the read time ran out
    bool truncated = false;      // reading stopped at CaptureOptions::maxBytes
    bool stopped = false;        // reading stopped because CaptureOptions::stop asked for it
    std::optional<int> exitCode; // as ChildProcess::ExitCode; nullopt when it could not be reaped
};

// What a caller that must stay responsive adds to a capture.
struct CaptureOptions {
    // At most this many bytes are kept (0: no limit); at the limit reading stops and the
    // program's whole process group is ended at once.
    std::size_t maxBytes = 0;
    // Called at least every 100 ms while the capture waits for the program (its output, or its
    // end), so that the caller can keep its windows alive.
    std::function<void()> onIdle;
    // Asked as often; true stops reading and ends the program's whole process group at once.
    std::function<bool()> stop;
    // Told the program's process id once it runs.
    std::function<void(ProcessId)> started;
};

// Runs argv and reads until the program closes its output or readTimeoutMs have passed in all
// (negative: no limit). The program then has lingerMs to end before its process group is
// killed, so nothing of it outlives the call for long (one that ignores even the kill is reaped
// later, as ChildProcess does). nullopt with `error` set when it cannot be started.
std::optional<ProgramOutput> CaptureProgramOutput(const std::vector<std::string>& argv,
                                                  int readTimeoutMs, int lingerMs,
                                                  OsError* error = nullptr,
                                                  const CaptureOptions& options = {});

} // namespace morvek::platform
