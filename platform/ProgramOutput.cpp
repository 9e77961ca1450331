#include "platform/ProgramOutput.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace morvek::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Well below the 100 ms the idle hook is promised.
constexpr auto kIdleInterval = std::chrono::milliseconds(50);

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The idle hook and the stop request of a capture, on their schedule.
class Pacer {
public:
    explicit Pacer(const CaptureOptions& options)
        : options_(options), due_(Clock::now() + kIdleInterval) {}

    // The longest wait before the hook (or the next look at the stop request) is due; `limit`
    // (negative: none) when there is neither.
    int Slice(int limit) const {
        if (!options_.onIdle && !options_.stop)
            return limit;
        const int left = MsLeft(due_);
        return limit < 0 ? left : std::min(limit, left);
    }

    void Tick() {
        if (Clock::now() >= due_) {
            if (options_.onIdle)
                options_.onIdle();
            due_ = Clock::now() + kIdleInterval;
        }
    }

    bool StopRequested() const { return options_.stop && options_.stop(); }

private:
    const CaptureOptions& options_;
    Clock::time_point due_;
};

// Waits at most ms for the child's end, keeping the hook's pace; false when it still runs, or
// when a stop was requested meanwhile and `stoppable`.
bool WaitServiced(ChildProcess& child, int ms, Pacer& pacer, bool stoppable) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (child.Wait(pacer.Slice(MsLeft(deadline))))
            return true;
        pacer.Tick();
        if (MsLeft(deadline) == 0 || (stoppable && pacer.StopRequested()))
            return child.Wait(0);
    }
}

} // namespace

std::optional<ProgramOutput> CaptureProgramOutput(const std::vector<std::string>& argv,
                                                  int readTimeoutMs, int lingerMs, OsError* error,
                                                  const CaptureOptions& options) {
    ChildProcess child;
    if (!child.Start(argv, std::string(), error, false))
        return std::nullopt;
    if (options.started)
        options.started(child.Id());
    Pacer pacer(options);
    ProgramOutput output;
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs);
    std::array<char, 16384> buffer;
    for (;;) {
        if (pacer.StopRequested()) {
            output.stopped = true;
            break;
        }
        const int wait = pacer.Slice(readTimeoutMs < 0 ? -1 : MsLeft(deadline));
        const auto read = child.ReadOutput(buffer.data(), buffer.size(), wait);
        if (read.status == ChildProcess::ReadStatus::Data) {
            std::size_t bytes = read.bytes;
            if (options.maxBytes > 0 && output.text.size() + bytes >= options.maxBytes) {
                bytes = options.maxBytes - output.text.size();
                output.truncated = true;
            }
            output.text.append(buffer.data(), bytes);
            if (output.truncated)
                break;
        } else if (read.status != ChildProcess::ReadStatus::Timeout) {
            output.complete = read.status == ChildProcess::ReadStatus::EndOfOutput;
            break;
        }
        pacer.Tick();
        if (readTimeoutMs >= 0 && MsLeft(deadline) == 0)
            break;
    }
    // Stopped or cut off: the program and whatever it started end now. Otherwise it has its
    // linger time first.
    const bool killed = (output.stopped || output.truncated) && child.KillGroup();
    if (!WaitServiced(child, lingerMs, pacer, !killed) && child.KillGroup())
        WaitServiced(child, lingerMs, pacer, false);
    output.exitCode = child.ExitCode();
    return output;
}

} // namespace morvek::platform
