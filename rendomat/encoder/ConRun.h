#pragma once
// Runs one console program at a time as a child process, hands its standard output and
// standard error (one interleaved byte stream) back as text lines, and lets the caller type
// into its standard input while it runs.
//
// Only one child is current at a time on a thread: runs on one thread must not overlap; runs on
// several threads each have their own current child. Everything runs on the caller's thread;
// the line callback and the idle hook are the only places where the caller gets control back
// during a run, and WriteChildInput is meant to be called from there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Process.h"
#include "platform/ProcessError.h"

namespace rendomat {

// Called after every flushed line, once the output list already holds the flushed text.
// processId is the child's process id; text is the flushed text (may be empty).
using TConsoleLineEvent =
    std::function<void(morvek::platform::ProcessId processId, const std::string& text)>;

// Called at least every 100 ms while the runner waits for the child (for output, or for its
// end after the output closed), so that the caller can keep its windows alive.
using TConsoleIdleEvent = std::function<void()>;

// A child that cannot be started raises the platform's process error.
using morvek::platform::EOSError;

// The exit code reported when the child still runs 5000 ms after it closed its output.
inline constexpr std::uint32_t kStillActiveExitCode = 259;

// Runs `program` with the given arguments (each one passed to the child as it is, never split
// again) and returns its exit code (128 + signal number when a signal ended it; 259 when it
// still runs 5000 ms after its output closed: it is then left running).
// outputList (may be null) only ever gets lines appended or its last line replaced. onLine and
// onIdle may be empty. An empty workingDir means the folder of our own executable.
// Throws EOSError when the child cannot be started; the list is then unchanged.
std::uint32_t RunConsoleProcess(const std::string& program,
                                const std::vector<std::string>& arguments,
                                std::vector<std::string>* outputList,
                                const TConsoleLineEvent& onLine, const std::string& workingDir,
                                const TConsoleIdleEvent& onIdle = {});

// The same with the arguments given as one parameter text, split by the Windows command-line
// rules (SplitCommandLine): blanks separate, double quotes group.
std::uint32_t RunConsoleProcess(const std::string& program, const std::string& parameters,
                                std::vector<std::string>* outputList,
                                const TConsoleLineEvent& onLine, const std::string& workingDir,
                                const TConsoleIdleEvent& onIdle = {});

// The command line as a person sees it: the program path in double quotes, then, when the
// trimmed parameters are not empty, one space and the parameters unchanged.
std::string ConsoleCommandLine(const std::string& program, const std::string& parameters);

// Writes the bytes of text, nothing appended, to this thread's current child's standard input.
// False, writing nothing, when no child is current or it has no usable standard input; false also
// when the write fails.
bool WriteChildInput(const std::string& text);

// Kills (SIGKILL) this thread's current child with its whole process group, whether it prints or
// not; meant for the line callback and the idle hook. False when no child is current.
bool KillCurrentChild();

// Process id of this thread's current child; 0 when no child runs on this thread.
morvek::platform::ProcessId CurrentChildProcessId();

} // namespace rendomat
