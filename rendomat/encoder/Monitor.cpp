/*
 * Drives the progress display from the encoder's output list, which the runner only grows or
 * changes in its last line. Each OnLine first trims every cache back to the lines that cannot have
 * changed. It then strips noise lines from the unfiltered tail and records, for each new line, its
 * frame reading, time position and marker phrases. Counters and first-supplier indexes are kept
 * alongside these records. The percentage, status text and output area are built from those
 * records, and the area is updated incrementally or covered by a placeholder while output is
 * hidden.
 */
#include "rendomat/encoder/Monitor.h"

#include "common/RB_Conversion.h"
#include "common/RB_Math.h"
#include "common/RB_Strings.h"
#include "rendomat/encoder/OutputFilter.h"

#include <algorithm>

namespace rendomat {
namespace {

constexpr std::string_view kFramePrefix = "frame=";
constexpr std::string_view kMultipleFrames = "Multiple frames in a packet from stream";
constexpr std::string_view kFps = "fps=";
constexpr std::string_view kGlobalHeaders = "global headers:";
constexpr std::string_view kMuxingOverhead = "muxing overhead:";

} // namespace

bool IsFrameLine(std::string_view line) {
    return morvek::StartsText(kFramePrefix, line);
}

bool IsMultipleFramesLine(std::string_view line) {
    return morvek::StartsText(kMultipleFrames, line);
}

// For example, "frame=  120 fps= 25 q=28.0" gives frames 120 and speed "25". A line without "fps="
// gives an empty reading. A non-integer count leaves frames unset, yet the speed is still set,
// possibly empty.
FrameLineReading ParseFrameLine(std::string_view line) {
    FrameLineReading reading;
    if (!IsFrameLine(line))
        return reading;
    std::string_view rest = line.substr(kFramePrefix.size());
    const auto fps = rest.find(kFps);
    if (fps == std::string_view::npos)
        return reading;
    const std::string frames = morvek::Trim(rest.substr(0, fps));
    if (morvek::IsInteger(frames))
        reading.frames = morvek::StrToInt(frames);
    const std::string after = morvek::Trim(rest.substr(fps + kFps.size()));
    const auto space = after.find(' ');
    // Without a space after the number the line's speed text is empty.
    reading.speed =
        std::string(space == std::string_view::npos ? std::string_view() : after.substr(0, space));
    return reading;
}

int ComputePercentage(std::int64_t frames, std::uint32_t totalFrames) {
    if (frames == 0)
        return 0;
    const std::int64_t percentage =
        totalFrames > 0 ? morvek::RoundHalfEven(static_cast<double>(frames) * 100.0 / totalFrames)
                        : -1;
    // A result outside 0..100 is clamped, so counts beyond the total show 100, and the -1 for a
    // missing total shows 0.
    return static_cast<int>(std::clamp<std::int64_t>(percentage, 0, 100));
}

std::string BuildProgressStatus(const ProgressTexts& texts, const EncodeInfo& info,
                                std::int64_t frames, const std::string& speed, int percentage) {
    // Audio-only encodes get just the file counter. Otherwise the sections are joined by the
    // separator, and the pass appears only for two-pass encodes. For example, file 3 of 10, speed
    // "25", frame 120 of 1000 and 12 percent give "<converting> 3 / 10  ::::  <speed> 25 <fps>
    // ::::  <frame> 120 / ~1000  ::::  <complete> 12 %".
    const std::string separator = "  ::::  ";
    std::string text = texts.convertingFile + " " + std::to_string(info.fileNo) + " / " +
                       std::to_string(info.fileCount);
    if (info.audioOnly)
        return text;
    if (info.twoPass)
        text += " (" + texts.pass + " " + std::to_string(info.passNo) + ")";
    text += separator + texts.speed + " " + speed + " " + texts.framesPerSecond;
    text += separator + texts.frame + " " + std::to_string(frames) + " / ~" +
            std::to_string(info.totalFrames);
    text += separator + texts.complete + " " + std::to_string(percentage) + " %";
    return text;
}

std::string LongestProgressStatus(const ProgressTexts& texts) {
    // Three-digit file numbers, a four-digit speed and six-digit frame counts (over five hours
    // at 50 frames a second) cover what a batch meets in practice.
    EncodeInfo info;
    info.fileNo = 999;
    info.fileCount = 999;
    info.twoPass = true;
    info.passNo = 2;
    info.totalFrames = 999999;
    return BuildProgressStatus(texts, info, 999999, "9999", 100);
}

EncoderMonitor::EncoderMonitor(ProgressTexts texts) : texts_(std::move(texts)) {}

void EncoderMonitor::OnLine(std::vector<std::string>& output, const EncodeInfo& info,
                            ProgressView& view) {
    // Sync must come first so that the caches drop a last line the runner replaced. Filtering
    // (skipped while output is hidden) and Classify then touch only lines not yet handled, so each
    // line is examined once unless it gets replaced.
    Sync(output);
    if (!info.hideOutput)
        FilterTail(output);
    Classify(output);
    // The packet warning survives only while the output is hidden; it freezes the status.
    if (multipleFrames_ > 0)
        return;

    // Each value comes from the topmost line that supplied it. With no supplier, frames is 0 and
    // speed is empty.
    const std::int64_t frames = firstFrames_ == kNone ? 0 : *info_[firstFrames_].reading.frames;
    const std::string speed =
        firstSpeed_ == kNone ? std::string() : *info_[firstSpeed_].reading.speed;
    const int percentage = Percentage(info, frames, view);
    // A zero percentage leaves the bar, title and caption at their last nonzero values; only the
    // status text is rewritten every time.
    if (percentage > 0) {
        view.SetProgressPosition(percentage);
        lastPercentage_ = percentage;
    }
    view.SetStatusText(BuildProgressStatus(texts_, info, frames, speed, percentage));
    if (percentage > 0) {
        view.RepaintStatus();
        view.SetApplicationTitle(std::to_string(percentage) + "% " + texts_.applicationTitle);
        view.SetProgressCaption(texts_.progress + " " + std::to_string(percentage) + "%");
    }

    // The full output is shown when it is not hidden, at 100 percent, or once both a
    // global-headers line and a muxing-overhead line exist. Otherwise the placeholder covers it.
    if (!info.hideOutput || percentage == 100 || (globalHeaders_ > 0 && muxingOverhead_ > 0))
        ShowAllLines(output, view);
    else
        ShowPlaceholder(texts_.pleaseWait, output, view);
}

// With a frame count the frames decide, exactly as they always did; without one the encoder's
// time position against the probed duration does, and with neither the bar cannot know.
int EncoderMonitor::Percentage(const EncodeInfo& info, std::int64_t frames, ProgressView& view) {
    // The bar is indeterminate only when there is neither a frame count nor a probed duration. For
    // example, durationMs 60000 with a position of 15000 gives a fraction of 0.25.
    const bool timed = info.totalFrames == 0 && info.durationMs > 0;
    view.SetProgressIndeterminate(info.totalFrames == 0 && !timed);
    if (info.totalFrames > 0) {
        lastFraction_ = std::clamp(static_cast<double>(frames) / info.totalFrames, 0.0, 1.0);
        return ComputePercentage(frames, info.totalFrames);
    }
    if (!timed) {
        lastFraction_.reset();
        return 0;
    }
    // The probed duration of compressed audio includes the encoder's padding, which the
    // encoder's own clock never reaches; its closing summary says the end was reached.
    if (muxingOverhead_ > 0 && !info.aborting) {
        lastFraction_ = 1.0;
        return 100;
    }
    // The position comes from the first line that carried a time; with none, it is 0.
    const std::int64_t position = firstTime_ == kNone ? 0 : *info_[firstTime_].timeMs;
    lastFraction_ = std::clamp(static_cast<double>(position) / info.durationMs, 0.0, 1.0);
    return ComputeTimePercentage(position, info.durationMs);
}

void EncoderMonitor::Reset() {
    // Popping every entry through TruncateInfo(0) also returns the three counters and the
    // first-supplier indexes to empty. shownCount_ and the placeholder are left for
    // ClearOutputArea.
    filtered_ = 0;
    TruncateInfo(0);
    shownValid_ = 0;
    lastPercentage_ = 0;
    lastFraction_.reset();
}

void EncoderMonitor::Filter(std::vector<std::string>& output) {
    Sync(output);
    // Unlike OnLine, this refilters the whole list from its first line.
    filtered_ = 0;
    FilterTail(output);
}

void EncoderMonitor::Sync(const std::vector<std::string>& output) {
    // Since the last call the runner may have appended a line or replaced the last one; every
    // line before the last is as it was.
    const std::size_t stable = output.empty() ? 0 : output.size() - 1;
    filtered_ = std::min(filtered_, stable);
    TruncateInfo(std::min(info_.size(), stable));
    shownValid_ = std::min(shownValid_, stable);
}

void EncoderMonitor::FilterTail(std::vector<std::string>& output) {
    // Only lines from filtered_ onward are scanned. Lines from the first noise line on may be
    // changed by the filter, so their info and shown state are dropped first.
    auto noise = std::find_if(output.begin() + static_cast<std::ptrdiff_t>(filtered_), output.end(),
                              [](const std::string& l) { return IsEncoderNoiseLine(l); });
    const auto firstNoise = static_cast<std::size_t>(noise - output.begin());
    if (firstNoise < output.size()) {
        TruncateInfo(std::min(info_.size(), firstNoise));
        shownValid_ = std::min(shownValid_, firstNoise);
        FilterEncoderOutputFrom(output, firstNoise);
    }
    filtered_ = output.size();
}

void EncoderMonitor::TruncateInfo(std::size_t count) {
    // Popping from the back while subtracting each flag keeps every counter equal to the number of
    // flagged lines that remain.
    while (info_.size() > count) {
        const LineInfo& last = info_.back();
        multipleFrames_ -= last.multipleFrames ? 1 : 0;
        globalHeaders_ -= last.globalHeaders ? 1 : 0;
        muxingOverhead_ -= last.muxingOverhead ? 1 : 0;
        info_.pop_back();
    }
    // The topmost supplier stays valid unless it was dropped; then no line above it supplies.
    if (firstFrames_ != kNone && firstFrames_ >= count)
        firstFrames_ = kNone;
    if (firstSpeed_ != kNone && firstSpeed_ >= count)
        firstSpeed_ = kNone;
    if (firstTime_ != kNone && firstTime_ >= count)
        firstTime_ = kNone;
}

void EncoderMonitor::Classify(const std::vector<std::string>& output) {
    // Counters and first-supplier indexes are updated together with each push, so info_.size()
    // always equals the index of the next unclassified line.
    for (std::size_t i = info_.size(); i < output.size(); ++i) {
        const std::string& line = output[i];
        LineInfo entry;
        entry.multipleFrames = IsMultipleFramesLine(line);
        entry.globalHeaders = line.find(kGlobalHeaders) != std::string::npos;
        entry.muxingOverhead = line.find(kMuxingOverhead) != std::string::npos;
        entry.reading = ParseFrameLine(line);
        entry.timeMs = ParseTimePosition(line);
        multipleFrames_ += entry.multipleFrames ? 1 : 0;
        globalHeaders_ += entry.globalHeaders ? 1 : 0;
        muxingOverhead_ += entry.muxingOverhead ? 1 : 0;
        if (entry.reading.frames && firstFrames_ == kNone)
            firstFrames_ = i;
        if (entry.reading.speed && firstSpeed_ == kNone)
            firstSpeed_ = i;
        if (entry.timeMs && firstTime_ == kNone)
            firstTime_ = i;
        info_.push_back(std::move(entry));
    }
}

void EncoderMonitor::ClearOutputArea(ProgressView& view) {
    // Empties the area and leaves placeholder mode, so the next sync appends every line afresh.
    view.OutputAreaTruncate(0);
    shownValid_ = 0;
    shownCount_ = 0;
    if (placeholder_) {
        view.ShowOutputLines();
        placeholder_.reset();
    }
}

void EncoderMonitor::SyncArea(const std::vector<std::string>& output, ProgressView& view) {
    shownValid_ = std::min(shownValid_, output.size());
    if (shownCount_ > shownValid_) {
        view.OutputAreaTruncate(shownValid_);
        shownCount_ = shownValid_;
    }
    for (std::size_t i = shownValid_; i < output.size(); ++i)
        view.OutputAreaAppend(output[i]);
    shownValid_ = shownCount_ = output.size();
}

void EncoderMonitor::ShowAllLines(const std::vector<std::string>& output, ProgressView& view) {
    SyncArea(output, view);
    // Leaving placeholder mode switches the view back to showing the lines.
    if (placeholder_) {
        view.ShowOutputLines();
        placeholder_.reset();
    }
}

void EncoderMonitor::ShowPlaceholder(const std::string& text,
                                     const std::vector<std::string>& output, ProgressView& view) {
    SyncArea(output, view);
    // The view is told only when the text differs, so repeated calls do not redraw the same
    // placeholder.
    if (placeholder_ != text) {
        view.ShowOutputPlaceholder(text);
        placeholder_ = text;
    }
}

} // namespace rendomat
