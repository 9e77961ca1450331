#pragma once
// Asking a short-lived program something: a file's report, the program's version or help. The
// program runs from an argument vector (no shell) with /dev/null as its standard input, and
// what it prints on its standard output and standard error is read whole.

#include "platform/Process.h"

#include <optional>
#include <string>
#include <vector>

namespace morvek::platform {

struct ProgramOutput {
    std::string text;            // standard output and standard error together
    bool complete = false;       // the program closed its output before the read time ran out
    std::optional<int> exitCode; // as ChildProcess::ExitCode; nullopt when it could not be reaped
};

// Runs argv and reads until the program closes its output or readTimeoutMs have passed in all
// (negative: no limit). The program then has lingerMs to end before it is killed, so nothing
// of it outlives the call for long (one that ignores even the kill is reaped later, as
// ChildProcess does). nullopt with `error` set when it cannot be started.
std::optional<ProgramOutput> CaptureProgramOutput(const std::vector<std::string>& argv,
                                                  int readTimeoutMs, int lingerMs,
                                                  OsError* error = nullptr);

} // namespace morvek::platform
