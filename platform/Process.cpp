#include "platform/Process.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace morvek::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Children whose objects went away before they ended. They are reaped whenever this module
// is used again, so that a lingering child does not stay behind as a zombie once it ends.
std::mutex abandonedMutex;
std::vector<ProcessId> abandoned;

void ReapAbandoned() {
    std::lock_guard lock(abandonedMutex);
    std::erase_if(abandoned, [](ProcessId pid) {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0; // ended (reaped) or no longer ours
    });
}

void Abandon(ProcessId pid) {
    std::lock_guard lock(abandonedMutex);
    abandoned.push_back(pid);
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void SetError(OsError* error, int code) {
    if (error)
        *error = MakeOsError(code);
}

int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 255;
}

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::string CurrentFolder() {
    std::vector<char> buffer(PATH_MAX);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Blocks every signal of the calling thread while it lives. Around a fork it keeps the child
// from running one of our handlers before it has put every signal back to its default.
class AllSignalsBlocked {
public:
    AllSignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old_);
    }
    ~AllSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    AllSignalsBlocked(const AllSignalsBlocked&) = delete;
    AllSignalsBlocked& operator=(const AllSignalsBlocked&) = delete;

private:
    sigset_t old_;
};

// Makes `from` the descriptor `to` of the child, open across its exec.
bool MoveDescriptor(int from, int to) {
    if (from == to)
        return fcntl(to, F_SETFD, 0) == 0;
    return dup2(from, to) == to;
}

// What a child started by ChildProcess::Start is given, prepared before the fork: between fork
// and exec only async-signal-safe calls may run.
struct ChildSetup {
    pid_t parent = 0;
    const char* program = nullptr;
    char* const* argv = nullptr;
    const char* folder = nullptr; // null: stay in the parent's
    int input = -1;
    int output = -1;
    int report = -1; // close-on-exec; carries errno when the child fails before its program runs
};

// Between fork and exec (async-signal-safe): closes every descriptor above the standard streams
// but `keep`, and puts every signal back to its default and unblocked, whatever this process
// changed for itself (such as ignoring SIGPIPE).
void ResetForExec(int keep) {
    close_range(3, static_cast<unsigned>(keep) - 1, 0);
    close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        sigaction(s, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void FailChild(const ChildSetup& setup, int code) {
    ssize_t ignored = write(setup.report, &code, sizeof code);
    (void)ignored;
    _exit(127);
}

// The child between fork and exec.
[[noreturn]] void RunChild(const ChildSetup& setup) {
    // Ends with us, however we end (SIGKILL included), so that no encode runs on after the
    // converter is gone. The parent may have died before the request was made.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        FailChild(setup, errno);
    if (getppid() != setup.parent)
        _exit(127);
    // Its own process group, so that a Ctrl+C in the terminal we were started from does not
    // reach the child directly; stopping it is the caller's business.
    setpgid(0, 0);
    if (!MoveDescriptor(setup.input, 0) || !MoveDescriptor(setup.output, 1) ||
        !MoveDescriptor(setup.output, 2))
        FailChild(setup, errno);
    if (setup.folder && chdir(setup.folder) != 0)
        FailChild(setup, errno);
    ResetForExec(setup.report);
    execv(setup.program, setup.argv);
    FailChild(setup, errno);
}

// Starts the child and waits until its program runs or has failed to start. The pid, or 0 with
// the error number in `code`.
pid_t ForkChild(ChildSetup setup, int& code) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        code = errno;
        return 0;
    }
    // Above the standard streams, which the child replaces before it may need to report.
    if (report[1] < 3) {
        const int moved = fcntl(report[1], F_DUPFD_CLOEXEC, 3);
        close(report[1]);
        report[1] = moved;
    }
    setup.report = report[1];
    setup.parent = getpid();
    pid_t pid = -1;
    if (setup.report >= 0) {
        AllSignalsBlocked blocked;
        pid = fork();
        if (pid == 0)
            RunChild(setup);
    }
    code = pid < 0 ? errno : 0;
    if (report[1] >= 0)
        close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return 0;
    }
    // The write end closes at exec: nothing to read then.
    ssize_t n;
    do {
        n = read(report[0], &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof code)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return 0;
    }
    code = 0;
    return pid;
}

