#include "platform/ProgramOutput.h"

#include <array>
#include <chrono>

namespace morvek::platform {
namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

std::optional<ProgramOutput> CaptureProgramOutput(const std::vector<std::string>& argv,
                                                  int readTimeoutMs, int lingerMs, OsError* error) {
    ChildProcess child;
    if (!child.Start(argv, std::string(), error, false))
        return std::nullopt;
    ProgramOutput output;
    const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs);
    std::array<char, 16384> buffer;
    for (;;) {
        const int wait = readTimeoutMs < 0 ? -1 : MsLeft(deadline);
        const auto read = child.ReadOutput(buffer.data(), buffer.size(), wait);
        if (read.status == ChildProcess::ReadStatus::Data) {
            output.text.append(buffer.data(), read.bytes);
            continue;
        }
        if (read.status == ChildProcess::ReadStatus::Timeout && wait != 0)
            continue; // a signal cut the wait short
        output.complete = read.status == ChildProcess::ReadStatus::EndOfOutput;
        break;
    }
    if (!child.Wait(lingerMs) && child.Kill())
        child.Wait(lingerMs);
    output.exitCode = child.ExitCode();
    return output;
}

} // namespace morvek::platform
