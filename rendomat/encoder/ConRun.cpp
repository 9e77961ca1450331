#include "rendomat/encoder/ConRun.h"

#include <array>
#include <chrono>

#include "common/RB_FileSystem.h"
#include "rendomat/encoder/CommandLineSplit.h"
#include "rendomat/encoder/LineAssembler.h"

namespace rendomat {

namespace platform = morvek::platform;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadSize = 10241;
constexpr int kWaitAfterOutputMs = 5000;
// Well below the 100 ms the idle hook is promised, so that a slow hook still keeps the pace.
constexpr auto kIdleInterval = std::chrono::milliseconds(50);

// The current child of this thread. Set while a run has a child, cleared when the run ends,
// however it ends. One per thread, so that runs on several threads each reach their own child.
thread_local platform::ChildProcess* currentChild = nullptr;

class CurrentChildScope {
public:
    explicit CurrentChildScope(platform::ChildProcess& child) { currentChild = &child; }
    ~CurrentChildScope() { currentChild = nullptr; }
    CurrentChildScope(const CurrentChildScope&) = delete;
    CurrentChildScope& operator=(const CurrentChildScope&) = delete;
};

bool IsBlankOrControl(unsigned char c) {
    return c <= ' ';
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!IsBlankOrControl(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string ChildWorkingFolder(const std::string& workingDir) {
    if (!workingDir.empty())
        return workingDir;
    // A program in the root folder has the empty text as its folder.
    std::string folder = morvek::GetExeDir();
    return folder.empty() ? "/" : folder;
}

// Calls the idle hook when its interval has run out; returns the time it is next due.
class IdlePacer {
public:
    explicit IdlePacer(const TConsoleIdleEvent& onIdle)
        : onIdle_(onIdle), due_(Clock::now() + kIdleInterval) {}

    // How long a wait may last before the hook is due again; -1 when there is no hook. Rounded
    // up: the last fraction of a millisecond rounded down would give waits of 0 ms, which return
    // at once and make the caller spin until the hook is due.
    int TimeoutMs() const {
        if (!onIdle_)
            return -1;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - Clock::now());
        return left.count() < 0 ? 0 : static_cast<int>(left.count());
    }

    void Tick() {
        if (onIdle_ && Clock::now() >= due_) {
            onIdle_();
            due_ = Clock::now() + kIdleInterval;
        }
    }

private:
    const TConsoleIdleEvent& onIdle_;
    Clock::time_point due_;
};

void ReadUntilOutputEnds(platform::ChildProcess& child, LineAssembler& assembler,
                         IdlePacer& pacer) {
    std::array<char, kReadSize> buffer;
    for (;;) {
        auto result = child.ReadOutput(buffer.data(), buffer.size(), pacer.TimeoutMs());
        if (result.status == platform::ChildProcess::ReadStatus::Data)
            assembler.Feed(buffer.data(), result.bytes);
        else if (result.status != platform::ChildProcess::ReadStatus::Timeout)
            return;
        pacer.Tick();
    }
}

bool WaitForEnd(platform::ChildProcess& child, IdlePacer& pacer) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWaitAfterOutputMs);
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return child.Wait(0);
        int slice = pacer.TimeoutMs();
        if (slice < 0 || slice > left)
            slice = static_cast<int>(left);
        if (child.Wait(slice))
            return true;
        pacer.Tick();
    }
}

} // namespace

std::uint32_t RunConsoleProcess(const std::string& program,
                                const std::vector<std::string>& arguments,
                                std::vector<std::string>* outputList,
                                const TConsoleLineEvent& onLine, const std::string& workingDir,
                                const TConsoleIdleEvent& onIdle) {
    const std::string folder = ChildWorkingFolder(workingDir);
    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    // The child object owns every descriptor of the run and closes them however the run ends.
    platform::ChildProcess child;
    platform::OsError error;
    if (!child.Start(argv, folder, &error))
        throw EOSError(error);
    CurrentChildScope current(child);

    LineAssembler assembler(outputList, [&](const std::string& text) {
        if (onLine)
            onLine(child.Id(), text);
    });
    IdlePacer pacer(onIdle);
    ReadUntilOutputEnds(child, assembler, pacer);
    // A child that closed its output but lingers is left running, not killed.
    std::uint32_t exitCode = kStillActiveExitCode;
    if (WaitForEnd(child, pacer))
        exitCode = static_cast<std::uint32_t>(*child.ExitCode());
    assembler.Finish();
    return exitCode;
}

std::uint32_t RunConsoleProcess(const std::string& program, const std::string& parameters,
                                std::vector<std::string>* outputList,
                                const TConsoleLineEvent& onLine, const std::string& workingDir,
                                const TConsoleIdleEvent& onIdle) {
    std::vector<std::string> arguments;
    if (!IsBlank(parameters))
        arguments = SplitCommandLine(parameters);
    return RunConsoleProcess(program, arguments, outputList, onLine, workingDir, onIdle);
}

std::string ConsoleCommandLine(const std::string& program, const std::string& parameters) {
    std::string line = "\"" + program + "\"";
    if (!IsBlank(parameters))
        line += " " + parameters;
    return line;
}

bool WriteChildInput(const std::string& text) {
    if (!currentChild || !currentChild->HasInput())
        return false;
    return currentChild->WriteInput(text.data(), text.size());
}

bool KillCurrentChild() {
    return currentChild != nullptr && currentChild->KillGroup();
}

platform::ProcessId CurrentChildProcessId() {
    return currentChild ? currentChild->Id() : 0;
}

} // namespace rendomat
