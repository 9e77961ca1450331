#pragma once
// How long an encode (or a whole batch) still takes, judged from how fast it has moved so far.
// The clock is the caller's, so that a run shows real time and a test shows the time it sets.
//
// The rate is measured from the first reading that showed any progress, because the moments
// before it (opening the input, probing, the encoder's own start-up) say nothing about how
// fast the rest goes. The figure appears once a few seconds of that history exist and is
// smoothed: between readings it counts down with the clock and
// each new reading pulls it only part of the way, so that a burst of fast or slow output does
// not make it jump.

#include <cstdint>
#include <optional>
#include <string>

namespace rendomat {

class RemainingTimeEstimator {
public:
    static constexpr std::int64_t kMinHistoryMs = 3000;
    static constexpr double kSmoothingMs = 3000; // how quickly a new rate takes over

    void Start(std::int64_t nowMs);
    // The work done so far, 0 to 1, at `nowMs`.
    void Update(double fraction, std::int64_t nowMs);

    bool Started() const { return started_; }
    std::int64_t ElapsedMs(std::int64_t nowMs) const { return started_ ? nowMs - startMs_ : 0; }
    std::optional<std::int64_t> RemainingMs() const;

private:
    bool started_ = false;
    std::int64_t startMs_ = 0;
    std::int64_t lastMs_ = 0;
    std::optional<std::int64_t> anchorMs_; // the first reading with progress
    double anchorFraction_ = 0;
    std::optional<double> smoothed_;
};

// "m:ss", or "h:mm:ss" from an hour on; negative times read as zero.
std::string FormatDuration(std::int64_t ms);

} // namespace rendomat
