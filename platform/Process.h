#pragma once
// Child processes: starting programs with pipes, reading and writing them, waiting, killing,
// starting detached programs, and looking at the running processes.
//
// Children always get an argument vector and are never started through a shell. Every
// descriptor this module creates is close-on-exec, and a child closes every descriptor above
// its standard streams before it runs its program, so nothing of ours leaks into it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace morvek::platform {

using ProcessId = int;

// An operating-system failure: the errno value and the system's message for it. A code of 0
// means the system reported no code.
struct OsError {
    int code = 0;
    std::string message;
};

// Fills an OsError from an errno value.
OsError MakeOsError(int code);

// A running child with one pipe for its standard output and standard error together and one
// for its standard input. The object owns the parent's pipe ends and closes them when it is
// destroyed. It never kills the child on its own; a child that has not been waited for when
// the object goes away is reaped later, so it does not stay behind as a zombie.
// The child dies with the thread that started it (SIGKILL when that thread, or the whole
// process, ends, a kill -9 included), so no child outlives the program. Start children from a
// thread that lives at least as long as they should.
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] with the arguments argv[1..] in workingDir (the caller's current folder
    // when empty). A program name without "/" is looked up in PATH; a relative path with "/"
    // is taken relative to the caller's current folder, not to workingDir. With `withInput`
    // false, or when the input pipe cannot be made, the child reads /dev/null as its standard
    // input and WriteInput fails.
    // Returns false with `error` set when the pipes or the child cannot be made, or when the
    // program cannot be run (missing, not executable, bad working folder).
    bool Start(const std::vector<std::string>& argv, const std::string& workingDir, OsError* error,
               bool withInput = true);

    bool Running() const { return pid_ > 0 && !exitCode_; }
    ProcessId Id() const { return pid_; }
    bool HasInput() const { return inputFd_ >= 0; }

    enum class ReadStatus { Data, Timeout, EndOfOutput, Error };
    struct ReadResult {
        ReadStatus status;
        std::size_t bytes; // number of bytes stored when status is Data
    };
    // Reads what the child has printed, at most `size` bytes, waiting at most timeoutMs for
    // something to arrive (a negative timeout waits without limit). EndOfOutput means that
    // every writer of the output pipe has closed it.
    ReadResult ReadOutput(char* buffer, std::size_t size, int timeoutMs);

    // Writes all bytes to the child's standard input. A dead child or a closed pipe gives
    // false (never a SIGPIPE that ends the caller); so does a child that has not taken the
    // bytes within about a second.
    bool WriteInput(const char* data, std::size_t size);

    // Closes the parent's end of the child's standard input.
    void CloseInput();

    // Waits at most timeoutMs (negative: without limit) for the child to end. True when it
    // has ended; its exit code is then known.
    bool Wait(int timeoutMs);

    // The exit code once the child has ended and was waited for: its exit status, or 128 + the
    // signal number when a signal ended it.
    std::optional<int> ExitCode() const { return exitCode_; }

    // Sends the signal (SIGKILL by default) to the child while it has not been waited for.
    bool Kill(int signal = 9);

    // The same to the child's whole process group (the child leads a group of its own, which
    // its own children join unless they leave it), so that what it started goes with it. Only
    // while the child has not been waited for: until then its process id, and so the group's,
    // cannot pass to another process. Where the child could not make its group, the child alone.
    bool KillGroup(int signal = 9);

private:
    void CloseFds();
    bool Collect(int options);

    ProcessId pid_ = 0;
    int outputFd_ = -1;
    int inputFd_ = -1;
    // Readable once the child has ended (-1 where the system offers no such descriptor); held
    // until the child is reaped.
    int exitNotifier_ = -1;
    std::optional<int> exitCode_;
};

// Starts a program that lives on independently of us: it is not our child (so it never
// becomes our zombie), runs in its own session, gets /dev/null as standard input and output,
// and starts in workingDir (our current folder when empty). A name without "/" is looked up in
// PATH. Returns false with `error` set when the program could not be run.
bool StartDetached(const std::vector<std::string>& argv, const std::string& workingDir,
                   OsError* error = nullptr);

struct ProcessInfo {
    ProcessId pid = 0;
    ProcessId parentPid = 0;
    std::string exePath; // resolved executable path; empty when it cannot be read
};

ProcessId CurrentProcessId();

// Every process visible in /proc, in no particular order.
std::vector<ProcessInfo> ListProcesses();

// The resolved path of a process's executable, empty when unknown or not readable.
std::string ProcessExePath(ProcessId pid);

// Sends a signal to a process. False when it does not exist or may not be signalled.
bool KillProcess(ProcessId pid, int signal = 9);

// Kills a child that a ChildProcess object left running when it went away, and reaps it,
// waiting at most timeoutMs for it to end. Only such children are touched: a pid that is not
// one of them (any more) gives false, so a reused process id is never signalled.
bool KillAbandonedChild(ProcessId pid, int timeoutMs);

// Sets a process's scheduling niceness (-20 highest .. 19 lowest).
bool SetProcessNice(ProcessId pid, int nice, OsError* error = nullptr);

// The full path of a program as a child started with that name would run it: a name with "/"
// is made absolute against the current folder, a bare name is looked up in PATH
// (FindInSearchPath). Empty when a bare name is not found.
std::string ResolveProgramPath(const std::string& program);

} // namespace morvek::platform
