// The remaining-time estimate and the way durations are written for people.
#include "rendomat/core/RemainingTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rendomat {

void RemainingTimeEstimator::Start(std::int64_t nowMs) {
    *this = RemainingTimeEstimator{};
    started_ = true;
    startMs_ = lastMs_ = nowMs;
}

void RemainingTimeEstimator::Update(double fraction, std::int64_t nowMs) {
    if (!started_)
        Start(nowMs);
    const double done = std::min(fraction, 1.0);
    // Zero, negative or NaN fractions are ignored; a fraction above 1 counts as 1.
    if (!(done > 0))
        return;
    // The first positive fraction becomes the anchor, so the rate is measured from real progress
    // rather than from start-up.
    if (!anchorMs_) {
        anchorMs_ = nowMs;
        anchorFraction_ = done;
        return;
    }
    const double history = static_cast<double>(nowMs - *anchorMs_);
    if (history < kMinHistoryMs || done <= anchorFraction_)
        return;
    // The rest of the work at the rate since the anchor: anchor 0.1, now 0.3 after 10000 ms gives
    // 0.7*10000/0.2 = 35000 ms.
    const double raw = (1.0 - done) * history / (done - anchorFraction_);
    if (!smoothed_) {
        smoothed_ = raw;
    } else {
        const double step = static_cast<double>(nowMs - lastMs_);
        // The old estimate first counts down by the time passed, then moves toward the new one by
        // a weight that grows with that time.
        const double aged = std::max(0.0, *smoothed_ - step);
        const double weight = 1.0 - std::exp(-step / kSmoothingMs);
        smoothed_ = aged + weight * (raw - aged);
    }
    lastMs_ = nowMs;
}

std::optional<std::int64_t> RemainingTimeEstimator::RemainingMs() const {
    if (!smoothed_)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(std::max(0.0, *smoothed_)));
}

std::string FormatDuration(std::int64_t ms) {
    // Negative durations read 0:00, and hours appear only from one hour on: 3725000 ms gives
    // 1:02:05.
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    const auto h = seconds / 3600;
    const auto m = seconds / 60 % 60;
    const auto s = seconds % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(m),
                      static_cast<long long>(s));
    return text;
}

} // namespace rendomat
