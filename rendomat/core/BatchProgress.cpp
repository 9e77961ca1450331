// The batch's figures in time: its share weighted by the files' durations, its remaining time
// by their sizes.
#include "rendomat/core/BatchProgress.h"

#include <algorithm>
#include <cmath>

namespace rendomat {

void BatchProgress::BeginRun(int fileCount, std::int64_t nowMs,
                             std::vector<std::uint64_t> fileBytes) {
    *this = BatchProgress{};
    fileCount_ = fileCount;
    runStartMs_ = nowMs;
    fileBytes_ = std::move(fileBytes);
    double known = 0;
    int knownFiles = 0;
    for (std::uint64_t bytes : fileBytes_) {
        if (bytes > 0) {
            known += static_cast<double>(bytes);
            ++knownFiles;
        }
    }
    averageBytes_ = knownFiles > 0 ? known / knownFiles : 0.0;
    batch_.Start(nowMs);
}

// The file left behind is done; so is any file skipped on the way, which never printed.
void BatchProgress::LeaveFile() {
    if (fileNo_ <= 0)
        return;
    if (currentDurationMs_ > 0)
        doneKnownMs_ += currentDurationMs_;
    else
        ++doneUnknown_;
    if (anchorMs_) {
        doneBytes_ += FileBytes(fileNo_) * (lastFraction_ - anchorFraction_);
        doneWorkMs_ += static_cast<double>(lastReadingMs_ - *anchorMs_);
    }
    anchorMs_.reset();
}

void BatchProgress::NoteReading(double fraction, std::int64_t nowMs) {
    if (!(fraction > 0))
        return;
    if (!anchorMs_) {
        anchorMs_ = nowMs;
        anchorFraction_ = fraction;
    }
    lastReadingMs_ = nowMs;
    lastFraction_ = std::max(lastFraction_, fraction);
}

ProgressFigures BatchProgress::EnterFile(int fileNo, std::int64_t nowMs) {
    if (fileNo != fileNo_) {
        LeaveFile();
        doneUnknown_ += std::max(0, fileNo - std::max(fileNo_, 0) - 1);
        fileNo_ = fileNo;
        currentDurationMs_ = 0;
        lastFraction_ = 0;
        enteredMs_ = nowMs;
        file_.Start(nowMs);
    }
    ProgressFigures figures = Figures(nowMs);
    figures.batchRemainingMs = RemainingBySize(0.0, nowMs);
    return figures;
}

void BatchProgress::LearnDuration(double durationMs) {
    if (currentDurationMs_ > 0 || !(durationMs > 0))
        return;
    currentDurationMs_ = durationMs;
    knownMs_ += durationMs;
    ++knownFiles_;
}

double BatchProgress::AverageWeight() const {
    return knownFiles_ > 0 ? knownMs_ / knownFiles_ : 1.0;
}

double BatchProgress::CurrentWeight() const {
    return currentDurationMs_ > 0 ? currentDurationMs_ : AverageWeight();
}

// A file whose size is not known weighs as the average of those whose size is.
double BatchProgress::FileBytes(int fileNo) const {
    const auto index = static_cast<std::size_t>(fileNo - 1);
    if (fileNo >= 1 && index < fileBytes_.size() && fileBytes_[index] > 0)
        return static_cast<double>(fileBytes_[index]);
    return averageBytes_;
}

double BatchProgress::BatchFraction(double fraction) const {
    const double average = AverageWeight();
    const double done = doneKnownMs_ + doneUnknown_ * average;
    const double current = fileNo_ > 0 ? CurrentWeight() : 0.0;
    const double rest = std::max(0, fileCount_ - std::max(fileNo_, 0)) * average;
    const double total = done + current + rest;
    return total > 0 ? std::clamp((done + current * fraction) / total, 0.0, 1.0) : 0.0;
}

// The current file's remaining time (its own estimate, or its size's share at the encoder's
// rate until it has one), then each file after it: its size at that rate, and the time a file
// took so far besides its encode (probe, start-up, pause), which the current file also has
// still to take until its encode has started.
std::optional<std::int64_t> BatchProgress::RemainingBySize(double fraction,
                                                           std::int64_t nowMs) const {
    if (!(averageBytes_ > 0) || fileNo_ <= 0)
        return std::nullopt;
    const double current = FileBytes(fileNo_);
    double bytes = doneBytes_;
    double workMs = doneWorkMs_;
    if (anchorMs_) {
        bytes += current * (lastFraction_ - anchorFraction_);
        workMs += static_cast<double>(lastReadingMs_ - *anchorMs_);
    }
    // A few seconds of encoding say how fast it goes, and so does one whole file.
    if ((workMs < RemainingTimeEstimator::kMinHistoryMs && !(doneWorkMs_ > 0)) || !(bytes > 0))
        return std::nullopt;
    const double bytesPerMs = bytes / workMs;
    const double inCurrentMs = static_cast<double>(nowMs - enteredMs_);
    const double besidesPerFile =
        fileNo_ > 1 ? std::max(0.0, static_cast<double>(enteredMs_ - runStartMs_) - doneWorkMs_) /
                          (fileNo_ - 1)
                    : std::max(0.0, static_cast<double>(nowMs - runStartMs_) - workMs);
    double rest = 0;
    for (int n = fileNo_ + 1; n <= fileCount_; ++n)
        rest += FileBytes(n) / bytesPerMs + besidesPerFile;
    const std::optional<std::int64_t> own = file_.RemainingMs();
    double currentRest =
        own ? static_cast<double>(*own) : current * std::max(0.0, 1.0 - fraction) / bytesPerMs;
    if (!anchorMs_)
        currentRest += std::max(0.0, besidesPerFile - inCurrentMs);
    return static_cast<std::int64_t>(std::llround(currentRest + rest));
}

ProgressFigures BatchProgress::Figures(std::int64_t nowMs) const {
    ProgressFigures figures;
    figures.fileNo = fileNo_;
    figures.fileCount = fileCount_;
    figures.fileElapsedMs = file_.ElapsedMs(nowMs);
    figures.batchPercent = shownPercent_;
    return figures;
}

ProgressFigures BatchProgress::OnLine(const EncodeInfo& info, std::optional<double> fileFraction,
                                      std::int64_t nowMs) {
    EnterFile(info.fileNo, nowMs);
    LearnDuration(info.durationMs);
    // Two passes of one file take about as long each.
    double fraction = fileFraction.value_or(0.0);
    if (info.twoPass)
        fraction = (std::max(info.passNo, 1) - 1 + fraction) / 2.0;
    ProgressFigures figures = Figures(nowMs);
    if (fileFraction) {
        NoteReading(std::min(fraction, 1.0), nowMs);
        file_.Update(fraction, nowMs);
        figures.fileRemainingMs = file_.RemainingMs();
    }
    const double batchFraction = BatchFraction(fraction);
    batch_.Update(batchFraction, nowMs);
    figures.batchRemainingMs =
        averageBytes_ > 0 ? RemainingBySize(fraction, nowMs) : batch_.RemainingMs();
    // A longer file than the ones seen so far lowers the share done; the bar holds where it is
    // rather than running backwards, and moves on once the batch has caught up with it.
    shownPercent_ = std::max(shownPercent_, static_cast<int>(std::floor(batchFraction * 100.0)));
    figures.batchPercent = shownPercent_;
    return figures;
}

ProgressFigures BatchProgress::EndRun(std::int64_t nowMs) const {
    return Figures(nowMs);
}

} // namespace rendomat
