#pragma once
// The per-line handler of the progress window: after every line the console runner delivers,
// it filters the encoder's output, reads the "frame=" status line, and updates the status
// text, the bar, the captions and the output area.
//
// The handler's observable result after every line equals a full pass over the whole output
// list (filter everything, scan every line from the last to the first, copy every line into the
// output area), but its cost per line does not grow with the number of lines received. That
// holds because between two calls the runner only appends a line or replaces the last one; the
// monitor therefore re-examines only the last line, and keeps running summaries of the rest.
// Whoever changes the list in any other way (empties it before a pass, filters it after an
// encode) does so through Reset() or Filter().

#include "rendomat/encoder/ProgressView.h"
#include "rendomat/encoder/TimeProgress.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// Texts of the progress line (section Progress, and PleaseWait of section MAIN).
struct ProgressTexts {
    std::string convertingFile = "Converting file:";
    std::string pass = "pass";
    std::string speed = "Speed:";
    std::string framesPerSecond = "frames/sec";
    std::string frame = "Frame:";
    std::string complete = "Complete:";
    std::string progress = "Progress:";
    std::string pleaseWait = "Please wait...";
    std::string applicationTitle = "Morvek Rendomat 1.6";
};

// What one "frame=" line supplies. A line supplies the frame count only when the text between
// "frame=" and "fps=" is an integer, and the speed whenever "fps=" is present.
struct FrameLineReading {
    std::optional<std::int32_t> frames;
    std::optional<std::string> speed;
};

bool IsFrameLine(std::string_view line);          // begins with "frame=", any letter case
bool IsMultipleFramesLine(std::string_view line); // the packet warning that freezes the status
FrameLineReading ParseFrameLine(std::string_view line);

// frames x 100 / totalFrames rounded half to even, clamped to 0..100; 0 for no frames, and
// 0 (clamped from -1) when the expected count is unknown.
int ComputePercentage(std::int64_t frames, std::uint32_t totalFrames);

// What the batch run knows about the current encode.
struct EncodeInfo {
    int fileNo = 0;
    int fileCount = 0;
    int passNo = 0;
    bool twoPass = false;
    bool audioOnly = false;
    std::uint32_t totalFrames = 0;
    double durationMs = 0;   // probed; what "time=" is measured against without a frame count
    bool hideOutput = false; // "Don't show encoder output"
    bool aborting = false;   // Abort was pressed: the encoder's end is not the file's end
};

std::string BuildProgressStatus(const ProgressTexts& texts, const EncodeInfo& info,
                                std::int64_t frames, const std::string& speed, int percentage);
// The status at its longest: every part present, with numbers as wide as a real batch gives
// them, so that a window can make room for any status in the language of `texts`.
std::string LongestProgressStatus(const ProgressTexts& texts);

class EncoderMonitor {
public:
    explicit EncoderMonitor(ProgressTexts texts = {});

    void SetTexts(ProgressTexts texts) { texts_ = std::move(texts); }

    // The handler's work after one flushed line (everything but the message pump and the kill,
    // which belong to the abort control).
    void OnLine(std::vector<std::string>& output, const EncodeInfo& info, ProgressView& view);

    // The list was emptied (or replaced) by its owner.
    void Reset();
    // Removes noise lines from the whole list, as the batch run does after an encode.
    void Filter(std::vector<std::string>& output);

    // Output area: emptied; made to show all lines of the list; made to show a placeholder.
    void ClearOutputArea(ProgressView& view);
    void ShowAllLines(const std::vector<std::string>& output, ProgressView& view);
    void ShowPlaceholder(const std::string& text, const std::vector<std::string>& output,
                         ProgressView& view);

    // The last reading, for the front end and the tests.
    int LastPercentage() const { return lastPercentage_; }
    // How far the current encode is, 0 to 1, finer than the percentage; nothing while neither
    // a frame count nor a duration says it.
    std::optional<double> LastFraction() const { return lastFraction_; }

private:
    struct LineInfo {
        bool multipleFrames = false;
        bool globalHeaders = false;
        bool muxingOverhead = false;
        FrameLineReading reading;
        std::optional<std::int64_t> timeMs;
    };

    void Sync(const std::vector<std::string>& output);
    void FilterTail(std::vector<std::string>& output);
    void TruncateInfo(std::size_t count);
    void Classify(const std::vector<std::string>& output);

    ProgressTexts texts_;
    std::size_t filtered_ = 0;   // leading lines known to hold no noise
    std::vector<LineInfo> info_; // one per leading line that was classified
    std::size_t multipleFrames_ = 0;
    std::size_t globalHeaders_ = 0;
    std::size_t muxingOverhead_ = 0;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t firstFrames_ = kNone; // topmost line supplying the frame count
    std::size_t firstSpeed_ = kNone;  // topmost line supplying the speed
    std::size_t firstTime_ = kNone;   // topmost line supplying the time position

    int Percentage(const EncodeInfo& info, std::int64_t frames, ProgressView& view);

    // The output area: its first `shownValid_` lines equal the list's first lines; it holds
    // `shownCount_` lines in all; it shows the placeholder text instead when one is set.
    void SyncArea(const std::vector<std::string>& output, ProgressView& view);
    std::size_t shownValid_ = 0;
    std::size_t shownCount_ = 0;
    std::optional<std::string> placeholder_;

    int lastPercentage_ = 0;
    std::optional<double> lastFraction_;
};

} // namespace rendomat
