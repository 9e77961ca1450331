/*
 * Gives the local wall-clock time from CLOCK_REALTIME through localtime_r, unless a test clock
 * function is installed. ScopedTestClock installs one for its lifetime and puts back the one it
 * replaced, so nested scopes unwind in reverse order.
 */
#include "platform/Clock.h"

#include <ctime>
#include <utility>

namespace morvek::platform {

namespace {

// A function-local static, empty until a ScopedTestClock fills it.
std::function<LocalDateTime()>& TestClock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

LocalDateTime SystemNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalDateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    // Nanoseconds are truncated, giving 0..999.
    t.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return t;
}

} // namespace

LocalDateTime LocalNow() {
    return TestClock() ? TestClock()() : SystemNow();
}

// std::exchange installs the new clock and keeps the old one, even an empty one, for the
// destructor.
ScopedTestClock::ScopedTestClock(std::function<LocalDateTime()> clock)
    : previous_(std::exchange(TestClock(), std::move(clock))) {}

ScopedTestClock::~ScopedTestClock() {
    TestClock() = std::move(previous_);
}

} // namespace morvek::platform
