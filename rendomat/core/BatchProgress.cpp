// The batch's figures in time, weighted by the files' durations.
#include "rendomat/core/BatchProgress.h"

#include <algorithm>
#include <cmath>

namespace rendomat {

void BatchProgress::BeginRun(int fileCount, std::int64_t nowMs) {
    *this = BatchProgress{};
    fileCount_ = fileCount;
    batch_.Start(nowMs);
}

void BatchProgress::EnterFile(const EncodeInfo& info, std::int64_t nowMs) {
    // The file left behind is done; so is any file skipped on the way, which never printed.
    if (fileNo_ > 0) {
        if (currentDurationMs_ > 0)
            doneKnownMs_ += currentDurationMs_;
        else
            ++doneUnknown_;
    }
    doneUnknown_ += std::max(0, info.fileNo - std::max(fileNo_, 0) - 1);
    fileNo_ = info.fileNo;
    currentDurationMs_ = info.durationMs;
    if (info.durationMs > 0) {
        knownMs_ += info.durationMs;
        ++knownFiles_;
    }
    file_.Start(nowMs);
}

double BatchProgress::AverageWeight() const {
    return knownFiles_ > 0 ? knownMs_ / knownFiles_ : 1.0;
}

double BatchProgress::CurrentWeight() const {
    return currentDurationMs_ > 0 ? currentDurationMs_ : AverageWeight();
}

double BatchProgress::BatchFraction(double fraction) const {
    const double average = AverageWeight();
    const double done = doneKnownMs_ + doneUnknown_ * average;
    const double current = fileNo_ > 0 ? CurrentWeight() : 0.0;
    const double rest = std::max(0, fileCount_ - std::max(fileNo_, 0)) * average;
    const double total = done + current + rest;
    return total > 0 ? std::clamp((done + current * fraction) / total, 0.0, 1.0) : 0.0;
}

ProgressFigures BatchProgress::OnLine(const EncodeInfo& info, std::optional<double> fileFraction,
                                      std::int64_t nowMs) {
    if (info.fileNo != fileNo_)
        EnterFile(info, nowMs);
    // Two passes of one file take about as long each.
    double fraction = fileFraction.value_or(0.0);
    if (info.twoPass)
        fraction = (std::max(info.passNo, 1) - 1 + fraction) / 2.0;
    ProgressFigures figures;
    figures.fileNo = info.fileNo;
    figures.fileCount = fileCount_;
    figures.fileElapsedMs = file_.ElapsedMs(nowMs);
    if (fileFraction) {
        file_.Update(fraction, nowMs);
        figures.fileRemainingMs = file_.RemainingMs();
    }
    const double batchFraction = BatchFraction(fraction);
    batch_.Update(batchFraction, nowMs);
    figures.batchRemainingMs = batch_.RemainingMs();
    // A longer file than the ones seen so far lowers the share done; the bar holds where it is
    // rather than running backwards, and moves on once the batch has caught up with it.
    shownPercent_ = std::max(shownPercent_, static_cast<int>(std::floor(batchFraction * 100.0)));
    figures.batchPercent = shownPercent_;
    return figures;
}

} // namespace rendomat
