#pragma once
// Where a batch stands in time: the current file's elapsed and remaining time, and the whole
// batch's share done and remaining time. Files weigh by their probed durations, so that a
// two-hour film after three short clips does not make the batch look nearly done; a file not
// yet probed (or without a duration) weighs as much as the average file seen so far.

#include "rendomat/core/RemainingTime.h"
#include "rendomat/encoder/Monitor.h"

#include <cstdint>
#include <optional>

namespace rendomat {

struct ProgressFigures {
    int fileNo = 0;
    int fileCount = 0;
    std::int64_t fileElapsedMs = 0;
    std::optional<std::int64_t> fileRemainingMs;
    int batchPercent = 0;
    std::optional<std::int64_t> batchRemainingMs;
};

class BatchProgress {
public:
    void BeginRun(int fileCount, std::int64_t nowMs);
    // After every encoder line: the encode's state and how far the monitor says it is.
    ProgressFigures OnLine(const EncodeInfo& info, std::optional<double> fileFraction,
                           std::int64_t nowMs);

    // The batch's share done, 0 to 1, with the current file `fraction` through.
    double BatchFraction(double fraction) const;

private:
    void EnterFile(const EncodeInfo& info, std::int64_t nowMs);
    double AverageWeight() const;
    double CurrentWeight() const;

    int fileCount_ = 0;
    int fileNo_ = 0;
    double currentDurationMs_ = 0;
    double doneKnownMs_ = 0; // durations of the finished files that had one
    int doneUnknown_ = 0;    // finished (or skipped) files without one
    double knownMs_ = 0;     // every duration seen, the current file's included
    int knownFiles_ = 0;
    int shownPercent_ = 0; // the batch's share last shown: it never goes back
    RemainingTimeEstimator file_;
    RemainingTimeEstimator batch_;
};

} // namespace rendomat
