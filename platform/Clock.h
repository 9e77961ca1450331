#pragma once
// The local wall-clock time, with a seam so that tests can fix the moment.

#include <functional>

namespace morvek::platform {

struct LocalDateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The current local time, or what the test clock says while one is set.
LocalDateTime LocalNow();

// While alive, LocalNow() answers with `clock`.
class ScopedTestClock {
public:
    explicit ScopedTestClock(std::function<LocalDateTime()> clock);
    ~ScopedTestClock();
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;

private:
    std::function<LocalDateTime()> previous_;
};

} // namespace morvek::platform