// Blocks SIGPIPE for the calling thread while a pipe is written, and swallows a SIGPIPE that
// the write itself raised, so a write to a dead reader fails with EPIPE instead of ending us.
class SigPipeGuard {
public:
    SigPipeGuard() {
        sigemptyset(&pipeSet_);
        sigaddset(&pipeSet_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSet_, &oldMask_);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigPipeGuard() {
        if (raised_ && !wasPending_) {
            timespec zero{0, 0};
            while (sigtimedwait(&pipeSet_, nullptr, &zero) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    void Raised() { raised_ = true; }

private:
    sigset_t pipeSet_;
    sigset_t oldMask_;
    bool wasPending_ = false;
    bool raised_ = false;
};

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// A descriptor that becomes readable when the child `pid` ends, so that a wait wakes at that
// moment instead of at the next turn of a polling loop. -1 where the system offers none (an old
// kernel, or a sandbox that refuses the call); waiting then polls. Close-on-exec, like every
// other descriptor of ours.
int OpenExitNotifier(ProcessId pid) {
    // Through syscall(): this C library's declaration of the wrapper is not usable from C++.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// Calls `reaped` until it reports true or the deadline has passed. Between calls it sleeps
// until the child ends when `notifier` is usable, else in steps growing to 10 ms.
template <typename Reaped>
bool WaitUntilReaped(int notifier, Clock::time_point deadline, Reaped reaped) {
    auto step = std::chrono::milliseconds(1);
    while (!reaped()) {
        const int left = MillisecondsLeft(deadline);
        if (left == 0)
            return false;
        if (notifier >= 0) {
            pollfd pfd{notifier, POLLIN, 0};
            const int ready = poll(&pfd, 1, left);
            // Ready means ended, so the next call reaps it; should it not (a debugger still
            // holds the ended child), or should poll fail, polling takes over instead of
            // spinning on a descriptor that stays ready.
            if (ready > 0 || (ready < 0 && errno != EINTR))
                notifier = -1;
            continue;
        }
        std::this_thread::sleep_for(std::min(step, std::chrono::milliseconds(left)));
        step = std::min(step * 2, std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

OsError MakeOsError(int code) {
    OsError error;
    error.code = code;
    if (code != 0)
        error.message = std::strerror(code);
    return error;
}

std::string ResolveProgramPath(const std::string& program) {
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos) {
        if (program.front() == '/')
            return program;
        return CurrentFolder() + "/" + program;
    }
    return FindInSearchPath(program);
}

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() {
    CloseFds();
    if (pid_ > 0 && !exitCode_ && !Collect(WNOHANG))
        Abandon(pid_);
    CloseFd(exitNotifier_);
    ReapAbandoned();
}

void ChildProcess::CloseFds() {
    CloseFd(outputFd_);
    CloseFd(inputFd_);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& workingDir,
                         OsError* error, bool withInput) {
    ReapAbandoned();
    if (pid_ > 0 || argv.empty() || argv[0].empty()) {
        SetError(error, pid_ > 0 ? EBUSY : ENOENT);
        return false;
    }
    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    auto fail = [&](int code) {
        CloseFd(out[0]);
        CloseFd(out[1]);
        CloseFd(in[0]);
        CloseFd(in[1]);
        SetError(error, code);
        return false;
    };
    if (pipe2(out, O_CLOEXEC) != 0)
        return fail(errno);
    // Without an input pipe the child still starts, reading /dev/null; writes then fail.
    if (!withInput || pipe2(in, O_CLOEXEC) != 0) {
        in[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (in[0] < 0)
            return fail(errno);
    }

    // A relative path names a file below our current folder, not below the child's; a bare
    // name is looked up in PATH now, since the child may not search it between fork and exec.
    // The child sees a bare name as its name, as a shell would give it.
    const std::string program = ResolveProgramPath(argv[0]);
    if (program.empty())
        return fail(ENOENT);
    std::vector<std::string> args = argv;
    if (args[0].find('/') != std::string::npos)
        args[0] = program;
    std::vector<char*> pointers = ArgvPointers(args);
    ChildSetup setup;
    setup.program = program.c_str();
    setup.argv = pointers.data();
    setup.folder = workingDir.empty() ? nullptr : workingDir.c_str();
    setup.input = in[0];
    setup.output = out[1];
    int code = 0;
    const pid_t pid = ForkChild(setup, code);
    if (pid == 0)
        return fail(code);

    pid_ = pid;
    exitCode_.reset();
    exitNotifier_ = OpenExitNotifier(pid);
    // Our copies of the child's ends: once they are closed, the output pipe reports its end
    // as soon as the child (and whatever inherited its output) has closed it.
    CloseFd(out[1]);
    CloseFd(in[0]);
    outputFd_ = out[0];
    inputFd_ = in[1];
    if (inputFd_ >= 0)
        fcntl(inputFd_, F_SETFL, fcntl(inputFd_, F_GETFL) | O_NONBLOCK);
    return true;
}

ChildProcess::ReadResult ChildProcess::ReadOutput(char* buffer, std::size_t size, int timeoutMs) {
    if (outputFd_ < 0)
        return {ReadStatus::Error, 0};
    pollfd pfd{outputFd_, POLLIN, 0};
    int ready = poll(&pfd, 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return {ReadStatus::Timeout, 0};
    if (ready < 0)
        return {ReadStatus::Error, 0};
    ssize_t n = read(outputFd_, buffer, size);
    if (n > 0)
        return {ReadStatus::Data, static_cast<std::size_t>(n)};
    if (n == 0)
        return {ReadStatus::EndOfOutput, 0};
    if (errno == EINTR || errno == EAGAIN)
        return {ReadStatus::Timeout, 0};
    return {ReadStatus::Error, 0};
}

bool ChildProcess::WriteInput(const char* data, std::size_t size) {
    if (inputFd_ < 0)
        return false;
    SigPipeGuard guard;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    std::size_t written = 0;
    while (written < size) {
        ssize_t n = write(inputFd_, data + written, size - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd pfd{inputFd_, POLLOUT, 0};
            int left = MillisecondsLeft(deadline);
            if (left == 0 || poll(&pfd, 1, left) == 0)
                return false;
            continue;
        }
        if (n < 0 && errno == EPIPE)
            guard.Raised();
        return false;
    }
    return true;
}

void ChildProcess::CloseInput() {
    CloseFd(inputFd_);
}

bool ChildProcess::Collect(int options) {
    if (pid_ <= 0)
        return false;
    if (exitCode_)
        return true;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, options);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        exitCode_ = ExitCodeOf(status);
    } else if (r < 0) {
        // Someone else reaped it: it has ended, with a code nobody can tell us any more.
        exitCode_ = -1;
    } else {
        return false;
    }
    CloseFd(exitNotifier_);
    return true;
}

bool ChildProcess::Wait(int timeoutMs) {
    if (timeoutMs < 0)
        return Collect(0);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return WaitUntilReaped(exitNotifier_, deadline, [this] { return Collect(WNOHANG); });
}

bool ChildProcess::Kill(int signal) {
    if (pid_ <= 0 || exitCode_)
        return false;
    return kill(pid_, signal) == 0;
}

bool ChildProcess::KillGroup(int signal) {
    if (pid_ <= 0 || exitCode_)
        return false;
    // The child's setpgid may have failed (it then stayed in ours): no group has its id then.
    if (getpgid(pid_) == pid_ && kill(-pid_, signal) == 0)
        return true;
    return kill(pid_, signal) == 0;
}

bool StartDetached(const std::vector<std::string>& argv, const std::string& workingDir,
                   OsError* error) {
    ReapAbandoned();
    if (argv.empty() || argv[0].empty()) {
        SetError(error, ENOENT);
        return false;
    }
    std::vector<std::string> args = argv;
    args[0] = ResolveProgramPath(args[0]);
    if (args[0].empty()) {
        SetError(error, ENOENT);
        return false;
    }
    std::vector<char*> pointers = ArgvPointers(args);
    const char* folder = workingDir.empty() ? nullptr : workingDir.c_str();

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        SetError(error, errno);
        return false;
    }
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        int code = errno;
        close(report[0]);
        close(report[1]);
        SetError(error, code);
        return false;
    }

    pid_t middle = fork();
    if (middle == 0) {
        // Only async-signal-safe calls from here on.
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild < 0 ? 1 : 0);
        int code = 0;
        if (folder && chdir(folder) != 0)
            code = errno;
        if (code == 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
            dup2(devNull, 2);
            ResetForExec(report[1]);
            execv(pointers[0], pointers.data());
            code = errno;
        }
        ssize_t ignored = write(report[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    int forkError = middle < 0 ? errno : 0;
    close(report[1]);
    close(devNull);
    if (middle < 0) {
        close(report[0]);
        SetError(error, forkError);
        return false;
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t n;
    do {
        n = read(report[0], &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        SetError(error, EAGAIN);
        return false;
    }
    if (n == static_cast<ssize_t>(sizeof code)) {
        SetError(error, code);
        return false;
    }
    return true;
}

ProcessId CurrentProcessId() {
    return getpid();
}

std::string ProcessExePath(ProcessId pid) {
    std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

namespace {

// The parent pid from /proc/PID/stat: the fields after the command name, which is in
// parentheses and may itself contain spaces and parentheses.
ProcessId ParentPidOf(ProcessId pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2)
        return -1;
    return parent;
}

} // namespace

std::vector<ProcessInfo> ListProcesses() {
    std::vector<ProcessInfo> result;
    DIR* proc = opendir("/proc");
    if (!proc)
        return result;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        ProcessInfo info;
        info.pid = static_cast<ProcessId>(pid);
        info.parentPid = ParentPidOf(info.pid);
        if (info.parentPid < 0)
            continue; // ended while we looked
        info.exePath = ProcessExePath(info.pid);
        result.push_back(std::move(info));
    }
    closedir(proc);
    return result;
}

bool KillProcess(ProcessId pid, int signal) {
    return pid > 0 && kill(pid, signal) == 0;
}

bool KillAbandonedChild(ProcessId pid, int timeoutMs) {
    std::lock_guard lock(abandonedMutex);
    auto it = std::find(abandoned.begin(), abandoned.end(), pid);
    // Until it is reaped, an abandoned child keeps its pid, so the signal reaches the right one.
    if (it == abandoned.end() || kill(pid, SIGKILL) != 0)
        return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Not reaped yet, so the pid cannot have passed to another process meanwhile.
    const int notifier = OpenExitNotifier(pid);
    const bool reaped = WaitUntilReaped(notifier, deadline, [pid] {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        return r != 0;
    });
    if (notifier >= 0)
        close(notifier);
    if (reaped)
        abandoned.erase(it);
    return true; // when not reaped yet: killed, and reaped later like any abandoned child
}

bool SetProcessNice(ProcessId pid, int nice, OsError* error) {
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(pid), nice) != 0) {
        SetError(error, errno);
        return false;
    }
    return true;
}

} // namespace morvek::platform
