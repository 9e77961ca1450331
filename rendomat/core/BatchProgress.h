#pragma once
// Where a batch stands in time: the current file's elapsed and remaining time, and the whole
// batch's share done and remaining time. For the share, files weigh by their probed durations,
// so that a two-hour film after three short clips does not make the batch look nearly done; a
// file not yet probed (or without a duration) weighs as much as the average file seen so far.
// The batch's remaining time is the current file's plus, for each file not yet reached, its
// size at the bytes per second the encoder has gone through so far and the time a file took
// so far besides its encode (probe, start-up, pauses): a duration is known only once a file is
// probed, and the average of the files before says nothing of a long one after them.

#include "rendomat/core/RemainingTime.h"
#include "rendomat/encoder/Monitor.h"

#include <cstdint>
#include <optional>
#include <vector>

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
    // `fileBytes`: the size of each file of the run, in the run's order (0: not known). Without
    // any size the batch's remaining time follows its share done instead.
    void BeginRun(int fileCount, std::int64_t nowMs, std::vector<std::uint64_t> fileBytes = {});
    // The run has moved on to file `fileNo` (its name is shown): the files before it are done.
    ProgressFigures EnterFile(int fileNo, std::int64_t nowMs);
    // After every encoder line: the encode's state and how far the monitor says it is.
    ProgressFigures OnLine(const EncodeInfo& info, std::optional<double> fileFraction,
                           std::int64_t nowMs);
    // The run has ended: where it got to, with no remaining time left standing.
    ProgressFigures EndRun(std::int64_t nowMs) const;
    bool Entered() const { return fileNo_ > 0; }

    // The batch's share done, 0 to 1, with the current file `fraction` through.
    double BatchFraction(double fraction) const;

private:
    void LeaveFile();
    void NoteReading(double fraction, std::int64_t nowMs);
    void LearnDuration(double durationMs);
    double AverageWeight() const;
    double CurrentWeight() const;
    double FileBytes(int fileNo) const;
    std::optional<std::int64_t> RemainingBySize(double fraction, std::int64_t nowMs) const;
    ProgressFigures Figures(std::int64_t nowMs) const;

    int fileCount_ = 0;
    int fileNo_ = 0;
    double currentDurationMs_ = 0;
    double doneKnownMs_ = 0; // durations of the finished files that had one
    int doneUnknown_ = 0;    // finished (or skipped) files without one
    double knownMs_ = 0;     // every duration seen, the current file's included
    int knownFiles_ = 0;
    int shownPercent_ = 0; // the batch's share last shown: it never goes back
    std::int64_t runStartMs_ = 0;
    std::int64_t enteredMs_ = 0; // when the current file was entered
    std::vector<std::uint64_t> fileBytes_;
    double averageBytes_ = 0; // of the files whose size is known
    // What the encoder got through of the finished files (bytes), and in how long, from each
    // file's first reading with progress to its last.
    double doneBytes_ = 0;
    double doneWorkMs_ = 0;
    std::optional<std::int64_t> anchorMs_; // the current file's first reading with progress
    double anchorFraction_ = 0;
    std::int64_t lastReadingMs_ = 0;
    double lastFraction_ = 0;
    RemainingTimeEstimator file_;
    RemainingTimeEstimator batch_;
};

} // namespace rendomat
